// DocumentWithoutCut.h - the document an edit script's would be had its last Cut not been made: the same
// start and the same edits played again on a document of its own, to compare with where a Paste of the Cut
// is refused.
#pragma once

#include "dhcp_base/CDocumentRules.h"
#include "dhcp_base/COption.h"
#include "dhcp_base/COptionType.h"
#include "docsis_base/CDocument.h"
#include "standard/CException.h"

#include <algorithm>
#include <cstddef>
#include <cstdint>
#include <limits>
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <utility>
#include <vector>

namespace tav::test {

using ScriptOptions = std::vector<CGeneralPtr<COption>>;

/// Whether the option lies below the container, at any depth.
inline bool holdsBelow(const COption& container, const COption* option) {
    return CDocumentRules::routeTo(container, option);
}
/// Where the option stands below the container: the index in it, in that child, and so on; false where it
/// does not.
inline bool placeBelow(const CGeneralPtr<COption>& container, const COption* option,
                       std::vector<size_t>& place) {
    return container.get() == option || CDocumentRules::routeTo(*container.get(), option, &place);
}
/// The option at the place of the document; null where the document has none there.
inline CGeneralPtr<COption> optionAt(const CDocument& document, const std::vector<size_t>& place) {
    CGeneralPtr<COption> option = document.root();
    for (const size_t index : place) {
        if (option.get() != document.root().get() && !CDocumentRules::holdsOthers(*option.get()))
            return CGeneralPtr<COption>();
        const ScriptOptions& children = option->storage<ScriptOptions>();
        if (index >= children.size())
            return CGeneralPtr<COption>();
        option = children[index];
    }
    return option;
}
/// The TLV the option writes; nothing where it cannot be written (an expression that does not evaluate).
inline std::optional<std::vector<uint8_t>> tlvBytes(COption& option) {
    try {
        // Room for the headers of a value written in pieces; left unfilled, as filling it would cost more
        // than the whole check.
        const size_t room = size_t{option.length()} + 0x10000;
        const std::unique_ptr<uint8_t[]> buffer(new uint8_t[room]);
        const uint8_t* end = option.fullOutput(buffer.get(), static_cast<uint32_t>(room), nullptr);
        const uint8_t* start = buffer.get();
        return std::vector<uint8_t>(start, end);
    } catch (CException&) {
        return std::nullopt;
    }
}
inline std::string hexOf(unsigned value) {
    static const char kDigits[] = "0123456789ABCDEF";
    return std::string{kDigits[value >> 4], kDigits[value & 0xF]};
}
inline std::string hexOf(const std::optional<std::vector<uint8_t>>& bytes) {
    if (!bytes)
        return "(cannot be written)";
    std::string text;
    for (const uint8_t byte : *bytes)
        text += (text.empty() ? "" : " ") + hexOf(byte);
    return text;
}
/// The vendor under which an option of the tag is read in the container of the document, as a text.
inline std::string vendorIn(const CDocument& document, const COption* container, uint32_t tag) {
    try {
        return document.rules().vendorOf(container, tag).string();
    } catch (CException& e) {
        return "(" + e.text() + ")";
    }
}
inline std::string offenceText(const CDocumentRules::Offence& o) {
    // A container's offence stands for its order, not for the values of its children.
    const bool order = o.allowed.find(" as the first sub-option") != std::string::npos;
    return o.path.string() + " " + o.name + (order ? "" : " = " + o.value) + " (" + o.allowed + ")";
}
/// Every offence of the document, in a sorted list (an order offence without the values it orders).
inline std::vector<std::string> allOffences(const CDocument& document) {
    std::vector<std::string> found;
    try {
        for (const CDocumentRules::Offence& o : document.offences())
            found.push_back(offenceText(o));
    } catch (CException& e) {
        found.push_back("(no offences: " + e.text() + ")");
    }
    std::sort(found.begin(), found.end());
    return found;
}
inline std::string textLines(const std::vector<std::string>& texts) {
    std::string out;
    for (const std::string& text : texts)
        out += text + "\n";
    return out;
}

/// An edit of a document as a script plays it.
struct ScriptEdit {
    enum class Kind { Insert, Set, Remove, Cut, Paste };
    Kind kind;
    CGeneralPtr<COption> container;
    /// The option it sets, deletes or cuts.
    CGeneralPtr<COption> option;
    /// The definition of the option it inserts.
    CGeneralPtr<COptionAttributes> definition;
    /// The value it inserts or sets, or the clipboard it pastes.
    std::string text;
};
inline CDocument::Change runEdit(CDocument& document, const ScriptEdit& edit) {
    switch (edit.kind) {
    case ScriptEdit::Kind::Insert:
        return document.insert(edit.container, *edit.definition.get(), edit.text);
    case ScriptEdit::Kind::Set:
        return document.setValue(edit.container.get(), edit.option, edit.text);
    case ScriptEdit::Kind::Remove:
        return document.remove(edit.container, edit.option.get());
    case ScriptEdit::Kind::Cut:
        return document.cut(edit.container, edit.option);
    default:
        return document.paste(edit.container, edit.text);
    }
}

/// Everything done to a script's document since it was opened or imported: the start and every edit, its
/// options named by their places, with whether it was refused. Played again on a new document of the same
/// profile it gives the same document, the memories of options made bytes and the last Cut included, which
/// its text does not carry.
class EditHistory {
public:
    /// The document was opened from the text.
    void opened(std::string text) {
        m_text = std::move(text);
        m_file.reset();
        m_edits.clear();
    }
    /// The document was imported from the bytes.
    void imported(std::vector<uint8_t> file) {
        m_text.clear();
        m_file = std::move(file);
        m_edits.clear();
    }
    /// The edit is about to be played on the document: its options are named by where they stand now.
    void playing(const CDocument& document, const ScriptEdit& edit) {
        Placed placed{edit.kind, {}, {}, edit.definition, edit.text, false};
        placeBelow(document.root(), edit.container.get(), placed.container);
        if (edit.option.isValid())
            placeBelow(document.root(), edit.option.get(), placed.option);
        m_edits.push_back(std::move(placed));
    }
    /// How the edit last played went.
    void played(bool threw) {
        if (!m_edits.empty())
            m_edits.back().threw = threw;
    }
    size_t size() const { return m_edits.size(); }

    /// A new document of the profile with the start and the first `count` edits played again; null where an
    /// edit names no option there or goes otherwise than it went (`why` says which).
    std::unique_ptr<CDocument> replay(const CDocument::Profiles& profiles, const std::string& spec,
                                      size_t count, std::string& why) const {
        auto document = std::make_unique<CDocument>(profiles);
        try {
            if (m_file)
                document->importBootfile(spec, m_file->data(), static_cast<uint32_t>(m_file->size()),
                                         "script.bin");
            else
                document->open(m_text, "script.cfg");
        } catch (CException& e) {
            why = "the start does not open again: " + e.text();
            return nullptr;
        }
        for (size_t i = 0; i < count && i < m_edits.size(); ++i) {
            const Placed& placed = m_edits[i];
            ScriptEdit edit{placed.kind, optionAt(*document, placed.container),
                            placed.option.empty() ? CGeneralPtr<COption>()
                                                  : optionAt(*document, placed.option),
                            placed.definition, placed.text};
            if (!edit.container.isValid() || (!placed.option.empty() && !edit.option.isValid())) {
                why = "edit " + std::to_string(i) + " names no option there";
                return nullptr;
            }
            bool threw = false;
            try {
                runEdit(*document, edit);
            } catch (CException&) {
                threw = true;
            }
            if (threw != placed.threw) {
                why = "edit " + std::to_string(i) + (threw ? " is refused there" : " is taken there");
                return nullptr;
            }
        }
        return document;
    }

private:
    struct Placed {
        ScriptEdit::Kind kind;
        std::vector<size_t> container;
        std::vector<size_t> option;
        CGeneralPtr<COptionAttributes> definition;
        std::string text;
        bool threw;
    };
    std::string m_text;
    std::optional<std::vector<uint8_t>> m_file;
    std::vector<Placed> m_edits;
};

/// What a document shows of itself: its text, its offences and the bytes each line writes.
struct ShownDocument {
    std::string text;
    std::vector<std::string> offences;
    std::string bytes;

    static ShownDocument of(const CDocument& document) {
        ShownDocument shown;
        try {
            shown.text = document.text();
        } catch (CException& e) {
            shown.text = "(no text: " + e.text() + ")";
        }
        shown.offences = allOffences(document);
        for (const CGeneralPtr<COption>& line : document.root()->storage<ScriptOptions>())
            shown.bytes += hexOf(tlvBytes(*line.get())) + "\n";
        return shown;
    }
};

/// The document a script's would be had the last Cut not been made: its history but the Cut played again
/// on a document of its own, to which every edit since is done as well, of the options that stand there
/// for the ones the edit names. The option that stands for the cut one there is followed through the
/// edits; once an edit deleted it, or typed a container around it whole, it is gone there too.
class DocumentWithoutCut {
public:
    /// How the refused Pastes of a Cut were checked, for a long run to report.
    struct Tally {
        size_t refused = 0;
        /// Compared with the document without the Cut (text, offences and the bytes of every line), by what
        /// became of the option: put back, kept cut, or gone with its container.
        std::map<std::string, size_t> compared;
        /// Not compared, by why.
        std::map<std::string, size_t> apart;
    };
    /// The tally of the profile over every script played in this process.
    static Tally& tally(const std::string& spec) {
        static std::map<std::string, Tally> tallies;
        return tallies[spec];
    }

    /// The edit as it is played here; `apart` says why it cannot be, and `anew` whether it deletes or
    /// types whole a container that holds the option that stands for the cut one.
    struct Replay {
        std::optional<ScriptEdit> edit;
        std::string apart;
        bool anew = false;
    };

    /// The document of the history before the Cut, and where the cut option stood in it.
    DocumentWithoutCut(std::unique_ptr<CDocument> document, const std::vector<size_t>& place)
        : m_document(std::move(document)), m_extra(optionAt(*m_document, place)) {}

    const CDocument& document() const { return *m_document; }
    /// Whether the option is gone here with its container, deleted or typed whole.
    bool gone() const { return m_gone; }
    /// Whether the option that stands for the cut one is still followed here.
    bool follows() const { return m_extra.isValid(); }

    /// The edit of the live document as it is played here; no edit where it is not played: a Cut (which
    /// ends this document) or a Paste of the clipboard of the Cut (taken, the Cut is over; refused, it is
    /// what the documents are compared for).
    Replay replayOf(const CDocument& live, const ScriptEdit& edit, const std::string& cutClipboard) const {
        Replay replay;
        if (edit.kind == ScriptEdit::Kind::Cut ||
            (edit.kind == ScriptEdit::Kind::Paste && edit.text == cutClipboard))
            return replay;
        ScriptEdit mapped = edit;
        mapped.container = standingFor(live, edit.container);
        if (!mapped.container.isValid()) {
            replay.apart = "no container stands there for the edit's";
            return replay;
        }
        uint32_t tag = 0;
        if (edit.option.isValid()) {
            tag = CDocumentRules::tagOf(*edit.option.get());
            mapped.option = standingFor(live, edit.option);
            if (!mapped.option.isValid()) {
                replay.apart = "no option stands there for the edit's";
                return replay;
            }
            // A value that reads otherwise there makes the same text another edit.
            if (!CDocumentRules::holdsOthers(*edit.option.get()) &&
                edit.option->string() != mapped.option->string()) {
                replay.apart = "the option edited reads otherwise there";
                return replay;
            }
        } else if (edit.kind == ScriptEdit::Kind::Insert) {
            tag = edit.definition->tag();
        } else if (const std::optional<CDocument::Pasted> pasted = CDocument::readClipboard(edit.text)) {
            tag = pasted->path.back();
        }
        if (edit.kind != ScriptEdit::Kind::Remove &&
            vendorIn(live, edit.container.get(), tag) != vendorIn(*m_document, mapped.container.get(), tag)) {
            replay.apart = "the edit's option is read under another vendor there";
            return replay;
        }
        if (edit.kind == ScriptEdit::Kind::Remove ||
            (edit.kind == ScriptEdit::Kind::Set && CDocumentRules::holdsOthers(*edit.option.get()))) {
            const COption& named = *mapped.option.get();
            replay.anew = m_extra.isValid() &&
                          (&named == m_extra.get() ||
                           (CDocumentRules::holdsOthers(named) && holdsBelow(named, m_extra.get())));
        }
        replay.edit = std::move(mapped);
        return replay;
    }

    /// Plays the edit here, which must go as it went on the live document (`threw`); answers why the
    /// documents part where it cannot, empty where it went alike.
    std::string play(const Replay& replay, bool threw) {
        if (!replay.apart.empty())
            return replay.apart;
        if (!replay.edit)
            return std::string();
        CDocument::Change change;
        bool there = false;
        try {
            change = runEdit(*m_document, *replay.edit);
        } catch (CException&) {
            there = true;
        }
        if (there != threw)
            return there ? "an edit taken is refused there" : "an edit refused is taken there";
        m_extra = _replacedBy(m_extra, change);
        if (m_extra.isValid() && !holdsBelow(*m_document->root().get(), m_extra.get()))
            m_extra = CGeneralPtr<COption>();
        // Typed whole, the container holds what was typed, even where that is what it held (the edit then
        // changes nothing here): the option is part of the text, no longer the one cut.
        if (!there && replay.anew) {
            m_gone = true;
            m_extra = CGeneralPtr<COption>();
        }
        return std::string();
    }

    /// How the live document differs from this one, but for the option that stands for the cut one here,
    /// where `withoutExtra` (the Cut kept it on the clipboard): empty where they show the same text,
    /// offences and bytes of every line. Taken out for a moment, the option here leaves this document as
    /// it is without it; the live document is not touched.
    std::string differences(const CDocument& live, bool withoutExtra) {
        const ShownDocument mine = ShownDocument::of(live);
        ShownDocument theirs;
        std::vector<std::string> offences;
        if (withoutExtra && m_extra.isValid()) {
            CGeneralPtr<COption> container = m_document->root();
            std::vector<size_t> place;
            placeBelow(container, m_extra.get(), place);
            place.pop_back();
            container = optionAt(*m_document, place);
            ScriptOptions& children = container->storage<ScriptOptions>();
            const auto at =
                std::find_if(children.begin(), children.end(),
                             [this](const CGeneralPtr<COption>& c) { return c.get() == m_extra.get(); });
            const std::ptrdiff_t index = at - children.begin();
            children.erase(at);
            theirs = ShownDocument::of(*m_document);
            children.insert(children.begin() + index, m_extra);
        } else {
            theirs = ShownDocument::of(*m_document);
        }
        const std::string there = "; without the Cut the document is\n" + theirs.text;
        if (mine.text != theirs.text)
            return "a refused Paste of the last Cut leaves another document than the same edits give without "
                   "the Cut" +
                   there;
        if (mine.offences != theirs.offences)
            return "a refused Paste of the last Cut leaves other offences:\n" + textLines(mine.offences) +
                   "than the same edits give without the Cut:\n" + textLines(theirs.offences);
        if (mine.bytes != theirs.bytes)
            return "a refused Paste of the last Cut leaves a document that writes, line by line,\n" +
                   mine.bytes + "where the same edits without the Cut write\n" + theirs.bytes;
        return std::string();
    }

    /// The option of this document that stands for the option of the live one: walking both trees from the
    /// root, where a list here holds one option more (the one cut there), the others stand child for child;
    /// null where the trees part.
    CGeneralPtr<COption> standingFor(const CDocument& live, const CGeneralPtr<COption>& option) const {
        CGeneralPtr<COption> there = m_document->root();
        if (option.get() == live.root().get())
            return there;
        std::vector<size_t> place;
        if (!placeBelow(live.root(), option.get(), place))
            return CGeneralPtr<COption>();
        CGeneralPtr<COption> here = live.root();
        for (const size_t i : place) {
            if (here.get() != live.root().get() && !CDocumentRules::holdsOthers(*there.get()))
                return CGeneralPtr<COption>();
            const ScriptOptions& mine = here->storage<ScriptOptions>();
            const ScriptOptions& theirs = there->storage<ScriptOptions>();
            size_t j = i;
            if (theirs.size() == mine.size() + 1) {
                const size_t extra = _oneMore(mine, theirs, m_extra.get());
                if (extra == kNowhere)
                    return CGeneralPtr<COption>();
                j = i < extra ? i : i + 1;
            } else if (theirs.size() != mine.size()) {
                return CGeneralPtr<COption>();
            }
            if (CDocumentRules::tagOf(*mine[i].get()) != CDocumentRules::tagOf(*theirs[j].get()))
                return CGeneralPtr<COption>();
            here = mine[i];
            there = theirs[j];
        }
        return there;
    }

private:
    static constexpr size_t kNowhere = std::numeric_limits<size_t>::max();

    /// The option that stands for the option after the change: the one the change made anew in its place
    /// (a vendor follow step, a set that replaced it), else itself.
    static CGeneralPtr<COption> _replacedBy(const CGeneralPtr<COption>& option,
                                            const CDocument::Change& change) {
        if (!option.isValid())
            return option;
        for (const CDocumentRules::Replacement& replaced : change.replaced)
            if (replaced.first.get() == option.get())
                return replaced.second;
        for (const CDocument::Change::Event& event : change.events)
            if (event.kind == CDocument::Change::Event::Kind::Followed)
                for (const CDocumentRules::Replacement& replaced : event.vendor.replaced)
                    if (replaced.first.get() == option.get())
                        return replaced.second;
        return option;
    }

    /// The place in `theirs` of the one option `mine` lacks, the others standing child for child with the
    /// same tags; where the tags allow more than one place (options of one tag side by side), the option
    /// followed (`extra`) where it is among them, else the place where the most texts agree. kNowhere where
    /// the lists are not so.
    static size_t _oneMore(const ScriptOptions& mine, const ScriptOptions& theirs, const COption* extra) {
        if (theirs.size() != mine.size() + 1)
            return kNowhere;
        size_t front = 0;
        while (front < mine.size() &&
               CDocumentRules::tagOf(*mine[front].get()) == CDocumentRules::tagOf(*theirs[front].get()))
            ++front;
        size_t back = mine.size();
        while (back > 0 &&
               CDocumentRules::tagOf(*mine[back - 1].get()) == CDocumentRules::tagOf(*theirs[back].get()))
            --back;
        if (back > front)
            return kNowhere;
        for (size_t k = back; k <= front; ++k)
            if (theirs[k].get() == extra)
                return k;
        // Between back and front any place lines the tags up: mine[i] stands for theirs[i] before the
        // place and for theirs[i + 1] after it.
        std::vector<size_t> before(1, 0);
        for (size_t i = back; i < front; ++i)
            before.push_back(before.back() + (mine[i]->string() != theirs[i]->string() ? 1 : 0));
        std::vector<size_t> after(front - back + 1, 0);
        for (size_t i = front; i-- > back;)
            after[i - back] = after[i - back + 1] + (mine[i]->string() != theirs[i + 1]->string() ? 1 : 0);
        size_t best = back;
        for (size_t k = back; k <= front; ++k)
            if (before[k - back] + after[k - back] < before[best - back] + after[best - back])
                best = k;
        return best;
    }

    std::unique_ptr<CDocument> m_document;
    /// The option that stands for the cut one here, while the edits keep it.
    CGeneralPtr<COption> m_extra;
    bool m_gone = false;
};

} // namespace tav::test

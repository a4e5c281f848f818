// DocumentWithoutCut.h - the document an edit script's would be had its last Cut not been made: the same
// start and the same edits played again on a document of its own, to compare with where a Paste of the Cut
// is refused.
#pragma once

#include "EditHistory.h"
#include "dhcp_base/CDHCPContext.h"
#include "dhcp_base/CDHCPMediator.h"
#include "dhcp_base/CDocumentRules.h"
#include "dhcp_base/COption.h"
#include "dhcp_base/COptionFactory.h"
#include "dhcp_base/COptionInputContext.h"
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

/// What a document shows of itself: its text, its offences, the bytes each line writes, and what the
/// memories of its raw options bring back.
struct ShownDocument {
    std::string text;
    std::vector<std::string> offences;
    std::string bytes;
    std::string memories;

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
        shown.memories = memoriesOf(document);
        return shown;
    }

    /// The memories of the document's raw options, a line each in document order: the raw option's place
    /// (its route from the top and its tag path) and the option its memory brings back when the vendor it
    /// was typed under comes back, whatever vendor that is. A memory whose raw option no longer holds the
    /// bytes of its typed option brings nothing back, and one that brings back exactly what its bytes read
    /// under that vendor is as none: both are left out.
    static std::string memoriesOf(const CDocument& document) {
        std::string found;
        if (document.remembered().empty())
            return found;
        _memoriesBelow(document, *document.root().get(), std::string(), std::string(), found);
        return found;
    }

private:
    /// The same below the container, whose route and tag path are given.
    static void _memoriesBelow(const CDocument& document, const COption& container, const std::string& route,
                               const std::string& path, std::string& found) {
        const ScriptOptions& children = container.storage<ScriptOptions>();
        for (size_t i = 0; i < children.size(); ++i) {
            const COption& child = *children[i].get();
            const std::string place = route + (route.empty() ? "" : "/") + std::to_string(i);
            const std::string tags = path + (path.empty() ? "" : "/") + std::to_string(child.tag());
            if (child.isRaw()) {
                const auto memory = document.remembered().find(&child);
                if (memory == document.remembered().end())
                    continue;
                const COption& typed = *memory->second.typed.get();
                if (_bringsBack(child, typed) && !_readsAs(child, typed))
                    found += place + " (" + tags + "): " + typed.definition().name() + " = " +
                             typed.string() + "\n";
            } else if (child.holdsOthers()) {
                _memoriesBelow(document, child, place, tags, found);
            }
        }
    }
    /// Whether the memory brings its typed option back at all: only while the raw option holds the bytes
    /// that option writes, not once they were typed otherwise.
    static bool _bringsBack(const COption& raw, const COption& typed) {
        try {
            return CDocumentRules::valueBytes(const_cast<COption&>(typed)) ==
                   CDocumentRules::valueBytes(const_cast<COption&>(raw));
        } catch (CException&) {
            return false;
        }
    }
    /// Whether the raw option's bytes, read by the definition of the typed option under its vendor, give
    /// that option's very text.
    static bool _readsAs(const COption& raw, const COption& typed) {
        COption* container = raw.parent();
        if (container == nullptr)
            return false;
        try {
            std::vector<uint8_t> value = CDocumentRules::valueBytes(const_cast<COption&>(raw));
            const COptionAttributes& own = typed.definition();
            COptionFactory& factory = *container->context()->mediator()->optionFactory().get();
            const CGeneralPtr<COption> read = factory.create(own.tag(), own.vendorId(), container, true);
            COptionInputContext input(nullptr, container);
            input.vendorStack().back() = own.vendorId();
            input.setTrial(true);
            const auto length = static_cast<uint32_t>(value.size());
            return read->valueInput(value.data(), length, &input) == value.data() + length &&
                   read->definition().name() == own.name() && read->string() == typed.string();
        } catch (CException&) {
            return false;
        }
    }
};

/// The document a script's would be had the last Cut not been made: its history but the Cut played again
/// on a document of its own, to which every edit since is done as well, of the options that stand there
/// for the ones the edit names. The option that stands for the cut one there is followed through the
/// edits, into the bytes a vendor change makes of a container around it and out again; once an edit
/// deleted it, typed a container around it whole (with any text), or typed the bytes that stand for such a
/// container, it is gone there too. After a refused Paste put the option back, the two documents are one,
/// and stay one edit after edit.
///
/// What counts as compared lives here alone: at a refused Paste of the Cut, and after every edit once it
/// put the option back, the text, the offences, the bytes of every line, and the memories of the raw
/// options, each by its place and the option it brings back under whatever vendor it was typed under; at
/// the refused Paste also what the raw options come back as when their vendor containers name the general
/// extension, and whether the Cut is still pending.
class DocumentWithoutCut {
public:
    /// How the refused Pastes of a Cut were checked, for a long run to report.
    struct Tally {
        size_t refused = 0;
        /// Compared in full, by what became of the option: put back, kept cut (compared with this document
        /// without it), or gone with its container.
        std::map<std::string, size_t> compared;
        /// Not compared, by why.
        std::map<std::string, size_t> apart;
        /// Steps compared in full after a refused Paste put the option back.
        size_t afterBack = 0;
    };
    /// The tally of the profile over every script played in this process.
    static Tally& tally(const std::string& spec) {
        static std::map<std::string, Tally> tallies;
        return tallies[spec];
    }
    /// A refused Paste of a Cut that has no document without it to compare with, and why.
    static void notCompared(const std::string& spec, const std::string& why) {
        Tally& counts = tally(spec);
        ++counts.refused;
        ++counts.apart[why];
    }

    /// The edit as it is played here; `apart` says why it cannot be, and `anew` whether it deletes or
    /// types whole a container that holds the option that stands for the cut one, or the bytes that stand
    /// for such a container.
    struct Replay {
        std::optional<ScriptEdit> edit;
        std::string apart;
        bool anew = false;
    };

    /// The document of the history before the Cut, and where the cut option stood in it. Where a Cut
    /// before it was still pending, this document keeps that one, with the memories of the raw options
    /// inside it, where the live document's Cut replaced it: only the memories of the raw options the
    /// documents hold are compared.
    DocumentWithoutCut(const CDocument::Profiles& profiles, std::string spec, EditHistory history,
                       std::unique_ptr<CDocument> document, const std::vector<size_t>& place)
        : m_profiles(profiles), m_spec(std::move(spec)), m_history(std::move(history)),
          m_document(std::move(document)), m_extra(optionAt(*m_document, place)) {}

    const CDocument& document() const { return *m_document; }
    /// Whether a refused Paste put the option back: the documents are one since.
    bool isBack() const { return m_back; }

    /// The edit of the live document as it is played here; no edit where it is not played: a Cut (which
    /// ends this document) or a Paste of the clipboard of the Cut while it is pending (taken, the Cut is
    /// over; refused, it is what the documents are compared for).
    Replay replayOf(const CDocument& live, const ScriptEdit& edit, const std::string& cutClipboard) const {
        Replay replay;
        if (edit.kind == ScriptEdit::Kind::Cut ||
            (edit.kind == ScriptEdit::Kind::Paste && !cutClipboard.empty() && edit.text == cutClipboard))
            return replay;
        ScriptEdit mapped = edit;
        mapped.container = standingFor(live, edit.container);
        if (!mapped.container.isValid()) {
            replay.apart = "no container stands there for the edit's";
            return replay;
        }
        uint32_t tag = 0;
        const CGeneralPtr<COption> cover = _cover();
        if (edit.option.isValid()) {
            tag = edit.option.get()->tag();
            mapped.option = standingFor(live, edit.option);
            if (!mapped.option.isValid()) {
                replay.apart = "no option stands there for the edit's";
                return replay;
            }
            // A value that reads otherwise there makes the same text another edit, but for the bytes that
            // stand for the cut option's container: typed here, they hold what was typed and the option is
            // gone, as it is from the bytes there. Typed as they show there, they would hold it here. A
            // deletion takes the option whatever it reads.
            const bool covers = mapped.option.get() == cover.get() && edit.kind == ScriptEdit::Kind::Set;
            if (covers && _trimmed(edit.text) == edit.option->string()) {
                replay.apart = "the bytes that stand for the cut option's container are typed as they show";
                return replay;
            }
            if (!covers && edit.kind == ScriptEdit::Kind::Set && !edit.option.get()->holdsOthers() &&
                edit.option->string() != mapped.option->string()) {
                replay.apart = "the option edited reads otherwise there";
                return replay;
            }
        } else if (edit.kind == ScriptEdit::Kind::Insert) {
            tag = edit.definition.get()->tag();
        } else if (const std::optional<CDocument::Pasted> pasted = CDocument::readClipboard(edit.text)) {
            tag = pasted->path.back();
        }
        if (edit.kind != ScriptEdit::Kind::Remove &&
            vendorIn(live, edit.container.get(), tag) != vendorIn(*m_document, mapped.container.get(), tag)) {
            replay.apart = "the edit's option is read under another vendor there";
            return replay;
        }
        if (!m_back && (edit.kind == ScriptEdit::Kind::Remove || edit.kind == ScriptEdit::Kind::Set)) {
            const COption& named = *mapped.option.get();
            const bool whole = edit.kind == ScriptEdit::Kind::Remove || named.holdsOthers();
            // Deleted or typed whole, a container that holds the option, or the bytes that hold it, takes it
            // with it; so do those bytes typed.
            const auto takes = [&named, whole](const CGeneralPtr<COption>& held) {
                return held.isValid() &&
                       (whole ? CDocumentRules::isOrHolds(named, held.get()) : &named == held.get());
            };
            replay.anew = takes(m_extra) || takes(cover);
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
        m_history.playing(*m_document, *replay.edit);
        try {
            change = runEdit(*m_document, *replay.edit);
        } catch (CException&) {
            there = true;
        }
        m_history.played(there);
        if (there != threw)
            return there ? "an edit taken is refused there" : "an edit refused is taken there";
        if (!there)
            _follow(change);
        // Typed whole, the container holds what was typed, even where that is what it held (the edit then
        // changes nothing here): the option is part of the text, no longer the one cut.
        if (!there && replay.anew)
            _goneFor(replay.edit->kind == ScriptEdit::Kind::Remove ? kDeleted : kTypedAnew);
        return std::string();
    }

    /// What the live document must be once a Paste of the Cut was refused.
    struct Refused {
        /// Whether the option went back.
        bool putBack = false;
        /// What the Paste said: the refusal it threw, or the one its change reports.
        std::string refusal;
        /// What the same Paste said once more right after: the refusal it threw, or the one its change
        /// reports where it put the option back (`againBack`).
        std::string again;
        bool againBack = false;
    };
    /// Check p: a Paste of the Cut was refused on the live document, whose history is given. Where the
    /// option went back or is gone, the live document is this one; where it stays cut, this one without
    /// it; either way the memories of raw options bring back the same, and the Cut is pending exactly where
    /// the option did not go back. Answers the violation, empty where there is none; tallies what it
    /// compared.
    std::string pasteRefused(const CDocument& live, const EditHistory& liveHistory, const Refused& paste) {
        Tally& counts = tally(m_spec);
        ++counts.refused;
        if (m_back) {
            ++counts.apart["the cut option went back before: it is no longer pending"];
            return std::string();
        }
        const std::string there = "; without the Cut the document is\n" + _text(*m_document);
        if (paste.putBack && m_gone)
            return "the cut option went back though its container was deleted or typed whole since, or the "
                   "bytes that stand for it were typed, or it was read again from bytes that hold nothing of "
                   "it" +
                   there;
        // Gone here, it stays cut there, and the refusal says why it is gone.
        if (m_gone && paste.refusal.find(m_goneBecause) == std::string::npos)
            return "a refused Paste of the last Cut keeps it on the clipboard saying \"" + paste.refusal +
                   "\", where without the Cut it is gone: \"" + m_goneBecause + "\"" + there;
        const std::string pending = _pending(paste);
        if (!pending.empty())
            return pending;
        const bool stays = !paste.putBack && !m_gone;
        // Neither deleted nor typed anew here, the option's container is not so there either: a refusal
        // that says so gives a false reason where a put-back was owed.
        if (stays && (_isHere(m_extra) || _cover().isValid()))
            for (const char* reason : {kDeleted, kTypedAnew, kReadEmpty})
                if (paste.refusal.find(reason) != std::string::npos)
                    return "a refused Paste of the last Cut keeps it on the clipboard saying \"" +
                           std::string(reason) + "\", where without the Cut it stands in the document" +
                           there;
        // Inside bytes that still hold it as they were made, and able to be written, it goes back through
        // them.
        if (stays && !_isHere(m_extra) && _cover().isValid() && _writesAsMade())
            return "a refused Paste of the last Cut keeps it on the clipboard saying \"" + paste.refusal +
                   "\", where without the Cut it stands inside bytes that hold it as they were made" + there;
        if (stays && !_isHere(m_extra)) {
            ++counts
                  .apart[_cover().isValid() ? "the option cut stands only inside bytes there"
                                            : "the option that stands for the cut one is not followed there"];
            return std::string();
        }
        const std::string differences =
            this->differences(live, stays, "a refused Paste of the last Cut leaves");
        if (!differences.empty())
            return differences;
        // The memories compared say what each raw option would bring back; copies of both documents whose
        // vendor containers name the general extension show that a vendor change brings back that. Without
        // a memory on either side a raw option comes back as its bytes read, which the bytes compared tell.
        const bool remembered = live.rememberedOptions() > 0 || m_document->rememberedOptions() > 0;
        const std::string memories =
            remembered ? _memories(liveHistory, stays, "a refused Paste of the last Cut leaves")
                       : std::string();
        if (!memories.empty())
            return memories;
        ++counts.compared[paste.putBack ? "put back" : stays ? "kept cut" : "gone with its container"];
        m_back = paste.putBack;
        return std::string();
    }

    /// After the option went back, the live document stays this one, its memories included: empty while
    /// it does.
    std::string afterBack(const CDocument& live) {
        const std::string differences =
            this->differences(live, false, "after the cut option went back, an edit leaves");
        if (!differences.empty())
            return differences;
        ++tally(m_spec).afterBack;
        return std::string();
    }

    /// How the live document differs from this one, but for the option that stands for the cut one here,
    /// where `withoutExtra` (the Cut kept it on the clipboard): empty where they show the same text,
    /// offences, bytes of every line and memories of raw options; else `what` the live document leaves,
    /// and how. Taken out for a
    /// moment, the option here leaves this document as it is without it; the live document is not touched.
    std::string differences(const CDocument& live, bool withoutExtra, const std::string& what) {
        const ShownDocument mine = ShownDocument::of(live);
        ShownDocument theirs;
        if (withoutExtra && _isHere(m_extra)) {
            std::vector<size_t> place;
            placeBelow(m_document->root(), m_extra.get(), place);
            place.pop_back();
            const CGeneralPtr<COption> container = optionAt(*m_document, place);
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
            return what + " another document than the same edits give without the Cut" + there;
        if (mine.offences != theirs.offences)
            return what + " other offences:\n" + textLines(mine.offences) +
                   "than the same edits give without the Cut:\n" + textLines(theirs.offences);
        if (mine.bytes != theirs.bytes)
            return what + " a document that writes, line by line,\n" + mine.bytes +
                   "where the same edits without the Cut write\n" + theirs.bytes;
        if (mine.memories != theirs.memories)
            return what + " raw options whose memories bring back, by place,\n" + _none(mine.memories) +
                   "where the same edits without the Cut keep\n" + _none(theirs.memories);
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
            if (here.get() != live.root().get() && !there.get()->holdsOthers())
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
            if (mine[i].get()->tag() != theirs[j].get()->tag())
                return CGeneralPtr<COption>();
            here = mine[i];
            there = theirs[j];
        }
        return there;
    }

private:
    static constexpr size_t kNowhere = std::numeric_limits<size_t>::max();

    /// Why the option is gone, as the live document's refusal says it: its container, or the bytes that
    /// stand for it, deleted or typed anew, or its container read again from bytes that hold nothing of it.
    static constexpr const char* kDeleted = "Its container was deleted since.";
    static constexpr const char* kTypedAnew = "Its container was typed anew since.";
    static constexpr const char* kReadEmpty =
        "Its container was read again from its bytes since, which hold nothing of it.";

    /// The option is gone with its container, for the reason given.
    void _goneFor(const char* why) {
        m_gone = true;
        m_goneBecause = why;
        m_extra = CGeneralPtr<COption>();
        m_covers.clear();
    }

    /// The text a vendor identifier of the general extension has: the vendor whose definitions read the
    /// options of the profiles' vendor containers.
    static constexpr const char* kGeneral = "FF-FF-FF";

    /// Bytes a vendor change made of a container that holds the option followed, or the bytes before them,
    /// and the container they stand for, which the vendor brings back as it was.
    struct Cover {
        CGeneralPtr<COption> raw;
        CGeneralPtr<COption> typed;
    };

    static std::string _none(const std::string& lines) { return lines.empty() ? "(none)\n" : lines; }

    bool _isHere(const CGeneralPtr<COption>& option) const {
        return option.isValid() && holdsBelow(*m_document->root().get(), option.get());
    }
    /// The bytes in this document that hold the option followed, where they are here and it is not.
    CGeneralPtr<COption> _cover() const {
        if (_isHere(m_extra))
            return CGeneralPtr<COption>();
        if (!m_covers.empty() && _isHere(m_covers.back().raw))
            return m_covers.back().raw;
        return CGeneralPtr<COption>();
    }

    /// Follows the option that stands for the cut one, and the bytes that hold it, through what the edit
    /// made anew: the option made in its place, a container around it read again from the same bytes (the
    /// option read from the same TLV in it), bytes a vendor change made of a container around it, or of
    /// one around such bytes, and those bytes read again, as the very container they stand for or anew.
    void _follow(const CDocument::Change& change) {
        std::vector<const CDocumentRules::Replacement*> replaced;
        for (const CDocumentRules::Replacement& r : change.replaced)
            replaced.push_back(&r);
        for (const CDocument::Change::Event& event : change.events)
            if (event.kind == CDocument::Change::Event::Kind::Followed)
                for (const CDocumentRules::Replacement& r : event.vendor.replaced)
                    replaced.push_back(&r);
        for (const CDocumentRules::Replacement* r : replaced) {
            if (!m_extra.isValid())
                return;
            const CGeneralPtr<COption>& held = m_covers.empty() ? m_extra : m_covers.back().raw;
            if (CDocumentRules::isOrHolds(*r->first.get(), held.get()))
                _arrive(r->first, r->second);
        }
    }
    /// `fresh` stands where `old` stood, which is or holds the option followed, or the outermost bytes that
    /// hold it: follows the way down to it, through bytes read again as containers.
    void _arrive(CGeneralPtr<COption> old, CGeneralPtr<COption> fresh) {
        // What the old options stood in, parents of the bytes' typed options among them, stays alive.
        _holdAbove(fresh);
        m_held.push_back(old);
        for (;;) {
            const CGeneralPtr<COption> held = m_covers.empty() ? m_extra : m_covers.back().raw;
            std::vector<size_t> route;
            if (old.get() != held.get())
                CDocumentRules::routeTo(*old.get(), held.get(), &route);
            const Way way = _samePlace(old, fresh, route);
            if (!way.told) {
                // A number without a value writes no TLV: the bytes read again hold nothing of it.
                const std::optional<std::vector<uint8_t>> own = tlvBytes(*m_extra.get());
                if (m_covers.empty() && way.steps + 1 == route.size() && own && own->empty()) {
                    _goneFor(kReadEmpty);
                    return;
                }
                m_extra = CGeneralPtr<COption>();
                m_covers.clear();
                return;
            }
            if (way.now.get() == held.get())
                return;
            if (!way.reached) {
                m_covers.push_back(Cover{way.now, way.before});
                _standsWhere(m_covers.back());
                return;
            }
            if (m_covers.empty()) {
                m_extra = way.now;
                return;
            }
            if (!way.now.get()->holdsOthers()) {
                m_covers.back().raw = way.now;
                _standsWhere(m_covers.back());
                return;
            }
            old = m_covers.back().typed;
            m_covers.pop_back();
            fresh = way.now;
        }
    }
    /// Whether the option followed can be written, and every bytes that hold it hold what the option they
    /// stand for writes now: nothing keeps it from going back through them.
    bool _writesAsMade() const {
        if (!tlvBytes(*m_extra.get()))
            return false;
        try {
            for (const Cover& cover : m_covers)
                if (CDocumentRules::valueBytes(*cover.raw.get()) !=
                    CDocumentRules::valueBytes(*cover.typed.get()))
                    return false;
        } catch (CException&) {
            return false;
        }
        return true;
    }
    /// The typed option of the bytes stands where they stand, as the live document's Cut has it, and the
    /// containers above them stay alive with it.
    void _standsWhere(const Cover& cover) {
        cover.typed->setParent(cover.raw->parent());
        _holdAbove(cover.raw);
    }
    /// Keeps the containers from the root down to the option of this document alive.
    void _holdAbove(const CGeneralPtr<COption>& option) {
        std::vector<size_t> place;
        if (!placeBelow(m_document->root(), option.get(), place))
            return;
        CGeneralPtr<COption> at = m_document->root();
        for (const size_t i : place) {
            m_held.push_back(at);
            at = at->storage<ScriptOptions>()[i];
        }
    }
    /// The way from `fresh` down the route below `old`, through the option read from the same TLV at every
    /// step: `now` where it ends and `before` the option of `old`'s tree it stands for; `reached` false where
    /// it ends early at bytes or a value, `told` false where no option was read from that TLV.
    struct Way {
        CGeneralPtr<COption> now;
        CGeneralPtr<COption> before;
        bool reached = true;
        bool told = true;
        /// The steps of the route it took.
        size_t steps = 0;
    };
    static Way _samePlace(const CGeneralPtr<COption>& old, const CGeneralPtr<COption>& fresh,
                          const std::vector<size_t>& route) {
        Way way{fresh, old};
        for (const size_t i : route) {
            if (!way.now.get()->holdsOthers()) {
                way.reached = false;
                return way;
            }
            const ScriptOptions& was = way.before->storage<ScriptOptions>();
            const ScriptOptions& is = way.now->storage<ScriptOptions>();
            const size_t j = &was == &is ? i : _readFrom(was, i, is);
            if (i >= was.size() || j >= is.size()) {
                way.told = false;
                return way;
            }
            way.before = was[i];
            way.now = is[j];
            ++way.steps;
        }
        return way;
    }
    /// The place in `is`, read again from the bytes `was` wrote, of the option read from the TLV of
    /// `was[i]`: the one that starts where it started, of its tag and its length. kNowhere where none does.
    static size_t _readFrom(const ScriptOptions& was, size_t i, const ScriptOptions& is) {
        if (i >= was.size())
            return kNowhere;
        size_t offset = 0;
        for (size_t k = 0; k < i; ++k) {
            const std::optional<std::vector<uint8_t>> tlv = tlvBytes(*was[k].get());
            if (!tlv)
                return kNowhere;
            offset += tlv->size();
        }
        const std::optional<std::vector<uint8_t>> own = tlvBytes(*was[i].get());
        size_t at = 0;
        for (size_t j = 0; j < is.size() && at <= offset; ++j) {
            const std::optional<std::vector<uint8_t>> tlv = tlvBytes(*is[j].get());
            if (!tlv || !own)
                return kNowhere;
            if (at == offset && is[j].get()->tag() == was[i].get()->tag() && tlv->size() == own->size())
                return j;
            at += tlv->size();
        }
        return kNowhere;
    }

    /// Whether the Cut is pending exactly where the option did not go back: a refusal that puts nothing
    /// back says the option stays on the clipboard, and the same Paste once more goes as the first went;
    /// after the option went back, it puts nothing back again. Answers the violation.
    std::string _pending(const Refused& paste) const {
        static const std::string kStays = "stays on the clipboard";
        if (!paste.putBack && paste.refusal.find(kStays) == std::string::npos)
            return "a refused Paste of the last Cut that puts nothing back does not say that the option "
                   "stays on the clipboard: " +
                   paste.refusal;
        if (paste.putBack) {
            if (paste.againBack)
                return "after the cut option went back, a second refused Paste of it puts it back once more";
            if (paste.again.find(kStays) != std::string::npos)
                return "after the cut option went back, a second refused Paste of it says it stays on the "
                       "clipboard: " +
                       paste.again;
            return std::string();
        }
        if (paste.againBack || paste.again != paste.refusal)
            return "the Cut is not pending as a refused Paste that put nothing back left it: the same Paste "
                   "again gives '" +
                   paste.again + "' where the first gave '" + paste.refusal + "'";
        return std::string();
    }

    /// Whether the raw options of the live document come back with their vendor as the ones here do:
    /// on copies of both (this one without the option followed where it `stays` cut), every vendor
    /// container in turn, and then all of them, is given the general extension. Answers the violation.
    std::string _memories(const EditHistory& liveHistory, bool stays, const std::string& what) const {
        std::vector<size_t> place;
        if (stays)
            placeBelow(m_document->root(), m_extra.get(), place);
        const auto live = [&](std::string& why) {
            return liveHistory.replay(m_profiles, m_spec, liveHistory.size(), why);
        };
        const auto own = [&](std::string& why) {
            std::unique_ptr<CDocument> copy = m_history.replay(m_profiles, m_spec, m_history.size(), why);
            if (copy && stays) {
                const std::vector<size_t> container(place.begin(), place.end() - 1);
                copy->cut(optionAt(*copy, container), optionAt(*copy, place));
            }
            return copy;
        };
        const std::vector<std::string> mine = _comeBack(live);
        const std::vector<std::string> theirs = _comeBack(own);
        for (size_t i = 0; i < std::max(mine.size(), theirs.size()); ++i) {
            const std::string& a = i < mine.size() ? mine[i] : std::string("(nothing)");
            const std::string& b = i < theirs.size() ? theirs[i] : std::string("(nothing)");
            if (a != b)
                return what + " options made bytes that come back otherwise with their vendor: " + a +
                       "\nwhere without the Cut: " + b;
        }
        return std::string();
    }
    /// What a copy of a document shows once each of its vendor containers in turn, and then all of them
    /// from the outside in, names the general extension (an identifier set, or inserted where none is).
    template <typename Copy> static std::vector<std::string> _comeBack(const Copy& copy) {
        std::string why;
        const std::unique_ptr<CDocument> first = copy(why);
        if (!first)
            return {"(no copy: " + why + ")"};
        std::vector<std::string> found;
        // Only raw options come back as other options.
        if (!_holdsRaw(*first->root().get()))
            return found;
        const size_t count = _vendorContainers(*first).size();
        for (size_t k = 0; k <= count; ++k) {
            const std::unique_ptr<CDocument> probe = copy(why);
            std::string outcome;
            if (k < count) {
                const CGeneralPtr<COption> container = _vendorContainers(*probe)[k];
                if (_vendorNamed(*probe, container) == kGeneral || !_holdsRaw(*container.get()))
                    continue;
                outcome = "vendor container " + std::to_string(k) + " of the general extension" +
                          _identify(*probe, container);
            } else {
                outcome = "every vendor container of the general extension";
                for (int round = 0; round < 8; ++round) {
                    CGeneralPtr<COption> next;
                    for (const CGeneralPtr<COption>& container : _vendorContainers(*probe))
                        if (_vendorNamed(*probe, container) != kGeneral) {
                            next = container;
                            break;
                        }
                    if (!next.isValid())
                        break;
                    const std::string refused = _identify(*probe, next);
                    outcome += refused;
                    if (!refused.empty())
                        break;
                }
            }
            const ShownDocument shown = ShownDocument::of(*probe);
            found.push_back(outcome + ":\n" + shown.text + textLines(shown.offences) + shown.bytes);
        }
        return found;
    }
    /// Whether a raw option stands below the container, at any depth.
    static bool _holdsRaw(const COption& container) {
        for (const CGeneralPtr<COption>& child : container.storage<ScriptOptions>())
            if (child.get()->isRaw() || (child.get()->holdsOthers() && _holdsRaw(*child.get())))
                return true;
        return false;
    }
    /// The containers of the document whose children a vendor identifier among them names the vendor of,
    /// in document order.
    static std::vector<CGeneralPtr<COption>> _vendorContainers(const CDocument& document) {
        std::vector<CGeneralPtr<COption>> found;
        std::vector<CGeneralPtr<COption>> open{document.root()};
        while (!open.empty()) {
            const CGeneralPtr<COption> container = open.back();
            open.pop_back();
            const ScriptOptions& children = container->storage<ScriptOptions>();
            for (auto child = children.rbegin(); child != children.rend(); ++child)
                if (child->get()->holdsOthers())
                    open.push_back(*child);
            if (container.get() == document.root().get())
                continue;
            try {
                if (!document.rules().vendorTags(container.get()).empty())
                    found.push_back(container);
            } catch (CException&) {
            }
        }
        return found;
    }
    /// The text of the first child of the container that names the vendor; empty where none does.
    static std::string _vendorNamed(const CDocument& document, const CGeneralPtr<COption>& container) {
        for (const CGeneralPtr<COption>& child : container->storage<ScriptOptions>())
            if (document.rules().namesVendor(container.get(), child.get()->tag()))
                return child->string();
        return std::string();
    }
    /// Sets the container's vendor identifier to the general extension, or inserts one where it has
    /// none; answers the refusal, empty where it was taken.
    static std::string _identify(CDocument& document, const CGeneralPtr<COption>& container) {
        try {
            for (const CGeneralPtr<COption>& child : container->storage<ScriptOptions>())
                if (document.rules().namesVendor(container.get(), child.get()->tag())) {
                    document.setValue(container.get(), child, kGeneral);
                    return std::string();
                }
            for (const CGeneralPtr<COptionAttributes>& definition :
                 document.rules().childDefinitions(container.get()))
                if (document.rules().namesVendor(container.get(), definition.get()->tag())) {
                    document.insert(container, *definition.get(), kGeneral);
                    return std::string();
                }
            return " (no identifier to name it)";
        } catch (CException& e) {
            return " (refused: " + e.text() + ")";
        }
    }
    static std::string _text(const CDocument& document) {
        try {
            return document.text();
        } catch (CException& e) {
            return "(no text: " + e.text() + ")";
        }
    }
    static std::string _trimmed(const std::string& text) {
        const size_t first = text.find_first_not_of(" \t");
        return first == std::string::npos ? std::string()
                                          : text.substr(first, text.find_last_not_of(" \t") - first + 1);
    }

    /// The place in `theirs` of the one option `mine` lacks, the others standing child for child with the
    /// same tags; where the tags allow more than one place (options of one tag side by side), the option
    /// followed (`extra`) where it is among them, else the place where the most texts agree. kNowhere where
    /// the lists are not so.
    static size_t _oneMore(const ScriptOptions& mine, const ScriptOptions& theirs, const COption* extra) {
        if (theirs.size() != mine.size() + 1)
            return kNowhere;
        size_t front = 0;
        while (front < mine.size() && mine[front].get()->tag() == theirs[front].get()->tag())
            ++front;
        size_t back = mine.size();
        while (back > 0 && mine[back - 1].get()->tag() == theirs[back].get()->tag())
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

    const CDocument::Profiles& m_profiles;
    std::string m_spec;
    /// Everything done to this document since it was opened, to copy it with its memories.
    EditHistory m_history;
    std::unique_ptr<CDocument> m_document;
    /// The option that stands for the cut one here, while the edits keep it (in the document, or inside
    /// the bytes of a cover).
    CGeneralPtr<COption> m_extra;
    /// The bytes that hold it, innermost first: each stands for a container that holds it, or the bytes
    /// before them; only the last can be in this document.
    std::vector<Cover> m_covers;
    /// Every container the option and its bytes stood in while followed, and the options replaced on the
    /// way: parents of what it follows, alive as long as it is.
    std::vector<CGeneralPtr<COption>> m_held;
    /// Whether an edit deleted it or typed it whole, with its container or the bytes that stand for it.
    bool m_gone = false;
    /// Why, as the live document's refusal must say it.
    std::string m_goneBecause;
    /// Whether a refused Paste put the option back: the live document is this one since.
    bool m_back = false;
};

} // namespace tav::test

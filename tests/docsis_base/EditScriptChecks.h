// EditScriptChecks.h - the checks an edit script makes after every step of its document, and the
// comparison of a refused Paste of a Cut with the document without that Cut.
#pragma once

#include "DocumentWithoutCut.h"
#include "ScriptedDocument.h"
#include "dhcp_base/CDocumentRules.h"
#include "dhcp_base/COption.h"
#include "docsis_base/CDocument.h"
#include "standard/CException.h"

#include <algorithm>
#include <cstddef>
#include <cstdint>
#include <functional>
#include <iterator>
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <utility>
#include <vector>

namespace tav::test {

/// What an edit script checks of its document after every step, as the document promises it to the window:
///  a. its text opens again, whole, as the same text;
///  b. a step that throws changes nothing;
///  c. an insert, delete, paste or set changes no other option: the container's other children keep their
///     text, or, where the edited option names their vendor, their bytes (an expression that cannot be
///     written keeps its text), and every option outside the container stays as it was;
///  d. a Cut and a Paste back into its container give the container back, the option where the
///     container puts it (a vendor identifier first, any other last);
///  e. a Paste of the last Cut refused right after the Cut puts the option back and reports the refusal in
///     its change: the document is the one before the Cut; only a Paste of the text of a Cut that is
///     still pending reports a refusal so;
///  f. a step that changed the text says so;
///  g. a Paste makes the option on the clipboard: its clipboard text is the one pasted;
///  h. the document writes the bytes its text, opened again, writes;
///  i. no step puts more options of a tag into a container than the definition allows, but for a Cut
///     put back among as many as were there before it;
///  j. a value typed with blanks or tabs around it is read as the same edit reads it without them, and at
///     the top level as Open reads its line;
///  k. a container typed whole is refused exactly where inserting its children one by one is, and taken,
///     it is the container those inserts make;
///  l. a taken insert, set or paste adds no offence to the document (an expression's number is listed,
///     not refused);
///  m. raw bytes are pasted where their tag path lies while their tag's limit allows, and cut and pasted
///     they come back as the same bytes;
///  n. the bytes the document writes, imported, make a document that writes them again;
///  o. the document keeps no more memories of options made bytes than raw options stand in it and in the
///     option of the last Cut;
///  p. a Paste of the last Cut refused after other edits leaves what the same edits give on a document
///     that never had the Cut (DocumentWithoutCut, which says what is compared): where the option went
///     back, or is gone with a container deleted or typed whole since (with any text, even the one it
///     showed) or with the bytes that stand for its container typed, that document; where it stays cut
///     (its place taken, a vendor its siblings cannot follow), that document without it. Where it does not
///     go back, the refusal says that it stays on the clipboard. In each the memories of the raw options
///     bring back the same options from the same places, the raw options come back as the same options
///     when their vendor does, and the Cut is pending exactly where the option did not go back. Once it
///     went back, the two documents stay one after every edit, their memories included. Where an edit cannot
///     be played without the Cut as it was here (refused there and taken here, or the reverse; an option
///     that reads otherwise there but for those bytes), the comparison ends: the script notes it and goes
///     on.
/// The first violation is reported with the profile, the label of the run, the step and the script up to
/// it, in a form a user can replay; the script stops there.
class EditScriptChecks : protected ScriptedDocument {
public:
    /// Takes the message of a violation: a test adds a failure, a fuzzer aborts.
    using Report = std::function<void(const std::string&)>;

    EditScriptChecks(const CDocument::Profiles& profiles, std::string spec, EditChoices& choices,
                     Report report, std::string label)
        : ScriptedDocument(profiles, std::move(spec), choices), m_report(std::move(report)),
          m_label(std::move(label)) {}

protected:
    /// o. the document keeps no more memories of options made bytes than raw options stand in it and in
    ///    the option of the last Cut: one that left takes its memory with it.
    bool _memoriesBounded() {
        size_t raws = _rawInside(*m_document.root().get());
        // The option the Cut holds: the one cut, or the one a vendor change made of it since.
        if (m_document.lastCut().isPending())
            raws += _rawInside(*m_document.lastCut().option().get());
        if (m_document.rememberedOptions() <= raws)
            return true;
        const std::string text = _text();
        return _fail("o",
                     "the document keeps " + std::to_string(m_document.rememberedOptions()) +
                         " memories of options made bytes, with " + std::to_string(raws) + " raw options",
                     text, text);
    }
    static size_t _rawInside(const COption& option) {
        if (option.isRaw())
            return 1;
        if (!option.holdsOthers())
            return 0;
        size_t count = 0;
        for (const CGeneralPtr<COption>& child : option.storage<Options>())
            count += _rawInside(*child.get());
        return count;
    }

    /// What the checks of a refused Paste of a Cut need of the document before it.
    struct BeforeCut {
        Counts counts;
        /// The offences a typed edit must not add, and all of them.
        std::vector<std::string> offences;
        std::vector<std::string> allOffences;
        /// The option cut, and the vendor it was read under.
        Child cut;
        std::string vendor;
        /// The text the document without the Cut must have.
        std::string text;
        /// The memories of options made bytes the document kept, and what those of its raw options bring
        /// back, by place.
        size_t memories = 0;
        std::string remembered;
        /// Where the option stood.
        std::vector<size_t> place;
    };
    BeforeCut _beforeCut(const Placed& placed) const {
        const uint32_t tag = placed.option.get()->tag();
        BeforeCut before{_counts(),
                         _offences(),
                         allOffences(m_document),
                         Child{placed.option, placed.option->string(), tlvBytes(*placed.option.get())},
                         _vendorOf(placed.container.get(), tag),
                         _text(),
                         m_document.rememberedOptions(),
                         ShownDocument::memoriesOf(m_document),
                         _placeOf(placed.option)};
        return before;
    }

    /// A Cut was done: its option is on the clipboard, and back with a refused Paste of it. The Cut
    /// before it is over, and with it the document without that one.
    bool _cutTaken(BeforeCut before, const Placed& placed, const std::string& clipboard) {
        const uint32_t tag = placed.option.get()->tag();
        m_clipboard = clipboard;
        m_pendingCut = clipboard;
        m_countsBeforeCut = std::move(before.counts);
        m_offencesBeforeCut = std::move(before.offences);
        m_cutContainer = placed.container;
        m_cutTag = tag;
        m_cut = std::move(before.cut);
        m_cutVendor = std::move(before.vendor);
        m_cutLeft = _count(placed.container.get(), tag);
        m_withoutCut.reset();
        return _startWithoutCut(before);
    }

    // ---- The checks ----

    /// An edit as the script asks it: what it does and the options it names, of the script's document or,
    /// mapped, of the document without the last Cut.
    using Op = ScriptEdit;

    enum class Kind { Add, Remove, Set };
    /// What an edit names: the option it adds, deletes or sets.
    struct Named {
        Kind kind;
        /// The option it deletes or sets; null for an addition.
        CGeneralPtr<COption> option;
        /// The tag of the option it names.
        uint32_t tag;
        /// The clipboard a Paste makes the option of; empty for the other edits.
        std::string clipboard;
        /// Whether the clipboard is an option's own text, which the pasted option must have again.
        bool exact = true;
    };

    /// Runs the edit, on the document without the last Cut too, and checks what it did; `done` is told
    /// whether it changed the document.
    bool _edit(const Op& op, const Named& named, bool* done = nullptr) {
        const CGeneralPtr<COption>& container = op.container;
        const std::string before = _text();
        const Around around = _around(container);
        // The options it names stand where they stand before it.
        const DocumentWithoutCut::Replay replay = m_withoutCut
                                                      ? m_withoutCut->replayOf(m_document, op, m_pendingCut)
                                                      : DocumentWithoutCut::Replay();
        CDocument::Change change;
        const Thrown thrown = _runLogged(op, change);
        m_thrown = thrown;
        m_change = change;
        _outcome(thrown.threw                      ? "refused: " + thrown.text
                 : !putBackRefusal(change).empty() ? "put back: " + putBackRefusal(change)
                 : change.modified                 ? "done"
                                                   : "nothing to do");
        if (m_withoutCut) {
            const std::string apart = m_withoutCut->play(replay, thrown.threw);
            if (!apart.empty())
                _apart(apart);
        }
        // A Cut done starts a document without it of its own.
        if (m_withoutCut && m_withoutCut->isBack() && op.kind != Op::Kind::Cut) {
            const std::string parted = m_withoutCut->afterBack(m_document);
            if (!parted.empty())
                return _fail("p", parted, before, _text());
        }
        if (thrown.threw) {
            if (_text() != before)
                return _fail("b", "a refused step changed the document", before, _text());
            // A Paste of the last Cut refused whole: the option stays cut, or is gone with its container.
            if (op.kind == Op::Kind::Paste && !m_pendingCut.empty() && op.text == m_pendingCut)
                return _asWithoutCut(false, before, op.container, thrown.text);
            return true;
        }
        if (done != nullptr)
            *done = change.modified;
        return _checkDone(change, before, around, named, container);
    }

    bool _checkDone(const CDocument::Change& change, const std::string& before, const Around& around,
                    const Named& named, const CGeneralPtr<COption>& container) {
        if (!putBackRefusal(change).empty()) {
            // A copy of the same text as a Cut not pasted yet is that Cut's to the document: refused, the
            // cut option goes back where it was.
            if (named.clipboard.empty() || named.clipboard != m_pendingCut)
                return _fail("e",
                             "an edit that is not a Paste of the last Cut reports a failure: " +
                                 putBackRefusal(change),
                             before, _text());
            if (!_asWithoutCut(true, before, container, putBackRefusal(change)))
                return false;
            _cutBack();
            // The cut option goes back where it was, among as many of its tag as were there, raw bytes
            // included.
            return _instancesKept(around, before, &m_countsBeforeCut) && _opensAgain(before);
        }
        const bool ofCut = !named.clipboard.empty() && named.clipboard == m_pendingCut;
        if (ofCut)
            _cutOver();
        const std::string after = _text();
        if (after != before && !change.modified)
            return _fail("f", "the step changed the document but its change says it did not", before, after);
        if (after != before) {
            const bool selector = _isSelector(container.get(), named.tag);
            const std::string moved = _othersKept(around, named.kind, named.option, change, selector);
            if (!moved.empty())
                return _fail("c", moved, before, after);
            // What the user typed or pasted holds only what the definitions allow; a vendor identifier
            // moves its siblings to definitions that may read their bytes otherwise.
            // The option of a Cut comes back with what it held.
            std::vector<std::string> allowed = around.offences;
            if (ofCut)
                allowed.insert(allowed.end(), m_offencesBeforeCut.begin(), m_offencesBeforeCut.end());
            std::sort(allowed.begin(), allowed.end());
            std::vector<std::string> added;
            const std::vector<std::string> now = _offences();
            std::set_difference(now.begin(), now.end(), allowed.begin(), allowed.end(),
                                std::back_inserter(added));
            if (named.kind != Kind::Remove && !selector && !added.empty())
                return _fail("l", "the edit adds the offence " + added.front(), before, after);
        }
        // The option a Paste made is the one on the clipboard, where it lands as where it came from.
        if (!named.clipboard.empty() && named.exact && change.selected.isValid() &&
            CDocument::clipboardText(*change.selected.get()) != named.clipboard)
            return _fail("g",
                         "the pasted option is not the one on the clipboard: " +
                             _quoted(CDocument::clipboardText(*change.selected.get())) + " for " +
                             _quoted(named.clipboard),
                         before, after);
        return _instancesKept(around, before) && _opensAgain(before);
    }

    /// Why the edit changed an option it does not name; empty where it did not.
    std::string _othersKept(const Around& around, Kind kind, const CGeneralPtr<COption>& option,
                            const CDocument::Change& change, bool selector) const {
        for (size_t level = 0; level < around.chain.size(); ++level) {
            const COption* inner = level + 1 < around.chain.size() ? around.chain[level + 1].get() : nullptr;
            std::vector<Child> was = around.levels[level];
            std::vector<Child> now = _children(around.chain[level]);
            if (inner != nullptr) {
                // The options beside the way down to the container stay as they were.
                const size_t wasAt = _indexOf(was, inner);
                const size_t nowAt = _indexOf(now, inner);
                if (nowAt == now.size())
                    return "the edit took " + _where(around.chain[level + 1]) + " out of " +
                           _where(around.chain[level]);
                was.erase(was.begin() + static_cast<std::ptrdiff_t>(wasAt));
                now.erase(now.begin() + static_cast<std::ptrdiff_t>(nowAt));
                for (size_t i = 0; i < std::min(was.size(), now.size()); ++i)
                    if (was[i].text != now[i].text)
                        return "the edit changed " + _where(now[i].option) +
                               " outside the container: " + _quoted(was[i].text) + " became " +
                               _quoted(now[i].text);
                if (was.size() != now.size())
                    return "the edit changed the number of options of " + _where(around.chain[level]) +
                           " outside the container";
                continue;
            }
            // The container: the option the edit names leaves, comes or changes; the others stay.
            if (kind == Kind::Remove || kind == Kind::Set) {
                const size_t at = _indexOf(was, option.get());
                if (at == was.size())
                    return "the edited option was not in the container";
                if (kind == Kind::Set) {
                    if (now.size() != was.size())
                        return "a set changed the number of options of the container";
                    now.erase(now.begin() + static_cast<std::ptrdiff_t>(at));
                }
                was.erase(was.begin() + static_cast<std::ptrdiff_t>(at));
            } else {
                const size_t at = _indexOf(now, change.selected.get());
                if (at == now.size())
                    return "the option the change selects is not in the container: the edit took out or "
                           "replaced "
                           "the option it added";
                now.erase(now.begin() + static_cast<std::ptrdiff_t>(at));
            }
            if (was.size() != now.size())
                return "the edit changed the number of the container's other options from " +
                       std::to_string(was.size()) + " to " + std::to_string(now.size());
            for (size_t i = 0; i < was.size(); ++i) {
                if (was[i].text == now[i].text)
                    continue;
                // Following a new vendor may read a sibling anew, from the very bytes it wrote.
                if (selector && was[i].bytes && was[i].bytes == now[i].bytes)
                    continue;
                return std::string(selector && was[i].bytes ? "the vendor change changed the bytes of "
                                                            : "the edit changed ") +
                       _where(now[i].option) + ": " + _quoted(was[i].text) + " became " +
                       _quoted(now[i].text);
            }
        }
        return std::string();
    }

    /// Check i: no container holds more options of a tag than its definition allows where the step put
    /// one more there (a text may come with more, which Open takes); a Cut put back may make as many as
    /// there were before the Cut.
    bool _instancesKept(const Around& around, const std::string& before, const Counts* beforeCut = nullptr) {
        const auto heldBefore = [](const Counts& counts, const COption* container, uint32_t tag) {
            const auto was = std::find_if(counts.begin(), counts.end(),
                                          [&](const auto& c) { return c.first.get() == container; });
            if (was == counts.end())
                return std::optional<uint32_t>();
            const auto held = was->second.find(tag);
            return std::optional<uint32_t>(held == was->second.end() ? 0 : held->second);
        };
        for (const auto& [container, tags] : _counts()) {
            for (const auto& [tag, count] : tags) {
                const std::optional<uint32_t> held = heldBefore(around.counts, container.get(), tag);
                // A container the step made came with its children.
                if (!held || *held >= count)
                    continue;
                const std::optional<uint32_t> heldBeforeCut =
                    beforeCut != nullptr ? heldBefore(*beforeCut, container.get(), tag) : std::nullopt;
                if (heldBeforeCut && *heldBeforeCut >= count)
                    continue;
                CGeneralPtr<COptionAttributes> definition;
                try {
                    definition = m_document.rules().childDefinition(container.get(), tag);
                } catch (CException&) {
                    continue;
                }
                if (!definition.isValid() || definition->maxInstances() <= 0 ||
                    count <= static_cast<uint32_t>(definition->maxInstances()))
                    continue;
                return _fail("i",
                             "the step made " + std::to_string(count) + " of " + definition->name() + " in " +
                                 _where(container) + ", which holds at most " +
                                 std::to_string(definition->maxInstances()),
                             before, _text());
            }
        }
        return true;
    }

    /// Check j: the edit of a text with blanks or tabs around it did what the same edit of the text
    /// without them does on a copy of the document (refused the same, or made the same document; the
    /// vendor identifier alone where its siblings follow it, whose memories the copy lacks), and at the
    /// top level it made the option Open reads from its line. `edit` plays it on the copy and gives the
    /// option it made; `edited` is the one the script's edit made.
    template <typename Edit>
    bool _readAsTrimmed(CDocument& twin, const std::string& text, const std::string& before, bool selector,
                        const std::string& lineName, const CGeneralPtr<COption>& edited, Edit edit) {
        const std::string trimmed = _trimmed(text);
        CGeneralPtr<COption> made;
        const Thrown thrown = _attempt([&] { made = edit(twin, trimmed); });
        const auto outcome = [](const Thrown& t) {
            return t.threw ? "refused: " + t.text : std::string("taken");
        };
        if (thrown.threw != m_thrown.threw || thrown.text != m_thrown.text)
            return _fail("j",
                         _quoted(text) + " is " + outcome(m_thrown) + ", but " + _quoted(trimmed) + " is " +
                             outcome(thrown),
                         before, _text());
        if (thrown.threw)
            return true;
        if (selector ? edited->string() != made->string() : _text() != twin.text())
            return _fail("j",
                         _quoted(text) + " makes " + _quoted(edited->string()) + ", but " + _quoted(trimmed) +
                             " makes " + _quoted(made->string()) + "; the copy's document:\n" +
                             _indented(twin.text()),
                         before, _text());
        if (lineName.empty() || text.find('\n') != std::string::npos)
            return true;
        CDocument line(m_profiles);
        const std::string content = header() + "\noption " + lineName + " = " + text + "\n";
        const CDocument::Opened opened = line.open(content, "line.cfg");
        const Options& read = line.root()->storage<Options>();
        if (!opened.failure.empty() || read.size() != 1 || read[0]->string() != edited->string())
            return _fail("j",
                         _quoted(text) + " makes " + _quoted(edited->string()) + ", but Open reads " +
                             _quoted(content.substr(content.find("\n\n") + 2)) + " as " +
                             (!opened.failure.empty() ? "(refused: " + opened.failure + ")"
                              : read.size() != 1      ? std::to_string(read.size()) + " options"
                                                      : _quoted(read[0]->string())),
                         before, _text());
        return true;
    }

    // ---- The document without the Cut ----

    /// The last Cut no longer goes back: a Paste took it, or the document is another.
    void _cutOver() {
        m_pendingCut.clear();
        m_withoutCut.reset();
        m_noWithoutCut = "no Cut is pending";
    }
    /// A refused Paste put the last Cut back: it is no longer pending, and the document is the one without
    /// it from now on, compared after every edit.
    void _cutBack() { m_pendingCut.clear(); }

    /// Runs the edit on the document and writes it into the history the document without a Cut is played
    /// again from.
    Thrown _runLogged(const Op& op, CDocument::Change& change) {
        m_history.playing(m_document, op);
        const Thrown thrown = _attempt([&] { change = runEdit(m_document, op); });
        m_history.played(thrown.threw);
        return thrown;
    }

    /// Starts the document without the Cut just done: the history but the Cut played again, which must give
    /// the document before the Cut, its memories of options made bytes included.
    bool _startWithoutCut(const BeforeCut& cut) {
        std::string why;
        std::unique_ptr<CDocument> without = m_history.replay(m_profiles, m_spec, m_history.size() - 1, why);
        if (!without)
            return _fail("p", "the history of the document, played again, breaks: " + why, cut.text, _text());
        const std::string there = "; played again, the document is\n" + _indented(without->text());
        if (without->text() != cut.text)
            return _fail("p", "the same start and edits give another text" + there, cut.text, _text());
        if (allOffences(*without) != cut.allOffences)
            return _fail("p",
                         "the same start and edits give other offences:\n" +
                             _indented(textLines(allOffences(*without))) + "for\n" +
                             _indented(textLines(cut.allOffences)),
                         cut.text, _text());
        if (without->rememberedOptions() != cut.memories)
            return _fail("p",
                         "the same start and edits give " + std::to_string(without->rememberedOptions()) +
                             " memories of options made bytes, for " + std::to_string(cut.memories),
                         cut.text, _text());
        if (ShownDocument::memoriesOf(*without) != cut.remembered)
            return _fail("p",
                         "the same start and edits give raw options whose memories bring back, by place,\n" +
                             _indented(ShownDocument::memoriesOf(*without)) + "for\n" +
                             _indented(cut.remembered),
                         cut.text, _text());
        EditHistory before = m_history;
        before.keepFirst(m_history.size() - 1);
        m_withoutCut = std::make_unique<DocumentWithoutCut>(m_profiles, m_spec, std::move(before),
                                                            std::move(without), cut.place);
        m_noWithoutCut.clear();
        return true;
    }

    /// The comparison with the document without the Cut ends, noted in the script.
    void _apart(const std::string& why) {
        _aside("no longer compared without the Cut: " + why);
        m_withoutCut.reset();
        m_noWithoutCut = why;
    }

    /// Check p: a Paste of the last Cut into the target was refused; `putBack` says whether the option went
    /// back, `refusal` what the Paste said. The document without the Cut says what it must be.
    bool _asWithoutCut(bool putBack, const std::string& before, const CGeneralPtr<COption>& target,
                       const std::string& refusal) {
        if (!m_withoutCut) {
            DocumentWithoutCut::notCompared(m_spec, m_noWithoutCut);
            return true;
        }
        // The same Paste once more tells whether the Cut is still pending: refused, it changes nothing.
        DocumentWithoutCut::Refused paste{putBack, refusal, std::string(), false};
        if (_isRoot(target) || holdsBelow(*m_document.root().get(), target.get())) {
            CDocument::Change change;
            const Thrown again =
                _runLogged(Op{Op::Kind::Paste, target, CGeneralPtr<COption>(), {}, m_pendingCut}, change);
            paste.againBack = !again.threw && !putBackRefusal(change).empty();
            paste.again = again.threw ? again.text : paste.againBack ? putBackRefusal(change) : "taken";
            if (!again.threw && !paste.againBack)
                return _fail("p", "a Paste into a place that may not hold the option is taken", before,
                             _text());
        } else {
            paste.again = refusal;
            paste.againBack = false;
        }
        const std::string violation = m_withoutCut->pasteRefused(m_document, m_history, paste);
        return violation.empty() || _fail("p", violation, before, _text());
    }

    // ---- The checks of every step ----

    /// Check a: the document's text opens again, whole, as itself.
    bool _opensAgain(const std::string& before) {
        const std::string text = _text();
        CDocument again(m_profiles);
        CDocument::Opened opened;
        try {
            opened = again.open(text, "again.cfg");
        } catch (CException& e) {
            return _fail("a", "the text does not open again: Open throws " + e.text(), before, text);
        }
        if (opened.kind != CDocument::Opened::Kind::Document)
            return _fail("a", "the text opens again as no document", before, text);
        if (!opened.failure.empty())
            return _fail("a", "the text does not open again whole: " + opened.failure, before, text);
        if (again.text() != text)
            return _fail("a", "the text opens again as another text:\n" + again.text(), before, text);
        // The same text may stand for other options than the document holds (an expression and a number
        // list both print "1, 2"): the file tells them apart.
        const Options& held = m_document.root()->storage<Options>();
        const Options& read = again.root()->storage<Options>();
        for (size_t i = 0; i < held.size() && i < read.size(); ++i) {
            const std::optional<std::vector<uint8_t>> written = tlvBytes(*held[i].get());
            const std::optional<std::vector<uint8_t>> reread = tlvBytes(*read[i].get());
            if (written != reread)
                return _fail("h",
                             "the document writes other bytes for " + _where(held[i]) +
                                 " than its text opened again: " + hexOf(written) + " for " + hexOf(reread),
                             before, text);
        }
        return true;
    }

    bool _fail(const char* check, const std::string& what, const std::string& before,
               const std::string& after) {
        // A script that cannot be played as written breaks no check.
        std::string message = (*check == '\0' ? what : "check " + std::string(check) + " fails: " + what) +
                              "\nprofile: " + m_spec + "\nrun: " + m_label + "\nstep " +
                              std::to_string(m_script.size() - 1) + " of the script:\n";
        for (size_t i = 0; i < m_script.size(); ++i)
            message += std::to_string(i) + ". " + m_script[i] + "\n";
        message +=
            "document before the step:\n" + _indented(before) + "document after it:\n" + _indented(after);
        m_report(message);
        return false;
    }

    bool _note(const std::string& what) {
        m_script.push_back("(" + what + ")");
        return true;
    }
    void _outcome(const std::string& what) { m_script.back() += " -> " + what; }
    /// What the step did beside the document, said on its line.
    bool _aside(const std::string& what) {
        m_script.back() += " (" + what + ")";
        return true;
    }

    Report m_report;
    std::string m_label;
    std::vector<std::string> m_script;
    /// What the last edit checked threw, and its change where it threw nothing.
    Thrown m_thrown;
    CDocument::Change m_change;
    /// What the last Cut or Copy put on the clipboard.
    std::string m_clipboard;
    /// The clipboard text of the last Cut that no Paste took yet: the document puts it back when a Paste
    /// of that text is refused.
    std::string m_pendingCut;
    /// The containers and their counts of each tag before that Cut, the container it cut from and the tag.
    Counts m_countsBeforeCut;
    std::vector<std::string> m_offencesBeforeCut;
    CGeneralPtr<COption> m_cutContainer;
    uint32_t m_cutTag = 0;
    /// That option as it stood, the vendor it was read under, and the options of its tag its container
    /// held right after the Cut.
    Child m_cut;
    std::string m_cutVendor;
    uint32_t m_cutLeft = 0;
    /// Everything done to the document since it was opened or imported.
    EditHistory m_history;
    /// The document without the last Cut, while it is compared with; else why there is none.
    std::unique_ptr<DocumentWithoutCut> m_withoutCut;
    std::string m_noWithoutCut = "no Cut is pending";
};

} // namespace tav::test

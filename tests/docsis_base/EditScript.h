// EditScript.h - random edit scripts played on a document of a shipped profile, every step checked: the
// property run of the document's tests and the edit fuzz target play the same scripts.
#pragma once

#include "EditChoices.h"
#include "EditScriptChecks.h"
#include "dhcp_base/CDocumentRules.h"
#include "dhcp_base/COption.h"
#include "dhcp_base/COptionType.h"
#include "docsis_base/CBootfileImpl.h"
#include "docsis_base/CDocsisContext.h"
#include "docsis_base/CDocument.h"
#include "docsis_base/CGeneratorOwnTlvs.h"
#include "standard/CException.h"

#include <algorithm>
#include <cstddef>
#include <cstdint>
#include <iterator>
#include <memory>
#include <optional>
#include <string>
#include <utility>
#include <vector>

namespace tav::test {

/// Plays a random edit script on a document of one shipped profile and checks the document after every
/// step, as EditScriptChecks lists the checks. The first violation is reported with the profile, the label
/// of the run, the step and the script up to it, in a form a user can replay; the script stops there.
class EditScript : private EditScriptChecks {
public:
    using EditScriptChecks::Report;
    using EditScriptChecks::Tally;
    using EditScriptChecks::tally;
    using Options = std::vector<CGeneralPtr<COption>>;

    /// The profiles must outlive the script; the spec names one of them.
    EditScript(const CDocument::Profiles& profiles, std::string spec, EditChoices& choices, Report report,
               std::string label)
        : EditScriptChecks(profiles, std::move(spec), choices, std::move(report), std::move(label)) {}

    /// Opens a starting text (a seed of the profile, damaged or not, or none) and plays up to the number
    /// of steps, fewer when the choices run out; false after the violation it reported.
    bool play(size_t steps) {
        return _play(m_choices.below(static_cast<uint32_t>(seeds(m_spec).size()) + 1), steps);
    }
    /// The same from the seed of the number (from 1; 0 for an empty document).
    bool playFrom(size_t seed, size_t steps) { return _play(seed, steps); }

    /// A step of a script written out, for a shape the random scripts would reach only by luck. Options
    /// are named by their place from the top, as the script says them: "1/0" is the first child of the
    /// second line, "" the top level.
    struct Written {
        enum class Kind {
            /// Cuts the option at the place and keeps it on the clipboard.
            Cut,
            /// Inserts an option of the name with the text into the container at the place.
            Insert,
            /// Deletes the option at the place.
            Delete,
            /// Sets the option at the place to the text (a container's: typed whole).
            Set,
            /// Pastes the clipboard into the place.
            Paste,
        };
        Kind kind;
        std::string place;
        std::string name;
        std::string text;
    };
    /// Opens the body and plays the steps, each checked as the random steps are; false after the violation
    /// it reported (a step that names no option is one).
    bool playWritten(const std::string& body, const std::vector<Written>& steps) {
        m_script.push_back("open " + m_spec + ", written:\n" + _indented(body));
        if (!_open(header() + "\n" + body))
            return false;
        for (const Written& step : steps)
            if (!_written(step) || !_memoriesBounded())
                return false;
        return true;
    }

    /// Cuts every option of the seed (from 1; 0 for an empty document), each from the seed opened anew,
    /// and pastes each Cut done into its container right after it (check d); answers how many were done,
    /// nothing after the violation it reported.
    std::optional<size_t> cutEachAndPasteBack(size_t seed) {
        size_t done = 0;
        const std::vector<std::string> bodies = seeds(m_spec);
        const std::string body = seed == 0 || seed > bodies.size() ? std::string() : bodies[seed - 1];
        for (size_t index = 0;; ++index) {
            m_script.clear();
            m_script.push_back("open " + m_spec + ", seed " + std::to_string(seed) + ":\n" + _indented(body));
            if (!_open(header() + "\n" + body))
                return std::nullopt;
            const std::vector<Placed> options = _options();
            if (index >= options.size())
                return done;
            bool cut = false;
            if (!_cutKept(options[index], cut) || (cut && !_pasteBack()))
                return std::nullopt;
            done += cut ? 1 : 0;
        }
    }

    using EditValues::seeds;
    using ScriptedDocument::header;
    /// The document the script plays on.
    const CDocument& document() const { return m_document; }

private:
    // ---- Starting ----

    bool _play(size_t seed, size_t steps) {
        if (!_start(seed))
            return false;
        for (size_t step = 0; step < steps && !m_choices.exhausted(); ++step) {
            // What the script asks of the document beside the edits throws nothing; where it does, the
            // script so far shows where.
            bool kept = true;
            const Thrown thrown = _attempt([&] { kept = _step() && _memoriesBounded(); });
            if (thrown.threw)
                return _fail("", "a question the script asks of the document threw: " + thrown.text, _text(),
                             _text());
            if (!kept)
                return false;
        }
        return true;
    }

    /// Plays a step of a written script.
    bool _written(const Written& step) {
        Placed placed{CGeneralPtr<COption>(), m_document.root()};
        size_t from = 0;
        while (from < step.place.size()) {
            const size_t end = std::min(step.place.find('/', from), step.place.size());
            const size_t index = std::stoul(step.place.substr(from, end - from));
            const Options& children = placed.option->storage<Options>();
            if (index >= children.size() || (!_isRoot(placed.option) && !placed.option.get()->holdsOthers()))
                return _fail("", "the written script names no option at " + step.place, _text(), _text());
            placed = Placed{placed.option, children[index]};
            from = end + 1;
        }
        using Step = Written::Kind;
        if (step.kind != Step::Insert && step.kind != Step::Paste && _isRoot(placed.option))
            return _fail("", "the written script names the top level for a step on an option", _text(),
                         _text());
        const uint32_t tag = _isRoot(placed.option) ? 0 : placed.option.get()->tag();
        switch (step.kind) {
        case Step::Cut: {
            bool done = false;
            return _cutKept(placed, done);
        }
        case Step::Insert: {
            CGeneralPtr<COptionAttributes> definition;
            for (const CGeneralPtr<COptionAttributes>& d :
                 m_document.rules().childDefinitions(placed.option.get()))
                if (d->name() == step.name)
                    definition = d;
            if (!definition.isValid())
                return _fail("", "no definition " + step.name + " below " + _where(placed.option), _text(),
                             _text());
            m_script.push_back("insert into " + _where(placed.option) + ": " + step.name + " = " +
                               _quoted(step.text));
            return _edit(Op{Op::Kind::Insert, placed.option, CGeneralPtr<COption>(), definition, step.text},
                         Named{Kind::Add, CGeneralPtr<COption>(), definition.get()->tag(), std::string()});
        }
        case Step::Delete:
            m_script.push_back("delete " + _where(placed.option));
            return _edit(Op{Op::Kind::Remove, placed.container, placed.option, {}, std::string()},
                         Named{Kind::Remove, placed.option, tag, std::string()});
        case Step::Set:
            m_script.push_back("set " + _where(placed.option) + " to " + _quoted(step.text));
            return _edit(Op{Op::Kind::Set, placed.container, placed.option, {}, step.text},
                         Named{Kind::Set, placed.option, tag, std::string()});
        default:
            return _pasteInto(placed.option);
        }
    }

    bool _start(size_t pick) {
        const std::vector<std::string> bodies = seeds(m_spec);
        if (pick > bodies.size())
            pick = 0;
        std::string body = pick == 0 ? std::string() : bodies[pick - 1];
        std::string damage = _damage(body);
        m_script.push_back("open " + m_spec + (pick == 0 ? ", empty" : ", seed " + std::to_string(pick)) +
                           damage + ":\n" + _indented(body));
        return _open(header() + "\n" + body);
    }

    /// Opens the text as the document, which must open again as itself whatever part of it was read.
    bool _open(const std::string& text) {
        try {
            const CDocument::Opened opened = m_document.open(text, "script.cfg");
            if (opened.kind != CDocument::Opened::Kind::Document)
                return _fail("a", "the text is no document of the profile", text, text);
            if (!opened.failure.empty())
                m_script.back() += "\n  -> read in part: " + opened.failure;
        } catch (CException& e) {
            return _fail("a", "Open throws: " + e.text(), text, text);
        }
        return _opensAgain(text);
    }

    // ---- The steps ----

    bool _step() {
        // A value at an edge of whole pieces, a step in 61: the documents it makes are long to check.
        if (m_choices.below(61) == 0)
            return _longBesideItsTag();
        const uint32_t kind = m_choices.below(30);
        if (kind < 6)
            return _insert();
        if (kind < 9)
            return _setValue();
        if (kind < 11)
            return _remove();
        if (kind < 13)
            return _cutAndPaste(true);
        if (kind < 15)
            return _cutAndPaste(false);
        if (kind < 17)
            return _copyAndPaste();
        if (kind < 18)
            return _cutAlone();
        if (kind < 19)
            return _pasteClipboard();
        if (kind < 20)
            return _reopenDamaged();
        if (kind < 21)
            return _pasteRaw();
        if (kind < 23)
            return _cutEditAndPaste();
        if (kind < 24)
            return _typeContainerWhole();
        if (kind < 26)
            return _pasteRefused();
        if (kind < 29)
            return _cutAroundAVendor();
        return _importWritten();
    }

    /// Inserts into the container given, or one chosen.
    bool _insert(const CGeneralPtr<COption>& into = CGeneralPtr<COption>()) {
        const std::vector<CGeneralPtr<COption>> containers = _containers();
        CGeneralPtr<COption> container = into.isValid() ? into : _someContainer(containers);
        // A Cut on the clipboard is often replaced by a new option of its kind where it was.
        const bool replacing =
            m_cut.container.isValid() && m_choices.below(2) == 0 &&
            std::any_of(containers.begin(), containers.end(),
                        [this](const CGeneralPtr<COption>& c) { return c.get() == m_cut.container.get(); });
        if (replacing)
            container = m_cut.container;
        // A definition of another place, now and then, must be refused.
        const bool elsewhere = !replacing && m_choices.below(6) == 0;
        const CGeneralPtr<COption> from =
            elsewhere ? containers[m_choices.below(static_cast<uint32_t>(containers.size()))] : container;
        std::vector<CGeneralPtr<COptionAttributes>> definitions;
        try {
            definitions = m_document.rules().childDefinitions(from.get());
        } catch (CException& e) {
            return _note("definitions below " + _where(from) + " cannot be listed: " + e.text());
        }

        // A container or a vendor identifier, a step in three: they are where the vendor follow step runs.
        if (m_choices.below(3) == 0) {
            std::vector<CGeneralPtr<COptionAttributes>> moving;
            for (const CGeneralPtr<COptionAttributes>& d : definitions)
                if (d->type().isContainer() || _isSelector(from.get(), d.get()->tag()))
                    moving.push_back(d);
            if (!moving.empty())
                definitions = moving;
        }
        if (replacing) {
            std::vector<CGeneralPtr<COptionAttributes>> same;
            for (const CGeneralPtr<COptionAttributes>& d : definitions)
                if (d.get()->tag() == m_cut.tag)
                    same.push_back(d);
            definitions = same;
        }
        if (definitions.empty())
            return true;
        const CGeneralPtr<COptionAttributes> definition =
            definitions[m_choices.below(static_cast<uint32_t>(definitions.size()))];
        const bool selector = _isSelector(container.get(), definition.get()->tag());
        const std::string text = _valueText(*definition.get(), selector,
                                            _measureIn(m_document, container.get(), *definition.get()));
        const std::vector<size_t> place = _placeOf(container);
        const std::unique_ptr<CDocument> twin = _twinIfPadded(text);
        const std::string before = _text();
        if (!_insertTyped(container, definition, text))
            return false;
        return !twin ||
               _readAsTrimmed(
                   *twin, text, before, selector, _isRoot(container) ? definition->name() : std::string(),
                   m_change.selected, [&](CDocument& copy, const std::string& trimmed) {
                       return copy.insert(optionAt(copy, place), *definition.get(), trimmed).selected;
                   });
    }

    /// A value at an edge of whole pieces inserted into a container, or raw bytes of such a length pasted
    /// where no definition there takes one, then, mostly, another option of its tag right after it: the
    /// same definition typed, the option copied, or raw bytes of its tag. The file's reader joins a value
    /// that ends in a whole piece with the TLVs of its tag right after it, unless it stands alone, and
    /// reads raw bytes longer than a piece as several options.
    bool _longBesideItsTag() {
        const CGeneralPtr<COption> container = _someContainer(_containers());
        std::vector<CGeneralPtr<COptionAttributes>> definitions;
        try {
            for (const CGeneralPtr<COptionAttributes>& d :
                 m_document.rules().childDefinitions(container.get()))
                if (!_isSelector(container.get(), d.get()->tag()) && !_pieceEdgesOf(*d.get()).empty())
                    definitions.push_back(d);
        } catch (CException&) {
        }
        if (definitions.empty()) {
            const uint32_t tag = _rawTag(container);
            return _pasteRawInto(container, container, tag, _longBytes()) &&
                   (m_thrown.threw || m_choices.below(4) == 0 ||
                    _pasteRawInto(container, container, tag, _rawBytes()));
        }
        const CGeneralPtr<COptionAttributes> definition =
            definitions[m_choices.below(static_cast<uint32_t>(definitions.size()))];
        const Measure measure = _measureIn(m_document, container.get(), *definition.get());
        // Whole pieces half the time: the value the reader joins with the option after it.
        const std::string text =
            _longText(*definition.get(), measure, m_choices.below(2) == 0).value_or(std::string());
        if (!_insertTyped(container, definition, text))
            return false;
        const CGeneralPtr<COption> made = m_change.selected;
        if (m_thrown.threw || !made.isValid() || m_choices.below(4) == 0)
            return true;
        switch (m_choices.below(3)) {
        case 0:
            return _insertTyped(container, definition, _valueText(*definition.get(), false, measure));
        case 1:
            m_clipboard = CDocument::clipboardText(*made.get());
            m_script.push_back("copy " + _where(made));
            return _pasteInto(container);
        default:
            return _pasteRawInto(container, container, definition.get()->tag(), _rawBytes());
        }
    }
    /// Inserts an option of the definition with the text into the container, checked as every edit is.
    bool _insertTyped(const CGeneralPtr<COption>& container, const CGeneralPtr<COptionAttributes>& definition,
                      const std::string& text) {
        m_script.push_back("insert into " + _where(container) + ": " + definition->name() + " (" +
                           definition->tagPath().string() + ") = " + _quoted(text));
        return _edit(Op{Op::Kind::Insert, container, CGeneralPtr<COption>(), definition, text},
                     Named{Kind::Add, CGeneralPtr<COption>(), definition.get()->tag(), std::string()});
    }

    /// Sets a value option of the container given (any where none is), its vendor identifier where
    /// `vendor` asks for it and it has one.
    bool _setValue(const COption* within = nullptr, bool vendor = false) {
        std::vector<Placed> values;
        for (const Placed& placed : _options())
            if (!placed.option.get()->holdsOthers() &&
                (within == nullptr || placed.container.get() == within))
                values.push_back(placed);
        std::vector<Placed> selectors;
        for (const Placed& placed : values)
            if (vendor && _isSelector(within, placed.option.get()->tag()))
                selectors.push_back(placed);
        if (!selectors.empty())
            values = selectors;
        if (values.empty())
            return true;
        const Placed placed = _pick(values);
        const CGeneralPtr<COptionAttributes> definition = _definitionOf(placed);
        const uint32_t tag = placed.option.get()->tag();
        const bool selector = _isSelector(placed.container.get(), tag);
        const std::string text = _valueText(
            *definition.get(), selector, _measureIn(m_document, placed.container.get(), *definition.get()));
        m_script.push_back("set " + _where(placed.option) + " to " + _quoted(text));
        const std::vector<size_t> container = _placeOf(placed.container);
        const std::vector<size_t> option = _placeOf(placed.option);
        const std::unique_ptr<CDocument> twin = _twinIfPadded(text);
        const std::string before = _text();
        if (!_edit(Op{Op::Kind::Set, placed.container, placed.option, {}, text},
                   Named{Kind::Set, placed.option, tag, std::string()}))
            return false;
        return !twin || _readAsTrimmed(*twin, text, before, selector,
                                       _isRoot(placed.container) ? definition->name() : std::string(),
                                       m_change.selected.isValid() ? m_change.selected : placed.option,
                                       [&](CDocument& copy, const std::string& trimmed) {
                                           const CGeneralPtr<COption> was = optionAt(copy, option);
                                           const CDocument::Change change =
                                               copy.setValue(optionAt(copy, container).get(), was, trimmed);
                                           return change.selected.isValid() ? change.selected : was;
                                       });
    }

    /// Deletes an option of the container given (any where none is).
    bool _remove(const COption* within = nullptr) {
        std::vector<Placed> options;
        for (const Placed& placed : _options())
            if (within == nullptr || placed.container.get() == within)
                options.push_back(placed);
        if (options.empty())
            return true;
        const Placed placed = _pick(options);
        m_script.push_back("delete " + _where(placed.option));
        return _edit(Op{Op::Kind::Remove, placed.container, placed.option, {}, std::string()},
                     Named{Kind::Remove, placed.option, placed.option.get()->tag(), std::string()});
    }

    /// Cuts an option and pastes it back into its container, or elsewhere: into a container chosen
    /// outright or where pasteTarget() puts it beside a selected option.
    bool _cutAndPaste(bool back) {
        const std::vector<Placed> options = _options();
        if (options.empty())
            return true;
        const Placed placed = _pick(options);
        bool done = false;
        if (!_cutKept(placed, done))
            return false;
        if (!done)
            return true;
        if (back)
            return _pasteBack();
        const CGeneralPtr<COption> target = _pasteTarget(m_clipboard);
        if (!target.isValid())
            return _note("paste: no target");
        return _pasteInto(target);
    }

    /// Check d: right after a Cut, a Paste into the option's container gives the option back with the same
    /// text and bytes, where the container puts it, and the container as it was but for that place.
    bool _pasteBack() {
        const CutDone cut = m_cut;
        m_script.push_back("paste the cut into its container " + _where(cut.container));
        const std::string afterCut = _text();
        const Around around = _around(cut.container);
        CDocument::Change change;
        const Thrown thrown = _attempt([&] { change = m_document.paste(cut.container, m_clipboard); });
        m_thrown = thrown;
        m_change = change;
        ++tally(m_spec).pastesBack;
        if (thrown.threw) {
            _outcome("refused: " + thrown.text);
            return _fail("d", "a Paste into its container right after the Cut does not give the option back",
                         cut.before, _text());
        }
        _outcome(change.modified ? "done" : "nothing to do");
        const Named named{Kind::Add, CGeneralPtr<COption>(), cut.tag, m_clipboard};
        if (!_checkDone(change, afterCut, around, named, cut.container))
            return false;
        const std::vector<Child> children = _children(cut.container);
        const size_t at = _indexOf(children, change.selected.get());
        if (at == children.size())
            return _fail("d", "the Paste back selects no option of the container", cut.before, _text());
        // Raw bytes come as the bytes they were, anything else as the option it was, writing the same bytes.
        const Child& option = children[at];
        if (option.text != cut.option.text || option.bytes != cut.option.bytes ||
            option.option.get()->isRaw() != cut.option.option.get()->isRaw())
            return _fail(cut.option.option.get()->isRaw() ? "m" : "d",
                         "the Cut and its Paste back give " + _quoted(option.text) + " (" +
                             hexOf(option.bytes) + "), not " + _quoted(cut.option.text) + " (" +
                             hexOf(cut.option.bytes) + ")",
                         cut.before, _text());
        // The container is the one before the Cut, the option moved to where the container puts it.
        std::vector<std::string> expected;
        for (size_t i = 0; i < cut.siblings.size(); ++i)
            if (i != cut.index)
                expected.push_back(cut.siblings[i].text);
        if (_isSelector(cut.container.get(), cut.tag))
            expected.insert(expected.begin(), cut.option.text);
        else
            expected.push_back(cut.option.text);
        std::vector<std::string> now;
        for (const Child& child : children)
            now.push_back(child.text);
        if (now != expected)
            return _fail("d",
                         "a Cut and a Paste back do not give the container back; its options were\n" +
                             _joined(expected) + "and are\n" + _joined(now),
                         cut.before, _text());
        return true;
    }

    /// A Cut whose option stays on the clipboard while other edits go on.
    bool _cutAlone() {
        const std::vector<Placed> options = _options();
        if (options.empty())
            return true;
        bool done = false;
        return _cutKept(_pick(options), done);
    }

    /// Cuts the option and keeps it on the clipboard; `done` tells whether the Cut was done. A Cut refused
    /// leaves the clipboard as it was.
    bool _cutKept(const Placed& placed, bool& done) {
        const std::string clipboard = CDocument::clipboardText(*placed.option.get());
        m_script.push_back("cut " + _where(placed.option) + ", keep it on the clipboard");
        CutDone cut{placed.container, placed.option.get()->tag(), _children(placed.container), 0, Child{},
                    _text()};
        cut.index = _indexOf(cut.siblings, placed.option.get());
        cut.option = cut.siblings[cut.index];
        done = false;
        if (!_edit(Op{Op::Kind::Cut, placed.container, placed.option, {}, std::string()},
                   Named{Kind::Remove, placed.option, placed.option.get()->tag(), std::string()}, &done))
            return false;
        if (!done)
            return true;
        m_clipboard = clipboard;
        m_cut = std::move(cut);
        return true;
    }

    /// Pastes the clipboard into the container, checked as every edit is.
    bool _pasteInto(const CGeneralPtr<COption>& target) {
        const std::optional<CDocument::Pasted> pasted = CDocument::readClipboard(m_clipboard);
        if (!pasted)
            return _note("nothing to paste");
        m_script.push_back("paste the clipboard into " + _where(target));
        return _edit(Op{Op::Kind::Paste, target, CGeneralPtr<COption>(), {}, m_clipboard},
                     Named{Kind::Add, CGeneralPtr<COption>(), pasted->path.back(), m_clipboard});
    }

    /// A Paste of what the last Cut or Copy left on the clipboard.
    bool _pasteClipboard() {
        const std::optional<CDocument::Pasted> pasted = CDocument::readClipboard(m_clipboard);
        if (!pasted)
            return true;
        const CGeneralPtr<COption> target = _pasteTarget(m_clipboard);
        if (!target.isValid())
            return true;
        // What another program left under the same type may differ anywhere after the declaration.
        std::string clipboard = m_clipboard;
        const size_t valueAt = clipboard.find('\n', clipboard.find('\n') + 1) + 1;
        std::string value = clipboard.substr(valueAt);
        const std::string damage = _damage(value);
        clipboard = clipboard.substr(0, valueAt) + value;
        m_script.push_back("paste the clipboard" +
                           (damage.empty() ? "" : " (its value" + damage + ": " + _quoted(value) + ")") +
                           " into " + _where(target));
        return _edit(
            Op{Op::Kind::Paste, target, CGeneralPtr<COption>(), {}, clipboard},
            Named{Kind::Add, CGeneralPtr<COption>(), pasted->path.back(), clipboard, damage.empty()});
    }

    bool _copyAndPaste() {
        const std::vector<Placed> options = _options();
        if (options.empty())
            return true;
        const Placed placed = _pick(options);
        const std::string clipboard = CDocument::clipboardText(*placed.option.get());
        m_clipboard = clipboard;
        const CGeneralPtr<COption> target = _pasteTarget(clipboard);
        if (!target.isValid())
            return true;
        m_script.push_back("copy " + _where(placed.option) + ", paste into " + _where(target));
        const uint32_t tag = placed.option.get()->tag();
        return _edit(Op{Op::Kind::Paste, target, CGeneralPtr<COption>(), {}, clipboard},
                     Named{Kind::Add, CGeneralPtr<COption>(), tag, clipboard});
    }

    bool _reopenDamaged() {
        std::string text = _text();
        const size_t start = text.find("\n\n");
        if (start == std::string::npos)
            return _fail("a", "the document's text has no body", text, text);
        std::string body = text.substr(start + 2);
        const std::string damage = _damage(body);
        m_script.push_back("save, open again" + damage);
        m_script.back() += ":\n" + _indented(body);
        return _open(text.substr(0, start + 2) + body);
    }

    /// A Paste of raw bytes as another program or a user may leave them: a tag number for a name, bytes
    /// for a value, where their tag path lies and now and then elsewhere. It is taken where the path lies
    /// right below the container and one more TLV of the tag keeps to the limit of its definition there,
    /// and refused elsewhere; an option that names the vendor of its siblings may be refused for them.
    bool _pasteRaw() {
        const std::vector<CGeneralPtr<COption>> containers = _containers();
        const CGeneralPtr<COption> container = _someContainer(containers);
        const uint32_t tag = _rawTag(container);
        const std::string bytes = _rawBytes();
        const CGeneralPtr<COption> target =
            m_choices.below(5) == 0 ? containers[m_choices.below(static_cast<uint32_t>(containers.size()))]
                                    : container;
        return _pasteRawInto(target, container, tag, bytes);
    }
    /// Pastes raw bytes of the tag right below the container into the target, checked as _pasteRaw() says.
    bool _pasteRawInto(const CGeneralPtr<COption>& target, const CGeneralPtr<COption>& container,
                       uint32_t tag, const std::string& bytes) {
        const std::string clipboard = _rawClipboard(container, tag, bytes);
        m_script.push_back("paste raw bytes " + _quoted(clipboard) + " into " + _where(target));
        const std::string before = _text();
        CGeneralPtr<COptionAttributes> definition;
        try {
            definition = m_document.rules().childDefinition(target.get(), tag);
        } catch (CException&) {
        }
        const bool below = (_isRoot(target) ? CTagPath() : COption::tagPath(target.get())) + tag ==
                           CDocument::readClipboard(clipboard)->path;
        const bool room = !definition.isValid() ||
                          (definition->userDefinable().state() != CUserDefinable::DISALLOWED &&
                           (definition->maxInstances() <= 0 ||
                            _count(target.get(), tag) < static_cast<uint32_t>(definition->maxInstances())));
        if (!_edit(Op{Op::Kind::Paste, target, CGeneralPtr<COption>(), {}, clipboard},
                   Named{Kind::Add, CGeneralPtr<COption>(), tag, clipboard}))
            return false;
        // A tag beyond a byte may not fit the container's tag field (the top level of a profile has
        // definitions of no TLV).
        if (m_thrown.threw == (below && room) &&
            (!m_thrown.threw || (!_isSelector(target.get(), tag) && tag <= 0xFF)))
            return _fail("m",
                         std::string("raw bytes are ") + (m_thrown.threw ? "refused" : "taken") +
                             (below ? " where their tag path lies" : " where their tag path does not lie") +
                             (room ? "" : ", their tag's limit reached"),
                         before, _text());
        return true;
    }

    /// A Cut, one to three edits beside it (a sibling deleted, an option inserted, a value or vendor
    /// identifier set), then a Paste of the cut into its container or into a place that refuses it.
    bool _cutEditAndPaste() {
        const std::vector<Placed> options = _options();
        if (options.empty())
            return true;
        const Placed placed = _pick(options);
        const CGeneralPtr<COption> container = placed.container;
        bool done = false;
        if (!_cutKept(placed, done))
            return false;
        if (!done)
            return true;
        for (uint32_t edits = 1 + m_choices.below(3); edits > 0; --edits) {
            const uint32_t edit = m_choices.below(4);
            if (!(edit == 0   ? _remove(container.get())
                  : edit == 1 ? _insert(container)
                              : _setValue(container.get(), edit == 3)))
                return false;
        }
        if (m_choices.below(2) == 0)
            return _pasteRefused();
        if (!_isRoot(container) && !holdsBelow(*m_document.root().get(), container.get()))
            return _note("the container of the cut is gone");
        return _pasteInto(container);
    }

    /// Check e: a Paste of the clipboard into a place that may not take it is refused, and changes nothing.
    bool _pasteRefused() {
        const std::optional<CDocument::Pasted> pasted = CDocument::readClipboard(m_clipboard);
        if (!pasted)
            return true;
        const CGeneralPtr<COption> target = _refusingPlace(m_clipboard);
        if (!target.isValid())
            return _note("no place refuses the clipboard");
        if (!_edit(Op{Op::Kind::Paste, target, CGeneralPtr<COption>(), {}, m_clipboard},
                   Named{Kind::Add, CGeneralPtr<COption>(), pasted->path.back(), m_clipboard}))
            return false;
        return m_thrown.threw || _fail("e", "a Paste into a place that may not hold the option is taken",
                                       m_shown.text, _text());
    }

    /// A vendor other than the one the text names: the general extension, whose definitions read the
    /// options, or one no definition knows, whose options are bytes.
    std::string _otherVendor(const std::string& before) {
        const char* const kVendors[] = {"00-00-01", "FF-FF-FF", "00-10-95"};
        // Of the depth of the vendor it replaces, where the profile of nested vendors tells one.
        size_t depth = kAnyDepth;
        for (size_t d = 0; d < kAnyDepth; ++d)
            if (before == _vendor("FF-FF-FF", d) || before == _vendor("00-10-95", d))
                depth = d;
        if (depth == kAnyDepth && m_vendors == Vendors::Nested)
            depth = m_choices.below(static_cast<uint32_t>(kAnyDepth));
        std::string other = _vendor(kVendors[m_choices.below(3)], depth);
        if (other == before)
            other = other == _vendor(kVendors[0], depth) ? _vendor(kVendors[1], depth)
                                                         : _vendor(kVendors[0], depth);
        return other;
    }

    /// Sets the option to the text, checked as every edit is; false after a violation.
    bool _setTo(const Placed& placed, const std::string& text, const std::string& said = std::string()) {
        m_script.push_back("set " + _where(placed.option) + (said.empty() ? " to " : said) + _quoted(text));
        return _edit(Op{Op::Kind::Set, placed.container, placed.option, {}, text},
                     Named{Kind::Set, placed.option, placed.option.get()->tag(), std::string()});
    }

    /// A Cut around a vendor change, in the shapes a user reaches by steps that each look harmless, each
    /// Cut pasted back into its container right after it (check d):
    ///  0. the vendor of a container set to another, an option below it cut (raw bytes the change made,
    ///     mostly) and pasted back, the vendor set back;
    ///  1. the vendor identifier itself cut and pasted back: its siblings follow the vendor outside and come
    ///     back as they were;
    ///  2. the identifier deleted (its siblings become bytes), one of them cut and pasted back, the
    ///     identifier inserted again.
    bool _cutAroundAVendor() {
        std::vector<Placed> identifiers;
        for (const Placed& placed : _options())
            if (_isSelector(placed.container.get(), placed.option.get()->tag()))
                identifiers.push_back(placed);
        if (identifiers.empty())
            return true;
        const Placed identifier = identifiers[m_choices.below(static_cast<uint32_t>(identifiers.size()))];
        const CGeneralPtr<COption> vendor = identifier.container;
        const std::string vendorBefore = identifier.option->string();
        const CGeneralPtr<COptionAttributes> definition = _definitionOf(identifier);
        const auto below = [&](bool raw) {
            std::vector<Placed> found;
            for (const Placed& placed : _options())
                if (placed.option.get() != identifier.option.get() &&
                    (placed.container.get() == vendor.get() ||
                     holdsBelow(*vendor.get(), placed.container.get())) &&
                    (!raw || placed.option.get()->isRaw()))
                    found.push_back(placed);
            return found;
        };
        bool done = false;
        switch (m_choices.below(3)) {
        case 0: {
            if (!_setTo(identifier, _otherVendor(vendorBefore)))
                return false;
            if (m_thrown.threw)
                return true;
            const std::vector<Placed> options = below(false);
            if (options.empty())
                return true;
            if (!_cutKept(_pick(options), done))
                return false;
            if (done && !_pasteBack())
                return false;
            return _setTo(identifier, vendorBefore, " back to ");
        }
        case 1:
            if (!_cutKept(identifier, done))
                return false;
            return !done || _pasteBack();
        default: {
            m_script.push_back("delete " + _where(identifier.option));
            if (!_edit(Op{Op::Kind::Remove, vendor, identifier.option, {}, std::string()},
                       Named{Kind::Remove, identifier.option, definition.get()->tag(), std::string()}))
                return false;
            if (m_thrown.threw)
                return true;
            const std::vector<Placed> raw = below(true);
            if (!raw.empty()) {
                if (!_cutKept(raw[m_choices.below(static_cast<uint32_t>(raw.size()))], done))
                    return false;
                if (done && !_pasteBack())
                    return false;
            }
            m_script.push_back("insert into " + _where(vendor) + ": " + definition->name() + " = " +
                               _quoted(vendorBefore));
            return _edit(Op{Op::Kind::Insert, vendor, CGeneralPtr<COption>(), definition, vendorBefore},
                         Named{Kind::Add, CGeneralPtr<COption>(), definition.get()->tag(), std::string()});
        }
        }
    }

    /// A place that may not take the clipboard's option, said in the script as the target of its Paste;
    /// null where every place may.
    CGeneralPtr<COption> _refusingPlace(const std::string& clipboard) {
        const std::optional<CDocument::Pasted> pasted = CDocument::readClipboard(clipboard);
        std::vector<CGeneralPtr<COption>> refusing;
        if (pasted && !m_document.mayHold(m_document.root().get(), *pasted))
            refusing.push_back(m_document.root());
        for (const Placed& other : _options())
            if (pasted && !m_document.mayHold(other.option.get(), *pasted))
                refusing.push_back(other.option);
        if (refusing.empty())
            return CGeneralPtr<COption>();
        const CGeneralPtr<COption> target = refusing[m_choices.below(static_cast<uint32_t>(refusing.size()))];
        m_script.push_back("paste the clipboard into " + _where(target) + ", which may not take it");
        return target;
    }

    /// An insert or set of a container typed whole, against a copy of the document into which its
    /// children go one by one: the whole is refused exactly where one of them is, and taken, it is the
    /// container the inserts made.
    bool _typeContainerWhole() {
        Placed placed;
        CGeneralPtr<COptionAttributes> definition;
        std::vector<Placed> held;
        if (m_choices.below(3) == 0)
            for (const Placed& option : _options())
                if (option.option.get()->holdsOthers())
                    held.push_back(option);
        if (!held.empty()) {
            placed = held[m_choices.below(static_cast<uint32_t>(held.size()))];
            definition = _definitionOf(placed);
        } else {
            placed.container = _someContainer(_containers());
            std::vector<CGeneralPtr<COptionAttributes>> containers;
            try {
                for (const CGeneralPtr<COptionAttributes>& d :
                     m_document.rules().childDefinitions(placed.container.get()))
                    if (d->type().isContainer())
                        containers.push_back(d);
            } catch (CException&) {
            }
            if (containers.empty())
                return true;
            definition = containers[m_choices.below(static_cast<uint32_t>(containers.size()))];
        }
        const bool setting = placed.option.isValid();
        const std::unique_ptr<CDocument> twin = _twin();
        const CGeneralPtr<COption> twinContainer = optionAt(*twin, _placeOf(placed.container));
        CGeneralPtr<COption> made;
        OneByOne inserts;
        inserts.refusal = _attempt([&] {
            if (!setting) {
                made = twin->insert(twinContainer, *definition.get(), std::string()).selected;
                return;
            }
            const CGeneralPtr<COption> was = optionAt(*twin, _placeOf(placed.option));
            made = twin->setValue(twinContainer.get(), was, std::string()).selected;
            if (!made.isValid())
                made = was;
        });
        const std::string text =
            inserts.refusal.threw
                ? _valueText(*definition.get(), false,
                             _measureIn(m_document, placed.container.get(), *definition.get()))
                : _typedChildren(*twin, made, 0, inserts);
        m_script.push_back(
            (setting ? "set " + _where(placed.option) + " to "
                     : "insert into " + _where(placed.container) + ": " + definition->name() + " = ") +
            _quoted(text) + ", a container typed whole");
        const std::string before = _text();
        m_thrown = Thrown{};
        m_change = CDocument::Change{};
        if (!(setting
                  ? _edit(Op{Op::Kind::Set, placed.container, placed.option, {}, text},
                          Named{Kind::Set, placed.option, definition.get()->tag(), std::string()})
                  : _edit(Op{Op::Kind::Insert, placed.container, CGeneralPtr<COption>(), definition, text},
                          Named{Kind::Add, CGeneralPtr<COption>(), definition.get()->tag(), std::string()})))
            return false;
        const Thrown& refusal = inserts.refusal;
        if (m_thrown.threw != refusal.threw)
            return _fail("k",
                         std::string("the container typed whole is ") +
                             (m_thrown.threw ? "refused" : "taken") +
                             ", but its children inserted one by one are " +
                             (refusal.threw ? "refused: " + refusal.text : "taken"),
                         before, _text());
        if (m_thrown.threw || refusal.threw || !inserts.comparable)
            return true;
        const CGeneralPtr<COption> edited = m_change.selected.isValid() ? m_change.selected : placed.option;
        if (edited->string() != made->string())
            return _fail("k",
                         "the container typed whole is " + _quoted(edited->string()) +
                             ", but its children inserted one by one make " + _quoted(made->string()),
                         before, _text());
        return true;
    }

    /// What putting a container's children into it one by one gave.
    struct OneByOne {
        /// The first refusal, which ends it.
        Thrown refusal;
        /// Whether the text typing them whole stands for what the inserts made (not so where a vendor
        /// identifier comes after another, which the container puts first).
        bool comparable = true;
    };
    /// Puts one to three children into the copy's container one by one (a vendor identifier only first,
    /// or as a second one), nested containers one level deep, raw bytes now and then, and gives the text
    /// that types them whole.
    std::string _typedChildren(CDocument& twin, const CGeneralPtr<COption>& container, unsigned depth,
                               OneByOne& inserts) {
        std::string text;
        bool identified = false;
        Thrown& refusal = inserts.refusal;
        for (uint32_t n = 1 + m_choices.below(3); n > 0 && !refusal.threw; --n) {
            std::vector<CGeneralPtr<COptionAttributes>> definitions;
            try {
                definitions = twin.rules().childDefinitions(container.get());
            } catch (CException&) {
                break;
            }
            std::vector<CGeneralPtr<COptionAttributes>> selectors;
            std::vector<CGeneralPtr<COptionAttributes>> others;
            for (const CGeneralPtr<COptionAttributes>& d : definitions)
                (_selectorIn(twin.root().get(), container.get(), d.get()->tag()) ? selectors : others)
                    .push_back(d);
            if ((text.empty() || identified) && !selectors.empty() &&
                (others.empty() || m_choices.below(2) == 0)) {
                others = selectors;
                inserts.comparable = inserts.comparable && !identified;
                identified = true;
            }
            if (others.empty())
                break;
            const CGeneralPtr<COptionAttributes> definition =
                others[m_choices.below(static_cast<uint32_t>(others.size()))];
            const std::string& name = definition->name();
            const uint32_t tag = definition.get()->tag();
            std::string piece;
            const bool bytes = m_choices.below(6) == 0;
            if (bytes) {
                // Raw bytes by their tag, as Open reads a sub-option of a tag number.
                const std::string value = _rawBytes();
                piece = "{ " + std::to_string(tag) + " = " + value + " }";
                refusal = _attempt([&] { twin.paste(container, _rawClipboard(container, tag, value)); });
            } else if (definition->type().isContainer()) {
                CGeneralPtr<COption> child;
                refusal = _attempt(
                    [&] { child = twin.insert(container, *definition.get(), std::string()).selected; });
                std::string inside;
                if (!refusal.threw && depth == 0)
                    inside = _typedChildren(twin, child, depth + 1, inserts);
                piece = "{ " + name + " = " + inside + " }";
            } else {
                std::string value =
                    _valueText(*definition.get(), _selectorIn(twin.root().get(), container.get(), tag),
                               _measureIn(twin, container.get(), *definition.get()));
                // A line end ends the line a container is typed on.
                value.erase(std::remove(value.begin(), value.end(), '\n'), value.end());
                piece = "{ " + name + " = " + value + " }";
                refusal = _attempt([&] { twin.insert(container, *definition.get(), value); });
            }
            text += (text.empty() ? "" : ", ") + piece;
        }
        return text;
    }

    /// Generates the bytes the document writes, a TLV of bytes no definition may hold among them now and
    /// then, and imports them: the document read from them writes them again.
    bool _importWritten() {
        CDocsisContext* profile = m_document.profile();
        const CGeneratorOwnTlvs own = CBootfileImpl(profile).ownTlvs();
        std::vector<uint8_t> body;
        std::vector<size_t> starts;
        for (const CGeneralPtr<COption>& line : m_document.root()->storage<Options>()) {
            const std::optional<std::vector<uint8_t>> bytes = tlvBytes(*line.get());
            // What the generator writes itself an import takes out.
            if (!bytes || own.share(*line.get()) != CGeneratorOwnTlvs::Share::None)
                continue;
            starts.push_back(body.size());
            body.insert(body.end(), bytes->begin(), bytes->end());
        }
        starts.push_back(body.size());
        std::string crafted;
        if (m_choices.below(2) == 0) {
            const std::optional<std::vector<uint8_t>> tlv = _craftedTlv();
            if (tlv) {
                body.insert(body.begin() + static_cast<std::ptrdiff_t>(
                                               starts[m_choices.below(static_cast<uint32_t>(starts.size()))]),
                            tlv->begin(), tlv->end());
                crafted = ", " + hexOf(tlv) + " among them";
            }
        }
        const std::vector<uint8_t> file = _fileOf(body);
        m_script.push_back("import the bytes the document writes" + crafted + ": " + hexOf(file));
        const std::string before = _text();
        CBootfileImpl::ImportReport report;
        const Thrown thrown = _attempt([&] {
            report = m_document.importBootfile(m_spec, file.data(), static_cast<uint32_t>(file.size()),
                                               "script.bin");
        });
        if (thrown.threw) {
            _outcome("refused: " + thrown.text);
            return _text() == before || _fail("b", "a refused import changed the document", before, _text());
        }
        _outcome(report.partial() ? "read in part" : "read");
        if (!_opensAgain(before))
            return false;
        if (report.partial())
            return true;
        std::vector<uint8_t> written;
        for (const CGeneralPtr<COption>& line : m_document.root()->storage<Options>()) {
            const std::optional<std::vector<uint8_t>> bytes = tlvBytes(*line.get());
            if (bytes)
                written.insert(written.end(), bytes->begin(), bytes->end());
        }
        if (written != body)
            return _fail("n",
                         "the imported document writes " + hexOf(written) +
                             ", not the bytes it read: " + hexOf(body),
                         before, _text());
        return true;
    }

    /// The paste target of the clipboard: a container chosen outright, or where pasteTarget() puts it
    /// beside a selected option; null where that puts it nowhere.
    CGeneralPtr<COption> _pasteTarget(const std::string& clipboard) {
        const std::vector<CGeneralPtr<COption>> containers = _containers();
        if (m_choices.below(2) == 0)
            return containers[m_choices.below(static_cast<uint32_t>(containers.size()))];
        const std::optional<CDocument::Pasted> pasted = CDocument::readClipboard(clipboard);
        if (!pasted)
            return CGeneralPtr<COption>();
        std::vector<Placed> options = _options();
        options.push_back(Placed{CGeneralPtr<COption>(), m_document.root()});
        const Placed selected = options[m_choices.below(static_cast<uint32_t>(options.size()))];
        return m_document.pasteTarget(selected.option, selected.container, *pasted);
    }
};

} // namespace tav::test

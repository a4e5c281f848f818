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
            /// Pastes the last Cut into the place, which may not take it.
            PasteCut,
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

    using EditValues::seeds;
    using ScriptedDocument::header;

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
        if (step.kind != Step::Insert && step.kind != Step::PasteCut && _isRoot(placed.option))
            return _fail("", "the written script names the top level for a step on an option", _text(),
                         _text());
        const uint32_t tag = _isRoot(placed.option) ? 0 : placed.option.get()->tag();
        switch (step.kind) {
        case Step::Cut: {
            bool done = false;
            if (!_cutKept(placed, done))
                return false;
            return done || _fail("", "the written Cut was not done", _text(), _text());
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
        default: {
            if (m_pendingCut.empty())
                return _fail("", "the written script pastes a Cut where none is pending", _text(), _text());
            m_script.push_back("paste the cut into " + _where(placed.option) + ", which may not take it");
            Thrown thrown;
            CDocument::Change change;
            return _pasteRefusedCut(placed.option, thrown, change);
        }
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
        // Nothing cut from the document before goes back into another.
        _cutOver();
        m_history.opened(text);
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
            return _cutEditAndRefusePaste();
        if (kind < 24)
            return _typeContainerWhole();
        if (kind < 26)
            return _cutWhereItsContainerIsMadeAnew();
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
            !m_pendingCut.empty() && m_choices.below(2) == 0 &&
            std::any_of(containers.begin(), containers.end(),
                        [this](const CGeneralPtr<COption>& c) { return c.get() == m_cutContainer.get(); });
        if (replacing)
            container = m_cutContainer;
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
                if (d.get()->tag() == m_cutTag)
                    same.push_back(d);
            definitions = same;
        }
        if (definitions.empty())
            return true;
        const CGeneralPtr<COptionAttributes> definition =
            definitions[m_choices.below(static_cast<uint32_t>(definitions.size()))];
        const bool selector = _isSelector(container.get(), definition.get()->tag());
        const std::string text = _valueText(*definition.get(), selector);
        m_script.push_back("insert into " + _where(container) + ": " + definition->name() + " (" +
                           definition->tagPath().string() + ") = " + _quoted(text));
        const std::vector<size_t> place = _placeOf(container);
        const std::unique_ptr<CDocument> twin = _twinIfPadded(text);
        const std::string before = _text();
        if (!_edit(Op{Op::Kind::Insert, container, CGeneralPtr<COption>(), definition, text},
                   Named{Kind::Add, CGeneralPtr<COption>(), definition.get()->tag(), std::string()}))
            return false;
        return !twin ||
               _readAsTrimmed(
                   *twin, text, before, selector, _isRoot(container) ? definition->name() : std::string(),
                   m_change.selected, [&](CDocument& copy, const std::string& trimmed) {
                       return copy.insert(optionAt(copy, place), *definition.get(), trimmed).selected;
                   });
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
        const std::string text = _valueText(*definition.get(), selector);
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
        const uint32_t tag = placed.option.get()->tag();
        const std::string clipboard = CDocument::clipboardText(*placed.option.get());
        const std::string beforeCut = m_document.text();
        const std::vector<Child> childrenBefore = _children(placed.container);
        const size_t index = _indexOf(childrenBefore, placed.option.get());
        const bool raw = placed.option.get()->isRaw();
        m_script.push_back("cut " + _where(placed.option));
        // A Paste that finds no target leaves it cut, for a refused Paste later to compare.
        BeforeCut beforeCutState = _beforeCut(placed);
        bool cutDone = false;
        if (!_edit(Op{Op::Kind::Cut, placed.container, placed.option, {}, std::string()},
                   Named{Kind::Remove, placed.option, tag, std::string()}, &cutDone))
            return false;
        if (!cutDone)
            return true;
        // Pasted right away: the document before the Cut is the one to compare with.
        if (!_cutTaken(std::move(beforeCutState), placed, clipboard))
            return false;

        const CGeneralPtr<COption> target = back ? placed.container : _pasteTarget(clipboard);
        if (!target.isValid())
            return _note("paste: no target");
        m_script.push_back("paste the cut into " + _where(target));
        const std::string afterCut = m_document.text();
        const Around around = _around(target);
        CDocument::Change change;
        const Thrown thrown =
            _runLogged(Op{Op::Kind::Paste, target, CGeneralPtr<COption>(), {}, clipboard}, change);
        if (thrown.threw) {
            _outcome("refused: " + thrown.text);
            return _fail("e", "a refused Paste of the last Cut throws instead of putting the option back",
                         afterCut, _text());
        }
        if (!putBackRefusal(change).empty()) {
            _outcome("put back: " + putBackRefusal(change));
            if (_text() != beforeCut)
                return _fail("e",
                             "a refused Paste of the last Cut does not give the document before the Cut back",
                             beforeCut, _text());
            if (!_asWithoutCut(true, afterCut, target, putBackRefusal(change)))
                return false;
            _cutBack();
            return _opensAgain(afterCut);
        }
        _cutOver();
        _outcome(change.modified ? "done" : "nothing to do");
        if (!_checkDone(change, afterCut, around, Named{Kind::Add, CGeneralPtr<COption>(), tag, clipboard},
                        target))
            return false;
        // Raw bytes go wherever their tag path lies, and come as the bytes they were.
        if (raw && change.selected.isValid() &&
            (!change.selected.get()->isRaw() ||
             tlvBytes(*change.selected.get()) != childrenBefore[index].bytes))
            return _fail("m",
                         "raw bytes cut and pasted come as " + _quoted(change.selected->string()) + " (" +
                             hexOf(tlvBytes(*change.selected.get())) + "), not as the bytes " +
                             hexOf(childrenBefore[index].bytes),
                         afterCut, _text());
        if (target.get() != placed.container.get())
            return true;
        // Back where it came from: the container is the one before the Cut, the option moved to where
        // the container puts it.
        std::vector<std::string> expected;
        for (size_t i = 0; i < childrenBefore.size(); ++i)
            if (i != index)
                expected.push_back(childrenBefore[i].text);
        const std::string cutText = childrenBefore[index].text;
        if (_isSelector(placed.container.get(), tag))
            expected.insert(expected.begin(), cutText);
        else
            expected.push_back(cutText);
        std::vector<std::string> now;
        for (const Child& child : _children(placed.container))
            now.push_back(child.text);
        if (now != expected)
            return _fail("d",
                         "a Cut and a Paste back do not give the container back; its options were\n" +
                             _joined(expected) + "and are\n" + _joined(now),
                         beforeCut, _text());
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

    /// Cuts the option and keeps it on the clipboard; `done` tells whether the Cut was done, and then it is
    /// the last Cut, with a document without it to compare with.
    bool _cutKept(const Placed& placed, bool& done) {
        const std::string clipboard = CDocument::clipboardText(*placed.option.get());
        m_script.push_back("cut " + _where(placed.option) + ", keep it on the clipboard");
        BeforeCut before = _beforeCut(placed);
        done = false;
        if (!_edit(Op{Op::Kind::Cut, placed.container, placed.option, {}, std::string()},
                   Named{Kind::Remove, placed.option, placed.option.get()->tag(), std::string()}, &done))
            return false;
        return !done || _cutTaken(std::move(before), placed, clipboard);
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
        const std::string clipboard = _rawClipboard(container, tag, _someBytes());
        const CGeneralPtr<COption> target =
            m_choices.below(5) == 0 ? containers[m_choices.below(static_cast<uint32_t>(containers.size()))]
                                    : container;
        m_script.push_back("paste raw bytes " + _quoted(clipboard) + " into " + _where(target));
        const std::string before = _text();
        // Raw bytes of the text of the pending Cut are a Paste of that Cut, which puts it back when refused.
        const bool ofCut = clipboard == m_pendingCut;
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
        if (!ofCut && m_thrown.threw == (below && room) &&
            (!m_thrown.threw || (!_isSelector(target.get(), tag) && tag <= 0xFF)))
            return _fail("m",
                         std::string("raw bytes are ") + (m_thrown.threw ? "refused" : "taken") +
                             (below ? " where their tag path lies" : " where their tag path does not lie") +
                             (room ? "" : ", their tag's limit reached"),
                         before, _text());
        return true;
    }

    /// A Cut, one to three edits beside it (a sibling deleted, an option inserted, a value or vendor
    /// identifier set), then a Paste of the cut into a place that refuses it: the document is the one the
    /// same edits give without the Cut (check p).
    bool _cutEditAndRefusePaste() {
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
            m_thrown = Thrown{};
            m_change = CDocument::Change{};
            const uint32_t edit = m_choices.below(4);
            if (!(edit == 0   ? _remove(container.get())
                  : edit == 1 ? _insert(container)
                              : _setValue(container.get(), edit == 3)))
                return false;
        }
        const CGeneralPtr<COption> target = _refusingPlace(m_pendingCut);
        if (!target.isValid())
            return _note("no place refuses the cut");
        Thrown thrown;
        CDocument::Change change;
        return _pasteRefusedCut(target, thrown, change);
    }

    /// Pastes the last Cut into the target, which may not take it: the option goes back, and the document
    /// is the one the edits since the Cut give without it (check p); where its container still stands,
    /// the option is the one cut and its siblings are as they were. `thrown` and `change` say how the
    /// Paste went.
    bool _pasteRefusedCut(const CGeneralPtr<COption>& target, Thrown& thrown, CDocument::Change& change) {
        const std::string clipboard = m_pendingCut;
        const CGeneralPtr<COption> container = m_cutContainer;
        // Deleted or typed whole since, its container is no longer the document's.
        const bool standing = _isRoot(container) || holdsBelow(*m_document.root().get(), container.get());
        const std::string before = _text();
        const Around around = _around(standing ? container : m_document.root());
        thrown = _runLogged(Op{Op::Kind::Paste, target, CGeneralPtr<COption>(), {}, clipboard}, change);
        if (thrown.threw) {
            _outcome("refused: " + thrown.text);
            if (_text() != before)
                return _fail("b", "a refused step changed the document", before, _text());
            return _asWithoutCut(false, before, target, thrown.text);
        }
        if (putBackRefusal(change).empty()) {
            _outcome(change.modified ? "done" : "nothing to do");
            return _fail("p", "a Paste into a place that may not hold the option is taken", before, _text());
        }
        _outcome("put back: " + putBackRefusal(change));
        if (!_asWithoutCut(true, before, target, putBackRefusal(change)))
            return false;
        _cutBack();
        if (!standing)
            return _opensAgain(before);
        const bool selector = _isSelector(container.get(), m_cutTag);
        const std::string moved = _othersKept(around, Kind::Add, CGeneralPtr<COption>(), change, selector);
        if (!moved.empty())
            return _fail("p", moved, before, _text());
        // Under the same vendor it is the option cut, or, where a vendor change read it anew since as it did
        // its container, the value it wrote; under another, that value read anew (an option without a value
        // writes no TLV at all, the raw option made of it one of no bytes).
        const std::vector<Child> children = _children(container);
        const Child& back = children[_indexOf(children, change.selected.get())];
        if ((_vendorOf(container.get(), m_cutTag) != m_cutVendor || back.text != m_cut.text) &&
            _valueOf(*back.option.get()) != _valueOf(*m_cut.option.get()))
            return _fail("p",
                         "the cut option went back as " + _quoted(back.text) + " (" + hexOf(back.bytes) +
                             "), not as " + _quoted(m_cut.text) + " (" + hexOf(m_cut.bytes) + ")",
                         before, _text());
        return _instancesKept(around, before, &m_countsBeforeCut) && _opensAgain(before);
    }

    /// A Cut inside a container, then an edit that makes the container anew, then a Paste of the cut into
    /// a place that refuses it: the document is the one the same edits give without the Cut (check p).
    /// Where the vendor of the container was set to another, it is set back after the Paste and the
    /// document must be the one before the Cut; where the container's value was typed whole (as it shows,
    /// without a sibling, with the option again, or the container around it as it stands), what was typed
    /// is all the container holds: nothing goes back, and the refusal says that the option stays on the
    /// clipboard.
    bool _cutWhereItsContainerIsMadeAnew() {
        // An expression may be unable to follow a vendor, which would keep it cut for a reason of its own.
        std::vector<Placed> inside;
        for (const Placed& placed : _options())
            if (!_isRoot(placed.container) && placed.option->string().find('[') == std::string::npos)
                inside.push_back(placed);
        if (inside.empty())
            return true;
        // One whose container a vendor container holds where there is one: its vendor makes it anew.
        std::vector<Placed> nested;
        for (const Placed& placed : inside)
            if (_isVendorHeld(placed.container.get()))
                nested.push_back(placed);
        const Placed placed = _pick(!nested.empty() ? nested : inside);
        const CGeneralPtr<COption> container = placed.container;
        // The vendor container around it: the nearest one with a vendor identifier, the container itself
        // included; where none is, the container's value is typed whole.
        Placed identifier;
        for (const Placed& candidate : _options())
            if (_isSelector(candidate.container.get(), candidate.option.get()->tag()) &&
                (candidate.container.get() == container.get() ||
                 holdsBelow(*candidate.container.get(), container.get())) &&
                (!identifier.container.isValid() ||
                 holdsBelow(*identifier.container.get(), candidate.container.get())))
                identifier = candidate;
        const bool byVendor = identifier.option.isValid() && identifier.option.get() != placed.option.get() &&
                              m_choices.below(2) == 0;
        Placed outer;
        for (const Placed& candidate : _options())
            if (candidate.option.get() == container.get())
                outer = candidate;
        if (!byVendor && !outer.option.isValid())
            return true;
        const std::string clipboard = CDocument::clipboardText(*placed.option.get());
        const std::string before = _text();
        const size_t beforeCut = m_history.size();
        const std::vector<size_t> identifierAt =
            byVendor ? _placeOf(identifier.option) : std::vector<size_t>();
        bool done = false;
        if (!_cutKept(placed, done))
            return false;
        if (!done)
            return true;

        // Typed whole, the container leaves out a sibling, holds the option cut again, or is typed as it
        // shows, which holds what was typed all the same; now and then the container around it is typed
        // as it stands. A text other than its own is worked out on a copy of the container.
        Placed typed = outer;
        std::string whole;
        if (!byVendor) {
            Placed around;
            for (const Placed& candidate : _options())
                if (candidate.option.get() == outer.container.get())
                    around = candidate;
            const uint32_t how = m_choices.below(6);
            if (how == 5 && around.option.isValid()) {
                typed = around;
                whole = around.option->string();
            } else if (how >= 3) {
                whole = container->string();
            } else {
                const CGeneralPtr<COption> copy = container->clone(container->context(), container->parent());
                Options& children = copy->storage<Options>();
                if (children.empty() || how == 0)
                    children.push_back(placed.option);
                else
                    children.erase(children.begin() +
                                   m_choices.below(static_cast<uint32_t>(children.size())));
                whole = copy->string();
            }
        }
        std::string vendorBefore;
        std::string other;
        if (byVendor) {
            vendorBefore = identifier.option->string();
            other = _otherVendor(vendorBefore);
            m_script.push_back("set " + _where(identifier.option) + " to " + _quoted(other));
            if (!_edit(Op{Op::Kind::Set, identifier.container, identifier.option, {}, other},
                       Named{Kind::Set, identifier.option, identifier.option.get()->tag(), std::string()},
                       &done))
                return false;
            if (!done)
                return _note("the container was not made anew");
        } else {
            m_script.push_back("set " + _where(typed.option) + " to " + _quoted(whole) +
                               ", a container typed whole");
            if (!_edit(Op{Op::Kind::Set, typed.container, typed.option, {}, whole},
                       Named{Kind::Set, typed.option, typed.option.get()->tag(), std::string()}))
                return false;
            if (m_thrown.threw)
                return true;
        }

        const CGeneralPtr<COption> target = _refusingPlace(clipboard);
        if (!target.isValid())
            return _note("no place refuses the cut");
        const std::string beforePaste = _text();
        Thrown thrown;
        CDocument::Change change;
        if (!_pasteRefusedCut(target, thrown, change))
            return false;
        if (!byVendor) {
            // What was typed holds what the user typed: the option has no place there.
            if (!thrown.threw)
                return _fail("p", "the cut option went back into its container typed whole", beforePaste,
                             _text());
            if (thrown.text.find("stays on the clipboard") == std::string::npos)
                return _fail("p",
                             "the refusal does not say that the cut option stays on the clipboard: " +
                                 thrown.text,
                             beforePaste, _text());
            return true;
        }
        if (thrown.threw)
            return true;
        m_script.push_back("set " + _where(identifier.option) + " back to " + _quoted(vendorBefore));
        if (!_edit(Op{Op::Kind::Set, identifier.container, identifier.option, {}, vendorBefore},
                   Named{Kind::Set, identifier.option, identifier.option.get()->tag(), std::string()}))
            return false;
        if (m_thrown.threw)
            return true;
        if (_text() != before && _text() != _vendorAndBack(beforeCut, identifierAt, other, vendorBefore))
            return _fail(
                "p",
                "the vendor set back after a refused Paste does not give the document before the Cut, "
                "nor what the same vendor and back give without it",
                before, _text());
        return true;
    }

    /// The text the document of the first entries of its history has once the vendor identifier at the
    /// place is set to the vendor and back: a container read again under another vendor is read from its
    /// bytes, its expressions with it, so that the way back need not give the document before it.
    std::string _vendorAndBack(size_t entries, const std::vector<size_t>& identifier,
                               const std::string& vendor, const std::string& back) const {
        std::string why;
        const std::unique_ptr<CDocument> copy = m_history.replay(m_profiles, m_spec, entries, why);
        if (!copy)
            return "(no copy: " + why + ")";
        const std::vector<size_t> container(identifier.begin(), identifier.end() - 1);
        try {
            for (const std::string& text : {vendor, back})
                copy->setValue(optionAt(*copy, container).get(), optionAt(*copy, identifier), text);
        } catch (CException& e) {
            return "(refused: " + e.text() + ")";
        }
        return copy->text();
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

    /// A Cut around a vendor change, in the shapes a user reaches by steps that each look harmless; check p
    /// compares each with the document without the Cut, before and after the vendor is set back:
    ///  0. the vendor of a container set to another, an option below it cut (raw bytes the change made,
    ///     mostly), a Paste of it refused, the vendor set back;
    ///  1. an option cut inside a container of a vendor container, the vendor set to another (the
    ///     container becomes bytes, or is read again), then those bytes typed anew, or the vendor set to
    ///     another once more, or nothing, a Paste refused, the vendor set back;
    ///  2. the only child of a vendor container inside another cut, a vendor identifier inserted into it,
    ///     the outer vendor set to another, a Paste refused, the vendor set back;
    ///  3. the identifier deleted (its siblings become bytes), one of them cut, the container typed as it
    ///     shows, the identifier inserted again, a Paste refused.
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
        const auto inside = [&](const std::function<bool(const Placed&)>& fits) {
            std::vector<Placed> found;
            for (const Placed& placed : _options())
                if (placed.option.get() != identifier.option.get() &&
                    (placed.container.get() == vendor.get() ||
                     holdsBelow(*vendor.get(), placed.container.get())) &&
                    fits(placed))
                    found.push_back(placed);
            return found;
        };
        // The only child of a vendor container inside another is a rare find: taken where there is one.
        const std::vector<Placed> only = inside([&](const Placed& p) {
            return p.container.get() != vendor.get() && p.container->storage<Options>().size() == 1 &&
                   !m_document.rules().vendorTags(p.container.get()).empty();
        });
        const uint32_t shape = !only.empty() && m_choices.below(2) == 0 ? 2 : m_choices.below(4);
        bool done = false;
        if (shape == 0) {
            if (!_setTo(identifier, _otherVendor(vendorBefore)))
                return false;
            const std::vector<Placed> below = inside([](const Placed&) { return true; });
            if (m_thrown.threw || below.empty())
                return true;
            if (!_cutKept(_pick(below), done))
                return false;
            if (!done)
                return true;
        } else if (shape == 1) {
            // The child of the vendor container that holds the container cut from.
            const std::vector<Placed> deep =
                inside([&](const Placed& p) { return p.container.get() != vendor.get(); });
            if (deep.empty())
                return true;
            const Placed placed = _pick(deep);
            size_t at = 0;
            const Options& children = vendor->storage<Options>();
            while (at < children.size() && children[at].get() != placed.container.get() &&
                   !(children[at].get()->holdsOthers() &&
                     holdsBelow(*children[at].get(), placed.container.get())))
                ++at;
            if (!_cutKept(placed, done))
                return false;
            if (!done)
                return true;
            if (!_setTo(identifier, _otherVendor(vendorBefore)))
                return false;
            if (m_thrown.threw || at >= vendor->storage<Options>().size())
                return true;
            const Placed bytes{vendor, vendor->storage<Options>()[at]};
            const uint32_t then = m_choices.below(3);
            if (then == 0 && bytes.option.get()->isRaw()) {
                std::string typed = _someBytes();
                if (typed == bytes.option->string())
                    typed += typed.empty() ? "00" : "-00";
                if (!_setTo(bytes, typed, " (the bytes of the container cut from) to "))
                    return false;
            } else if (then < 2 && !_setTo(identifier, _otherVendor(identifier.option->string()))) {
                return false;
            }
        } else if (shape == 2) {
            if (only.empty())
                return true;
            const Placed placed = _pick(only);
            const CGeneralPtr<COption> nested = placed.container;
            if (!_cutKept(placed, done))
                return false;
            if (!done)
                return true;
            CGeneralPtr<COptionAttributes> naming;
            for (const CGeneralPtr<COptionAttributes>& d : m_document.rules().childDefinitions(nested.get()))
                if (_isSelector(nested.get(), d.get()->tag()))
                    naming = d;
            if (!naming.isValid())
                return _note("no identifier names the vendor of " + _where(nested));
            const char* const kVendors[] = {"00-00-0C", "FF-FF-FF", "00-10-95"};
            const std::string text = _vendor(kVendors[m_choices.below(3)], _depthOf(*naming.get()));
            m_script.push_back("insert into " + _where(nested) + ": " + naming->name() + " = " +
                               _quoted(text));
            if (!_edit(Op{Op::Kind::Insert, nested, CGeneralPtr<COption>(), naming, text},
                       Named{Kind::Add, CGeneralPtr<COption>(), naming.get()->tag(), std::string()}))
                return false;
            if (!_setTo(identifier, _otherVendor(vendorBefore)))
                return false;
        } else {
            const Placed outer = _placedOf(vendor);
            if (!outer.option.isValid())
                return true;
            m_script.push_back("delete " + _where(identifier.option));
            if (!_edit(Op{Op::Kind::Remove, vendor, identifier.option, {}, std::string()},
                       Named{Kind::Remove, identifier.option, definition.get()->tag(), std::string()}))
                return false;
            if (m_thrown.threw)
                return true;
            std::vector<Placed> raw;
            for (const Placed& placed : _options())
                if (placed.container.get() == vendor.get() && placed.option.get()->isRaw())
                    raw.push_back(placed);
            if (raw.empty())
                return true;
            if (!_cutKept(raw[m_choices.below(static_cast<uint32_t>(raw.size()))], done))
                return false;
            if (!done)
                return true;
            if (!_setTo(outer, vendor->string(), " to what it shows, a container typed whole: "))
                return false;
            if (m_thrown.threw)
                return true;
            const CGeneralPtr<COption> now = m_change.selected.isValid() ? m_change.selected : vendor;
            m_script.push_back("insert into " + _where(now) + ": " + definition->name() + " = " +
                               _quoted(vendorBefore));
            if (!_edit(Op{Op::Kind::Insert, now, CGeneralPtr<COption>(), definition, vendorBefore},
                       Named{Kind::Add, CGeneralPtr<COption>(), definition.get()->tag(), std::string()}))
                return false;
        }
        if (m_pendingCut.empty())
            return true;
        const CGeneralPtr<COption> target = _refusingPlace(m_pendingCut);
        if (!target.isValid())
            return _note("no place refuses the cut");
        Thrown thrown;
        CDocument::Change change;
        if (!_pasteRefusedCut(target, thrown, change))
            return false;
        if (shape == 3 || !holdsBelow(*m_document.root().get(), identifier.option.get()))
            return true;
        return _setTo(identifier, vendorBefore, " back to ");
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
        m_script.push_back("paste the cut into " + _where(target) + ", which may not take it");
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
        const std::string text = inserts.refusal.threw ? _valueText(*definition.get(), false)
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
                const std::string value = _someBytes();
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
                    _valueText(*definition.get(), _selectorIn(twin.root().get(), container.get(), tag));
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
        const bool packetCable = m_spec.find("PacketCable") != std::string::npos;
        std::vector<uint8_t> file;
        if (packetCable)
            file = {0xFE, 0x01, 0x01};
        file.insert(file.end(), body.begin(), body.end());
        if (packetCable)
            file.insert(file.end(), {0xFE, 0x01, 0xFF});
        else
            file.push_back(0xFF);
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
        _cutOver();
        m_history.imported(file);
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

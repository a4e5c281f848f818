// EditScriptChecks.h - the checks an edit script makes after every step of its document.
#pragma once

#include "ScriptedDocument.h"
#include "dhcp_base/CDocumentRules.h"
#include "dhcp_base/COption.h"
#include "dhcp_base/COptionType.h"
#include "docsis_base/CBootfileImpl.h"
#include "docsis_base/CDocument.h"
#include "docsis_base/CGeneratorOwnTlvs.h"
#include "docsis_base/CReadOtherwiseCheck.h"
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
///  b. a step that throws changes nothing: the text, the offences, the bytes every line writes and the
///     memories of the raw options (each raw option and the very option it brings back) are as they were
///     (the clipboard is the window's, not the document's: the window's tests check that a refused Cut or
///     Paste leaves it as it was);
///  c. an insert, delete, paste or set changes no other option: the container's other children keep their
///     text, or, where the edited option names their vendor, their bytes (an expression that cannot be
///     written keeps its text), and every option outside the container stays as it was;
///  d. a Cut and a Paste into its container right after it give the option back with the same text and
///     bytes, and the container back, the option where the container puts it (a vendor identifier first,
///     any other last); a Cut that a Paste could not give back so is refused;
///  e. a Paste into a place that may not take the clipboard's option is refused;
///  f. a step that changed the text says so;
///  g. a Paste makes the option on the clipboard: its clipboard text is the one pasted;
///  h. the document writes the bytes its text, opened again, writes;
///  i. no step puts more options of a tag into a container than the definition allows;
///  j. a value typed with blanks or tabs around it is read as the same edit reads it without them, and at
///     the top level as Open reads its line;
///  k. a container typed whole is refused exactly where inserting its children one by one is, and taken,
///     it is the container those inserts make;
///  l. a taken insert, set or paste adds no offence to the document (an expression's number is listed,
///     not refused);
///  m. raw bytes are pasted where their tag path lies while their tag's limit allows, and cut and pasted
///     they come back as the same bytes;
///  n. the bytes the document writes, imported, make a document that writes them again;
///  o. the document keeps no more memories of options made bytes than raw options stand in it;
///  p. the document reads every option as the file's reader does: the import of the bytes it writes reads
///     each typed option by the same definition, and keeps as bytes no raw option that a vendor change made
///     under another vendor than the one in force where it stands;
///  q. where the reader parts a stretch of a container's bytes into other options than the document holds
///     there, Generate's check names an option of it: joined with the option after it where the reader
///     makes fewer options of the stretch, read as several where it makes more.
/// The first violation is reported with the profile, the label of the run, the step and the script up to
/// it, in a form a user can replay; the script stops there.
class EditScriptChecks : protected ScriptedDocument {
public:
    /// Takes the message of a violation: a test adds a failure, a fuzzer aborts.
    using Report = std::function<void(const std::string&)>;

    /// What the scripts of a profile did, for a long run to tell.
    struct Tally {
        size_t edits = 0;
        size_t refused = 0;
        size_t cuts = 0;
        size_t cutsRefused = 0;
        size_t pastesBack = 0;
        size_t pastesRefused = 0;
    };
    static Tally& tally(const std::string& spec) {
        static std::map<std::string, Tally> tallies;
        return tallies[spec];
    }

    EditScriptChecks(const CDocument::Profiles& profiles, std::string spec, EditChoices& choices,
                     Report report, std::string label)
        : ScriptedDocument(profiles, std::move(spec), choices), m_report(std::move(report)),
          m_label(std::move(label)) {}

protected:
    /// o. the document keeps no more memories of options made bytes than raw options stand in it: one that
    ///    left takes its memory with it.
    bool _memoriesBounded() {
        const size_t raws = _rawInside(*m_document.root().get());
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

    /// The last Cut done: the container it took the option out of, the option's tag, the container's
    /// children before it with the option's place among them and the option as it stood, and the text of
    /// the document before it.
    struct CutDone {
        CGeneralPtr<COption> container;
        uint32_t tag = 0;
        std::vector<Child> siblings;
        size_t index = 0;
        Child option;
        std::string before;
    };

    // ---- The checks ----

    /// An edit as the script asks it: what it does and the options it names.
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

    /// Runs the edit and checks what it did; `done` is told whether it changed the document.
    bool _edit(const Op& op, const Named& named, bool* done = nullptr) {
        const CGeneralPtr<COption>& container = op.container;
        const std::string before = _text();
        const Around around = _around(container);
        // What a refusal must leave as it is, as the last check of the document saw it.
        if (m_shown.text != before)
            m_shown = _shownNow();
        CDocument::Change change;
        const Thrown thrown = _attempt([&] { change = runEdit(m_document, op); });
        m_thrown = thrown;
        m_change = change;
        _outcome(thrown.threw ? "refused: " + thrown.text : change.modified ? "done" : "nothing to do");
        Tally& counted = tally(m_spec);
        ++counted.edits;
        counted.refused += thrown.threw ? 1 : 0;
        if (op.kind == Op::Kind::Cut)
            ++(thrown.threw ? counted.cutsRefused : counted.cuts);
        if (op.kind == Op::Kind::Paste)
            counted.pastesRefused += thrown.threw ? 1 : 0;
        if (thrown.threw)
            return _unchanged(before);
        if (done != nullptr)
            *done = change.modified;
        return _checkDone(change, before, around, named, container);
    }

    /// Check b: a refused step left the document as it was, in every part a user or the file sees.
    bool _unchanged(const std::string& before) {
        const Shown now = _shownNow();
        const char* part = now.text != m_shown.text           ? "text"
                           : now.offences != m_shown.offences ? "offences"
                           : now.bytes != m_shown.bytes       ? "bytes"
                           : now.memories != m_shown.memories ? "memories of raw options"
                                                              : nullptr;
        if (part == nullptr)
            return true;
        const auto shown = [&](const Shown& s) {
            return std::string(part) == "offences"                  ? textLines(s.offences)
                   : std::string(part) == "bytes"                   ? s.bytes
                   : std::string(part) == "memories of raw options" ? s.memories
                                                                    : s.text;
        };
        return _fail("b",
                     std::string("a refused step changed the document's ") + part + ": it was\n" +
                         _indented(shown(m_shown)) + "and is\n" + _indented(shown(now)),
                     before, _text());
    }

    bool _checkDone(const CDocument::Change& change, const std::string& before, const Around& around,
                    const Named& named, const CGeneralPtr<COption>& container) {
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
            std::vector<std::string> added;
            const std::vector<std::string> now = _offences();
            std::set_difference(now.begin(), now.end(), around.offences.begin(), around.offences.end(),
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
                // An identifier of containers elsewhere moves them as it moves its siblings.
                for (size_t i = 0; i < std::min(was.size(), now.size()); ++i)
                    if (const std::optional<Changed> changed = _changedChild(was[i], now[i], selector))
                        return "the edit changed " + _where(changed->now->option) +
                               " outside the container: " + _quoted(changed->was->text) + " became " +
                               _quoted(changed->now->text);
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
                const std::optional<Changed> changed = _changedChild(was[i], now[i], selector);
                if (!changed)
                    continue;
                return std::string(selector && changed->was->bytes ? "the vendor change changed the bytes of "
                                                                   : "the edit changed ") +
                       _where(changed->now->option) + ": " + _quoted(changed->was->text) + " became " +
                       _quoted(changed->now->text);
            }
        }
        return std::string();
    }

    /// The option of the container's child as it was that the edit changed; null where it kept its text or,
    /// following a new vendor (`selector`), the bytes it wrote. A child that cannot be written (an
    /// expression that does not evaluate inside it) is compared one by one in what it held, by the same
    /// rule: its vendor's other children may be read anew around it.
    struct Changed {
        const Child* was;
        const Child* now;
    };
    static std::optional<Changed> _changedChild(const Child& was, const Child& now, bool selector) {
        // Following a new vendor may make another option of the same text: its bytes must be the same too.
        if (was.text == now.text && (!selector || was.bytes == now.bytes))
            return std::nullopt;
        // Following a new vendor may read a sibling anew, from the very bytes it wrote.
        if (selector && was.bytes && was.bytes == now.bytes)
            return std::nullopt;
        if (!selector || was.bytes || was.option.get() != now.option.get() || was.inside.empty() ||
            was.inside.size() != now.inside.size())
            return Changed{&was, &now};
        for (size_t i = 0; i < was.inside.size(); ++i)
            if (std::optional<Changed> inner = _changedChild(was.inside[i], now.inside[i], selector))
                return inner;
        return std::nullopt;
    }

    /// Check i: no container holds more options of a tag than its definition allows where the step put
    /// one more there (a text may come with more, which Open takes).
    bool _instancesKept(const Around& around, const std::string& before) {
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
        // What a refused step after this one must leave as it is.
        m_shown = Shown{text, allOffences(m_document), std::string(), _memories()};
        for (size_t i = 0; i < held.size(); ++i) {
            const std::optional<std::vector<uint8_t>> written = tlvBytes(*held[i].get());
            m_shown.bytes += hexOf(written) + "\n";
            const std::optional<std::vector<uint8_t>> reread =
                i < read.size() ? tlvBytes(*read[i].get()) : std::nullopt;
            if (written != reread) {
                m_shown = Shown{};
                return _fail("h",
                             "the document writes other bytes for " + _where(held[i]) +
                                 " than its text opened again: " + hexOf(written) + " for " + hexOf(reread),
                             before, text);
            }
        }
        return _readAsFile(before);
    }

    /// The file of the body's TLVs, framed as a boot file of the profile frames its top level.
    std::vector<uint8_t> _fileOf(const std::vector<uint8_t>& body) const {
        const bool packetCable = m_spec.find("PacketCable") != std::string::npos;
        const std::vector<uint8_t> head =
            packetCable ? std::vector<uint8_t>{0xFE, 0x01, 0x01} : std::vector<uint8_t>();
        const std::vector<uint8_t> tail =
            packetCable ? std::vector<uint8_t>{0xFE, 0x01, 0xFF} : std::vector<uint8_t>{0xFF};
        std::vector<uint8_t> file;
        file.reserve(head.size() + body.size() + tail.size());
        for (const std::vector<uint8_t>* part : {&head, &body, &tail})
            file.insert(file.end(), part->begin(), part->end());
        return file;
    }

    /// Checks n, p and q on the import of the bytes the document writes: it writes them again, reads every
    /// option as the document does, and where it parts them otherwise, Generate's check names that.
    bool _readAsFile(const std::string& before) {
        const CGeneratorOwnTlvs own = CBootfileImpl(m_document.profile()).ownTlvs();
        std::vector<COption*> lines;
        std::vector<uint8_t> body;
        std::vector<size_t> heldEnds;
        for (const CGeneralPtr<COption>& line : m_document.root()->storage<Options>()) {
            const std::optional<std::vector<uint8_t>> bytes = tlvBytes(*line.get());
            // An expression that cannot be written makes no file; what the generator writes itself an import
            // takes out.
            if (!bytes)
                return true;
            if (own.share(*line.get()) != CGeneratorOwnTlvs::Share::None)
                continue;
            // An option without a value writes nothing, which Generate tells.
            if (bytes->empty())
                continue;
            lines.push_back(line.get());
            body.insert(body.end(), bytes->begin(), bytes->end());
            heldEnds.push_back(body.size());
        }
        const std::vector<uint8_t> file = _fileOf(body);
        CDocument read(m_profiles);
        CBootfileImpl::ImportReport report;
        try {
            report = read.importBootfile(m_spec, file.data(), static_cast<uint32_t>(file.size()), "read.bin");
        } catch (CException&) {
            return true;
        }
        std::vector<COption*> imported;
        std::vector<uint8_t> again;
        std::vector<size_t> readEnds;
        for (const CGeneralPtr<COption>& line : read.root()->storage<Options>()) {
            const std::optional<std::vector<uint8_t>> bytes = tlvBytes(*line.get());
            if (bytes)
                again.insert(again.end(), bytes->begin(), bytes->end());
            imported.push_back(line.get());
            readEnds.push_back(again.size());
        }
        // Where the reader's options write other bytes than they read, nothing tells which bytes each took.
        if (again != body)
            return report.partial() ||
                   _fail("n",
                         "the import of the bytes the document writes makes a document that writes " +
                             hexOf(again) + ", not the bytes it read: " + hexOf(body),
                         before, _text());
        std::vector<Parted> parted;
        const std::string why = _readAlike(m_document.rules(), m_document.root().get(), {lines, heldEnds},
                                           {imported, readEnds}, parted);
        if (!why.empty())
            return _fail("p", why, before, _text());
        return parted.empty() || _partedNamed(parted, before);
    }

    /// The options of a container in order, and where the TLVs of each end, counted from the first one's
    /// start.
    struct Level {
        std::vector<COption*> options;
        std::vector<size_t> ends;
    };
    /// A stretch of a container's bytes that the file's reader parts into other options than the document
    /// holds there (a value written in pieces joined with the option after it, or read as several): the
    /// tag paths of the document's options in it, and how many options each side makes of it.
    struct Parted {
        std::vector<std::string> paths;
        size_t held = 0;
        size_t read = 0;
    };
    /// Check q: Generate's check names an option of every stretch the reader parts otherwise: one joined
    /// with the option after it where the reader makes fewer options of the stretch than the document
    /// holds, one read as several where it makes more.
    bool _partedNamed(const std::vector<Parted>& parted, const std::string& before) {
        const std::vector<CReadOtherwiseCheck::ReadOtherwise> named = m_document.readOtherwise();
        std::string listed;
        for (const CReadOtherwiseCheck::ReadOtherwise& option : named)
            listed += "\n    " + option.path.string() + " " + option.name + (option.joined ? " joined" : "") +
                      (option.split ? " split" : "");
        for (const Parted& stretch : parted) {
            const bool fewer = stretch.read < stretch.held;
            const bool more = stretch.read > stretch.held;
            const bool found = std::any_of(named.begin(), named.end(), [&](const auto& option) {
                return std::find(stretch.paths.begin(), stretch.paths.end(), option.path.string()) !=
                           stretch.paths.end() &&
                       (!fewer || option.joined) && (!more || option.split);
            });
            if (found)
                continue;
            std::string paths;
            for (const std::string& path : stretch.paths)
                paths += (paths.empty() ? "" : ", ") + path;
            return _fail("q",
                         "the file's reader reads " + std::to_string(stretch.read) +
                             " options of the bytes of the document's " + std::to_string(stretch.held) +
                             " (" + paths + "), and Generate's check names none of them" +
                             (fewer  ? " joined"
                              : more ? " split"
                                     : "") +
                             (listed.empty() ? std::string() : ":" + listed),
                         before, _text());
        }
        return true;
    }

    /// Why the file's reader reads the options of the container otherwise than the document holds them; empty
    /// where it reads them alike. Options are matched by the bytes they take: each one whose TLVs the reader
    /// reads as one option of the same bytes is compared with it, and each stretch the reader parts otherwise
    /// is added to `parted`, which Generate's check must name.
    static std::string _readAlike(const CDocumentRules& rules, const COption* container,
                                  const Level& heldLevel, const Level& readLevel,
                                  std::vector<Parted>& parted) {
        const std::vector<COption*>& held = heldLevel.options;
        const std::vector<size_t>& heldEnds = heldLevel.ends;
        const std::vector<COption*>& read = readLevel.options;
        const std::vector<size_t>& readEnds = readLevel.ends;
        size_t i = 0;
        size_t j = 0;
        while (i < held.size() || j < read.size()) {
            if (i < held.size() && j < read.size() && heldEnds[i] == readEnds[j]) {
                const std::string why = _readAsItself(rules, container, *held[i], *read[j], parted);
                if (!why.empty())
                    return why;
                ++i;
                ++j;
                continue;
            }
            // Both sides begin here: the stretch goes on until they end together again.
            Parted stretch;
            const size_t heldFirst = i;
            const size_t readFirst = j;
            do {
                const bool heldNext = j == read.size() || (i < held.size() && heldEnds[i] <= readEnds[j]);
                const bool readNext = i == held.size() || (j < read.size() && readEnds[j] <= heldEnds[i]);
                if (heldNext)
                    stretch.paths.push_back(COption::tagPath(held[i++]).string());
                if (readNext)
                    ++j;
            } while ((i < held.size() || j < read.size()) &&
                     (i == 0 ? 0 : heldEnds[i - 1]) != (j == 0 ? 0 : readEnds[j - 1]));
            stretch.held = i - heldFirst;
            stretch.read = j - readFirst;
            parted.push_back(stretch);
        }
        return std::string();
    }
    /// The container's options that write bytes, as a level.
    static Level _levelOf(const COption& container) {
        Level level;
        size_t end = 0;
        for (const CGeneralPtr<COption>& child : container.storage<Options>()) {
            const std::optional<std::vector<uint8_t>> bytes = tlvBytes(*child.get());
            if (bytes && bytes->empty())
                continue;
            end += bytes ? bytes->size() : 0;
            level.options.push_back(child.get());
            level.ends.push_back(end);
        }
        return level;
    }
    /// Why the reader's option, read from the very bytes the document's option writes, is not read as it;
    /// empty where it is. Raw bytes the user typed stay as typed; what a vendor change made of another
    /// vendor's option is read as the vendor in force reads it.
    static std::string _readAsItself(const CDocumentRules& rules, const COption* container,
                                     const COption& mine, const COption& theirs,
                                     std::vector<Parted>& parted) {
        const std::string path = COption::tagPath(&mine).string();
        if (mine.isRaw()) {
            const CVendorID vendor = rules.vendorOf(container, mine.tag());
            if (!theirs.isRaw() && mine.definition().vendorId() != vendor)
                return path + " is kept as bytes made under vendor " + mine.definition().vendorId().string() +
                       ", where the file's reader reads " + theirs.definition().name();
            return std::string();
        }
        // An expression is its value in the file; a value its definition does not take Generate lists.
        if (mine.definition().type().type() == OPTION_EXPRESSION ||
            (theirs.isRaw() && CDocumentRules::offence(mine)))
            return std::string();
        if (theirs.isRaw() || mine.definition().name() != theirs.definition().name())
            return path + " reads as " + mine.definition().name() + ", where the file's reader reads " +
                   (theirs.isRaw() ? std::string("bytes") : theirs.definition().name());
        if (!mine.holdsOthers())
            return std::string();
        return _readAlike(rules, &mine, _levelOf(mine), _levelOf(theirs), parted);
    }

    /// The document as a user and its file see it: its text, offences, the bytes of every line, and the
    /// memories of its raw options.
    struct Shown {
        std::string text;
        std::vector<std::string> offences;
        std::string bytes;
        std::string memories;
    };
    Shown _shownNow() const {
        Shown shown{_text(), allOffences(m_document), std::string(), _memories()};
        for (const CGeneralPtr<COption>& line : m_document.root()->storage<Options>())
            shown.bytes += hexOf(tlvBytes(*line.get())) + "\n";
        return shown;
    }
    /// The memories of the document's raw options, a line each in document order: the raw option's place
    /// and tag path, and the very option its memory brings back (told apart by its address, as a memory
    /// made anew of the same text is another memory).
    std::string _memories() const {
        std::string found;
        if (!m_document.remembered().empty())
            _memoriesBelow(*m_document.root().get(), std::string(), found);
        return found;
    }
    void _memoriesBelow(const COption& container, const std::string& route, std::string& found) const {
        const Options& children = container.storage<Options>();
        for (size_t i = 0; i < children.size(); ++i) {
            const COption& child = *children[i].get();
            const std::string place = route + (route.empty() ? "" : "/") + std::to_string(i);
            if (child.isRaw()) {
                const auto memory = m_document.remembered().find(&child);
                if (memory == m_document.remembered().end())
                    continue;
                const COption& typed = *memory->second.typed.get();
                found += place + " (" + COption::tagPath(&child).string() +
                         "): " + std::to_string(reinterpret_cast<uintptr_t>(&typed)) + " " +
                         typed.definition().name() + " = " + typed.string() + "\n";
            } else if (child.holdsOthers()) {
                _memoriesBelow(child, place, found);
            }
        }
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

    Report m_report;
    std::string m_label;
    std::vector<std::string> m_script;
    /// What the last edit checked threw, and its change where it threw nothing.
    Thrown m_thrown;
    CDocument::Change m_change;
    /// What the last Cut or Copy put on the clipboard.
    std::string m_clipboard;
    CutDone m_cut;
    /// The document as the last check of it saw it.
    Shown m_shown;
};

} // namespace tav::test

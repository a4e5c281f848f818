// EditScript.h - random edit scripts played on a document of a shipped profile, every step checked: the
// property run of the document's tests and the edit fuzz target play the same scripts.
#pragma once

#include "DocumentWithoutCut.h"
#include "dhcp_base/CDocumentRules.h"
#include "dhcp_base/COption.h"
#include "dhcp_base/COptionType.h"
#include "dhcp_base/CVendorIDResolver.h"
#include "docsis_base/CBootfileImpl.h"
#include "docsis_base/CDocsisContext.h"
#include "docsis_base/CDocument.h"
#include "docsis_base/CGeneratorOwnTlvs.h"
#include "standard/CException.h"

#include <algorithm>
#include <cstddef>
#include <cstdint>
#include <exception>
#include <functional>
#include <iterator>
#include <limits>
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <utility>
#include <vector>

namespace tav::test {

/// Where a script's choices come from: a seeded generator for the tests, the input bytes for a fuzzer.
class EditChoices {
public:
    virtual ~EditChoices() = default;
    /// A number below the bound, which is at least 1.
    virtual uint32_t below(uint32_t bound) = 0;
    /// Whether nothing is left to choose from: the script ends before its next step.
    virtual bool exhausted() const = 0;
};

/// The choices of a seed (splitmix64): the same seed plays the same script on every machine.
class SeededChoices final : public EditChoices {
public:
    explicit SeededChoices(uint64_t seed) : m_state(seed) {}
    uint32_t below(uint32_t bound) override { return static_cast<uint32_t>(_next() % bound); }
    bool exhausted() const override { return false; }

private:
    uint64_t _next() {
        uint64_t z = (m_state += 0x9E3779B97F4A7C15u);
        z = (z ^ (z >> 30)) * 0xBF58476D1CE4E5B9u;
        z = (z ^ (z >> 27)) * 0x94D049BB133111EBu;
        return z ^ (z >> 31);
    }

    uint64_t m_state;
};

/// The choices a fuzzer's input spells: a byte for a choice below 257, two for a larger one; 0 once the
/// bytes are used up.
class ByteChoices final : public EditChoices {
public:
    ByteChoices(const uint8_t* data, size_t size) : m_data(data), m_size(size) {}
    uint32_t below(uint32_t bound) override {
        uint32_t value = _byte();
        if (bound > 256)
            value = value << 8 | _byte();
        return value % bound;
    }
    bool exhausted() const override { return m_at >= m_size; }

private:
    uint32_t _byte() { return m_at < m_size ? m_data[m_at++] : 0; }

    const uint8_t* m_data;
    size_t m_size;
    size_t m_at = 0;
};

/// Plays a random edit script on a document of one shipped profile and checks the document after every
/// step, as the document promises it to the window:
///  a. its text opens again, whole, as the same text;
///  b. a step that throws changes nothing;
///  c. an insert, delete, paste or set changes no other option: the container's other children keep their
///     text, or, where the edited option names their vendor, their bytes (an expression that cannot be
///     written keeps its text), and every option outside the container stays as it was;
///  d. a Cut and a Paste back into its container give the container back, the option where the
///     container puts it (a vendor identifier first, any other last);
///  e. a Paste of the last Cut that is refused puts the option back, and does not throw: the document is
///     the one before the Cut, and the refusal is in the change; only a Paste of the text of a Cut that
///     no Paste took yet reports a refusal so;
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
///  p. a Paste of the last Cut refused after other edits leaves the document that the same edits give on
///     a document that never had the Cut (a copy of the text before it, each edit played there on the
///     options that stand for the ones it names): the same text, the same offences, the same bytes, vendor
///     identifier changes included, and the option put back is the one cut (its bytes where its vendor
///     changed), the others as they were. Where an edit between deleted its container, the option is
///     gone with it; where one typed its container whole (or one around it), it goes back beside what was
///     typed, the document being that one plus the option and no new offence, unless what was typed holds
///     it again: never a second copy. It stays cut, the Paste refused, only where it cannot go back (its
///     place taken, a vendor its siblings cannot follow, bytes of its container edited since); set back,
///     a vendor set to another before the Paste gives the document before the Cut. Where an edit cannot
///     be played without the Cut as it was here (refused there and taken here, or the reverse; an option
///     that reads otherwise there), the comparison ends: the script notes it and goes on.
/// The first violation is reported with the profile, the label of the run, the step and the script up to
/// it, in a form a user can replay; the script stops there.
class EditScript {
public:
    /// Takes the message of a violation: a test adds a failure, a fuzzer aborts.
    using Report = std::function<void(const std::string&)>;
    using Options = std::vector<CGeneralPtr<COption>>;

    /// The profiles must outlive the script; the spec names one of them.
    EditScript(const CDocument::Profiles& profiles, std::string spec, EditChoices& choices, Report report,
               std::string label)
        : m_profiles(profiles), m_spec(std::move(spec)), m_choices(choices), m_report(std::move(report)),
          m_label(std::move(label)), m_document(profiles) {}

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

    /// The bodies a script of the profile may start from: vendor containers of the general extension
    /// (FF-FF-FF) and of another vendor, nested vendor containers, expressions whose number the field may
    /// not hold or that cannot be written (inside nested containers too), strings without a value, options
    /// of one tag side by side, and options kept as raw bytes, among them raw bytes of defined tags beside
    /// options of those tags.
    static std::vector<std::string> seeds(const std::string& spec) {
        enum Family : unsigned { Docsis10 = 1, Docsis11 = 2, Docsis30 = 4, Cable10 = 8, Cable15 = 16 };
        const unsigned docsis = Docsis10 | Docsis11 | Docsis30;
        const unsigned all = docsis | Cable10 | Cable15;
        struct Seed {
            unsigned families;
            const char* body;
        };
        static const Seed kSeeds[] = {
            {all & ~Docsis30,
             "option VendorSpecific = { VendorIdentifier = FF-FF-FF }, { 1 = 00-00-00-07 }\n"},
            {all, "option VendorSpecific = { VendorIdentifier = 00-10-95 }, { 1 = 00-00-00-07 }, { 2 = AB }\n"
                  "option VendorSpecific = { 1 = 00-00-00-07 }\n"},
            {all, "option 48 = AB-CD\noption VendorSpecific = { 3 = 01 }, { VendorIdentifier = 00-10-95 }\n"},
            {all, "option SnmpMibObject = 1.3.6.1.2.1.1.6.0;string=rack\noption VendorSpecific = { "
                  "VendorIdentifier "
                  "= 00-10-95 }, { VendorIdentifier = FF-FF-FF }, { 3 = 01 }\noption SnmpMibObject = "
                  "1.3.6.1.2.1.1.4.0;string=desk\n"},
            {Docsis10, "option ClassOfService = { ClassId = 1 }, { MaxRateDown = [1000*8] }, "
                       "{ MaxBurstUp = [0-1] }\n"},
            {Docsis10,
             "option ClassOfService = { ClassId = 1 }, { PrivacyEnable = [255+1] }, { MaxRateUp = 1 }\n"},
            {docsis, "option NetworkAccess = 1\noption MaxCPE = [2+3]\noption SwUpgradeFilename = \"a, b}\"\n"
                     "option BaselinePrivacy = { AuthTimeout = [0-1] }, { ReAuthTimeout = 10 }\n"},
            {Docsis11 | Docsis30,
             "option MaxClassifiers = [5]\noption UpstreamServiceFlow = { ServiceFlowReference "
             "= 1 }, { MaxRateSustained = [1000*8] }, { ServiceClassName =  }, "
             "{ VendorSpecific = { VendorIdentifier = 00-10-95 }, { 5 = 01-02 } }\noption "
             "UpstreamPacketClassifier = { IEEE8021PQClassifier = { VlanID = [1+1] } }, { "
             "ServiceFlowReference "
             "= [1+1] }\n"},
            {Docsis11, "option UpstreamServiceFlow = { VendorSpecific = { VendorIdentifier = FF-FF-FF }, "
                       "{ 1 = 00-00-00-07 } }, { MaxTrafficBurst = [0-1] }\n"},
            {Docsis11 | Docsis30 | Cable15,
             "option SnmpV3NotificationReceiver = { ReceiverUdpPort = [1000*80] "
             "}, { SecurityName =  }, { Timeout = 5 }\n"},
            {Cable10 | Cable15, "option SuppressConfigHash = [0-1]\noption MtaConfigDelimiter = 1\n"},
            {Docsis30,
             "option NetworkAccess = 1\noption VendorSpecific = { VendorIdentifier = FF-FF-FF }, "
             "{ CMLoadBalancingPolicyID = 7 }, { SAVAuthorizationEncoding = { SAVStaticPrefixRule = { "
             "SAVStaticPrefixLength = 8 } }, { SAVStaticPrefixRule = { SAVStaticPrefixLength = 16 } } "
             "}\noption 8 = 01-02-03-04-05\n"},
            {Docsis30, "option UpstreamServiceFlow = { ServiceFlowReference = 1 }, { MaxRateSustained = "
                       "[1000*8] }, { VendorSpecific = { VendorIdentifier = FF-FF-FF }, { L2VPNEncoding = "
                       "{ L2VPNDSID = [16777216] } } }\n"},
            {Docsis30, "option VendorSpecific = { VendorIdentifier = FF-FF-FF }, { CMLoadBalancingPolicyID = "
                       "[4294967296] }\noption VendorSpecific = { VendorIdentifier = 00-10-95 }\n"},
            {Docsis30,
             "option VendorSpecific = { VendorIdentifier = FF-FF-FF }, { ServiceTypeIdentifier =  }, "
             "{ L2VPNEncoding = { L2VPNDSID = [0-1] } }, { CMLoadBalancingPriority = [1, 2] }\n"},
            {Docsis30, "option VendorSpecific = { VendorIdentifier = FF-FF-FF }, { VendorIdentifier = "
                       "00-10-95-00-01 }, { CMLoadBalancingPolicyID = 5 }\n"},
            {Docsis30, "option UpstreamServiceFlow = { VendorSpecific = { VendorIdentifier = FF-FF-FF }, "
                       "{ CMLoadBalancingPolicyID = [1000*8] }, { L2VPNEncoding = { VPNIdentifier = "
                       "01-02-03-04 } } }, { ServiceFlowReference = 2 }\n"},
            // Raw bytes of tags that have a definition, beside and between options of those tags.
            {all,
             "option 18 = 00-01\noption 3 = 01\noption VendorSpecific = { VendorIdentifier = FF-FF-FF }, "
             "{ 1 = 00-03 }, { 8 = 00-10-95 }\n"},
            {docsis, "option MaxCPE = 3\noption 18 = 00-01-02\noption BaselinePrivacy = { 1 = 00-00-00 }, { "
                     "AuthTimeout = 10 }, { 1 = 01 }\n"},
            {Docsis11 | Docsis30, "option UpstreamServiceFlow = { 1 = 00 }, { ServiceFlowReference = 1 }, "
                                  "{ 43 = 08-03-00-10-95 }\noption 24 = 01-02-00-01\n"},
            {Docsis30, "option VendorSpecific = { VendorIdentifier = FF-FF-FF }, { 1 = 00-00-00-00-01 }, { "
                       "CMLoadBalancingPolicyID = 5 }, { 1 = 00-00-00-09 }\n"},
            // Containers inside a vendor container, which its vendor makes anew, beside one that may hold
            // what is cut from them.
            {Docsis30,
             "option VendorSpecific = { VendorIdentifier = FF-FF-FF }, { L2VPNEncoding = { VPNIdentifier = "
             "01-02-03-04 }, { IngressUserPriority = 9 }, { NSIEncapsulation = { "
             "NSIEncapsulationSingleQTag = 5 } } }\noption VendorSpecific = { VendorIdentifier = "
             "FF-FF-FF }, { L2VPNEncoding = { VPNIdentifier = 05-06-07-08 } }\n"},
        };
        unsigned family = Cable15;
        if (spec == "Generic DOCSIS 1.0")
            family = Docsis10;
        else if (spec == "Generic DOCSIS 1.1" || spec == "Generic DOCSIS 2.0")
            family = Docsis11;
        else if (spec == "Generic DOCSIS 3.0")
            family = Docsis30;
        else if (spec == "Generic PacketCable 1.0")
            family = Cable10;
        std::vector<std::string> found;
        for (const Seed& seed : kSeeds)
            if ((seed.families & family) != 0)
                found.emplace_back(seed.body);
        return found;
    }

    /// The header lines of a document of the profile, as a new document writes them.
    std::string header() const {
        CDocument fresh(m_profiles);
        fresh.create(m_spec);
        const std::string text = fresh.text();
        return text.substr(0, text.find("\n\n") + 1);
    }

private:
    /// An option of the document and the container it stands in (the root for the top level).
    struct Placed {
        CGeneralPtr<COption> container;
        CGeneralPtr<COption> option;
    };
    /// A child of a container as an edit found it.
    struct Child {
        CGeneralPtr<COption> option;
        std::string text;
        /// Its TLV; nothing where it cannot be written (an expression that does not evaluate).
        std::optional<std::vector<uint8_t>> bytes;
    };
    /// The children of every container from the root down to the edited one, before the edit.
    /// Every container of the document with the number of its children of each tag.
    using Counts = std::vector<std::pair<CGeneralPtr<COption>, std::map<uint32_t, uint32_t>>>;
    struct Around {
        std::vector<CGeneralPtr<COption>> chain;
        std::vector<std::vector<Child>> levels;
        Counts counts;
        /// The document's offences, sorted.
        std::vector<std::string> offences;
    };
    /// What a step threw: the system's exception text, or what else it was.
    struct Thrown {
        bool threw = false;
        std::string text;
    };

    // ---- Starting ----

    bool _play(size_t seed, size_t steps) {
        if (!_start(seed))
            return false;
        for (size_t step = 0; step < steps && !m_choices.exhausted(); ++step)
            if (!_step() || !_memoriesBounded())
                return false;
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
            if (index >= children.size() ||
                (!_isRoot(placed.option) && !CDocumentRules::holdsOthers(*placed.option.get())))
                return _fail("", "the written script names no option at " + step.place, _text(), _text());
            placed = Placed{placed.option, children[index]};
            from = end + 1;
        }
        using Step = Written::Kind;
        if (step.kind != Step::Insert && step.kind != Step::PasteCut && _isRoot(placed.option))
            return _fail("", "the written script names the top level for a step on an option", _text(),
                         _text());
        const uint32_t tag =
            _isRoot(placed.option) ? 0 : std::as_const(*placed.option.get()).definition().tag();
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
                         Named{Kind::Add, CGeneralPtr<COption>(), definition->tag(), std::string()});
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

    /// o. the document keeps no more memories of options made bytes than raw options stand in it and in
    ///    the option of the last Cut: one that left takes its memory with it.
    bool _memoriesBounded() {
        size_t raws = _rawInside(*m_document.root().get());
        if (m_cutOption.isValid())
            raws += _rawInside(*m_cutOption.get());
        if (m_document.rememberedOptions() <= raws)
            return true;
        const std::string text = _text();
        return _fail("o",
                     "the document keeps " + std::to_string(m_document.rememberedOptions()) +
                         " memories of options made bytes, with " + std::to_string(raws) + " raw options",
                     text, text);
    }
    static size_t _rawInside(const COption& option) {
        if (_isRaw(option))
            return 1;
        if (!option.definition().type().isContainer())
            return 0;
        size_t count = 0;
        for (const CGeneralPtr<COption>& child : option.storage<Options>())
            count += _rawInside(*child.get());
        return count;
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

    /// Changes, deletes a byte of the body or cuts it there, a step in four; says what it did.
    std::string _damage(std::string& body) {
        if (body.empty() || m_choices.below(4) != 0)
            return std::string();
        static const char kBytes[] = "{}[]=,\"- 0aZ\n\t\\";
        const size_t at = m_choices.below(static_cast<uint32_t>(body.size()));
        const std::string was = _shown(body.substr(at, 1));
        switch (m_choices.below(3)) {
        case 0: {
            const uint32_t index = m_choices.below(sizeof kBytes);
            // The last choice is any byte at all.
            const char now =
                index + 1 < sizeof kBytes ? kBytes[index] : static_cast<char>(m_choices.below(256));
            body[at] = now;
            return ", damaged: byte " + std::to_string(at) + " " + was + " -> " + _shown(std::string(1, now));
        }
        case 1:
            body.erase(at, 1);
            return ", damaged: byte " + std::to_string(at) + " " + was + " deleted";
        default:
            body.resize(at);
            return ", damaged: cut at byte " + std::to_string(at);
        }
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
        const uint32_t kind = m_choices.below(27);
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
                if (d->type().isContainer() || _isSelector(from.get(), d->tag()))
                    moving.push_back(d);
            if (!moving.empty())
                definitions = moving;
        }
        if (replacing) {
            std::vector<CGeneralPtr<COptionAttributes>> same;
            for (const CGeneralPtr<COptionAttributes>& d : definitions)
                if (d->tag() == m_cutTag)
                    same.push_back(d);
            definitions = same;
        }
        if (definitions.empty())
            return true;
        const CGeneralPtr<COptionAttributes> definition =
            definitions[m_choices.below(static_cast<uint32_t>(definitions.size()))];
        const bool selector = _isSelector(container.get(), definition->tag());
        const std::string text = _valueText(*definition.get(), selector);
        m_script.push_back("insert into " + _where(container) + ": " + definition->name() + " (" +
                           definition->tagPath().string() + ") = " + _quoted(text));
        const std::vector<size_t> place = _placeOf(container);
        const std::unique_ptr<CDocument> twin = _twinIfPadded(text);
        const std::string before = _text();
        if (!_edit(Op{Op::Kind::Insert, container, CGeneralPtr<COption>(), definition, text},
                   Named{Kind::Add, CGeneralPtr<COption>(), definition->tag(), std::string()}))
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
            if (!CDocumentRules::holdsOthers(*placed.option.get()) &&
                (within == nullptr || placed.container.get() == within))
                values.push_back(placed);
        std::vector<Placed> selectors;
        for (const Placed& placed : values)
            if (vendor && _isSelector(within, std::as_const(*placed.option.get()).definition().tag()))
                selectors.push_back(placed);
        if (!selectors.empty())
            values = selectors;
        if (values.empty())
            return true;
        const Placed placed = _pick(values);
        const CGeneralPtr<COptionAttributes> definition = _definitionOf(placed);
        const uint32_t tag = std::as_const(*placed.option.get()).definition().tag();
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
                     Named{Kind::Remove, placed.option,
                           std::as_const(*placed.option.get()).definition().tag(), std::string()});
    }

    /// Cuts an option and pastes it back into its container, or elsewhere: into a container chosen
    /// outright or where pasteTarget() puts it beside a selected option.
    bool _cutAndPaste(bool back) {
        const std::vector<Placed> options = _options();
        if (options.empty())
            return true;
        const Placed placed = _pick(options);
        const uint32_t tag = std::as_const(*placed.option.get()).definition().tag();
        const std::string clipboard = CDocument::clipboardText(*placed.option.get());
        const std::string beforeCut = m_document.text();
        const std::vector<Child> childrenBefore = _children(placed.container);
        const size_t index = _indexOf(childrenBefore, placed.option.get());
        const bool raw = _isRaw(*placed.option.get());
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
        _cutOver();
        if (!change.failure.empty()) {
            _outcome("put back: " + change.failure);
            if (_text() != beforeCut)
                return _fail("e",
                             "a refused Paste of the last Cut does not give the document before the Cut back",
                             beforeCut, _text());
            return _opensAgain(afterCut);
        }
        _outcome(change.modified ? "done" : "nothing to do");
        if (!_checkDone(change, afterCut, around, Named{Kind::Add, CGeneralPtr<COption>(), tag, clipboard},
                        target))
            return false;
        // Raw bytes go wherever their tag path lies, and come as the bytes they were.
        if (raw && change.selected.isValid() &&
            (!_isRaw(*change.selected.get()) ||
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
                   Named{Kind::Remove, placed.option, std::as_const(*placed.option.get()).definition().tag(),
                         std::string()},
                   &done))
            return false;
        return !done || _cutTaken(std::move(before), placed, clipboard);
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
        /// The memories of options made bytes the document kept.
        size_t memories = 0;
        /// Where the option stood.
        std::vector<size_t> place;
    };
    BeforeCut _beforeCut(const Placed& placed) const {
        const uint32_t tag = std::as_const(*placed.option.get()).definition().tag();
        BeforeCut before{_counts(),
                         _offences(),
                         allOffences(m_document),
                         Child{placed.option, placed.option->string(), tlvBytes(*placed.option.get())},
                         _vendorOf(placed.container.get(), tag),
                         _text(),
                         m_document.rememberedOptions(),
                         _placeOf(placed.option)};
        return before;
    }

    /// A Cut was done: its option is on the clipboard, and back with a refused Paste of it. The Cut
    /// before it is over, and with it the document without that one.
    bool _cutTaken(BeforeCut before, const Placed& placed, const std::string& clipboard) {
        const uint32_t tag = std::as_const(*placed.option.get()).definition().tag();
        m_cutOption = placed.option;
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
        const uint32_t tag = std::as_const(*placed.option.get()).definition().tag();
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
            return _asWithoutCut(false, before);
        }
        if (change.failure.empty()) {
            _outcome(change.modified ? "done" : "nothing to do");
            return _fail("p", "a Paste into a place that may not hold the option is taken", before, _text());
        }
        _outcome("put back: " + change.failure);
        if (!_asWithoutCut(true, before))
            return false;
        _cutOver();
        if (!standing)
            return _opensAgain(before);
        const bool selector = _isSelector(container.get(), m_cutTag);
        const std::string moved = _othersKept(around, Kind::Add, CGeneralPtr<COption>(), change, selector);
        if (!moved.empty())
            return _fail("p", moved, before, _text());
        // Under the same vendor it is the option cut; under another, the bytes it wrote read anew.
        const std::vector<Child> children = _children(container);
        const Child& back = children[_indexOf(children, change.selected.get())];
        if (_vendorOf(container.get(), m_cutTag) == m_cutVendor ? back.text != m_cut.text
                                                                : back.bytes != m_cut.bytes)
            return _fail("p",
                         "the cut option went back as " + _quoted(back.text) + " (" + hexOf(back.bytes) +
                             "), not as " + _quoted(m_cut.text) + " (" + hexOf(m_cut.bytes) + ")",
                         before, _text());
        return _instancesKept(around, before, &m_countsBeforeCut) && _opensAgain(before);
    }

    /// A Cut inside a container, then an edit that makes the container anew, then a Paste of the cut into
    /// a place that refuses it: the document is the one the same edits give without the Cut (check p).
    /// Where the vendor of the container was set to another, it is set back after the Paste and the
    /// document must be the one before the Cut; where the container's value was typed whole (as it stands
    /// without the option, and at times without a sibling or with the option again), what was typed is all
    /// the container holds: nothing goes back, and the refusal says that the option stays on the clipboard.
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
            if (_isSelector(candidate.container.get(),
                            std::as_const(*candidate.option.get()).definition().tag()) &&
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
        bool done = false;
        if (!_cutKept(placed, done))
            return false;
        if (!done)
            return true;

        // Typed whole, the container leaves out a sibling, or holds the option cut again: else the text would
        // be the container's own and change nothing. It is worked out on a copy of the container.
        std::string whole;
        if (!byVendor) {
            const CGeneralPtr<COption> copy = container->clone(container->context(), container->parent());
            Options& children = copy->storage<Options>();
            if (children.empty() || m_choices.below(3) == 0)
                children.push_back(placed.option);
            else
                children.erase(children.begin() + m_choices.below(static_cast<uint32_t>(children.size())));
            whole = copy->string();
        }
        std::string vendorBefore;
        if (byVendor) {
            vendorBefore = identifier.option->string();
            const char* const kVendors[] = {"00-00-01", "FF-FF-FF", "00-10-95"};
            std::string other = kVendors[m_choices.below(3)];
            if (other == vendorBefore)
                other = other == kVendors[0] ? kVendors[1] : kVendors[0];
            m_script.push_back("set " + _where(identifier.option) + " to " + _quoted(other));
            if (!_edit(Op{Op::Kind::Set, identifier.container, identifier.option, {}, other},
                       Named{Kind::Set, identifier.option,
                             std::as_const(*identifier.option.get()).definition().tag(), std::string()},
                       &done))
                return false;
        } else {
            m_script.push_back("set " + _where(container) + " to " + _quoted(whole) +
                               ", a container typed whole");
            if (!_edit(Op{Op::Kind::Set, outer.container, container, {}, whole},
                       Named{Kind::Set, container, std::as_const(*container.get()).definition().tag(),
                             std::string()},
                       &done))
                return false;
        }
        if (!done)
            return _note("the container was not made anew");
        const CGeneralPtr<COption> made = byVendor ? CGeneralPtr<COption>() : m_change.selected;
        if (!byVendor && !made.isValid())
            return _note("the container typed whole is nowhere to be seen");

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
                   Named{Kind::Set, identifier.option,
                         std::as_const(*identifier.option.get()).definition().tag(), std::string()}))
            return false;
        if (m_thrown.threw)
            return true;
        if (_text() != before)
            return _fail(
                "p", "the vendor set back after a refused Paste does not give the document before the Cut",
                before, _text());
        return true;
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
                if (CDocumentRules::holdsOthers(*option.option.get()))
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
                          Named{Kind::Set, placed.option, definition->tag(), std::string()})
                  : _edit(Op{Op::Kind::Insert, placed.container, CGeneralPtr<COption>(), definition, text},
                          Named{Kind::Add, CGeneralPtr<COption>(), definition->tag(), std::string()})))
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
                (_selectorIn(twin.root().get(), container.get(), d->tag()) ? selectors : others).push_back(d);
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
            const uint32_t tag = definition->tag();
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
        _outcome(thrown.threw              ? "refused: " + thrown.text
                 : !change.failure.empty() ? "put back: " + change.failure
                 : change.modified         ? "done"
                                           : "nothing to do");
        if (m_withoutCut) {
            const std::string apart = m_withoutCut->play(replay, thrown.threw);
            if (!apart.empty())
                _apart(apart);
        }
        if (thrown.threw) {
            if (_text() != before)
                return _fail("b", "a refused step changed the document", before, _text());
            // A Paste of the last Cut refused whole: the option stays cut, or is gone with its container.
            if (op.kind == Op::Kind::Paste && !m_pendingCut.empty() && op.text == m_pendingCut)
                return _asWithoutCut(false, before);
            return true;
        }
        if (done != nullptr)
            *done = change.modified;
        return _checkDone(change, before, around, named, container);
    }

    bool _checkDone(const CDocument::Change& change, const std::string& before, const Around& around,
                    const Named& named, const CGeneralPtr<COption>& container) {
        if (!change.failure.empty()) {
            // A copy of the same text as a Cut not pasted yet is that Cut's to the document: refused, the
            // cut option goes back where it was.
            if (named.clipboard.empty() || named.clipboard != m_pendingCut)
                return _fail(
                    "e", "an edit that is not a Paste of the last Cut reports a failure: " + change.failure,
                    before, _text());
            if (!_asWithoutCut(true, before))
                return false;
            _cutOver();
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
        m_withoutCut = std::make_unique<DocumentWithoutCut>(std::move(without), cut.place);
        m_noWithoutCut.clear();
        return true;
    }

    /// The comparison with the document without the Cut ends, noted in the script.
    void _apart(const std::string& why) {
        _aside("no longer compared without the Cut: " + why);
        m_withoutCut.reset();
        m_noWithoutCut = why;
    }

    /// Check p: a Paste of the last Cut was refused; `putBack` says whether the option went back, else the
    /// Paste threw and the option stays cut (or is gone with its container). The document is the one the
    /// edits since the Cut give without it: where the option went back or is gone, the whole of it; where
    /// it stays cut, that one but for the option cut, and the document without the Cut goes on, for a
    /// Paste after.
    bool _asWithoutCut(bool putBack, const std::string& before) {
        DocumentWithoutCut::Tally& tally = DocumentWithoutCut::tally(m_spec);
        ++tally.refused;
        if (!m_withoutCut) {
            ++tally.apart[m_noWithoutCut];
            return true;
        }
        DocumentWithoutCut& without = *m_withoutCut;
        const std::string there =
            "; without the Cut the document is\n" + _indented(without.document().text());
        if (putBack && without.gone())
            return _fail(
                "p", "the cut option went back though its container was deleted or typed whole since" + there,
                before, _text());
        const bool stays = !putBack && !without.gone();
        if (stays && !without.follows()) {
            ++tally.apart["the option that stands for the cut one is not followed there"];
            return true;
        }
        const std::string differences = without.differences(m_document, stays);
        if (!differences.empty())
            return _fail("p", differences, before, _text());
        ++tally.compared[putBack ? "put back" : stays ? "kept cut" : "gone with its container"];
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

    /// Runs the step; the system's exception is a refusal, anything else a fault.
    template <typename Step> Thrown _attempt(Step step) {
        try {
            step();
            return Thrown{};
        } catch (CException& e) {
            return Thrown{true, e.text()};
        } catch (std::exception& e) {
            return Thrown{true, std::string("not the system's exception: ") + e.what()};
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
    /// What the step did beside the document, said on its line.
    bool _aside(const std::string& what) {
        m_script.back() += " (" + what + ")";
        return true;
    }

    // ---- The document ----

    std::string _text() const {
        try {
            return m_document.text();
        } catch (CException& e) {
            return "(no text: " + e.text() + ")";
        }
    }

    /// Whether a container with a vendor identifier holds the container, at any depth.
    bool _isVendorHeld(const COption* container) const {
        for (const Placed& candidate : _options())
            if (candidate.container.get() != container &&
                _isSelector(candidate.container.get(),
                            std::as_const(*candidate.option.get()).definition().tag()) &&
                holdsBelow(*candidate.container.get(), container))
                return true;
        return false;
    }

    bool _isRoot(const CGeneralPtr<COption>& container) const {
        return container.get() == m_document.root().get();
    }
    static bool _isRaw(const COption& option) { return option.definition().type().type() == OPTION_RAW; }

    /// A container for an edit: the top level has the most definitions by far, the edits that move
    /// vendors happen below it.
    CGeneralPtr<COption> _someContainer(const std::vector<CGeneralPtr<COption>>& containers) {
        return containers.size() > 1 && m_choices.below(4) != 0
                   ? containers[1 + m_choices.below(static_cast<uint32_t>(containers.size() - 1))]
                   : containers[0];
    }

    /// The vendor under which an option of the tag is read in the container, as a text.
    std::string _vendorOf(const COption* container, uint32_t tag) const {
        return vendorIn(m_document, container, tag);
    }
    uint32_t _count(const COption* container, uint32_t tag) const {
        return m_document.rules().count(container, tag);
    }

    /// Where the option stands, from the top: the index in the root, in that option, and so on; none for
    /// the root.
    std::vector<size_t> _placeOf(const CGeneralPtr<COption>& option) const {
        std::vector<size_t> place;
        placeBelow(m_document.root(), option.get(), place);
        return place;
    }
    /// A document of the same text, for an edit to be played beside the script's.
    std::unique_ptr<CDocument> _twin() const {
        auto twin = std::make_unique<CDocument>(m_profiles);
        twin->open(_text(), "twin.cfg");
        return twin;
    }
    /// The same where the text has blanks or tabs around it, to play it trimmed; none otherwise.
    std::unique_ptr<CDocument> _twinIfPadded(const std::string& text) const {
        return _trimmed(text) != text ? _twin() : nullptr;
    }
    static std::string _trimmed(const std::string& text) {
        const size_t first = text.find_first_not_of(" \t");
        return first == std::string::npos ? std::string()
                                          : text.substr(first, text.find_last_not_of(" \t") - first + 1);
    }

    /// Bytes for a raw option: none, one and up to five.
    std::string _someBytes() {
        std::vector<uint8_t> bytes(m_choices.below(6));
        for (uint8_t& byte : bytes)
            byte = static_cast<uint8_t>(m_choices.below(256));
        std::string text;
        for (const uint8_t byte : bytes)
            text += (text.empty() ? "" : "-") + hexOf(byte);
        return text;
    }
    /// A tag for raw bytes in the container: one its definitions hold, one of its children's, one that
    /// names the vendor, or any.
    uint32_t _rawTag(const CGeneralPtr<COption>& container) {
        std::vector<uint32_t> tags;
        switch (m_choices.below(4)) {
        case 0:
            try {
                for (const CGeneralPtr<COptionAttributes>& d :
                     m_document.rules().childDefinitions(container.get()))
                    tags.push_back(d->tag());
            } catch (CException&) {
            }
            break;
        case 1:
            for (const CGeneralPtr<COption>& child : container->storage<Options>())
                tags.push_back(std::as_const(*child.get()).definition().tag());
            break;
        case 2:
            tags = m_document.rules().vendorTags(container.get());
            break;
        default:
            break;
        }
        return tags.empty() ? m_choices.below(256)
                            : tags[m_choices.below(static_cast<uint32_t>(tags.size()))];
    }
    /// The clipboard text of raw bytes of the tag right below the container: the name is the tag.
    std::string _rawClipboard(const CGeneralPtr<COption>& container, uint32_t tag,
                              const std::string& bytes) const {
        CTagPath path = _isRoot(container) ? CTagPath() : COption::tagPath(container.get());
        path += tag;
        return path.string() + "\n" + std::to_string(tag) + "\n" + bytes;
    }
    /// A TLV no definition may hold: bytes of a defined top-level tag, or a sub-option of a vendor
    /// container of the general extension or of another vendor; written by a raw option of a document
    /// of the profile, whose header the tag's own. Nothing where the profile has no such tag.
    std::optional<std::vector<uint8_t>> _craftedTlv() {
        std::vector<CGeneralPtr<COptionAttributes>> definitions;
        try {
            definitions = m_document.rules().childDefinitions(m_document.root().get());
        } catch (CException&) {
        }
        if (definitions.empty())
            return std::nullopt;
        const uint32_t tag = definitions[m_choices.below(static_cast<uint32_t>(definitions.size()))]->tag();
        std::string value = _someBytes();
        if (tag == 43 && m_choices.below(2) == 0) {
            const std::string bytes = _someBytes();
            value = std::string(m_choices.below(2) == 0 ? "08-03-FF-FF-FF-" : "08-03-00-10-95-") +
                    hexOf(1 + m_choices.below(254)) + "-" + hexOf((bytes.size() + 1) / 3) +
                    (bytes.empty() ? "" : "-" + bytes);
        }
        CDocument maker(m_profiles);
        maker.create(m_spec);
        try {
            const CDocument::Change change =
                maker.paste(maker.root(), std::to_string(tag) + "\n" + std::to_string(tag) + "\n" + value);
            return tlvBytes(*change.selected.get());
        } catch (CException&) {
            return std::nullopt;
        }
    }

    /// The offences a typed edit makes by design: more than one value where the definition takes one,
    /// as Save and Open make it of such a text; the document lists it.
    static bool _stillTaken(const CDocumentRules::Offence& o) { return o.allowed == "one value"; }

    /// Every offence of the document a typed edit must not add, in a sorted list.
    std::vector<std::string> _offences() const {
        std::vector<std::string> found;
        try {
            for (const CDocumentRules::Offence& o : m_document.offences())
                // An expression's number is checked where it is worked out: an edit takes it and the
                // document lists it.
                if (o.value.rfind('[', 0) != 0 && !_stillTaken(o))
                    found.push_back(offenceText(o));
        } catch (CException& e) {
            found.push_back("(no offences: " + e.text() + ")");
        }
        std::sort(found.begin(), found.end());
        return found;
    }

    /// Every option of the document with its container, in document order.
    std::vector<Placed> _options() const {
        std::vector<Placed> found;
        _collect(m_document.root(), found);
        return found;
    }
    static void _collect(const CGeneralPtr<COption>& container, std::vector<Placed>& found) {
        for (const CGeneralPtr<COption>& child : container->storage<Options>()) {
            found.push_back(Placed{container, child});
            if (CDocumentRules::holdsOthers(*child.get()))
                _collect(child, found);
        }
    }
    /// One of the options, raw bytes or a vendor identifier now and then where there is one: the edits of
    /// those move the vendor of their siblings.
    Placed _pick(const std::vector<Placed>& options) {
        // Raw bytes a time in four: a Paste takes them back wherever their tag path lies.
        if (m_choices.below(4) == 0) {
            std::vector<Placed> raw;
            for (const Placed& placed : options)
                if (_isRaw(*placed.option.get()))
                    raw.push_back(placed);
            if (!raw.empty())
                return raw[m_choices.below(static_cast<uint32_t>(raw.size()))];
        }
        if (m_choices.below(3) == 0) {
            std::vector<Placed> selectors;
            for (const Placed& placed : options)
                if (_isSelector(placed.container.get(),
                                std::as_const(*placed.option.get()).definition().tag()))
                    selectors.push_back(placed);
            if (!selectors.empty())
                return selectors[m_choices.below(static_cast<uint32_t>(selectors.size()))];
        }
        return options[m_choices.below(static_cast<uint32_t>(options.size()))];
    }

    /// The root and every option that holds others.
    std::vector<CGeneralPtr<COption>> _containers() const {
        std::vector<CGeneralPtr<COption>> found{m_document.root()};
        for (const Placed& placed : _options())
            if (CDocumentRules::holdsOthers(*placed.option.get()))
                found.push_back(placed.option);
        return found;
    }

    CGeneralPtr<COptionAttributes> _definitionOf(const Placed& placed) const {
        try {
            return m_document.definitionOf(placed.container.get(), *placed.option.get());
        } catch (CException&) {
            return CGeneralPtr<COptionAttributes>(new COptionAttributes(placed.option->definition()));
        }
    }

    bool _isSelector(const COption* container, uint32_t tag) const {
        return _selectorIn(m_document.root().get(), container, tag);
    }
    /// Whether an option of the tag names the vendor of its siblings in the container of the document
    /// of the root.
    static bool _selectorIn(const COption* root, const COption* container, uint32_t tag) {
        if (container == nullptr || container == root)
            return false;
        const std::vector<uint32_t> tags =
            CVendorIDResolver(const_cast<COption*>(container), nullptr).innerTags();
        return std::find(tags.begin(), tags.end(), tag) != tags.end();
    }

    /// The children of the container with their texts and bytes.
    static std::vector<Child> _children(const CGeneralPtr<COption>& container) {
        std::vector<Child> found;
        for (const CGeneralPtr<COption>& child : container->storage<Options>())
            found.push_back(Child{child, child->string(), tlvBytes(*child.get())});
        return found;
    }
    static size_t _indexOf(const std::vector<Child>& children, const COption* option) {
        const auto found = std::find_if(children.begin(), children.end(),
                                        [option](const Child& c) { return c.option.get() == option; });
        return static_cast<size_t>(found - children.begin());
    }

    /// The containers from the root down to the container, each with its children.
    Around _around(const CGeneralPtr<COption>& container) const {
        Around around;
        if (!_chain(m_document.root(), container.get(), around.chain))
            around.chain = {m_document.root()};
        for (const CGeneralPtr<COption>& level : around.chain)
            around.levels.push_back(_children(level));
        around.counts = _counts();
        around.offences = _offences();
        return around;
    }
    Counts _counts() const {
        Counts counts;
        for (const CGeneralPtr<COption>& container : _containers()) {
            std::map<uint32_t, uint32_t> tags;
            for (const CGeneralPtr<COption>& child : container->storage<Options>())
                ++tags[std::as_const(*child.get()).definition().tag()];
            counts.emplace_back(container, std::move(tags));
        }
        return counts;
    }
    static bool _chain(const CGeneralPtr<COption>& from, const COption* container,
                       std::vector<CGeneralPtr<COption>>& chain) {
        chain.push_back(from);
        if (from.get() == container)
            return true;
        for (const CGeneralPtr<COption>& child : from->storage<Options>())
            if (CDocumentRules::holdsOthers(*child.get()) && _chain(child, container, chain))
                return true;
        chain.pop_back();
        return false;
    }

    /// Where the option stands, for the script: its place from the top ("@2/0": the first child of the
    /// third line), its tag path and its name; "the top level" for the root.
    std::string _where(const CGeneralPtr<COption>& option) const {
        if (option.get() == m_document.root().get())
            return "the top level";
        std::vector<size_t> indexes;
        std::string place = placeBelow(m_document.root(), option.get(), indexes) ? std::string() : "?";
        for (const size_t index : indexes)
            place += (place.empty() ? "" : "/") + std::to_string(index);
        const COptionAttributes& definition = std::as_const(*option.get()).definition();
        return "@" + place + " (" + COption::tagPath(option.get()).string() + " " + definition.name() + ")";
    }

    // ---- Values ----

    /// A value text at the edges: of the definition's range, of the field widths, expressions, byte
    /// sequences of 0, 1, 3 and 5 bytes, strings; no text at all, mostly, for a container; a vendor
    /// often for a vendor identifier (a selector of its container).
    std::string _valueText(const COptionAttributes& definition, bool selector) {
        std::string text = _bareValueText(definition, selector);
        // Blanks and tabs around a value, a text in four, are no part of it.
        if (m_choices.below(4) == 0) {
            static const char* const kBlanks[] = {"", " ", "\t", " \t", "\t  "};
            text = kBlanks[m_choices.below(5)] + text + kBlanks[m_choices.below(5)];
        }
        return text;
    }
    std::string _bareValueText(const COptionAttributes& definition, bool selector) {
        // Blanks alone, numbers at the field widths, expressions, byte sequences, strings, addresses, SNMP
        // objects, a line end inside a value.
        static const char* const kTexts[] = {
            "",
            " ",
            "\t",
            " \t ",
            "0",
            "-1",
            "255",
            "256",
            "65536",
            "4294967296",
            "[2+3]",
            "[0-1]",
            "[16777216]",
            "[1000*8]",
            "[1, 2]",
            "FF-FF-FF",
            "00-10-95",
            "00-10-95-00-01",
            "07",
            "\"quoted text\"",
            "\"\"",
            "abc",
            "1, 2",
            "x[5]",
            "\"a}b\"",
            "0x10",
            "10.0.0.1",
            "2001:db8::2",
            "00-11-22-33-44-55",
            "1.3.6.1;integer=5",
            "1.3.6.1.2.1.1.6.0;string=a, b",
            "[2+\n3]",
            "\"a\nb\"",
        };
        // Sub-options of a vendor container by number and by name, the identifier after them, an
        // expression, a value where sub-options belong.
        static const char* const kContainers[] = {
            "{ 8 = FF-FF-FF }, { 1 = 00-00-00-07 }",
            "{ 1 = 00-00-00-07 }, { VendorIdentifier = FF-FF-FF }",
            "{ VendorIdentifier = 00-10-95 }, { 3 = 01 }",
            "{ CMLoadBalancingPolicyID = [2+3] }",
            "{ 1 = 01 }, { 1 = 02 }",
            "{ }",
            "{ VendorIdentifier = FF-FF-FF }, { VendorIdentifier = 00-11-22-33-44-55 }",
            "{ VendorIdentifier = FF-FF }",
            "{ VendorIdentifier = FF-FF-FF }, { 8 = 00-10-95 }",
            // A missing comma after an expression: the expression ends at its own bracket, and the line is
            // refused as it is without the expressions.
            "{ VlanID = [1+1] } } { ServiceFlowId = [2+2] }",
            "{ IEEE8021PQClassifier = { VlanID = [1+1] } } { ServiceFlowId = [2+2] }, { ServiceFlowId = 2 }",
            "{ CMLoadBalancingPolicyID = [2+3] } { CMLoadBalancingPriority = 1 }",
        };
        if (definition.type().isContainer()) {
            const uint32_t pick = m_choices.below(8);
            if (pick < 4)
                return std::string();
            if (pick < 7)
                return kContainers[m_choices.below(sizeof kContainers / sizeof kContainers[0])];
        }
        // A vendor identifier names the general extension, another vendor, one of a length no vendor has.
        static const char* const kVendors[] = {"FF-FF-FF", "00-10-95", "00-10-95-00-01", "", "[0xFFFFFF]"};
        if (selector && m_choices.below(2) == 0)
            return kVendors[m_choices.below(sizeof kVendors / sizeof kVendors[0])];
        if (definition.type().isInteger() && m_choices.below(2) == 0) {
            const CIntegerRange range = CDocumentRules::range(definition);
            switch (m_choices.below(4)) {
            case 0:
                return range.lowest().string();
            case 1:
                return range.highest().string();
            case 2:
                return _beside(range.lowest(), false);
            default:
                return _beside(range.highest(), true);
            }
        }
        return kTexts[m_choices.below(sizeof kTexts / sizeof kTexts[0])];
    }
    /// The number one above or below.
    static std::string _beside(const CIntegerRange::Number& n, bool above) {
        if (n.negative == above) {
            // Towards 0.
            if (n.magnitude == 1 && n.negative)
                return "0";
            return CIntegerRange::Number{n.negative, n.magnitude - 1}.string();
        }
        if (n.magnitude == std::numeric_limits<uint64_t>::max())
            return n.negative ? "-18446744073709551616" : "18446744073709551616";
        if (n.magnitude == 0 && !above)
            return "-1";
        return CIntegerRange::Number{n.negative, n.magnitude + 1}.string();
    }

    /// The text in quotes, a tab and a line end shown as such.
    static std::string _quoted(const std::string& text) {
        std::string shown;
        for (const char c : text)
            shown += c == '\t' ? "\\t" : c == '\n' ? "\\n" : std::string(1, c);
        return "'" + shown + "'";
    }
    static std::string _shown(const std::string& byte) {
        if (byte == "\n")
            return "'\\n'";
        if (byte == "\t")
            return "'\\t'";
        if (byte.empty() || static_cast<unsigned char>(byte[0]) < 0x20 ||
            static_cast<unsigned char>(byte[0]) > 0x7E)
            return "0x" + (byte.empty() ? std::string("?") : hexOf(static_cast<unsigned char>(byte[0])));
        return "'" + byte + "'";
    }
    static std::string _indented(const std::string& text) {
        std::string out = "    ";
        for (const char c : text) {
            out += c;
            if (c == '\n')
                out += "    ";
        }
        return out.substr(0, out.size() -
                                 (out.size() >= 4 && out.compare(out.size() - 4, 4, "    ") == 0 ? 4 : 0)) +
               (text.empty() || text.back() != '\n' ? "\n" : "");
    }
    static std::string _joined(const std::vector<std::string>& texts) {
        std::string out;
        for (const std::string& text : texts)
            out += "{ " + text + " }\n";
        return out;
    }

    const CDocument::Profiles& m_profiles;
    std::string m_spec;
    EditChoices& m_choices;
    Report m_report;
    std::string m_label;
    CDocument m_document;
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
    /// The option the last Cut took out.
    CGeneralPtr<COption> m_cutOption;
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

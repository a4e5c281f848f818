// ImportRoundTripTest.cpp - the property of import: random documents made from every shipped profile's
// definitions read back from their text, and come back from their generated boot file with the same text
// and, generated again, the same bytes.
#include "DocsisFixture.h"
#include "FileBody.h"
#include "FileChecks.h"
#include "ImportFile.h"
#include "ShippedWorld.h"
#include "dhcp_base/CAbstractIO.h"
#include "dhcp_base/CFindHelper.h"
#include "dhcp_base/COptionInputContext.h"
#include "dhcp_base/COptionLookup.h"
#include "dhcp_base/COptionOutputContext.h"
#include "docsis_base/CDocument.h"
#include "docsis_base/CReadOtherwiseCheck.h"
#include "support/CaseName.h"
#include "support/ExpectException.h"
#include "support/HexBytes.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cstdint>
#include <cstdio>
#include <map>
#include <ostream>
#include <random>
#include <string>
#include <vector>

namespace tav::test {
namespace {

/// Makes random documents of one profile from its definitions (vendor 0, those a user may add). The same
/// seed makes the same document, so a failure names the seed that makes it again.
class DocumentMaker {
public:
    struct Options {
        /// Values longer than one length field (strings and byte sequences without an upper bound, SNMP
        /// string values under TLV 11 in pieces and under TLV 64 after its two-byte length).
        bool longValues = false;
        /// Vendor-specific options: the general extension (FF-FF-FF) with its sub-options, or another
        /// vendor's identifier alone.
        bool vendorOptions = false;
        /// Keeps documents where an option of exactly the largest length (or a multiple) is followed by
        /// an option of its tag. The import keeps such neighbours apart where each stands as an option of
        /// its own; a value that is itself split at a sub-option's edge cannot be told from them.
        bool largestNeighbours = false;
        /// Now and then a string, byte sequence or container with nothing in it, at any depth: written
        /// as its tag and a zero length.
        bool emptyValues = false;
    };

    DocumentMaker(CDocsisContext& context, const Options& options) : m_options(options) {
        const CGeneralPtr<COptionLookup> lookup = context.docsisMediator()->optionLookup();
        for (auto entry = lookup->begin(); entry != lookup->end(); ++entry) {
            const COptionAttributes* definition = entry->second.get();
            const CTagPath& path = entry->first.tagPath();
            const bool general = entry->first.vendorId() == CVendorID(kGeneralExtension);
            if ((!(entry->first.vendorId() == CVendorID(0)) && !general) || path.size() == 0 ||
                definition->userDefinable().state() == CUserDefinable::DISALLOWED || !_makeable(*definition))
                continue;
            // Generator settings above the type byte never reach the file.
            if (path.size() == 1 && path[0] > kLargestFileTag)
                continue;
            // The general extension's sub-options are defined for its vendor identifier alone.
            (general ? m_general
                     : m_children)[std::vector<uint32_t>(path.data(), path.data() + path.size() - 1)]
                .push_back(definition);
        }
    }

    /// A document of up to count top-level options, one "option Name = value" line each.
    std::string document(uint32_t seed, size_t count) {
        m_random.seed(seed);
        std::string text;
        std::map<const COptionAttributes*, int32_t> used;
        const COptionAttributes* previous = nullptr;
        for (size_t i = 0; i < count; ++i) {
            // Now and then the same option again, so that pieces of a long value meet a neighbour.
            const COptionAttributes* definition =
                previous != nullptr && _chance(20) ? previous : _pick({}, 0);
            if (definition == nullptr)
                break;
            const int32_t limit = definition->maxInstances();
            if (limit > 0 && used[definition] >= limit)
                continue;
            ++used[definition];
            previous = definition;
            text += "option " + definition->name() + " = " + _value(*definition, 0) + "\n";
        }
        return text;
    }

private:
    static constexpr uint32_t kLargestFileTag = 254;
    static constexpr int kDeepest = 4;
    static constexpr uint32_t kVendorSpecific = 43;
    static constexpr uint32_t kVendorIdentifier = 8;
    static constexpr uint8_t kHighByte = 0xC3;
    static constexpr int32_t kGeneralExtension = 0xFFFFFF;

    /// The kinds whose value text the maker writes: every kind the shipped profiles use.
    static bool _makeable(const COptionAttributes& definition) {
        const int32_t type = definition.type().type();
        return definition.type().isInteger() || type == OPTION_STRING || type == OPTION_BYTE_SEQUENCE ||
               type == OPTION_IPADDRESS || type == OPTION_SNMP_OID || type == OPTION_SUBENCODED ||
               type == OPTION_CONTROL;
    }

    size_t _below(size_t bound) { return std::uniform_int_distribution<size_t>(0, bound - 1)(m_random); }
    int64_t _between(int64_t low, int64_t high) {
        return std::uniform_int_distribution<int64_t>(low, high)(m_random);
    }
    bool _chance(int percent) { return _between(1, 100) <= percent; }

    /// The length of a string or byte sequence: within the definition's bounds where it sets them, now
    /// and then longer than one length field where it sets no upper one.
    size_t _length(const CElementAttributes& element) {
        const bool bounded = element.maxValue() != CElementAttributes::kNoMaximum;
        const int64_t low = element.minValue() != CElementAttributes::kNoMinimum ? element.minValue() : 1;
        if (!bounded && m_options.longValues && _chance(20)) {
            // The edges of the pieces a long value is written in, and lengths between them.
            static const size_t edges[] = {253, 254, 255, 508, 509};
            return _chance(50) ? edges[_below(std::size(edges))] : static_cast<size_t>(_between(256, 700));
        }
        const int64_t high = bounded ? element.maxValue() : std::max<int64_t>(low, 24);
        return static_cast<size_t>(_between(std::max<int64_t>(low, 1), std::max<int64_t>(high, 1)));
    }

    std::string _integer(const COptionAttributes& definition) {
        const CElementAttributes& element = definition.elementAttributes();
        const uint32_t width = definition.type().width();
        const int64_t top = width < 4 ? (int64_t{1} << (8 * width)) - 1 : 0xFFFFFFFFLL;
        const int64_t low = element.minValue() != CElementAttributes::kNoMinimum ? element.minValue() : 0;
        const int64_t high = element.maxValue() != CElementAttributes::kNoMaximum ? element.maxValue() : top;
        return std::to_string(_between(low, std::max(low, high)));
    }

    std::string _bytes(size_t count) {
        std::string text;
        for (size_t i = 0; i < count; ++i) {
            const uint8_t byte = static_cast<uint8_t>(_between(0, 255));
            text += (i > 0 ? "-" : "") + hexText(&byte, 1);
        }
        return text;
    }

    /// Mostly letters, now and then any printable character: quotes, backslashes, braces and commas too.
    std::string _text(size_t count) {
        std::string text;
        for (size_t i = count; i > 0; --i)
            text += _chance(85) ? static_cast<char>('a' + _between(0, 25))
                                : static_cast<char>(_between(0x20, 0x7E));
        return text;
    }

    /// A string option's value in double quotes: printable characters escaped where they must be, and now
    /// and then any other byte but 00 as a hex escape.
    std::string _stringText(size_t count) {
        std::string text;
        for (const char c : _text(count)) {
            const uint8_t byte = static_cast<uint8_t>(_between(1, 255));
            text += _chance(4) ? "\\x" + hexText(&byte, 1) : _escaped(std::string(1, c));
        }
        return text;
    }

    static std::string _escaped(const std::string& text) {
        std::string escaped;
        for (const char c : text)
            escaped += c == '"' || c == '\\' ? std::string("\\") + c : std::string(1, c);
        return escaped;
    }

    /// A binding whose text holds a comma, a quote, a brace or blanks at an end stands in double quotes,
    /// with its escapes; a bare one keeps its backslashes as they stand.
    static std::string _quotedBinding(const std::string& text) {
        const bool quoted = text.find_first_of(",\"{}") != std::string::npos || text.back() == ' ';
        return quoted ? "\"" + _escaped(text) + "\"" : text;
    }

    bool _empty() { return m_options.emptyValues && _chance(8); }

    /// An IPv6 address in its shortest form: the longest run of two or more zero groups (the first of
    /// equal ones) written "::", the groups in lower-case hex without leading zeros.
    std::string _ipv6() {
        uint32_t groups[8];
        for (uint32_t& group : groups)
            group = _chance(40) ? 0 : static_cast<uint32_t>(_between(1, 0xFFFF));
        size_t runStart = 8, runLength = 1;
        for (size_t i = 0; i < 8;) {
            size_t j = i;
            while (j < 8 && groups[j] == 0)
                ++j;
            if (j - i > runLength) {
                runStart = i;
                runLength = j - i;
            }
            i = j == i ? i + 1 : j;
        }
        std::string text;
        for (size_t i = 0; i < 8; ++i) {
            if (i == runStart) {
                text += "::";
                i += runLength - 1;
                continue;
            }
            char group[8];
            std::snprintf(group, sizeof group, "%x", groups[i]);
            text += (text.empty() || text.back() == ':' ? "" : ":") + std::string(group);
        }
        return text;
    }

    std::string _address(const COptionAttributes& definition) {
        const std::vector<uint32_t>& widths = definition.addressWidths();
        const bool ipv4 = widths.empty() || widths[_below(widths.size())] == 4;
        if (!ipv4)
            return _chance(30) ? "2001:db8::" + std::to_string(_between(1, 9999)) : _ipv6();
        return _ipv4();
    }

    std::string _ipv4() {
        std::string text;
        for (int i = 0; i < 4; ++i)
            text += (i > 0 ? "." : "") + std::to_string(_between(0, 255));
        return text;
    }

    /// The length of an SNMP string value: mostly short; with long values now and then one whose binding
    /// ends near the largest one-byte length, or one longer than it (in pieces, or after a two-byte
    /// length field where the option has one).
    size_t _snmpLength(const COptionAttributes& definition) {
        if (!m_options.longValues || !_chance(25))
            return _length(definition.elementAttributes()) % 40 + 1;
        return _chance(40) ? static_cast<size_t>(_between(225, 245))
                           : static_cast<size_t>(_between(246, 3000));
    }

    /// A binding of one of the value types the files carry, in its text form.
    std::string _binding(const COptionAttributes& definition) {
        const std::string oid = "1.3.6.1.2.1.1." + std::to_string(_between(1, 9)) + ".0;";
        // "uinteger" is not among them: it is written with the gauge's tag, so it comes back as a gauge.
        switch (_below(8)) {
        case 0:
            return oid + "integer=" + std::to_string(_between(-2147483648LL, 2147483647LL));
        case 1:
            return _quotedBinding(oid + "string=" + _text(_snmpLength(definition)));
        case 2:
            // An octet string of printable bytes reads back as a string: one byte above 7F keeps it bytes.
            return oid + "byte_sequence=" + _bytes(1 + _below(16)) + "-" + hexText(&kHighByte, 1);
        case 3:
            return oid + "ipaddress=" + _ipv4();
        case 4:
            return oid + "counter=" + std::to_string(_between(0, 0xFFFFFFFFLL));
        case 5:
            return oid + "gauge=" + std::to_string(_between(0, 0xFFFFFFFFLL));
        case 6:
            return oid + "timeticks=" + std::to_string(_between(0, 0xFFFFFFFFLL));
        default: {
            // Arcs above 65535 print in hex.
            const uint32_t arc = static_cast<uint32_t>(_between(1, 99999));
            char text[16];
            std::snprintf(text, sizeof text, arc > 0xFFFF ? "0x%x" : "%u", arc);
            return oid + "object_id=1.3.6.1.4.1." + text;
        }
        }
    }

    /// One to three values where the definition holds a list of them.
    template <typename Make> std::string _list(const COptionAttributes& definition, Make make) {
        std::string text = make();
        if (definition.elementAttributes().isArrayed())
            for (size_t i = _below(3); i > 0; --i)
                text += ", " + make();
        return text;
    }

    std::string _value(const COptionAttributes& definition, int depth) {
        const CElementAttributes& element = definition.elementAttributes();
        switch (definition.type().type()) {
        case OPTION_STRING:
            return "\"" + (_empty() ? "" : _stringText(_length(element))) + "\"";
        case OPTION_BYTE_SEQUENCE:
            return _empty() ? "" : _bytes(_length(element));
        case OPTION_IPADDRESS:
            return _list(definition, [&] { return _address(definition); });
        case OPTION_SNMP_OID:
            return _empty() ? "" : _binding(definition);
        case OPTION_SUBENCODED:
            return _empty() ? "" : _container(definition, depth);
        case OPTION_CONTROL:
            return "";
        default:
            return _list(definition, [&] { return _integer(definition); });
        }
    }

    static bool _isContainer(const COptionAttributes& definition) {
        return definition.type().type() == OPTION_SUBENCODED;
    }

    /// A random definition directly below the parent path that can be made at that depth: a container
    /// needs something it can hold and a level left for it.
    /// With general, among the general extension's sub-options of the parent; below those, the
    /// definitions of either kind are found by their parent path.
    const COptionAttributes* _pick(const std::vector<uint32_t>& parent, int depth, bool general = false) {
        const std::vector<const COptionAttributes*>* candidates = nullptr;
        for (const auto* map : {general ? &m_general : &m_children, &m_general}) {
            const auto found = map->find(parent);
            if (candidates == nullptr && found != map->end() && !found->second.empty())
                candidates = &found->second;
        }
        if (candidates == nullptr)
            return nullptr;
        std::vector<const COptionAttributes*> usable;
        for (const COptionAttributes* definition : *candidates)
            if (!_isContainer(*definition) ||
                (depth + 1 < kDeepest && _pick(_key(*definition), depth + 1) != nullptr))
                usable.push_back(definition);
        return usable.empty() ? nullptr : usable[_below(usable.size())];
    }

    static std::vector<uint32_t> _key(const COptionAttributes& definition) {
        const CTagPath& path = definition.tagPath();
        return std::vector<uint32_t>(path.data(), path.data() + path.size());
    }

    std::string _group(const COptionAttributes& child, int depth) {
        return "{ " + child.name() + " = " + _value(child, depth) + " }";
    }

    /// One to three sub-options in brace groups.
    std::string _container(const COptionAttributes& definition, int depth) {
        const std::vector<uint32_t> key = _key(definition);
        const auto own = m_children.find(key);
        const std::vector<const COptionAttributes*> children =
            own != m_children.end() ? own->second : std::vector<const COptionAttributes*>();
        if (definition.tag() == kVendorSpecific && m_options.vendorOptions) {
            // A vendor identifier first: the general extension's sub-options follow it, another vendor's
            // identifier stands alone.
            const auto identifier =
                std::find_if(children.begin(), children.end(),
                             [](const COptionAttributes* c) { return c->tag() == kVendorIdentifier; });
            if (identifier != children.end()) {
                const bool general = _chance(60);
                std::string text =
                    "{ " + (*identifier)->name() + " = " + (general ? "FF-FF-FF" : _bytes(3)) + " }";
                for (size_t i = general ? _below(3) : 0; i > 0; --i) {
                    const COptionAttributes* child = _pick(key, depth + 1, true);
                    if (child != nullptr && child->tag() != kVendorIdentifier)
                        text += ", " + _group(*child, depth + 1);
                }
                return text;
            }
        }
        std::string text;
        for (size_t i = 1 + _below(3); i > 0; --i) {
            const COptionAttributes* child = _pick(key, depth + 1);
            if (child != nullptr)
                text += (text.empty() ? "" : ", ") + _group(*child, depth + 1);
        }
        return text;
    }

    Options m_options;
    std::mt19937 m_random;
    std::map<std::vector<uint32_t>, std::vector<const COptionAttributes*>> m_children;
    std::map<std::vector<uint32_t>, std::vector<const COptionAttributes*>> m_general;
};

/// The length of the option's value as the generator writes it. The option's own length() is a lower
/// bound for some kinds (an SNMP binding counts 4).
uint32_t writtenLength(COption& option) {
    static std::vector<uint8_t> buffer(CBootfileImpl::kBufferSize);
    COptionOutputContext context(&option);
    return static_cast<uint32_t>(
        option.valueOutput(buffer.data(), static_cast<uint32_t>(buffer.size()), &context) - buffer.data());
}

/// The longest piece of a value split under repeated headers of its tag.
uint32_t largestPiece(const COption& option) {
    return option.attributes().lengthWidth() == 2 ? 0xFFFE : 0xFE;
}

/// True when an option whose value ends in a piece of exactly the largest length is followed by an option
/// of its tag: bytes that the pieces of one split value could have made as well.
bool joinsItsNeighbour(const COption& container) {
    const int32_t type = container.attributes().type().type();
    if (type != OPTION_SUBENCODED && type != OPTION_TOPENCODED)
        return false;
    const auto& children = container.storage<COptionChildren>();
    for (size_t i = 0; i < children.size(); ++i) {
        if (joinsItsNeighbour(*children[i]))
            return true;
        if (i + 1 == children.size() ||
            children[i + 1]->attributes().tag() != children[i]->attributes().tag())
            continue;
        const uint32_t largest = largestPiece(*children[i]);
        const uint32_t length = writtenLength(*children[i]);
        if (length > 0 && length % largest == 0)
            return true;
    }
    return false;
}

/// True when a container's value is split right at the edge of one of its sub-options: its pieces read
/// as options of its tag each, as two same-tag neighbours would, and the import keeps them apart.
bool splitsAtASubOption(const COption& container) {
    const int32_t type = container.attributes().type().type();
    if (type != OPTION_SUBENCODED && type != OPTION_TOPENCODED)
        return false;
    static std::vector<uint8_t> buffer(CBootfileImpl::kBufferSize);
    const auto& children = container.storage<COptionChildren>();
    const uint32_t largest = largestPiece(container);
    const bool split = type == OPTION_SUBENCODED && writtenLength(const_cast<COption&>(container)) > largest;
    uint32_t offset = 0;
    for (size_t i = 0; i < children.size(); ++i) {
        if (splitsAtASubOption(*children[i]))
            return true;
        COptionOutputContext context(children[i].get());
        offset += static_cast<uint32_t>(
            children[i]->fullOutput(buffer.data(), static_cast<uint32_t>(buffer.size()), &context) -
            buffer.data());
        if (split && i + 1 < children.size() && offset % largest == 0)
            return true;
    }
    return false;
}

struct RoundTripCase {
    std::string name;
    std::string spec;
    DocumentMaker::Options options;
    /// Lines added to every document: options of a form the maker does not make.
    std::string extra;
    uint32_t firstSeed;
};

void PrintTo(const RoundTripCase& c, std::ostream* out) {
    *out << c.name;
}

class ImportRoundTrip : public testing::TestWithParam<RoundTripCase> {
protected:
    CDocsisContext& context() { return ShippedWorld::instance().context(GetParam().spec); }

    CGeneralPtr<COption> import(const CHexStore& file) { return importFile(context(), file); }
};

/// Documents checked per row.
constexpr int kDocuments = 25;

TEST_P(ImportRoundTrip, GivesBackTheTextAndTheBytes) {
    DocumentMaker maker(context(), GetParam().options);
    int checked = 0;
    const uint32_t first = GetParam().firstSeed;
    for (uint32_t seed = first; checked < kDocuments && seed < first + 4 * kDocuments; ++seed) {
        SCOPED_TRACE("seed " + std::to_string(seed));
        const std::string made = maker.document(seed, 1 + seed % 16) + GetParam().extra;
        Document document(context());
        try {
            document.add(made);
        } catch (CException& e) {
            FAIL() << e.text() << "\n" << made;
        }
        if (document.root->size() == 0 || splitsAtASubOption(*document.root) ||
            (!GetParam().options.largestNeighbours && joinsItsNeighbour(*document.root)))
            continue;
        ++checked;
        const std::string text = document.root->string();
        EXPECT_EQ(Document(context(), text).root->string(), text);

        CHexStore file;
        try {
            file = document.generate();
        } catch (CException& e) {
            FAIL() << e.text() << "\n" << text;
        }
        const CGeneralPtr<COption> imported = import(file);
        ASSERT_EQ(imported->string(), text) << hexText(file.data(), file.size(), " ");
        Document again(context());
        again.root = imported;
        const CHexStore regenerated = again.generate();
        EXPECT_EQ(hexText(regenerated.data(), regenerated.size()), hexText(file.data(), file.size()));
    }
    EXPECT_EQ(checked, kDocuments);
}

// Generate's check asks the import itself: it names an option exactly where the import of the generated
// file does not give the document back, the documents the property above leaves aside included.
TEST_P(ImportRoundTrip, TheCheckNamesOptionsExactlyWhereTheImportReadsOtherwise) {
    DocumentMaker maker(context(), GetParam().options);
    const uint32_t first = GetParam().firstSeed;
    for (uint32_t seed = first; seed < first + kDocuments; ++seed) {
        SCOPED_TRACE("seed " + std::to_string(seed));
        Document document(context(), maker.document(seed, 1 + seed % 16) + GetParam().extra);
        if (document.root->size() == 0)
            continue;
        const std::string text = document.root->string();
        const bool named = !CReadOtherwiseCheck(context()).readOtherwise(document.root).empty();
        EXPECT_EQ(named, import(document.generate())->string() != text) << text;
    }
}

const DocumentMaker::Options kPlain{};
const DocumentMaker::Options kEveryForm{true, true, false, true};
const DocumentMaker::Options kNeighbours{true, true, true, true};

// Options the maker does not make (unknown TLVs kept raw, another vendor's sub-options), or reaches too
// seldom (control options deep in containers), go into `extra` in their text form.
const std::string kControlOptions =
    "option VendorSpecific = { VendorIdentifier = FF-FF-FF }, "
    "{ L2VPNEncoding = { NSIEncapsulation = { ServiceMultiplexingValueOther =  } } }\n"
    "option UpstreamPacketClassifier = { ClassifierReference = 1 }, { VendorSpecific = "
    "{ VendorIdentifier = FF-FF-FF }, { L2VPNEncoding = { NSIEncapsulation = "
    "{ ServiceMultiplexingValueOther =  }, { NSIEncapsulationSingleQTag = 7 } } } }\n";

const RoundTripCase kRoundTripCases[] = {
    {"Docsis10", "Generic DOCSIS 1.0", kPlain, "", 1},
    {"Docsis10EveryForm", "Generic DOCSIS 1.0", kEveryForm, "", 1001},
    {"Docsis11", "Generic DOCSIS 1.1", kEveryForm, "", 2001},
    {"Docsis20", "Generic DOCSIS 2.0", kEveryForm, "", 3001},
    {"Docsis30", "Generic DOCSIS 3.0", kPlain, "", 4001},
    {"Docsis30EveryForm", "Generic DOCSIS 3.0", kEveryForm, kControlOptions, 5001},
    {"PacketCable10", "Generic PacketCable 1.0", kEveryForm, "", 6001},
    {"PacketCable15", "Generic PacketCable 1.5", kEveryForm, "", 7001},
    {"PacketCable20", "Generic PacketCable 2.0", kEveryForm, "", 8001},
    {"Docsis30Neighbours", "Generic DOCSIS 3.0", kNeighbours,
     "option 48 = AB-CD-FF\n"
     "option VendorSpecific = { VendorIdentifier = 00-00-CA }, { 1 = 01-02 }, { 2 = 03 }\n"
     "option UpstreamAggregateServiceFlow = { UpstreamServiceFlowReference = 5 }, { 36 = 01-02 }\n",
     9001},
    {"Docsis11Neighbours", "Generic DOCSIS 1.1", kNeighbours, "option 70 = 01-02\n", 10001},
};
INSTANTIATE_TEST_SUITE_P(Profiles, ImportRoundTrip, testing::ValuesIn(kRoundTripCases), CaseName());

struct StringShapeCase {
    std::string name;
    /// The bytes of the string, as hex pairs.
    std::string octets;
    /// The binding as the document says it.
    std::string text;
};

void PrintTo(const StringShapeCase& c, std::ostream* out) {
    *out << c.name;
}

class SnmpStringShapes : public testing::TestWithParam<StringShapeCase> {
protected:
    CDocsisContext& context() { return ShippedWorld::instance().context("Generic DOCSIS 3.0"); }
};

// Whatever bytes an imported string holds, at the top level and inside the embedded router, the saved
// document opens again as the same document, and it and the imported one generate the file's bytes.
TEST_P(SnmpStringShapes, ImportSaveAndOpenKeepTheDocumentAndTheBytes) {
    const std::vector<uint8_t> octets = hexBytes(GetParam().octets);
    std::vector<uint8_t> binding = hexBytes("30 82 00 00 06 08 2B 06 01 02 01 01 05 00 04 00");
    binding[3] = static_cast<uint8_t>(octets.size() + 12);
    binding.back() = static_cast<uint8_t>(octets.size());
    binding.insert(binding.end(), octets.begin(), octets.end());
    std::vector<uint8_t> inRouter{0x0B, static_cast<uint8_t>(binding.size())};
    inRouter.insert(inRouter.end(), binding.begin(), binding.end());
    Document made(context(),
                  "option NetworkAccess = 1\noption 11 = " + hexText(binding.data(), binding.size(), "-") +
                      "\noption 202 = " + hexText(inRouter.data(), inRouter.size(), "-"));
    const CHexStore file = made.generate();

    CBootfileImpl::ImportReport report;
    const CGeneralPtr<COption> imported = importFile(context(), file, &report);
    EXPECT_FALSE(report.partial());
    const std::string saved = imported->string();
    EXPECT_EQ(saved, "option NetworkAccess = 1\noption SnmpMibObject = " + GetParam().text +
                         "\noption EmbeddedRouter = { SnmpMibObject = " + GetParam().text + " }\n");
    Document opened(context(), saved);
    EXPECT_EQ(opened.root->string(), saved);
    Document again(context());
    again.root = imported;
    EXPECT_EQ(hexText(again.generate().data(), file.size()), hexText(file.data(), file.size()));
    EXPECT_EQ(hexText(opened.generate().data(), file.size()), hexText(file.data(), file.size()));
}

const std::string kSysName = "1.3.6.1.2.1.1.5.0";

const StringShapeCase kStringShapes[] = {
    {"Empty", "", kSysName + ";string="},
    {"Blank", "20", "\"" + kSysName + ";string=\\\" \\\"\""},
    {"BlanksAtTheEnds", "20 61 20", "\"" + kSysName + ";string=\\\" a \\\"\""},
    {"DoubleQuote", "22", "\"" + kSysName + ";string=\\\"\\\"\\\"\""},
    {"TwoDoubleQuotes", "22 22", "\"" + kSysName + ";string=\\\"\\\"\\\"\\\"\""},
    {"InDoubleQuotes", "22 61 22", "\"" + kSysName + ";string=\\\"\\\"a\\\"\\\"\""},
    {"DoubleQuoteLast", "35 22", "\"" + kSysName + ";string=\\\"5\\\"\\\"\""},
    {"SingleQuoteFirst", "27 61", "\"" + kSysName + ";string=\\\"'a\\\"\""},
    {"SingleQuoteLast", "69 74 27", "\"" + kSysName + ";string=\\\"it'\\\"\""},
    {"Backslash", "5C", "\"" + kSysName + ";string=\\\\\""},
    {"BackslashInside", "61 5C 62", "\"" + kSysName + ";string=a\\\\b\""},
    {"EscapeAsText", "5C 78 34 31", "\"" + kSysName + ";string=\\\\x41\""},
    {"OpeningBrace", "7B", "\"" + kSysName + ";string={\""},
    {"ClosingBrace", "7D", "\"" + kSysName + ";string=}\""},
    {"ClosingBraceLast", "61 7D", "\"" + kSysName + ";string=a}\""},
    {"BraceInside", "78 7B 79", "\"" + kSysName + ";string=x{y\""},
    {"Comma", "2C", "\"" + kSysName + ";string=,\""},
    {"HashSemicolonEquals", "23 3B 3D", kSysName + ";string=#;="},
    {"Brackets", "5B 61 5D", kSysName + ";string=[a]"},
    {"LineEnds", "0D 0A", "\"" + kSysName + ";string=\\r\\n\""},
    {"Delete", "7F", "\"" + kSysName + ";string=\x7F\""},
    {"ZeroByte", "61 00 62", kSysName + ";byte_sequence=61-00-62"},
    {"ZeroByteFirst", "00 61", kSysName + ";byte_sequence=00-61"},
    {"ZeroByteLast", "61 00", kSysName + ";byte_sequence=61-00"},
    {"TabLast", "61 09", kSysName + ";byte_sequence=61-09"},
    {"HighBytes", "C3 A9", kSysName + ";byte_sequence=C3-A9"},
};
INSTANTIATE_TEST_SUITE_P(Strings, SnmpStringShapes, testing::ValuesIn(kStringShapes), CaseName());

/// Appends the top-level TLVs of the tag in the file, each as hex pairs joined by blanks.
std::vector<std::string> topLevelTlvs(const CHexStore& file, bool packetCable, uint32_t tag) {
    std::vector<std::string> found;
    for (const std::vector<uint8_t>& tlv : fileBody(file.data(), file.size(), FileLayout{packetCable}))
        if (tlv.front() == tag)
            found.push_back(hexText(tlv.data(), tlv.size(), " "));
    return found;
}

// Every SNMP object of 250 to 260 bytes (in its long BER form), inside every container of every shipped
// profile that can hold one: the object keeps its long form where the container fits one TLV with it, and
// else is in its shortest form, whether or not that keeps the container one TLV: only where no form does is
// the container split. The file reads back as the same document.
TEST(SnmpObjectsInContainers, KeepTheContainerInOneTlvWhereAnyFormCan) {
    const std::string name = "1.3.6.1.2.1.1.5.0";
    const std::string nameBer = "06 08 2B 06 01 02 01 01 05 00";
    size_t containers = 0;
    for (const auto& [spec, context] : ShippedWorld::instance().profiles) {
        const bool packetCable = spec.find("PacketCable") != std::string::npos;
        const CGeneralPtr<COptionLookup> lookup = context->docsisMediator()->optionLookup();
        const uint32_t tagWidth = context->protocolAttributes()->tagWidth();
        for (auto entry = lookup->begin(); entry != lookup->end(); ++entry) {
            const CTagPath& path = entry->first.tagPath();
            const CVendorID vendor = entry->first.vendorId();
            if (entry->second->type().type() != OPTION_SNMP_OID || path.size() < 2 ||
                entry->second->userDefinable().state() == CUserDefinable::DISALLOWED)
                continue;
            ++containers;
            for (uint32_t size = 250; size <= 260; ++size) {
                SCOPED_TRACE(spec + ", " + path.string() + ", object of " + std::to_string(size) + " bytes");
                // 4 bytes of SEQUENCE header, the name, 3 of string header: 30 81 xx holds up to 255.
                const uint32_t string = size - 4 - 10 - 3;
                const uint32_t shortest = size - 4 <= 0xFF ? size - 1 : size;
                std::string text =
                    entry->second->name() + " = " + name + ";string=" + std::string(string, 'a');
                uint32_t longTop = size;
                uint32_t shortestTop = shortest;
                uint32_t topWidth = 0;
                for (size_t depth = path.size(); depth > 0; --depth) {
                    const CGeneralPtr<COptionAttributes> level =
                        lookup->locate(CTagPath(path.data(), depth), vendor, true);
                    const uint32_t width = level->lengthWidth() != 0
                                               ? level->lengthWidth()
                                               : context->protocolAttributes()->lengthWidth();
                    if (depth > 1) {
                        longTop += tagWidth + width;
                        shortestTop += tagWidth + width;
                        text = lookup->locate(CTagPath(path.data(), depth - 1), vendor, true)->name() +
                               " = { " + text + " }";
                    }
                    topWidth = width;
                }
                text = "option " + text + "\n";
                const uint32_t piece = CAbstractIO::largestPiece(topWidth);
                Document document(*context, text);
                const CHexStore file = document.generate();
                ASSERT_EQ(verifyFile(file, FileLayout{packetCable}, CHexStore("secret", 6, "-")), "");
                const std::vector<std::string> tops = topLevelTlvs(file, packetCable, path[0]);
                const std::string hex = hexText(file.data(), file.size(), " ");
                const uint8_t contents[] = {static_cast<uint8_t>((size - 4) >> 8),
                                            static_cast<uint8_t>(size - 4)};
                const std::string longHeader = "30 82 " + hexText(contents, 2, " ");
                if (longTop <= piece) {
                    EXPECT_EQ(tops.size(), 1u);
                    EXPECT_NE(hex.find(longHeader + " " + nameBer), std::string::npos);
                } else {
                    // The long header stays only where it is the shortest form as well.
                    EXPECT_EQ(tops.size() == 1u, shortestTop <= piece);
                    EXPECT_EQ(hex.find(longHeader + " " + nameBer) != std::string::npos, shortest == size);
                }
                EXPECT_EQ(importFile(*context, file)->string(), text);
            }
        }
    }
    EXPECT_GT(containers, 0u);
}

class LongObjectEdge : public testing::TestWithParam<std::string> {
protected:
    static std::string longObject(size_t size) {
        return "option LongSnmpMibObject = 1.3.6.1.4.1.4491.2.2.8.2.1.1.3;string=" + std::string(size, 'x') +
               "\n";
    }
    CDocsisContext& context() { return ShippedWorld::instance().context(GetParam()); }
};

// A value of TLV 64 long enough for a second piece (65,535 bytes) makes a file larger than a boot file
// may be; the largest one a file holds comes back whole.
TEST_P(LongObjectEdge, TheLargestObjectAFileHoldsComesBack) {
    const size_t probe = 1000;
    const size_t largest =
        probe + CBootfileImpl::kBufferSize - Document(context(), longObject(probe)).generate().size();
    Document document(context(), longObject(largest));
    const CHexStore file = document.generate();
    ASSERT_EQ(file.size(), CBootfileImpl::kBufferSize);
    CGeneralPtr<COption> imported =
        context().mediator()->optionFactory()->createStore(CDocument::kStoreName, CDocument::kStorePrefix);
    CBootfileImpl(&context()).importBootfile(imported, file.data(), static_cast<uint32_t>(file.size()));
    EXPECT_EQ(imported->string(), longObject(largest));
    Document again(context());
    again.root = imported;
    EXPECT_EQ(hexText(again.generate().data(), file.size()), hexText(file.data(), file.size()));

    // Two bytes more fit only with the hash object in its shortest BER form, which the file then holds.
    const CHexStore shorter = Document(context(), longObject(largest + 2)).generate();
    ASSERT_EQ(shorter.size(), CBootfileImpl::kBufferSize);
    EXPECT_EQ(hexText(shorter.data() + shorter.size() - 45, 6, " "), "0B 28 30 26 06 0E");
    EXPECT_EQ(importFile(context(), shorter)->string(), longObject(largest + 2));

    // One byte more than that, or 50, make a file the size limit cannot hold: the failure says by how much.
    EXPECT_THROW_TEXT(Document(context(), longObject(largest + 3)).generate(),
                      "Failed to generate docsis config file for packetcable-generic.",
                      "The boot file would exceed 65,535 bytes by 1 byte.");
    EXPECT_THROW_TEXT(Document(context(), longObject(largest + 52)).generate(),
                      "Failed to generate docsis config file for packetcable-generic.",
                      "The boot file would exceed 65,535 bytes by 50 bytes.");
}
INSTANTIATE_TEST_SUITE_P(Profiles, LongObjectEdge,
                         testing::Values("Generic PacketCable 1.0", "Generic PacketCable 1.5",
                                         "Generic PacketCable 2.0"));

struct AddressExpressionCase {
    std::string name;
    std::string spec;
    /// A document whose addresses are expressions.
    std::string expressions;
    /// The same document with the addresses typed.
    std::string typed;
};

void PrintTo(const AddressExpressionCase& c, std::ostream* out) {
    *out << c.name;
}

class AddressExpressions : public testing::TestWithParam<AddressExpressionCase> {
protected:
    CDocsisContext& context() { return ShippedWorld::instance().context(GetParam().spec); }
};

// An address an expression makes is written in its own family, as the same address typed: the file is the
// typed document's, it imports whole as the typed document, and the import generates it again.
TEST_P(AddressExpressions, ComeBackAsTheAddressesTyped) {
    const AddressExpressionCase& c = GetParam();
    const CHexStore file = Document(context(), c.expressions).generate();
    const CHexStore typed = Document(context(), c.typed).generate();
    EXPECT_EQ(hexText(file.data(), file.size(), " "), hexText(typed.data(), typed.size(), " "));

    CBootfileImpl::ImportReport report;
    const CGeneralPtr<COption> imported = importFile(context(), file, &report);
    EXPECT_FALSE(report.partial());
    EXPECT_EQ(imported->string(), Document(context(), c.typed).root->string());
    Document again(context());
    again.root = imported;
    const CHexStore regenerated = again.generate();
    EXPECT_EQ(hexText(regenerated.data(), regenerated.size(), " "), hexText(file.data(), file.size(), " "));
}

const AddressExpressionCase kAddressExpressionCases[] = {
    {"Docsis30", "Generic DOCSIS 3.0",
     "option NetworkAccess = 1\noption SnmpV3NotificationReceiver = { ReceiverIpv6Address = [ \"::1\" ] }\n"
     "option SwUpgradeServerIpv6 = [$IP(\"10.0.0.1\", 6)]\noption SubscriberMgmtCpeIpv6Table = "
     "[\"2001:db8::1\", \"2001:db8::2\"]\noption CmtsStaticMulticastSession = "
     "{ CMTSStaticMulticastSessionGroup = [\"ff05::1\"] }, { CMTSStaticMulticastSessionSource = "
     "[\"10.0.0.1\"] }\n",
     "option NetworkAccess = 1\noption SnmpV3NotificationReceiver = { ReceiverIpv6Address = ::1 }\n"
     "option SwUpgradeServerIpv6 = ::ffff:10.0.0.1\noption SubscriberMgmtCpeIpv6Table = 2001:db8::1, "
     "2001:db8::2\noption CmtsStaticMulticastSession = { CMTSStaticMulticastSessionGroup = ff05::1 }, "
     "{ CMTSStaticMulticastSessionSource = 10.0.0.1 }\n"},
    {"PacketCable20", "Generic PacketCable 2.0",
     "option SnmpV3NotificationReceiver = { ReceiverIpv6Address = [\"2001:db8::1\"] }, "
     "{ ReceiverIpAddress = [\"10.0.0.1\"] }\n",
     "option SnmpV3NotificationReceiver = { ReceiverIpv6Address = 2001:db8::1 }, "
     "{ ReceiverIpAddress = 10.0.0.1 }\n"},
};
INSTANTIATE_TEST_SUITE_P(Profiles, AddressExpressions, testing::ValuesIn(kAddressExpressionCases),
                         CaseName());

} // namespace
} // namespace tav::test

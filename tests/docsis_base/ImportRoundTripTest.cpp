// ImportRoundTripTest.cpp - the property of import: random documents made from every shipped profile's
// definitions read back from their text, and come back from their generated boot file with the same text
// and, generated again, the same bytes.
#include "DocsisFixture.h"
#include "ShippedWorld.h"
#include "dhcp_base/CFindHelper.h"
#include "dhcp_base/COptionInputContext.h"
#include "dhcp_base/COptionLookup.h"
#include "support/CaseName.h"
#include "support/HexBytes.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cstdint>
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
        /// Values longer than one length field (strings and byte sequences without an upper bound).
        bool longValues = false;
        /// Vendor-specific options: the general extension (FF-FF-FF) with its sub-options, or another
        /// vendor's identifier alone.
        bool vendorOptions = false;
        /// Keeps documents where an option of exactly the largest length (or a multiple) is followed by
        /// an option of its tag. The import keeps such neighbours apart where each stands as an option of
        /// its own; a value that is itself split at a sub-option's edge cannot be told from them.
        bool largestNeighbours = false;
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
    static constexpr int32_t kGeneralExtension = 0xFFFFFF;

    /// The kinds whose value text the maker writes. Zero-length (control) options are not made yet.
    static bool _makeable(const COptionAttributes& definition) {
        const int32_t type = definition.type().type();
        return definition.type().isInteger() || type == OPTION_STRING || type == OPTION_BYTE_SEQUENCE ||
               type == OPTION_IPADDRESS || type == OPTION_SNMP_OID || type == OPTION_SUBENCODED;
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
        static const int64_t widest[] = {0xFF, 0xFFFF, 0xFFFFFF, 0xFFFFFFFFLL};
        const int32_t type = definition.type().type();
        const int64_t top = type <= OPTION_32BIT ? widest[type] : 0xFFFFFFFFLL;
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

    std::string _value(const COptionAttributes& definition, int depth) {
        const CElementAttributes& element = definition.elementAttributes();
        switch (definition.type().type()) {
        case OPTION_STRING: {
            std::string text;
            for (size_t i = _length(element); i > 0; --i)
                text += static_cast<char>('a' + _between(0, 25));
            return "\"" + text + "\"";
        }
        case OPTION_BYTE_SEQUENCE:
            return _bytes(_length(element));
        case OPTION_IPADDRESS: {
            const std::vector<uint32_t>& widths = definition.addressWidths();
            const bool ipv4 = widths.empty() || widths[_below(widths.size())] == 4;
            if (!ipv4)
                return "2001:db8::" + std::to_string(_between(1, 9999));
            return "10." + std::to_string(_between(0, 255)) + "." + std::to_string(_between(0, 255)) + "." +
                   std::to_string(_between(1, 254));
        }
        case OPTION_SNMP_OID:
            return "1.3.6.1.2.1.1." + std::to_string(_between(1, 9)) + ".0;" +
                   (_chance(50) ? "integer=" + std::to_string(_between(0, 100000))
                                : "string=" + std::string(_length(element) % 40 + 1, 'x'));
        case OPTION_SUBENCODED:
            return _container(definition, depth);
        default:
            return _integer(definition);
        }
    }

    static bool _isContainer(const COptionAttributes& definition) {
        return definition.type().type() == OPTION_SUBENCODED;
    }

    /// A random definition directly below the parent path that can be made at that depth: a container
    /// needs something to hold (an empty one is not written) and a level left for it.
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

/// True when an option of exactly the largest length is followed by an option of its tag: bytes that
/// the pieces of one split value could have made as well.
bool joinsItsNeighbour(const COption& container) {
    const int32_t type = container.attributes().type().type();
    if (type != OPTION_SUBENCODED && type != OPTION_TOPENCODED)
        return false;
    const auto& children = container.storage<COptionChildren>();
    for (size_t i = 0; i < children.size(); ++i) {
        if (joinsItsNeighbour(*children[i]))
            return true;
        if (i + 1 < children.size() && children[i]->length() > 0 && children[i]->length() % 254 == 0 &&
            children[i + 1]->attributes().tag() == children[i]->attributes().tag())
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

    /// The file read into a fresh document as the import reads it.
    CGeneralPtr<COption> import(const CHexStore& file) {
        CGeneralPtr<COption> root =
            context().mediator()->optionFactory()->createStore("docsis-options", "option ");
        COptionInputContext input(file.data(), root.get());
        root->valueInput(file.data(), static_cast<uint32_t>(file.size()), &input);
        CBootfileImpl(&context()).removeGeneratedOptions(root);
        return root;
    }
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
        if (document.root->size() == 0 ||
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

const DocumentMaker::Options kPlain{};
const DocumentMaker::Options kLongAndVendor{true, true, false};
const DocumentMaker::Options kNeighbours{true, true, true};

// Rows to add as the model learns them: TLV 64 with its two-byte length and zero-length options. Options
// the maker does not make (unknown TLVs kept raw, another vendor's sub-options) go into `extra` in their
// text form.
const RoundTripCase kRoundTripCases[] = {
    {"Docsis10", "Generic DOCSIS 1.0", kPlain, "", 1},
    {"Docsis10LongAndVendor", "Generic DOCSIS 1.0", kLongAndVendor, "", 1001},
    {"Docsis11", "Generic DOCSIS 1.1", kLongAndVendor, "", 2001},
    {"Docsis20", "Generic DOCSIS 2.0", kLongAndVendor, "", 3001},
    {"Docsis30", "Generic DOCSIS 3.0", kPlain, "", 4001},
    {"Docsis30LongAndVendor", "Generic DOCSIS 3.0", kLongAndVendor, "", 5001},
    {"PacketCable10", "Generic PacketCable 1.0", kLongAndVendor, "", 6001},
    {"PacketCable15", "Generic PacketCable 1.5", kLongAndVendor, "", 7001},
    {"PacketCable20", "Generic PacketCable 2.0", kLongAndVendor, "", 8001},
    {"Docsis30Neighbours", "Generic DOCSIS 3.0", kNeighbours,
     "option 48 = AB-CD-FF\n"
     "option VendorSpecific = { VendorIdentifier = 00-00-CA }, { 1 = 01-02 }, { 2 = 03 }\n"
     "option UpstreamAggregateServiceFlow = { UpstreamServiceFlowReference = 5 }, { 36 = 01-02 }\n",
     9001},
    {"Docsis11Neighbours", "Generic DOCSIS 1.1", kNeighbours, "option 70 = 01-02\n", 10001},
};
INSTANTIATE_TEST_SUITE_P(Profiles, ImportRoundTrip, testing::ValuesIn(kRoundTripCases), CaseName());

} // namespace
} // namespace tav::test

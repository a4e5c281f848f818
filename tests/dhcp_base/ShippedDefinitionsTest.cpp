// ShippedDefinitionsTest.cpp - the spec files of definitions/ as the program loads them: every profile reads
// cleanly, carries its header and framing options, and the DOCSIS 3.0 profile defines every
// configuration-file option with a value kind that carries its bytes.
#include "dhcp_base/COptionLookupFileReader.h"

#include "extended/TestController.h"
#include "standard/CStringMap.h"
#include "support/CaseName.h"

#include <gtest/gtest.h>

#include <cctype>
#include <cstdint>
#include <fstream>
#include <limits>
#include <map>
#include <ostream>
#include <regex>
#include <set>
#include <sstream>
#include <string>
#include <vector>

using tav::CElementAttributes;
using tav::CGeneralPtr;
using tav::COptionAttributes;
using tav::COptionLookup;
using tav::COptionLookupFileReader;
using tav::CTagPath;
using tav::CVendorID;

namespace {

const std::string kDefinitions = std::string(VORNALIX_SOURCE_DIR) + "/definitions";

/// The definitions reader, also counting the records of every tag path: a later record silently
/// replaces an earlier one, so a definition written twice would not show in the lookup.
class CountingReader : public COptionLookupFileReader {
public:
    using COptionLookupFileReader::COptionLookupFileReader;

    std::map<std::string, int> records;

protected:
    void _processRecord(const std::string& text, unsigned line) override {
        COptionLookupFileReader::_processRecord(text, line);
        const tav::CStringMap record(text, "\n");
        ++records[CTagPath(record.get("tagpath")).string() + " vendor " + record.get("vendor_id", "0")];
    }
};

/// Loads one shipped profile through the real reader into a lookup, recording what reaches the log.
class ShippedDefinitionsTest : public testing::Test {
protected:
    void SetUp() override {
        controller.config()->set("system.log.targets", "null");
        controller.config()->set("system.log.levels", "*");
        controller.configureLog();
        controller.attachRecorder();
    }

    /// Reads the profile; a failure fails the test with the whole exception stack.
    void load(const std::string& fileName) {
        CountingReader reader(lookup);
        try {
            reader.execute(kDefinitions, fileName);
        } catch (tav::CException& e) {
            FAIL() << fileName << ": " << e.text() << "\n" << controller.exceptionFacade()->text("");
        }
        header = reader.header();
        records = reader.records;
        // The general-extension sub-options of the vendor-specific options are defined under their
        // vendor (FF-FF-FF) only.
        for (const auto& [key, definition] : *lookup.get())
            if (key.vendorId() == CVendorID(0) || byTagPath.count(key.tagPath().string()) == 0)
                byTagPath[key.tagPath().string()] = definition;
    }

    /// The definition at the tag path (vendor 0, else the vendor that defines it), or null.
    CGeneralPtr<COptionAttributes> find(const std::string& tagPath) const {
        const auto found = byTagPath.find(CTagPath(tagPath).string());
        return found == byTagPath.end() ? CGeneralPtr<COptionAttributes>() : found->second;
    }

    /// Every definition read from the files, without the built-in root of the store.
    std::vector<CGeneralPtr<COptionAttributes>> definitions() const {
        std::vector<CGeneralPtr<COptionAttributes>> result;
        for (const auto& [key, definition] : *lookup.get())
            if (key.tagPath() != CTagPath(CTagPath::kStore))
                result.push_back(definition);
        return result;
    }

    tav::test::TestController controller;
    CGeneralPtr<COptionLookup> lookup{new COptionLookup(&controller)};
    tav::CStringMap header;
    std::map<std::string, int> records;
    std::map<std::string, CGeneralPtr<COptionAttributes>> byTagPath;
};

// ---------------------------------------------------------------------------------------------------------
// Every profile

/// A framing or integrity option a profile must carry, with its kind and whether a user may add it.
struct Framing {
    std::string tagPath;
    std::string type;
    bool userDefinable;
};

struct ProfileCase {
    std::string name;
    std::string file;
    std::string specName;
    std::string generator;
    std::string requiresSecret;
    std::vector<Framing> framing;
    /// Options this version adds and options it must not have yet.
    std::vector<std::string> present;
    std::vector<std::string> absent;
};

const std::vector<Framing> kDocsisFraming = {{"0", "control", false},
                                             {"6", "byte_sequence", false},
                                             {"7", "byte_sequence", false},
                                             {"255", "control", false}};
const std::vector<Framing> kPacketCableFraming = {
    {"0", "control", false}, {"254", "8bit", false}, {"11", "snmp_oid", true}, {"4294967295", "8bit", true}};

const ProfileCase kProfiles[] = {
    {"Docsis10",
     "generic-docsis-1.0.spec",
     "Generic DOCSIS 1.0",
     "docsis-generic",
     "true",
     kDocsisFraming,
     {"1", "3", "4/2", "11", "43/8"},
     {"24", "38", "5/10", "4294967295"}},
    {"Docsis11",
     "generic-docsis-1.1.spec",
     "Generic DOCSIS 1.1",
     "docsis-generic",
     "true",
     kDocsisFraming,
     {"22/9/3", "24/7", "38/7"},
     {"5/10", "39", "38/8"}},
    {"Docsis20",
     "generic-docsis-2.0.spec",
     "Generic DOCSIS 2.0",
     "docsis-generic",
     "true",
     kDocsisFraming,
     {"5/10", "39", "40"},
     {"38/8", "60", "254"}},
    {"Docsis30",
     "generic-docsis-3.0.spec",
     "Generic DOCSIS 3.0",
     "docsis-generic",
     "true",
     kDocsisFraming,
     {"38/8", "60/9/3", "254"},
     {"4294967295"}},
    {"PacketCable10",
     "generic-packetcable-1.0.spec",
     "Generic PacketCable 1.0",
     "packetcable-generic",
     "false",
     kPacketCableFraming,
     {"43", "43/8", "64"},
     {"1", "3", "6", "7", "255", "38"}},
    {"PacketCable15",
     "generic-packetcable-1.5.spec",
     "Generic PacketCable 1.5",
     "packetcable-generic",
     "false",
     kPacketCableFraming,
     {"38", "38/1", "38/7", "64"},
     {"38/8", "255"}},
    {"PacketCable20",
     "generic-packetcable-2.0.spec",
     "Generic PacketCable 2.0",
     "packetcable-generic",
     "false",
     kPacketCableFraming,
     {"38/8", "64"},
     {"1", "24", "255"}},
};

void PrintTo(const ProfileCase& c, std::ostream* out) {
    *out << c.file;
}

class ShippedProfiles : public ShippedDefinitionsTest, public testing::WithParamInterface<ProfileCase> {};

TEST_P(ShippedProfiles, LoadCleanlyWithTheirHeader) {
    const ProfileCase& c = GetParam();
    ASSERT_NO_FATAL_FAILURE(load(c.file));
    EXPECT_EQ(controller.exceptionFacade()->size(), 0u) << controller.exceptionFacade()->text("");
    bool included = false;
    for (const tav::test::TargetLine& line : controller.recorder.lines) {
        EXPECT_NE(line.level, tav::SEVERITY_WARNING) << line.text;
        EXPECT_NE(line.level, tav::SEVERITY_ERROR) << line.text;
        included = included || line.text.starts_with("Including file ");
    }
    // The includes' debug lines show that the recorder hears the reader at all.
    EXPECT_TRUE(included);

    EXPECT_EQ(header.get("spec_name"), c.specName);
    EXPECT_EQ(header.get("spec_generator"), c.generator);
    EXPECT_EQ(header.get("requires_secret"), c.requiresSecret);

    for (const auto& [key, count] : records)
        EXPECT_EQ(count, 1) << "tag path " << key << " is defined " << count << " times";
}

TEST_P(ShippedProfiles, CarryTheFramingOptionsAndTheirVersionsOptions) {
    const ProfileCase& c = GetParam();
    ASSERT_NO_FATAL_FAILURE(load(c.file));
    for (const Framing& f : c.framing) {
        const CGeneralPtr<COptionAttributes> definition = find(f.tagPath);
        ASSERT_TRUE(definition.isValid()) << f.tagPath;
        EXPECT_EQ(definition->type().string(), f.type) << f.tagPath;
        EXPECT_EQ(definition->userDefinable().string(), f.userDefinable ? "allowed" : "disallowed")
            << f.tagPath;
    }
    for (const std::string& tagPath : c.present)
        EXPECT_TRUE(find(tagPath).isValid()) << tagPath << " missing";
    for (const std::string& tagPath : c.absent)
        EXPECT_FALSE(find(tagPath).isValid()) << tagPath << " belongs to a later version or the other family";
}

TEST_P(ShippedProfiles, NameEveryOptionOnceAmongItsSiblings) {
    ASSERT_NO_FATAL_FAILURE(load(GetParam().file));
    // Documents name options by their names below their parent, so a name must be one word and unique
    // (ignoring case) among its siblings; a sub-option needs a container parent to be reached at all.
    const std::regex upperCamelCase("[A-Z][A-Za-z0-9]*");
    std::set<std::string> siblingNames;
    for (const CGeneralPtr<COptionAttributes>& definition : definitions()) {
        const CTagPath& path = definition->tagPath();
        const std::string where = path.string();
        EXPECT_TRUE(std::regex_match(definition->name(), upperCamelCase))
            << where << " " << definition->name();
        EXPECT_FALSE(definition->description().empty()) << where;
        EXPECT_FALSE(definition->optionClass().empty()) << where;
        CTagPath parent(path.data(), path.size() - 1);
        std::string lowered = definition->name();
        for (char& ch : lowered)
            ch = static_cast<char>(std::tolower(static_cast<unsigned char>(ch)));
        EXPECT_TRUE(siblingNames.insert(parent.string() + "|" + lowered).second)
            << where << " repeats the name " << definition->name();
        if (path.size() < 2)
            continue;
        const CGeneralPtr<COptionAttributes> parentDefinition = find(parent.string());
        ASSERT_TRUE(parentDefinition.isValid()) << where << " has no parent";
        EXPECT_EQ(parentDefinition->type().type(), tav::OPTION_SUBENCODED) << where;
    }
}

TEST_P(ShippedProfiles, GiveOnlyTheLongSnmpObjectATwoByteLength) {
    ASSERT_NO_FATAL_FAILURE(load(GetParam().file));
    for (const CGeneralPtr<COptionAttributes>& definition : definitions()) {
        const bool longObject =
            definition->tagPath() == CTagPath("64") && definition->type().string() == "snmp_oid";
        EXPECT_EQ(definition->lengthWidth(), longObject ? 2u : 0u) << definition->tagPath().string();
    }
}

INSTANTIATE_TEST_SUITE_P(Definitions, ShippedProfiles, testing::ValuesIn(kProfiles), tav::test::CaseName());

// ---------------------------------------------------------------------------------------------------------
// DOCSIS 3.0 coverage

/// One kind the definition of a value kind may take.
struct Fit {
    int32_t type;
    bool arrayed;
};

/// The kinds that carry each value kind of the table unchanged. IPv6 addresses and addresses of either
/// family are address options whose definitions set their address widths (kAddressWidths); addresses
/// with ports or with a type byte have no kind of their own: only a byte sequence keeps them.
const std::map<std::string, std::vector<Fit>> kFits = {
    {"uint8", {{tav::OPTION_8BIT, false}}},
    {"uint16", {{tav::OPTION_16BIT, false}}},
    {"uint24", {{tav::OPTION_24BIT, false}}},
    {"uint32", {{tav::OPTION_32BIT, false}}},
    {"uint8-list", {{tav::OPTION_8BIT, true}, {tav::OPTION_BYTE_SEQUENCE, false}}},
    {"uint16-list", {{tav::OPTION_16BIT, true}, {tav::OPTION_BYTE_SEQUENCE, false}}},
    {"dual-qtag", {{tav::OPTION_16BIT, true}, {tav::OPTION_BYTE_SEQUENCE, false}}},
    {"ipv4", {{tav::OPTION_IPADDRESS, false}}},
    {"ipv4-list", {{tav::OPTION_IPADDRESS, true}, {tav::OPTION_BYTE_SEQUENCE, false}}},
    {"ipv6", {{tav::OPTION_IPADDRESS, false}}},
    {"ipv6-list", {{tav::OPTION_IPADDRESS, true}}},
    {"ipv6-prefix-list", {{tav::OPTION_BYTE_SEQUENCE, false}}},
    {"ipv4-or-ipv6", {{tav::OPTION_IPADDRESS, false}}},
    {"typed-address", {{tav::OPTION_BYTE_SEQUENCE, false}}},
    {"address-port", {{tav::OPTION_BYTE_SEQUENCE, false}}},
    {"hexstr", {{tav::OPTION_BYTE_SEQUENCE, false}}},
    {"digest", {{tav::OPTION_BYTE_SEQUENCE, false}}},
    {"oid", {{tav::OPTION_BYTE_SEQUENCE, false}}},
    {"oid-uint8", {{tav::OPTION_BYTE_SEQUENCE, false}}},
    {"mac", {{tav::OPTION_BYTE_SEQUENCE, false}}},
    {"mac-mask", {{tav::OPTION_BYTE_SEQUENCE, false}}},
    {"string", {{tav::OPTION_STRING, false}}},
    {"string-nul", {{tav::OPTION_STRING, false}}},
    {"marker", {{tav::OPTION_CONTROL, false}}},
    {"zero-length", {{tav::OPTION_CONTROL, false}}},
    {"aggregate", {{tav::OPTION_SUBENCODED, false}}},
    {"varbind", {{tav::OPTION_SNMP_OID, false}}},
};

/// The address widths an address option of each value kind must set; the protocol's (none) elsewhere.
const std::map<std::string, std::vector<uint32_t>> kAddressWidths = {
    {"ipv6", {16}}, {"ipv6-list", {16}}, {"ipv4-or-ipv6", {4, 16}}};

/// One line of the option table: tag path, value kind and, for integers, the value's bounds.
struct TableRow {
    std::string tagPath;
    std::string kind;
    int64_t low = 0;
    int64_t high = 0;
};

std::vector<TableRow> readTable() {
    std::vector<TableRow> rows;
    std::ifstream in(std::string(VORNALIX_SOURCE_DIR) + "/tests/dhcp_base/data/docsis-tlv-kinds.txt");
    std::string line;
    while (std::getline(in, line)) {
        if (line.empty() || line.front() == '#')
            continue;
        std::istringstream fields(line);
        TableRow row;
        fields >> row.tagPath >> row.kind >> row.low >> row.high;
        rows.push_back(row);
    }
    return rows;
}

/// The bound a definition holds for a table bound: none where the table gives none ("0 0") or where
/// the bound does not fit the definition's signed 32-bit field.
int32_t expectedBound(const TableRow& row, int64_t bound, int32_t open) {
    if (row.low == 0 && row.high == 0)
        return open;
    if (bound > std::numeric_limits<int32_t>::max())
        return open;
    return static_cast<int32_t>(bound);
}

TEST_F(ShippedDefinitionsTest, Docsis30DefinesEveryOptionWithAFittingKind) {
    const std::vector<TableRow> rows = readTable();
    ASSERT_FALSE(rows.empty());
    ASSERT_NO_FATAL_FAILURE(load("generic-docsis-3.0.spec"));

    std::vector<std::string> faults;
    std::set<std::string> tableTagPaths;
    for (const TableRow& row : rows) {
        tableTagPaths.insert(CTagPath(row.tagPath).string());
        const auto fits = kFits.find(row.kind);
        ASSERT_NE(fits, kFits.end()) << row.tagPath << " has the unknown kind " << row.kind;
        const CGeneralPtr<COptionAttributes> definition = find(row.tagPath);
        if (!definition.isValid()) {
            faults.push_back(row.tagPath + " is not defined");
            continue;
        }
        const CElementAttributes& element = definition->elementAttributes();
        bool fitting = false;
        for (const Fit& fit : fits->second)
            fitting =
                fitting || (definition->type().type() == fit.type && element.isArrayed() == fit.arrayed);
        if (!fitting)
            faults.push_back(row.tagPath + " " + row.kind + " is " + definition->type().string() +
                             (element.isArrayed() ? " arrayed" : ""));
        const auto widths = kAddressWidths.find(row.kind);
        const std::vector<uint32_t> expectedWidths =
            widths == kAddressWidths.end() ? std::vector<uint32_t>() : widths->second;
        if (definition->addressWidths() != expectedWidths)
            faults.push_back(row.tagPath + " " + row.kind + " has " +
                             std::to_string(definition->addressWidths().size()) + " address widths");
        if (definition->type().type() == tav::OPTION_STRING &&
            element.nullTerminated() != (row.kind == "string-nul"))
            faults.push_back(row.tagPath + " " + row.kind + " has null_terminated " +
                             (element.nullTerminated() ? "true" : "false"));
        // A control option writes its length field only when it has a width: the markers are a lone tag
        // byte, every other empty option a tag followed by a zero length.
        if (definition->type().type() == tav::OPTION_CONTROL &&
            element.lenPrefixWidth() != (row.kind == "zero-length" ? 1u : 0u))
            faults.push_back(row.tagPath + " " + row.kind + " has len_prefix_width " +
                             std::to_string(element.lenPrefixWidth()));
        if (!definition->type().isInteger() || element.isArrayed())
            continue;
        const int32_t low = expectedBound(row, row.low, CElementAttributes::kNoMinimum);
        const int32_t high = expectedBound(row, row.high, CElementAttributes::kNoMaximum);
        if (element.minValue() != low || element.maxValue() != high)
            faults.push_back(row.tagPath + " bounds " + std::to_string(element.minValue()) + ".." +
                             std::to_string(element.maxValue()) + ", expected " + std::to_string(low) + ".." +
                             std::to_string(high));
    }
    std::string list;
    for (const std::string& fault : faults)
        list += fault + "\n";
    EXPECT_TRUE(faults.empty()) << faults.size() << " definitions do not fit:\n" << list;

    // Nor does the profile define options the table does not know: a mistyped tag path shows here.
    std::vector<std::string> stray;
    for (const CGeneralPtr<COptionAttributes>& definition : definitions())
        if (tableTagPaths.count(definition->tagPath().string()) == 0)
            stray.push_back(definition->tagPath().string());
    EXPECT_EQ(stray, std::vector<std::string>());
}

} // namespace

// COptionTypeTest.cpp - type names read with aliases and any case, printed names, refused names.
#include "dhcp_base/COptionType.h"

#include "support/CaseName.h"
#include "support/ExpectException.h"

#include <gtest/gtest.h>

using tav::COptionType;

namespace {

// One type name as typed, the id it must read as, and the name printed for that id.
struct NameCase {
    std::string name;
    std::string text;
    int32_t id;
    std::string printed;
};

// Aliases and different cases read to one id and print its canonical name: bool to boolean, ipaddr
// to ipaddress, and mac, Hexstore and hardware_address all to byte_sequence.
const NameCase kNameCases[] = {
    {"EightBit", "8bit", 0, "8bit"},
    {"OneTwentyEightBit", "128bit", 5, "128bit"},
    {"BooleanInCapitals", "BOOLEAN", 8, "boolean"},
    {"BoolAlias", "bool", 8, "boolean"},
    {"IpAddrAlias", "ipaddr", 7, "ipaddress"},
    {"HexstoreCapitalH", "Hexstore", 10, "byte_sequence"},
    {"MacAlias", "mac", 10, "byte_sequence"},
    {"HardwareAddressAlias", "hardware_address", 10, "byte_sequence"},
    {"SubencAlias", "subenc", 11, "subencoded"},
    {"TopencAlias", "topenc", 12, "topencoded"},
    {"Dnsname", "dnsname", 13, "dnsname"},
    {"Expression", "expression", 14, "expression"},
    {"Control", "control", 15, "control"},
    {"FixedOffset", "fixed_offset", 16, "fixed_offset"},
    {"SnmpOid", "snmp_oid", 17, "snmp_oid"},
    {"IpEndpoint", "ip_endpoint", 18, "ip_endpoint"},
};

class COptionTypeNames : public testing::TestWithParam<NameCase> {};

// Reading the printed name again must give the same id, so each canonical name is also accepted as
// input.
TEST_P(COptionTypeNames, ReadsAndPrints) {
    const NameCase& c = GetParam();
    COptionType type;
    type.string(c.text);
    EXPECT_EQ(type.type(), c.id);
    EXPECT_EQ(type.string(), c.printed);
    // The printed name reads back to the same id.
    COptionType again;
    again.string(type.string());
    EXPECT_EQ(again.type(), c.id);
}

INSTANTIATE_TEST_SUITE_P(Table, COptionTypeNames, testing::ValuesIn(kNameCases), tav::test::CaseName());

// The name "unknown", names with a leading or trailing blank, and the empty text are refused; the
// type built with id 3 then holds 19, the id that prints as unknown.
TEST(COptionType, RefusedNamesLeaveUnknown) {
    for (const char* text : {"unknown", " time", "time ", ""}) {
        COptionType type(3);
        EXPECT_THROW_TEXT(type.string(text), "Cannot serialize option type.",
                          std::string("Unknown option type '") + text + "'.");
        EXPECT_EQ(type.type(), 19) << text;
    }
}

// Expected traits for one id: integer width in bytes, and whether it is a container, nested, or
// holds a value list.
struct TraitsCase {
    std::string name;
    int32_t id;
    uint32_t width;
    bool container;
    bool nested;
    bool valueList;
};

// Every id has its own row; the ids outside the table answer as unknown.
const TraitsCase kTraitsCases[] = {
    {"EightBit", tav::OPTION_8BIT, 1, false, false, true},
    {"SixteenBit", tav::OPTION_16BIT, 2, false, false, true},
    {"TwentyFourBit", tav::OPTION_24BIT, 3, false, false, true},
    {"ThirtyTwoBit", tav::OPTION_32BIT, 4, false, false, true},
    {"SixtyFourBit", tav::OPTION_64BIT, 8, false, false, true},
    {"OneTwentyEightBit", tav::OPTION_128BIT, 16, false, false, true},
    {"String", tav::OPTION_STRING, 0, false, false, true},
    {"IpAddress", tav::OPTION_IPADDRESS, 0, false, false, true},
    {"Boolean", tav::OPTION_BOOLEAN, 0, false, false, false},
    {"Time", tav::OPTION_TIME, 0, false, false, true},
    {"ByteSequence", tav::OPTION_BYTE_SEQUENCE, 0, false, false, true},
    {"Subencoded", tav::OPTION_SUBENCODED, 0, true, true, false},
    {"Topencoded", tav::OPTION_TOPENCODED, 0, true, false, false},
    {"Dnsname", tav::OPTION_DNSNAME, 0, false, false, true},
    {"Expression", tav::OPTION_EXPRESSION, 0, false, false, false},
    {"Control", tav::OPTION_CONTROL, 0, false, false, false},
    {"FixedOffset", tav::OPTION_FIXED_OFFSET, 0, true, true, false},
    {"SnmpOid", tav::OPTION_SNMP_OID, 0, false, false, true},
    {"IpEndpoint", tav::OPTION_IP_ENDPOINT, 0, false, false, true},
    {"Unknown", tav::OPTION_UNKNOWN, 0, false, false, true},
    {"Raw", tav::OPTION_RAW, 0, false, false, false},
    {"BeyondTheIds", 21, 0, false, false, true},
    {"Negative", -1, 0, false, false, true},
};

class COptionTypeTraits : public testing::TestWithParam<TraitsCase> {};

// isInteger is checked to be true exactly when the row's width is not zero.
TEST_P(COptionTypeTraits, AnswerFromTheRowOfTheId) {
    const TraitsCase& c = GetParam();
    const COptionType type(c.id);
    EXPECT_EQ(type.width(), c.width);
    EXPECT_EQ(type.isInteger(), c.width != 0);
    EXPECT_EQ(type.isContainer(), c.container);
    EXPECT_EQ(type.traits().nested, c.nested);
    EXPECT_EQ(type.traits().valueList, c.valueList);
}

INSTANTIATE_TEST_SUITE_P(Table, COptionTypeTraits, testing::ValuesIn(kTraitsCases), tav::test::CaseName());

// 19 and ids past the table print unknown while 20 prints raw; id 5 (128bit) counts as an integer
// and id 6 does not.
TEST(COptionType, IdsOutsideTheTablePrintUnknown) {
    EXPECT_EQ(COptionType::typeName(25), "unknown");
    EXPECT_EQ(COptionType::typeName(-1), "unknown");
    EXPECT_EQ(COptionType::typeName(19), "unknown");
    EXPECT_EQ(COptionType::typeName(5), "128bit");
    EXPECT_EQ(COptionType::typeName(20), "raw");
    EXPECT_TRUE(COptionType(5).isInteger());
    EXPECT_FALSE(COptionType(6).isInteger());
}

} // namespace

// COptionTypeTest.cpp - type names read with aliases and any case, printed names, refused names.
#include "dhcp_base/COptionType.h"

#include "support/CaseName.h"
#include "support/ExpectException.h"

#include <gtest/gtest.h>

using tav::COptionType;

namespace {

struct NameCase {
    std::string name;
    std::string text;
    int32_t id;
    std::string printed;
};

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

TEST(COptionType, RefusedNamesLeaveUnknown) {
    for (const char* text : {"unknown", " time", "time ", ""}) {
        COptionType type(3);
        EXPECT_THROW_TEXT(type.string(text), "Cannot serialize option type.",
                          std::string("Unknown option type '") + text + "'.");
        EXPECT_EQ(type.type(), 19) << text;
    }
}

TEST(COptionType, IdsOutsideTheTablePrintUnknown) {
    EXPECT_EQ(COptionType::typeName(25), "unknown");
    EXPECT_EQ(COptionType::typeName(-1), "unknown");
    EXPECT_EQ(COptionType::typeName(19), "unknown");
    EXPECT_EQ(COptionType::typeName(5), "128bit");
    EXPECT_TRUE(COptionType(5).isInteger());
    EXPECT_FALSE(COptionType(6).isInteger());
}

} // namespace

// CPropertyTypeTest.cpp - editor kinds: names both ways, refused codes and names, comparison by code.
#include "server_interface/CPropertyType.h"

#include "support/ExpectException.h"

#include <gtest/gtest.h>

using tav::CPropertyType;

// The names are listed in code order, so names[code] is the expected name for every code from 0 to
// COUNT-1. Each code is checked in both directions: string() must produce the name, and
// string(name) must read the same code back.
TEST(CPropertyType, NamesEveryCodeAndReadsTheNamesBack) {
    const char* const names[] = {"boolean",   "integer", "uinteger",    "float",    "string",
                                 "timespan",  "time",    "oidref",      "password", "hexstore",
                                 "ipaddress", "enum",    "permissions", "acl",      "groups"};
    for (int32_t code = 0; code < CPropertyType::COUNT; ++code) {
        EXPECT_EQ(CPropertyType(code).string(), names[code]) << code;
        // Every parse starts from code 0, so for each code other than 0 the parsed result can only
        // match if reading the name actually replaced the code.
        CPropertyType parsed(0);
        parsed.string(names[code]);
        EXPECT_EQ(parsed.type(), code) << names[code];
    }
}

// An empty name is accepted and means String rather than being refused. Starting from Timespan
// shows that the code really changes.
TEST(CPropertyType, EmptyNameMeansString) {
    CPropertyType type(CPropertyType::Timespan);
    type.string("");
    EXPECT_EQ(type.type(), CPropertyType::String);
}

// Names must match exactly and with the same case: "Time" with a capital and "strings" with an
// extra letter are both refused. A refused name leaves the previous code in place.
TEST(CPropertyType, UnknownNameThrowsAndKeepsTheCode) {
    CPropertyType type(CPropertyType::Password);
    EXPECT_THROW_TEXT(type.string("Time"), "Cannot set attribute type 'Time'.", "Unknown type.");
    EXPECT_THROW_TEXT(type.string("strings"), "Cannot set attribute type 'strings'.", "Unknown type.");
    EXPECT_EQ(type.type(), CPropertyType::Password);
    // The exception records the module, the throwing method, the error severity and the address of
    // the instance that threw.
    const tav::CException e = tav::test::catchException([&] { type.string("x"); });
    EXPECT_EQ(e.module(), "server_interface");
    EXPECT_EQ(e.origin(), "CPropertyType::string");
    EXPECT_EQ(e.severity(), tav::SEVERITY_ERROR);
    EXPECT_EQ(e.object(), &type);
}

// Fifteen names exist, so 15 is the first code past the table, and -1 lies below it. A uint8_t of
// 200 is refused in the same way. The message prints the offending number, and the refusal comes
// from the validity check that the constructor runs.
TEST(CPropertyType, CodesOutsideTheTableAreRefused) {
    EXPECT_THROW_TEXT(CPropertyType(15), "Cannot set attribute type.", "Unknown type '15'.");
    EXPECT_THROW_TEXT(CPropertyType(-1), "Cannot set attribute type.", "Unknown type '-1'.");
    EXPECT_THROW_TEXT(CPropertyType(static_cast<uint8_t>(200)), "Cannot set attribute type.",
                      "Unknown type '200'.");
    const tav::CException e = tav::test::catchException([] { CPropertyType(15); });
    EXPECT_EQ(e.module(), "server_interface");
    EXPECT_EQ(e.origin(), "CPropertyType::_checkValidity");
}

// setType applies the same range check as the constructor. On refusal it keeps HexStore, and a
// later valid call still takes effect.
TEST(CPropertyType, RefusedSetTypeKeepsTheCode) {
    CPropertyType type(CPropertyType::HexStore);
    EXPECT_THROW_TEXT(type.setType(15), "Cannot set attribute type.", "Unknown type '15'.");
    EXPECT_EQ(type.type(), CPropertyType::HexStore);
    type.setType(CPropertyType::Groups);
    EXPECT_EQ(type.string(), "groups");
}

// Building from an Enumeration sets the code to Enum and stores the choices. Comparison looks only
// at the code, so two different choice lists compare equal, and an instance can also be compared
// with a bare code.
TEST(CPropertyType, EnumerationCarriesItsChoicesAndComparesByCode) {
    const CPropertyType choices(CPropertyType::Enumeration{{"a", "1"}, {"b", "2"}});
    EXPECT_EQ(choices.type(), CPropertyType::Enum);
    EXPECT_EQ(choices.enumeration().size(), 2u);
    const CPropertyType other(CPropertyType::Enumeration{{"c", "3"}});
    EXPECT_TRUE(choices == other);
    EXPECT_TRUE(choices == CPropertyType::Enum);
    EXPECT_TRUE(choices != CPropertyType(CPropertyType::String));

    // Copy-assignment carries the choices across. Self-assignment through a reference must leave
    // both choices in place.
    CPropertyType copy(0);
    copy = choices;
    EXPECT_EQ(copy.enumeration(), choices.enumeration());
    const CPropertyType& itself = copy;
    copy = itself;
    EXPECT_EQ(copy.enumeration().size(), 2u);
}

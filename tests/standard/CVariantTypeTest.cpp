// CVariantTypeTest.cpp - variant data types and subtypes: names, range checks, address-family mapping.
#include "standard/CVariantType.h"

#include "standard/CVariantSubType.h"
#include "support/ExpectException.h"

#include <gtest/gtest.h>

using tav::CVariantSubType;

// Walks every value from 0 up to COUNT - 1 and checks its name against the array by index, so the
// array's order and length must match the type's own table. A default-constructed type holds 0,
// which is named "unknown".
TEST(CVariantType, NamesEveryTypeValue) {
    const char* const names[] = {"unknown",       "ip address", "boolean",     "time",    "string",
                                 "byte sequence", "integer",    "ip endpoint", "uinteger"};
    for (int value = 0; value < CVariantType::COUNT; ++value)
        EXPECT_EQ(CVariantType(value).string(), names[value]) << value;
    EXPECT_EQ(CVariantType().value(), 0);
}

// Both edges of the range are tried: 9 is one past the last named value and -1 is one below the
// first. The refusal records the check that raised it as its origin and "standard" as its module.
TEST(CVariantType, RefusesValuesOutsideTheTable) {
    EXPECT_THROW_TEXT(CVariantType(9), "Cannot set variant data type from value 9.", "Illegal value.");
    EXPECT_THROW_TEXT(CVariantType(-1), "Cannot set variant data type from value -1.", "Illegal value.");
    const tav::CException e = tav::test::catchException([] { CVariantType(9); });
    EXPECT_EQ(e.origin(), "CVariantType::_checkValidity");
    EXPECT_EQ(e.module(), "standard");
}

// An unsigned char that is out of range throws and leaves the held value unchanged, here 6. An
// in-range byte, 0, is then taken and reads back as "unknown".
TEST(CVariantType, RefusedByteAssignmentKeepsTheValue) {
    CVariantType type(6);
    EXPECT_THROW_TEXT(type = static_cast<unsigned char>(200), "Cannot set variant data type from value 200.",
                      "Illegal value.");
    EXPECT_EQ(type.value(), 6);
    type = static_cast<unsigned char>(0);
    EXPECT_EQ(type.string(), "unknown");
}

// Only 0 to 4 have names, and any other value is written as its number. The -1 case shows that the
// number is printed as unsigned 32-bit, so it wraps to 4294967295.
TEST(CVariantSubType, NamesKnownValuesAndNumbersOthers) {
    EXPECT_EQ(CVariantSubType().string(), "general");
    EXPECT_EQ(CVariantSubType(1).string(), "function name");
    EXPECT_EQ(CVariantSubType(2).string(), "reserved word");
    EXPECT_EQ(CVariantSubType(3).string(), "ipv4");
    EXPECT_EQ(CVariantSubType(4).string(), "ipv6");
    EXPECT_EQ(CVariantSubType(7).string(), "7");
    EXPECT_EQ(CVariantSubType(-1).string(), "4294967295");
}

// The int and unsigned char constructors give equal objects for the same number, because equality
// compares only the value.
TEST(CVariantSubType, ComparesByValue) {
    EXPECT_EQ(CVariantSubType(3), CVariantSubType(static_cast<unsigned char>(3)));
    EXPECT_NE(CVariantSubType(3), CVariantSubType(4));
}

// type() maps address type 4 to IPv4 and 6 to IPv6, and 255 to General without throwing.
// addressType() maps IPv4 and IPv6 back to 4 and 6.
TEST(CVariantSubType, MapsAddressTypes) {
    EXPECT_EQ(CVariantSubType::type(4), CVariantSubType::IPv4);
    EXPECT_EQ(CVariantSubType::type(6), CVariantSubType::IPv6);
    EXPECT_EQ(CVariantSubType::type(255), CVariantSubType::General);
    EXPECT_EQ(CVariantSubType::addressType(CVariantSubType::IPv4), 4);
    EXPECT_EQ(CVariantSubType::addressType(CVariantSubType::IPv6), 6);
}

// Unlike 255, address type 0 is refused. Subtypes 0, 1 and 2 (general, function name, reserved
// word) have no address type. Both refusals come from static functions, so the class name reads
// "static" and no object is attached.
TEST(CVariantSubType, RefusesUnmappedValues) {
    EXPECT_THROW_TEXT(CVariantSubType::type(0), "Cannot determine variant subtype from ip address type.",
                      "Unknown ip address type.");
    for (int subtype : {0, 1, 2})
        EXPECT_THROW_TEXT(CVariantSubType::addressType(subtype),
                          "Cannot determine ip address type from variant subtype.",
                          "Variant subtype does not map to an ip address type.");
    const tav::CException e = tav::test::catchException([] { CVariantSubType::addressType(0); });
    EXPECT_EQ(e.className(), "static");
    EXPECT_EQ(e.object(), nullptr);
}

// CASNTypeTest.cpp - varbind value types: the tag table, names read and printed, the printable flag.
#include "standard/CASNType.h"

#include "support/CaseName.h"
#include "support/ExpectException.h"

#include <gtest/gtest.h>

#include <string>

namespace {

using tav::CASNType;

// Checks CASNType, the value type of a varbind. Names are read into tags, and tags print back as
// names. Each tag reports the variant type it is carried as and whether it counts as an integer. A
// refused name or tag throws and leaves the previous value in place. A printable flag on tag 4
// chooses between string and byte_sequence and survives changes to other tags.
struct NameCase {
    const char* name;
    const char* text;
    int tag;
    const char* printed;
    const char* carriedAs;
    bool isInteger;
};

// Names are read without regard to case, and some map to a tag that prints under another name:
// primitive reads as 0 and prints universal, application reads as 64 and prints ipaddress, 8bit
// reads as 128 and prints context.
const NameCase kNames[] = {
    {"Universal", "primitive", 0, "universal", "unknown", false},
    {"Integer", "INTEGER", 2, "integer", "integer", true},
    {"IntegerMixedCase", "Integer", 2, "integer", "integer", true},
    {"BitString", "bit_string", 3, "bit_string", "string", false},
    {"ByteSequence", "byte_sequence", 4, "byte_sequence", "byte sequence", false},
    {"PrintableString", "string", 4, "string", "string", false},
    {"ObjectId", "object_id", 6, "object_id", "string", false},
    {"Application", "application", 64, "ipaddress", "ip address", false},
    {"Counter", "counter", 65, "counter", "integer", true},
    {"Gauge", "gauge", 66, "gauge", "integer", true},
    {"TimeTicks", "TimeTicks", 67, "timeticks", "integer", true},
    {"Opaque", "opaque", 68, "opaque", "unknown", false},
    {"Counter64", "counter64", 70, "counter64", "integer", true},
    {"UInteger", "uinteger", 71, "uinteger", "integer", true},
    {"EightBit", "8bit", 128, "context", "unknown", true},
    {"Private", "private", 192, "private", "unknown", false},
};

class ASNTypeNames : public ::testing::TestWithParam<NameCase> {};

TEST_P(ASNTypeNames, ReadPrintAndCarry) {
    const CASNType type(std::string(GetParam().text));
    EXPECT_EQ(type.value(), GetParam().tag);
    EXPECT_EQ(type.string(), GetParam().printed);
    EXPECT_EQ(type.variantType().string(), GetParam().carriedAs);
    EXPECT_EQ(type.isInteger(), GetParam().isInteger);
}

INSTANTIATE_TEST_SUITE_P(CASNType, ASNTypeNames, ::testing::ValuesIn(kNames), tav::test::CaseName());

TEST(CASNType, UnnamedTagsPrintTheirNumber) {
    const CASNType type(72);
    EXPECT_EQ(type.string(), "72");
    EXPECT_TRUE(type.isInteger());
    EXPECT_EQ(CASNType(74).variantType().string(), "integer");
    // Tag 72 prints as its number, yet that number is not accepted back as a name.
    EXPECT_THROW_TEXT(CASNType(std::string("72")), "Cannot set snmp value type.",
                      "Invalid or unknown value '72'.");
}

TEST(CASNType, RefusesNamesOutsideTheTableAndKeepsItsValue) {
    CASNType type(std::string("string"));
    EXPECT_THROW_TEXT(type = std::string("int"), "Cannot set snmp value type.",
                      "Invalid or unknown value 'int'.");
    EXPECT_THROW_TEXT(type = std::string(""), "Cannot set snmp value type.", "Invalid or unknown value ''.");
    // Both refused assignments left the earlier string type in place.
    EXPECT_EQ(type.string(), "string");
    const auto e = tav::test::catchException([&] { type = std::string("int"); });
    EXPECT_EQ(e.origin(), "CASNType::operator=");
    EXPECT_EQ(e.module(), "standard");
}

TEST(CASNType, RefusesTagsOutsideTheTableAndKeepsItsValue) {
    for (int tag : {7, 100, 255})
        EXPECT_THROW_TEXT(CASNType{tag}, "Cannot set snmp value type.",
                          "Invalid or unknown value '" + std::to_string(tag) + "'.");
    CASNType type(2);
    EXPECT_THROW_TEXT(type = static_cast<unsigned char>(7), "Cannot set snmp value type.",
                      "Invalid or unknown value '7'.");
    EXPECT_EQ(type.value(), 2);
    const auto e = tav::test::catchException([&] { type = static_cast<unsigned char>(7); });
    // A refused tag is reported by the validity check the assignment runs, whereas a refused name
    // is reported by the assignment operator.
    EXPECT_EQ(e.origin(), "CASNType::_checkValidity");
}

TEST(CASNType, PrintableFlagBelongsToOctetStrings) {
    CASNType type(4);
    EXPECT_EQ(type.string(), "byte_sequence");
    type.printable(true);
    EXPECT_EQ(type.string(), "string");
    EXPECT_EQ(type.variantType().string(), "string");
    // Reading another name keeps the flag; it has no effect on other tags.
    type = std::string("integer");
    // The flag outlives the integer name, so returning to tag 4 prints string again. Only the
    // byte_sequence name clears it, and printable(false) is refused while the type is integer.
    EXPECT_TRUE(type.printable());
    EXPECT_EQ(type.string(), "integer");
    EXPECT_THROW_TEXT(type.printable(false), "Cannot set snmp value type 'printable' property.",
                      "Invalid property for type 'integer'.");
    type = static_cast<unsigned char>(4);
    EXPECT_EQ(type.string(), "string");
    type = std::string("byte_sequence");
    EXPECT_FALSE(type.printable());
}

} // namespace

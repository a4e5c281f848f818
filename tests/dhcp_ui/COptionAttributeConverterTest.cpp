// COptionAttributeConverterTest.cpp - option definitions turned into editor kinds, bounds and flags.
#include "dhcp_ui/COptionAttributeConverter.h"

#include "dhcp_base/COptionAttributes.h"
#include "support/CaseName.h"
#include "support/ExpectException.h"

#include <gtest/gtest.h>

#include <climits>
#include <cstdint>
#include <limits>

using tav::COptionAttributeConverter;
using tav::COptionAttributes;
using tav::CPropertyAttributes;
using tav::CPropertyType;

namespace {

// Tests how option definitions become editor property attributes: the editor kind, integer bounds,
// texts and flags, the range text, range checks, and the kind names and examples users see. Each
// test builds a definition with the helper declared here (tag 3, name "Sample", with type, sign
// and arrayed set), hands it to the static converter's convert or toPropertyAttributes, and checks
// the result. rangeText and checkRange take the attributes that toPropertyAttributes made, so
// those tests also depend on it. The parameterized suites pair a case table with a PrintTo and
// CaseName so that each case is reported by its name.
COptionAttributes definition(int32_t type, bool isSigned = false, bool arrayed = false) {
    COptionAttributes d(tav::CTagPath(uint32_t{3}));
    d.setType(tav::COptionType(type));
    d.setName("Sample");
    d.elementAttributes().setSigned(isSigned);
    d.elementAttributes().setArrayed(arrayed);
    return d;
}

// Expected results for one option type and sign: minimum and maximum are the 32-bit bound fields;
// signedMinimum and signedMaximum are checked only when the kind is Integer, and unsignedMaximum
// only when it is UInteger.
struct ConvertCase {
    std::string name;
    int32_t optionType;
    bool isSigned;
    int32_t propertyType;
    int32_t minimum;
    int32_t maximum;
    int64_t signedMinimum;
    int64_t signedMaximum;
    uint64_t unsignedMaximum;
};

// Lets gtest print a case by its name alone in failure output, instead of dumping the struct's
// bytes.
void PrintTo(const ConvertCase& c, std::ostream* out) {
    *out << c.name;
}

// The 64-bit limits that the 64- and 128-bit rows expect in the wide bound fields.
constexpr int64_t kI64Min = std::numeric_limits<int64_t>::min();
constexpr int64_t kI64Max = std::numeric_limits<int64_t>::max();
constexpr uint64_t kU64Max = std::numeric_limits<uint64_t>::max();

// Integer rows follow the width: signed n bits give -2^(n-1) to 2^(n-1)-1 (24 bits: -8388608 to
// 8388607), unsigned give 0 to 2^n-1 (24 bits: 16777215). For signed 64 bits the 32-bit fields
// stay INT_MIN to INT_MAX while the signed fields carry the full int64 range. Unsigned32, 64 and
// 128 expect -1 as the 32-bit maximum, and 128 bits reports the 64-bit unsigned maximum.
// Non-integer kinds keep INT_MIN to INT_MAX in every field.
const ConvertCase kConvertCases[] = {
    {"Signed8", tav::OPTION_8BIT, true, CPropertyType::Integer, -128, 127, -128, 127, 127},
    {"Unsigned8", tav::OPTION_8BIT, false, CPropertyType::UInteger, 0, 255, 0, 255, 255},
    {"Signed16", tav::OPTION_16BIT, true, CPropertyType::Integer, -32768, 32767, -32768, 32767, 32767},
    {"Unsigned16", tav::OPTION_16BIT, false, CPropertyType::UInteger, 0, 65535, 0, 65535, 65535},
    {"Signed24", tav::OPTION_24BIT, true, CPropertyType::Integer, -8388608, 8388607, -8388608, 8388607,
     8388607},
    {"Unsigned24", tav::OPTION_24BIT, false, CPropertyType::UInteger, 0, 16777215, 0, 16777215, 16777215},
    {"Signed32", tav::OPTION_32BIT, true, CPropertyType::Integer, INT_MIN, INT_MAX, INT_MIN, INT_MAX,
     INT_MAX},
    {"Unsigned32", tav::OPTION_32BIT, false, CPropertyType::UInteger, 0, -1, 0, -1, 4294967295u},
    {"Signed64", tav::OPTION_64BIT, true, CPropertyType::Integer, INT_MIN, INT_MAX, kI64Min, kI64Max,
     INT_MAX},
    {"Unsigned64", tav::OPTION_64BIT, false, CPropertyType::UInteger, 0, -1, 0, -1, kU64Max},
    {"Unsigned128", tav::OPTION_128BIT, false, CPropertyType::UInteger, 0, -1, 0, -1, kU64Max},
    {"String", tav::OPTION_STRING, false, CPropertyType::String, INT_MIN, INT_MAX, INT_MIN, INT_MAX, INT_MAX},
    {"DnsName", tav::OPTION_DNSNAME, false, CPropertyType::String, INT_MIN, INT_MAX, INT_MIN, INT_MAX,
     INT_MAX},
    {"Expression", tav::OPTION_EXPRESSION, false, CPropertyType::String, INT_MIN, INT_MAX, INT_MIN, INT_MAX,
     INT_MAX},
    {"SnmpOid", tav::OPTION_SNMP_OID, false, CPropertyType::String, INT_MIN, INT_MAX, INT_MIN, INT_MAX,
     INT_MAX},
    {"IpEndpoint", tav::OPTION_IP_ENDPOINT, false, CPropertyType::String, INT_MIN, INT_MAX, INT_MIN, INT_MAX,
     INT_MAX},
    {"IpAddress", tav::OPTION_IPADDRESS, false, CPropertyType::IPAddress, INT_MIN, INT_MAX, INT_MIN, INT_MAX,
     INT_MAX},
    {"Boolean", tav::OPTION_BOOLEAN, false, CPropertyType::Boolean, INT_MIN, INT_MAX, INT_MIN, INT_MAX,
     INT_MAX},
    {"SignedTime", tav::OPTION_TIME, true, CPropertyType::Timespan, INT_MIN, INT_MAX, INT_MIN, INT_MAX,
     INT_MAX},
    {"ByteSequence", tav::OPTION_BYTE_SEQUENCE, false, CPropertyType::HexStore, INT_MIN, INT_MAX, INT_MIN,
     INT_MAX, INT_MAX},
    {"Raw", tav::OPTION_RAW, false, CPropertyType::HexStore, INT_MIN, INT_MAX, INT_MIN, INT_MAX, INT_MAX},
};

class OptionAttributeConversion : public testing::TestWithParam<ConvertCase> {};

// typeName is the type's text as the refusal message quotes it.
struct RefusedCase {
    std::string name;
    int32_t optionType;
    const char* typeName;
};

void PrintTo(const RefusedCase& c, std::ostream* out) {
    *out << c.name;
}

// Type 42 lies outside the known option types and is expected to be named "unknown", the same as
// OPTION_UNKNOWN.
const RefusedCase kRefusedCases[] = {
    {"Subencoded", tav::OPTION_SUBENCODED, "subencoded"},
    {"Topencoded", tav::OPTION_TOPENCODED, "topencoded"},
    {"Control", tav::OPTION_CONTROL, "control"},
    {"FixedOffset", tav::OPTION_FIXED_OFFSET, "fixed_offset"},
    {"Unknown", tav::OPTION_UNKNOWN, "unknown"},
    {"OutOfRange", 42, "unknown"},
};

class OptionAttributeRefusal : public testing::TestWithParam<RefusedCase> {};

} // namespace

// convert and toPropertyAttributes must agree on the kind.
TEST_P(OptionAttributeConversion, KindAndBoundsFollowTheTypeAndSign) {
    const ConvertCase& c = GetParam();
    const COptionAttributes d = definition(c.optionType, c.isSigned);
    EXPECT_EQ(COptionAttributeConverter::convert(d).type(), c.propertyType);
    const CPropertyAttributes a = COptionAttributeConverter::toPropertyAttributes(d);
    EXPECT_EQ(a.type().type(), c.propertyType);
    EXPECT_EQ(a.minimum(), c.minimum);
    EXPECT_EQ(a.maximum(), c.maximum);
    // The wide bound fields are compared only for the kind they belong to, so the unused ones in
    // the table are never checked.
    if (c.propertyType == CPropertyType::Integer) {
        EXPECT_EQ(a.signedMinimum(), c.signedMinimum);
        EXPECT_EQ(a.signedMaximum(), c.signedMaximum);
    }
    if (c.propertyType == CPropertyType::UInteger) {
        EXPECT_EQ(a.unsignedMinimum(), 0u);
        EXPECT_EQ(a.unsignedMaximum(), c.unsignedMaximum);
    }
}

INSTANTIATE_TEST_SUITE_P(Types, OptionAttributeConversion, testing::ValuesIn(kConvertCases),
                         tav::test::CaseName());

// Both entry points must throw with the same message and the reason "Invalid option type.".
TEST_P(OptionAttributeRefusal, TypesWithoutAnEditorThrow) {
    const RefusedCase& c = GetParam();
    const COptionAttributes d = definition(c.optionType);
    const std::string message =
        std::string("Cannot convert option type '") + c.typeName + "' to an editor type.";
    EXPECT_THROW_TEXT(COptionAttributeConverter::convert(d), message, "Invalid option type.");
    EXPECT_THROW_TEXT(COptionAttributeConverter::toPropertyAttributes(d), message, "Invalid option type.");
}

INSTANTIATE_TEST_SUITE_P(Types, OptionAttributeRefusal, testing::ValuesIn(kRefusedCases),
                         tav::test::CaseName());

// The exception must name the dhcp_ui module, the converter's convert as its origin, "static" as
// its class and error severity.
TEST(COptionAttributeConverter, RefusalNamesTheConverterAsItsSite) {
    const tav::CException e = tav::test::catchException(
        [] { COptionAttributeConverter::convert(definition(tav::OPTION_SUBENCODED)); });
    EXPECT_EQ(e.module(), "dhcp_ui");
    EXPECT_EQ(e.origin(), "COptionAttributeConverter::convert");
    EXPECT_EQ(e.className(), "static");
    EXPECT_EQ(e.severity(), tav::SEVERITY_ERROR);
}

// Name and caption both come from the definition's name. For this arrayed unsigned 16-bit
// definition, flags is 5 and extraCode is 1.
TEST(COptionAttributeConverter, TextsUnitAndFlagsComeFromTheDefinition) {
    COptionAttributes d = definition(tav::OPTION_16BIT, false, true);
    d.setDescription("Upstream channel");
    d.setDefaultValue("1, 2");
    d.elementAttributes().setUnit("ms");
    const CPropertyAttributes arrayed = COptionAttributeConverter::toPropertyAttributes(d);
    EXPECT_EQ(arrayed.name(), "Sample");
    EXPECT_EQ(arrayed.caption(), "Sample");
    EXPECT_EQ(arrayed.description(), "Upstream channel");
    EXPECT_EQ(arrayed.defaultValue(), "1, 2");
    EXPECT_EQ(arrayed.unit(), "ms");
    EXPECT_EQ(arrayed.flags(), 5u);
    EXPECT_TRUE(arrayed.multiple());
    EXPECT_EQ(arrayed.extraCode(), 1);

    // Clearing arrayed turns flags from 5 into 1, so arrayed contributes the bit worth 4;
    // extraCode stays 1.
    d.elementAttributes().setArrayed(false);
    const CPropertyAttributes single = COptionAttributeConverter::toPropertyAttributes(d);
    EXPECT_EQ(single.flags(), 1u);
    EXPECT_FALSE(single.multiple());
    EXPECT_EQ(single.extraCode(), 1);
}

namespace {

// range is the exact text rangeText must produce for the definition's bounds.
struct DefinitionRangeCase {
    std::string name;
    int32_t optionType;
    bool isSigned;
    int32_t minValue;
    int32_t maxValue;
    const char* range;
};

void PrintTo(const DefinitionRangeCase& c, std::ostream* out) {
    *out << c.name;
}

// The element attributes' open sentinels: a side set to one of them takes the type's own bound, as
// the Open row's 0 to 4294967295 shows.
constexpr int32_t kOpenMinimum = tav::CElementAttributes::kNoMinimum;
constexpr int32_t kOpenMaximum = tav::CElementAttributes::kNoMaximum;

// The definition's own bounds narrow those of the type; bounds beyond the type's width change nothing.
const DefinitionRangeCase kDefinitionRangeCases[] = {
    {"Flag", tav::OPTION_8BIT, false, 0, 1, "0 to 1"},
    {"OnlyAMaximum", tav::OPTION_16BIT, false, kOpenMinimum, 100, "0 to 100"},
    {"OnlyAMinimum", tav::OPTION_8BIT, false, 10, kOpenMaximum, "10 to 255"},
    {"WiderThanTheType", tav::OPTION_8BIT, false, -5, 1000, "0 to 255"},
    {"Signed", tav::OPTION_8BIT, true, -5, 5, "-5 to 5"},
    {"Frequency", tav::OPTION_32BIT, false, 88000000, 1008000000, "88000000 to 1008000000"},
    {"WideSigned", tav::OPTION_64BIT, true, -1, kOpenMaximum, "-1 to 9223372036854775807"},
    {"Open", tav::OPTION_32BIT, false, kOpenMinimum, kOpenMaximum, "0 to 4294967295"},
};

class DefinitionRange : public testing::TestWithParam<DefinitionRangeCase> {};

} // namespace

// Bounds set on the definition pass through toPropertyAttributes into rangeText. For example, -5
// to 1000 on an unsigned 8-bit type yields "0 to 255", because both bounds lie beyond the type's
// width. An open minimum with 100 on unsigned 16 bits yields "0 to 100".
TEST_P(DefinitionRange, BoundsTheEditorByTheDefinition) {
    const DefinitionRangeCase& c = GetParam();
    COptionAttributes d = definition(c.optionType, c.isSigned);
    d.elementAttributes().setMinValue(c.minValue);
    d.elementAttributes().setMaxValue(c.maxValue);
    EXPECT_EQ(COptionAttributeConverter::rangeText(COptionAttributeConverter::toPropertyAttributes(d)),
              c.range);
}

INSTANTIATE_TEST_SUITE_P(Definitions, DefinitionRange, testing::ValuesIn(kDefinitionRangeCases),
                         tav::test::CaseName());

// The unit follows the range after one space. A time option gets an empty range text.
TEST(COptionAttributeConverter, RangeTextCarriesTheUnitAndOnlyIntegersHaveOne) {
    COptionAttributes d = definition(tav::OPTION_8BIT);
    d.elementAttributes().setUnit("s");
    EXPECT_EQ(COptionAttributeConverter::rangeText(COptionAttributeConverter::toPropertyAttributes(d)),
              "0 to 255 s");
    EXPECT_EQ(COptionAttributeConverter::rangeText(
                  COptionAttributeConverter::toPropertyAttributes(definition(tav::OPTION_TIME))),
              "");
}

namespace {

// One text handed to checkRange, with the message and reason it must raise.
struct RangeCheckCase {
    std::string name;
    const char* text;
    /// Empty when the text is taken.
    const char* message;
    const char* reason;
};

void PrintTo(const RangeCheckCase& c, std::ostream* out) {
    *out << c.name;
}

// The reason given with every refusal that can quote the range 0 to 1.
const char kTakes[] = "NetworkAccess takes 0 to 1.";

// The property's bounds are read with the one integer reader: what it cannot read is refused as well.
const RangeCheckCase kRangeCheckCases[] = {
    {"Inside", "1", "", ""},
    {"Above", "30", "Value 30 is out of range for NetworkAccess.", kTakes},
    {"Below", "-1", "Value -1 is out of range for NetworkAccess.", kTakes},
    {"Hexadecimal", "0x1E", "Value 0x1E (30) is out of range for NetworkAccess.", kTakes},
    {"BlanksAround", " 0 ", "", ""},
    {"OneOfSeveral", "0, 1, 2", "Value 2 is out of range for NetworkAccess.", kTakes},
    {"ExpressionIsLeftToItsEvaluation", "[ $x + 30 ]", "", ""},
    {"Word", "yes", "'yes' is not a number for NetworkAccess.", kTakes},
    {"HugeNumberAsTyped", "99999999999999999999999",
     "Value 99999999999999999999999 is out of range for NetworkAccess.", kTakes},
    {"Empty", "", "NetworkAccess needs a value.", ""},
};

class RangeCheck : public testing::TestWithParam<RangeCheckCase> {};

} // namespace

// Unsigned 8-bit arrayed definition bounded 0 to 1, so a list of values is accepted and each
// element is checked. In "0, 1, 2" the first element out of range, 2, is the one named. A
// hexadecimal text is quoted as typed, with its decimal value (0x1E, 30) in parentheses. A
// bracketed expression passes unchecked. Empty text needs a value, with an empty reason.
TEST_P(RangeCheck, RefusesNumbersOutsideTheRangeNamingOptionAndRange) {
    const RangeCheckCase& c = GetParam();
    COptionAttributes d = definition(tav::OPTION_8BIT, false, true);
    d.setName("NetworkAccess");
    d.elementAttributes().setMinValue(0);
    d.elementAttributes().setMaxValue(1);
    const CPropertyAttributes attributes = COptionAttributeConverter::toPropertyAttributes(d);
    // message is a char pointer, so it is wrapped in std::string to test its text instead of the
    // pointer.
    if (std::string(c.message).empty()) {
        EXPECT_NO_THROW(COptionAttributeConverter::checkRange(attributes, c.text));
        return;
    }
    EXPECT_THROW_TEXT(COptionAttributeConverter::checkRange(attributes, c.text), c.message, c.reason);
}

INSTANTIATE_TEST_SUITE_P(Texts, RangeCheck, testing::ValuesIn(kRangeCheckCases), tav::test::CaseName());

// Integer kinds name their sign and width, and integers, text and boolean have an empty example.
// The SNMP, byte sequence, endpoint, address and time kinds each have a fixed example text.
TEST(COptionAttributeConverter, KindsAndExamplesSpeakTheUsersLanguage) {
    const struct {
        int32_t type;
        bool isSigned;
        const char* kind;
        const char* example;
    } cases[] = {
        {tav::OPTION_8BIT, false, "unsigned 8-bit integer", ""},
        {tav::OPTION_32BIT, true, "signed 32-bit integer", ""},
        {tav::OPTION_24BIT, false, "unsigned 24-bit integer", ""},
        {tav::OPTION_128BIT, true, "signed 128-bit integer", ""},
        {tav::OPTION_STRING, false, "text", ""},
        {tav::OPTION_SNMP_OID, false, "SNMP object", "1.3.6.1.2.1.1.4.0;string=noc@example.net"},
        {tav::OPTION_BYTE_SEQUENCE, false, "byte sequence", "00-11-22"},
        {tav::OPTION_IP_ENDPOINT, false, "endpoint", "192.0.2.10:69"},
        {tav::OPTION_IPADDRESS, false, "IP address", "192.0.2.1"},
        {tav::OPTION_TIME, false, "time in seconds", "86400 or infinite"},
        {tav::OPTION_BOOLEAN, false, "boolean", ""},
    };
    for (const auto& c : cases) {
        const COptionAttributes d = definition(c.type, c.isSigned);
        EXPECT_EQ(COptionAttributeConverter::kind(d), c.kind);
        EXPECT_EQ(COptionAttributeConverter::example(d), c.example) << c.kind;
    }
}

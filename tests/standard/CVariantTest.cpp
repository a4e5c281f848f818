// CVariantTest.cpp - the universal value: construction, assignment, text, getters, raw access, operators.
#include "standard/CVariant.h"

#include "support/CaseName.h"
#include "support/ExpectException.h"
#include "support/VariantValues.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <cstring>
#include <functional>
#include <limits>
#include <string>

using tav::CEndpoint;
using tav::CException;
using tav::CHexStore;
using tav::CIPAddress;
using tav::CTimeT;
using tav::CVariant;
using tav::CVariantSubType;
using tav::test::addressValue;
using tav::test::bytesValue;
using tav::test::textValue;
using T = CVariantType;
using S = CVariantSubType;

namespace {

// Builds a variant from text with a default-constructed type, so the type is deduced from the text
// itself; through this path " 'true' " is expected to come out as a Boolean.
CVariant guessed(const std::string& value) {
    return CVariant(CVariantType(), value);
}

// These two limits drive the wrap-around and overflow cases in the operator tables below; for
// example, kMax + 1 is expected to print as kMin.
constexpr long long kMin = std::numeric_limits<long long>::min();
constexpr long long kMax = std::numeric_limits<long long>::max();

} // namespace

// ---- value, text and access

TEST(CVariant, DefaultValueIsUnknown) {
    // A default variant has the Unknown type. It is not valid, prints as empty and reads as false,
    // but raw length and raw data both throw because Unknown has no stored bytes to expose.
    const CVariant value;
    EXPECT_FALSE(value.isValid());
    EXPECT_EQ(value.type().value(), T::Unknown);
    EXPECT_EQ(value.string(), "");
    EXPECT_FALSE(value.boolean());
    EXPECT_THROW_TEXT(value.raw_len(), "Cannot retrieve variant raw length.",
                      "Unknown variant type 'unknown'.");
    EXPECT_THROW_TEXT(value.raw_data(), "Cannot retrieve variant raw data.",
                      "Unknown variant type 'unknown'.");
}

// The C++ argument type picks the variant type (5LL gives Integer, 5ULL gives UInteger). For
// addresses and endpoints the subtype follows the address family, but an address built from the
// number 255 is expected to stay General. Constructing from a CVariantType alone yields a zero
// value of that type with a General subtype.
TEST(CVariant, ConstructorsSetTypeAndSubtype) {
    EXPECT_EQ(CVariant(5LL).type().value(), T::Integer);
    EXPECT_EQ(CVariant(int64_t{5}).type().value(), T::Integer);
    EXPECT_EQ(CVariant(5ULL).type().value(), T::UInteger);
    EXPECT_EQ(CVariant(true).type().value(), T::Boolean);
    EXPECT_EQ(CVariant(CTimeT(3)).type().value(), T::Time);
    EXPECT_EQ(addressValue("10.0.0.1").subtype().value(), S::IPv4);
    EXPECT_EQ(addressValue("::1").subtype().value(), S::IPv6);
    EXPECT_EQ(CVariant(CIPAddress(255)).subtype().value(), S::General);
    const CVariant endpoint{CEndpoint("[::1]:80")};
    EXPECT_EQ(endpoint.type().value(), T::Endpoint);
    EXPECT_EQ(endpoint.subtype().value(), S::IPv6);
    EXPECT_EQ(CVariant(CVariantType(T::Integer)).integer(), 0);
    EXPECT_EQ(CVariant(T::Time).type().value(), T::Time);
    EXPECT_EQ(CVariant(T::Time).subtype().value(), S::General);
}

// Each assignment replaces the subtype along with the value. The IPv6 subtype from ::1 becomes
// General after an IPv4 endpoint is assigned, and turns IPv6 again for an IPv6 address. The
// assigned hex store prints with its own ':' separator.
TEST(CVariant, AssignmentsSetTypeAndSubtype) {
    CVariant value = addressValue("::1");
    value = CEndpoint("10.0.0.1:7");
    EXPECT_EQ(value.type().value(), T::Endpoint);
    EXPECT_EQ(value.subtype().value(), S::General);
    value = CIPAddress("::1");
    EXPECT_EQ(value.subtype().value(), S::IPv6);
    value = 7ULL;
    EXPECT_EQ(value.subtype().value(), S::General);
    EXPECT_EQ(value.uinteger(), 7u);
    value = CHexStore("01:02", ":", 16);
    EXPECT_EQ(value.string(), "01:02");
}

// textValue stores the text exactly as given, blanks and quotes included. The deduced path strips
// them before recognising the word as a boolean.
TEST(CVariant, StringTypeKeepsTextUnchanged) {
    EXPECT_EQ(textValue(" 'x' ").string(), " 'x' ");
    const CVariant boolean = guessed(" 'true' ");
    EXPECT_EQ(boolean.type().value(), T::Boolean);
    EXPECT_TRUE(boolean.boolean());
}

namespace {

// Names one trim case: the test name, the text passed to set(), and the text string() must return
// afterwards.
struct TrimCase {
    const char* name;
    const char* input;
    const char* kept;
};

} // namespace

class CVariantSet : public testing::TestWithParam<TrimCase> {};

// The table implies that set() strips each character class once, in a fixed order: blanks, then
// tabs, then single quotes, and finally double quotes under a String hint. Trace for " \t 'x'":
// the leading blank goes, then the tab, and the next blank stays because blanks were already
// handled. The leading blank also shields the quote, so only the trailing quote goes, leaving "
// 'x".
TEST_P(CVariantSet, TrimsEachClassOnceInOrder) {
    CVariant value{CVariantType(T::String)};
    value.set(GetParam().input);
    EXPECT_EQ(value.string(), GetParam().kept);
}

// "x' \t" keeps "x' " because the trailing tab is removed only after blanks were handled, and the
// quote then sits behind a blank. In "'\"a\"'" the single quotes go first and the double quotes
// second.
const TrimCase kTrims[] = {
    {"BlankTabBlankQuote", " \t 'x'", " 'x"}, {"TabThenBlankKeepsTheBlank", "\t x", " x"},
    {"QuoteThenTabLosesBoth", "x'\t", "x"},   {"QuoteBeforeBlankAndTabStays", "x' \t", "x' "},
    {"QuotesInsideBlanks", " 'a b' ", "a b"}, {"DoubleQuotesGoUnderTheStringHint", "'\"a\"'", "a"},
};

INSTANTIATE_TEST_SUITE_P(Texts, CVariantSet, testing::ValuesIn(kTrims), tav::test::CaseName());

// Although Integer is the hint, "5" is expected to end up as UInteger, while "-5" stays Integer.
// Text that is not a whole number throws. After clear() there is no hint left, and " '' " trims to
// empty, so deduction has nothing to work with and fails.
TEST(CVariant, SetUsesTheCurrentTypeAsHint) {
    CVariant value{CVariantType(T::Integer)};
    value.set("-5");
    EXPECT_EQ(value.type().value(), T::Integer);
    EXPECT_EQ(value.integer(), -5);
    value.set("5");
    EXPECT_EQ(value.type().value(), T::UInteger);
    EXPECT_THROW_TEXT(value.set("1.5"), "Cannot assign variant from text.", "Value '1.5' is not an integer.");
    value.clear();
    EXPECT_THROW_TEXT(value.set(" '' "), "Cannot interpret variant.",
                      "Type cannot be deduced from an empty value.");
}

// Getters work on a converted copy and leave the stored type alone. The String "0x10" reads as
// integer 16, while its hexstore holds the four character codes. Integer 5 reads as time 5 seconds
// and true as uinteger 1. Boolean-to-time is refused, with both the conversion message and the
// reason checked.
TEST(CVariant, GettersConvertACopy) {
    const CVariant value = textValue("0x10");
    EXPECT_EQ(value.integer(), 16);
    EXPECT_EQ(value.hexstore().string(), "30-78-31-30");
    EXPECT_TRUE(value.boolean());
    EXPECT_EQ(value.type().value(), T::String);
    EXPECT_EQ(CVariant(5LL).time().seconds(), 5);
    EXPECT_EQ(CVariant(true).uinteger(), 1u);
    EXPECT_EQ(textValue("10.0.0.1:9").endpoint().port(), 9);
    EXPECT_THROW_TEXT(CVariant(true).time(), "Cannot convert from type 'boolean' to 'time'.",
                      "Invalid conversion.");
}

// Converting to the variant's own type and subtype keeps the stored '-' separator. The separator
// argument to string() only affects that one call's output.
TEST(CVariant, ConvertToOwnTypeAndSubtypeChangesNothing) {
    CVariant value = bytesValue("01-02");
    value.convert(T::ByteSequence, S::General, ":");
    EXPECT_EQ(value.string(), "01-02");
    EXPECT_EQ(value.string(":"), "01:02");
}

// setType only relabels the value. Integer 5 relabelled String prints empty, yet it reads 5 again
// once relabelled Integer, so the integer storage survives the relabel. setSubtype accepts any
// subtype, including ReservedWord.
TEST(CVariant, SetTypeDoesNotConvert) {
    CVariant value(5LL);
    value.setType(CVariantType(T::String));
    EXPECT_EQ(value.string(), "");
    value.setType(CVariantType(T::Integer));
    EXPECT_EQ(value.integer(), 5);
    value.setSubtype(S::ReservedWord);
    EXPECT_EQ(value.subtype().value(), S::ReservedWord);
}

// clear() invalidates the value, resets the subtype to General and empties the byte storage, so
// relabelling as ByteSequence gives a raw length of 0. A later hex store assignment with another
// separator still stores its single byte.
TEST(CVariant, ClearKeepsTheByteSeparator) {
    CVariant value(CHexStore("01:02", ":", 16));
    value.clear();
    EXPECT_FALSE(value.isValid());
    EXPECT_EQ(value.subtype().value(), S::General);
    value.setType(CVariantType(T::ByteSequence));
    EXPECT_EQ(value.raw_len(), 0u);
    value = CHexStore("01", "-", 16);
    EXPECT_EQ(value.hexstore().size(), 1u);
}

TEST(CVariant, IPAddressGetter) {
    EXPECT_EQ(textValue("10.1.2.3").ipaddress(S::IPv4, true).string(), "10.1.2.3");
    EXPECT_EQ(textValue("10.1.2.3").ipaddress(S::IPv6, true).string(), "::ffff:10.1.2.3");
    EXPECT_THROW_TEXT(textValue("10.1.2.3").ipaddress(S::General, true),
                      "Cannot convert variant '10.1.2.3' (type 'string') to an ip address.",
                      "No explicit target address family specified.");
    EXPECT_EQ(addressValue("10.1.2.3").ipaddress(S::IPv6, true).string(), "10.1.2.3");
    EXPECT_EQ(addressValue("10.1.2.3").ipaddress(S::General, true).string(), "10.1.2.3");
    EXPECT_EQ(addressValue("10.1.2.3").ipaddress(S::IPv6, false).string(), "::ffff:10.1.2.3");
}

// Raw layouts per type: a byte sequence exposes its bytes, and a string its characters with no
// terminator counted (length 2 for "ab"). Integers and times expose 8 bytes that memcpy back into
// a long long. A boolean is one byte of value 1, and an IPv4 address is 4 bytes in 10,0,0,1 order.
// Endpoints have different lengths for the two families.
TEST(CVariant, RawDataOfEachType) {
    const CVariant sequence = bytesValue("0A-0B");
    ASSERT_EQ(sequence.raw_len(), 2u);
    EXPECT_EQ(std::memcmp(sequence.raw_data(), "\x0A\x0B", 2), 0);
    const CVariant word = textValue("ab");
    ASSERT_EQ(word.raw_len(), 2u);
    EXPECT_EQ(std::memcmp(word.raw_data(), "ab", 2), 0);
    const CVariant number(-2LL);
    ASSERT_EQ(number.raw_len(), 8u);
    long long read = 0;
    std::memcpy(&read, number.raw_data(), 8);
    EXPECT_EQ(read, -2);
    const CVariant time(CTimeT(9));
    ASSERT_EQ(time.raw_len(), 8u);
    std::memcpy(&read, time.raw_data(), 8);
    EXPECT_EQ(read, 9);
    EXPECT_EQ(CVariant(true).raw_len(), 1u);
    EXPECT_EQ(*static_cast<const unsigned char*>(CVariant(true).raw_data()), 1);
    const CVariant ip = addressValue("10.0.0.1");
    ASSERT_EQ(ip.raw_len(), 4u);
    EXPECT_EQ(std::memcmp(ip.raw_data(), "\x0A\x00\x00\x01", 4), 0);
    EXPECT_EQ(CVariant(CEndpoint("10.0.0.1:1")).raw_len(), 16u);
    EXPECT_EQ(CVariant(CEndpoint("[::1]:1")).raw_len(), 28u);
}

// ---- operators

namespace {

// compute is called only when the test runs, so each row builds its operands fresh. type is
// compared against type().value() and printed against string().
struct ResultCase {
    const char* name;
    std::function<CVariant()> compute;
    int type;
    const char* printed;
};

} // namespace

class CVariantOperator : public testing::TestWithParam<ResultCase> {};

TEST_P(CVariantOperator, Computes) {
    const CVariant result = GetParam().compute();
    EXPECT_EQ(result.type().value(), GetParam().type);
    EXPECT_EQ(result.string(), GetParam().printed);
}

const ResultCase kResults[] = {
    {"StringPlusInteger", [] { return textValue("abc") + CVariant(5LL); }, T::String, "abc5"},
    {"IntegerPlusString", [] { return CVariant(5LL) + textValue("12"); }, T::Integer, "17"},
    {"UIntegerDifferenceWraps", [] { return CVariant(3ULL) - CVariant(5ULL); }, T::UInteger,
     "18446744073709551614"},
    {"IntegerSumWraps", [] { return CVariant(kMax) + CVariant(1LL); }, T::Integer, "-9223372036854775808"},
    {"IntegerDifferenceWraps", [] { return CVariant(kMin) - CVariant(1LL); }, T::Integer,
     "9223372036854775807"},
    {"IntegerProductWraps", [] { return CVariant(kMax) * CVariant(2LL); }, T::Integer, "-2"},
    {"QuotientTruncatesTowardZero", [] { return CVariant(-7LL) / CVariant(2LL); }, T::Integer, "-3"},
    {"UIntegerQuotient", [] { return CVariant(7ULL) / CVariant(2ULL); }, T::UInteger, "3"},
    {"IntegerLeftReadsUIntegerBits", [] { return CVariant(0LL) + CVariant(18446744073709551615ULL); },
     T::Integer, "-1"},
    {"TimeSum", [] { return CVariant(CTimeT(-1)) + CVariant(1LL); }, T::Time, "Thu Jan 01 00:00:00 1970"},
    {"TimeQuotient", [] { return CVariant(CTimeT(7)) / CVariant(2LL); }, T::Time, "Thu Jan 01 00:00:03 1970"},
    {"NegatedUIntegerIsInteger", [] { return -CVariant(5ULL); }, T::Integer, "-5"},
    {"NegatedMostNegativeWraps", [] { return -CVariant(kMin); }, T::Integer, "-9223372036854775808"},
    {"InverseOfInteger", [] { return ~CVariant(0LL); }, T::Integer, "-1"},
    {"InverseOfUInteger", [] { return ~CVariant(0ULL); }, T::UInteger, "18446744073709551615"},
    {"InverseOfAddress", [] { return ~addressValue("255.255.0.0"); }, T::IPAddress, "0.0.255.255"},
    {"AddressPlusInteger", [] { return addressValue("10.0.0.255") + CVariant(1LL); }, T::IPAddress,
     "10.0.1.0"},
    {"AddressMinusAddress", [] { return addressValue("10.0.1.0") - addressValue("0.0.0.1"); }, T::IPAddress,
     "10.0.0.255"},
    {"AddressAndMask", [] { return addressValue("10.1.2.3") & textValue("255.255.0.0"); }, T::IPAddress,
     "10.1.0.0"},
    {"IPv6AddressOrMappedIPv4", [] { return addressValue("::ffff:0.0.0.0") | addressValue("1.2.3.4"); },
     T::IPAddress, "::ffff:1.2.3.4"},
    {"BytesAppend", [] { return bytesValue("01") + bytesValue("02-03"); }, T::ByteSequence, "01-02-03"},
    {"BitwiseOr", [] { return CVariant(6LL) | CVariant(1LL); }, T::Integer, "7"},
    {"BitwiseAnd", [] { return CVariant(6ULL) & CVariant(3ULL); }, T::UInteger, "2"},
    {"BitwiseXor", [] { return CVariant(6LL) ^ textValue("3"); }, T::Integer, "5"},
    {"NotUnknown", [] { return !CVariant(); }, T::Boolean, "true"},
    {"NotString", [] { return !textValue("x"); }, T::Boolean, "false"},
    {"AndConvertsBothSides", [] { return CVariant(1LL) && textValue("false"); }, T::Boolean, "false"},
    {"OrConvertsBothSides", [] { return CVariant() || bytesValue("00"); }, T::Boolean, "true"},
};

// Runs Computes once for every row of kResults.
INSTANTIATE_TEST_SUITE_P(Results, CVariantOperator, testing::ValuesIn(kResults), tav::test::CaseName());

namespace {

// Names one comparison case: compare runs the operator and returns its bool, and expected is the
// result it must produce.
struct CompareCase {
    const char* name;
    std::function<bool()> compare;
    bool expected;
};

} // namespace

class CVariantComparison : public testing::TestWithParam<CompareCase> {};

TEST_P(CVariantComparison, Compares) {
    EXPECT_EQ(GetParam().compare(), GetParam().expected);
}

// The right side is converted to the left side's type before comparing, so Integer 5 equals the
// text "5" and true equals "yes". Strings compare byte by byte as unsigned and case-sensitively,
// so 'B' (66) < 'a' (97) and 0x7f < 0x80. 5ULL < -1LL holds because -1 is read as 2^64-1 on an
// unsigned left side.
const CompareCase kComparisons[] = {
    {"UnknownEqualsUnknown", [] { return CVariant() == CVariant(); }, true},
    {"UnknownDiffersFromInteger", [] { return CVariant() == CVariant(5LL); }, false},
    {"IntegerDiffersFromUnknown", [] { return CVariant(5LL) != CVariant(); }, true},
    {"IntegerEqualsItsText", [] { return CVariant(5LL) == textValue("5"); }, true},
    {"StringCaseCounts", [] { return textValue("abc") == textValue("ABC"); }, false},
    {"StringOrder", [] { return textValue("abc") < textValue("abd"); }, true},
    {"ProperPrefixIsLess", [] { return textValue("ab") < textValue("abc"); }, true},
    {"UpperCaseBeforeLowerCase", [] { return textValue("B") < textValue("a"); }, true},
    {"StringBytesAreUnsigned", [] { return textValue("\x7f") < textValue("\x80"); }, true},
    {"BytesIgnoreSeparators", [] { return bytesValue("01-02") == CVariant(CHexStore("01:02", ":", 16)); },
     true},
    {"UIntegerLeftReadsIntegerBitsUnsigned", [] { return CVariant(5ULL) < CVariant(-1LL); }, true},
    {"IntegerLeftReadsUIntegerBitsSigned", [] { return CVariant(-1LL) < CVariant(5ULL); }, true},
    {"InfiniteTimeIsLessThanZero", [] { return CVariant(CTimeT(-1)) < CVariant(CTimeT(0)); }, true},
    {"LessOrEqualOnEqual", [] { return CVariant(5LL) <= CVariant(5LL); }, true},
    {"GreaterOnGreater", [] { return CVariant(6LL) > CVariant(5LL); }, true},
    {"GreaterOnEqual", [] { return CVariant(5LL) > CVariant(5LL); }, false},
    {"GreaterOrEqualOnLess", [] { return CVariant(5LL) >= CVariant(6LL); }, false},
    {"EndpointsEqual", [] { return CVariant(CEndpoint("10.0.0.1:5")) == textValue("10.0.0.1:5"); }, true},
    {"BooleansEqual", [] { return CVariant(true) == textValue("yes"); }, true},
};

INSTANTIATE_TEST_SUITE_P(Pairs, CVariantComparison, testing::ValuesIn(kComparisons), tav::test::CaseName());

namespace {

// Names one refused operation, with the exception message and reason it must raise.
struct RefusedCase {
    const char* name;
    std::function<void()> operation;
    const char* message;
    const char* reason;
};

} // namespace

class CVariantOperatorRefusal : public testing::TestWithParam<RefusedCase> {};

TEST_P(CVariantOperatorRefusal, Throws) {
    EXPECT_THROW_TEXT(GetParam().operation(), GetParam().message, GetParam().reason);
}

// The message names the operation and the left type. <= and > on booleans and byte sequences are
// reported as less-than, so they rely on <. With an Unknown left side, the operator either reports
// the unknown operand or fails converting the right side to unknown. && converts both sides, so a
// false left still throws on an endpoint right. Division by zero and kMin/-1 throw, whereas + - *
// wrap.
const RefusedCase kRefused[] = {
    {"BooleanAddition", [] { (void)(CVariant(true) + textValue("x")); },
     "Cannot perform 'addition' (+) on boolean values.", "Illegal operation."},
    {"BooleanLessOrEqual", [] { (void)(CVariant(true) <= CVariant(true)); },
     "Cannot perform 'less-than' (<) on boolean values.", "Illegal operation."},
    {"BytesGreater", [] { (void)(bytesValue("01") > bytesValue("02")); },
     "Cannot perform 'less-than' (<) on byte sequence values.", "Illegal operation."},
    {"UnknownLessThan", [] { (void)(CVariant() < CVariant()); },
     "Cannot perform 'less-than' (<) on variant values.", "Left variant operand has unknown type."},
    {"UnknownInverse", [] { (void)(~CVariant()); }, "Cannot perform 'bitwise-inverse' (~) on variant values.",
     "Left variant operand has unknown type."},
    {"UnknownPlusInteger", [] { (void)(CVariant() + CVariant(5LL)); },
     "Cannot convert from type 'integer' to 'unknown'.", "Invalid conversion."},
    {"EndpointAddition",
     [] { (void)(CVariant(CEndpoint("10.0.0.1:1")) + CVariant(CEndpoint("10.0.0.1:2"))); },
     "Cannot perform 'addition' (+) on endpoint values.", "Illegal operation."},
    {"StringSubtraction", [] { (void)(textValue("a") - textValue("b")); },
     "Cannot perform 'subtraction' (-) on string values.", "Illegal operation."},
    {"BytesMultiplication", [] { (void)(bytesValue("01") * bytesValue("02")); },
     "Cannot perform 'multiplication' (*) on byte sequence values.", "Illegal operation."},
    {"AddressDivision", [] { (void)(addressValue("10.0.0.1") / addressValue("10.0.0.1")); },
     "Cannot perform 'division' (/) on ip address values.", "Illegal operation."},
    {"TimeBitwiseOr", [] { (void)(CVariant(CTimeT(1)) | CVariant(CTimeT(2))); },
     "Cannot perform 'bitwise-or' (|) on time values.", "Illegal operation."},
    {"StringBitwiseAnd", [] { (void)(textValue("a") & textValue("b")); },
     "Cannot perform 'bitwise-and' (&) on string values.", "Illegal operation."},
    {"BooleanBitwiseXor", [] { (void)(CVariant(true) ^ CVariant(true)); },
     "Cannot perform 'bitwise-xor' (^) on boolean values.", "Illegal operation."},
    {"TimeInverse", [] { (void)(~CVariant(CTimeT(1))); },
     "Cannot perform 'bitwise-inverse' (~) on time values.", "Illegal operation."},
    {"AddressNegation", [] { (void)(-addressValue("10.0.0.1")); },
     "Cannot perform 'unary-negation' (-) on ip address values.", "Illegal operation."},
    {"NotEndpoint", [] { (void)(!CVariant(CEndpoint("10.0.0.1:1"))); },
     "Cannot convert from type 'ip endpoint' to 'boolean'.", "Invalid conversion."},
    {"AndHasNoShortCut", [] { (void)(CVariant(false) && CVariant(CEndpoint("10.0.0.1:1"))); },
     "Cannot convert from type 'ip endpoint' to 'boolean'.", "Invalid conversion."},
    {"IntegerDivisionByZero", [] { (void)(CVariant(5LL) / CVariant(0LL)); },
     "Cannot perform 'division' (/) on integer values.", "Division by zero."},
    {"MostNegativeByMinusOne", [] { (void)(CVariant(kMin) / CVariant(-1LL)); },
     "Cannot perform 'division' (/) on integer values.", "Integer overflow."},
    {"UIntegerDivisionByZero", [] { (void)(CVariant(5ULL) / textValue("0")); },
     "Cannot perform 'division' (/) on uinteger values.", "Division by zero."},
    {"TimeDivisionByZero", [] { (void)(CVariant(CTimeT(5)) / CVariant(0LL)); },
     "Cannot perform 'division' (/) on time values.", "Division by zero."},
    {"TimeMostNegativeByMinusOne", [] { (void)(CVariant(CTimeT(kMin)) / CVariant(-1LL)); },
     "Cannot perform 'division' (/) on time values.", "Integer overflow."},
};

INSTANTIATE_TEST_SUITE_P(Operators, CVariantOperatorRefusal, testing::ValuesIn(kRefused),
                         tav::test::CaseName());

// The refusal records where it was thrown, the address of the operand, and the module name.
TEST(CVariant, RefusalNamesTheOperatorAndTheThrower) {
    const CVariant value(true);
    const CException e = tav::test::catchException([&] { (void)(-value); });
    EXPECT_EQ(e.origin(), "CVariant::operator-");
    EXPECT_EQ(e.object(), &value);
    EXPECT_EQ(e.module(), "standard");
}

// Operators convert copies of their operands: the String right side stays String, and the left
// side still reads 5 after the sum.
TEST(CVariant, OperatorsLeaveTheOperandsUnchanged) {
    const CVariant left(5LL);
    const CVariant right = textValue("12");
    EXPECT_EQ((left + right).integer(), 17);
    EXPECT_EQ(right.type().value(), T::String);
    EXPECT_EQ(left.integer(), 5);
}

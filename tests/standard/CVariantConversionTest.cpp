// CVariantConversionTest.cpp - the conversion table of variants and the readers of values from text.
#include "standard/CVariantConversion.h"

#include "support/CaseName.h"
#include "support/ExpectException.h"
#include "support/VariantValues.h"

#include <gtest/gtest.h>

#include <functional>
#include <string>

using tav::CException;
using tav::CHexStore;
using tav::CIPAddress;
using tav::CTimeT;
using tav::CVariant;
using tav::CVariantConversion;
using tav::CVariantSubType;
using tav::test::addressValue;
using tav::test::bytesValue;
using tav::test::textValue;
using T = CVariantType;
using S = CVariantSubType;

namespace {

/// A sample value of each type, by type value; where the target needs a value of some shape, one of that
/// shape (a text or bytes that form an address, eight bytes for a time).
CVariant sample(int type, int target) {
    // Each case gives a value whose conversion the table row predicts; a string bound for an
    // address or endpoint is a dotted address and bytes bound for a time are eight long, since
    // other lengths are refused as a time. Types with no case give an empty variant.
    switch (type) {
    case T::IPAddress:
        return addressValue("10.1.2.3");
    case T::Boolean:
        return CVariant(true);
    case T::Time:
        return CVariant(CTimeT(1));
    case T::String:
        // Endpoint targets also get the dotted text, which converts to an endpoint with port 0 in
        // the table.
        return textValue(target == T::IPAddress || target == T::Endpoint ? "10.1.2.3" : "1");
    case T::ByteSequence:
        if (target == T::IPAddress)
            return bytesValue("0A-01-02-03");
        return bytesValue(target == T::Time ? "00-00-00-00-00-00-00-01" : "01");
    case T::Integer:
        return CVariant(1LL);
    case T::Endpoint:
        return CVariant(tav::CEndpoint("10.0.0.1:162"));
    case T::UInteger:
        return CVariant(1ULL);
    default:
        return CVariant();
    }
}

// Type names such as "ip address" contain blanks, so the blanks are removed to make a usable test
// name such as "ipaddressTointeger".
std::string pairName(int from, int to) {
    std::string name = CVariantType(from).string() + "To" + CVariantType(to).string();
    std::erase(name, ' ');
    return name;
}

} // namespace

// ---- the table

namespace {

struct PairCase {
    int from;
    int to;
};

} // namespace

class CVariantConversionTable : public testing::TestWithParam<PairCase> {};

TEST_P(CVariantConversionTable, ConvertsTheSampleOrRefusesThePair) {
    // A null pointer marks a refused pair in the table, so refused entries and expected texts
    // share one array.
    constexpr const char* refused = nullptr;
    // What a time of one second prints as; several rows expect it.
    const char* const second = "Thu Jan 01 00:00:01 1970";
    // Row = current type, column = target type, both in type order: the text of the converted sample, or
    // refused.
    const char* const converted[CVariantType::COUNT][CVariantType::COUNT] = {
        // unknown
        {"", refused, "false", refused, "", refused, refused, refused, refused},
        // ip address
        {refused, "10.1.2.3", "true", refused, "10.1.2.3", "0A-01-02-03", "167838211", "10.1.2.3:0",
         "167838211"},
        // boolean
        {refused, refused, "true", refused, "true", "01", "1", refused, "1"},
        // time
        {refused, refused, "true", second, second, "00-00-00-00-00-00-00-01", "1", refused, "1"},
        // string
        {refused, "10.1.2.3", "true", "Thu Jan 01 00:00:00 1970", "1", "31", "1", "10.1.2.3:0", "1"},
        // byte sequence
        {refused, "10.1.2.3", "true", second, "01", "01", "1", refused, "1"},
        // integer
        {refused, "0.0.0.1", "true", second, "1", "01", "1", refused, "1"},
        // ip endpoint
        {refused, "10.0.0.1", refused, refused, "10.0.0.1:162", refused, refused, "10.0.0.1:162", refused},
        // uinteger
        {refused, "0.0.0.1", "true", second, "1", "00-00-00-00-00-00-00-01", "1", refused, "1"},
    };
    // Rows and columns are indexed by type value, so converted[from][to] is the expected text for
    // that ordered pair.
    const PairCase pair = GetParam();
    CVariant value = sample(pair.from, pair.to);
    // An address target needs a concrete subtype, since a general subtype is refused for integer
    // sources, so every pair into an address asks for IPv4.
    const S subtype = pair.to == T::IPAddress ? S::IPv4 : S::General;
    const char* const expected = converted[pair.from][pair.to];
    // A refused pair throws with both type names in its message and leaves the value's type as it
    // was.
    if (expected == refused) {
        const std::string message = "Cannot convert from type '" + CVariantType(pair.from).string() +
                                    "' to '" + CVariantType(pair.to).string() + "'.";
        EXPECT_THROW_TEXT(value.convert(pair.to, subtype), message, "Invalid conversion.");
        EXPECT_EQ(value.type().value(), pair.from);
        return;
    }
    // Converting a type to itself is a pair like any other, so the diagonal of the table checks
    // that too.
    value.convert(pair.to, subtype);
    EXPECT_EQ(value.type().value(), pair.to);
    EXPECT_EQ(value.string(), expected);
}

namespace {

// Every ordered pair of type values, same-type pairs included, in row order.
std::vector<PairCase> allPairs() {
    std::vector<PairCase> pairs;
    for (int from = 0; from < CVariantType::COUNT; ++from)
        for (int to = 0; to < CVariantType::COUNT; ++to)
            pairs.push_back({from, to});
    return pairs;
}

} // namespace

INSTANTIATE_TEST_SUITE_P(AllPairs, CVariantConversionTable, testing::ValuesIn(allPairs()),
                         [](const testing::TestParamInfo<PairCase>& info) {
                             return pairName(info.param.from, info.param.to);
                         });

TEST(CVariantConversion, EveryTableEntryIsSet) {
    // Every slot of the conversion table holds a function, refused pairs included; a refused pair
    // reaches a function that throws, as the next test shows.
    for (auto entry : CVariantConversion::_table())
        EXPECT_NE(entry, nullptr);
}

TEST(CVariantConversion, ForbiddenConversionNamesItsOrigin) {
    CVariant value(tav::CEndpoint("10.0.0.1:162"));
    const CException e = tav::test::catchException([&] { value.convert(T::Integer); });
    EXPECT_EQ(e.origin(), "CVariantConversion::_forbiddenConversion");
    // The throwing function is static, so the exception names "static" as its class.
    EXPECT_EQ(e.className(), "static");
    EXPECT_EQ(e.module(), "standard");
    EXPECT_EQ(value.type().value(), T::Endpoint);
}

// ---- the rules

namespace {

// subtype and format are passed to convert; resultType and resultSubtype are what the variant must
// hold afterwards.
struct RuleCase {
    const char* name;
    std::function<CVariant()> source;
    int target;
    int subtype;
    const char* format;
    int resultType;
    int resultSubtype;
    const char* printed;
};

} // namespace

class CVariantConversionRule : public testing::TestWithParam<RuleCase> {};

// The subtype checks show where the requested one is overridden: four bytes asked for as IPv6 give
// IPv4, and General leaves an address's IPv6 subtype as it is.
TEST_P(CVariantConversionRule, ConvertsToTheTarget) {
    const RuleCase& c = GetParam();
    CVariant value = c.source();
    // format matters only for bytes to string, where it replaces the dash between bytes; a null
    // format keeps the dash and an empty one joins the bytes.
    value.convert(c.target, c.subtype, c.format);
    EXPECT_EQ(value.type().value(), c.resultType);
    EXPECT_EQ(value.subtype().value(), c.resultSubtype);
    EXPECT_EQ(value.string(), c.printed);
}

// Signed integers become the fewest big-endian bytes up to six, else eight: 255 gives one byte,
// 256 two, 2^40 six, 2^48 eight, negatives and every unsigned value eight. Bytes read back
// big-endian, empty as 0. As booleans, non-empty bytes (even "00"), positive integers and the
// infinite time are true; negative integers and empty bytes or text are false; text "0" is true,
// "FALSE" false. Text to integer reads C notations and stops at a tail; text to uinteger reads
// only decimal, so "0x1F" gives 0 and "-1" wraps to the maximum.
const RuleCase kRules[] = {
    {"UnknownToBoolean", [] { return CVariant(); }, T::Boolean, S::General, nullptr, T::Boolean, S::General,
     "false"},
    {"UnknownToString", [] { return CVariant(); }, T::String, S::General, nullptr, T::String, S::General, ""},
    {"IntegerFFToOneByte", [] { return CVariant(255LL); }, T::ByteSequence, 0, nullptr, T::ByteSequence, 0,
     "FF"},
    {"Integer256ToTwoBytes", [] { return CVariant(256LL); }, T::ByteSequence, 0, nullptr, T::ByteSequence, 0,
     "01-00"},
    {"IntegerZeroToOneByte", [] { return CVariant(0LL); }, T::ByteSequence, 0, nullptr, T::ByteSequence, 0,
     "00"},
    {"Integer2Pow40ToSixBytes", [] { return CVariant(1LL << 40); }, T::ByteSequence, 0, nullptr,
     T::ByteSequence, 0, "01-00-00-00-00-00"},
    {"Integer2Pow48ToEightBytes", [] { return CVariant(1LL << 48); }, T::ByteSequence, 0, nullptr,
     T::ByteSequence, 0, "00-01-00-00-00-00-00-00"},
    {"NegativeIntegerToEightBytes", [] { return CVariant(-1LL); }, T::ByteSequence, 0, nullptr,
     T::ByteSequence, 0, "FF-FF-FF-FF-FF-FF-FF-FF"},
    {"UIntegerToEightBytes", [] { return CVariant(1ULL); }, T::ByteSequence, 0, nullptr, T::ByteSequence, 0,
     "00-00-00-00-00-00-00-01"},
    {"ByteFFToInteger", [] { return bytesValue("FF"); }, T::Integer, 0, nullptr, T::Integer, 0, "255"},
    {"EightFFBytesToInteger", [] { return bytesValue("FF-FF-FF-FF-FF-FF-FF-FF"); }, T::Integer, 0, nullptr,
     T::Integer, 0, "-1"},
    {"EmptyBytesToInteger", [] { return bytesValue(""); }, T::Integer, 0, nullptr, T::Integer, 0, "0"},
    {"EightFFBytesToUInteger", [] { return bytesValue("FF-FF-FF-FF-FF-FF-FF-FF"); }, T::UInteger, 0, nullptr,
     T::UInteger, 0, "18446744073709551615"},
    {"TimeToEightBytes", [] { return CVariant(CTimeT(1)); }, T::ByteSequence, 0, nullptr, T::ByteSequence, 0,
     "00-00-00-00-00-00-00-01"},
    {"EightBytesToTime", [] { return bytesValue("00-00-00-00-00-00-00-01"); }, T::Time, 0, nullptr, T::Time,
     0, "Thu Jan 01 00:00:01 1970"},
    {"InfiniteTimeToUInteger", [] { return CVariant(CTimeT(-1)); }, T::UInteger, 0, nullptr, T::UInteger, 0,
     "18446744073709551615"},
    {"InfiniteTimeToBoolean", [] { return CVariant(CTimeT(-1)); }, T::Boolean, 0, nullptr, T::Boolean, 0,
     "true"},
    {"ZeroByteToBoolean", [] { return bytesValue("00"); }, T::Boolean, 0, nullptr, T::Boolean, 0, "true"},
    {"EmptyBytesToBoolean", [] { return bytesValue(""); }, T::Boolean, 0, nullptr, T::Boolean, 0, "false"},
    {"NegativeIntegerToBoolean", [] { return CVariant(-5LL); }, T::Boolean, 0, nullptr, T::Boolean, 0,
     "false"},
    {"UIntegerToBoolean", [] { return CVariant(5ULL); }, T::Boolean, 0, nullptr, T::Boolean, 0, "true"},
    {"StringZeroToBoolean", [] { return textValue("0"); }, T::Boolean, 0, nullptr, T::Boolean, 0, "true"},
    {"StringFALSEToBoolean", [] { return textValue("FALSE"); }, T::Boolean, 0, nullptr, T::Boolean, 0,
     "false"},
    {"EmptyStringToBoolean", [] { return textValue(""); }, T::Boolean, 0, nullptr, T::Boolean, 0, "false"},
    {"HexStringToInteger", [] { return textValue("0x1F"); }, T::Integer, 0, nullptr, T::Integer, 0, "31"},
    {"OctalStringToInteger", [] { return textValue(" -010"); }, T::Integer, 0, nullptr, T::Integer, 0, "-8"},
    {"StringWithTailToInteger", [] { return textValue("12abc"); }, T::Integer, 0, nullptr, T::Integer, 0,
     "12"},
    {"MinusOneToUInteger", [] { return textValue("-1"); }, T::UInteger, 0, nullptr, T::UInteger, 0,
     "18446744073709551615"},
    {"HexStringToUIntegerReadsDecimal", [] { return textValue("0x1F"); }, T::UInteger, 0, nullptr,
     T::UInteger, 0, "0"},
    {"StringToBytes", [] { return textValue("AB"); }, T::ByteSequence, 0, nullptr, T::ByteSequence, 0,
     "41-42"},
    {"BytesToString", [] { return bytesValue("41-42"); }, T::String, 0, nullptr, T::String, 0, "41-42"},
    {"BytesToStringWithFormat", [] { return bytesValue("41-42"); }, T::String, 0, ":", T::String, 0, "41:42"},
    {"BytesToStringWithEmptyFormat", [] { return bytesValue("41-42"); }, T::String, 0, "", T::String, 0,
     "4142"},
    {"StringNoDateToTime", [] { return textValue("soon"); }, T::Time, 0, nullptr, T::Time, 0,
     "Thu Jan 01 00:00:00 1970"},
    {"IntegerToIPv4", [] { return CVariant(3232235777LL); }, T::IPAddress, S::IPv4, nullptr, T::IPAddress,
     S::IPv4, "192.168.1.1"},
    {"IntegerDropsUpperBitsForIPv4", [] { return CVariant((5LL << 32) + 3232235777LL); }, T::IPAddress,
     S::IPv4, nullptr, T::IPAddress, S::IPv4, "192.168.1.1"},
    {"StringToAddressKeepsGeneral", [] { return textValue("1.2.3.4"); }, T::IPAddress, S::General, nullptr,
     T::IPAddress, S::General, "1.2.3.4"},
    {"StringToIPv6MapsTheAddress", [] { return textValue("1.2.3.4"); }, T::IPAddress, S::IPv6, nullptr,
     T::IPAddress, S::IPv6, "::ffff:1.2.3.4"},
    {"MappedIPv6ToIPv4", [] { return addressValue("::ffff:1.2.3.4"); }, T::IPAddress, S::IPv4, nullptr,
     T::IPAddress, S::IPv4, "1.2.3.4"},
    {"AddressToGeneralChangesNothing", [] { return addressValue("::ffff:1.2.3.4"); }, T::IPAddress,
     S::General, nullptr, T::IPAddress, S::IPv6, "::ffff:1.2.3.4"},
    {"AddressToInteger", [] { return addressValue("1.2.3.4"); }, T::Integer, 0, nullptr, T::Integer, 0,
     "16909060"},
    {"IPv6LoopbackToUInteger", [] { return addressValue("::1"); }, T::UInteger, 0, nullptr, T::UInteger, 0,
     "1"},
    {"AddressToBytes", [] { return addressValue("1.2.3.4"); }, T::ByteSequence, 0, nullptr, T::ByteSequence,
     0, "01-02-03-04"},
    {"AddressToEndpoint", [] { return addressValue("1.2.3.4"); }, T::Endpoint, 0, nullptr, T::Endpoint, 0,
     "1.2.3.4:0"},
    {"FourBytesToAddress", [] { return bytesValue("0A-00-00-01"); }, T::IPAddress, S::IPv6, nullptr,
     T::IPAddress, S::IPv4, "10.0.0.1"},
    {"EndpointToAddress", [] { return CVariant(tav::CEndpoint("10.0.0.1:162")); }, T::IPAddress, S::General,
     nullptr, T::IPAddress, S::General, "10.0.0.1"},
    {"EndpointToString", [] { return CVariant(tav::CEndpoint("[::1]:80")); }, T::String, 0, nullptr,
     T::String, 0, "[::1]:80"},
    {"StringToEndpoint", [] { return textValue("10.0.0.1:162"); }, T::Endpoint, 0, nullptr, T::Endpoint, 0,
     "10.0.0.1:162"},
    {"BooleanToBytes", [] { return CVariant(true); }, T::ByteSequence, 0, nullptr, T::ByteSequence, 0, "01"},
    {"BooleanToUInteger", [] { return CVariant(true); }, T::UInteger, 0, nullptr, T::UInteger, 0, "1"},
    {"OwnTypeOtherSubtypeChangesNothing", [] { return textValue("$x"); }, T::String, S::FunctionName, "-",
     T::String, S::General, "$x"},
};

INSTANTIATE_TEST_SUITE_P(Rules, CVariantConversionRule, testing::ValuesIn(kRules), tav::test::CaseName());

// An integer asked for as IPv6 fills the last four of the sixteen bytes with zeros before them,
// unlike text, which maps to ::ffff:.
TEST(CVariantConversion, IntegerToIPv6FillsTheLastFourBytes) {
    CVariant value(3232235777LL);
    value.convert(T::IPAddress, S::IPv6);
    EXPECT_EQ(value.hexstore().string(), "00-00-00-00-00-00-00-00-00-00-00-00-C0-A8-01-01");
}

namespace {

// message and reason are the two texts the thrown exception must carry.
struct FailureCase {
    const char* name;
    std::function<CVariant()> source;
    int target;
    int subtype;
    const char* message;
    const char* reason;
};

} // namespace

class CVariantConversionFailure : public testing::TestWithParam<FailureCase> {};

TEST_P(CVariantConversionFailure, ThrowsItsText) {
    const FailureCase& c = GetParam();
    CVariant value = c.source();
    EXPECT_THROW_TEXT(value.convert(c.target, c.subtype), c.message, c.reason);
}

// More than eight bytes overflow either integer; a time needs exactly eight bytes; an IPv6 address
// wider than 64 bits is out of range; a general subtype cannot pick an address type for an
// integer; three bytes fit no address length, and "1" is no address text.
const FailureCase kFailures[] = {
    {"StringNotAnInteger", [] { return textValue("abc"); }, T::Integer, 0,
     "Cannot convert variant value 'abc' to type 'integer'.", "Value is not an integer."},
    {"StringNotAnUInteger", [] { return textValue("abc"); }, T::UInteger, 0,
     "Cannot convert variant value 'abc' to type 'uinteger'.", "Value is not an integer."},
    {"StringBeyondSigned64Bits", [] { return textValue("9223372036854775808"); }, T::Integer, 0,
     "Cannot convert variant value '9223372036854775808' to type 'integer'.", "Integer overflow."},
    {"StringBeyondUnsigned64Bits", [] { return textValue("18446744073709551616"); }, T::UInteger, 0,
     "Cannot convert variant value '18446744073709551616' to type 'uinteger'.", "Integer overflow."},
    {"NineBytesToInteger", [] { return bytesValue("01-02-03-04-05-06-07-08-09"); }, T::Integer, 0,
     "Cannot convert byte sequence '01-02-03-04-05-06-07-08-09' to an integer.", "Integer overflow."},
    {"NineBytesToUInteger", [] { return bytesValue("01-02-03-04-05-06-07-08-09"); }, T::UInteger, 0,
     "Cannot convert byte sequence '01-02-03-04-05-06-07-08-09' to an unsigned integer.",
     "Integer overflow."},
    {"SevenBytesToTime", [] { return bytesValue("01-02-03-04-05-06-07"); }, T::Time, 0,
     "Cannot convert byte sequence '01-02-03-04-05-06-07' to a time value.", "Invalid size."},
    {"NineBytesToTime", [] { return bytesValue("01-02-03-04-05-06-07-08-09"); }, T::Time, 0,
     "Cannot convert byte sequence '01-02-03-04-05-06-07-08-09' to a time value.", "Invalid size."},
    {"IntegerToGeneralAddress", [] { return CVariant(5LL); }, T::IPAddress, S::General,
     "Cannot determine ip address type from variant subtype.",
     "Variant subtype does not map to an ip address type."},
    {"EndpointToInteger", [] { return CVariant(tav::CEndpoint("10.0.0.1:162")); }, T::Integer, 0,
     "Cannot convert from type 'ip endpoint' to 'integer'.", "Invalid conversion."},
    {"WideIPv6ToInteger", [] { return addressValue("2001:db8::1"); }, T::Integer, 0,
     "Cannot convert variant value '2001:db8::1' to type 'integer'.", "Value is out of range."},
    {"WideIPv6ToUInteger", [] { return addressValue("2001:db8::1"); }, T::UInteger, 0,
     "Cannot convert variant value '2001:db8::1' to type 'uinteger'.", "Value is out of range."},
    {"ThreeBytesToAddress", [] { return bytesValue("01-02-03"); }, T::IPAddress, S::IPv4,
     "Illegal operation.", "Address length does not match any known address type."},
    {"StringNotAnAddress", [] { return textValue("1"); }, T::IPAddress, S::IPv4,
     "Cannot create an ip address.", "Text '1' is not a valid IP address."},
};

INSTANTIATE_TEST_SUITE_P(Failures, CVariantConversionFailure, testing::ValuesIn(kFailures),
                         tav::test::CaseName());

TEST(CVariantConversion, StringToIntegerFailureNamesTheVariantOrigin) {
    CVariant value = textValue("abc");
    // Text-to-integer failures are raised by CVariant helpers rather than the conversion class,
    // and the value keeps its string type after both.
    EXPECT_EQ(tav::test::catchException([&] { value.convert(T::Integer); }).origin(),
              "CVariant::_stringToInteger");
    EXPECT_EQ(tav::test::catchException([&] { value.convert(T::UInteger); }).origin(),
              "CVariant::_stringToUInteger");
    EXPECT_EQ(value.type().value(), T::String);
}

// ---- reading from text

namespace {

struct GuessCase {
    const char* name;
    const char* input;
    int type;
    int subtype;
    const char* printed;
};

} // namespace

class CVariantConversionGuess : public testing::TestWithParam<GuessCase> {};

TEST_P(CVariantConversionGuess, DeducesTheType) {
    const GuessCase& c = GetParam();
    CVariant value;
    // _guess picks the type from the text alone and writes the result into the given variant.
    CVariantConversion::_guess(c.input, value);
    EXPECT_EQ(value.type().value(), c.type);
    EXPECT_EQ(value.subtype().value(), c.subtype);
    EXPECT_EQ(value.string(), c.printed);
}

// Double quotes force a string and are stripped; true and false match in any case; addresses get
// their subtype from their form, brackets allowed; an endpoint needs a port from 0 to 65535,
// otherwise the text stays a string; bare digits give uinteger, a sign gives integer, and a number
// beyond 64 signed bits falls back to string; dashed hex gives bytes; "$" with a name marks a
// function name; a date text gives a time.
const GuessCase kGuesses[] = {
    {"QuotedNumberIsString", "\"42\"", T::String, S::General, "42"},
    {"LoneQuoteIsEmptyString", "\"", T::String, S::General, ""},
    {"TrueInAnyCase", "True", T::Boolean, S::General, "true"},
    {"FalseInCapitals", "FALSE", T::Boolean, S::General, "false"},
    {"IPv4Address", "1.2.3.4", T::IPAddress, S::IPv4, "1.2.3.4"},
    {"IPv6Address", "::1", T::IPAddress, S::IPv6, "::1"},
    {"BracketedIPv6Address", "[::1]", T::IPAddress, S::IPv6, "::1"},
    {"IPv6Endpoint", "[::1]:80", T::Endpoint, S::General, "[::1]:80"},
    {"EndpointWithPortZero", "10.0.0.1:0", T::Endpoint, S::General, "10.0.0.1:0"},
    {"PortOutOfRangeIsString", "10.0.0.1:70000", T::String, S::General, "10.0.0.1:70000"},
    {"HugePortIsString", "10.0.0.1:99999999999999999999", T::String, S::General,
     "10.0.0.1:99999999999999999999"},
    {"ClockTimeIsString", "12:30", T::String, S::General, "12:30"},
    {"UnsignedNumber", "5", T::UInteger, S::General, "5"},
    {"PlusSignedNumber", "+5", T::Integer, S::General, "5"},
    {"MinusSignedNumber", "-5", T::Integer, S::General, "-5"},
    {"MostNegativeNumber", "-9223372036854775808", T::Integer, S::General, "-9223372036854775808"},
    {"NumberBeyondSigned64Bits", "-9223372036854775809", T::String, S::General, "-9223372036854775809"},
    {"ByteSequence", "00-1A-2B", T::ByteSequence, S::General, "00-1A-2B"},
    {"FunctionName", "$LEN", T::String, S::FunctionName, "$LEN"},
    {"LoneDollarIsString", "$", T::String, S::General, "$"},
    {"DecimalFractionIsString", "1.5", T::String, S::General, "1.5"},
    {"Date", "Thu Jan 01 00:00:01 1970", T::Time, S::General, "Thu Jan 01 00:00:01 1970"},
};

INSTANTIATE_TEST_SUITE_P(Texts, CVariantConversionGuess, testing::ValuesIn(kGuesses), tav::test::CaseName());

TEST(CVariantConversion, GuessRefusesEmptyText) {
    CVariant value;
    // Empty text is refused by name, and the exception's origin is the guessing function itself.
    EXPECT_THROW_TEXT(CVariantConversion::_guess("", value), "Cannot interpret variant.",
                      "Type cannot be deduced from an empty value.");
    EXPECT_EQ(tav::test::catchException([&] { CVariantConversion::_guess("", value); }).origin(),
              "CVariantConversion::_guess");
}

TEST(CVariantConversion, GuessPassesOnABadByteSequence) {
    CVariant value(7LL);
    // Dashed text is committed to the byte reading, so a bad hex digit throws instead of falling
    // back to a string, and the variant keeps its earlier integer 7.
    EXPECT_THROW_TEXT(CVariantConversion::_guess("zz-1", value), "Cannot convert character to nybble.",
                      "Invalid hexadecimal character 'z'.");
    EXPECT_EQ(value.type().value(), T::Integer);
    EXPECT_EQ(value.integer(), 7);
}

TEST(CVariantConversion, EndpointGuessAlsoSetsTheAddress) {
    CVariant value;
    // Guessing an endpoint stores its address as well, so after setType to address the value
    // prints without the port.
    CVariantConversion::_guess("10.0.0.1:80", value);
    value.setType(CVariantType(T::IPAddress));
    EXPECT_EQ(value.string(), "10.0.0.1");
}

namespace {

struct RequireCase {
    const char* name;
    int hint;
    const char* input;
    int type;
    int subtype;
    const char* printed;
};

} // namespace

class CVariantConversionRequire : public testing::TestWithParam<RequireCase> {};

TEST_P(CVariantConversionRequire, ReadsTheHintedType) {
    const RequireCase& c = GetParam();
    CVariant value;
    // _require reads the text as the hinted type, but integer hints follow the text's sign:
    // unsigned text under an integer hint gives uinteger and signed text under a uinteger hint
    // gives integer. A string hint drops double quotes and does not mark "$" names, and bytes
    // print in capitals.
    CVariantConversion::_require(c.hint, c.input, value);
    EXPECT_EQ(value.type().value(), c.type);
    EXPECT_EQ(value.subtype().value(), c.subtype);
    EXPECT_EQ(value.string(), c.printed);
}

const RequireCase kRequires[] = {
    {"StringLosesDoubleQuotes", T::String, "\"a\"", T::String, S::General, "a"},
    {"StringKeepsDollarGeneral", T::String, "$LEN", T::String, S::General, "$LEN"},
    {"UnsignedTextUnderIntegerHint", T::Integer, "5", T::UInteger, S::General, "5"},
    {"SignedTextUnderUIntegerHint", T::UInteger, "-5", T::Integer, S::General, "-5"},
    {"Address", T::IPAddress, "10.0.0.1", T::IPAddress, S::IPv4, "10.0.0.1"},
    {"Endpoint", T::Endpoint, "10.0.0.1:5", T::Endpoint, S::General, "10.0.0.1:5"},
    {"Boolean", T::Boolean, "false", T::Boolean, S::General, "false"},
    {"Bytes", T::ByteSequence, "0a-0b", T::ByteSequence, S::General, "0A-0B"},
};

INSTANTIATE_TEST_SUITE_P(Hints, CVariantConversionRequire, testing::ValuesIn(kRequires),
                         tav::test::CaseName());

namespace {

struct RefusalCase {
    const char* name;
    int hint;
    const char* input;
    const char* reason;
};

} // namespace

class CVariantConversionRequireRefusal : public testing::TestWithParam<RefusalCase> {};

TEST_P(CVariantConversionRequireRefusal, RefusesTextOfAnotherType) {
    const RefusalCase& c = GetParam();
    // Starting from 3 shows that a refused text leaves the variant unchanged.
    CVariant value(3LL);
    const CException e =
        tav::test::catchException([&] { CVariantConversion::_require(c.hint, c.input, value); });
    EXPECT_EQ(CException(e).message().text(), "Cannot assign variant from text.");
    EXPECT_EQ(CException(e).reason().text(), c.reason);
    // Every refusal, whatever the hint, is raised from the same CVariant function.
    EXPECT_EQ(e.origin(), "CVariant::_require");
    EXPECT_EQ(value.integer(), 3);
}

// Pure digits with an optional sign beyond the 64-bit readings get their own reason, while digits
// followed by a word are simply no integer. A leading sign makes a signed reading, so +2^63 counts
// as beyond 64 bits even under the unsigned hint. An unknown hint is refused by naming it.
const RefusalCase kRefusals[] = {
    {"BooleanFromYes", T::Boolean, "yes", "Value 'yes' is not a boolean value."},
    {"AddressFromName", T::IPAddress, "localhost", "Value 'localhost' is not an ip address."},
    {"EndpointFromName", T::Endpoint, "localhost:80", "Value 'localhost:80' is not an endpoint."},
    {"TimeFromWord", T::Time, "soon", "Value 'soon' is not a time value."},
    {"BytesWithoutDash", T::ByteSequence, "0A0B", "Value '0A0B' is not a byte sequence."},
    {"IntegerFromWord", T::Integer, "abc", "Value 'abc' is not an integer."},
    {"UIntegerFromFraction", T::UInteger, "1.5", "Value '1.5' is not an integer."},
    // A number too large for the 64-bit readings is one: it is refused as such.
    {"IntegerBeyondSixtyFourBits", T::Integer, "18446744073709551616",
     "Value '18446744073709551616' is an integer beyond 64 bits."},
    {"UIntegerBeyondSixtyFourBits", T::UInteger, "99999999999999999999",
     "Value '99999999999999999999' is an integer beyond 64 bits."},
    {"NegativeBeyondTheSignedRange", T::Integer, "-9223372036854775809",
     "Value '-9223372036854775809' is an integer beyond 64 bits."},
    {"PlusBeyondTheSignedRange", T::UInteger, "+9223372036854775808",
     "Value '+9223372036854775808' is an integer beyond 64 bits."},
    {"DigitsBeyondSixtyFourBitsBeforeAWord", T::Integer, "18446744073709551616x",
     "Value '18446744073709551616x' is not an integer."},
    {"UnknownHint", T::Unknown, "5", "Unknown data type hint 'unknown'."},
};

INSTANTIATE_TEST_SUITE_P(Hints, CVariantConversionRequireRefusal, testing::ValuesIn(kRefusals),
                         tav::test::CaseName());

TEST(CVariantConversion, FromTextGuessesOnlyWithoutAHint) {
    CVariant value;
    // A default type means no hint, so "true" is guessed as a boolean; with a string hint the same
    // text stays a string.
    CVariantConversion::fromText(CVariantType(), "true", value);
    EXPECT_EQ(value.type().value(), T::Boolean);
    CVariantConversion::fromText(CVariantType(T::String), "true", value);
    EXPECT_EQ(value.type().value(), T::String);
}

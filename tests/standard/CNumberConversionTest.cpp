// CNumberConversionTest.cpp - checked number reading, the number object and number printing.
#include "standard/CNumberConversion.h"

#include "support/CaseName.h"
#include "support/ExpectException.h"

#include <gtest/gtest.h>

#include <cerrno>
#include <cmath>
#include <functional>
#include <limits>
#include <memory>
#include <string>

using tav::CNumberConversion;

namespace {

// One successful read. The call is wrapped to return long double, so integer and floating results
// all compare against one expected type.
struct ReadCase {
    const char* name;
    std::function<long double()> read;
    long double expected;
};

// Empty text reads as zero for the integer types. A leading blank and a plus sign are accepted,
// base 16 takes a 0x prefix, and each type's extreme value reads exactly. A float underflow such
// as 1e-50 gives 0 instead of failing.
const ReadCase kReadCases[] = {
    {"Int64EmptyIsZero", [] { return CNumberConversion::toInt64(""); }, 0},
    {"UInt64EmptyIsZero", [] { return CNumberConversion::toUInt64(""); }, 0},
    {"UInt64PlusSign", [] { return CNumberConversion::toUInt64("+5"); }, 5},
    {"UInt64Max", [] { return CNumberConversion::toUInt64("18446744073709551615"); },
     18446744073709551615.0L},
    {"Int64Min", [] { return CNumberConversion::toInt64("-9223372036854775808"); }, -9223372036854775808.0L},
    {"Int64LeadingBlank", [] { return CNumberConversion::toInt64(" 12"); }, 12},
    {"Int64Hex", [] { return CNumberConversion::toInt64("0x1F", 16); }, 31},
    {"LongMax", [] { return CNumberConversion::toLong("2147483647"); }, 2147483647},
    {"LongMin", [] { return CNumberConversion::toLong("-2147483648"); }, -2147483648.0L},
    {"ULongMax", [] { return CNumberConversion::toULong("4294967295"); }, 4294967295.0L},
    {"ShortMin", [] { return CNumberConversion::toShort("-32768"); }, -32768},
    {"UShortMax", [] { return CNumberConversion::toUShort("65535"); }, 65535},
    {"Int8Min", [] { return CNumberConversion::toInt8("-128"); }, -128},
    {"UInt8Max", [] { return CNumberConversion::toUInt8("255"); }, 255},
    {"UInt16", [] { return CNumberConversion::toUInt16("1000"); }, 1000},
    {"Int32", [] { return CNumberConversion::toInt32("-7"); }, -7},
    {"Double", [] { return CNumberConversion::toDouble("2.5e3"); }, 2500},
    {"FloatTooSmallIsZero", [] { return CNumberConversion::toFloat("1e-50"); }, 0},
};

class CNumberConversionRead : public testing::TestWithParam<ReadCase> {};

TEST_P(CNumberConversionRead, Reads) {
    EXPECT_EQ(GetParam().read(), GetParam().expected);
}

INSTANTIATE_TEST_SUITE_P(CNumberConversion, CNumberConversionRead, testing::ValuesIn(kReadCases),
                         tav::test::CaseName());

// One expected failure: the call, plus the message, reason, error code and origin the thrown
// exception must carry.
struct FailureCase {
    const char* name;
    std::function<void()> read;
    const char* message;
    const char* reason;
    int errorCode;
    const char* origin;
};

// A minus anywhere in unsigned input fails as a sign error. For toULong that error carries origin
// toUInt64, while its own 32-bit overflow names toULong. Range errors carry ERANGE and the system
// reason. Format errors such as a trailing blank, 0x in base 10, "inf" or trailing text have an
// empty reason and code 0. Narrow types name the bit width they overflow.
const FailureCase kFailureCases[] = {
    {"UInt64MinusAnywhere", [] { CNumberConversion::toUInt64("1-2"); },
     "Cannot deserialize number from text.", "Invalid format '1-2' appears signed.", 0,
     "CNumberConversion::toUInt64"},
    {"ULongOfMinusOneFailsInUInt64", [] { CNumberConversion::toULong("-1"); },
     "Cannot deserialize number from text.", "Invalid format '-1' appears signed.", 0,
     "CNumberConversion::toUInt64"},
    {"UInt64RangeError", [] { CNumberConversion::toUInt64("18446744073709551616"); },
     "Cannot deserialize number '18446744073709551616' from text.", "Numerical result out of range.", ERANGE,
     "CNumberConversion::toUInt64"},
    {"Int64TrailingBlank", [] { CNumberConversion::toInt64("12 "); },
     "Cannot deserialize number '12 ' from text.", "", 0, "CNumberConversion::toInt64"},
    {"Int64HexInDecimal", [] { CNumberConversion::toInt64("0x1F"); },
     "Cannot deserialize number '0x1F' from text.", "", 0, "CNumberConversion::toInt64"},
    {"LongOverflow", [] { CNumberConversion::toLong("2147483648"); }, "Cannot deserialize number from text.",
     "Value '2147483648' overflows 32 bits.", 0, "CNumberConversion::toLong"},
    {"ULongOverflow", [] { CNumberConversion::toULong("4294967296"); },
     "Cannot deserialize number from text.", "Value '4294967296' overflows 32 bits.", 0,
     "CNumberConversion::toULong"},
    {"ShortUnderflow", [] { CNumberConversion::toShort("-32769"); }, "Cannot deserialize number from text.",
     "Value '-32769' overflows 16 bits.", 0, "CNumberConversion::toShort"},
    {"Int8Overflow", [] { CNumberConversion::toInt8("128"); }, "Cannot deserialize number from text.",
     "Value '128' overflows 8 bits.", 0, "CNumberConversion::toInt8"},
    {"UInt8Overflow", [] { CNumberConversion::toUInt8("256"); }, "Cannot deserialize number from text.",
     "Value '256' overflows 8 bits.", 0, "CNumberConversion::toUInt8"},
    {"DoubleEmpty", [] { CNumberConversion::toDouble(""); }, "Cannot deserialize number '' from text.", "", 0,
     "CNumberConversion::toDouble"},
    {"DoubleRangeError", [] { CNumberConversion::toDouble("1e400"); },
     "Cannot deserialize number '1e400' from text.", "Numerical result out of range.", ERANGE,
     "CNumberConversion::toDouble"},
    {"DoubleNotDecimal", [] { CNumberConversion::toDouble("inf"); },
     "Cannot deserialize number 'inf' from text.", "", 0, "CNumberConversion::toDouble"},
    {"FloatTrailingText", [] { CNumberConversion::toFloat("1.5x"); },
     "Cannot deserialize number '1.5x' from text.", "", 0, "CNumberConversion::toFloat"},
    {"InvalidObjectValue", [] { CNumberConversion("  ").value(); }, "Cannot deserialize number from text.",
     "Value '  ' is not a valid number.", 0, "CNumberConversion::value"},
    {"InvalidObjectIsNegative", [] { CNumberConversion("x").isNegative(); },
     "Cannot deserialize number from text.", "Value 'x' is not a valid number.", 0,
     "CNumberConversion::value"},
};

class CNumberConversionFailure : public testing::TestWithParam<FailureCase> {};

TEST_P(CNumberConversionFailure, Throws) {
    const FailureCase& c = GetParam();
    // A stale system error must not leak into the failure.
    errno = EACCES;
    // The exception is copied into a plain CException, so all checks go through the base
    // interface. If nothing is thrown, e keeps its default fields and the comparisons below fail
    // along with ADD_FAILURE.
    tav::CException e;
    try {
        c.read();
        ADD_FAILURE() << "threw nothing";
    } catch (const tav::CNumberConversionException& caught) {
        e = caught;
    }
    EXPECT_EQ(e.message().text(), c.message);
    EXPECT_EQ(e.reason().text(), c.reason);
    EXPECT_EQ(e.errorCode(), c.errorCode);
    EXPECT_EQ(e.origin(), c.origin);
    // The conversions are static functions of the standard module, so the exception names class
    // "static" and has no object pointer.
    EXPECT_EQ(e.className(), "static");
    EXPECT_EQ(e.module(), "standard");
    EXPECT_EQ(e.object(), nullptr);
}

INSTANTIATE_TEST_SUITE_P(CNumberConversion, CNumberConversionFailure, testing::ValuesIn(kFailureCases),
                         tav::test::CaseName());

TEST(CNumberConversion, FloatBeyondRangeIsInfinite) {
    EXPECT_TRUE(std::isinf(CNumberConversion::toFloat("1e39")));
    EXPECT_LT(CNumberConversion::toFloat("-1e39"), 0);
}

// Expected state of a number object: whether the text parsed, whether a sign was written, whether
// it is negative, and the magnitude without the sign.
struct ObjectCase {
    const char* name;
    std::string text;
    bool valid;
    bool isSigned;
    bool negative;
    uint64_t magnitude;
};

// The object keeps sign and magnitude apart. So "-0" counts as signed and negative with magnitude
// 0, and "-9223372036854775808" is valid with magnitude 2^63 while one more is invalid. Any
// whitespace may come before the sign. Text with no digits, or with characters after the digits,
// is invalid.
const ObjectCase kObjectCases[] = {
    {"MinusZero", "-0", true, true, true, 0},
    {"PlusSeven", "+7", true, true, false, 7},
    {"Seven", "7", true, false, false, 7},
    {"LeadingBlanks", "  -12", true, true, true, 12},
    {"Int64Min", "-9223372036854775808", true, true, true, 9223372036854775808ULL},
    {"BelowInt64Min", "-9223372036854775809", false, false, false, 0},
    {"UInt64Max", "18446744073709551615", true, false, false, 18446744073709551615ULL},
    {"TabBeforeMinus", "\t-5", true, true, true, 5},
    {"LineBreaksBeforePlus", "\r\n\v\f+5", true, true, false, 5},
    {"TabsOnly", "\t\t", false, false, false, 0},
    {"Empty", "", false, false, false, 0},
    {"BlanksOnly", "   ", false, false, false, 0},
    {"TrailingText", "12a", false, false, false, 0},
};

class CNumberConversionObject : public testing::TestWithParam<ObjectCase> {};

TEST_P(CNumberConversionObject, KeepsWhatItRead) {
    const ObjectCase& c = GetParam();
    const CNumberConversion n(c.text, 10);
    ASSERT_EQ(n.valid(), c.valid);
    // On an invalid object, value() and isNegative() throw, as the failure cases show, so only
    // valid() is checked.
    if (!c.valid)
        return;
    EXPECT_EQ(n.isSigned(), c.isSigned);
    EXPECT_EQ(n.isNegative(), c.negative);
    EXPECT_EQ(n.value(), c.magnitude);
}

INSTANTIATE_TEST_SUITE_P(CNumberConversion, CNumberConversionObject, testing::ValuesIn(kObjectCases),
                         tav::test::CaseName());

// isNumber answers with a boolean instead of throwing. Empty text, a minus inside the digits and a
// value above the unsigned 64-bit maximum give false; with base 16, "ff" gives true.
TEST(CNumberConversion, IsNumber) {
    EXPECT_FALSE(CNumberConversion::isNumber(""));
    EXPECT_FALSE(CNumberConversion::isNumber("12-3"));
    EXPECT_FALSE(CNumberConversion::isNumber("18446744073709551616"));
    EXPECT_TRUE(CNumberConversion::isNumber("-5"));
    EXPECT_TRUE(CNumberConversion::isNumber("ff", 16));
}

// Character-sized integers print as numbers, so 'A' gives 65. A double prints in short general
// form, such as 0.1 and 1e+20, while a float prints with six fixed decimals, as in 1.500000.
TEST(CNumberConversion, ToStringGivesPlainDecimal) {
    EXPECT_EQ(CNumberConversion::toString(static_cast<int8_t>(-5)), "-5");
    EXPECT_EQ(CNumberConversion::toString(static_cast<uint8_t>(200)), "200");
    EXPECT_EQ(CNumberConversion::toString('A'), "65");
    EXPECT_EQ(CNumberConversion::toString(static_cast<int16_t>(-32768)), "-32768");
    EXPECT_EQ(CNumberConversion::toString(static_cast<uint16_t>(65535)), "65535");
    EXPECT_EQ(CNumberConversion::toString(static_cast<int32_t>(-2147483647 - 1)), "-2147483648");
    EXPECT_EQ(CNumberConversion::toString(static_cast<uint32_t>(4294967295u)), "4294967295");
    EXPECT_EQ(CNumberConversion::toString(std::numeric_limits<uint64_t>::max()), "18446744073709551615");
    EXPECT_EQ(CNumberConversion::toString(std::numeric_limits<int64_t>::min()), "-9223372036854775808");
    EXPECT_EQ(CNumberConversion::toString(7LL), "7");
    EXPECT_EQ(CNumberConversion::toString(7ULL), "7");
    EXPECT_EQ(CNumberConversion::toString(0.1), "0.1");
    EXPECT_EQ(CNumberConversion::toString(1e20), "1e+20");
    EXPECT_EQ(CNumberConversion::toString(1.5f), "1.500000");
}

// clone() returns a plain CException rather than the derived type, and it keeps the origin of the
// failed toInt8 call.
TEST(CNumberConversion, ExceptionCloneIsPlainException) {
    const tav::CNumberConversionException e(
        tav::test::catchException([] { CNumberConversion::toInt8("999"); }));
    EXPECT_EQ(e.origin(), "CNumberConversion::toInt8");
    std::unique_ptr<tav::CException> clone(e.clone());
    EXPECT_EQ(dynamic_cast<tav::CNumberConversionException*>(clone.get()), nullptr);
    EXPECT_EQ(clone->origin(), "CNumberConversion::toInt8");
}

} // namespace

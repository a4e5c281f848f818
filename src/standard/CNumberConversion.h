// CNumberConversion.h - checked reading of texts as numbers of 8 to 64 bits and floating point, and printing.
#pragma once

#include "standard/CException.h"

#include <cstdint>
#include <string>

namespace tav {

/// Thrown by every failure of CNumberConversion, so that callers can tell a text that is not a number
/// from other failures. It adds no fields; its clone is a plain CException.
class CNumberConversionException : public CException {
public:
    CNumberConversionException() = default;
    explicit CNumberConversionException(const CException& e) : CException(e) {}
};

/// Reads texts as numbers and refuses, with a CNumberConversionException, a text that is not wholly a
/// number or a number that does not fit. As an object it reads a text once and keeps what it found, so
/// that a caller can decide whether a typed text is a number and whether it is signed.
///
/// The readings are the C library's strtoll/strtoull: leading white space is skipped, a sign is allowed
/// (the unsigned reading negates modulo 2^64), radix 2..36 or 0 for a prefix; trailing characters are
/// refused. The empty text reads as 0 in the static readers but is not a valid object.
class CNumberConversion {
public:
    /// Reads the text at once; never throws for a bad text.
    explicit CNumberConversion(const std::string& text, int radix = 10);
    virtual ~CNumberConversion() = default;

    /// True when the whole text (after leading blanks) was read as a number without a range error.
    bool valid() const { return m_valid; }

    /// The magnitude of the number; throws when the text was not valid.
    uint64_t value() const;

    /// True when the text began with '+' or '-'; throws when the text was not valid.
    bool isSigned() const;

    /// True when the text began with '-'; throws when the text was not valid.
    bool isNegative() const;

    static uint64_t toUInt64(const std::string& text, int radix = 10);
    static int64_t toInt64(const std::string& text, int radix = 10);

    /// The 32-bit readings; "long" is 32 bits wide in this system on every platform.
    static int32_t toLong(const std::string& text, int radix = 10);
    static uint32_t toULong(const std::string& text, int radix = 10);
    static int32_t toInt(const std::string& text, int radix = 10);
    static uint32_t toUInt(const std::string& text, int radix = 10);
    static int16_t toShort(const std::string& text, int radix = 10);
    static uint16_t toUShort(const std::string& text, int radix = 10);
    static int32_t toInt32(const std::string& text, int radix = 10);
    static uint32_t toUInt32(const std::string& text, int radix = 10);
    static int16_t toInt16(const std::string& text, int radix = 10);
    static uint16_t toUInt16(const std::string& text, int radix = 10);
    static int8_t toInt8(const std::string& text, int radix = 10);
    static uint8_t toUInt8(const std::string& text, int radix = 10);

    /// Reads a decimal floating-point text with strtod; a range error fails. The radix is not used.
    static double toDouble(const std::string& text, int radix = 10);

    /// As toDouble, narrowed to float without a range check (too large gives an infinite float).
    static float toFloat(const std::string& text, int radix = 10);

    /// True when the text is not empty and reads wholly as a number: signed when it holds a '-', else
    /// unsigned.
    static bool isNumber(const std::string& text, int radix = 10);

    /// Decimal text of a number: '-' before a negative value and nothing else. A char prints as its
    /// numeric value.
    static std::string toString(char value);
    static std::string toString(signed char value);
    static std::string toString(unsigned char value);
    static std::string toString(short value);
    static std::string toString(unsigned short value);
    static std::string toString(int value);
    static std::string toString(unsigned int value);
    static std::string toString(long value);
    static std::string toString(unsigned long value);
    static std::string toString(long long value);
    static std::string toString(unsigned long long value);
    /// "%g": six significant digits.
    static std::string toString(double value);
    /// "%f" of the value widened: always six decimals.
    static std::string toString(float value);

private:
    std::string m_text;
    uint64_t m_magnitude = 0;
    bool m_signed = false;
    bool m_negative = false;
    bool m_valid = false;
};

} // namespace tav

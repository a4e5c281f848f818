// CNumberConversion.cpp - checked reading of texts as numbers of 8 to 64 bits and floating point, and
// printing.
#include "standard/CNumberConversion.h"

#include "standard/CIntegerReader.h"
#include "standard/CThrowSite.h"

#include <cerrno>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <limits>
#include <type_traits>

namespace tav {

namespace {

/// The outcome of one reading as the C library's strtoll/strtoull give it: the value, whether it used up
/// the text, and its errno.
template <class T> struct CReading {
    T value = 0;
    bool complete = false;
    int error = 0;
};

/// Reads the text as strtoll (signed) or strtoull does with the radix: blanks, one sign, digits of the
/// radix (0: C's prefixes; 16 also takes "0x"). As there, the empty text is a complete 0 and a text with
/// no digits is not read at all.
template <class T> CReading<T> readAsC(const std::string& text, int radix) {
    CReading<T> r;
    if (radix != 0 && (radix < 2 || radix > 36)) {
        r.error = EINVAL;
        return r;
    }
    CIntegerReader::Notation notation = CIntegerReader::kDecimal.ofWidth(64, std::is_signed_v<T>);
    notation.base = static_cast<uint8_t>(radix == 0 ? 10 : radix);
    notation.hexPrefix = radix == 0 || radix == 16;
    notation.octalPrefix = radix == 0;
    const CIntegerReader::Reading reading = CIntegerReader::readLeading(text, notation);
    r.complete = text.empty() || (reading.hasDigits() && reading.end == text.size());
    r.error = reading.overflow ? ERANGE : 0;
    r.value = static_cast<T>(reading.twosComplement());
    return r;
}

CReading<int64_t> readSigned(const std::string& text, int radix) {
    return readAsC<int64_t>(text, radix);
}

CReading<uint64_t> readUnsigned(const std::string& text, int radix) {
    return readAsC<uint64_t>(text, radix);
}

/// A text that was not read. The error code is the reading's own errno (ERANGE for a number out of
/// range), never a code left over from some earlier call.
[[noreturn]] void throwNotRead(const CThrowSite& site, const std::string& text, int error) {
    raise<CNumberConversionException>(site, CMessage("Cannot deserialize number '%1' from text.") << text,
                                      CMessage(), error);
}

/// A number outside the range of the operation's width. Some operations name the width as an argument,
/// others in their text.
[[noreturn]] void throwOverflow(const CThrowSite& site, const std::string& text, int bits,
                                bool widthArgument) {
    CMessage reason = widthArgument
                          ? CMessage("Value '%1' overflows %2 bits.") << text << bits
                          : CMessage("Value '%1' overflows " + std::to_string(bits) + " bits.") << text;
    raise<CNumberConversionException>(site, CMessage("Cannot deserialize number from text."), reason);
}

template <class T>
T narrowSigned(const std::string& text, int radix, const CThrowSite& site, bool widthArgument) {
    const int64_t value = CNumberConversion::toInt64(text, radix);
    if (value < std::numeric_limits<T>::min() || value > std::numeric_limits<T>::max())
        throwOverflow(site, text, std::numeric_limits<T>::digits + 1, widthArgument);
    return static_cast<T>(value);
}

template <class T>
T narrowUnsigned(const std::string& text, int radix, const CThrowSite& site, bool widthArgument) {
    const uint64_t value = CNumberConversion::toUInt64(text, radix);
    if (value > std::numeric_limits<T>::max())
        throwOverflow(site, text, std::numeric_limits<T>::digits, widthArgument);
    return static_cast<T>(value);
}

/// strtod also reads "inf", "nan" and hexadecimal forms; only decimal numbers are numbers here.
bool isDecimalText(const std::string& text) {
    return text.find_first_not_of(" \t\n\v\f\r0123456789+-.eE") == std::string::npos;
}

/// Reads the whole text with strtod. For a float the value is narrowed first (beyond the float range it
/// becomes infinite, below it 0), and the test for "nothing read" is made on the narrowed value.
double readFloating(const std::string& text, const CThrowSite& site, bool asFloat) {
    char* end = nullptr;
    errno = 0;
    double value = std::strtod(text.c_str(), &end);
    const int error = errno;
    if (asFloat) {
        value = std::fabs(value) > std::numeric_limits<float>::max()
                    ? std::copysign(std::numeric_limits<double>::infinity(), value)
                    : static_cast<double>(static_cast<float>(value));
    }
    if ((value == 0 && end == text.c_str()) || end != text.c_str() + text.size() || error != 0 ||
        !isDecimalText(text))
        throwNotRead(site, text, error);
    return value;
}

std::string format(const char* spec, double value) {
    char buffer[512];
    std::snprintf(buffer, sizeof buffer, spec, value);
    return buffer;
}

} // namespace

CNumberConversion::CNumberConversion(const std::string& text, int radix) : m_text(text) {
    // Every blank the number reader skips is skipped before the sign is looked for; a sign behind a tab
    // would otherwise be read as part of an unsigned number and wrap.
    const size_t first = text.find_first_not_of(" \t\n\v\f\r");
    if (first == std::string::npos)
        return;
    const std::string copy = text.substr(first);
    m_negative = copy.front() == '-';
    m_signed = m_negative || copy.front() == '+';
    if (m_signed) {
        const CReading<int64_t> r = readSigned(copy, radix);
        m_valid = r.complete && r.error == 0;
        if (m_valid)
            m_magnitude = r.value < 0 ? 0 - static_cast<uint64_t>(r.value) : static_cast<uint64_t>(r.value);
        return;
    }
    const CReading<uint64_t> r = readUnsigned(copy, radix);
    m_valid = r.complete && r.error == 0;
    if (m_valid)
        m_magnitude = r.value;
}

namespace {

void checkValid(bool valid, const std::string& text) {
    if (valid)
        return;
    raise<CNumberConversionException>(TAV_STATIC_SITE("CNumberConversion::value"),
                                      CMessage("Cannot deserialize number from text."),
                                      CMessage("Value '%1' is not a valid number.") << text);
}

} // namespace

uint64_t CNumberConversion::value() const {
    checkValid(m_valid, m_text);
    return m_magnitude;
}

bool CNumberConversion::isSigned() const {
    checkValid(m_valid, m_text);
    return m_signed;
}

bool CNumberConversion::isNegative() const {
    checkValid(m_valid, m_text);
    return m_negative;
}

uint64_t CNumberConversion::toUInt64(const std::string& text, int radix) {
    if (text.find('-') != std::string::npos)
        raise<CNumberConversionException>(TAV_STATIC_SITE("CNumberConversion::toUInt64"),
                                          CMessage("Cannot deserialize number from text."),
                                          CMessage("Invalid format '%1' appears signed.") << text);
    const CReading<uint64_t> r = readUnsigned(text, radix);
    if (!r.complete || r.error != 0)
        throwNotRead(TAV_STATIC_SITE("CNumberConversion::toUInt64"), text, r.error);
    return r.value;
}

int64_t CNumberConversion::toInt64(const std::string& text, int radix) {
    const CReading<int64_t> r = readSigned(text, radix);
    if (!r.complete || r.error != 0)
        throwNotRead(TAV_STATIC_SITE("CNumberConversion::toInt64"), text, r.error);
    return r.value;
}

int32_t CNumberConversion::toLong(const std::string& text, int radix) {
    return narrowSigned<int32_t>(text, radix, TAV_STATIC_SITE("CNumberConversion::toLong"), true);
}

uint32_t CNumberConversion::toULong(const std::string& text, int radix) {
    return narrowUnsigned<uint32_t>(text, radix, TAV_STATIC_SITE("CNumberConversion::toULong"), true);
}

int32_t CNumberConversion::toInt(const std::string& text, int radix) {
    return narrowSigned<int32_t>(text, radix, TAV_STATIC_SITE("CNumberConversion::toInt"), true);
}

uint32_t CNumberConversion::toUInt(const std::string& text, int radix) {
    return narrowUnsigned<uint32_t>(text, radix, TAV_STATIC_SITE("CNumberConversion::toUInt"), true);
}

int16_t CNumberConversion::toShort(const std::string& text, int radix) {
    return narrowSigned<int16_t>(text, radix, TAV_STATIC_SITE("CNumberConversion::toShort"), true);
}

uint16_t CNumberConversion::toUShort(const std::string& text, int radix) {
    return narrowUnsigned<uint16_t>(text, radix, TAV_STATIC_SITE("CNumberConversion::toUShort"), true);
}

int32_t CNumberConversion::toInt32(const std::string& text, int radix) {
    return narrowSigned<int32_t>(text, radix, TAV_STATIC_SITE("CNumberConversion::toInt32"), false);
}

uint32_t CNumberConversion::toUInt32(const std::string& text, int radix) {
    return narrowUnsigned<uint32_t>(text, radix, TAV_STATIC_SITE("CNumberConversion::toUInt32"), false);
}

int16_t CNumberConversion::toInt16(const std::string& text, int radix) {
    return narrowSigned<int16_t>(text, radix, TAV_STATIC_SITE("CNumberConversion::toInt16"), false);
}

uint16_t CNumberConversion::toUInt16(const std::string& text, int radix) {
    return narrowUnsigned<uint16_t>(text, radix, TAV_STATIC_SITE("CNumberConversion::toUInt16"), false);
}

int8_t CNumberConversion::toInt8(const std::string& text, int radix) {
    return narrowSigned<int8_t>(text, radix, TAV_STATIC_SITE("CNumberConversion::toInt8"), false);
}

uint8_t CNumberConversion::toUInt8(const std::string& text, int radix) {
    return narrowUnsigned<uint8_t>(text, radix, TAV_STATIC_SITE("CNumberConversion::toUInt8"), false);
}

double CNumberConversion::toDouble(const std::string& text, int /*radix*/) {
    return readFloating(text, TAV_STATIC_SITE("CNumberConversion::toDouble"), false);
}

float CNumberConversion::toFloat(const std::string& text, int /*radix*/) {
    return static_cast<float>(readFloating(text, TAV_STATIC_SITE("CNumberConversion::toFloat"), true));
}

bool CNumberConversion::isNumber(const std::string& text, int radix) {
    if (text.empty())
        return false;
    if (text.find('-') != std::string::npos) {
        const CReading<int64_t> r = readSigned(text, radix);
        return r.complete && r.error == 0;
    }
    const CReading<uint64_t> r = readUnsigned(text, radix);
    return r.complete && r.error == 0;
}

std::string CNumberConversion::toString(char value) {
    return std::to_string(static_cast<int>(value));
}
std::string CNumberConversion::toString(signed char value) {
    return std::to_string(value);
}
std::string CNumberConversion::toString(unsigned char value) {
    return std::to_string(value);
}
std::string CNumberConversion::toString(short value) {
    return std::to_string(value);
}
std::string CNumberConversion::toString(unsigned short value) {
    return std::to_string(value);
}
std::string CNumberConversion::toString(int value) {
    return std::to_string(value);
}
std::string CNumberConversion::toString(unsigned int value) {
    return std::to_string(value);
}
std::string CNumberConversion::toString(long value) {
    return std::to_string(value);
}
std::string CNumberConversion::toString(unsigned long value) {
    return std::to_string(value);
}
std::string CNumberConversion::toString(long long value) {
    return std::to_string(value);
}
std::string CNumberConversion::toString(unsigned long long value) {
    return std::to_string(value);
}
std::string CNumberConversion::toString(double value) {
    return format("%g", value);
}
std::string CNumberConversion::toString(float value) {
    return format("%f", static_cast<double>(value));
}

} // namespace tav

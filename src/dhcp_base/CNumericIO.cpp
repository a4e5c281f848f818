// CNumericIO.cpp - codec of the integer option kinds: W-byte big-endian numbers, decimal text.
#include "dhcp_base/CNumericIO.h"

#include <cctype>
#include <cstdint>

namespace tav {

namespace {

uint32_t digitValue(char c) {
    if (c >= '0' && c <= '9')
        return static_cast<uint32_t>(c - '0');
    if (c >= 'a' && c <= 'f')
        return static_cast<uint32_t>(c - 'a' + 10);
    if (c >= 'A' && c <= 'F')
        return static_cast<uint32_t>(c - 'A' + 10);
    return 99;
}

} // namespace

NumericText readNumericText(const std::string& text, uint32_t width, uint64_t& value) {
    size_t at = 0;
    const auto skipBlanks = [&]() {
        while (at < text.size() && std::isspace(static_cast<unsigned char>(text[at])))
            ++at;
    };
    skipBlanks();
    bool negative = false;
    if (at < text.size() && (text[at] == '-' || text[at] == '+')) {
        negative = text[at] == '-';
        ++at;
    }
    uint32_t base = 10;
    if (at + 2 < text.size() && text[at] == '0' && (text[at + 1] == 'x' || text[at + 1] == 'X') &&
        digitValue(text[at + 2]) < 16) {
        base = 16;
        at += 2;
    } else if (at < text.size() && text[at] == '0') {
        base = 8;
    }
    const size_t firstDigit = at;
    // Beyond 64 bits nothing fits any width; counting on would wrap.
    bool tooLarge = false;
    uint64_t magnitude = 0;
    for (; at < text.size(); ++at) {
        const uint32_t digit = digitValue(text[at]);
        if (digit >= base)
            break;
        if (magnitude > (UINT64_MAX - digit) / base)
            tooLarge = true;
        magnitude = magnitude * base + digit;
    }
    const size_t lastDigit = at;
    skipBlanks();
    if (lastDigit == firstDigit || at != text.size())
        return base == 8 && lastDigit < text.size() &&
                       std::isdigit(static_cast<unsigned char>(text[lastDigit]))
                   ? NumericText::OctalDigit
                   : NumericText::NotANumber;
    // A value fits when it is one of the field's unsigned numbers or, negative, one of its two's-complement
    // ones (-1 for all ones).
    const uint32_t bits = 8 * width;
    const uint64_t largest = bits >= 64 ? UINT64_MAX : (uint64_t{1} << bits) - 1;
    const uint64_t mostNegative = uint64_t{1} << (bits - 1);
    if (tooLarge || (negative ? magnitude > mostNegative : magnitude > largest))
        return NumericText::OutOfRange;
    value = (negative ? 0 - magnitude : magnitude) & largest;
    return NumericText::Number;
}

std::string numericRange(uint32_t width) {
    const uint32_t bits = 8 * width;
    const uint64_t largest = bits >= 64 ? UINT64_MAX : (uint64_t{1} << bits) - 1;
    return "-" + std::to_string(uint64_t{1} << (bits - 1)) + " to " + std::to_string(largest);
}

std::string printNumericValue(uint64_t value, uint32_t width, bool isSigned) {
    if (width == 8)
        return isSigned ? std::to_string(static_cast<int64_t>(value)) : std::to_string(value);
    const uint32_t number = static_cast<uint32_t>(value);
    return isSigned ? std::to_string(static_cast<int32_t>(number)) : std::to_string(number);
}

} // namespace tav

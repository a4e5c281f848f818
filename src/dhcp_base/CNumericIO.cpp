// CNumericIO.cpp - codec of the integer option kinds: W-byte big-endian numbers, decimal text.
#include "dhcp_base/CNumericIO.h"

#include <cctype>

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

uint64_t readNumericText(const std::string& text, bool* digitsFound) {
    size_t at = 0;
    while (at < text.size() && std::isspace(static_cast<unsigned char>(text[at])))
        ++at;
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
    uint64_t value = 0;
    for (; at < text.size(); ++at) {
        const uint32_t digit = digitValue(text[at]);
        if (digit >= base)
            break;
        value = value * base + digit;
    }
    if (digitsFound != nullptr)
        *digitsFound = at > firstDigit;
    return negative ? 0 - value : value;
}

std::string printNumericValue(uint64_t value, uint32_t width, bool isSigned) {
    if (width == 8)
        return isSigned ? std::to_string(static_cast<int64_t>(value)) : std::to_string(value);
    const uint32_t number = static_cast<uint32_t>(value);
    return isSigned ? std::to_string(static_cast<int32_t>(number)) : std::to_string(number);
}

} // namespace tav

// CIntegerReader.cpp - the one reader of integer digits, with the notation (radix, sign, width) as a value.
#include "standard/CIntegerReader.h"

#include <limits>

namespace tav {

// The width is clamped to 1..64 to keep the shifts defined. Signed 8 bits gives half 128, so the
// limit is 127 positive and 128 negative. The 64-bit unsigned case takes the maximum directly,
// because a shift by 64 is undefined.
uint64_t CIntegerNotation::limit(bool negative) const {
    const uint32_t width = bits < 1 ? 1 : bits > 64 ? 64 : bits;
    if (isSigned) {
        const uint64_t half = uint64_t{1} << (width - 1);
        return negative ? half : half - 1;
    }
    return width == 64 ? std::numeric_limits<uint64_t>::max() : (uint64_t{1} << width) - 1;
}

uint32_t CIntegerReader::digitValue(char c) {
    if (c >= '0' && c <= '9')
        return static_cast<uint32_t>(c - '0');
    if (c >= 'a' && c <= 'z')
        return static_cast<uint32_t>(c - 'a' + 10);
    if (c >= 'A' && c <= 'Z')
        return static_cast<uint32_t>(c - 'A' + 10);
    // 36 is above every allowed radix, so the single test digit >= base rejects any non-digit.
    return 36;
}

bool CIntegerReader::isBlank(char c) {
    return c == ' ' || c == '\t' || c == '\n' || c == '\v' || c == '\f' || c == '\r';
}

CIntegerReader::Reading CIntegerReader::readLeading(std::string_view text, const Notation& notation) {
    Reading reading;
    size_t at = 0;
    if (notation.blanks)
        while (at < text.size() && isBlank(text[at]))
            ++at;
    if (notation.sign && at < text.size() && (text[at] == '-' || text[at] == '+')) {
        reading.negative = text[at] == '-';
        ++at;
    }
    reading.base = notation.base;
    // The x must be followed by a hex digit, so "0x" or "0xg" reads as the digit 0 and stops at
    // the x.
    if (notation.hexPrefix && at + 2 < text.size() && text[at] == '0' &&
        (text[at + 1] == 'x' || text[at + 1] == 'X') && digitValue(text[at + 2]) < 16) {
        reading.base = 16;
        at += 2;
    } else if (notation.octalPrefix && at < text.size() && text[at] == '0') {
        reading.base = 8;
    }
    reading.begin = at;
    const uint64_t limit = notation.limit(reading.negative);
    for (; at < text.size(); ++at) {
        const uint32_t digit = digitValue(text[at]);
        if (digit >= reading.base)
            break;
        // The reading goes on past an overflow, so that it stops where the digits do.
        if (reading.overflow)
            continue;
        // The test runs before multiplying, so nothing wraps. With limit 255, magnitude 25 and
        // digit 6: (255-6)/10 = 24 < 25, which overflows. With digit 5: 250/10 = 25, so 255 fits.
        if (digit > limit || reading.magnitude > (limit - digit) / reading.base) {
            reading.overflow = true;
            reading.magnitude = limit;
            continue;
        }
        reading.magnitude = reading.magnitude * reading.base + digit;
    }
    reading.end = at;
    return reading;
}

CIntegerReader::Fault CIntegerReader::readWhole(std::string_view text, const Notation& notation,
                                                Reading& reading) {
    reading = readLeading(text, notation);
    if (!reading.hasDigits())
        return Fault::NoDigits;
    size_t at = reading.end;
    if (notation.blanks)
        while (at < text.size() && isBlank(text[at]))
            ++at;
    if (at != text.size()) {
        // The fault is judged by the character right after the digits. The '9' of "09" read in
        // octal is BadDigit, and anything else is TrailingText.
        const char stop = text[reading.end];
        return stop >= '0' && stop <= '9' && digitValue(stop) >= reading.base ? Fault::BadDigit
                                                                              : Fault::TrailingText;
    }
    // Overflow counts only once the text is otherwise a whole number, following the order of
    // Fault.
    return reading.overflow ? Fault::Overflow : Fault::None;
}

} // namespace tav

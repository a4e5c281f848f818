// CNumericIO.cpp - codec of the integer option kinds: W-byte big-endian numbers, decimal text.
#include "dhcp_base/CNumericIO.h"

#include <cstdint>

namespace tav {

NumericText readNumericText(const std::string& text, uint32_t width, uint64_t& value) {
    CIntegerRange::Number n;
    // Maps the reader's outcome to the field's. TooLarge becomes OutOfRange because no field holds
    // more than 64 bits.
    switch (CIntegerRange::read(text, n)) {
    case CIntegerRange::Reading::NotANumber:
        return NumericText::NotANumber;
    case CIntegerRange::Reading::OctalDigit:
        return NumericText::OctalDigit;
    case CIntegerRange::Reading::TooLarge:
        return NumericText::OutOfRange;
    case CIntegerRange::Reading::Number:
        break;
    }
    // The field of one byte holds -128 to 255, so "256" or "-129" returns OutOfRange and leaves
    // value unwritten.
    if (!CIntegerRange::ofField(width).holds(n))
        return NumericText::OutOfRange;
    value = fieldBits(n, width);
    return NumericText::Number;
}

uint64_t fieldBits(const CIntegerRange::Number& n, uint32_t width) {
    // A negative magnitude wraps to its two's complement and is then masked to width bytes by the
    // field's highest magnitude. For -1 and width 1 that gives all ones & 255, which is 255.
    return (n.negative ? 0 - n.magnitude : n.magnitude) & CIntegerRange::ofField(width).highest().magnitude;
}

std::string printNumericValue(uint64_t value, uint32_t width, bool isSigned) {
    if (width == 8)
        return isSigned ? std::to_string(static_cast<int64_t>(value)) : std::to_string(value);
    // Widths below 8 print as 32-bit numbers: a signed 4-byte 0xFFFFFFFF prints as -1, unsigned as
    // 4294967295.
    const uint32_t number = static_cast<uint32_t>(value);
    return isSigned ? std::to_string(static_cast<int32_t>(number)) : std::to_string(number);
}

std::string printNegative(uint64_t value, uint32_t width) {
    // Undoes the wrap of fieldBits: for value 255 and width 1, (0 - 255) & 255 is 1, printed as
    // "-1".
    return CIntegerRange::Number{true, (0 - value) & CIntegerRange::ofField(width).highest().magnitude}
        .string();
}

} // namespace tav

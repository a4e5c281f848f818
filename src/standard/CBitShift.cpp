// CBitShift.cpp - shifts a run of bytes, read as one big-endian number, left or right by any number of bits.
#include "standard/CBitShift.h"

#include "standard/CThrowSite.h"

#include <cstring>

namespace tav {

// Whole bytes move with one memmove and the rest in a single pass of at most 7 bits, so a huge count
// costs no more than a small one: it simply clears the buffer.

void CBitShift::left(unsigned char* buffer, size_t length, int64_t bits) {
    if (bits < 0)
        raise(TAV_STATIC_SITE("CBitShift::left"), CMessage("Cannot left shift by %1 bits.") << bits,
              CMessage("Negative shift is not supported."));
    if (bits == 0 || length == 0)
        return;
    if (static_cast<uint64_t>(bits) >= 8 * static_cast<uint64_t>(length)) {
        std::memset(buffer, 0, length);
        return;
    }
    const size_t bytes = static_cast<size_t>(bits / 8);
    const unsigned step = static_cast<unsigned>(bits % 8);
    if (bytes > 0) {
        std::memmove(buffer, buffer + bytes, length - bytes);
        std::memset(buffer + length - bytes, 0, bytes);
    }
    if (step == 0)
        return;
    unsigned carry = 0;
    for (size_t i = length; i-- > 0;) {
        const unsigned old = buffer[i];
        buffer[i] = static_cast<unsigned char>(((old << step) & 0xFFu) | carry);
        carry = old >> (8 - step);
    }
}

void CBitShift::right(unsigned char* buffer, size_t length, int64_t bits) {
    if (bits < 0)
        raise(TAV_STATIC_SITE("CBitShift::right"), CMessage("Cannot right shift by %1 bits.") << bits,
              CMessage("Negative shift is not supported."));
    if (bits == 0 || length == 0)
        return;
    if (static_cast<uint64_t>(bits) >= 8 * static_cast<uint64_t>(length)) {
        std::memset(buffer, 0, length);
        return;
    }
    const size_t bytes = static_cast<size_t>(bits / 8);
    const unsigned step = static_cast<unsigned>(bits % 8);
    if (bytes > 0) {
        std::memmove(buffer + bytes, buffer, length - bytes);
        std::memset(buffer, 0, bytes);
    }
    if (step == 0)
        return;
    unsigned carry = 0;
    for (size_t i = 0; i < length; ++i) {
        const unsigned old = buffer[i];
        buffer[i] = static_cast<unsigned char>(carry | (old >> step));
        carry = (old << (8 - step)) & 0xFFu;
    }
}

} // namespace tav

// CBitShift.cpp - shifts a run of bytes, read as one big-endian number, left or right by any number of bits.
#include "standard/CBitShift.h"

#include "standard/CThrowSite.h"

#include <cstring>

namespace tav {

// Whole bytes move with one memmove and the rest in a single pass of at most 7 bits, so a huge count
// costs no more than a small one: it simply clears the buffer.

namespace {

/// Throws for a negative count; answers the bits still to shift in one pass of at most 7 bits after the
/// whole bytes, or -1 when the buffer is already done (nothing to shift, or everything shifted out).
int64_t prepare(unsigned char* buffer, size_t length, int64_t bits, const CThrowSite& site,
                const char* message, size_t& wholeBytes) {
    if (bits < 0)
        raise(site, CMessage(message) << bits, CMessage("Negative shift is not supported."));
    if (bits == 0 || length == 0)
        return -1;
    if (static_cast<uint64_t>(bits) >= 8 * static_cast<uint64_t>(length)) {
        std::memset(buffer, 0, length);
        return -1;
    }
    wholeBytes = static_cast<size_t>(bits / 8);
    return bits % 8;
}

} // namespace

void CBitShift::left(unsigned char* buffer, size_t length, int64_t bits) {
    size_t bytes = 0;
    const int64_t rest = prepare(buffer, length, bits, TAV_STATIC_SITE("CBitShift::left"),
                                 "Cannot left shift by %1 bits.", bytes);
    if (rest < 0)
        return;
    if (bytes > 0) {
        std::memmove(buffer, buffer + bytes, length - bytes);
        std::memset(buffer + length - bytes, 0, bytes);
    }
    const auto step = static_cast<unsigned>(rest);
    unsigned carry = 0;
    for (size_t i = length; step != 0 && i-- > 0;) {
        const unsigned old = buffer[i];
        buffer[i] = static_cast<unsigned char>(((old << step) & 0xFFu) | carry);
        carry = old >> (8 - step);
    }
}

void CBitShift::right(unsigned char* buffer, size_t length, int64_t bits) {
    size_t bytes = 0;
    const int64_t rest = prepare(buffer, length, bits, TAV_STATIC_SITE("CBitShift::right"),
                                 "Cannot right shift by %1 bits.", bytes);
    if (rest < 0)
        return;
    if (bytes > 0) {
        std::memmove(buffer + bytes, buffer, length - bytes);
        std::memset(buffer, 0, bytes);
    }
    const auto step = static_cast<unsigned>(rest);
    unsigned carry = 0;
    for (size_t i = 0; step != 0 && i < length; ++i) {
        const unsigned old = buffer[i];
        buffer[i] = static_cast<unsigned char>(carry | (old >> step));
        carry = (old << (8 - step)) & 0xFFu;
    }
}

} // namespace tav

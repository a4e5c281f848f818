// CBitShift.h - shifts a run of bytes, read as one big-endian number, left or right by any number of bits.
#pragma once

#include <cstddef>
#include <cstdint>

namespace tav {

/// Bit shifts over byte runs of any length: the address shift operators and the numeric codecs move
/// fields that are wider than any integer type through here.
class CBitShift {
public:
    /// Shifts toward the first byte; bits leaving the first byte are lost, zeros come in at the last.
    /// A negative count throws and leaves the buffer unchanged.
    static void left(unsigned char* buffer, size_t length, int64_t bits);

    /// Shifts toward the last byte; bits leaving the last byte are lost, zeros come in at the first.
    /// A negative count throws and leaves the buffer unchanged.
    static void right(unsigned char* buffer, size_t length, int64_t bits);
};

} // namespace tav

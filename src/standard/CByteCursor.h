// CByteCursor.h - checked reading position over bytes that come from outside (imported files, wire data).
#pragma once

#include "standard/CByteOrderConversion.h"

#include <cstddef>
#include <cstdint>

namespace tav {

/// The one way to read bytes from outside. A cursor looks at `size` bytes that the caller owns and
/// keeps its position among them; every read, skip and peek first asks canRead(n), which tests
/// `n > remaining()`, so no arithmetic on unsigned lengths can wrap and no byte past the end is ever
/// touched. A shortfall throws CException "Cannot read %1 at offset %2." / "Length %1 is declared, %2
/// octets are present." naming what was being read, where, how many bytes were wanted and how many are
/// there.
///
/// A declared length (a TLV length field, a BER length) is kept apart from the bytes present:
/// `sub(declared, what)` checks the declaration against what is there and hands out a cursor bounded
/// by it, so a nested reader can never run into its parent's next element. Offsets are counted from the
/// start of the outermost data, also in sub-cursors, so a failure deep inside a file names the file
/// position.
///
/// Readers that own their own failure texts (the option codecs, the BER coder) use the try forms, which
/// read or skip nothing and return false when the bytes are not there, and throw their text; the cursor
/// then never throws for them. The cursor is a small value: copy it to try a read and keep the copy only
/// when the whole element was read, so a failing reader leaves its caller's position untouched.
class CByteCursor {
public:
    /// An empty cursor: nothing to read.
    CByteCursor() = default;

    /// The size bytes at data; data may be null only when size is 0. baseOffset is the offset of data
    /// within the outermost data, for the failure texts.
    CByteCursor(const uint8_t* data, size_t size, size_t baseOffset = 0)
        : m_data(data), m_size(data != nullptr ? size : 0), m_base(baseOffset) {}

    /// Bytes left from the position to the end.
    size_t remaining() const { return m_size - m_position; }

    /// The position, counted from the start of the outermost data.
    size_t offset() const { return m_base + m_position; }

    bool atEnd() const { return m_position == m_size; }

    /// True when n more bytes are there: the one bounds check of every read.
    bool canRead(size_t n) const { return n <= remaining(); }

    /// The byte at the position, which stays put (no byte may be read for an empty cursor).
    const uint8_t* position() const { return m_data + m_position; }

    // ---- Try forms: false, moving nothing, when the bytes are not there ----

    /// Moves past n bytes.
    bool trySkip(size_t n) {
        if (!canRead(n))
            return false;
        m_position += n;
        return true;
    }

    /// Reads the next width bytes (0 to 8) as an unsigned big-endian number; false also for a width
    /// above 8.
    bool tryReadNumber(size_t width, uint64_t& value) {
        if (width > sizeof(uint64_t) || !canRead(width))
            return false;
        value = CByteOrderConversion::readBigEndian(position(), width);
        m_position += width;
        return true;
    }

    // ---- Checked forms: a shortfall throws the cursor's own text ----

    /// The next n bytes; the position moves past them. Throws when fewer are left.
    const uint8_t* read(size_t n, const char* what);

    /// The next byte; the position moves past it.
    uint8_t readByte(const char* what);

    /// The next n bytes as an unsigned big-endian number (n at most 8).
    uint64_t readBigEndian(size_t n, const char* what);

    /// Moves past n bytes.
    void skip(size_t n, const char* what);

    /// The next n bytes without moving. Throws when fewer are left.
    const uint8_t* peek(size_t n, const char* what) const;

    /// The byte `ahead` bytes past the position, without moving.
    uint8_t peekByte(const char* what, size_t ahead = 0) const;

    /// A cursor over the next `declared` bytes, which this cursor moves past. Throws when the
    /// declaration is longer than what is left.
    CByteCursor sub(size_t declared, const char* what);

private:
    /// Throws the shortfall of n bytes.
    [[noreturn]] void _fail(size_t n, const char* what, const char* origin) const;

    const uint8_t* m_data = nullptr;
    size_t m_size = 0;
    size_t m_position = 0;
    size_t m_base = 0;
};

} // namespace tav

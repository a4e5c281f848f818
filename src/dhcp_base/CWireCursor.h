// CWireCursor.h - checked reading of big-endian fields from a bounded run of bytes.
#pragma once

#include <cstdint>

namespace tav {

/// The one place where the codecs take bytes from a buffer they were handed. Every read tests the
/// count against what remains before it touches a byte and reports a shortage by its result, so that
/// each caller can throw its own, precise message; nothing here ever reads past the end.
class CWireCursor {
public:
    CWireCursor(const uint8_t* data, uint32_t size) : m_position(data), m_remaining(size) {}

    const uint8_t* position() const { return m_position; }
    uint32_t remaining() const { return m_remaining; }

    /// Reads a big-endian unsigned number of width bytes (0 to 8); false, reading nothing, when fewer
    /// bytes remain or the width is larger than 8.
    bool readNumber(uint32_t width, uint64_t& value) {
        if (width > 8 || width > m_remaining)
            return false;
        uint64_t result = 0;
        for (uint32_t i = 0; i < width; ++i)
            result = (result << 8) | m_position[i];
        value = result;
        m_position += width;
        m_remaining -= width;
        return true;
    }

    /// Moves past count bytes; false, moving nothing, when fewer remain.
    bool skip(uint32_t count) {
        if (count > m_remaining)
            return false;
        m_position += count;
        m_remaining -= count;
        return true;
    }

private:
    const uint8_t* m_position;
    uint32_t m_remaining;
};

} // namespace tav

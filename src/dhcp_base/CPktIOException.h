// CPktIOException.h - failure of a binary codec, with the buffer position and byte count it concerns.
#pragma once

#include "standard/CException.h"
#include "standard/CThrowSite.h"

#include <cstdint>

namespace tav {

/// Carries where in the buffer a binary encode or decode failed, so whoever catches it can point at the
/// offending TLV. Once a full encode or decode has passed it on, the position is the start of the TLV in
/// which the failure happened and the count the length that TLV announced (0 on output).
class CPktIOException : public CException {
public:
    CPktIOException() = default;
    CPktIOException(const CPktIOException& other) = default;
    CPktIOException& operator=(const CPktIOException& other) = default;
    ~CPktIOException() override = default;

    CException* clone() const override { return new CPktIOException(*this); }

    const uint8_t* position() const { return m_position; }
    void setPosition(const uint8_t* position) { m_position = position; }
    uint32_t count() const { return m_count; }
    void setCount(uint32_t count) { m_count = count; }
    /// True when the writing failed only because the buffer ended: in a larger one it may succeed. A
    /// generator tells a document too large for its file from a value that cannot be written by it.
    bool shortOfRoom() const { return m_shortOfRoom; }
    void setShortOfRoom(bool shortOfRoom) { m_shortOfRoom = shortOfRoom; }

    /// Fills and throws one. The exception takes no module name of its own: its messages name the
    /// library that raised it.
    [[noreturn]] static void raise(CThrowSite site, const CMessage& message, const CMessage& reason,
                                   const uint8_t* position, uint32_t count, bool shortOfRoom = false);

private:
    const uint8_t* m_position = nullptr;
    uint32_t m_count = 0;
    bool m_shortOfRoom = false;
};

} // namespace tav

// CByteCursor.cpp - checked reading position over bytes that come from outside.
#include "standard/CByteCursor.h"

#include "standard/CThrowSite.h"

namespace tav {

CByteCursor::CByteCursor(const uint8_t* data, size_t size, size_t baseOffset)
    : m_data(data), m_size(data != nullptr ? size : 0), m_base(baseOffset) {}

void CByteCursor::_require(size_t n, const char* what, const char* origin) const {
    if (n <= remaining())
        return;
    raise(TAV_SITE(origin), CMessage("Cannot read %1 at offset %2.") << what << offset(),
          CMessage("Length %1 is declared, %2 octets are present.") << n << remaining());
}

const uint8_t* CByteCursor::read(size_t n, const char* what) {
    _require(n, what, "CByteCursor::read");
    const uint8_t* at = m_data + m_position;
    m_position += n;
    return at;
}

uint8_t CByteCursor::readByte(const char* what) {
    return *read(1, what);
}

uint64_t CByteCursor::readBigEndian(size_t n, const char* what) {
    if (n > sizeof(uint64_t))
        raise(TAV_SITE("CByteCursor::readBigEndian"),
              CMessage("Cannot read %1 at offset %2.") << what << offset(),
              CMessage("A number of %1 octets is longer than %2.") << n << sizeof(uint64_t));
    const uint8_t* octets = read(n, what);
    uint64_t value = 0;
    for (size_t i = 0; i < n; ++i)
        value = (value << 8) | octets[i];
    return value;
}

void CByteCursor::skip(size_t n, const char* what) {
    _require(n, what, "CByteCursor::skip");
    m_position += n;
}

const uint8_t* CByteCursor::peek(size_t n, const char* what) const {
    _require(n, what, "CByteCursor::peek");
    return m_data + m_position;
}

uint8_t CByteCursor::peekByte(const char* what, size_t ahead) const {
    // ahead + 1 could wrap for the largest ahead; ahead >= remaining() cannot.
    if (ahead >= remaining())
        _require(ahead == static_cast<size_t>(-1) ? ahead : ahead + 1, what, "CByteCursor::peek");
    return m_data[m_position + ahead];
}

CByteCursor CByteCursor::sub(size_t declared, const char* what) {
    const size_t start = offset();
    _require(declared, what, "CByteCursor::sub");
    const uint8_t* at = m_data + m_position;
    m_position += declared;
    return CByteCursor(at, declared, start);
}

} // namespace tav

// CByteCursor.cpp - checked reading position over bytes that come from outside.
#include "standard/CByteCursor.h"

#include "standard/CThrowSite.h"

namespace tav {

// Builds the two-part failure text: what was being read and its offset in the outermost data, then
// the length wanted against remaining(). The singular form is used only when exactly one octet is
// left; for example, asking for 4 with 1 left gives "Length 4 is declared, 1 octet is present."
void CByteCursor::_fail(size_t n, const char* what, const char* origin) const {
    raise(TAV_SITE(origin), CMessage("Cannot read %1 at offset %2.") << what << offset(),
          remaining() == 1 ? CMessage("Length %1 is declared, 1 octet is present.") << n
                           : CMessage("Length %1 is declared, %2 octets are present.") << n << remaining());
}

const uint8_t* CByteCursor::read(size_t n, const char* what) {
    // The position is taken before the skip so the result points at the first of the n bytes; a
    // failed trySkip moves nothing, so offset() in the text is still the start.
    const uint8_t* at = position();
    if (!trySkip(n))
        _fail(n, what, "CByteCursor::read");
    return at;
}

uint8_t CByteCursor::readByte(const char* what) {
    return *read(1, what);
}

uint64_t CByteCursor::readBigEndian(size_t n, const char* what) {
    // The width is checked first so that a width above 8 gets its own reason instead of a
    // shortfall text.
    if (n > sizeof(uint64_t))
        raise(TAV_SITE("CByteCursor::readBigEndian"),
              CMessage("Cannot read %1 at offset %2.") << what << offset(),
              CMessage("A number of %1 octets is longer than %2.") << n << sizeof(uint64_t));
    uint64_t value = 0;
    if (!tryReadNumber(n, value))
        _fail(n, what, "CByteCursor::read");
    return value;
}

void CByteCursor::skip(size_t n, const char* what) {
    if (!trySkip(n))
        _fail(n, what, "CByteCursor::skip");
}

const uint8_t* CByteCursor::peek(size_t n, const char* what) const {
    if (!canRead(n))
        _fail(n, what, "CByteCursor::peek");
    return position();
}

uint8_t CByteCursor::peekByte(const char* what, size_t ahead) const {
    // ahead + 1 could wrap for the largest ahead; ahead >= remaining() cannot.
    if (ahead >= remaining())
        _fail(ahead == static_cast<size_t>(-1) ? ahead : ahead + 1, what, "CByteCursor::peek");
    // ahead is below remaining() here, so the index stays inside the data.
    return position()[ahead];
}

CByteCursor CByteCursor::sub(size_t declared, const char* what) {
    // The sub-cursor's base is this cursor's current offset, so its offsets continue the outer
    // count. For example, at offset 10, sub(5) covers offsets 10 to 14 and this cursor moves on to
    // 15.
    const size_t start = offset();
    const uint8_t* at = position();
    if (!trySkip(declared))
        _fail(declared, what, "CByteCursor::sub");
    return CByteCursor(at, declared, start);
}

} // namespace tav

// CPktIOException.cpp - failure of a binary codec, with the buffer position and byte count it concerns.
#include "dhcp_base/CPktIOException.h"

namespace tav {

void CPktIOException::raise(CThrowSite site, const CMessage& message, const CMessage& reason,
                            const uint8_t* position, uint32_t count, bool shortOfRoom) {
    site.module = "";
    CPktIOException e;
    fillException(e, site, message, reason);
    e.setPosition(position);
    e.setCount(count);
    e.setShortOfRoom(shortOfRoom);
    throw e;
}

} // namespace tav

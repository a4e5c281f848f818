// CVariantSubType.cpp - the refinement of a universal value's type: address family or function name.
#include "standard/CVariantSubType.h"

#include "standard/CThrowSite.h"

#include <cstdint>

namespace tav {

// Names the five known subtypes and prints any other value as its decimal number read as unsigned
// 32-bit, so a value of -1 prints as "4294967295" rather than "-1".
std::string CVariantSubType::string() const {
    switch (m_value) {
    case General:
        return "general";
    case FunctionName:
        return "function name";
    case ReservedWord:
        return "reserved word";
    case IPv4:
        return "ipv4";
    case IPv6:
        return "ipv6";
    default:
        return std::to_string(static_cast<uint32_t>(m_value));
    }
}

// Only the two IP subtypes map to an address type; General, FunctionName, ReservedWord and any
// unlisted value reach the raise.
int CVariantSubType::addressType(int subtype) {
    if (subtype == IPv4)
        return 4;
    if (subtype == IPv6)
        return 6;
    raise(TAV_STATIC_SITE("CVariantSubType::addressType"),
          CMessage("Cannot determine ip address type from variant subtype."),
          CMessage("Variant subtype does not map to an ip address type."));
}

// This is the reverse of addressType, with one extra case: address type 255 gives General. So
// type(addressType(IPv4)) is IPv4, but addressType(type(255)) raises.
int CVariantSubType::type(int addressType) {
    if (addressType == 4)
        return IPv4;
    if (addressType == 6)
        return IPv6;
    if (addressType == 255)
        return General;
    raise(TAV_STATIC_SITE("CVariantSubType::type"),
          CMessage("Cannot determine variant subtype from ip address type."),
          CMessage("Unknown ip address type."));
}

} // namespace tav

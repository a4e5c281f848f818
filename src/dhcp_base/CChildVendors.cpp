// CChildVendors.cpp - which vendor each child of a container is defined under: its vendor identifiers under
// the vendor in force outside it, every other child under the vendor they name.
#include "dhcp_base/CChildVendors.h"

#include "dhcp_base/COptionAttributes.h"

namespace tav {

CChildVendors::CChildVendors(const COptionAttributes* container, const CVendorID& outside)
    : m_identifierTags(container != nullptr ? container->vendorIdentifierTags() : std::vector<uint32_t>()),
      m_outside(outside) {}

} // namespace tav

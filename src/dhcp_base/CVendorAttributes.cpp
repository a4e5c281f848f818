// CVendorAttributes.cpp - the definition of one vendor class: its class name and its vendor id.
#include "dhcp_base/CVendorAttributes.h"

#include "standard/CStringMap.h"

namespace tav {

bool CVendorAttributes::string(const std::string& text) {
    const CStringMap record(text, "\n");
    m_class = record.get("class");
    m_vendorId = CVendorID(record.get("vendor_id", "0"));
    return true;
}

std::string CVendorAttributes::string() const {
    return "class=" + m_class + "\nvendor_id=" + m_vendorId.string() + "\n";
}

} // namespace tav

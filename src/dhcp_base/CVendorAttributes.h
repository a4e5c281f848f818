// CVendorAttributes.h - the definition of one vendor class: its class name and its vendor id.
#pragma once

#include "dhcp_base/CVendorID.h"
#include "standard/CModuleName.h"
#include "standard/CObject.h"

#include <string>

namespace tav {

class CVendorAttributes;

/// Failures of the pointers that own vendor definitions carry this module's name.
template <> struct CModuleName<CVendorAttributes> { static constexpr const char* value = "dhcp_base"; };

/// What a vendor class stands for: the vendor id that becomes the vendor context of the sub-options of
/// a container whose vendor class names it. Its text form is the record "class=...\nvendor_id=...\n".
class CVendorAttributes : public CObject {
public:
    CVendorAttributes() : m_vendorId(0) {}
    CVendorAttributes(const std::string& vendorClass, const CVendorID& vendorId)
        : m_class(vendorClass), m_vendorId(vendorId) {}
    CVendorAttributes(const CVendorAttributes&) = default;
    CVendorAttributes& operator=(const CVendorAttributes&) = default;
    using CObject::operator=;
    ~CVendorAttributes() override = default;

    /// Reads the keys "class" and "vendor_id" (default 0) of a record.
    bool string(const std::string& text) override;
    std::string string() const override;

    const std::string& vendorClass() const { return m_class; }
    CVendorID vendorId() const { return m_vendorId; }

private:
    std::string m_class;
    CVendorID m_vendorId;
};

} // namespace tav

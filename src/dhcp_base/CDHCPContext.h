// CDHCPContext.h - the option model's protocol context: services through a mediator, tag-range tests.
#pragma once

#include "dhcp_base/CJSONPolicy.h"
#include "dhcp_base/CProtocolContext.h"
#include "dhcp_base/CTagPath.h"

#include <cstdint>
#include <string>

namespace tav {

class CDHCPMediator;
class CProtocolAttributes;
class COptionPtrPool;

/// One context per spec file. Every option holds a pointer to its context and reaches every protocol
/// service (definitions, factory, header widths) through it, so that options of different specs can live
/// side by side in one program.
class CDHCPContext : public CProtocolContext {
public:
    CDHCPContext(CMasterController* controller, const std::string& name);
    ~CDHCPContext() override = default;

    /// The family of the protocol attributes.
    CProtocolFamily protocolFamily() const override;
    /// The service locator of this context; never null once the context is made.
    virtual CDHCPMediator* mediator() const = 0;

    /// The mediator's protocol attributes: every codec takes its header widths from here.
    CProtocolAttributes* protocolAttributes() const;
    COptionPtrPool* optionPtrPool() const;

    /// How the JSON form is written; nothing in the program chooses another policy than none.
    CJSONPolicy jsonPolicy() const { return m_jsonPolicy; }
    void setJsonPolicy(const CJSONPolicy& policy) { m_jsonPolicy = policy; }

    /// Options that configure the server rather than the device; an output context may leave them
    /// out. Throws for a family other than 4 and 6, whose ranges are unknown.
    bool isServerControlOption(uint32_t tag) const;
    /// Options whose tags each site may use for its own purposes.
    bool isSiteSpecificOption(uint32_t tag) const;
    /// Options below the vendor-specific containers of the family; the container itself is not one.
    bool isVendorSpecificOption(const CTagPath& tagPath) const;

private:
    int _family() const;

    CJSONPolicy m_jsonPolicy;
};

/// The protocol name of a family: "ip4.dhcp4", "ip6.dhcp6", "ip.dhcp" for the unset family.
std::string protocolName(const CProtocolFamily& family);

} // namespace tav

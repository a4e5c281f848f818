// CDHCPContext.cpp - the option model's protocol context: services through a mediator, tag-range tests.
#include "dhcp_base/CDHCPContext.h"

#include "dhcp_base/CDHCPMediator.h"
#include "dhcp_base/CProtocolAttributes.h"
#include "standard/CThrowSite.h"

namespace tav {

namespace {

/// True when the path is deeper than the prefix and begins with it.
bool liesBelow(const CTagPath& path, std::initializer_list<uint32_t> prefix) {
    // Equal depth is refused too, so the container's own path, such as {43}, gives false; it also
    // keeps path[i] within the path in the loop below.
    if (path.size() <= prefix.size())
        return false;
    size_t i = 0;
    for (uint32_t tag : prefix)
        if (path[i++] != tag)
            return false;
    return true;
}

} // namespace

CDHCPContext::CDHCPContext(CMasterController* controller, const std::string& name)
    : CProtocolContext(controller, name) {}

CProtocolFamily CDHCPContext::protocolFamily() const {
    return protocolAttributes()->protocolFamily();
}

CProtocolAttributes* CDHCPContext::protocolAttributes() const {
    return mediator()->protocolAttributes();
}

COptionPtrPool* CDHCPContext::optionPtrPool() const {
    return mediator()->optionPtrPool();
}

// The family as a plain number; the three tag tests below switch on it and know only 4 and 6.
int CDHCPContext::_family() const {
    return protocolFamily().value();
}

bool CDHCPContext::isServerControlOption(uint32_t tag) const {
    switch (_family()) {
    case 4:
        // Both bounds are inclusive: tag 1000 and tag 2999 count, tag 999 does not.
        return tag >= 1000 && tag <= 2999;
    case 6:
        return tag >= 100000 && tag <= 102999;
    default:
        raise(TAV_SITE("CDHCPContext::isServerControlOption"),
              CMessage("Cannot determine if option %1 is a server control option.") << tag,
              CMessage("Unknown protocol family."));
    }
}

bool CDHCPContext::isSiteSpecificOption(uint32_t tag) const {
    switch (_family()) {
    case 4:
        // Tag 255 lies outside the range, as does 127.
        return tag >= 128 && tag <= 254;
    case 6:
        return tag >= 65280 && tag <= 65534;
    default:
        raise(TAV_SITE("CDHCPContext::isSiteSpecificOption"),
              CMessage("Cannot determine if option %1 is a site-specific option.") << tag,
              CMessage("Unknown protocol family."));
    }
}

bool CDHCPContext::isVendorSpecificOption(const CTagPath& tagPath) const {
    switch (_family()) {
    case 4:
        // For IPv4, anything below option 43, or below part 2 of option 125: {125, 2, 4} counts,
        // while {125, 2} and {125, 3, 1} do not.
        return liesBelow(tagPath, {43}) || liesBelow(tagPath, {125, 2});
    case 6:
        return liesBelow(tagPath, {17, 2});
    default:
        raise(TAV_SITE("CDHCPContext::isVendorSpecificOption"),
              CMessage("Cannot determine if option %1 is a vendor-specific option.") << tagPath.string(),
              CMessage("Unknown protocol family."));
    }
}

std::string protocolName(const CProtocolFamily& family) {
    // The family's text appears twice: family text "4" gives "ip4" + "." + "dhcp4".
    const std::string text = family.string();
    return "ip" + text + ".dhcp" + text;
}

} // namespace tav

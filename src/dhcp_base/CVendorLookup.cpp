// CVendorLookup.cpp - vendor class names, plain or glob patterns, to the vendor class definitions.
#include "dhcp_base/CVendorLookup.h"

#include "standard/CThrowSite.h"
#include "standard/tav_text.h"

namespace tav {

namespace {

// Any name holding '?' or '*' counts as a pattern; there is no escape, so a class whose name holds
// one of these characters is always tried as a pattern as well.
bool isPattern(const std::string& name) {
    return name.find_first_of("?*") != std::string::npos;
}

} // namespace

void CVendorLookup::merge(const Classes& classes) {
    for (const auto& [name, definition] : classes) {
        // Merging a pattern again lists it again, but both listings find the same map entry, so
        // the later copy never changes which definition a class resolves to.
        m_classes.insert_or_assign(name, definition);
        if (isPattern(name))
            m_patterns.push_back(name);
    }
}

// The pattern text is also the map key, so the definition returned for a match is the last one
// merged under that pattern.
CVendorLookup::Classes::const_iterator CVendorLookup::_matchPattern(const std::string& vendorClass) const {
    for (const std::string& pattern : m_patterns)
        if (wildcard_match(pattern, vendorClass))
            return m_classes.find(pattern);
    return m_classes.end();
}

// This is true in exactly the cases where locate(string) returns rather than throws, because both
// try the exact name first and then the same pattern list.
bool CVendorLookup::isDefined(const std::string& vendorClass) const {
    return m_classes.count(vendorClass) > 0 || _matchPattern(vendorClass) != m_classes.end();
}

CGeneralPtr<CVendorAttributes> CVendorLookup::locate(const std::string& vendorClass) const {
    // The exact name is looked up first, so an exact class such as "abc" wins over a pattern such
    // as "a*" that would also match it.
    auto found = m_classes.find(vendorClass);
    if (found == m_classes.end())
        found = _matchPattern(vendorClass);
    if (found != m_classes.end())
        return found->second;
    raise(TAV_SITE("CVendorLookup::locate"),
          CMessage("Cannot find attributes for vendor class '%1'.") << vendorClass,
          CMessage("This vendor class is not defined."), 0, SEVERITY_WARNING);
}

CGeneralPtr<CVendorAttributes> CVendorLookup::locate(int32_t vendorNumber,
                                                     const std::string& vendorClass) const {
    // The map is walked in name order, and each name serves as a pattern here even without a
    // wildcard, in which case it must match the class exactly. Classes with an empty vendor id
    // never match.
    for (const auto& [name, definition] : m_classes) {
        const CVendorID vendorId = definition->vendorId();
        if (!vendorId.empty() && vendorId[0] == vendorNumber && wildcard_match(name, vendorClass))
            return definition;
    }
    raise(TAV_SITE("CVendorLookup::locate"),
          CMessage("Cannot find attributes for vendor %1, class '%2'.") << vendorNumber << vendorClass,
          CMessage("This vendor class is not defined."), 0, SEVERITY_WARNING);
}

// The whole vendor id is compared, so 4491/1 does not count as 4491.
bool CVendorLookup::contains(const CVendorID& vendorId) const {
    for (const auto& entry : m_classes)
        if (entry.second->vendorId() == vendorId)
            return true;
    return false;
}

std::string CVendorLookup::dump() const {
    std::string text;
    for (const auto& entry : m_classes)
        text += entry.second->string() + "\n";
    return text;
}

} // namespace tav

// COptionLookup.cpp - every option definition of one protocol context, keyed by tag path and vendor id.
#include "dhcp_base/COptionLookup.h"

#include "extended/CMasterController.h"
#include "standard/CThrowSite.h"
#include "standard/tav_text.h"

namespace tav {

namespace {

/// A built-in definition: defaults except for the tag path, name, type and user-definable state.
COptionAttributes* builtIn(uint32_t tag, const char* name, int32_t type, bool arrayed) {
    auto* definition = new COptionAttributes(CTagPath(tag));
    definition->setName(name);
    definition->setType(COptionType(type));
    definition->elementAttributes().setArrayed(arrayed);
    definition->setUserDefinable(CUserDefinable(CUserDefinable::DISALLOWED));
    definition->setVendorId(CVendorID(0));
    return definition;
}

} // namespace

COptionLookup::COptionLookup(CMasterController* controller)
    : m_controller(controller), m_unknown(builtIn(CTagPath::kNotSet, "Unknown", OPTION_UNKNOWN, false)) {
    m_definitions.emplace(
        COptionLookupHelper(CTagPath(CTagPath::kStore), CVendorID(0)),
        CGeneralPtr<COptionAttributes>(builtIn(CTagPath::kStore, "Option Store", OPTION_TOPENCODED, true)));
}

CGeneralPtr<COptionAttributes> COptionLookup::locate(const CTagPath& tagPath, CVendorID vendorId,
                                                     bool throwIfMissing) {
    const auto found = m_definitions.find(COptionLookupHelper(tagPath, vendorId));
    if (found != m_definitions.end())
        return found->second;
    CMessage message = CMessage("Cannot find attributes for tag %1, vendor id %2.")
                       << tagPath.string() << vendorId.string();
    if (throwIfMissing)
        raise(TAV_SITE("COptionLookup::locate"), message, CMessage("No option with this tag/id exists."), 0,
              SEVERITY_WARNING);
    if (m_controller != nullptr)
        m_controller->log().log(SEVERITY_DEBUG, message, 0);
    return m_unknown;
}

CGeneralPtr<COptionAttributes> COptionLookup::tagPath(const std::string& name, CVendorID vendorId) {
    for (const auto& [key, definition] : m_definitions)
        if (key.tagPath().size() == 1 && key.vendorId() == vendorId &&
            equals_nocase(definition->name(), name))
            return definition;
    raise(TAV_SITE("COptionLookup::tagPath"),
          CMessage("Cannot find tag for option named '%1', vendor id %2.") << name << vendorId.string(),
          CMessage("No option with this name/id exists."), 0, SEVERITY_WARNING);
}

CGeneralPtr<COptionAttributes> COptionLookup::locate(const std::string& name, const CTagPath& parentTagPath,
                                                     CVendorID vendorId) {
    for (const auto& [key, definition] : m_definitions)
        if (!key.tagPath().empty() && key.tagPath().parent() == parentTagPath && key.vendorId() == vendorId &&
            equals_nocase(definition->name(), name))
            return definition;
    raise(TAV_SITE("COptionLookup::locate"),
          CMessage("Cannot find option named '%1', vendor id %2 in tagpath %3.")
              << name << vendorId.string() << parentTagPath.string(),
          CMessage("No option with this name/id exists at that path."), 0, SEVERITY_WARNING);
}

void COptionLookup::merge(const Definitions& definitions) {
    for (const auto& [key, definition] : definitions)
        m_definitions.insert_or_assign(key, definition);
}

std::string COptionLookup::dump() const {
    std::string text;
    for (const auto& entry : m_definitions)
        text += entry.second->string() + "\n";
    return text;
}

} // namespace tav

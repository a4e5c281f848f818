// COption.cpp - the node of the option tree: definition, parent, protocol context and typed values.
#include "dhcp_base/COption.h"

#include "dhcp_base/CDHCPContext.h"
#include "dhcp_base/COptionOutputContext.h"
#include "standard/CThrowSite.h"

#include <algorithm>
#include <vector>

namespace tav {

COption::COption(CDHCPContext* context, uint32_t tag, COption* parent)
    : m_definition(CTagPath(tag)), m_parent(parent), m_context(context) {}

COption::COption(const COption& other)
    : CObject(other), CResettable(other), m_definition(other.m_definition), m_parent(other.m_parent),
      m_context(other.m_context) {}

COption& COption::operator=(const COption& other) {
    if (this == &other)
        return *this;
    m_definition = other.m_definition;
    m_parent = other.m_parent;
    m_context = other.m_context;
    assignValues(other);
    return *this;
}

bool COption::isSubContainer() const {
    const int32_t type = m_definition.type().type();
    return type == OPTION_SUBENCODED || type == OPTION_FIXED_OFFSET;
}

CTagPath COption::tagPath(const COption* option) {
    std::vector<uint32_t> tags;
    for (; option != nullptr; option = option->parent())
        tags.push_back(option->attributes().tag());
    std::reverse(tags.begin(), tags.end());
    return CTagPath(tags.data(), tags.size());
}

bool COption::string(const std::string& text) {
    return string(text, nullptr);
}

bool COption::json(const std::string& text) {
    return json(text, nullptr);
}

void COption::reset() {
    clear();
    m_definition.setTagPath(CTagPath(CTagPath::kNotSet));
    m_definition.setType(COptionType(OPTION_UNKNOWN));
}

CGeneralPtr<COption> COption::clone(CDHCPContext*, COption*) const {
    raise(TAV_SITE("COption::clone"), CMessage("Cannot clone option %1.") << tagPath(this).string(),
          CMessage("No option factory is available."));
}

const uint8_t* COption::fullInput(const uint8_t*, uint32_t, COptionInputContext*) {
    return nullptr;
}

uint8_t* COption::fullOutput(uint8_t*, uint32_t, COptionOutputContext*) {
    return nullptr;
}

const uint8_t* COption::valueInput(const uint8_t*, uint32_t, COptionInputContext*) {
    return nullptr;
}

uint8_t* COption::valueOutput(uint8_t*, uint32_t, COptionOutputContext*) {
    return nullptr;
}

bool COption::_isWritten(const COptionOutputContext* context) const {
    if (context == nullptr)
        return true;
    const uint32_t tag = m_definition.tag();
    if (!context->includeServerControl() && m_context->isServerControlOption(tag))
        return false;
    return !context->isExcluded(tag);
}

void COption::_throwStorage() {
    raise(TAV_SITE("COption::storage"),
          CMessage("Cannot access storage for option %1.") << tagPath(this).string(),
          CMessage("Option is not of the implied type."));
}

void COption::_throwStorage() const {
    raise(TAV_SITE("COption::storage"),
          CMessage("Cannot access storage for option %1.") << tagPath(this).string(),
          CMessage("Option is not of the implied type."));
}

} // namespace tav

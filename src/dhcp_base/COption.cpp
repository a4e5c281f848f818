// COption.cpp - the node of the option tree: definition, parent, protocol context and typed values.
#include "dhcp_base/COption.h"

#include "dhcp_base/CDHCPContext.h"
#include "standard/CThrowSite.h"

#include <algorithm>
#include <vector>

namespace tav {

// Only the tag is kept here. The definition of path {tag} and unknown type is made by
// _freshDefinition on first read.
COption::COption(CDHCPContext* context, uint32_t tag, COption* parent)
    : m_freshTag(tag), m_parent(parent), m_context(context) {}

COption::COption(CDHCPContext* context, uint32_t tag, COption* parent, int32_t type)
    : m_freshTag(tag), m_freshType(type), m_parent(parent), m_context(context) {}

// A changed definition of the other is copied deeply, so the two never share one. The shared one
// is held by both, and values are left to the kinds.
COption::COption(const COption& other)
    : CObject(other), CResettable(other),
      m_ownDefinition(other.m_ownDefinition != nullptr
                          ? std::make_unique<COptionAttributes>(*other.m_ownDefinition)
                          : nullptr),
      m_sharedDefinition(other.m_sharedDefinition), m_blanked(other.m_blanked), m_freshTag(other.m_freshTag),
      m_freshType(other.m_freshType), m_parent(other.m_parent), m_context(other.m_context) {}

COption& COption::operator=(const COption& other) {
    if (this == &other)
        return *this;
    // Through the non-const attributes() this option gets a definition of its own, copied first if
    // needed, and it is then overwritten. The shared pointer, blank flag and fresh tag and type
    // stay as they were, since an own definition is read before them.
    if (other.m_ownDefinition != nullptr) {
        attributes() = *other.m_ownDefinition;
    } else {
        // Dropping the own definition makes reads go back to whatever the other reads: its shared
        // one, its blank or its fresh tag and type.
        m_ownDefinition.reset();
        m_sharedDefinition = other.m_sharedDefinition;
        m_blanked = other.m_blanked;
        m_freshTag = other.m_freshTag;
        m_freshType = other.m_freshType;
    }
    m_parent = other.m_parent;
    m_context = other.m_context;
    assignValues(other);
    return *this;
}

COptionAttributes& COption::attributes() {
    if (m_ownDefinition != nullptr)
        return *m_ownDefinition;
    // _freshDefinition stores what it makes in m_ownDefinition, so the const_cast refers to the
    // option's own object. The next call then returns at the first test.
    if (!m_sharedDefinition.isValid() || m_blanked)
        return const_cast<COptionAttributes&>(_freshDefinition());
    // The shared definition stays held but unread: the option's own comes first from now on.
    m_ownDefinition = std::make_unique<COptionAttributes>(*m_sharedDefinition.get());
    return *m_ownDefinition;
}

void COption::shareDefinition(const CGeneralPtr<COptionAttributes>& definition) {
    m_sharedDefinition = definition;
    m_ownDefinition.reset();
    m_blanked = false;
}

const COptionAttributes& COption::_unsharedDefinition() const {
    // The caller has already found the shared definition unread: either the own one exists or it
    // is made now.
    if (m_ownDefinition != nullptr)
        return *m_ownDefinition;
    return _freshDefinition();
}

const COptionAttributes& COption::_freshDefinition() const {
    // A blanked option gets a copy of the shared definition with tag path kNotSet and unknown
    // type, the blank reset() defers. Clearing the flag keeps later reads on that copy.
    if (m_blanked) {
        m_ownDefinition = std::make_unique<COptionAttributes>(*m_sharedDefinition.get());
        m_ownDefinition->setTagPath(CTagPath(CTagPath::kNotSet));
        m_ownDefinition->setType(COptionType(OPTION_UNKNOWN));
        m_blanked = false;
        return *m_ownDefinition;
    }
    // No shared definition: the path {tag} and type of the constructor.
    m_ownDefinition = std::make_unique<COptionAttributes>(CTagPath(m_freshTag));
    m_ownDefinition->setType(COptionType(m_freshType));
    return *m_ownDefinition;
}

bool COption::isSubContainer() const {
    // Reads the const definition, so no copy of a shared one is made.
    return attributes().type().traits().nested;
}

CTagPath COption::tagPath(const COption* option) {
    // Made for every option that is created or decoded: the tags are gathered from the back of a
    // buffer on the stack, and only a chain deeper than a path can be goes the long way, to the path's
    // own depth failure.
    uint32_t buffer[CTagPath::kMaxDepth];
    size_t count = 0;
    for (const COption* at = option; at != nullptr; at = at->parent()) {
        if (count == CTagPath::kMaxDepth) {
            std::vector<uint32_t> tags;
            for (; option != nullptr; option = option->parent())
                tags.push_back(option->attributes().tag());
            // The walk goes child to parent, so the tags are reversed to read top-down before
            // CTagPath takes them.
            std::reverse(tags.begin(), tags.end());
            return CTagPath(tags.data(), tags.size());
        }
        buffer[CTagPath::kMaxDepth - ++count] = at->attributes().tag();
    }
    return CTagPath(buffer + (CTagPath::kMaxDepth - count), count);
}

bool COption::string(const std::string& text) {
    return string(text, nullptr);
}

bool COption::json(const std::string& text) {
    return json(text, nullptr);
}

void COption::reset() {
    // The values go first. The definition is blanked below only when it is the option's own or a
    // fresh one made now.
    clear();
    if (m_ownDefinition == nullptr && m_sharedDefinition.isValid()) {
        // Copying the shared definition here would be thrown away by the factory straight after.
        m_blanked = true;
        return;
    }
    // With no own and no shared definition this makes the fresh one, which is then blanked in
    // place.
    COptionAttributes& definition = attributes();
    definition.setTagPath(CTagPath(CTagPath::kNotSet));
    definition.setType(COptionType(OPTION_UNKNOWN));
}

CGeneralPtr<COption> COption::clone(CDHCPContext*, COption*) const {
    // The base option always throws: only a kind with a factory behind it gives a copy.
    raise(TAV_SITE("COption::clone"), CMessage("Cannot clone option %1.") << tagPath(this).string(),
          CMessage("No option factory is available."));
}

const uint8_t* COption::fullInput(const uint8_t*, uint32_t, COptionInputContext*) {
    // The base codec entries read and write nothing and return null; the kinds override them.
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

bool COption::_isWrittenUnder(const COptionOutputContext& context) const {
    // Asked only when the context leaves something out. Server control options are dropped first
    // unless included, then any tag the context excludes.
    const uint32_t tag = attributes().tag();
    if (!context.includeServerControl() && m_context->isServerControlOption(tag))
        return false;
    return !context.isExcluded(tag);
}

void COption::_throwStorage() {
    raise(TAV_SITE("COption::storage"),
          CMessage("Cannot access storage for option %1.") << tagPath(this).string(),
          CMessage("Option is not of the implied type."));
}

// The same refusal for the const storage() access.
void COption::_throwStorage() const {
    raise(TAV_SITE("COption::storage"),
          CMessage("Cannot access storage for option %1.") << tagPath(this).string(),
          CMessage("Option is not of the implied type."));
}

} // namespace tav

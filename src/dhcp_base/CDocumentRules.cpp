// CDocumentRules.cpp - what a document the user edits may hold: where an option may go, how often, under
// which vendor, and which values its definition allows.
#include "dhcp_base/CDocumentRules.h"

#include "dhcp_base/COption.h"
#include "dhcp_base/COptionLookup.h"
#include "dhcp_base/COptionType.h"
#include "dhcp_base/CVendorIDResolver.h"
#include "standard/CHexStore.h"
#include "standard/CMessage.h"
#include "standard/CThrowSite.h"

#include <algorithm>
#include <cctype>
#include <limits>

namespace tav {

namespace {

/// A container whose children are options of their own; the fields of a fixed-offset container are not.
bool holdsOptions(const COptionAttributes& definition) {
    const int32_t type = definition.type().type();
    return type == OPTION_SUBENCODED || type == OPTION_TOPENCODED;
}

bool hasLengthLimit(const COptionAttributes& definition) {
    const CElementAttributes& element = definition.elementAttributes();
    return definition.type().type() == OPTION_BYTE_SEQUENCE &&
           (element.minValue() > 0 || element.maxValue() != CElementAttributes::kNoMaximum);
}

/// The byte lengths a byte-sequence definition takes.
std::pair<uint64_t, uint64_t> lengthLimits(const COptionAttributes& definition) {
    const CElementAttributes& element = definition.elementAttributes();
    const uint64_t lowest = element.minValue() > 0 ? static_cast<uint64_t>(element.minValue()) : 0;
    const uint64_t highest = element.maxValue() == CElementAttributes::kNoMaximum
                                 ? std::numeric_limits<uint64_t>::max()
                                 : static_cast<uint64_t>(std::max<int32_t>(element.maxValue(), 0));
    return {lowest, highest};
}

/// The pieces of a value text between its commas.
std::vector<std::string> pieces(const std::string& text) {
    std::vector<std::string> out;
    size_t start = 0;
    for (;;) {
        const size_t comma = text.find(',', start);
        out.push_back(text.substr(start, comma == std::string::npos ? std::string::npos : comma - start));
        if (comma == std::string::npos)
            return out;
        start = comma + 1;
    }
}

/// The number of bytes a hex text spells ("FF-FF-FF", "FFFFFF" or "FF:FF:FF"); nothing for other texts.
std::optional<uint64_t> hexLength(const std::string& text) {
    uint64_t digits = 0;
    bool any = false;
    for (const char c : text) {
        if (std::isxdigit(static_cast<unsigned char>(c))) {
            ++digits;
            any = true;
        } else if (c != '-' && c != ':' && c != ' ' && c != '\t') {
            return std::nullopt;
        }
    }
    if (!any || digits % 2 != 0)
        return std::nullopt;
    return digits / 2;
}

/// A stored value of a signed definition narrower than 32 bits prints as its unsigned bit pattern (-1 of
/// an 8-bit field as 255); the range compares the number it stands for.
CIntegerRange::Number signedValue(const COptionAttributes& definition, CIntegerRange::Number n) {
    const int32_t type = definition.type().type();
    if (!definition.elementAttributes().isSigned() || n.negative || type > OPTION_24BIT)
        return n;
    const uint32_t bits = 8 * static_cast<uint32_t>(type + 1);
    if (n.magnitude < (uint64_t{1} << (bits - 1)) || n.magnitude >= (uint64_t{1} << bits))
        return n;
    return CIntegerRange::Number{true, (uint64_t{1} << bits) - n.magnitude};
}

} // namespace

// ---- Where options go ----

CTagPath CDocumentRules::_path(const COption* container) const {
    return _isRoot(container) ? CTagPath() : COption::tagPath(container);
}

CVendorID CDocumentRules::childVendor(const COption* container) const {
    if (_isRoot(container))
        return CVendorID(0);
    const COption* parent = container->parent();
    const CVendorID outer = vendorOf(parent, container->attributes().tag());
    // The resolver only reads the tree; its interface predates const options.
    return CVendorIDResolver(const_cast<COption*>(container), const_cast<COption*>(m_root)).find(outer);
}

CVendorID CDocumentRules::vendorOf(const COption* container, uint32_t tag) const {
    if (_isRoot(container))
        return CVendorID(0);
    const std::vector<uint32_t> inner =
        CVendorIDResolver(const_cast<COption*>(container), nullptr).innerTags();
    if (std::find(inner.begin(), inner.end(), tag) == inner.end())
        return childVendor(container);
    return vendorOf(container->parent(), container->attributes().tag());
}

CGeneralPtr<COptionAttributes> CDocumentRules::childDefinition(const COption* container, uint32_t tag) const {
    CTagPath path = _path(container);
    path.push_back(tag);
    const CGeneralPtr<COptionAttributes>* found = m_lookup.find(path, vendorOf(container, tag));
    return found != nullptr ? *found : CGeneralPtr<COptionAttributes>();
}

template <typename Accept>
std::vector<CGeneralPtr<COptionAttributes>> CDocumentRules::_below(const CTagPath& path,
                                                                   Accept accept) const {
    std::vector<CGeneralPtr<COptionAttributes>> found;
    for (const auto& [key, definition] : m_lookup) {
        const CTagPath& own = key.tagPath();
        if (own.size() != path.size() + 1 || !own.isChildOf(path) ||
            definition->userDefinable().state() == CUserDefinable::DISALLOWED || !accept(key))
            continue;
        found.push_back(definition);
    }
    return found;
}

std::vector<CGeneralPtr<COptionAttributes>> CDocumentRules::childDefinitions(const COption* container) const {
    return _below(_path(container), [this, container](const COptionLookupHelper& key) {
        return key.vendorId() == vendorOf(container, key.tagPath().back());
    });
}

std::vector<CGeneralPtr<COptionAttributes>> CDocumentRules::definitionsBelow(const CTagPath& path,
                                                                             const CVendorID& vendor) const {
    return _below(path, [&vendor](const COptionLookupHelper& key) { return key.vendorId() == vendor; });
}

uint32_t CDocumentRules::count(const COption* container, uint32_t tag) const {
    const COption* owner = container != nullptr ? container : m_root;
    if (owner == nullptr)
        return 0;
    const auto& children = owner->storage<std::vector<CGeneralPtr<COption>>>();
    return static_cast<uint32_t>(
        std::count_if(children.begin(), children.end(),
                      [tag](const CGeneralPtr<COption>& c) { return c->attributes().tag() == tag; }));
}

bool CDocumentRules::isFull(const COption* container, const COptionAttributes& definition) const {
    const int32_t maximum = definition.maxInstances();
    return maximum > 0 && count(container, definition.tag()) >= static_cast<uint32_t>(maximum);
}

bool CDocumentRules::mayAdd(const COption* container, const COptionAttributes& definition) const {
    const CTagPath path = _path(container);
    const CTagPath& own = definition.tagPath();
    if (own.size() != path.size() + 1 || !own.isChildOf(path) ||
        definition.userDefinable().state() == CUserDefinable::DISALLOWED)
        return false;
    if (definition.vendorId() != vendorOf(container, definition.tag()))
        return false;
    return !isFull(container, definition);
}

// ---- Values ----

CIntegerRange CDocumentRules::range(const COptionAttributes& definition) {
    return CIntegerRange::of(definition);
}

std::string CDocumentRules::allowed(const COptionAttributes& definition) {
    if (definition.type().isInteger())
        return range(definition).string(definition.elementAttributes().unit());
    if (!hasLengthLimit(definition))
        return std::string();
    const auto [lowest, highest] = lengthLimits(definition);
    if (lowest == highest)
        return std::to_string(lowest) + (lowest == 1 ? " byte" : " bytes");
    if (highest == std::numeric_limits<uint64_t>::max())
        return "at least " + std::to_string(lowest) + " bytes";
    return std::to_string(lowest) + " to " + std::to_string(highest) + " bytes";
}

void CDocumentRules::checkText(const COptionAttributes& definition, const std::string& text) {
    // An expression is worked out when the file is made; its value is not known here.
    if (text.find('[') != std::string::npos)
        return;
    if (definition.type().isInteger())
        return range(definition).check(definition.name(), definition.elementAttributes().unit(), text);
    if (!hasLengthLimit(definition))
        return;
    const auto [lowest, highest] = lengthLimits(definition);
    for (const std::string& piece : pieces(text)) {
        const std::optional<uint64_t> length = hexLength(piece);
        if (length && (*length < lowest || *length > highest)) {
            std::string value = piece;
            value.erase(0, value.find_first_not_of(" \t"));
            value.erase(value.find_last_not_of(" \t") + 1);
            raise(TAV_STATIC_SITE("CDocumentRules::checkText"),
                  CMessage("Value %1 has %2 bytes, which %3 does not take.")
                      << value << std::to_string(*length) << definition.name(),
                  CMessage("%1 takes %2.") << definition.name() << allowed(definition));
        }
    }
}

std::optional<CDocumentRules::Offence> CDocumentRules::offence(const COption& option) {
    const COptionAttributes& definition = option.attributes();
    bool outside = false;
    if (definition.type().isInteger() && option.size() > 0) {
        const CIntegerRange r = range(definition);
        for (const std::string& piece : pieces(option.string())) {
            CIntegerRange::Number n;
            outside = outside || (CIntegerRange::read(piece, n) == CIntegerRange::Reading::Number &&
                                  !r.holds(signedValue(definition, n)));
        }
    } else if (hasLengthLimit(definition)) {
        const auto [lowest, highest] = lengthLimits(definition);
        for (const CHexStore& bytes : option.storage<std::vector<CHexStore>>())
            outside = outside || bytes.size() < lowest || bytes.size() > highest;
    }
    if (!outside)
        return std::nullopt;
    return Offence{COption::tagPath(&option), definition.name(), option.string(), allowed(definition)};
}

std::vector<CDocumentRules::Offence> CDocumentRules::offences() const {
    std::vector<Offence> found;
    if (m_root != nullptr)
        _offences(*m_root, found);
    return found;
}

void CDocumentRules::_offences(const COption& container, std::vector<Offence>& found) const {
    for (const CGeneralPtr<COption>& child : container.storage<std::vector<CGeneralPtr<COption>>>()) {
        if (holdsOptions(child->attributes())) {
            _offences(*child.get(), found);
            continue;
        }
        if (std::optional<Offence> o = offence(*child.get()))
            found.push_back(std::move(*o));
    }
}

} // namespace tav

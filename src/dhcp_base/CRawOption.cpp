// CRawOption.cpp - a TLV that no definition covers, kept as its tag and its value bytes.
#include "dhcp_base/CRawOption.h"

#include "standard/CThrowSite.h"

#include <cctype>

namespace tav {

CGeneralPtr<COption> CRawOption::clone(CDHCPContext* context, COption* parent) const {
    if (context == nullptr)
        return COption::clone(context, parent);
    const COptionAttributes& own = definition();
    CGeneralPtr<COption> copy =
        context->mediator()->optionFactory()->createRaw(own.tag(), own.vendorId(), parent);
    copy->assignValues(*this);
    return copy;
}

bool CRawOption::isRawName(const std::string& name, uint32_t& tag) {
    // Decimal digits, or "0x" and hex digits; a leading 0 is no octal prefix (a user's "0048" is 48).
    const bool hex = name.size() > 2 && name[0] == '0' && (name[1] == 'x' || name[1] == 'X');
    const size_t first = hex ? 2 : 0;
    if (name.size() <= first)
        return false;
    const uint32_t base = hex ? 16 : 10;
    uint64_t value = 0;
    for (size_t i = first; i < name.size(); ++i) {
        const auto c = static_cast<unsigned char>(name[i]);
        if (hex ? std::isxdigit(c) == 0 : std::isdigit(c) == 0)
            return false;
        const uint32_t digit = std::isdigit(c) != 0 ? c - '0' : (std::tolower(c) - 'a' + 10);
        value = value * base + digit;
        if (value > 0xFFFFFFFFu)
            raise(TAV_STATIC_SITE("CRawOption::isRawName"), CMessage("Cannot read tag '%1'.") << name,
                  CMessage("A tag is at most 4294967295 (0xFFFFFFFF)."));
    }
    tag = static_cast<uint32_t>(value);
    return true;
}

} // namespace tav

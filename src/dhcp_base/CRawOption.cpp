// CRawOption.cpp - a TLV that no definition covers, kept as its tag and its value bytes.
#include "dhcp_base/CRawOption.h"

#include "dhcp_base/CTagPath.h"
#include "standard/CException.h"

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
    if (name.empty())
        return false;
    const bool hex = name.size() > 2 && name[0] == '0' && (name[1] == 'x' || name[1] == 'X');
    for (size_t i = hex ? 2 : 0; i < name.size(); ++i) {
        const auto c = static_cast<unsigned char>(name[i]);
        if (hex ? std::isxdigit(c) == 0 : std::isdigit(c) == 0)
            return false;
    }
    try {
        const CTagPath path(name);
        if (path.size() != 1)
            return false;
        tag = path[0];
        return true;
    } catch (CException&) {
        return false;
    }
}

} // namespace tav

// CRawOption.cpp - a TLV that no definition covers, kept as its tag and its value bytes.
#include "dhcp_base/CRawOption.h"

#include "standard/CIntegerReader.h"
#include "standard/CThrowSite.h"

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
    CIntegerReader::Reading reading;
    const CIntegerReader::Fault fault = CIntegerReader::readWhole(name, CIntegerReader::kTag, reading);
    // Digits beyond 32 bits are a tag too large, whatever follows them.
    if (reading.overflow)
        raise(TAV_STATIC_SITE("CRawOption::isRawName"), CMessage("Cannot read tag '%1'.") << name,
              CMessage("A tag is at most 4294967295 (0xFFFFFFFF)."));
    if (fault != CIntegerReader::Fault::None)
        return false;
    tag = static_cast<uint32_t>(reading.magnitude);
    return true;
}

} // namespace tav

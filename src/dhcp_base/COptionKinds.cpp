// COptionKinds.cpp - the option kinds whose codecs stand so far, by the type id each one stores.
#include "dhcp_base/COptionKinds.h"

#include "dhcp_base/CEncodedIO.h"
#include "dhcp_base/CFixedIO.h"
#include "dhcp_base/CRawOption.h"

namespace tav {

// Gives the function that builds the storage kind for a type id. Each case returns a
// makeOptionKind instantiation, which news the kind with (context, tag) and leaves the definition
// and parent unset for the factory to install. A type id and its kind must match, since the kind's
// template argument fixes the type it reports.
COptionKindMaker optionKindMaker(int32_t type) {
    switch (type) {
    case OPTION_8BIT:
        return &makeOptionKind<C8bitOption>;
    case OPTION_16BIT:
        return &makeOptionKind<C16bitOption>;
    case OPTION_24BIT:
        return &makeOptionKind<C24bitOption>;
    case OPTION_32BIT:
        return &makeOptionKind<C32bitOption>;
    case OPTION_64BIT:
        return &makeOptionKind<C64bitOption>;
    case OPTION_BOOLEAN:
        return &makeOptionKind<CBooleanOption>;
    case OPTION_BYTE_SEQUENCE:
        return &makeOptionKind<CByteSequenceOption>;
    case OPTION_STRING:
        return &makeOptionKind<CStringOption>;
    case OPTION_DNSNAME:
        return &makeOptionKind<CDNSNameOption>;
    case OPTION_IPADDRESS:
        return &makeOptionKind<CIPAddressOption>;
    case OPTION_IP_ENDPOINT:
        return &makeOptionKind<CEndpointOption>;
    case OPTION_TIME:
        return &makeOptionKind<CTimeOption>;
    case OPTION_SNMP_OID:
        return &makeOptionKind<CVarbindOption>;
    case OPTION_EXPRESSION:
        return &makeOptionKind<CExpressionOption>;
    case OPTION_CONTROL:
        return &makeOptionKind<CControlOption>;
    case OPTION_SUBENCODED:
        return &makeOptionKind<CSubEncodedOption>;
    case OPTION_TOPENCODED:
        return &makeOptionKind<CTopEncodedOption>;
    case OPTION_FIXED_OFFSET:
        return &makeOptionKind<CFixedOffsetOption>;
    // The raw kind has a maker like every other kind, but its options get a definition of their
    // own, made by COptionFactory::createRaw.
    case OPTION_RAW:
        return &makeOptionKind<CRawOption>;
    // Types with no kind here, and any id outside the cases above, get null. The factory's _maker
    // throws for a type that has no maker.
    default:
        return nullptr;
    }
}

} // namespace tav

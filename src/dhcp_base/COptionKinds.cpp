// COptionKinds.cpp - the option kinds whose codecs stand so far, by the type id each one stores.
#include "dhcp_base/COptionKinds.h"

namespace tav {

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
    case OPTION_CONTROL:
        return &makeOptionKind<CControlOption>;
    default:
        return nullptr;
    }
}

} // namespace tav

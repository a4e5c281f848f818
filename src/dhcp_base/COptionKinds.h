// COptionKinds.h - the option kinds whose codecs stand so far, by the type id each one stores.
#pragma once

#include "dhcp_base/CBooleanIO.h"
#include "dhcp_base/CHexStoreIO.h"
#include "dhcp_base/CNumericIO.h"
#include "dhcp_base/COptionFactory.h"
#include "dhcp_base/CProtoControlIO.h"
#include "dhcp_base/CStorageOption.h"
#include "standard/CHexStore.h"

#include <cstdint>

namespace tav {

using C8bitOption = CStorageOption<unsigned char, CNumericIO<unsigned char, 1>, OPTION_8BIT>;
using C16bitOption = CStorageOption<unsigned short, CNumericIO<unsigned short, 2>, OPTION_16BIT>;
using C24bitOption = CStorageOption<unsigned int, CNumericIO<unsigned int, 3>, OPTION_24BIT>;
using C32bitOption = CStorageOption<unsigned int, CNumericIO<unsigned int, 4>, OPTION_32BIT>;
using C64bitOption = CStorageOption<unsigned long long, CNumericIO<unsigned long long, 8>, OPTION_64BIT>;
using CBooleanOption = CStorageOption<bool, CBooleanIO, OPTION_BOOLEAN>;
using CByteSequenceOption = CStorageOption<CHexStore, CHexStoreIO<CHexStore>, OPTION_BYTE_SEQUENCE>;
using CControlOption = CStorageOption<unsigned char, CProtoControlIO, OPTION_CONTROL>;

template <class Kind> COption* makeOptionKind(CDHCPContext* context, uint32_t tag) {
    return new Kind(context, tag);
}

/// The maker of the kind that stores the type id, null where no kind stores it (128bit, unknown, ids
/// outside 0..19, and the kinds whose codecs are not part of the library yet). Every new kind enters
/// here, so that the option factory can build it.
COptionKindMaker optionKindMaker(int32_t type);

} // namespace tav

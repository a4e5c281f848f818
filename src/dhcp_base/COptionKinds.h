// COptionKinds.h - the option kinds whose codecs stand so far, by the type id each one stores.
#pragma once

#include "dhcp_base/CBooleanIO.h"
#include "dhcp_base/CHexStoreIO.h"
#include "dhcp_base/CNumericIO.h"
#include "dhcp_base/CProtoControlIO.h"
#include "dhcp_base/CStorageOption.h"
#include "standard/CHexStore.h"

namespace tav {

using C8bitOption = CStorageOption<unsigned char, CNumericIO<unsigned char, 1>, OPTION_8BIT>;
using C16bitOption = CStorageOption<unsigned short, CNumericIO<unsigned short, 2>, OPTION_16BIT>;
using C24bitOption = CStorageOption<unsigned int, CNumericIO<unsigned int, 3>, OPTION_24BIT>;
using C32bitOption = CStorageOption<unsigned int, CNumericIO<unsigned int, 4>, OPTION_32BIT>;
using C64bitOption = CStorageOption<unsigned long long, CNumericIO<unsigned long long, 8>, OPTION_64BIT>;
using CBooleanOption = CStorageOption<bool, CBooleanIO, OPTION_BOOLEAN>;
using CByteSequenceOption = CStorageOption<CHexStore, CHexStoreIO<CHexStore>, OPTION_BYTE_SEQUENCE>;
using CControlOption = CStorageOption<unsigned char, CProtoControlIO, OPTION_CONTROL>;

} // namespace tav

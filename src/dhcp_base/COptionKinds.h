// COptionKinds.h - the option kinds whose codecs stand so far, by the type id each one stores.
#pragma once

#include "dhcp_base/CBooleanIO.h"
#include "dhcp_base/CDNSNameIO.h"
#include "dhcp_base/CEndpointIO.h"
#include "dhcp_base/CExpressionIO.h"
#include "dhcp_base/CHexStoreIO.h"
#include "dhcp_base/CIPAddressIO.h"
#include "dhcp_base/CNumericIO.h"
#include "dhcp_base/COptionFactory.h"
#include "dhcp_base/CProtoControlIO.h"
#include "dhcp_base/CStorageOption.h"
#include "dhcp_base/CStringIO.h"
#include "dhcp_base/CTimeTIO.h"
#include "dhcp_base/CVarbindIO.h"
#include "standard/CHexStore.h"

#include <cstdint>
#include <string>

namespace tav {

using C8bitOption = CStorageOption<unsigned char, CNumericIO<unsigned char, 1>, OPTION_8BIT>;
using C16bitOption = CStorageOption<unsigned short, CNumericIO<unsigned short, 2>, OPTION_16BIT>;
using C24bitOption = CStorageOption<unsigned int, CNumericIO<unsigned int, 3>, OPTION_24BIT>;
using C32bitOption = CStorageOption<unsigned int, CNumericIO<unsigned int, 4>, OPTION_32BIT>;
using C64bitOption = CStorageOption<unsigned long long, CNumericIO<unsigned long long, 8>, OPTION_64BIT>;
using CBooleanOption = CStorageOption<bool, CBooleanIO, OPTION_BOOLEAN>;
using CByteSequenceOption = CStorageOption<CHexStore, CHexStoreIO<CHexStore>, OPTION_BYTE_SEQUENCE>;
using CStringOption = CStorageOption<std::string, CStringIO, OPTION_STRING>;
using CDNSNameOption = CStorageOption<std::string, CDNSNameIO, OPTION_DNSNAME>;
using CIPAddressOption = CStorageOption<CIPAddress, CIPAddressIO, OPTION_IPADDRESS>;
using CEndpointOption = CStorageOption<CEndpoint, CEndpointIO, OPTION_IP_ENDPOINT>;
using CTimeOption = CStorageOption<CTimeT, CTimeTIO, OPTION_TIME>;
using CVarbindOption = CStorageOption<CVarbind, CVarbindIO, OPTION_SNMP_OID>;
using CExpressionOption = CStorageOption<CExpression, CExpressionIO, OPTION_EXPRESSION>;
using CControlOption = CStorageOption<unsigned char, CProtoControlIO, OPTION_CONTROL>;

template <class Kind> COption* makeOptionKind(CDHCPContext* context, uint32_t tag) {
    return new Kind(context, tag);
}

/// The maker of the kind that stores the type id, null where no kind stores it (128bit, unknown, ids
/// outside 0..20, and the kinds whose codecs are not part of the library yet); OPTION_RAW gives the raw
/// kind, which only COptionFactory::createRaw builds. Every new kind enters
/// here, so that the option factory can build it.
COptionKindMaker optionKindMaker(int32_t type);

} // namespace tav

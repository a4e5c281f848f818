// COptionAttributeConverter.cpp - turns an option definition into the attributes of its value editor.
#include "dhcp_ui/COptionAttributeConverter.h"

#include "dhcp_base/COptionAttributes.h"
#include "standard/CMessage.h"
#include "standard/CThrowSite.h"

#include <cstdint>
#include <limits>

namespace tav {

CPropertyType COptionAttributeConverter::convert(const COptionAttributes& definition) {
    const COptionType& type = definition.type();
    switch (type.type()) {
    case OPTION_8BIT:
    case OPTION_16BIT:
    case OPTION_24BIT:
    case OPTION_32BIT:
    case OPTION_64BIT:
    case OPTION_128BIT:
        return definition.elementAttributes().isSigned() ? CPropertyType::Integer : CPropertyType::UInteger;
    case OPTION_STRING:
    case OPTION_DNSNAME:
    case OPTION_EXPRESSION:
    case OPTION_SNMP_OID:
    case OPTION_IP_ENDPOINT:
        return CPropertyType::String;
    case OPTION_IPADDRESS:
        return CPropertyType::IPAddress;
    case OPTION_BOOLEAN:
        return CPropertyType::Boolean;
    case OPTION_TIME:
        return CPropertyType::Timespan;
    case OPTION_BYTE_SEQUENCE:
    case OPTION_RAW: // the bytes of an option no definition covers
        return CPropertyType::HexStore;
    default:
        raise(TAV_STATIC_SITE("COptionAttributeConverter::convert"),
              CMessage("Cannot convert option type '%1' to an editor type.") << type.string(),
              CMessage("Invalid option type."));
    }
}

CPropertyAttributes COptionAttributeConverter::toPropertyAttributes(const COptionAttributes& definition) {
    const CElementAttributes& element = definition.elementAttributes();
    const uint64_t flags = element.isArrayed()
                               ? CPropertyAttributes::FLAG_0 | CPropertyAttributes::FLAG_MULTIPLE
                               : CPropertyAttributes::FLAG_0;
    CPropertyAttributes attributes(convert(definition), definition.name(), definition.name(),
                                   definition.description(), definition.defaultValue(), flags, 1);
    attributes.setUnit(element.unit());
    setBounds(definition, attributes);
    return attributes;
}

void COptionAttributeConverter::setBounds(const COptionAttributes& definition,
                                          CPropertyAttributes& attributes) {
    const bool isSigned = definition.elementAttributes().isSigned();
    switch (definition.type().type()) {
    case OPTION_8BIT:
        attributes.setMinimum(isSigned ? INT8_MIN : 0);
        attributes.setMaximum(isSigned ? INT8_MAX : UINT8_MAX);
        return;
    case OPTION_16BIT:
        attributes.setMinimum(isSigned ? INT16_MIN : 0);
        attributes.setMaximum(isSigned ? INT16_MAX : UINT16_MAX);
        return;
    case OPTION_24BIT:
        // Three bytes on the wire: a wider value could not be written back as the option's value.
        attributes.setMinimum(isSigned ? -(1 << 23) : 0);
        attributes.setMaximum(isSigned ? (1 << 23) - 1 : (1 << 24) - 1);
        return;
    case OPTION_32BIT:
        attributes.setMinimum(isSigned ? INT32_MIN : 0);
        // The unsigned maximum is kept as its bit pattern; the editor reads it back as unsigned.
        attributes.setMaximum(isSigned ? INT32_MAX : static_cast<int32_t>(UINT32_MAX));
        return;
    case OPTION_64BIT:
    case OPTION_128BIT:
        // The 32-bit fields keep the 32-bit bounds for readers that know only those; the editor takes the
        // wide ones, so no 64-bit value is cut. Nothing holds more than 64 bits: a wider 128-bit value
        // is shown as text.
        attributes.setMinimum(isSigned ? INT32_MIN : 0);
        attributes.setMaximum(isSigned ? INT32_MAX : static_cast<int32_t>(UINT32_MAX));
        if (isSigned)
            attributes.setSignedBounds(std::numeric_limits<int64_t>::min(),
                                       std::numeric_limits<int64_t>::max());
        else
            attributes.setUnsignedBounds(0, std::numeric_limits<uint64_t>::max());
        return;
    default:
        return;
    }
}

} // namespace tav

// COptionAttributeConverter.cpp - turns an option definition into the attributes of its value editor.
#include "dhcp_ui/COptionAttributeConverter.h"

#include "dhcp_base/CDocumentRules.h"
#include "dhcp_base/COptionAttributes.h"
#include "standard/CMessage.h"
#include "standard/CThrowSite.h"

#include <algorithm>
#include <cstdint>
#include <limits>
#include <optional>
#include <string>
#include <vector>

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
    _setWidthBounds(definition, attributes);
    const CElementAttributes& element = definition.elementAttributes();
    const bool hasMinimum = element.minValue() != CElementAttributes::kNoMinimum;
    const bool hasMaximum = element.maxValue() != CElementAttributes::kNoMaximum;
    if (!definition.type().isInteger() || (!hasMinimum && !hasMaximum))
        return;
    if (element.isSigned()) {
        const int64_t minimum = hasMinimum ? std::max<int64_t>(element.minValue(), attributes.signedMinimum())
                                           : attributes.signedMinimum();
        const int64_t maximum = hasMaximum ? std::min<int64_t>(element.maxValue(), attributes.signedMaximum())
                                           : attributes.signedMaximum();
        attributes.setSignedBounds(minimum, maximum);
        attributes.setMinimum(static_cast<int32_t>(std::clamp<int64_t>(minimum, INT32_MIN, INT32_MAX)));
        attributes.setMaximum(static_cast<int32_t>(std::clamp<int64_t>(maximum, INT32_MIN, INT32_MAX)));
        return;
    }
    // A negative bound says nothing more than the type's own lower bound 0 of an unsigned value.
    uint64_t minimum = attributes.unsignedMinimum();
    if (hasMinimum && element.minValue() > 0)
        minimum = std::max<uint64_t>(minimum, static_cast<uint64_t>(element.minValue()));
    uint64_t maximum = attributes.unsignedMaximum();
    if (hasMaximum)
        maximum = std::min<uint64_t>(maximum,
                                     element.maxValue() < 0 ? 0 : static_cast<uint64_t>(element.maxValue()));
    attributes.setUnsignedBounds(minimum, maximum);
    attributes.setMinimum(static_cast<int32_t>(std::min<uint64_t>(minimum, INT32_MAX)));
    // The unsigned maximum is kept as its bit pattern, as for the type's own bounds.
    attributes.setMaximum(
        static_cast<int32_t>(static_cast<uint32_t>(std::min<uint64_t>(maximum, UINT32_MAX))));
}

void COptionAttributeConverter::_setWidthBounds(const COptionAttributes& definition,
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

namespace {

using Number = CDocumentRules::Number;

bool isInteger(const CPropertyAttributes& attributes) {
    return attributes.type() == CPropertyType::Integer || attributes.type() == CPropertyType::UInteger;
}

Number lowest(const CPropertyAttributes& attributes) {
    if (attributes.type() == CPropertyType::Integer)
        return Number::of(attributes.signedMinimum());
    return Number{false, attributes.unsignedMinimum()};
}

Number highest(const CPropertyAttributes& attributes) {
    if (attributes.type() == CPropertyType::Integer)
        return Number::of(attributes.signedMaximum());
    return Number{false, attributes.unsignedMaximum()};
}

} // namespace

std::string COptionAttributeConverter::kind(const COptionAttributes& definition) {
    const COptionType& type = definition.type();
    static const char* const widths[] = {"8-bit", "16-bit", "24-bit", "32-bit", "64-bit", "128-bit"};
    if (type.isInteger())
        return std::string(definition.elementAttributes().isSigned() ? "signed " : "unsigned ") +
               widths[type.type()] + " integer";
    switch (type.type()) {
    case OPTION_STRING:
        return "text";
    case OPTION_IPADDRESS:
        return "IP address";
    case OPTION_TIME:
        return "time in seconds";
    case OPTION_BYTE_SEQUENCE:
        return "byte sequence";
    case OPTION_DNSNAME:
        return "DNS name";
    case OPTION_SNMP_OID:
        return "SNMP object";
    case OPTION_IP_ENDPOINT:
        return "endpoint";
    default:
        return type.string();
    }
}

std::string COptionAttributeConverter::example(const COptionAttributes& definition) {
    switch (definition.type().type()) {
    case OPTION_SNMP_OID:
        return "1.3.6.1.2.1.1.4.0;string=noc@example.net";
    case OPTION_BYTE_SEQUENCE:
        return "00-11-22";
    case OPTION_IP_ENDPOINT:
        return "192.0.2.10:69";
    case OPTION_IPADDRESS: {
        // The example follows the families the definition takes; the protocol's own family is IPv4 here.
        const std::vector<uint32_t>& widths = definition.addressWidths();
        const bool v6 = std::find(widths.begin(), widths.end(), 16u) != widths.end();
        const bool v4 = widths.empty() || std::find(widths.begin(), widths.end(), 4u) != widths.end();
        if (v4 && v6)
            return "192.0.2.1 or 2001:db8::1";
        return v6 ? "2001:db8::1" : "192.0.2.1";
    }
    case OPTION_TIME:
        return "86400 or infinite";
    case OPTION_DNSNAME:
        return "tftp.example.net";
    default:
        return std::string();
    }
}

std::string COptionAttributeConverter::rangeText(const CPropertyAttributes& attributes) {
    if (!isInteger(attributes))
        return std::string();
    std::string text = lowest(attributes).string() + " to " + highest(attributes).string();
    if (!attributes.unit().empty())
        text += " " + attributes.unit();
    return text;
}

void COptionAttributeConverter::checkRange(const CPropertyAttributes& attributes, const std::string& text) {
    // An expression is worked out when the file is made; its value is not known here.
    if (!isInteger(attributes) || text.find('[') != std::string::npos)
        return;
    const Number low = lowest(attributes);
    const Number high = highest(attributes);
    size_t start = 0;
    for (;;) {
        const size_t comma = text.find(',', start);
        const std::string piece =
            text.substr(start, comma == std::string::npos ? std::string::npos : comma - start);
        const std::optional<Number> n = Number::parse(piece);
        if (n && (*n < low || high < *n))
            raise(TAV_STATIC_SITE("COptionAttributeConverter::checkRange"),
                  CMessage("Value %1 is out of range for %2.") << n->string() << attributes.caption(),
                  CMessage("%1 takes %2.") << attributes.caption() << rangeText(attributes));
        if (comma == std::string::npos)
            return;
        start = comma + 1;
    }
}

} // namespace tav

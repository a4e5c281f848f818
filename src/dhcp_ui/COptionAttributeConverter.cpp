// COptionAttributeConverter.cpp - turns an option definition into the attributes of its value editor.
#include "dhcp_ui/COptionAttributeConverter.h"

#include "dhcp_base/CIntegerRange.h"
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

// Every integer width maps to one of two editor types, chosen by signedness. The width reaches the
// editor only through the bounds that setBounds sets. Expressions, SNMP objects and endpoints are
// edited as plain text. Any type not listed here throws.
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
    // Arrayed elements add FLAG_MULTIPLE, so the editor takes a list of values.
    const uint64_t flags = element.isArrayed()
                               ? CPropertyAttributes::FLAG_0 | CPropertyAttributes::FLAG_MULTIPLE
                               : CPropertyAttributes::FLAG_0;
    CPropertyAttributes attributes(convert(definition), definition.name(), definition.name(),
                                   definition.description(), definition.defaultValue(), flags, 1);
    attributes.setUnit(element.unit());
    // The bounds are set after construction; setBounds leaves non-integer types untouched.
    setBounds(definition, attributes);
    return attributes;
}

void COptionAttributeConverter::setBounds(const COptionAttributes& definition,
                                          CPropertyAttributes& attributes) {
    if (!definition.type().isInteger())
        return;
    // The document's own range, so that the entry, its hint and its check agree with open and Generate.
    const CIntegerRange range = CIntegerRange::of(definition);
    const CIntegerRange::Number& lowest = range.lowest();
    const CIntegerRange::Number& highest = range.highest();
    if (definition.elementAttributes().isSigned()) {
        // A signed range lies within 64 bits signed, so each bound is an int64_t.
        const auto toSigned = [](const CIntegerRange::Number& n) {
            // A negative bound is the unsigned negation of its magnitude, cast back to signed. A
            // magnitude of 128 gives 2^64-128, which reads as -128. A magnitude of 2^63 reads as
            // INT64_MIN.
            return static_cast<int64_t>(n.negative ? 0 - n.magnitude : n.magnitude);
        };
        const int64_t minimum = toSigned(lowest);
        const int64_t maximum = toSigned(highest);
        attributes.setSignedBounds(minimum, maximum);
        // The 64-bit bounds are kept whole by setSignedBounds, while the 32-bit minimum and
        // maximum are clamped. For example, a signed 64-bit range becomes INT32_MIN..INT32_MAX
        // here.
        attributes.setMinimum(static_cast<int32_t>(std::clamp<int64_t>(minimum, INT32_MIN, INT32_MAX)));
        attributes.setMaximum(static_cast<int32_t>(std::clamp<int64_t>(maximum, INT32_MIN, INT32_MAX)));
        return;
    }
    attributes.setUnsignedBounds(lowest.magnitude, highest.magnitude);
    // A lowest value above INT32_MAX is capped at INT32_MAX, so the 32-bit minimum never turns
    // negative.
    attributes.setMinimum(static_cast<int32_t>(std::min<uint64_t>(lowest.magnitude, INT32_MAX)));
    // The unsigned maximum is kept as its bit pattern; the editor reads it back as unsigned.
    attributes.setMaximum(
        static_cast<int32_t>(static_cast<uint32_t>(std::min<uint64_t>(highest.magnitude, UINT32_MAX))));
}

namespace {

bool isInteger(const CPropertyAttributes& attributes) {
    return attributes.type() == CPropertyType::Integer || attributes.type() == CPropertyType::UInteger;
}

/// The range the attributes' bounds describe.
CIntegerRange rangeOf(const CPropertyAttributes& attributes) {
    // The range is built from the wide signed or unsigned bounds, not the clamped 32-bit ones.
    // This way the hint and the check cover the definition's full range.
    if (attributes.type() == CPropertyType::Integer)
        return CIntegerRange(CIntegerRange::Number::of(attributes.signedMinimum()),
                             CIntegerRange::Number::of(attributes.signedMaximum()));
    return CIntegerRange(CIntegerRange::Number{false, attributes.unsignedMinimum()},
                         CIntegerRange::Number{false, attributes.unsignedMaximum()});
}

} // namespace

std::string COptionAttributeConverter::kind(const COptionAttributes& definition) {
    const COptionType& type = definition.type();
    // The width is given in bytes and shown in bits; for example, an unsigned type of width 2
    // gives "unsigned 16-bit integer".
    if (type.isInteger())
        return std::string(definition.elementAttributes().isSigned() ? "signed " : "unsigned ") +
               std::to_string(8 * type.width()) + "-bit integer";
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
        // Types without a wording of their own show their type string.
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
        // A width of 16 bytes stands for IPv6 and 4 bytes for IPv4. With no widths listed, only
        // IPv4 is shown, while widths {4, 16} show both examples.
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
        // Types with no example give an empty string.
        return std::string();
    }
}

std::string COptionAttributeConverter::rangeText(const CPropertyAttributes& attributes) {
    // Only integer editors have a range to describe; the others give an empty string.
    if (!isInteger(attributes))
        return std::string();
    return rangeOf(attributes).string(attributes.unit());
}

void COptionAttributeConverter::checkRange(const CPropertyAttributes& attributes, const std::string& text) {
    // Non-integer editors get no range check here.
    if (isInteger(attributes))
        rangeOf(attributes).check(attributes.caption(), attributes.unit(), text);
}

} // namespace tav

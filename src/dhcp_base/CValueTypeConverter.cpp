// CValueTypeConverter.cpp - reads one value of any option as a requested value type.
#include "dhcp_base/CValueTypeConverter.h"

#include "dhcp_base/CDHCPContext.h"
#include "dhcp_base/COptionType.h"
#include "dhcp_base/CProtocolAttributes.h"
#include "exp_eval/CExpression.h"
#include "standard/CThrowSite.h"
#include "standard/CVarbind.h"
#include "standard/CVariantSubType.h"

#include <vector>

namespace tav {

namespace {

/// The stored element of an option whose value type is T.
template <class T> T element(const COption& option, uint32_t index) {
    // The vector type must be the one the option stores for its definition type. The index is not
    // checked here, so callers run _throwSize first.
    return option.storage<std::vector<T>>()[index];
}

} // namespace

int32_t CValueTypeConverter::_type() const {
    // The kind comes from the option's definition, not from the values it holds.
    return m_option->definition().type().type();
}

void CValueTypeConverter::_throwSize(uint32_t index) const {
    // Valid indices are 0..size-1: with three values, index 3 throws, and with none every index
    // throws.
    if (index < m_option->size())
        return;
    raise(TAV_SITE("CValueTypeConverter::_throwSize"),
          CMessage("Cannot access element %1 in option %2.")
              << index << COption::tagPath(m_option.get()).string(),
          CMessage("Index out of range."), 0, SEVERITY_WARNING);
}

void CValueTypeConverter::_refuse(const char* message) const {
    // This raises with the site of _asVariant, its only caller, at warning severity.
    raise(TAV_SITE("CValueTypeConverter::_asVariant"), CMessage(message), CMessage("Invalid conversion."), 0,
          SEVERITY_WARNING);
}

CVariant CValueTypeConverter::_asVariant(uint32_t index) const {
    const COption& option = *m_option.get();
    // Numeric kinds widen to long long so that one CVariant integer carries them all; 24-bit
    // values are stored as unsigned int, like 32-bit ones.
    switch (_type()) {
    case OPTION_8BIT:
        return CVariant(static_cast<long long>(element<unsigned char>(option, index)));
    case OPTION_16BIT:
        return CVariant(static_cast<long long>(element<unsigned short>(option, index)));
    case OPTION_24BIT:
    case OPTION_32BIT:
        return CVariant(static_cast<long long>(element<unsigned int>(option, index)));
    case OPTION_64BIT:
        return CVariant(static_cast<long long>(element<unsigned long long>(option, index)));
    case OPTION_128BIT:
    case OPTION_BYTE_SEQUENCE:
        return CVariant(element<CHexStore>(option, index));
    case OPTION_STRING:
    case OPTION_DNSNAME:
        return CVariant(CVariantType::String, element<std::string>(option, index));
    case OPTION_IPADDRESS:
        return CVariant(element<CIPAddress>(option, index));
    case OPTION_BOOLEAN:
        // The boolean store is std::vector<bool>, whose element is a proxy, so it is turned into a
        // plain bool for the CVariant.
        return CVariant(static_cast<bool>(option.storage<std::vector<bool>>()[index]));
    case OPTION_TIME:
        return CVariant(element<CTimeT>(option, index));
    case OPTION_EXPRESSION: {
        // Evaluating refreshes the results the expression holds; the values themselves stay.
        COption& mutableOption = *m_option.get();
        CExpression& expression = mutableOption.storage<std::vector<CExpression>>()[index];
        // Dereferencing runs the expression. An empty result throws, and when there are several
        // results only the first is returned.
        CMultiVariant& results = *expression;
        if (results.empty())
            raise(TAV_SITE("CValueTypeConverter::_asVariant"),
                  CMessage("Cannot execute expression '%1'.") << expression.text(),
                  CMessage("Expression does not evaluate."), 0, SEVERITY_WARNING);
        return *results.begin();
    }
    case OPTION_SNMP_OID:
        // An OID has no CVariant kind of its own and travels as its text.
        return CVariant(CVariantType::String, element<CVarbind>(option, index).string());
    case OPTION_IP_ENDPOINT:
        return CVariant(element<CEndpoint>(option, index));
    case OPTION_SUBENCODED:
        // Each _refuse throws, so none of these cases runs into the next.
        _refuse("Cannot convert a subencoded option to a variant.");
    case OPTION_TOPENCODED:
        _refuse("Cannot convert a topencoded option to a variant.");
    case OPTION_FIXED_OFFSET:
        _refuse("Cannot convert a fixed_offset option to a variant.");
    case OPTION_CONTROL:
        _refuse("Cannot convert protocol control data type to a variant.");
    default:
        _refuse("Cannot convert unknown data type to a variant.");
    }
}

uint8_t CValueTypeConverter::asUInt8(uint32_t index) const {
    _throwSize(index);
    if (_type() == OPTION_8BIT)
        return element<unsigned char>(*m_option.get(), index);
    // Any other kind goes through the CVariant and is cut to 8 bits: an integer 300 becomes 44.
    return static_cast<uint8_t>(_asVariant(index).integer());
}

uint16_t CValueTypeConverter::asUInt16(uint32_t index) const {
    _throwSize(index);
    if (_type() == OPTION_16BIT)
        return element<unsigned short>(*m_option.get(), index);
    return static_cast<uint16_t>(_asVariant(index).integer());
}

uint32_t CValueTypeConverter::asUInt32(uint32_t index) const {
    _throwSize(index);
    // Both widths share the unsigned int store, so both take the direct path.
    if (_type() == OPTION_24BIT || _type() == OPTION_32BIT)
        return element<unsigned int>(*m_option.get(), index);
    return static_cast<uint32_t>(_asVariant(index).integer());
}

uint64_t CValueTypeConverter::asUInt64(uint32_t index) const {
    _throwSize(index);
    if (_type() == OPTION_64BIT)
        return element<unsigned long long>(*m_option.get(), index);
    return static_cast<uint64_t>(_asVariant(index).integer());
}

std::string CValueTypeConverter::asString(uint32_t index) const {
    _throwSize(index);
    // Only OPTION_STRING reads directly; a DNS name, though also stored as text, goes through the
    // variant.
    if (_type() == OPTION_STRING)
        return element<std::string>(*m_option.get(), index);
    return _asVariant(index).string();
}

CIPAddress CValueTypeConverter::asIPAddress(uint32_t index) const {
    _throwSize(index);
    if (_type() == OPTION_IPADDRESS)
        return element<CIPAddress>(*m_option.get(), index);
    const CVariant value = _asVariant(index);
    // The address family comes from the protocol attributes of the option's context, so the same
    // variant converts according to the protocol in use.
    const int addressType = m_option->context()->protocolAttributes()->address().type();
    return value.ipaddress(CVariantSubType(CVariantSubType::type(addressType)));
}

CEndpoint CValueTypeConverter::asEndpoint(uint32_t index) const {
    _throwSize(index);
    if (_type() == OPTION_IP_ENDPOINT)
        return element<CEndpoint>(*m_option.get(), index);
    return _asVariant(index).endpoint();
}

CTimeT CValueTypeConverter::asTime(uint32_t index) const {
    _throwSize(index);
    if (_type() == OPTION_TIME)
        return element<CTimeT>(*m_option.get(), index);
    return _asVariant(index).time();
}

CHexStore CValueTypeConverter::asHexStore(uint32_t index) const {
    _throwSize(index);
    // A 128-bit value, though also stored as CHexStore, still goes through the variant.
    if (_type() == OPTION_BYTE_SEQUENCE)
        return element<CHexStore>(*m_option.get(), index);
    return _asVariant(index).hexstore();
}

bool CValueTypeConverter::asBool(uint32_t index) const {
    _throwSize(index);
    if (_type() == OPTION_BOOLEAN)
        return m_option->storage<std::vector<bool>>()[index];
    return _asVariant(index).boolean();
}

CVariant CValueTypeConverter::asVariant(uint32_t index) const {
    _throwSize(index);
    // Unlike the typed getters, this has no direct path: the variant is always built, so an
    // expression is evaluated on each call.
    return _asVariant(index);
}

uint8_t asUInt8(CGeneralPtr<COption> option, uint32_t index) {
    // The converter lives only for this call and holds its share of the option until the value is
    // returned.
    return CValueTypeConverter(option).asUInt8(index);
}
int8_t asInt8(CGeneralPtr<COption> option, uint32_t index) {
    // This gives the bits of asUInt8 as signed: an 8-bit value of 200 comes back as -56.
    return CValueTypeConverter(option).asInt8(index);
}
uint16_t asUInt16(CGeneralPtr<COption> option, uint32_t index) {
    return CValueTypeConverter(option).asUInt16(index);
}
int16_t asInt16(CGeneralPtr<COption> option, uint32_t index) {
    return CValueTypeConverter(option).asInt16(index);
}
uint32_t asUInt32(CGeneralPtr<COption> option, uint32_t index) {
    return CValueTypeConverter(option).asUInt32(index);
}
int32_t asInt32(CGeneralPtr<COption> option, uint32_t index) {
    return CValueTypeConverter(option).asInt32(index);
}
uint64_t asUInt64(CGeneralPtr<COption> option, uint32_t index) {
    return CValueTypeConverter(option).asUInt64(index);
}
int64_t asInt64(CGeneralPtr<COption> option, uint32_t index) {
    // This gives the 64 bits of asUInt64 as signed, so 2^64-1 comes back as -1.
    return CValueTypeConverter(option).asInt64(index);
}
std::string asString(CGeneralPtr<COption> option, uint32_t index) {
    return CValueTypeConverter(option).asString(index);
}
CIPAddress asIPAddress(CGeneralPtr<COption> option, uint32_t index) {
    return CValueTypeConverter(option).asIPAddress(index);
}
CEndpoint asEndpoint(CGeneralPtr<COption> option, uint32_t index) {
    return CValueTypeConverter(option).asEndpoint(index);
}
CTimeT asTime(CGeneralPtr<COption> option, uint32_t index) {
    return CValueTypeConverter(option).asTime(index);
}
CHexStore asHexStore(CGeneralPtr<COption> option, uint32_t index) {
    return CValueTypeConverter(option).asHexStore(index);
}
bool asBool(CGeneralPtr<COption> option, uint32_t index) {
    return CValueTypeConverter(option).asBool(index);
}
CVariant asVariant(CGeneralPtr<COption> option, uint32_t index) {
    return CValueTypeConverter(option).asVariant(index);
}

} // namespace tav

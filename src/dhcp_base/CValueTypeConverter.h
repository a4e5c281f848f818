// CValueTypeConverter.h - reads one value of any option as a requested value type.
#pragma once

#include "dhcp_base/COption.h"
#include "standard/CEndpoint.h"
#include "standard/CGeneralPtr.h"
#include "standard/CHexStore.h"
#include "standard/CIPAddress.h"
#include "standard/CTimeT.h"
#include "standard/CVariant.h"

#include <cstdint>
#include <string>

namespace tav {

/// Code that encodes or resolves often needs a small piece of another option (a flag, a vendor number,
/// a class text) whatever that option's kind. The converter answers from the stored element when the
/// option stores exactly the requested type, and otherwise goes through the element's CVariant and its
/// conversion table, so one call works across kinds. Integer results are cut to their width without a
/// range check, as a wire field of that width would be.
class CValueTypeConverter {
public:
    /// Keeps a share of the option for the converter's lifetime.
    explicit CValueTypeConverter(CGeneralPtr<COption> option) : m_option(option) {}
    virtual ~CValueTypeConverter() = default;

    /// Every getter first checks the index against the option's number of values; the signed getters
    /// give the bits of their unsigned twins.
    uint8_t asUInt8(uint32_t index) const;
    int8_t asInt8(uint32_t index) const { return static_cast<int8_t>(asUInt8(index)); }
    uint16_t asUInt16(uint32_t index) const;
    int16_t asInt16(uint32_t index) const { return static_cast<int16_t>(asUInt16(index)); }
    uint32_t asUInt32(uint32_t index) const;
    int32_t asInt32(uint32_t index) const { return static_cast<int32_t>(asUInt32(index)); }
    uint64_t asUInt64(uint32_t index) const;
    int64_t asInt64(uint32_t index) const { return static_cast<int64_t>(asUInt64(index)); }
    std::string asString(uint32_t index) const;
    /// A converted value takes the protocol's address family; an address an expression produced keeps
    /// its own.
    CIPAddress asIPAddress(uint32_t index) const;
    CEndpoint asEndpoint(uint32_t index) const;
    CTimeT asTime(uint32_t index) const;
    CHexStore asHexStore(uint32_t index) const;
    bool asBool(uint32_t index) const;
    /// The element's CVariant; containers, control and unknown options have none.
    CVariant asVariant(uint32_t index) const;

private:
    /// The element as a CVariant. An expression is evaluated anew on every call.
    CVariant _asVariant(uint32_t index) const;
    /// Throws "Cannot access element %1 in option %2." / "Index out of range.".
    void _throwSize(uint32_t index) const;
    int32_t _type() const;
    [[noreturn]] void _refuse(const char* message) const;

    CGeneralPtr<COption> m_option;
};

/// One-off reads through a temporary converter.
uint8_t asUInt8(CGeneralPtr<COption> option, uint32_t index);
int8_t asInt8(CGeneralPtr<COption> option, uint32_t index);
uint16_t asUInt16(CGeneralPtr<COption> option, uint32_t index);
int16_t asInt16(CGeneralPtr<COption> option, uint32_t index);
uint32_t asUInt32(CGeneralPtr<COption> option, uint32_t index);
int32_t asInt32(CGeneralPtr<COption> option, uint32_t index);
uint64_t asUInt64(CGeneralPtr<COption> option, uint32_t index);
int64_t asInt64(CGeneralPtr<COption> option, uint32_t index);
std::string asString(CGeneralPtr<COption> option, uint32_t index);
CIPAddress asIPAddress(CGeneralPtr<COption> option, uint32_t index);
CEndpoint asEndpoint(CGeneralPtr<COption> option, uint32_t index);
CTimeT asTime(CGeneralPtr<COption> option, uint32_t index);
CHexStore asHexStore(CGeneralPtr<COption> option, uint32_t index);
bool asBool(CGeneralPtr<COption> option, uint32_t index);
CVariant asVariant(CGeneralPtr<COption> option, uint32_t index);

} // namespace tav

// CVariantSubType.h - the refinement of a universal value's type: address family or function name.
#pragma once

#include <string>

namespace tav {

/// Refines a CVariant's data type: the address family of an IP value, or a string that names a function
/// of the expression evaluator. The value is not range-checked; the system uses 0..4.
class CVariantSubType {
public:
    enum ESubType : int {
        General = 0,
        FunctionName = 1,
        ReservedWord = 2,
        IPv4 = 3,
        IPv6 = 4,
    };

    CVariantSubType() = default;
    CVariantSubType(int value) : m_value(value) {}
    CVariantSubType(unsigned char value) : m_value(value) {}
    ~CVariantSubType() = default;

    CVariantSubType& operator=(unsigned char value) {
        m_value = value;
        return *this;
    }

    int value() const { return m_value; }

    bool operator==(const CVariantSubType& other) const { return m_value == other.m_value; }
    bool operator!=(const CVariantSubType& other) const { return m_value != other.m_value; }

    /// The subtype's name ("general", "function name", "reserved word", "ipv4", "ipv6"), or the value's
    /// decimal number, read as unsigned 32-bit, for any other value.
    std::string string() const;

    /// The CIPAddress address type of an IP subtype: ipv4 gives 4, ipv6 gives 6; any other subtype throws.
    static int addressType(int subtype);

    /// The subtype of a CIPAddress address type: 4 gives ipv4, 6 gives ipv6, 255 (not set) gives general;
    /// any other address type throws.
    static int type(int addressType);

private:
    int m_value = General;
};

} // namespace tav

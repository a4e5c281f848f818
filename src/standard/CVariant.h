// CVariant.h - the universal typed value of expressions and typed option access.
#pragma once

#include "standard/CEndpoint.h"
#include "standard/CHexStore.h"
#include "standard/CIPAddress.h"
#include "standard/CTimeT.h"
#include "standard/CVariantSubType.h"
#include "standard/CVariantType.h"

#include <cstddef>
#include <cstdint>
#include <string>

namespace tav {

class CVariantConversion;

/// A typed value that keeps one member per data type side by side; the type says which member holds the
/// value. Every change of type goes through the conversion table of CVariantConversion: the typed
/// getters, the operators and the reading of text. A typed assignment or a conversion writes the type,
/// the subtype and the member of the new type and leaves the other members as they were.
class CVariant {
public:
    /// Type unknown, subtype general: no value.
    CVariant();
    /// A value of the given type whose member keeps its initial state.
    explicit CVariant(CVariantType type);
    /// CVariant(CVariantType::Integer) would otherwise be ambiguous with the number constructors.
    explicit CVariant(CVariantType::EType type) : CVariant(CVariantType(type)) {}
    /// Type string stores the text unchanged; any other type, unknown included, reads it through set().
    CVariant(CVariantType type, std::string text);
    CVariant(long long value);
    CVariant(unsigned long long value);
    /// The 64-bit integers of this platform's <cstdint> are long; they are the same values.
    CVariant(long value) : CVariant(static_cast<long long>(value)) {}
    CVariant(unsigned long value) : CVariant(static_cast<unsigned long long>(value)) {}
    CVariant(bool value);
    /// A text would otherwise turn silently into a boolean; say CVariant(CVariantType::String, text).
    CVariant(const char*) = delete;
    CVariant(const CTimeT& time);
    CVariant(const CHexStore& bytes);
    /// Subtype ipv4, ipv6 or general after the address's type.
    CVariant(const CIPAddress& address);
    /// Subtype ipv4 or ipv6 after the family of the endpoint's address.
    CVariant(const CEndpoint& endpoint);
    CVariant(const CVariant& other) = default;
    virtual ~CVariant() = default;

    CVariant& operator=(const CVariant& other) = default;
    CVariant& operator=(const CIPAddress& address);
    /// Subtype general (unlike the constructor from an endpoint).
    CVariant& operator=(const CEndpoint& endpoint);
    CVariant& operator=(const CHexStore& bytes);
    CVariant& operator=(bool value);
    CVariant& operator=(const char*) = delete;
    CVariant& operator=(const CTimeT& time);
    CVariant& operator=(long long value);
    CVariant& operator=(unsigned long long value);
    CVariant& operator=(long value) { return *this = static_cast<long long>(value); }
    CVariant& operator=(unsigned long value) { return *this = static_cast<unsigned long long>(value); }

    CVariantType type() const { return m_type; }
    /// Replaces the type alone: no conversion, the members stay as they are.
    void setType(CVariantType type) { m_type = type; }
    CVariantSubType subtype() const { return m_subtype; }
    void setSubtype(CVariantSubType subtype) { m_subtype = subtype; }
    bool isValid() const { return m_type.value() != CVariantType::Unknown; }
    /// Type unknown and every member back to its empty state (the byte sequence keeps its separator).
    void clear();

    /// Converts in place through the conversion table; nothing happens when type and subtype already
    /// match. The format joins the hex pairs of a byte sequence converted to string; nothing else uses it.
    void convert(CVariantType type, CVariantSubType subtype = CVariantSubType(),
                 const char* format = nullptr);

    /// Assigns from text: trims blanks, then tabs, then single quotes at each end (each class once), then
    /// deduces the type when it is unknown, or else requires the text to be of the current type.
    CVariant& set(std::string text);

    /// The stored text of a string value, or the text of a copy converted to string with the format.
    std::string string(const char* format = nullptr) const;

    bool boolean() const;
    long long integer() const;
    unsigned long long uinteger() const;
    CTimeT time() const;
    CHexStore hexstore() const;
    CEndpoint endpoint() const;
    /// The address of an ip-address value (mapped to the family unless keepFamily); any other value is
    /// converted to an address of the family, which must be ipv4 or ipv6.
    CIPAddress ipaddress(CVariantSubType family, bool keepFamily = true) const;

    /// The bytes of the current value inside the variant, valid while it is neither changed nor destroyed.
    const void* raw_data() const;
    size_t raw_len() const;

    bool operator==(CVariant right) const;
    bool operator!=(CVariant right) const;
    bool operator<(CVariant right) const;
    bool operator<=(CVariant right) const;
    bool operator>(CVariant right) const;
    bool operator>=(CVariant right) const;

    CVariant operator+(CVariant right) const;
    CVariant operator-(CVariant right) const;
    CVariant operator*(CVariant right) const;
    CVariant operator/(CVariant right) const;
    CVariant operator|(CVariant right) const;
    CVariant operator&(CVariant right) const;
    CVariant operator^(CVariant right) const;
    CVariant operator~() const;
    /// Negating a uinteger gives an integer.
    CVariant operator-() const;

    CVariant operator!() const;
    /// Both operands are always converted to boolean: there is no short cut.
    CVariant operator&&(CVariant right) const;
    CVariant operator||(CVariant right) const;

private:
    friend class CVariantConversion;

    enum class EBitwise { Or, And, Xor };

    /// The member of a value of the type, or of a copy converted to it (subtype general, no format).
    template <class Member> Member _converted(int type, Member CVariant::*member) const;
    /// Converts the right operand to the type and subtype of this one when either differs.
    void _align(CVariant& right) const;
    /// The word that names this value's type in refusals: "endpoint" and "variant" stand for ip
    /// endpoint and unknown.
    std::string _word() const;
    /// Throws the refusal of an operator for this value's type, or the unknown-type failure.
    [[noreturn]] void _refuse(const char* origin, const char* name, const char* symbol) const;
    /// Throws a refused arithmetic operation with its own reason (division by zero, overflow).
    [[noreturn]] void _refuseWith(const char* origin, const char* name, const char* symbol,
                                  const char* reason) const;
    CVariant _bitwise(CVariant right, EBitwise op, const char* origin, const char* name,
                      const char* symbol) const;
    int64_t _seconds() const;

    CVariantType m_type;
    CVariantSubType m_subtype;
    CHexStore m_hexstore;
    CIPAddress m_address;
    CEndpoint m_endpoint;
    std::string m_text;
    int64_t m_integer = 0;
    uint64_t m_uinteger = 0;
    bool m_boolean = false;
    CTimeT m_time;
    /// The seconds of the time as raw_data() hands them out.
    mutable int64_t m_rawSeconds = 0;
};

} // namespace tav

// CPropertyType.h - the editor kind of a property: one of fifteen codes, with the choices of an enumeration.
#pragma once

#include <cstdint>
#include <map>
#include <string>

namespace tav {

/// The value editor picks its entry page by this kind, not by the option type of the protocol, so that
/// the editors stay free of any protocol. Every way of setting the code checks it, so an object always
/// holds a valid code.
class CPropertyType {
public:
    /// The property codes; their names are the exact texts of string().
    enum ECode : int32_t {
        Boolean = 0,
        Integer = 1,
        UInteger = 2,
        Float = 3,
        String = 4,
        Timespan = 5,
        Time = 6,
        OidRef = 7,
        Password = 8,
        HexStore = 9,
        IPAddress = 10,
        Enum = 11,
        Permissions = 12,
        Acl = 13,
        Groups = 14,
    };

    static constexpr int32_t COUNT = 15;

    using Enumeration = std::map<std::string, std::string>;

    /// Throws "Cannot set attribute type." for a code outside 0..14.
    CPropertyType(int32_t code);
    CPropertyType(uint8_t code);
    /// An enumeration with its choices; always code 11.
    explicit CPropertyType(const Enumeration& enumeration);
    CPropertyType(const CPropertyType& other) = default;
    CPropertyType& operator=(const CPropertyType& other);
    virtual ~CPropertyType() = default;

    /// Sets the code from its exact, case-sensitive name; the empty name means "string". An unknown name
    /// throws and keeps the code.
    void string(const std::string& name);
    /// The name of the code.
    virtual std::string string() const;

    int32_t type() const { return m_code; }
    /// Checks before it stores, so a refused code never replaces the current one.
    void setType(uint8_t code);

    /// Throws unless the code lies in 0..14.
    void _checkValidity() const;

    Enumeration& enumeration() { return m_enumeration; }
    const Enumeration& enumeration() const { return m_enumeration; }

    /// Types compare by their codes only; the choices of an enumeration do not count.
    bool operator==(const CPropertyType& other) const { return m_code == other.m_code; }
    bool operator!=(const CPropertyType& other) const { return m_code != other.m_code; }
    bool operator==(int32_t code) const { return m_code == code; }
    bool operator!=(int32_t code) const { return m_code != code; }

private:
    void _checkCandidate(int32_t code) const;

    int32_t m_code = String;
    Enumeration m_enumeration;
};

} // namespace tav

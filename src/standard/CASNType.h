// CASNType.h - the ASN.1 identifier octet of an SNMP varbind value, with its names and value type.
#pragma once

#include "standard/CVariantType.h"

#include <cstdint>
#include <string>

namespace tav {

/// The type of a varbind value: one identifier octet from a fixed table (universal tags such as INTEGER
/// and OCTET STRING, the SNMP application tags, the class octets) and, for OCTET STRING, whether the
/// value is printable text ("string") or raw bytes ("byte_sequence"). It names the tag in the text form
/// "oid;type=value" and tells which CVariant type carries the value. A CASNType never holds a tag
/// outside its table: a refused tag or name leaves the object as it was.
class CASNType {
public:
    static constexpr int kOctetString = 4;

    /// Tag 0 ("universal"), not printable.
    CASNType() = default;
    /// The tag, checked against the table; not printable.
    CASNType(int tag);
    CASNType(unsigned char tag);
    /// The tag of a name, as operator= reads it.
    explicit CASNType(const std::string& name);
    CASNType(const CASNType& other) = default;
    CASNType& operator=(const CASNType& other) = default;
    virtual ~CASNType() = default;

    /// Sets the tag from a name, without regard to case. "string" also makes the value printable and
    /// "byte_sequence" raw bytes; other names leave that flag alone.
    CASNType& operator=(const std::string& name);
    /// Sets the tag, checked against the table; the printable flag stays.
    CASNType& operator=(unsigned char tag);

    uint8_t value() const { return static_cast<uint8_t>(m_tag); }
    bool printable() const { return m_printable; }
    /// Says whether an OCTET STRING holds text; any other tag refuses.
    void printable(bool on);

    /// The CVariant type that carries values of this tag.
    CVariantType variantType() const;
    /// True for the tags whose values are integers (INTEGER, the SNMP counters, gauges and the like).
    bool isInteger() const;

    /// The same as operator= from a name; true.
    virtual bool string(const std::string& name);
    /// The tag's name: "string" or "byte_sequence" for an OCTET STRING by its printable flag, the
    /// decimal number for a tag without a name.
    virtual std::string string() const;

private:
    void _checkValidity(int tag) const;

    int32_t m_tag = 0;
    bool m_printable = false;
};

} // namespace tav

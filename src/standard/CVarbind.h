// CVarbind.h - an SNMP variable binding (object identifier, ASN.1 type, value) with its text form.
#pragma once

#include "standard/CASNType.h"
#include "standard/CObject.h"
#include "standard/CSnmpOid.h"
#include "standard/CVariant.h"

#include <string>

namespace tav {

/// A varbind as the boot files carry it (TLV 11, the PacketCable hash) and as the text configuration
/// files write it: "oid;type=value", for instance "1.3.6.1.2.1.1.5.0;string=router". The value's variant
/// type normally is the type's variantType(), but the setters do not enforce it. CASN1::output and
/// CASN1::input carry it to and from BER.
class CVarbind : public CObject {
public:
    /// Empty OID, type "universal", value of type "unknown".
    CVarbind() = default;
    explicit CVarbind(const CSnmpOid& oid) : m_oid(oid) {}
    CVarbind(const CSnmpOid& oid, CASNType type, const CVariant& value)
        : m_oid(oid), m_type(type), m_value(value) {}
    /// Reads the text form; its failures leave the constructor.
    explicit CVarbind(const std::string& text) { string(text); }
    CVarbind(const CVarbind& other) = default;
    CVarbind& operator=(const CVarbind& other);
    using CObject::operator=;
    ~CVarbind() override = default;

    const CSnmpOid& oid() const { return m_oid; }
    const CASNType& type() const { return m_type; }
    /// The decoder sets the printable flag through it.
    CASNType& type() { return m_type; }
    const CVariant& value() const { return m_value; }

    void setOid(const CSnmpOid& oid) { m_oid = oid; }
    void setType(const CASNType& type) { m_type = type; }
    void setValue(const CVariant& value) { m_value = value; }

    /// "oid;type=value": the OID with '.', the type's printed name, the value's text. A string value
    /// with blanks or quotes at an end is printed in double quotes, so that every text reads back to
    /// the same binding.
    std::string string() const override;

    /// Reads "oid;type=value". The first '=' outside single quotes ends the head, the first ';' before
    /// it outside single quotes ends the OID; so "1.3.6.1;string=a=b;c" has the value "a=b;c". The type
    /// is set first, then the OID, then the value, each only when read without failure; an empty or
    /// unknown type name throws before anything changes. The value is read as the type's value type,
    /// never guessed: a string value is every byte of the text as it stands (blanks, quotes and
    /// backslashes at its ends too; the text form has no escapes of its own), less exactly one pair of
    /// double quotes enclosing it; a byte sequence may be a single byte ("01"); a null has the empty
    /// value; types without a value type of their own (opaque, nsap) carry a byte sequence. An integer
    /// value is read in decimal, as SNMP tools read it: one in C's other notations ("0x10", which is no
    /// decimal number) is refused as "Value '0x10' is not a decimal number: SNMP values are read in
    /// decimal.".
    bool string(const std::string& text) override;

    /// The OID part of a text form, cut as string(text) cuts it.
    static std::string oidText(const std::string& text);
    /// The type part of a text form as typed (letter case and aliases kept), cut as string(text) cuts
    /// it; empty where the text has no ';' before its '='.
    static std::string typeText(const std::string& text);

    /// True when the text has the parts of the form "oid;type=value" as string(text) cuts them, the type
    /// a known name: what string(text) then refuses is the identifier or the value itself.
    static bool hasForm(const std::string& text);

private:
    /// The value text read as the value type of the binding's type.
    CVariant _readValue(const std::string& text) const;

    CSnmpOid m_oid;
    CASNType m_type;
    CVariant m_value;
};

} // namespace tav

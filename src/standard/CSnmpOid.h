// CSnmpOid.h - an SNMP object identifier: a numeric path of 32-bit sub-identifiers joined by '.'.
#pragma once

#include "standard/CNumericPath.h"

#include <cstddef>
#include <cstdint>
#include <string>

namespace tav {

/// The name of a varbind. At most 100 sub-identifiers; arcs up to 65535 print in decimal, larger ones
/// as "0x" hexadecimal, and the text reader takes decimal, hexadecimal and octal back.
class CSnmpOid : public CNumericPath<uint32_t> {
public:
    using Base = CNumericPath<uint32_t>;
    using Base::operator=;

    CSnmpOid() { setSeparator('.'); }
    CSnmpOid(const Base& path) : Base(path) { setSeparator('.'); }
    explicit CSnmpOid(uint32_t element) : Base(element) { setSeparator('.'); }
    /// More than 100 elements throw.
    CSnmpOid(const uint32_t* elements, size_t count) : Base(elements, count) { setSeparator('.'); }
    /// Reads the text with the given separator, which stays the object's separator.
    CSnmpOid(const std::string& text, char separator) : Base(text, separator) {}
    /// A copy keeps the separator of the original, so a copied identifier prints as the original does.
    CSnmpOid(const CSnmpOid& other) : Base(other) { setSeparator(other.separator()); }
    CSnmpOid& operator=(const CSnmpOid& other) {
        Base::operator=(other);
        return *this;
    }
    ~CSnmpOid() override = default;

    /// Reads an identifier as a document states it, and as BER can write it, or throws "Cannot read object
    /// identifier '%1'." with the reason. Every arc is a whole number of 32 bits in decimal, "0x"
    /// hexadecimal or leading-0 octal (the notations the text form prints and reads); there are two to
    /// 100 arcs, the first 0, 1 or 2, the second at most 39 under 0 and 1. The text reader of the path
    /// takes anything (a name as 0, an arc beyond 32 bits as 4294967295, "1..3" as 1.3): it stays for
    /// the callers that read identifiers the program wrote itself.
    static CSnmpOid readExact(const std::string& text);
};

} // namespace tav

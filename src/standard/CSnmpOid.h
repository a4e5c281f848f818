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
};

} // namespace tav

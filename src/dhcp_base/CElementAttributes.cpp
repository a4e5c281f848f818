// CElementAttributes.cpp - the per-element encoding settings of an option definition (widths, sign, bounds).
#include "dhcp_base/CElementAttributes.h"

#include "standard/CNumberConversion.h"
#include "standard/CStringMap.h"

namespace tav {

// Copies the CObject base, then the ten settings through copy(); a setting added to the class must
// be added to copy() and operator== as well, or copies and comparisons would drop it.
CElementAttributes::CElementAttributes(const CElementAttributes& other) : CObject(other) {
    copy(other);
}

CElementAttributes& CElementAttributes::operator=(const CElementAttributes& other) {
    // Assigning an object to itself is skipped.
    if (this != &other)
        copy(other);
    return *this;
}

void CElementAttributes::copy(const CElementAttributes& other) {
    setNullTerminated(other.nullTerminated());
    setUnit(other.unit());
    setMinValue(other.minValue());
    setMaxValue(other.maxValue());
    setLenPrefixWidth(other.lenPrefixWidth());
    setSigned(other.isSigned());
    setArrayed(other.isArrayed());
    setSubtagWidth(other.subtagWidth());
    setSublenWidth(other.sublenWidth());
    setSubtypeWidth(other.subtypeWidth());
}

bool CElementAttributes::operator==(const CElementAttributes& other) const {
    // All ten settings take part, the unit text and both bounds included, so two definitions
    // differing only in a bound shown to the user compare unequal.
    return m_nullTerminated == other.m_nullTerminated && m_unit == other.m_unit &&
           m_minValue == other.m_minValue && m_maxValue == other.m_maxValue &&
           m_lenPrefixWidth == other.m_lenPrefixWidth && m_signed == other.m_signed &&
           m_arrayed == other.m_arrayed && m_subtagWidth == other.m_subtagWidth &&
           m_sublenWidth == other.m_sublenWidth && m_subtypeWidth == other.m_subtypeWidth;
}

bool CElementAttributes::string(const std::string& text) {
    // Record lines are cut at line ends; a width key that is absent reads as 0, the protocol's own
    // width, and an absent bound as the open kNoMinimum or kNoMaximum.
    const CStringMap record(text, "\n");
    setArrayed(record.getBool("arrayed"));
    setSigned(record.getBool("signed"));
    setNullTerminated(record.getBool("null_terminated"));
    setLenPrefixWidth(record.getULong("len_prefix_width", 0u));
    setSubtagWidth(record.getULong("subtag_width", 0u));
    setSublenWidth(record.getULong("sublen_width", 0u));
    setSubtypeWidth(record.getULong("subtype_width", 0u));
    setUnit(record.get("unit"));
    setMinValue(record.getLong("min_value", kNoMinimum));
    setMaxValue(record.getLong("max_value", kNoMaximum));
    // Failure reaches the caller only as a thrown conversion error, so the result is true whenever
    // the call returns.
    return true;
}

std::string CElementAttributes::string() const {
    CStringMap out;
    // Booleans print as "true" or "false" and widths as decimal numbers.
    out.set("arrayed", m_arrayed ? "true" : "false");
    out.set("signed", m_signed ? "true" : "false");
    out.set("null_terminated", m_nullTerminated ? "true" : "false");
    out.set("unit", m_unit);
    out.set("len_prefix_width", CNumberConversion::toString(m_lenPrefixWidth));
    out.set("subtag_width", CNumberConversion::toString(m_subtagWidth));
    out.set("sublen_width", CNumberConversion::toString(m_sublenWidth));
    out.set("subtype_width", CNumberConversion::toString(m_subtypeWidth));
    // An open bound prints as an empty value rather than the int32_t limit, so a record with no
    // minimum shows min_value with nothing after it.
    out.set("min_value", m_minValue == kNoMinimum ? std::string() : CNumberConversion::toString(m_minValue));
    out.set("max_value", m_maxValue == kNoMaximum ? std::string() : CNumberConversion::toString(m_maxValue));
    return out.string();
}

} // namespace tav

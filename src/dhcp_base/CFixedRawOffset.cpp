// CFixedRawOffset.cpp - where one sub-option sits in the payload of a fixed-offset parent: tag, offset,
// length.
#include "dhcp_base/CFixedRawOffset.h"

#include "standard/CIntegerReader.h"
#include "standard/CThrowSite.h"
#include "standard/tav_text.h"

#include <limits>

namespace tav {

namespace {

/// The leading integer of a field: white space, one sign and decimal digits; no digits give 0. Unlike
/// atoi it never overflows: the magnitude saturates at the limits of 64 bits.
int64_t leadingInteger(const std::string& field) {
    return static_cast<int64_t>(
        CIntegerReader::readLeading(field, CIntegerReader::kDecimal.ofWidth(64, true)).twosComplement());
}

/// Cuts the next comma-separated field off the front of rest; false when the field is empty.
bool nextField(std::string& rest, std::string& field) {
    const size_t comma = rest.find(',');
    field = rest.substr(0, comma);
    rest = comma == std::string::npos ? std::string() : rest.substr(comma + 1);
    return !field.empty();
}

} // namespace

bool CFixedRawOffset::string(const std::string& text) {
    std::string rest = text;
    trim_left_set(rest, " \"\\");
    trim_right_set(rest, " \"\\");
    const CMessage invalid = CMessage("Format '%1' does not describe a valid fixed offset.") << text;

    std::string field;
    if (!nextField(rest, field))
        raise(TAV_SITE("CFixedRawOffset::string"), invalid, CMessage("Cannot locate a 'tag' definition."));
    // Tags are unsigned on the wire; the printed form of any tag reads back to the same 32 bits.
    m_tag = static_cast<int32_t>(static_cast<uint32_t>(leadingInteger(field)));

    if (!nextField(rest, field))
        raise(TAV_SITE("CFixedRawOffset::string"), invalid,
              CMessage("Cannot locate an 'offset' definition."));
    const int64_t offset = leadingInteger(field);
    if (offset < 0 || offset > std::numeric_limits<int32_t>::max())
        raise(TAV_SITE("CFixedRawOffset::string"), invalid,
              CMessage("The offset '%1' is not between 0 and 2147483647.") << field);
    m_offset = static_cast<int32_t>(offset);

    if (!nextField(rest, field))
        raise(TAV_SITE("CFixedRawOffset::string"), invalid, CMessage("Cannot locate a 'length' definition."));
    const int64_t length = leadingInteger(field);
    if (length < 0 || length > std::numeric_limits<int32_t>::max())
        raise(TAV_SITE("CFixedRawOffset::string"), invalid,
              CMessage("The length '%1' is not between 0 and 2147483647.") << field);
    m_length = static_cast<int32_t>(length);
    return true;
}

std::string CFixedRawOffset::string() const {
    return std::to_string(static_cast<uint32_t>(m_tag)) + "," +
           std::to_string(static_cast<uint32_t>(m_offset)) + "," +
           std::to_string(static_cast<uint32_t>(m_length));
}

} // namespace tav

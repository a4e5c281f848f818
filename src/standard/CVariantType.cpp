// CVariantType.cpp - the data type of a universal value: which member of CVariant holds its value.
#include "standard/CVariantType.h"

#include "standard/CThrowSite.h"

// The check runs before the store, so a value outside Unknown..UInteger never becomes m_value.
CVariantType::CVariantType(int value) {
    _checkCandidate(value);
    m_value = value;
}

// An unsigned char can hold 0..255, so it goes through the int constructor and gets the same range
// check; 9 throws.
CVariantType::CVariantType(unsigned char value) : CVariantType(static_cast<int>(value)) {}

CVariantType& CVariantType::operator=(unsigned char value) {
    _checkCandidate(value);
    m_value = value;
    return *this;
}

void CVariantType::_checkValidity() const {
    _checkCandidate(m_value);
}

// Both the constructor and the assignment report through the site named _checkValidity.
void CVariantType::_checkCandidate(int value) const {
    if (value >= Unknown && value <= UInteger)
        return;
    tav::raise(TAV_SITE("CVariantType::_checkValidity"),
               tav::CMessage("Cannot set variant data type from value %1.") << value,
               tav::CMessage("Illegal value."));
}

std::string CVariantType::string() const {
    static const char* const names[COUNT] = {"unknown", "ip address",  "boolean",
                                             "time",    "string",      "byte sequence",
                                             "integer", "ip endpoint", "uinteger"};
    // The index is not checked here. It relies on every setter having checked the range, and on
    // the default being Unknown (0).
    return names[m_value];
}

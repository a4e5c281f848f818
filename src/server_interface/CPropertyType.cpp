// CPropertyType.cpp - the editor kind of a property: one of fifteen codes, with the choices of an
// enumeration.
#include "server_interface/CPropertyType.h"

#include "standard/CThrowSite.h"

#include <array>

namespace tav {

namespace {

// The array is indexed by code, so its order must follow ECode. COUNT fixes its size at fifteen
// entries.
const std::array<const char*, CPropertyType::COUNT> kNames = {
    "boolean",  "integer",  "uinteger",  "float", "string",      "timespan", "time",   "oidref",
    "password", "hexstore", "ipaddress", "enum",  "permissions", "acl",      "groups",
};

} // namespace

CPropertyType::CPropertyType(int32_t code) {
    // The check comes before the store, so an out-of-range code throws and no object is made.
    _checkCandidate(code);
    m_code = code;
}

// A byte code is widened and goes through the same check. For example, 200 throws.
CPropertyType::CPropertyType(uint8_t code) : CPropertyType(static_cast<int32_t>(code)) {}

// The code is set to Enum directly. It needs no check.
CPropertyType::CPropertyType(const Enumeration& enumeration) : m_code(Enum), m_enumeration(enumeration) {}

CPropertyType& CPropertyType::operator=(const CPropertyType& other) {
    if (this == &other)
        return *this;
    m_code = other.m_code;
    m_enumeration = other.m_enumeration;
    return *this;
}

// The empty name resets the code to String, which is 4.
void CPropertyType::string(const std::string& name) {
    if (name.empty()) {
        m_code = String;
        return;
    }
    // The names are compared in code order with exact case. For example, "uinteger" gives 2, while
    // "UInteger" matches nothing and reaches the raise below.
    for (int32_t code = 0; code < COUNT; ++code) {
        if (name == kNames[code]) {
            m_code = code;
            return;
        }
    }
    raise(TAV_SITE("CPropertyType::string"), CMessage("Cannot set attribute type '%1'.") << name,
          CMessage("Unknown type."));
}

std::string CPropertyType::string() const {
    // The index is not checked here. It relies on every way of setting m_code having kept it
    // within 0..14.
    return kNames[m_code];
}

void CPropertyType::setType(uint8_t code) {
    _checkCandidate(code);
    m_code = code;
}

void CPropertyType::_checkValidity() const {
    _checkCandidate(m_code);
}

void CPropertyType::_checkCandidate(int32_t code) const {
    // A single range test serves the constructors, setType and _checkValidity. Every refusal
    // carries the same site text.
    if (code >= 0 && code < COUNT)
        return;
    raise(TAV_SITE("CPropertyType::_checkValidity"), CMessage("Cannot set attribute type."),
          CMessage("Unknown type '%1'.") << code);
}

} // namespace tav

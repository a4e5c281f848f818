// CPropertyAttributes.cpp - what a value editor needs to know of a property: kind, texts, unit, bounds,
// flags.
#include "server_interface/CPropertyAttributes.h"

namespace tav {

// With the member initialisers this gives bounds INT_MIN and INT_MAX, no flags, extra code 0, an
// empty unit and no wide bounds.
CPropertyAttributes::CPropertyAttributes() : m_type(CPropertyType::String) {}

CPropertyAttributes::CPropertyAttributes(const CPropertyType& type, const std::string& name,
                                         const std::string& caption, const std::string& description,
                                         const std::string& defaultValue, uint64_t flags, int32_t extraCode)
    : m_type(type), m_name(name), m_caption(caption), m_description(description),
      m_defaultValue(defaultValue), m_flags(flags), m_extraCode(extraCode) {}

void CPropertyAttributes::setFlag(EFlag bit, bool on) {
    // Example: flags 5 (FLAG_0 and FLAG_MULTIPLE). Calling setFlag(FLAG_MULTIPLE, false) gives 1,
    // and calling it with true afterwards gives 5 again.
    if (on)
        m_flags |= bit;
    else
        m_flags &= ~static_cast<uint64_t>(bit);
}

void CPropertyAttributes::setSignedBounds(int64_t minimum, int64_t maximum) {
    m_signedBounds = {minimum, maximum};
}

void CPropertyAttributes::setUnsignedBounds(uint64_t minimum, uint64_t maximum) {
    m_unsignedBounds = {minimum, maximum};
}

int64_t CPropertyAttributes::signedMinimum() const {
    // Without wide bounds, the 32-bit bound is widened unchanged, for example INT_MIN to
    // -2147483648.
    return m_signedBounds ? m_signedBounds->first : m_minimum;
}

int64_t CPropertyAttributes::signedMaximum() const {
    return m_signedBounds ? m_signedBounds->second : m_maximum;
}

uint64_t CPropertyAttributes::unsignedMinimum() const {
    if (m_unsignedBounds)
        return m_unsignedBounds->first;
    // A negative 32-bit minimum is clamped, so the default INT_MIN gives 0.
    return m_minimum < 0 ? 0 : static_cast<uint64_t>(m_minimum);
}

uint64_t CPropertyAttributes::unsignedMaximum() const {
    // The 32-bit maximum is reinterpreted instead of clamped. -1 gives 4294967295 and the default
    // INT_MAX gives 2147483647.
    return m_unsignedBounds ? m_unsignedBounds->second : static_cast<uint32_t>(m_maximum);
}

} // namespace tav

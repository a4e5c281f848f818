// CProtocolFamily.cpp - the protocol's own numbering of internet families (not set, none, IPv4, IPv6).
#include "standard/CProtocolFamily.h"

#include "standard/CThrowSite.h"
#include "standard/Platform.h"

using tav::CMessage;

// The value is stored before it is checked, so a refused number throws out of the constructor and
// no object is left behind.
CProtocolFamily::CProtocolFamily(int value) : m_value(value) {
    _checkValidity();
}

CProtocolFamily::CProtocolFamily(unsigned char value) : m_value(value) {
    _checkValidity();
}

// Stores the new value first, then restores the old one before rethrowing if it is refused.
// Example: with 4 stored, assigning 5 throws and 4 stays.
CProtocolFamily& CProtocolFamily::operator=(unsigned char value) {
    const int old = m_value;
    m_value = value;
    try {
        _checkValidity();
    } catch (...) {
        m_value = old;
        throw;
    }
    return *this;
}

void CProtocolFamily::_checkValidity() {
    if (m_value == 0 || m_value == 1 || m_value == 4 || m_value == 6)
        return;
    // The rejected number is shown unsigned in the reason.
    tav::raise(TAV_SITE("CProtocolFamily::_checkValidity"), CMessage("Cannot set protocol family."),
               CMessage("Unknown protocol family '%1'.") << static_cast<unsigned>(m_value));
}

// Only 0, 1, 4 and 6 can be stored, so the default branch serves 0 alone. Its empty text is the
// same text that string(text) reads back as 0.
std::string CProtocolFamily::string() const {
    switch (m_value) {
    case 1:
        return "none";
    case 4:
        return "4";
    case 6:
        return "6";
    default:
        return "";
    }
}

// No _checkValidity call is needed: each branch stores one of the four valid values. The refusing
// path throws before anything is stored.
void CProtocolFamily::string(const std::string& text) {
    if (text.empty()) {
        m_value = 0;
        return;
    }
    if (text == "none") {
        m_value = 1;
        return;
    }
    if (text == "4" || text == "6") {
        // Converts the digit to its value: '4' - '0' gives 4, and '6' gives 6.
        m_value = text[0] - '0';
        return;
    }
    tav::raise(TAV_SITE("CProtocolFamily::string"), CMessage("Cannot set protocol family '%1'.") << text,
               CMessage("Unknown protocol family."));
}

// Value 1 ("none") has no socket family and falls through to the throw. Its message names the
// family by its text form.
int CProtocolFamily::pf_inet() const {
    switch (m_value) {
    case 0:
        return 0;
    case 4:
        return tav::sys::kAfInet;
    case 6:
        return tav::sys::kAfInet6;
    default:
        break;
    }
    tav::raise(TAV_SITE("CProtocolFamily::pf_inet"), CMessage("Cannot map protocol family '%1'.") << string(),
               CMessage("Unknown protocol family."));
}

// The inverse of pf_inet: AF_INET gives 4 and AF_INET6 gives 6.
int CProtocolFamily::proto(int socketFamily) {
    if (socketFamily == 0)
        return 0;
    if (socketFamily == tav::sys::kAfInet)
        return 4;
    if (socketFamily == tav::sys::kAfInet6)
        return 6;
    tav::raise(TAV_STATIC_SITE("CProtocolFamily::proto"),
               CMessage("Cannot map protocol family '%1'.") << socketFamily,
               CMessage("Invalid protocol family."));
}

// 0 and 1 have no address length and throw.
int CProtocolFamily::addressSize(const CProtocolFamily& family) {
    if (family.m_value == 4)
        return 4;
    if (family.m_value == 6)
        return 16;
    tav::raise(TAV_STATIC_SITE("CProtocolFamily::addressSize"), CMessage("Cannot determine address size."),
               CMessage("Invalid or unknown protocol type '%1'.") << static_cast<unsigned>(family.m_value));
}

// Unlike proto, a socket family of 0 throws here.
int CProtocolFamily::addressSize(int socketFamily) {
    if (socketFamily == tav::sys::kAfInet)
        return 4;
    if (socketFamily == tav::sys::kAfInet6)
        return 16;
    tav::raise(TAV_STATIC_SITE("CProtocolFamily::addressSize"), CMessage("Cannot determine address size."),
               CMessage("Unknown protocol family '%1'.") << socketFamily);
}

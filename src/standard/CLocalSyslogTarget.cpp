// CLocalSyslogTarget.cpp - lines to the local system log.
#include "standard/CLocalSyslogTarget.h"

#include "standard/CException.h"

#include <syslog.h>

namespace tav {

// Closing here ends the syslog connection if one is still open; the text that openlog kept
// (m_ident) is still alive at this point.
CLocalSyslogTarget::~CLocalSyslogTarget() {
    _close();
}

void CLocalSyslogTarget::_close() {
    if (!m_open)
        return;
    ::closelog();
    m_open = false;
}

// The setting is ignored; closing makes the next output() reopen with that line's program name and
// facility.
void CLocalSyslogTarget::reconfigure(const std::string& /*setting*/) {
    _close();
}

int CLocalSyslogTarget::priorityOf(int level) {
    switch (level) {
    case SEVERITY_INFO:
    case SEVERITY_DEBUG:
    case SEVERITY_AUDIT:
    case SEVERITY_VERBOSE:
        return LOG_INFO;
    case SEVERITY_WARNING:
        return LOG_WARNING;
    // Error and any level not listed above map to LOG_ERR.
    default:
        return LOG_ERR;
    }
}

void CLocalSyslogTarget::output(std::string /*hostName*/, std::string programName, uint32_t /*threadId*/,
                                std::string /*threadName*/, std::string /*moduleName*/, int facility,
                                int level, int /*messageId*/, int /*reasonId*/, std::string text) {
    // openlog fixes the ident and the default facility until closelog, so a line whose facility or
    // program name differs forces a reopen.
    if (m_open && (facility != m_facility || programName != m_ident))
        _close();
    if (!m_open) {
        // The ident is replaced only while closed, because openlog keeps the c_str() pointer of
        // m_ident.
        m_ident = programName;
        m_facility = facility;
        ::openlog(m_ident.c_str(), LOG_PID, LOG_MAKEPRI(facility, 0));
        m_open = true;
    }
    ::syslog(priorityOf(level), "%s", text.c_str());
}

} // namespace tav

// CRemoteSyslogTarget.cpp - syslog datagrams over UDP.
#include "standard/CRemoteSyslogTarget.h"

#include "standard/CException.h"
#include "standard/CHostResolver.h"
#include "standard/CThrowSite.h"
#include "standard/CTimeT.h"

namespace tav {

CRemoteSyslogTarget::CRemoteSyslogTarget() : CLogTarget("rsyslog") {
    // A socket that does not open makes every later send fail, which loses lines but nothing else.
    m_socket.open(CEndpoint());
}

CRemoteSyslogTarget::~CRemoteSyslogTarget() {
    m_socket.close();
}

// Name resolution with IPv4 first is tried before anything else. A resolved name always gets port
// 514. The setting is parsed as endpoint text only when the resolver yields no address.
void CRemoteSyslogTarget::reconfigure(const std::string& setting) {
    if (setting.empty())
        raise(TAV_SITE("CRemoteSyslogTarget::reconfigure"),
              CMessage("Cannot configure remote syslog target."), CMessage("No remote target specified."));
    const CHostResolver resolver(setting, CHostResolver::kIPv4First);
    if (!resolver.addresses().empty()) {
        m_remote = CEndpoint(resolver.addresses().front(), kDefaultPort);
        return;
    }
    CEndpoint remote;
    // A parse failure is reported with this target's own message, not the parser's.
    try {
        remote.set(setting);
    } catch (const CException&) {
        raise(TAV_SITE("CRemoteSyslogTarget::reconfigure"),
              CMessage("Cannot configure remote syslog target."),
              CMessage("Remote syslog target does not evaluate to a valid IP address."));
    }
    if (remote.port() == 0)
        remote.set_port(kDefaultPort);
    // Text can parse and still hold no valid address. m_remote is written only after every check,
    // so a refused setting keeps the previous server.
    if (!remote.ip_address().valid())
        raise(TAV_SITE("CRemoteSyslogTarget::reconfigure"),
              CMessage("Cannot configure remote syslog target."),
              CMessage("Remote syslog target does not evaluate to a valid IP address."));
    m_remote = remote;
}

// Example: facility 1 at warning gives 1 * 8 + 4 = 12. A level outside the listed ones adds
// severity 0.
int CRemoteSyslogTarget::priorityOf(int facility, int level) {
    int severity = 0;
    switch (level) {
    case SEVERITY_INFO:
    case SEVERITY_AUDIT:
        severity = 6;
        break;
    case SEVERITY_WARNING:
        severity = 4;
        break;
    case SEVERITY_ERROR:
        severity = 3;
        break;
    case SEVERITY_DEBUG:
        severity = 7;
        break;
    default:
        break;
    }
    return facility * 8 + severity;
}

// The placeholders are filled in order. Priority 12 and program "app" give "<12> date host [app]
// text".
std::string CRemoteSyslogTarget::formatDatagram(int priority, const std::string& date,
                                                const std::string& hostName, const std::string& programName,
                                                const std::string& text) {
    CMessage line("<%1> %2 %3 [%4] %5");
    line << priority << date << hostName << programName << text;
    return line.text();
}

// Thread, module and message ids are not sent. The date is taken when the line is sent, not when
// it was logged.
void CRemoteSyslogTarget::output(std::string hostName, std::string programName, uint32_t /*threadId*/,
                                 std::string /*threadName*/, std::string /*moduleName*/, int facility,
                                 int level, int /*messageId*/, int /*reasonId*/, std::string text) {
    const std::string datagram =
        formatDatagram(priorityOf(facility, level), CTimeT::now().date(), hostName, programName, text);
    try {
        // The whole line goes out in one call. sendRetry may send it a second time after a
        // retryable error.
        m_socket.sendRetry(datagram.data(), datagram.size(), m_remote);
    } catch (const CException&) {
        // Best effort: a destination the socket cannot reach loses the line.
    }
}

} // namespace tav

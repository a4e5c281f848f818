// CRemoteSyslogTarget.h - the log target that sends syslog datagrams to a remote server.
#pragma once

#include "standard/CEndpoint.h"
#include "standard/CLogTarget.h"
#include "standard/CSockDgram.h"

namespace tav {

/// Sends every line as one UDP datagram "<priority> date host [program] text" to the server its setting
/// names as host[:port] (port 514 unless given). Sending is best effort: a socket that did not open or a
/// send that fails loses the line without an error.
class CRemoteSyslogTarget : public CLogTarget {
public:
    static constexpr int kDefaultPort = 514;

    CRemoteSyslogTarget();
    ~CRemoteSyslogTarget() override;

    /// Resolves the server; an empty setting or one without a valid address throws.
    void reconfigure(const std::string& setting) override;
    void output(std::string hostName, std::string programName, uint32_t threadId, std::string threadName,
                std::string moduleName, int facility, int level, int messageId, int reasonId,
                std::string text) override;

    /// The syslog priority: facility * 8 plus the severity of the level (info and audit 6, warning 4,
    /// error 3, debug 7; nothing for other values).
    static int priorityOf(int facility, int level);

    /// The datagram text of a line sent at a given time.
    static std::string formatDatagram(int priority, const std::string& date, const std::string& hostName,
                                      const std::string& programName, const std::string& text);

    const CEndpoint& remote() const { return m_remote; }

private:
    CSockDgram m_socket;
    CEndpoint m_remote;
};

} // namespace tav

// CLocalSyslogTarget.h - the log target that reports to the system's own log through syslog(3).
#pragma once

#include "standard/CLogTarget.h"

namespace tav {

/// Hands each line to the local system log under the program's name and the process id. The
/// connection is opened at the first line, with the facility of that line, and closed when the target
/// is reconfigured or destroyed; its setting holds no options.
class CLocalSyslogTarget : public CLogTarget {
public:
    /// The log makes it under the names "syslog" and "eventlog".
    explicit CLocalSyslogTarget(const std::string& name) : CLogTarget(name) {}
    ~CLocalSyslogTarget() override;

    void reconfigure(const std::string& setting) override;
    void output(std::string hostName, std::string programName, uint32_t threadId, std::string threadName,
                std::string moduleName, int facility, int level, int messageId, int reasonId,
                std::string text) override;

    /// The syslog priority of a log level: information for info, debug, audit and verbose, warning for
    /// warning, error for every other value.
    static int priorityOf(int level);

    bool isOpen() const { return m_open; }

private:
    void _close();

    bool m_open = false;
    int m_facility = -1;
    /// openlog keeps the pointer, so the text lives as long as the connection.
    std::string m_ident;
};

} // namespace tav

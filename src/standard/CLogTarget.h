// CLogTarget.h - base of the destinations of log lines: standard output, files, syslog, the network.
#pragma once

#include <cstdint>
#include <string>

namespace tav {

/// One destination of the log. The log formats and translates a line once and hands it, with the facts
/// that belong to it, to every enabled target; each target turns it into its own output. A target is
/// registered under its name, whose setting ("system.log.target." + name) it takes by reconfigure().
/// The log calls its targets one at a time under its own mutex, so targets take no lock.
class CLogTarget {
public:
    explicit CLogTarget(const std::string& name) : m_name(name) {}
    CLogTarget(const CLogTarget&) = delete;
    CLogTarget& operator=(const CLogTarget&) = delete;
    virtual ~CLogTarget() = default;

    /// Takes the target's setting; a setting it cannot use throws, which leaves the target disabled.
    virtual void reconfigure(const std::string& setting) = 0;

    /// Writes one line; a failure throws, which disables the target.
    virtual void output(std::string hostName, std::string programName, uint32_t threadId,
                        std::string threadName, std::string moduleName, int facility, int level,
                        int messageId, int reasonId, std::string text) = 0;

    const std::string& name() const { return m_name; }
    bool isEnabled() const { return m_enabled; }
    void setEnabled(bool enabled) { m_enabled = enabled; }
    /// Whether the log that holds the target deletes it.
    bool isOwned() const { return m_owned; }
    void setOwned(bool owned) { m_owned = owned; }

    /// The line of the standard-output and file targets: "[level] [local time] [thread name]
    /// [thread id] [module] text", the time in the C library's "%x %X" form.
    static std::string formatLine(int level, const std::string& threadName, uint32_t threadId,
                                  const std::string& moduleName, const std::string& text);

private:
    std::string m_name;
    bool m_enabled = true;
    bool m_owned = true;
};

} // namespace tav

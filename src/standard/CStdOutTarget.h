// CStdOutTarget.h - the log target that writes to standard output, optionally filtered by patterns.
#pragma once

#include "standard/CLogTarget.h"

#include <iostream>
#include <ostream>

namespace tav {

/// Writes each line to standard output and flushes it. The setting holds key=value lines: "raw=true"
/// writes the text alone, "wildcard=p1,p2" writes only lines that one of the glob patterns matches
/// whole.
class CStdOutTarget : public CLogTarget {
public:
    /// The stream is standard output unless a test hands another.
    explicit CStdOutTarget(std::ostream& stream = std::cout) : CLogTarget("stdout"), m_stream(&stream) {}

    void reconfigure(const std::string& setting) override;
    void output(std::string hostName, std::string programName, uint32_t threadId, std::string threadName,
                std::string moduleName, int facility, int level, int messageId, int reasonId,
                std::string text) override;

    bool isRaw() const { return m_raw; }
    const std::string& wildcard() const { return m_wildcard; }

private:
    std::ostream* m_stream;
    bool m_raw = false;
    std::string m_wildcard;
};

} // namespace tav

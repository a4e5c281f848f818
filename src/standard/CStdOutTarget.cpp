// CStdOutTarget.cpp - standard-output lines, raw or formatted, filtered by glob patterns.
#include "standard/CStdOutTarget.h"

#include "standard/CStringMap.h"
#include "standard/tav_text.h"

#include <vector>

namespace tav {

void CStdOutTarget::reconfigure(const std::string& setting) {
    // Each reconfigure sets both fields again. A key missing from the setting turns raw back to
    // false and the wildcard back to empty.
    const CStringMap map(setting, "\n");
    m_raw = map.getBool("raw", false);
    m_wildcard = map.get("wildcard");
}

void CStdOutTarget::output(std::string /*hostName*/, std::string /*programName*/, uint32_t threadId,
                           std::string threadName, std::string moduleName, int /*facility*/, int level,
                           int /*messageId*/, int /*reasonId*/, std::string text) {
    // Patterns are matched against the line as it will be written, so in formatted mode a pattern
    // must cover the level, thread and module text as well.
    const std::string line = m_raw ? text : formatLine(level, threadName, threadId, moduleName, text);
    if (!m_wildcard.empty()) {
        std::vector<std::string> patterns;
        // The pattern list is split again on every output call.
        split(m_wildcard, patterns, ',');
        bool matched = false;
        for (const std::string& pattern : patterns)
            if (wildcard_match(pattern, line)) {
                matched = true;
                break;
            }
        if (!matched)
            return;
    }
    *m_stream << line << '\n';
    // Each line is flushed at once, so output shows up without waiting for the buffer to fill.
    m_stream->flush();
}

} // namespace tav

// CFileTarget.cpp - one append, one line, one close per log line.
#include "standard/CFileTarget.h"

#include "standard/CThrowSite.h"
#include "standard/Platform.h"

#include <cerrno>
#include <cstdio>

namespace tav {

void CFileTarget::reconfigure(const std::string& setting) {
    m_fileName = setting;
}

std::string CFileTarget::fileName() {
    return m_fileName;
}

void CFileTarget::output(std::string /*hostName*/, std::string /*programName*/, uint32_t threadId,
                         std::string threadName, std::string moduleName, int /*facility*/, int level,
                         int /*messageId*/, int /*reasonId*/, std::string text) {
    try {
        const std::string name = fileName();
        if (name.empty())
            raise(TAV_SITE("CFileTarget::output"), CMessage("Cannot open log file target."),
                  CMessage("File name must be specified."));
        std::FILE* file = nullptr;
        do
            file = std::fopen(name.c_str(), "a");
        while (file == nullptr && errno == EINTR);
        if (file == nullptr)
            raise(TAV_SITE("CFileTarget::output"), CMessage("Cannot open log file '%1'.") << name, CMessage(),
                  sys::lastError());
        const std::string line = formatLine(level, threadName, threadId, moduleName, text) + "\n";
        std::fwrite(line.data(), 1, line.size(), file);
        std::fclose(file);
    } catch (CException& e) {
        // A failure of a derived target's file name is this target's failure too.
        e.setObject(this);
        throw;
    }
}

} // namespace tav

// CFileTarget.h - the log target that appends each line to a file.
#pragma once

#include "standard/CLogTarget.h"

namespace tav {

/// Appends each line to the file its setting names, opening and closing the file for every line so that
/// the file can be moved away at any time. A derived target may compute the name per line.
class CFileTarget : public CLogTarget {
public:
    explicit CFileTarget(const std::string& name = "file") : CLogTarget(name) {}

    /// The file name is the whole setting.
    void reconfigure(const std::string& setting) override;
    /// Throws when there is no file name or the file does not open for appending.
    void output(std::string hostName, std::string programName, uint32_t threadId, std::string threadName,
                std::string moduleName, int facility, int level, int messageId, int reasonId,
                std::string text) override;

    /// The file to write the next line to.
    virtual std::string fileName();

protected:
    void setFileName(const std::string& name) { m_fileName = name; }

private:
    std::string m_fileName;
};

} // namespace tav

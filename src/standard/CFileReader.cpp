// CFileReader.cpp - base of the readers of record files: blocks of lines separated by blank lines.
#include "standard/CFileReader.h"

#include "standard/CThrowSite.h"
#include "standard/Platform.h"
#include "standard/tav_text.h"

#include <cerrno>
#include <fstream>

void CFileReader::execute(std::string directory, std::string fileName) {
    // The directory and the path are stored before the open, so they reflect this call even when
    // the open throws.
    setDirectory(directory);
    m_path = _joinPath(directory, fileName);

    std::ifstream file;
    int error = 0;
    // A directory opens as a stream on this platform and then reads as empty; it is no file to read.
    if (tav::sys::fileStatus(m_path).isDirectory) {
        error = EISDIR;
    } else {
        // Cleared first so that an open failing without a system code reports 0.
        tav::sys::setLastError(0);
        file.open(m_path, std::ios::in | std::ios::binary);
        error = tav::sys::lastError();
    }
    if (!file.is_open())
        tav::raise(TAV_SITE("CFileReader::execute"), tav::CMessage("Cannot open file '%1'.") << m_path,
                   tav::CMessage(), error);

    _begin();
    unsigned line = 0;
    std::string record;
    while (file.good()) {
        // Lines add up across records, so each record is handed the line number at which it ended.
        line += _readRecord(file, record);
        if (!record.empty()) {
            try {
                _processRecord(record, line);
            } catch (const tav::CException&) {
                _abort();
                throw;
            }
        }
        // The flag is never cleared by execute, so a reader stopped once ends after its first
        // record next time unless stop(false) is called.
        if (m_stop)
            break;
    }
    if (m_stop)
        _abort();
    else
        _end();
}

uint32_t CFileReader::_readRecord(std::istream& in, std::string& record) {
    record.clear();
    uint32_t count = 0;
    std::string text;
    while (true) {
        std::getline(in, text);
        // Indentation goes before the comment test, so an indented "#" line is still a comment.
        tav::trim_left_set(text, " \t");
        ++count;
        const bool comment = !text.empty() && m_commentCharacters.find(text.front()) != std::string::npos;
        if (!comment) {
            tav::trim_right_set(text, " \r\n\t");
            // A blank line ends the record even when nothing came before it; execute then skips
            // the empty record but keeps its line count.
            if (text.empty())
                return count;
            record += text;
            record += '\n';
        }
        if (!in.good())
            return count;
    }
}

std::string CFileReader::_joinPath(std::string directory, std::string fileName) {
    // Tested before the trimming, so a directory "/" that trims to empty still joins "x" as "/x".
    const bool root = directory.find('/') != std::string::npos;
    tav::trim_right_set(directory, "\\ /");
    tav::trim_left_set(fileName, " ");
    // A lone "/" is too short to count as absolute and is trimmed to an empty name instead.
    if (fileName.size() >= 2 && (fileName.front() == '/' || fileName.front() == '\\'))
        return fileName;
    tav::trim_left_set(fileName, "\\/");
    if (!directory.empty())
        return directory + "/" + fileName;
    return root ? "/" + fileName : fileName;
}

// CSpecFileReader.cpp - reading spec files with their includes, and naming file and line on failure.
#include "extended/CSpecFileReader.h"

#include "extended/CMasterController.h"
#include "standard/CStat.h"
#include "standard/CThrowSite.h"
#include "standard/Platform.h"
#include "standard/tav_text.h"

#include <cerrno>
#include <filesystem>
#include <fstream>
#include <vector>

using tav::CMessage;

namespace {

/// Takes a path out of the set of files being read when its reading ends, also by an exception.
class ReadingGuard {
public:
    ReadingGuard(std::set<std::string>& reading, const std::string& path) : m_reading(reading), m_path(path) {
        m_reading.insert(path);
    }
    ReadingGuard(const ReadingGuard&) = delete;
    ReadingGuard& operator=(const ReadingGuard&) = delete;
    ~ReadingGuard() { m_reading.erase(m_path); }

private:
    std::set<std::string>& m_reading;
    std::string m_path;
};

} // namespace

CSpecFileReader::CSpecFileReader(CMasterController* controller, const std::string& includePattern)
    : m_controller(controller), m_includePattern(includePattern) {}

// Each top-level read starts with an empty chain, so the recursion check and the depth count see
// only this read's files.
void CSpecFileReader::execute(std::string directory, std::string fileName) {
    setDirectory(directory);
    m_reading.clear();
    _readFile(directory, fileName, false);
}

void CSpecFileReader::_readFile(const std::string& directory, const std::string& fileName, bool nested) {
    // Only the top-level read clears the header; a nested read leaves m_header alone, and its own
    // header is dropped when it returns at the nested check below.
    if (!nested)
        m_header.clear();
    const std::string path = _joinPath(directory, fileName);

    std::ifstream file;
    int error = 0;
    // A directory opens as a stream on this platform and reads as empty; it is no spec file.
    if (tav::sys::fileStatus(path).isDirectory) {
        error = EISDIR;
    } else {
        // Clearing the last error before the open means the code handed to raise belongs to this
        // open; for a directory, EISDIR is reported instead.
        tav::sys::setLastError(0);
        file.open(path, std::ios::in | std::ios::binary);
        error = tav::sys::lastError();
    }
    if (!file.is_open())
        tav::raise(TAV_SITE("CSpecFileReader::_readFile"), CMessage("Cannot open spec file '%1'.") << path,
                   CMessage(), error);

    std::error_code ignored;
    // Keying the set by the canonical path makes "a.spec" and "dir/../a.spec" the same file for
    // the recursion check; the error-code overload keeps this call from throwing.
    const std::string canonical = std::filesystem::weakly_canonical(path, ignored).string();
    if (m_reading.count(canonical) != 0)
        tav::raise(TAV_SITE("CSpecFileReader::_readFile"), CMessage("Cannot open spec file '%1'.") << path,
                   CMessage("Recursive include."));
    // The set holds the chain of files still open, and this file is not yet in it: with
    // kMaxIncludeDepth 32, a file reached with 32 files already being read is refused, while the
    // top-level file sees 0.
    if (m_reading.size() >= kMaxIncludeDepth)
        tav::raise(TAV_SITE("CSpecFileReader::_readFile"), CMessage("Cannot open spec file '%1'.") << path,
                   CMessage("Includes are nested more than %1 deep.")
                       << static_cast<int32_t>(kMaxIncludeDepth));
    // Inserted only after both checks pass, so a refused file never enters the chain.
    const ReadingGuard guard(m_reading, canonical);

    unsigned line = 0;
    tav::CStringMap header;
    bool headerSeen = false;
    std::string record;
    while (file.good()) {
        // _readRecord returns the number of lines the record took, so line is the record's last
        // line, which is what _processRecord expects.
        line += _readRecord(file, record);
        // The first record, even an empty one, is the header, and its includes are read at once,
        // so their records reach _processRecord before this file's own.
        if (!headerSeen) {
            header = record;
            headerSeen = true;
            if (header.exists("include"))
                _include(directory, fileName, path, header.get("include"));
            continue;
        }
        if (record.empty())
            continue;
        try {
            _processRecord(record, line);
        } catch (tav::CException& e) {
            // The record's own exception goes onto the thread's exception stack first; the one
            // raised next adds the file and line on top of it.
            e.push(m_controller->exceptionFacade());
            tav::raise(TAV_SITE("CSpecFileReader::execute"),
                       CMessage("Error processing spec file %1 at line %2.") << path << line,
                       CMessage("Invalid record format."));
        }
    }
    file.close();
    // Included files end here, so "spec_name" is required only of the top-level header.
    if (nested)
        return;
    m_header = header;
    if (!m_header.exists("spec_name"))
        tav::raise(TAV_SITE("CSpecFileReader::execute"),
                   CMessage("File %1 is not a valid spec file.") << path,
                   CMessage("Missing header key 'spec_name'."));
}

void CSpecFileReader::_include(const std::string& directory, const std::string& fileName,
                               const std::string& path, std::string items) {
    std::string item;
    // Items are comma-separated and trimmed of spaces and double quotes, so '"a.spec", b.spec'
    // yields a.spec and b.spec.
    while (tav::next_token(items, ',', item)) {
        tav::trim_left_set(item, " \"");
        tav::trim_right_set(item, " \"");
        // An empty item would name the including directory itself and read every file in it.
        if (item.empty())
            continue;
        // Only an item naming its own file is caught here, with a warning rather than an error;
        // longer cycles reach the canonical-path check in _readFile and throw.
        if (item == fileName) {
            m_controller->log().log(
                tav::SEVERITY_WARNING,
                CMessage("Include directive for file %1 in spec file %2 is recursive.") << item << path, 0);
            continue;
        }
        const std::string itemPath = _joinPath(directory, item);
        std::string nestedDirectory = directory;
        std::vector<std::string> names;
        // A directory item reads every file there that matches the include pattern, and those
        // files' own includes resolve against that directory; a plain item resolves against the
        // including directory.
        if (tav::CStat::isDirectory(itemPath)) {
            std::vector<tav::CDirEnt> entries;
            tav::CStat::findFiles(itemPath, m_includePattern, entries, tav::CStat::FIND_FILES);
            for (const tav::CDirEnt& entry : entries)
                names.push_back(entry.name());
            nestedDirectory = itemPath;
        } else {
            names.push_back(item);
        }
        for (const std::string& name : names) {
            m_controller->log().log(tav::SEVERITY_DEBUG,
                                    CMessage("Including file %1 in spec file %2.") << name << path, 0);
            _readFile(nestedDirectory, name, true);
        }
    }
}

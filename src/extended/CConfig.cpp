// CConfig.cpp - loading, saving and merging the application's configuration file.
#include "extended/CConfig.h"

#include "standard/Platform.h"

#include <cstdio>
#include <filesystem>
#include <fstream>
#include <string>
#include <system_error>
#include <vector>

namespace tav {

// Both C strings pass through the setters, so a null pointer becomes an empty text.
CConfig::CConfig(const char* version, const char* build, const std::string& path) : m_path(path) {
    setVersion(version);
    setBuild(build);
}

namespace {

/// Reads the lines of a regular file; false when the path is no readable file. A directory opens as a
/// stream on this system, so it is refused before it could be "loaded" as an empty configuration.
bool readLines(const std::string& path, std::vector<std::string>& lines) {
    const sys::FileStatus status = sys::fileStatus(path);
    if (!status.exists || status.isDirectory)
        return false;
    std::ifstream in(path, std::ios::binary);
    if (!in)
        return false;
    std::string line;
    while (std::getline(in, line))
        lines.push_back(line);
    // getline ends at end of file with failbit set, so only badbit counts as a read error. A last
    // line without a newline is still kept.
    return !in.bad();
}

} // namespace

bool CConfig::load(const std::string& path) {
    // A non-empty argument is stored even if the load then fails, so a later save with an empty
    // path writes to it.
    if (!path.empty())
        m_path = path;
    if (m_path.empty())
        return false;
    std::vector<std::string> lines;
    if (!readLines(m_path, lines))
        return false;
    // clear runs only after the whole file was read, so a failed read keeps the old entries.
    clear();
    for (std::string& line : lines) {
        // A file edited on another system keeps its CR before each LF; it belongs to no value.
        if (!line.empty() && line.back() == '\r')
            line.pop_back();
        // Blank lines are skipped. After the CR is cut, "a=1\r" reaches parse as "a=1".
        if (!line.empty())
            parse(line);
    }
    _applyOverrides();
    return true;
}

bool CConfig::save(const std::string& path) {
    if (!path.empty())
        m_path = path;
    if (m_path.empty())
        return false;
    const sys::FileStatus status = sys::fileStatus(m_path);
    if (!status.exists || status.isDirectory)
        return false;
    namespace fs = std::filesystem;
    // For example, "app.conf" is first written whole to "app.conf.saving", which is then renamed
    // over it.
    const std::string temporary = m_path + ".saving";
    {
        std::ofstream out(temporary, std::ios::binary | std::ios::trunc);
        if (!out)
            return false;
        out << string();
        // Closing flushes the stream, and only then does fail tell whether all the text reached
        // the file.
        out.close();
        if (out.fail()) {
            std::remove(temporary.c_str());
            return false;
        }
    }
    std::error_code error;
    // The copy takes over the old file's permissions. Each call resets the shared error code, so
    // only the rename's outcome reaches the check below, and a failed permission copy does not
    // stop the save.
    fs::permissions(temporary, fs::status(m_path, error).permissions(), error);
    fs::rename(temporary, m_path, error);
    if (!error)
        return true;
    // After a failed rename only the temporary file is removed, and the old file stays as it was.
    std::remove(temporary.c_str());
    return false;
}

bool CConfig::merge(const std::string& directory) {
    const std::string mergePath = sys::joinPath(directory, kMergeFileName);
    std::vector<std::string> lines;
    if (!readLines(mergePath, lines))
        return false;
    for (const std::string& line : lines)
        _mergeLine(line);
    _applyOverrides();
    // An empty path makes save use the stored path, so a configuration without an existing file
    // fails here and keeps the merge file.
    if (!save(std::string()))
        return false;
    return sys::removeFile(mergePath);
}

void CConfig::_mergeLine(const std::string& line) {
    if (line.empty())
        return;
    // A command line has the form "command key=value". For example, "set a.b=7" gives command
    // "set", key "a.b" and value "7".
    const size_t blank = line.find(' ');
    if (blank == std::string::npos)
        return;
    const std::string command = line.substr(0, blank);
    // The key runs to the first '=' after the blank, or to the line's end when there is none,
    // which leaves the value empty.
    const size_t equals = line.find('=', blank + 1);
    const std::string key =
        line.substr(blank + 1, equals == std::string::npos ? std::string::npos : equals - blank - 1);
    std::string value;
    if (equals != std::string::npos) {
        // The value stops at a second '=', so "set k=a=b" stores only "a".
        const size_t next = line.find('=', equals + 1);
        value = line.substr(equals + 1, next == std::string::npos ? std::string::npos : next - equals - 1);
    }
    if (key.empty())
        return;
    if (command == "set") {
        set(key, value);
        return;
    }
    // add never overwrites: an existing key keeps its value.
    if (command == "add") {
        if (!exists(key))
            add(key, value);
        return;
    }
    // Unknown commands such as "put" fall through and change nothing.
    if (command == "del")
        erase(key);
}

void CConfig::setOverride(const std::string& key, const std::string& replacement) {
    m_overrides.set(key, replacement);
}

void CConfig::_applyOverrides() {
    if (m_overrides.empty())
        return;
    // For example, with overrides a→b and b→a and only "a" present, only "a" is collected. Its
    // value moves to "b", and "b" is not moved back.
    std::vector<std::string> replaced;
    for (const auto& [key, replacement] : m_overrides)
        if (exists(key))
            replaced.push_back(key);
    for (const std::string& key : replaced) {
        const std::string& replacement = m_overrides.get(key);
        // A key already moved away by an earlier entry is skipped. So is a key mapped to itself,
        // which would otherwise be erased right after being set.
        if (!exists(key) || replacement == key)
            continue;
        const std::string value = get(key);
        set(replacement, value);
        erase(key);
    }
}

} // namespace tav

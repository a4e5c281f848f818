// CDirEnt.h - one entry of a directory listing: its full path, its name, and whether it is a directory.
#pragma once

#include <string>

namespace tav {

/// An entry that CStat::findFiles lists. Entries compare by their full path alone, byte by byte.
class CDirEnt {
public:
    CDirEnt() = default;
    CDirEnt(const std::string& path, const std::string& name, bool isDirectory)
        : m_path(path), m_name(name), m_isDirectory(isDirectory) {}
    CDirEnt(const CDirEnt&) = default;
    CDirEnt& operator=(const CDirEnt&) = default;
    virtual ~CDirEnt() = default;

    /// The listed directory, '/' and the name.
    std::string path() const { return m_path; }
    /// The name as the directory listing gives it.
    std::string name() const { return m_name; }
    void setPath(const std::string& path) { m_path = path; }
    void setName(const std::string& name) { m_name = name; }
    bool isDirectory() const { return m_isDirectory; }

    bool operator<(const CDirEnt& other) const { return m_path < other.m_path; }
    bool operator==(const CDirEnt& other) const { return m_path == other.m_path; }
    bool operator!=(const CDirEnt& other) const { return m_path != other.m_path; }

private:
    std::string m_path;
    std::string m_name;
    bool m_isDirectory = false;
};

} // namespace tav

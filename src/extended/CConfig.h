// CConfig.h - the application's key=value configuration: its file, the merge file, version and build.
#pragma once

#include "standard/CModuleName.h"
#include "standard/CStringMap.h"

#include <string>

namespace tav {

class CConfig;

/// Failures of the pointers that own the configuration carry this module's name.
template <> struct CModuleName<CConfig> { static constexpr const char* value = "extended"; };

/// The configuration entries are the map's own (case-sensitive keys, one key=value per line). The store
/// knows its file, loads itself from it, writes itself back, and applies the edit commands of a
/// "merge.conf" that an installer or an administrator drops into the storage directory. Missing or
/// unreadable files are answered with false, never thrown: the caller decides what they mean.
class CConfig : public CStringMap {
public:
    /// Either C string may be null, which leaves its text empty. An empty path means "no file".
    CConfig(const char* version, const char* build, const std::string& path);
    CConfig(const CConfig&) = default;
    ~CConfig() override = default;

    /// Replaces every entry with those of the file (a non-empty path becomes the stored path first), then
    /// applies the overrides. False, with the entries unchanged, when there is no path or the path is not
    /// a readable file (a directory included).
    virtual bool load(const std::string& path);

    /// Writes every entry in key order over the existing configuration file (a non-empty path becomes
    /// the stored path first). It never creates the file: false when there is none. The text goes to a
    /// temporary file beside it that then replaces it, so a failed write leaves the old file whole and
    /// answers false.
    virtual bool save(const std::string& path);

    /// Executes the commands of directory/merge.conf ("set", "add", "del"), applies the overrides and
    /// saves. The merge file is deleted only after a successful save, so edits that could not be stored
    /// are applied again at the next start. A missing merge file changes nothing.
    virtual bool merge(const std::string& directory);

    /// Makes every later load and merge move the key's value to the replacement key.
    void setOverride(const std::string& key, const std::string& replacement);

    std::string path() const { return m_path; }
    std::string version() const { return m_version; }
    std::string build() const { return m_build; }
    void setPath(const std::string& path) { m_path = path; }
    void setVersion(const char* version) { m_version = version == nullptr ? "" : version; }
    void setBuild(const char* build) { m_build = build == nullptr ? "" : build; }

    /// The name of the merge file inside its directory.
    static constexpr const char* kMergeFileName = "merge.conf";

protected:
    /// Moves each overridden key's first value to its replacement key and drops the overridden key.
    /// Keys made by a replacement are not replaced again, so overrides that form a cycle still end.
    void _applyOverrides();

private:
    /// Executes one merge command line; anything that is not a known command with a key does nothing.
    void _mergeLine(const std::string& line);

    std::string m_path;
    std::string m_build;
    std::string m_version;
    CStringMap m_overrides;
};

} // namespace tav

// CStat.h - file-system helpers: existence and type tests, removal, and filtered directory listings.
#pragma once

#include "standard/CDirEnt.h"

#include <string>
#include <vector>

namespace tav {

/// Static helpers on paths. The tests never throw (a path that cannot be examined counts as absent);
/// removals and listings throw a CException naming the path.
class CStat {
public:
    /// Which entries a listing keeps.
    enum FindKind { FIND_FILES = 0, FIND_DIRECTORIES = 1, FIND_ALL = 2 };

    virtual ~CStat() = default;

    /// True when the path is not empty and its file status can be read.
    static bool exists(const std::string& path);
    static bool isDirectory(const std::string& path);
    /// True when the path exists and is not a directory.
    static bool isFile(const std::string& path);

    /// Removes a file; throws with the system's error code when that fails.
    static void rm(const std::string& path);

    /// Removes an empty directory. A missing path is left alone; a file, or a directory that cannot be
    /// removed (not empty, no permission), throws.
    static void rmdir(const std::string& path);

    /// Lists the entries of one directory (not of its subdirectories) whose names match the wildcard
    /// pattern, case-sensitively, keeping the kind asked for. Entries come sorted by name, byte by byte,
    /// so that whatever reads them in order does so the same way on every file system. Each path is the
    /// directory text as given, '/' and the name.
    static void findFiles(const std::string& directory, const std::string& pattern,
                          std::vector<CDirEnt>& entries, FindKind kind = FIND_FILES);

    /// Removes every file of the directory whose name matches the pattern, in listing order; the first
    /// removal that fails throws and leaves the rest.
    static void rmFiles(const std::string& directory, const std::string& pattern);

    /// Looks for the directory path, then ../path, ../../path, ... with at most count tests (at least
    /// one). On success path becomes the form that was found; otherwise it is unchanged.
    static bool findDirectoryUp(std::string& path, int count);
};

} // namespace tav

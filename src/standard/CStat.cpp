// CStat.cpp - file-system helpers: existence and type tests, removal, and filtered directory listings.
#include "standard/CStat.h"

#include "standard/CThrowSite.h"
#include "standard/Platform.h"
#include "standard/tav_text.h"

#include <algorithm>
#include <filesystem>
#include <system_error>

namespace tav {

bool CStat::exists(const std::string& path) {
    return sys::fileStatus(path).exists;
}

bool CStat::isDirectory(const std::string& path) {
    return sys::fileStatus(path).isDirectory;
}

bool CStat::isFile(const std::string& path) {
    // A path whose status cannot be read has exists false, so it is not counted as a file.
    const sys::FileStatus status = sys::fileStatus(path);
    return status.exists && !status.isDirectory;
}

void CStat::rm(const std::string& path) {
    if (sys::removeFile(path))
        return;
    // lastError is read directly after the failed removal, before anything else can overwrite it.
    raise(TAV_STATIC_SITE("CStat::rm"), CMessage("Failed to remove file '%1'.") << path, CMessage(),
          sys::lastError());
}

void CStat::rmdir(const std::string& path) {
    // The status is checked first, so a missing path returns quietly, and a file throws without a
    // system error code.
    const sys::FileStatus status = sys::fileStatus(path);
    if (!status.exists)
        return;
    if (!status.isDirectory)
        raise(TAV_STATIC_SITE("CStat::rmdir"), CMessage("Cannot remove directory '%1'.") << path,
              CMessage("Path specification is a file."));
    if (sys::removeDirectory(path))
        return;
    raise(TAV_STATIC_SITE("CStat::rmdir"), CMessage("Cannot remove directory '%1'.") << path, CMessage(),
          sys::lastError());
}

void CStat::findFiles(const std::string& directory, const std::string& pattern, std::vector<CDirEnt>& entries,
                      FindKind kind) {
    // The check comes before entries is cleared, so this failure leaves the caller's vector
    // untouched; an enumeration failure further down leaves it empty.
    if (!isDirectory(directory))
        raise(TAV_STATIC_SITE("CStat::findFiles"), CMessage("Cannot stat '%1'.") << directory,
              CMessage("Not a directory."));
    entries.clear();

    std::vector<std::string> names;
    std::error_code error;
    // The error_code forms of construction and increment report failures instead of throwing; the
    // loop stops at the first one.
    std::filesystem::directory_iterator it(directory, error);
    for (const std::filesystem::directory_iterator end; !error && it != end; it.increment(error))
        names.push_back(it->path().filename().string());
    if (error)
        raise(TAV_STATIC_SITE("CStat::findFiles"),
              CMessage("Cannot enumerate files in directory '%1'.") << directory, CMessage(), error.value());
    // std::string comparison orders names byte by byte, with uppercase before lowercase, for
    // example "B" before "a".
    std::sort(names.begin(), names.end());

    for (const std::string& name : names) {
        // The '/' is added even when directory already ends in one, so "logs/" and "a.txt" give
        // "logs//a.txt".
        const std::string path = directory + "/" + name;
        const sys::FileStatus status = sys::fileStatus(path);
        // An entry that vanished or cannot be examined since the scan is not listed.
        if (!status.exists || !wildcard_match(pattern, name))
            continue;
        // A kind value outside the three enumerators keeps no entry.
        const bool wanted = kind == FIND_ALL || (kind == FIND_FILES && !status.isDirectory) ||
                            (kind == FIND_DIRECTORIES && status.isDirectory);
        if (wanted)
            entries.emplace_back(path, name, status.isDirectory);
    }
}

void CStat::rmFiles(const std::string& directory, const std::string& pattern) {
    std::vector<CDirEnt> files;
    // Only files are listed, so subdirectories whose names match the pattern stay in place.
    findFiles(directory, pattern, files, FIND_FILES);
    for (const CDirEnt& file : files)
        rm(file.path());
}

bool CStat::findDirectoryUp(std::string& path, int count) {
    std::string candidate = path;
    // With count 0 or below the path is still tested once. With count 3 and "conf", the tests are
    // "conf", "../conf" and "../../conf".
    for (int tests = 0; tests < std::max(count, 1); ++tests) {
        if (isDirectory(candidate)) {
            path = candidate;
            return true;
        }
        candidate = "../" + candidate;
    }
    return false;
}

} // namespace tav

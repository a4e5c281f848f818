// CFileLoader.h - reads the whole of a regular file the user names, up to a limit, and words its failure.
#pragma once

#include <cstddef>
#include <string>

namespace tav {

/// Every file the user names to be read whole (a document to open, a boot file to import, the bytes of a
/// value) is read here, so that one failure reads the same whichever command met it, as a write's does
/// through CFileReplacer. Only a regular file is read: a directory is no file, a pipe or a device may be
/// read without end, and a pipe that nothing writes to would hold the program until something did. A file
/// longer than the limit is refused rather than cut, since a part of it would be taken for the whole.
class CFileLoader {
public:
    /// The file's bytes, at most `limit` of them. A failure throws, the system's text as the reason where
    /// the system gave one: "Cannot open file '<file>' for reading." (with "Not a regular file." for what
    /// exists but is no regular file), "Cannot read file '<file>'." for a read that failed, and for a file
    /// of more than `limit` bytes with "The file is larger than <limit> bytes.".
    static std::string load(const std::string& fileName, size_t limit);
};

} // namespace tav

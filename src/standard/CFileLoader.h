// CFileLoader.h - reads the whole of a regular file the user names, up to a limit, and words its failure.
#pragma once

#include "standard/CMessage.h"

#include <cstddef>
#include <string>

namespace tav {

/// Every file the user names to be read whole (a document to open, a boot file to import, the bytes of a
/// value, a value file an expression reads) is read here, so that one failure reads the same whichever
/// command met it, as a write's does through CFileReplacer. Only a regular file is read: a directory is no
/// file, a pipe or a device may be read without end, and a pipe that nothing writes to would hold the
/// program until something did. A file longer than the limit is refused rather than cut, since a part of it
/// would be taken for the whole.
class CFileLoader {
public:
    /// What a reading gave.
    struct Result {
        enum class Step {
            /// Nothing failed: `content` is the whole file.
            None,
            /// The file could not be opened, or is no regular file (no system error then).
            Open,
            /// Reading it failed.
            Read,
            /// It holds more than the limit.
            TooLong,
        };
        Step step = Step::None;
        /// The system's error code of the failure; 0 where the system gave none.
        int error = 0;
        std::string content;
        bool ok() const { return step == Step::None; }
    };

    /// Reads the file, at most `limit` bytes of it; never throws.
    static Result read(const std::string& fileName, size_t limit);
    /// The reason of a failed reading, a sentence ending in a period: the system's text of the error with
    /// the period added ("No such file or directory."), "Not a regular file." for what exists but is no
    /// regular file, "The file is larger than <limit> bytes." for a file too long; empty otherwise.
    static CMessage reason(const Result& result, size_t limit);

    /// The file's bytes, at most `limit` of them. A failure throws with reason(): "Cannot open file
    /// '<file>' for reading." and "Cannot read file '<file>'." (a read that failed, or a file of more than
    /// `limit` bytes).
    static std::string load(const std::string& fileName, size_t limit);
};

} // namespace tav

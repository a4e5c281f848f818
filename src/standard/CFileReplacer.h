// CFileReplacer.h - writes a whole file through a temporary file beside it, so that the file is either
// the old one or the new one, never half of it.
#pragma once

#include <cstddef>
#include <string>

namespace tav {

/// A document or a boot file is written in one step: the bytes go to a new temporary file in the target's
/// directory, which is flushed to the device, closed and then renamed over the target. A failure at any
/// step removes the temporary file and leaves the target as it was. A target that is a symbolic link is
/// written where the link points, so the link stays; an existing target keeps its permission bits. An
/// existing file the user may not write is left alone, though its directory would let a new file take its
/// place: a read-only file says that it is to stay as it is.
class CFileReplacer {
public:
    /// The step that failed.
    enum class Step {
        /// Nothing failed.
        None,
        /// The target exists and the user may not write it; nothing was made.
        Access,
        /// No new file could be made in the target's directory.
        Create,
        /// Writing, flushing, closing or renaming the temporary file failed.
        Write,
    };
    struct Result {
        Step step = Step::None;
        /// The system's error code of the failure (sys::errorText tells it).
        int error = 0;
        /// The bytes written: all of them when nothing failed.
        size_t size = 0;
        /// The directory the new file is made in: the target's, or the one a symbolic link leads into
        /// ("." for a bare file name). A failure to create names it, not the directory of the link.
        std::string directory;
        bool ok() const { return step == Step::None; }
    };

    /// Writes the bytes as the file's whole content; a new file gets the mode's permission bits.
    static Result write(const std::string& fileName, const void* data, size_t size, unsigned mode = 0644);

    /// Throws the failure of a write of the file, worded here once for every writer (Save and Generate
    /// alike), so that one failure reads the same whoever met it: "Cannot write file '<file>'." for an
    /// existing file the user may not write (with that reason) and for a write that failed, "Cannot create
    /// a file in directory '<directory>'." when no new file could be made, the directory named by the
    /// absolute path the system reached it by (sys::reachedPath); the system's text is the reason. Does
    /// nothing when nothing failed.
    static void raiseFailure(const std::string& fileName, const Result& result);
};

} // namespace tav

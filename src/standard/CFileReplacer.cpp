// CFileReplacer.cpp - writes a whole file through a temporary file beside it, so that the file is either
// the old one or the new one, never half of it.
#include "standard/CFileReplacer.h"

#include "standard/CThrowSite.h"
#include "standard/Platform.h"

#include <filesystem>
#include <random>
#include <system_error>

namespace tav {

namespace {

/// The file a chain of symbolic links ends at; the name itself when it is none (or the chain is too
/// long to follow, where the rename fails in its place rather than writing somewhere unexpected).
std::string finalTarget(const std::string& fileName) {
    std::filesystem::path path(fileName);
    for (int depth = 0; depth < 40; ++depth) {
        std::error_code error;
        if (!std::filesystem::is_symlink(path, error))
            return path.string();
        const std::filesystem::path target = std::filesystem::read_symlink(path, error);
        if (error)
            return path.string();
        path = target.is_absolute() ? target : path.parent_path() / target;
    }
    return fileName;
}

} // namespace

CFileReplacer::Result CFileReplacer::write(const std::string& fileName, const void* data, size_t size,
                                           unsigned mode) {
    const std::string target = finalTarget(fileName);
    Result result;
    result.directory = std::filesystem::path(target).parent_path().string();
    if (result.directory.empty())
        result.directory = ".";
    const sys::FileStatus existing = sys::fileStatus(target);
    if (existing.exists && !existing.isDirectory) {
        if (!sys::mayWrite(target)) {
            result.step = Step::Access;
            result.error = sys::lastError();
            return result;
        }
        mode = existing.mode;
    }

    // A name of the target's own directory, so that the rename replaces the target in one step.
    std::random_device random;
    std::string temporary;
    int handle = -1;
    for (int attempt = 0; attempt < 16 && handle < 0; ++attempt) {
        temporary = target + ".part-" + std::to_string(random());
        sys::setLastError(0);
        handle = sys::createNewFile(temporary, mode);
        // Taken before the look at the name, which sets an error of its own ("no such file").
        result.error = sys::lastError();
        if (handle < 0 && !sys::fileStatus(temporary).exists)
            break;
    }
    if (handle < 0) {
        result.step = Step::Create;
        return result;
    }

    result.error = 0;
    if (sys::writeFile(handle, data, size) != size || !sys::syncFile(handle))
        result.error = sys::lastError();
    if (!sys::closeFile(handle) && result.error == 0)
        result.error = sys::lastError();
    if (result.error == 0) {
        std::error_code renameError;
        std::filesystem::rename(temporary, target, renameError);
        result.error = renameError.value();
    }
    if (result.error == 0) {
        result.size = size;
        return result;
    }
    sys::removeFile(temporary);
    result.step = Step::Write;
    return result;
}

void CFileReplacer::raiseFailure(const std::string& fileName, const Result& result) {
    switch (result.step) {
    case Step::None:
        return;
    case Step::Access:
        raise(TAV_STATIC_SITE("CFileReplacer::write"), CMessage("Cannot write file '%1'.") << fileName,
              CMessage("The existing file is not writable."), result.error);
    case Step::Create:
        // The step that failed is making a new file in the target's directory, so the directory is named,
        // as the system reached it: "lnk/../nodir" is no directory beside the link when the link leads
        // elsewhere.
        raise(TAV_STATIC_SITE("CFileReplacer::write"),
              CMessage("Cannot create a file in directory '%1'.") << sys::reachedPath(result.directory),
              CMessage(), result.error);
    case Step::Write:
        break;
    }
    raise(TAV_STATIC_SITE("CFileReplacer::write"), CMessage("Cannot write file '%1'.") << fileName,
          CMessage(), result.error);
}

} // namespace tav

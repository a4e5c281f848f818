// CFileLoader.cpp - reads the whole of a regular file the user names, up to a limit, and words its failure.
#include "standard/CFileLoader.h"

#include "standard/CThrowSite.h"
#include "standard/Platform.h"

namespace tav {

std::string CFileLoader::load(const std::string& fileName, size_t limit) {
    const int handle = sys::openRegularFile(fileName);
    if (handle < 0) {
        // The system has no code for what exists but is no regular file: that reason is this reader's own.
        const int error = sys::lastError();
        raise(TAV_STATIC_SITE("CFileLoader::load"),
              CMessage("Cannot open file '%1' for reading.") << fileName,
              error != 0 ? CMessage() : CMessage("Not a regular file."), error);
    }
    std::string content;
    const bool read = sys::readFile(handle, limit, content);
    const int error = sys::lastError();
    sys::closeFile(handle);
    if (!read)
        raise(TAV_STATIC_SITE("CFileLoader::load"), CMessage("Cannot read file '%1'.") << fileName,
              CMessage(), error);
    // The reading stops one byte past the limit, which tells a file that is too long from one that fits.
    if (content.size() > limit)
        raise(TAV_STATIC_SITE("CFileLoader::load"), CMessage("Cannot read file '%1'.") << fileName,
              CMessage("The file is larger than %1 bytes.") << limit);
    return content;
}

} // namespace tav

// CFileLoader.cpp - reads the whole of a regular file the user names, up to a limit, and words its failure.
#include "standard/CFileLoader.h"

#include "standard/CException.h"
#include "standard/CThrowSite.h"
#include "standard/Platform.h"

namespace tav {

CFileLoader::Result CFileLoader::read(const std::string& fileName, size_t limit) {
    Result result;
    const int handle = sys::openRegularFile(fileName);
    if (handle < 0) {
        result.step = Result::Step::Open;
        result.error = sys::lastError();
        return result;
    }
    const bool read = sys::readFile(handle, limit, result.content);
    result.error = read ? 0 : sys::lastError();
    sys::closeFile(handle);
    // The reading stops one byte past the limit, which tells a file that is too long from one that fits.
    if (!read)
        result.step = Result::Step::Read;
    else if (result.content.size() > limit)
        result.step = Result::Step::TooLong;
    if (!result.ok())
        result.content.clear();
    return result;
}

CMessage CFileLoader::reason(const Result& result, size_t limit) {
    // The system has no code for what exists but is no regular file, nor for a file too long: those reasons
    // are this reader's own.
    if (result.step == Result::Step::TooLong)
        return CMessage("The file is larger than %1 bytes.") << limit;
    if (result.error != 0)
        return CMessage("%1") << CException::systemErrorText(result.error);
    if (result.step == Result::Step::Open)
        return CMessage("Not a regular file.");
    return CMessage();
}

std::string CFileLoader::load(const std::string& fileName, size_t limit) {
    Result result = read(fileName, limit);
    if (result.step == Result::Step::Open)
        raise(TAV_STATIC_SITE("CFileLoader::load"),
              CMessage("Cannot open file '%1' for reading.") << fileName, reason(result, limit),
              result.error);
    if (!result.ok())
        raise(TAV_STATIC_SITE("CFileLoader::load"), CMessage("Cannot read file '%1'.") << fileName,
              reason(result, limit), result.error);
    return std::move(result.content);
}

} // namespace tav

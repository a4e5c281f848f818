// Platform.cpp - the thin layer over the operating system: error codes and texts, thread ids, paths.
#include "standard/Platform.h"

#include <cerrno>
#include <cstring>
#include <fcntl.h>
#include <sys/stat.h>
#include <sys/syscall.h>
#include <unistd.h>

namespace tav::sys {

int lastError() { return errno; }

void setLastError(int code) { errno = code; }

std::string errorText(int code) {
    // strerrordesc_np returns null for codes the system does not know, where strerror would invent
    // a text of its own.
    const char* text = strerrordesc_np(code);
    if (text == nullptr)
        return "Unknown error code " + std::to_string(code);
    std::string result(text);
    while (!result.empty() && (result.back() == '\n' || result.back() == '\r'))
        result.pop_back();
    return result;
}

uint32_t currentThreadId() { return static_cast<uint32_t>(::gettid()); }

std::string joinPath(const std::string& directory, const std::string& name) {
    if (directory.empty() || (!name.empty() && name.front() == '/'))
        return name;
    if (directory.back() == '/')
        return directory + name;
    return directory + '/' + name;
}

// ---- New files with exact permission bits (key files) ----

int createNewFile(const std::string& path, unsigned mode) {
    int handle = ::open(path.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC, static_cast<mode_t>(mode));
    if (handle < 0)
        return -1;
    // The process's umask may have taken bits away; the caller asked for exactly these.
    if (::fchmod(handle, static_cast<mode_t>(mode)) != 0) {
        int error = errno;
        ::close(handle);
        ::unlink(path.c_str());
        errno = error;
        return -1;
    }
    return handle;
}

size_t writeFile(int handle, const void* data, size_t size) {
    errno = 0;
    ssize_t written = ::write(handle, data, size);
    if (written < 0)
        return 0;
    if (static_cast<size_t>(written) < size && errno == 0)
        errno = EIO;
    return static_cast<size_t>(written);
}

bool closeFile(int handle) { return ::close(handle) == 0; }

} // namespace tav::sys

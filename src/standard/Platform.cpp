// Platform.cpp - the thin layer over the operating system: error codes and texts, thread ids, paths.
#include "standard/Platform.h"

#include <cerrno>
#include <cstring>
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

} // namespace tav::sys

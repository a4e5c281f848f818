// CThrowSite.cpp - where an exception is thrown, and the one way to fill and throw it.
#include "standard/CThrowSite.h"

#include <cstdlib>
#include <cxxabi.h>
#include <memory>

namespace tav {

std::string demangle(const char* mangled) {
    int status = 0;
    // __cxa_demangle allocates its result with malloc, so the unique_ptr frees it with std::free
    // on every return; a nonzero status or a null result hands back the mangled text unchanged.
    std::unique_ptr<char, void (*)(void*)> name(abi::__cxa_demangle(mangled, nullptr, nullptr, &status),
                                                std::free);
    if (status != 0 || !name)
        return mangled;
    return name.get();
}

void fillException(CException& e, const CThrowSite& site, const CMessage& message, const CMessage& reason,
                   int32_t errorCode, int32_t severity) {
    // Each site field and each argument goes to its own setter; the error code and severity come
    // from the caller, not from the site.
    e.setClassName(site.className);
    e.setFile(site.file);
    e.setLine(site.line);
    e.setMessage(message);
    e.setErrorCode(errorCode);
    e.setReason(reason);
    e.setModule(site.module);
    e.setOrigin(site.origin);
    e.setSeverity(severity);
    e.setObject(site.object);
}

} // namespace tav

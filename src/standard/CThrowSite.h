// CThrowSite.h - where an exception is thrown, and the one way to fill and throw it.
#pragma once

#include "standard/CException.h"

#include <string>
#include <typeinfo>

namespace tav {

/// The demangled name of a type as the run-time type information gives it.
std::string demangle(const char* mangled);

template <class T> std::string typeName() {
    return demangle(typeid(T).name());
}

/// Where a throw happens: the thrower's class name ("static" in static and free functions), the source
/// file and line, the module name of the library whose code throws, the qualified name of the throwing
/// operation, and the throwing object.
struct CThrowSite {
    std::string className;
    const char* file;
    int line;
    const char* module;
    const char* origin;
    void* object;
};

/// Fills an exception in the system's fixed order: class, file and line, message, error code, reason,
/// module, origin, severity, object.
void fillException(CException& e, const CThrowSite& site, const CMessage& message, const CMessage& reason,
                   int32_t errorCode = 0, int32_t severity = SEVERITY_ERROR);

/// Fills an exception of type E and throws it by value.
template <class E = CException>
[[noreturn]] void raise(const CThrowSite& site, const CMessage& message, const CMessage& reason = CMessage(),
                        int32_t errorCode = 0, int32_t severity = SEVERITY_ERROR) {
    E e;
    fillException(e, site, message, reason, errorCode, severity);
    throw e;
}

template <class T> void* throwingObject(const T* object) {
    return const_cast<void*>(static_cast<const void*>(object));
}

} // namespace tav

namespace tav::detail {

/// Compiles only at include level 0: TAV_SITE and TAV_STATIC_SITE take the module name of the library
/// that compiles the source file, which is wrong for code in a header (templates and inline functions
/// are compiled into every library that includes them, and the linker keeps one copy).
template <int IncludeLevel> constexpr bool siteInSourceFile() {
    static_assert(IncludeLevel == 0,
                  "TAV_SITE and TAV_STATIC_SITE belong in .cpp files; headers use TAV_MODULE_SITE and "
                  "TAV_MODULE_STATIC_SITE with the module written out");
    return true;
}

} // namespace tav::detail

/// A throw site in a static member or free function of a header: the module name is given.
#define TAV_MODULE_STATIC_SITE(module, origin)                                                               \
    ::tav::CThrowSite {                                                                                      \
        "static", __FILE__, __LINE__, module, origin, nullptr                                                \
    }

/// A throw site in a member function of a header (template or inline): the module name is given.
#define TAV_MODULE_SITE(module, origin)                                                                      \
    ::tav::CThrowSite {                                                                                      \
        ::tav::typeName<decltype(this)>(), __FILE__, __LINE__, module, origin, ::tav::throwingObject(this)   \
    }

/// A throw site in a static member or free function of a .cpp file; the module is the library's.
#define TAV_STATIC_SITE(origin)                                                                              \
    (static_cast<void>(::tav::detail::siteInSourceFile<__INCLUDE_LEVEL__>()),                                \
     TAV_MODULE_STATIC_SITE(TAV_MODULE_NAME, origin))

/// A throw site in a member function of a .cpp file: the class name is the type of `this`, the object is
/// `this`, the module is the library's.
#define TAV_SITE(origin)                                                                                     \
    (static_cast<void>(::tav::detail::siteInSourceFile<__INCLUDE_LEVEL__>()),                                \
     TAV_MODULE_SITE(TAV_MODULE_NAME, origin))

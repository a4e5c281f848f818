// CModuleName.h - the module name that failures of a foundation template instance carry.
#pragma once

namespace tav {

/// The module name of the failures that a foundation template (CGeneralPtr) raises for pointee T.
/// Code in a header cannot take the name of the library that compiles it: the same instance is
/// compiled into several libraries and the linker keeps one of them. So each instance gets its name
/// from this trait, which is "standard" unless the library that provides T specializes it next to T:
///
///     template <> struct tav::CModuleName<COption> { static constexpr const char* value = "vornalix"; };
///
/// The specialization must be visible wherever the instance is used, so it belongs in T's header.
template <class T> struct CModuleName { static constexpr const char* value = "standard"; };

} // namespace tav

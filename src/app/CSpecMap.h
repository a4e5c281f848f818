// CSpecMap.h - the loaded protocol definitions by spec name, as start-up hands them to the main window.
#pragma once

#include <map>
#include <string>

namespace tav {

class CDocsisContext;

/// Spec name -> the context loaded from its spec file, in byte order of the names (the order the
/// new-document dialog lists them in). The map does not own the contexts.
using CSpecMap = std::map<std::string, CDocsisContext*>;

} // namespace tav

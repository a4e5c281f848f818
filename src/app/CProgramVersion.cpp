// CProgramVersion.cpp - the version text and source revision that the program reports about itself.
#include "app/CProgramVersion.h"

// The build system passes the revision to this one file, so a new commit recompiles nothing else.
#ifndef VORNALIX_REVISION
#define VORNALIX_REVISION "unknown"
#endif

namespace tav {

std::string CProgramVersion::revision() {
    return VORNALIX_REVISION;
}

} // namespace tav

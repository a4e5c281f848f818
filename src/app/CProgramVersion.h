// CProgramVersion.h - the version text and source revision that the program reports about itself.
#pragma once

#include <string>

namespace tav {

/// What the About box, the usage banner and the controller tell about this build.
class CProgramVersion {
public:
    static std::string version() { return "1.1"; }
    /// The source revision the build was made from, or "unknown" outside a checkout.
    static std::string revision();
};

} // namespace tav

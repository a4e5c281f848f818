// PluginScript.h - what the scripted test plug-ins do and what they were asked to do, shared by the
// plug-in tests and the test plug-in libraries.
#pragma once

#include <cstdint>
#include <map>
#include <string>
#include <vector>

namespace tav::test {

/// The answers of one scripted plug-in.
struct PluginRole {
    std::string dependencies;
    uint8_t runOrder = 0;
    int32_t init = 0;
    int32_t run = 0;
};

/// A test fills in the roles; each plug-in reaches the script through the controller that loaded it and
/// appends its calls as "<name>.<call>" ("A.init", "B.destroyed").
struct PluginScript {
    /// By plug-in name; a plug-in without a role takes the defaults.
    std::map<std::string, PluginRole> roles;
    std::vector<std::string> calls;
};

} // namespace tav::test

// ScriptedPlugin.cpp - a test plug-in library whose name is its file's name without ".so" and whose
// answers come from the test's plug-in script, so that copies of one library play several plug-ins.
#include "PluginScript.h"
#include "extended/CMasterController.h"
#include "extended/CPlugin.h"

#include <dlfcn.h>

#include <string>

namespace {

using tav::test::PluginRole;
using tav::test::PluginScript;

// Plays whichever plug-in the test's script describes under this object's name, so several copies
// of one library can act as differently behaving plug-ins. Each lifecycle call appends "name.call"
// to the script's call list, so a test can check the order in which the controller drove its
// plug-ins.
class ScriptedPlugin : public CPlugin {
public:
    explicit ScriptedPlugin(const std::string& name) : m_name(name) {}
    // The "destroyed" entry is only recorded while the controller is still set, because note()
    // reaches the script through it.
    ~ScriptedPlugin() override { note("destroyed"); }

    bool load(const std::list<CPlugin*>&) override {
        note("load");
        return true;
    }
    int32_t init() override {
        // The result comes from the script, so a test can make init fail for just one named
        // plug-in.
        note("init");
        return role().init;
    }
    void fini() override { note("fini"); }
    uint8_t runOrder() override { return role().runOrder; }
    int32_t run() override {
        note("run");
        return role().run;
    }
    void stop() override { note("stop"); }
    std::string version() override { return "1"; }
    std::string description() override { return "A plug-in that follows the test's script."; }
    std::string name() override { return m_name; }
    int32_t status() override { return 0; }
    std::string statusText() override { return std::string(); }
    // A plug-in missing from the script gets a default-constructed PluginRole, so its
    // dependencies, run order and init/run results are whatever that default holds.
    std::string dependencies() override { return role().dependencies; }
    // A copy answers only to its own file-derived name, which lets a test build a dependency chain
    // from copies of the same library.
    bool provides(const std::string& name) override { return name == m_name; }
    void setController(CMasterController* controller) override { m_controller = controller; }
    CMasterController* controller() override { return m_controller; }
    void setLibrary(void* library) override { m_library = library; }
    void* library() override { return m_library; }

private:
    // The test controller returns the address of its PluginScript as an integer from
    // optionalServiceA, and this casts it back; before setController there is no script.
    PluginScript* script() const {
        return m_controller == nullptr ? nullptr
                                       : reinterpret_cast<PluginScript*>(m_controller->optionalServiceA());
    }
    // Returns the role by value, so changes to the script after this call do not reach the copy.
    PluginRole role() const {
        PluginScript* found = script();
        if (found == nullptr)
            return PluginRole();
        const auto it = found->roles.find(m_name);
        return it == found->roles.end() ? PluginRole() : it->second;
    }
    // For example, a copy named "first" calling init appends "first.init".
    void note(const char* call) const {
        if (PluginScript* found = script())
            found->calls.push_back(m_name + "." + call);
    }

    std::string m_name;
    CMasterController* m_controller = nullptr;
    void* m_library = nullptr;
};

/// The library's own file name without its directory and its ".so".
std::string libraryName() {
    // dladdr on this function's own address finds the shared object that holds it, so each copy of
    // the library learns its own file name; for example "/tmp/p/first.so" gives "first".
    Dl_info info{};
    if (::dladdr(reinterpret_cast<void*>(&libraryName), &info) == 0 || info.dli_fname == nullptr)
        return "unknown";
    std::string name = info.dli_fname;
    // When there is no '/', find_last_of returns npos, and npos + 1 wraps to 0, so the whole name
    // is kept.
    name = name.substr(name.find_last_of('/') + 1);
    // When there is no ".so", rfind returns npos and the whole name is kept.
    return name.substr(0, name.rfind(".so"));
}

} // namespace

extern "C" CPlugin* pluginCreator() {
    return new ScriptedPlugin(libraryName());
}

// Deleting here keeps the delete in the same library that did the new.
extern "C" void pluginDestroyer(CPlugin* plugin) {
    delete plugin;
}

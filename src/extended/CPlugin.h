// CPlugin.h - the interface that plug-in libraries implement, and the two functions they export.
#pragma once

#include <cstdint>
#include <list>
#include <string>

class CMasterController;

/// A plug-in object made by its library's exported "pluginCreator" and destroyed by its
/// "pluginDestroyer". The order of the virtual operations is the binary interface between the
/// application and separately built libraries: new operations go at the end, never between.
class CPlugin {
public:
    /// Plug-ins are destroyed only through their library's destroyer.
    virtual ~CPlugin() = default;

    /// Receives every plug-in created in the current loading pass; false leaves the pass.
    virtual bool load(const std::list<CPlugin*>& loaded) = 0;
    /// 0 on success; negative for a failure to report, positive for one to drop silently.
    virtual int32_t init() = 0;
    /// Ends the plug-in's work before it is unloaded.
    virtual void fini() = 0;
    /// Plug-ins run from the lowest rank to the highest and stop in the opposite order.
    virtual uint8_t runOrder() = 0;
    /// 0 on success.
    virtual int32_t run() = 0;
    virtual void stop() = 0;
    /// The plug-in's version text, for its own reports.
    virtual std::string version() = 0;
    /// A one-line description, for its own reports.
    virtual std::string description() = 0;
    virtual std::string name() = 0;
    /// The plug-in's own state code, for its own reports.
    virtual int32_t status() = 0;
    /// The plug-in's own state text, for its own reports.
    virtual std::string statusText() = 0;
    /// A comma list of names of plug-ins it requires; empty for none.
    virtual std::string dependencies() = 0;
    /// True when the plug-in satisfies a dependency of that name.
    virtual bool provides(const std::string& name) = 0;
    virtual void setController(CMasterController* controller) = 0;
    virtual CMasterController* controller() = 0;
    virtual void setLibrary(void* library) = 0;
    virtual void* library() = 0;
};

/// The signatures of the two functions every plug-in library exports with C linkage.
extern "C" {
using CPluginCreator = CPlugin* (*)();
using CPluginDestroyer = void (*)(CPlugin*);
}

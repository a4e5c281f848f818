// CMasterController.h - the application object: configuration, log, directories, shared key, plug-ins.
#pragma once

#include "exp_eval/CExpEval.h"
#include "exp_eval/CIExpEvalHost.h"
#include "extended/CConfig.h"
#include "extended/CExceptionFacade.h"
#include "extended/CIExceptionHost.h"
#include "extended/CLog.h"
#include "standard/CGeneralPtr.h"
#include "standard/CHexStore.h"
#include "standard/CMessageStore.h"
#include "standard/CMultiPtr.h"
#include "standard/CNRMutex.h"
#include "standard/CStringMap.h"
#include "standard/CTaskRegistry.h"

#include <condition_variable>
#include <cstddef>
#include <cstdint>
#include <list>
#include <memory>
#include <mutex>
#include <string>

namespace tav {
class CConfigNames;
}
class CPlugin;

/// The configuration store as the controller hands it out: the controller owns and deletes it, every
/// access through the pointer holds the store's mutex.
using CConfigPtr = tav::CGeneralPtr<tav::CConfig, tav::CMTNotOwnerPolicy, tav::CMethodLockPolicy>;
using CTaskRegistryPtr = tav::CGeneralPtr<CTaskRegistry, tav::CMTOwnerPolicy, tav::CMethodLockPolicy>;
using CStringMapPtr = tav::CGeneralPtr<tav::CStringMap, tav::CMTOwnerPolicy, tav::CMethodLockPolicy>;

/// The one object through which every part of an application reaches the application's services. An
/// application derives its controller from it and supplies the services the base declares pure (the
/// configuration store, the log, the key catalogue, the display name); the base keeps what every
/// application shares: cached directories, the host name, per-thread exception stacks, the task
/// registry, the message catalogue, the shared server key, registered query responses and plug-ins.
class CMasterController : public CIExceptionHost, public tav::CIExpEvalHost {
public:
    CMasterController();
    CMasterController(const CMasterController&) = delete;
    CMasterController& operator=(const CMasterController&) = delete;
    /// Deletes the per-thread exception stacks; plug-ins stay loaded (see unloadPlugins).
    ~CMasterController() override;

    virtual int32_t typeCode() const { return 6; }

    /// The framework's full start-up: sockets and host name, configuration file, merge file, log,
    /// settings and message catalogue, key file, plug-ins. Each step runs only when the one before
    /// returned; a failure ends the sequence and reaches the caller with the earlier effects kept.
    virtual int32_t initialize();

    virtual CConfigPtr config() = 0;
    virtual CConfigPtr& configRef() = 0;
    CLog& log() override = 0;
    virtual CLog*& logRef() = 0;
    /// The application's one expression evaluator, made on first use with this controller as its host.
    virtual tav::CExpEval& evaluator();
    virtual tav::CExpEval*& evaluatorRef();
    virtual tav::CConfigNames& configNames() = 0;
    virtual intptr_t optionalServiceA() = 0;
    virtual std::string applicationName() = 0;

    /// The calling thread's exception stack, made on the thread's first request; it lives as long as
    /// the controller.
    CExceptionFacade* exceptionFacade() override;

    virtual CTaskRegistryPtr taskRegistry();
    virtual intptr_t optionalServiceB() = 0;
    virtual intptr_t optionalServiceC() = 0;
    virtual intptr_t optionalServiceD() = 0;
    virtual intptr_t optionalServiceE() = 0;

    /// Each directory is computed on first use and then kept, whatever later happens to the
    /// configuration.
    virtual std::string applicationDirectory();
    /// "system.storage.path" when set, else the application directory.
    virtual std::string storagePath();
    /// The application directory and "/plugins".
    virtual std::string pluginsDirectory();
    virtual std::string homeDirectory();
    /// Where spec files are read from when no definitions directory is given.
    virtual std::string definitionsDirectory();
    /// "system.db.path" under the application directory when the key is present, else the storage path.
    virtual std::string databasePath();

    // ---- Start-up steps ----

    /// Socket start-up (nothing to do here) and the host name ("<unknown>" when the system cannot tell).
    void init();
    /// Loads the configuration store from its own path; throws when that fails.
    void readConfig(tav::CConfig& config);

    // ---- Services and state ----

    const std::string& hostName() const { return m_hostName; }
    int32_t index() const { return m_index; }
    const tav::CMessageStore& messageStore() const override { return m_messageStore; }
    tav::CMessageStore& messageStore() { return m_messageStore; }

    /// The program name the log was made with, cached at first use.
    std::string programName();
    int32_t configureLog();
    int32_t cleanupSockets() { return 0; }

    /// Waits until the controller's event is signalled; it stays signalled once set.
    int32_t wait();
    int32_t signal();

    /// The shared server key: "system.shared_key" as hex text. Without one, a warning (naming the key,
    /// never its value) and the catalogue's default for the setting. The key never reaches a log.
    const tav::CHexStore& sharedKey() override;

    /// True when the shared key in use came from the catalogue's default rather than the configuration;
    /// files that operators rely on must never be keyed with it.
    bool sharedKeyIsDefault() const { return m_sharedKeyIsDefault; }

    /// Makes sure at least 2048 files can be open at once; a limit of 0 throws. Returns the new limit of
    /// open files, or -1.
    int32_t setOpenFileLimit(int32_t limit);

    /// Fills the map with the platform description: "platform", "name", "index", "version", "build" and
    /// the description extras.
    void describePlatform(tav::CStringMap& map);
    /// Adds the entries to the description extras, replacing equal keys.
    void addDescription(const tav::CStringMap& map);

    /// True for a name that begins with "query_" or "config_" within the given length.
    static bool isQueryName(const char* text, size_t length);
    void registerQueryResponse(const std::string& name, const std::string& response);
    /// Looks the name up by its first 256 characters at most; never throws.
    bool queryResponse(const char* name, size_t length, std::string& response);
    void unregisterQuery(const std::string& name);

    /// The directory of an executable path: the text before its last '/' (or, failing that, its last
    /// backslash); the whole path when it has neither.
    static std::string directoryOf(const std::string& path);

    // ---- Evaluator host ----

    void logMessage(int32_t level, const tav::CMessage& message, int32_t errorCode) override;

    // ---- Plug-ins ----

    std::list<CPlugin*> plugins() const { return m_plugins; }
    std::list<CPlugin*> findPlugins(const std::string& name) const;
    void runPlugins();
    void stopPlugins();
    void unloadPlugins();
    void setKeepLibraries(int32_t flag) { m_keepLibraries = flag; }

protected:
    void _initSettings();
    void _setupKeyFile();
    void _changeRoot();
    void _dropPrivileges();

    void _loadPlugins(tav::CConfig& config);
    std::string _expandPluginList(const std::string& text);
    CPlugin* _loadPlugin(const std::string& name);
    void _initPlugins(std::list<CPlugin*>& pending);
    bool _dependenciesMet(const std::string& dependencies, const std::list<CPlugin*>& plugins) const;
    std::list<CPlugin*> _findPlugins(const std::string& name, const std::list<CPlugin*>& plugins) const;
    void _unloadPlugin(CPlugin* plugin);
    void _reportPlugins();

private:
    /// A configuration value read through the locked pointer; the default when absent or empty.
    std::string _setting(const std::string& key, const std::string& defaultValue);

    tav::CNRMutex m_mutex;
    tav::CStringMap m_queries;
    std::mutex m_eventMutex;
    std::condition_variable m_eventCondition;
    bool m_eventSignalled = false;
    std::list<CPlugin*> m_plugins;
    std::string m_hostName;
    std::string m_applicationDirectory;
    std::string m_storagePath;
    std::string m_definitionsDirectory;
    std::string m_pluginsDirectory;
    std::string m_homeDirectory;
    std::string m_databasePath;
    std::string m_programName;
    int32_t m_index = 0;
    tav::CHexStore m_sharedKey{16, "-"};
    bool m_sharedKeyIsDefault = false;
    tav::CMessageStore m_messageStore;
    tav::CMultiPtr<CExceptionFacade*, tav::CNRMutex> m_facades{"extended"};
    int32_t m_keepLibraries = 0;
    CStringMapPtr m_descriptionExtras{new tav::CStringMap()};
    CTaskRegistryPtr m_taskRegistry{new CTaskRegistry()};
    std::unique_ptr<tav::CExpEval> m_evaluatorOwner;
    tav::CExpEval* m_evaluator = nullptr;
};

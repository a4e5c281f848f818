// CMasterController.cpp - the controller base: start-up, directories, shared key, queries, platform.
#include "extended/CMasterController.h"

#include "extended/CConfigNames.h"
#include "extended/CPlugin.h"
#include "security/CBlowfish.h"
#include "standard/CGuard.h"
#include "standard/CStat.h"
#include "standard/CThrowSite.h"
#include "standard/Platform.h"
#include "standard/tav_text.h"

#include <dlfcn.h>
#include <sys/resource.h>
#include <sys/utsname.h>
#include <unistd.h>

#include <algorithm>
#include <climits>
#include <cstring>
#include <set>
#include <vector>

using tav::CMessage;

namespace {

/// The longest prefix of a query name that the registry compares.
constexpr size_t kQueryNameLimit = 256;

/// The least number of files the application wants to be able to open at once.
constexpr rlim_t kOpenFileLimit = 2048;

/// The path of the running executable, or the empty text when the system cannot tell.
std::string executablePath() {
    // readlink does not add a terminator, so the string is built from the length it returns. A
    // failed or empty read gives the empty text; applicationDirectory then stays empty and is
    // retried on its next call.
    std::vector<char> buffer(PATH_MAX + 1);
    const ssize_t length = ::readlink("/proc/self/exe", buffer.data(), buffer.size() - 1);
    if (length <= 0)
        return std::string();
    return std::string(buffer.data(), static_cast<size_t>(length));
}

} // namespace

CMasterController::CMasterController() = default;

// Deletes every facade still held by the store that exceptionFacade fills with new.
CMasterController::~CMasterController() {
    while (!m_facades.empty())
        delete m_facades.pop();
}

// Every setting read in this file passes through here, with the default supplied by the caller.
std::string CMasterController::_setting(const std::string& key, const std::string& defaultValue) {
    return config()->get(key, defaultValue);
}

// The order is required. The configuration is read before anything consults it. The log is
// configured before the steps that write to it. The key file and plug-ins are set up before the
// root and privilege steps. Plug-ins are reported last, once initialisation has settled which ones
// stay. Failures surface as exceptions, so the result is always 0.
int32_t CMasterController::initialize() {
    init();
    readConfig(*config().get());
    // The storage path is taken from the configuration just loaded, before the merge can change it: a
    // merged "system.storage.path" takes effect at the next start.
    config()->merge(storagePath());
    log().configure();
    _initSettings();
    _setupKeyFile();
    _loadPlugins(*config().get());
    _changeRoot();
    _dropPrivileges();
    _reportPlugins();
    return 0;
}

// A host name the platform cannot give, or an empty one, is recorded as "<unknown>". This gives
// describePlatform a name in every case.
void CMasterController::init() {
    if (!tav::sys::localHostName(m_hostName) || m_hostName.empty())
        m_hostName = "<unknown>";
}

// The last error is cleared first so that the exception carries the failure of this load and not
// an older one.
void CMasterController::readConfig(tav::CConfig& config) {
    tav::sys::setLastError(0);
    if (config.load(std::string()))
        return;
    tav::raise(TAV_SITE("CMasterController::readConfig"),
               CMessage("Failed to read configuration file '%1'.") << config.path(), CMessage(),
               tav::sys::lastError());
}

// Calling the directory getters here caches their values early. The message catalogue is loaded
// only when the message file setting is non-empty. Its locales come from the setting, or else from
// the catalogue default, and it is read with the storage path and that file name.
void CMasterController::_initSettings() {
    m_index = config()->getLong(tav::CConfigNames::systemIndex(), 0);
    applicationDirectory();
    storagePath();
    definitionsDirectory();
    pluginsDirectory();
    homeDirectory();
    const std::string file = _setting(tav::CConfigNames::systemMsgFile(), "");
    if (file.empty())
        return;
    m_messageStore.setLocales(
        _setting(tav::CConfigNames::systemMsgLocale(),
                 tav::CConfigNames::defaultValue(tav::CConfigNames::systemMsgLocale())));
    m_messageStore.execute(storagePath(), file);
}

// Without settings, the key file takes the catalogue's default file name and is placed in the
// storage path.
void CMasterController::_setupKeyFile() {
    const std::string file = _setting(tav::CConfigNames::rconsolePrivateKeyFile(),
                                      tav::CConfigNames::rconsoleDefaultPrivateKeyFile());
    const std::string directory = _setting(tav::CConfigNames::rconsolePrivateKeyPath(), storagePath());
    tav::CBlowfish cipher;
    cipher.make_key_file(directory, file);
}

void CMasterController::_changeRoot() {
    // Read so that the setting is known to be consumed; changing the root is not done on this platform.
    _setting(tav::CConfigNames::systemPrivChrootPath(), "");
}

void CMasterController::_dropPrivileges() {
    // The process keeps the identity it was started with.
}

// The first call finds the store empty and adds a facade whose host is this controller. Later
// calls return that same facade.
CExceptionFacade* CMasterController::exceptionFacade() {
    if (!m_facades.contains())
        m_facades.insert(new CExceptionFacade(*this));
    return m_facades.get();
}

tav::CExpEval& CMasterController::evaluator() {
    // Made on first use rather than in the constructor: the evaluator may reach its host at once, and a
    // controller under construction cannot answer for its derived part yet.
    if (m_evaluator == nullptr) {
        m_evaluatorOwner = std::make_unique<tav::CExpEval>(this);
        m_evaluator = m_evaluatorOwner.get();
    }
    return *m_evaluator;
}

// evaluator runs first, so the returned reference never holds null. Assigning through it changes
// what evaluator() returns, while m_evaluatorOwner keeps the evaluator made here alive.
tav::CExpEval*& CMasterController::evaluatorRef() {
    evaluator();
    return m_evaluator;
}

CTaskRegistryPtr CMasterController::taskRegistry() {
    return m_taskRegistry;
}

// Cuts at the last '/', and looks for '\\' only when there is none. For example,
// "/opt/app/bin/server" gives "/opt/app/bin", "server" comes back unchanged, and "/x" gives "".
std::string CMasterController::directoryOf(const std::string& path) {
    size_t cut = path.rfind('/');
    if (cut == std::string::npos)
        cut = path.rfind('\\');
    if (cut == std::string::npos)
        return path;
    return path.substr(0, cut);
}

// Cached only once non-empty, so an unreadable executable path is looked up again on every call.
std::string CMasterController::applicationDirectory() {
    if (m_applicationDirectory.empty())
        m_applicationDirectory = directoryOf(executablePath());
    return m_applicationDirectory;
}

// Defaults to the application directory. Once cached, later configuration changes, such as the
// merge in initialize, no longer affect it.
std::string CMasterController::storagePath() {
    if (m_storagePath.empty())
        m_storagePath = _setting(tav::CConfigNames::systemStoragePath(), applicationDirectory());
    return m_storagePath;
}

std::string CMasterController::pluginsDirectory() {
    if (m_pluginsDirectory.empty())
        m_pluginsDirectory = tav::sys::joinPath(applicationDirectory(), "plugins");
    return m_pluginsDirectory;
}

std::string CMasterController::homeDirectory() {
    if (m_homeDirectory.empty())
        m_homeDirectory = applicationDirectory();
    return m_homeDirectory;
}

std::string CMasterController::definitionsDirectory() {
    if (m_definitionsDirectory.empty())
        m_definitionsDirectory = applicationDirectory();
    return m_definitionsDirectory;
}

// With an application directory of "/opt/app/bin": a missing key gives the storage path, "/var/db"
// stays "/var/db", "data/db" becomes "/opt/app/bin/data/db", and an empty value becomes
// "/opt/app/bin/".
std::string CMasterController::databasePath() {
    if (!m_databasePath.empty())
        return m_databasePath;
    const std::string key = tav::CConfigNames::systemDbPath();
    if (!config()->exists(key)) {
        m_databasePath = storagePath();
        return m_databasePath;
    }
    const std::string value = config()->get(key);
    // An absolute setting names the database itself; only a relative one lies under the application.
    m_databasePath = !value.empty() && value[0] == '/' ? value : applicationDirectory() + "/" + value;
    return m_databasePath;
}

std::string CMasterController::programName() {
    if (m_programName.empty())
        m_programName = log().programName();
    return m_programName;
}

int32_t CMasterController::configureLog() {
    return log().configure();
}

// The predicate covers spurious wake-ups and a signal sent before the wait began. Nothing here
// resets the flag, so after one signal every later wait returns at once.
int32_t CMasterController::wait() {
    std::unique_lock<std::mutex> lock(m_eventMutex);
    m_eventCondition.wait(lock, [this] { return m_eventSignalled; });
    return 0;
}

// The flag is set under the mutex so that a waiter testing the predicate cannot miss it. The
// notification follows after the lock is released.
int32_t CMasterController::signal() {
    {
        std::lock_guard<std::mutex> lock(m_eventMutex);
        m_eventSignalled = true;
    }
    m_eventCondition.notify_all();
    return 0;
}

// A non-empty key is cached and returned directly. When the setting is missing or empty, a warning
// is written once and the catalogue default is used. m_sharedKeyIsDefault records that this
// happened.
const tav::CHexStore& CMasterController::sharedKey() {
    if (!m_sharedKey.empty())
        return m_sharedKey;
    const std::string key = tav::CConfigNames::systemSharedKey();
    m_sharedKey.string(_setting(key, ""));
    if (!m_sharedKey.empty())
        return m_sharedKey;
    log().log(
        tav::SEVERITY_WARNING,
        CMessage("The config file does not define a shared server key ('%1'). A default value will be used.")
            << key,
        0);
    m_sharedKey.string(tav::CConfigNames::defaultValue(key));
    m_sharedKeyIsDefault = true;
    return m_sharedKey;
}

// Only zero is rejected. With a soft limit of 1024 and a hard limit of 4096, the soft limit
// becomes 2048 and 2048 is returned. A soft limit of 8192 is left alone and returned. A hard limit
// of 1024 gives -1, as does any failing system call. Values above INT32_MAX, such as an unlimited
// soft limit, are clamped.
int32_t CMasterController::setOpenFileLimit(int32_t limit) {
    if (limit == 0)
        tav::raise(TAV_SITE("CMasterController::setOpenFileLimit"),
                   CMessage("Cannot set max open file limit to 0."), CMessage("Invalid limit."));
    rlimit current{};
    if (::getrlimit(RLIMIT_NOFILE, &current) != 0)
        return -1;
    // Never lower a limit the process already has: the wish is to be able to open this many.
    if (current.rlim_cur >= kOpenFileLimit)
        return static_cast<int32_t>(std::min<rlim_t>(current.rlim_cur, INT32_MAX));
    if (current.rlim_max != RLIM_INFINITY && current.rlim_max < kOpenFileLimit)
        return -1;
    current.rlim_cur = kOpenFileLimit;
    if (::setrlimit(RLIMIT_NOFILE, &current) != 0)
        return -1;
    return static_cast<int32_t>(kOpenFileLimit);
}

// The map is cleared first, so it holds only these keys and the extras. The extras are copied out
// of their holder and merged last.
void CMasterController::describePlatform(tav::CStringMap& map) {
    map.clear();
    utsname system{};
    if (::uname(&system) == 0)
        map.set("platform", std::string(system.sysname) + " " + system.release);
    else
        map.set("platform", "unknown");
    map.set("name", m_hostName);
    map.set("index", m_index);
    map.set("version", config()->version());
    map.set("build", config()->build());
    const tav::CStringMap extras = *m_descriptionExtras.get();
    map.merge(extras);
}

// These extras are what describePlatform merges after its own keys.
void CMasterController::addDescription(const tav::CStringMap& map) {
    m_descriptionExtras->merge(map);
}

// Only the prefix is tested, and the length must cover it. For example, "query_" with length 6
// passes, while the same text with length 5 fails.
bool CMasterController::isQueryName(const char* text, size_t length) {
    if (text == nullptr)
        return false;
    if (length >= 6 && std::strncmp(text, "query_", 6) == 0)
        return true;
    return length >= 7 && std::strncmp(text, "config_", 7) == 0;
}

// Names that queryResponse would never accept are refused, so every stored entry can be found. The
// mutex serialises registration, lookup and removal.
void CMasterController::registerQueryResponse(const std::string& name, const std::string& response) {
    if (!isQueryName(name.c_str(), name.size()))
        tav::raise(TAV_SITE("CMasterController::registerQueryResponse"),
                   CMessage("Failed to register query '%1'.") << name,
                   CMessage("A registered query must begin with 'query_' or 'config_'."));
    tav::CGuard<tav::CNRMutex> guard(m_mutex);
    m_queries.set(name, response);
}

// The key ends at the first NUL within the first min(length, 256) characters. For example,
// "query_x" with length 7 is looked up as "query_x", and a 300-character name is looked up by its
// first 256 characters. Any exception during the lookup is turned into false.
bool CMasterController::queryResponse(const char* name, size_t length, std::string& response) {
    if (!isQueryName(name, length))
        return false;
    try {
        const std::string key(name, ::strnlen(name, std::min(length, kQueryNameLimit)));
        tav::CGuard<tav::CNRMutex> guard(m_mutex);
        if (!m_queries.exists(key))
            return false;
        response = m_queries.get(key);
        return true;
    } catch (...) {
        return false;
    }
}

// Takes the same lock as registration and lookup.
void CMasterController::unregisterQuery(const std::string& name) {
    tav::CGuard<tav::CNRMutex> guard(m_mutex);
    m_queries.erase(name);
}

void CMasterController::logMessage(int32_t level, const CMessage& message, int32_t errorCode) {
    log().log(level, message, errorCode);
}

// ---- Plug-ins ----

namespace {

/// The file names a plug-in directory is scanned for.
constexpr const char* kPluginPattern = "*.so";

std::string libraryError() {
    const char* text = ::dlerror();
    return text == nullptr ? std::string() : std::string(text);
}

} // namespace

// An empty plugins setting falls back to the plug-ins directory, but only when it exists. Repeated
// entries are warned about and skipped. Each created plug-in's load receives the full created
// list, and those whose load fails are dropped before initialisation.
void CMasterController::_loadPlugins(tav::CConfig& config) {
    std::string list = config.get(tav::CConfigNames::systemPlugins(), "");
    if (list.empty()) {
        // Without a plug-ins directory there is nothing to load; its path is no library name.
        if (!tav::CStat::isDirectory(pluginsDirectory()))
            return;
        list = pluginsDirectory();
    }
    std::vector<std::string> items;
    tav::split(_expandPluginList(list), items, ',');
    std::set<std::string> loadedItems;
    std::list<CPlugin*> pass;
    for (const std::string& item : items) {
        if (loadedItems.count(item) != 0) {
            log().log(tav::SEVERITY_WARNING, CMessage("Plugin '%1' is already loaded.") << item, 0);
            continue;
        }
        if (item.empty())
            continue;
        CPlugin* plugin = _loadPlugin(item);
        if (plugin == nullptr)
            continue;
        loadedItems.insert(item);
        pass.push_back(plugin);
    }
    const std::list<CPlugin*> created = pass;
    for (CPlugin* plugin : created)
        if (!plugin->load(created))
            pass.remove(plugin);
    _initPlugins(pass);
}

// Directory entries are replaced by the paths of the "*.so" files found in them, and other entries
// pass through unchanged. The result is joined with commas again for the caller to split.
std::string CMasterController::_expandPluginList(const std::string& text) {
    std::string result;
    const auto append = [&result](const std::string& item) {
        if (!result.empty())
            result += ',';
        result += item;
    };
    std::vector<std::string> items;
    if (!text.empty())
        tav::split(text, items, ',');
    for (const std::string& item : items) {
        if (!tav::CStat::isDirectory(item)) {
            append(item);
            continue;
        }
        log().log(tav::SEVERITY_DEBUG, CMessage("Scanning for plugins in '%1'.") << item, 0);
        std::vector<tav::CDirEnt> files;
        tav::CStat::findFiles(item, kPluginPattern, files, tav::CStat::FIND_FILES);
        for (const tav::CDirEnt& file : files)
            append(file.path());
        log().log(tav::SEVERITY_DEBUG,
                  CMessage("Found %1 available plugins.") << static_cast<int32_t>(files.size()), 0);
    }
    return result;
}

// RTLD_NOW resolves every symbol at open, so a library with a missing symbol fails here and not
// later. RTLD_LOCAL keeps its symbols from serving libraries loaded afterwards. A created plug-in
// keeps the handle for _unloadPlugin.
CPlugin* CMasterController::_loadPlugin(const std::string& item) {
    std::string name = item;
    tav::trim_left(name);
    tav::trim_right(name);
    // A bare name would be looked for along the system's library search path, where anybody who can
    // set an environment variable decides what is loaded: only paths are taken.
    if (name.find('/') == std::string::npos) {
        log().log(tav::SEVERITY_ERROR,
                  CMessage("Failed to load plugin '%1' with error '%2'.")
                      << name << std::string("A plugin must be given by its path."),
                  0);
        return nullptr;
    }
    tav::sys::setLastError(0);
    void* library = ::dlopen(name.c_str(), RTLD_NOW | RTLD_LOCAL);
    if (library == nullptr) {
        const int32_t error = tav::sys::lastError();
        const std::string text = libraryError();
        if (text.empty())
            log().log(tav::SEVERITY_ERROR, CMessage("Failed to load plugin '%1'.") << name, error);
        else
            log().log(tav::SEVERITY_ERROR,
                      CMessage("Failed to load plugin '%1' with error '%2'.") << name << text, error);
        return nullptr;
    }
    const auto creator = reinterpret_cast<CPluginCreator>(::dlsym(library, "pluginCreator"));
    if (creator == nullptr) {
        log().log(tav::SEVERITY_ERROR, CMessage("Failed to resolve creator for plugin '%1'.") << name,
                  tav::sys::lastError());
        return nullptr;
    }
    CPlugin* plugin = creator();
    if (plugin == nullptr) {
        log().log(tav::SEVERITY_ERROR, CMessage("Failed to create plugin '%1'.") << name, 0);
        return nullptr;
    }
    plugin->setController(this);
    plugin->setLibrary(library);
    return plugin;
}

// The loop runs in rounds. Each round collects pending plug-ins whose dependencies are all
// provided by plug-ins already initialised, and initialises them in reverse of collection order. A
// result of 0 adds the plug-in to m_plugins, which can satisfy the next round. Any other result
// unloads it, with a negative result also logged. For example, if A needs B and B needs nothing,
// round one takes B and round two takes A. Whatever remains when a round finds nothing, such as
// plug-ins that need each other, is reported and unloaded.
void CMasterController::_initPlugins(std::list<CPlugin*>& pending) {
    while (true) {
        std::vector<CPlugin*> ready;
        for (CPlugin* plugin : pending)
            if (_dependenciesMet(plugin->dependencies(), m_plugins))
                ready.push_back(plugin);
        if (ready.empty())
            break;
        for (auto it = ready.rbegin(); it != ready.rend(); ++it) {
            CPlugin* plugin = *it;
            pending.remove(plugin);
            const int32_t result = plugin->init();
            if (result == 0) {
                m_plugins.push_back(plugin);
                continue;
            }
            if (result < 0)
                log().log(tav::SEVERITY_ERROR,
                          CMessage("Failed to initialize plugin '%1'.") << plugin->name(), 0);
            _unloadPlugin(plugin);
        }
    }
    for (CPlugin* plugin : pending) {
        log().log(tav::SEVERITY_ERROR,
                  CMessage("Dependency failure for plugin '%1'. This plugin requires: '%2'.")
                      << plugin->name() << plugin->dependencies(),
                  0);
        _unloadPlugin(plugin);
    }
    pending.clear();
}

// Each comma-separated token must be provided by at least one of the given plug-ins. The check
// stops at the first token that is not.
bool CMasterController::_dependenciesMet(const std::string& dependencies,
                                         const std::list<CPlugin*>& plugins) const {
    std::string rest = dependencies;
    std::string item;
    while (tav::next_token(rest, ',', item))
        if (_findPlugins(item, plugins).empty())
            return false;
    return true;
}

std::list<CPlugin*> CMasterController::_findPlugins(const std::string& name,
                                                    const std::list<CPlugin*>& plugins) const {
    std::list<CPlugin*> found;
    for (CPlugin* plugin : plugins)
        if (plugin->provides(name))
            found.push_back(plugin);
    return found;
}

std::list<CPlugin*> CMasterController::findPlugins(const std::string& name) const {
    return _findPlugins(name, m_plugins);
}

// The destroyer from the plug-in's own library disposes of the object, which is why the name is
// copied beforehand. Without a destroyer the plug-in is left as it is. The library is closed only
// when m_keepLibraries is zero.
void CMasterController::_unloadPlugin(CPlugin* plugin) {
    void* library = plugin->library();
    const auto destroyer = reinterpret_cast<CPluginDestroyer>(::dlsym(library, "pluginDestroyer"));
    if (destroyer == nullptr) {
        log().log(tav::SEVERITY_ERROR,
                  CMessage("Failed to resolve destroyer for plugin '%1'.") << plugin->name(),
                  tav::sys::lastError());
        return;
    }
    const std::string name = plugin->name();
    log().log(tav::SEVERITY_VERBOSE, CMessage("Closing plugin '%1'.") << name, 0);
    destroyer(plugin);
    log().log(tav::SEVERITY_VERBOSE, CMessage("Unloading plugin '%1'.") << name, 0);
    if (m_keepLibraries == 0)
        ::dlclose(library);
}

void CMasterController::_reportPlugins() {
    std::string names;
    for (CPlugin* plugin : m_plugins) {
        if (!names.empty())
            names += ", ";
        names += plugin->name();
    }
    log().log(tav::SEVERITY_DEBUG,
              CMessage("Loaded %1 plugins: %2.") << static_cast<int32_t>(m_plugins.size()) << names, 0);
}

namespace {

/// The plug-ins ordered by their run rank, equal ranks in list order.
std::vector<CPlugin*> byRunOrder(const std::list<CPlugin*>& plugins) {
    // stable_sort keeps list order among equal ranks.
    std::vector<CPlugin*> ordered(plugins.begin(), plugins.end());
    std::stable_sort(ordered.begin(), ordered.end(),
                     [](CPlugin* a, CPlugin* b) { return a->runOrder() < b->runOrder(); });
    return ordered;
}

} // namespace

// The loop walks a sorted copy, so removing a failing plug-in from m_plugins does not disturb it.
// A failing plug-in is finalised before it is unloaded.
void CMasterController::runPlugins() {
    for (CPlugin* plugin : byRunOrder(m_plugins)) {
        if (plugin->run() == 0)
            continue;
        log().log(tav::SEVERITY_ERROR,
                  CMessage("Failed to run plugin '%1'. This plugin will be unloaded.") << plugin->name(), 0);
        plugin->fini();
        m_plugins.remove(plugin);
        _unloadPlugin(plugin);
    }
}

// Two passes ensure that every plug-in is stopped, in reverse run order, before any is finalised
// in reverse of initialisation order.
void CMasterController::stopPlugins() {
    const std::vector<CPlugin*> ordered = byRunOrder(m_plugins);
    for (auto it = ordered.rbegin(); it != ordered.rend(); ++it)
        (*it)->stop();
    for (auto it = m_plugins.rbegin(); it != m_plugins.rend(); ++it)
        (*it)->fini();
}

// Unloading from the back reverses the order of initialisation, so each plug-in goes before those
// that were initialised ahead of it.
void CMasterController::unloadPlugins() {
    while (!m_plugins.empty()) {
        CPlugin* plugin = m_plugins.back();
        m_plugins.pop_back();
        _unloadPlugin(plugin);
    }
}

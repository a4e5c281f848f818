// CSyncLog.cpp - configuring the targets and writing lines and exception stacks to them.
#include "extended/CSyncLog.h"

#include "extended/CConfigNames.h"
#include "extended/CExtFileTarget.h"
#include "extended/CMasterController.h"
#include "standard/CGuard.h"
#include "standard/CLocalSyslogTarget.h"
#include "standard/CNullTarget.h"
#include "standard/CRemoteSyslogTarget.h"
#include "standard/CStdOutTarget.h"
#include "standard/Platform.h"
#include "standard/tav_text.h"

#include <vector>

using tav::CMessage;

namespace {

/// The prefix of every target's own setting key.
const std::string kTargetSettingPrefix = "system.log.target.";

/// The targets in name order, copied so that a target registered meanwhile cannot move the walk.
std::vector<tav::CLogTarget*> snapshot(const CLogTLS& registry) {
    std::vector<tav::CLogTarget*> targets;
    // Each registry entry pairs a name with its target; only the target is kept.
    for (const auto& entry : registry.targets())
        targets.push_back(entry.second);
    return targets;
}

} // namespace

// The registry starts with facility 0; configure() later sets the facility, the level mask and the
// targets.
CSyncLog::CSyncLog(CMasterController* controller, const std::string& programName)
    : m_controller(controller),
      m_registry(std::make_unique<CLogTLS>(controller, programName, CLogFacility(0))),
      m_programName(programName) {}

CSyncLog::~CSyncLog() = default;

tav::CLogTarget* CSyncLog::_createTarget(const std::string& name) {
    if (name == "null")
        return new tav::CNullTarget();
    if (name == "stdout")
        return new tav::CStdOutTarget();
    if (name == "file")
        return new CExtFileTarget(&m_controller->evaluator());
    if (name == "syslog" || name == "eventlog")
        return new tav::CLocalSyslogTarget(name);
    if (name == "rsyslog")
        return new tav::CRemoteSyslogTarget();
    return nullptr;
}

int32_t CSyncLog::configure() {
    tav::CGuard<tav::CMutex> guard(m_mutex);
    using Names = tav::CConfigNames;
    // The catalogue defaults are loaded first and passed to get as fallbacks, so each missing key
    // keeps its default.
    std::string facility = Names::defaultValue(Names::systemLogFacility());
    std::string levels = Names::defaultValue(Names::systemLogLevels());
    std::string targets = Names::defaultValue(Names::systemLogTargets());
    CConfigPtr config;
    try {
        config = m_controller->config();
        facility = config->get(Names::systemLogFacility(), facility);
        levels = config->get(Names::systemLogLevels(), levels);
        targets = config->get(Names::systemLogTargets(), targets);
    } catch (const tav::CException&) {
        // If the store cannot be reached or read, all three settings go back to their defaults
        // together, even ones already read, so the settings never come partly from the store and
        // partly from the catalogue.
        facility = Names::defaultValue(Names::systemLogFacility());
        levels = Names::defaultValue(Names::systemLogLevels());
        targets = Names::defaultValue(Names::systemLogTargets());
    }
    m_registry->setFacility(CLogFacility(facility));
    m_registry->setLevelMask(tav::CException::severityMask(levels));
    // Only the targets that configure itself registered (with true) are removed here; targets
    // added through registerTarget stay.
    m_registry->_deleteOwnedTargets();

    tav::CStringMap settings;
    // The setting is recorded for the report below, and the target is enabled only if reconfigure
    // accepts it; a target that rejects its setting is still registered, but disabled.
    const auto take = [&](tav::CLogTarget* target, const std::string& setting) {
        settings.set(target->name(), setting);
        try {
            target->reconfigure(setting);
            target->setEnabled(true);
        } catch (const tav::CException&) {
            target->setEnabled(false);
        }
        m_registry->registerTarget(target, true);
    };
    std::vector<std::string> names;
    tav::split(targets, names, ',');
    // Names are trimmed, and unknown ones produce no target and are skipped: "stdout, file, foo"
    // yields a stdout target and a file target.
    for (std::string name : names) {
        tav::trim_left(name);
        tav::trim_right(name);
        tav::CLogTarget* target = _createTarget(name);
        if (target == nullptr)
            continue;
        std::string setting;
        try {
            // A target's own setting lives under the prefix plus its name, e.g.
            // "system.log.target.file"; when config() threw, the pointer is invalid and the
            // setting stays empty.
            if (config.isValid())
                setting = config->get(kTargetSettingPrefix + target->name(), "");
        } catch (const tav::CException&) {
        }
        take(target, setting);
    }
    // When the list produced no target and none was registered from outside, a stdout target with
    // an empty setting is added, so the registry is never empty after configure().
    if (m_registry->targets().empty())
        take(new tav::CStdOutTarget(), "");

    // These reports go through log() at debug level, so they appear only when the new mask
    // includes debug, and only on enabled targets.
    for (tav::CLogTarget* target : snapshot(*m_registry)) {
        const std::string setting = settings.get(target->name());
        if (target->isEnabled())
            log(tav::SEVERITY_DEBUG,
                CMessage("Configuring log target '%1' with setting '%2'.") << target->name() << setting, 0);
        else
            log(tav::SEVERITY_DEBUG,
                CMessage("Failed to configure log target '%1' with setting '%2'. This target is disabled.")
                    << target->name() << setting,
                0);
    }
    // Caches the verbose and debug bits of the new mask.
    m_verbose = (m_registry->levelMask() & tav::SEVERITY_VERBOSE) != 0;
    m_debug = (m_registry->levelMask() & tav::SEVERITY_DEBUG) != 0;
    return 0;
}

tav::CStringMap CSyncLog::describeTargets() {
    tav::CStringMap map;
    map.set("null", "A log target that discards all messages it receives");
    map.set("stdout", "Displays log messages on the standard output device (stdout)");
    map.set("file", "Writes log messages to a file");
    map.set("eventlog", "Forwards log messages to the operating system's local event log");
    map.set("rsyslog", "Forwards messages across the network to a remote syslog server");
    return map;
}

void CSyncLog::log(int level, const CMessage& message, int errorCode) {
    tav::CGuard<tav::CMutex> guard(m_mutex);
    CMessage copy(message);
    // Level and mask are bit sets: a level that shares no bit with the mask returns before any
    // translation is done.
    if ((level & m_registry->levelMask()) == 0)
        return;
    const tav::CMessageStore& store = m_controller->messageStore();
    store.translate(copy, store.defaultLocale());
    std::string text = copy.text();
    // A non-zero code appends the system's text for it in parentheses.
    if (errorCode != 0)
        text += " (" + tav::CException::systemErrorText(errorCode) + ").";
    const uint32_t threadId = tav::sys::currentThreadId();
    // The task name is looked up by the calling thread's id and passed to every target with the
    // line.
    const std::string taskName = m_controller->taskRegistry()->taskName(threadId);
    for (tav::CLogTarget* target : snapshot(*m_registry)) {
        if (!target->isEnabled())
            continue;
        try {
            target->output(m_controller->hostName(), m_programName, threadId, taskName, copy.module(),
                           m_registry->facility().code(), level, copy.id(), 0, text);
        } catch (const tav::CException& failure) {
            // A target that throws is disabled and its failure reported, and the remaining targets
            // in the snapshot still receive the line.
            _targetFailed(target, failure);
        }
    }
}

void CSyncLog::logExceptions(const tav::CExceptionList& records) {
    tav::CGuard<tav::CMutex> guard(m_mutex);
    // A failing target pushes onto the calling thread's stack and flushes it while this runs; the walk
    // goes over its own copy of the list, so whatever list it was handed may change meanwhile.
    const tav::CExceptionList entries = records;
    const tav::CMessageStore& store = m_controller->messageStore();
    const uint32_t threadId = tav::sys::currentThreadId();
    const std::string taskName = m_controller->taskRegistry()->taskName(threadId);
    for (const tav::CExceptionPtr& entry : entries) {
        tav::CException record(*entry.get());
        // Records whose severity shares no bit with the level mask are skipped as a whole.
        if ((record.severity() & m_registry->levelMask()) == 0)
            continue;
        for (tav::CLogTarget* target : snapshot(*m_registry)) {
            CMessage message(record.message());
            store.translate(message, store.defaultLocale());
            CMessage reason(record.reason());
            // The reason is translated only when the record carries no system error code; with a
            // code, the reason's text is used as stored.
            if (record.errorCode() == 0)
                store.translate(reason, store.defaultLocale());
            std::string text = message.text();
            const std::string reasonText = reason.text();
            // An empty reason adds nothing, so the text is the message alone.
            if (!reasonText.empty())
                text += " (" + reasonText + ")";
            if (!target->isEnabled())
                continue;
            try {
                target->output(m_controller->hostName(), m_programName, threadId, taskName, message.module(),
                               m_registry->facility().code(), record.severity(), message.id(), reason.id(),
                               text);
            } catch (const tav::CException& failure) {
                _targetFailed(target, failure);
            }
        }
    }
}

void CSyncLog::_targetFailed(tav::CLogTarget* target, const tav::CException& failure) {
    // Disabling comes before the push and flush, so the rest of this walk and later calls skip the
    // failing target.
    target->setEnabled(false);
    CExceptionFacade* facade = m_controller->exceptionFacade();
    tav::CException copy(failure);
    copy.push(facade);
    facade->flush();
}

void CSyncLog::registerTarget(tav::CLogTarget* target) {
    tav::CGuard<tav::CMutex> guard(m_mutex);
    // Passing false, unlike the targets configure registers with true, keeps this target out of
    // the set that configure's _deleteOwnedTargets removes.
    m_registry->registerTarget(target, false);
}

void CSyncLog::deregisterTarget(tav::CLogTarget* target) {
    tav::CGuard<tav::CMutex> guard(m_mutex);
    m_registry->deregisterTarget(target);
}

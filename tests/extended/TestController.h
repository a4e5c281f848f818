// TestController.h - an application controller for framework tests, with a target that keeps its lines.
#pragma once

#include "PluginScript.h"
#include "extended/CConfigNames.h"
#include "extended/CMasterController.h"
#include "extended/CSyncLog.h"
#include "standard/CLogTarget.h"

#include <memory>
#include <stdexcept>
#include <string>
#include <vector>

namespace tav::test {

/// One line as a log target received it.
struct TargetLine {
    int level;
    std::string module;
    std::string text;
};

/// A log target that keeps every line in memory, as the desktop program's log view does; it can be
/// told to fail while writing.
class RecordingTarget : public CLogTarget {
public:
    explicit RecordingTarget(const std::string& name = "recorder") : CLogTarget(name) {}

    void reconfigure(const std::string& setting) override { this->setting = setting; }
    void output(std::string, std::string, uint32_t, std::string, std::string moduleName, int, int level, int,
                int, std::string text) override {
        if (failWith != nullptr)
            throw *failWith;
        lines.push_back({level, moduleName, text});
    }

    std::vector<std::string> texts() const {
        std::vector<std::string> result;
        for (const TargetLine& line : lines)
            result.push_back(line.text);
        return result;
    }

    std::string setting;
    std::vector<TargetLine> lines;
    const CException* failWith = nullptr;
};

/// A controller with its own configuration store, catalogue and synchronous log. The optional service
/// A hands the scripted test plug-ins their script, where they also note their calls, so that tests
/// can see what the controller made them do.
class TestController : public CMasterController {
public:
    explicit TestController(const std::string& configPath = "")
        : m_store(new CConfig("1.2", "b7", configPath)), m_config(m_store.get()),
          m_log(std::make_unique<CSyncLog>(this, "vornalix-test")), m_logPointer(m_log.get()) {}

    ~TestController() override {
        unloadPlugins();
        if (m_attached)
            m_log->deregisterTarget(&recorder);
    }

    /// Sends the log's lines to the recorder only.
    void attachRecorder() {
        m_log->registerTarget(&recorder);
        m_attached = true;
    }

    CConfigPtr config() override { return m_config; }
    CConfigPtr& configRef() override { return m_config; }
    CLog& log() override { return *m_log; }
    CLog*& logRef() override { return m_logPointer; }
    CConfigNames& configNames() override { return m_names; }
    intptr_t optionalServiceA() override { return reinterpret_cast<intptr_t>(&script); }
    std::string applicationName() override { return "Vornalix test"; }
    intptr_t optionalServiceB() override { return 0; }
    intptr_t optionalServiceC() override { return 0; }
    intptr_t optionalServiceD() override { return 0; }
    intptr_t optionalServiceE() override { return 0; }

    CSyncLog& syncLog() { return *m_log; }
    CConfig& store() { return *m_store; }

    using CMasterController::_dependenciesMet;
    using CMasterController::_expandPluginList;
    using CMasterController::_initPlugins;
    using CMasterController::_loadPlugin;
    using CMasterController::_loadPlugins;
    using CMasterController::_reportPlugins;
    using CMasterController::_unloadPlugin;

    RecordingTarget recorder;
    PluginScript script;

private:
    std::unique_ptr<CConfig> m_store;
    CConfigPtr m_config;
    CConfigNames m_names;
    std::unique_ptr<CSyncLog> m_log;
    CLog* m_logPointer;
    bool m_attached = false;
};

} // namespace tav::test

// CDocsisController.h - the desktop program's controller: its log, configuration store and evaluator.
#pragma once

#include "exp_eval/CExpEval.h"
#include "extended/CMasterController.h"
#include "standard/CGeneralPtr.h"

#include <cstdint>
#include <string>

namespace tav {
class CConfigNames;
} // namespace tav
class CDocsisLog;

/// The desktop program uses the framework only in part: it needs a log, a configuration store, the
/// expression evaluator and the key catalogue, but none of the server start-up (configuration file, merge
/// file, message catalogue, key file, plug-ins). Starting it configures the log and nothing else, and the
/// log writes to no standard target: the program shows its lines in its own window.
class CDocsisController : public CMasterController {
public:
    /// The configuration store starts empty (its path is "." and nothing loads it) except for
    /// "system.log.targets" = "null".
    CDocsisController(const std::string& programName, const std::string& version, const std::string& build);
    ~CDocsisController() override;

    /// Configures the log; the framework's own start-up steps do not run. Answers 0.
    int32_t initialize() override;

    CConfigPtr config() override { return m_config; }
    CConfigPtr& configRef() override { return m_config; }
    CLog& log() override;
    CLog*& logRef() override { return m_logRef; }
    /// The program's one evaluator; every context's mediator hands out this one.
    tav::CExpEval& evaluator() override { return *m_evaluator; }
    tav::CExpEval*& evaluatorRef() override { return m_evaluator; }
    /// The evaluator as the contexts' mediators hold it: they share it with the controller, so it lives
    /// as long as the last of them.
    tav::CGeneralPtr<tav::CExpEval> sharedEvaluator() { return m_sharedEvaluator; }
    tav::CConfigNames& configNames() override { return *m_configNames; }
    intptr_t optionalServiceA() override { return 0; }
    std::string applicationName() override { return "Quenmoor"; }
    intptr_t optionalServiceB() override { return 0; }
    intptr_t optionalServiceC() override { return 0; }
    intptr_t optionalServiceD() override { return 0; }
    intptr_t optionalServiceE() override { return 0; }

    CDocsisLog& docsisLog() { return *m_log; }

private:
    CDocsisLog* m_log;
    CLog* m_logRef;
    tav::CConfig* m_store;
    CConfigPtr m_config;
    tav::CGeneralPtr<tav::CExpEval> m_sharedEvaluator;
    tav::CExpEval* m_evaluator;
    tav::CConfigNames* m_configNames;
};

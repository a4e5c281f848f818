// CDocsisController.cpp - the desktop program's controller: its log, configuration store and evaluator.
#include "docsis_base/CDocsisController.h"

#include "docsis_base/CDocsisLog.h"
#include "exp_eval/CExpEval.h"
#include "extended/CConfigNames.h"

CDocsisController::CDocsisController(const std::string& programName, const std::string& version,
                                     const std::string& build)
    : m_log(new CDocsisLog(this, hostName(), programName)), m_logRef(m_log),
      m_store(new tav::CConfig(version.c_str(), build.c_str(), ".")), m_config(m_store),
      m_sharedEvaluator(new tav::CExpEval(this)), m_evaluator(m_sharedEvaluator.get()),
      m_configNames(new tav::CConfigNames()) {
    // Only the framework's null target may be made: the program writes no standard output or system
    // log of its own.
    m_store->set(tav::CConfigNames::systemLogTargets(), "null");
}

CDocsisController::~CDocsisController() {
    delete m_configNames;
    m_config = CConfigPtr();
    delete m_store;
    m_evaluator = nullptr;
    m_sharedEvaluator = tav::CGeneralPtr<tav::CExpEval>();
    m_logRef = nullptr;
    delete m_log;
}

int32_t CDocsisController::initialize() {
    m_log->configure();
    return 0;
}

CLog& CDocsisController::log() {
    return *m_log;
}

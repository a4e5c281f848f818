// CDocsisLog.cpp - the desktop program's log: the synchronous log plus one outside target for the view.
#include "docsis_base/CDocsisLog.h"

CDocsisLog::CDocsisLog(CMasterController* controller, const std::string& /*hostName*/,
                       const std::string& programName)
    : CSyncLog(controller, programName) {}

CDocsisLog::~CDocsisLog() {
    detachView();
}

void CDocsisLog::attachView(tav::CLogTarget* target) {
    detachView();
    if (target == nullptr)
        return;
    registerTarget(target);
    m_viewTarget = target;
}

void CDocsisLog::detachView() {
    if (m_viewTarget == nullptr)
        return;
    deregisterTarget(m_viewTarget);
    m_viewTarget = nullptr;
}

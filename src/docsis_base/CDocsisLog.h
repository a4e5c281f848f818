// CDocsisLog.h - the desktop program's log: the synchronous log plus one outside target for the view.
#pragma once

#include "extended/CSyncLog.h"

#include <string>

namespace tav {
class CLogTarget;
}

/// The desktop program shows its log lines in the main window rather than on standard output, so its
/// log keeps one outside target that the window supplies once it exists. Configuring the log again
/// leaves that target in place: registered targets belong to their registrant, not to the log.
class CDocsisLog : public CSyncLog {
public:
    /// The host name is accepted for the framework's signature and not used.
    CDocsisLog(CMasterController* controller, const std::string& hostName, const std::string& programName);
    /// Deregisters the view target, which may outlive the log.
    ~CDocsisLog() override;

    /// Registers the target that writes into the window's log view; the caller keeps owning it. A
    /// target attached earlier is detached first.
    void attachView(tav::CLogTarget* target);
    /// Removes the attached view target; nothing when none is attached.
    void detachView();

    tav::CLogTarget* viewTarget() const { return m_viewTarget; }

private:
    tav::CLogTarget* m_viewTarget = nullptr;
};

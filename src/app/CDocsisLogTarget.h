// CDocsisLogTarget.h - the log target "docsis" that shows every log line in the main window's log view.
#pragma once

#include "standard/CLogTarget.h"

#include <QPointer>

#include <cstdint>
#include <string>

class CMasterController;

namespace tav {

class QCETextView;

/// Warnings and errors of the option framework (a definition a spec lacks, an option that cannot be
/// decoded) reach the user only through this target: it appends the text of each line, without host,
/// thread, level or module, to the log view in navy. The view belongs to the window, which may be
/// deleted while the log lives on, so the target stops writing once the view is gone.
class CDocsisLogTarget : public CLogTarget {
public:
    CDocsisLogTarget(CMasterController* controller, QCETextView* view);

    /// Any setting is accepted and changes nothing: the view is the target's one output.
    void reconfigure(const std::string& setting) override;
    void output(std::string hostName, std::string programName, uint32_t threadId, std::string threadName,
                std::string moduleName, int facility, int level, int messageId, int reasonId,
                std::string text) override;

    CMasterController* controller() const { return m_controller; }

private:
    CMasterController* m_controller;
    QPointer<QCETextView> m_view;
};

} // namespace tav

// CDocsisLogTarget.h - the log target "docsis" that shows the log lines meant for the user in the main
// window's log view.
#pragma once

#include "standard/CLogTarget.h"

#include <QPointer>

#include <cstdint>
#include <string>

class CMasterController;

namespace tav {

class QCETextView;

/// Warnings and errors of the option framework (an option that cannot be decoded, what an import left
/// out), and what an expression logs, reach the user only through this target: it appends the text of
/// each line, without host, thread, level or module, to the log view in navy. The view is the user's log,
/// so a debug or verbose line, which the framework writes for whoever develops it (a definition looked up
/// and not found, where the caller keeps the bytes instead; a target configured), is not shown. The view
/// belongs to the window, which may be deleted while the log lives on, so the target stops writing once
/// the view is gone.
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

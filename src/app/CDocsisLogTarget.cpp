// CDocsisLogTarget.cpp - the log target "docsis" that shows the log lines meant for the user in the main
// window's log view.
#include "app/CDocsisLogTarget.h"

#include "dhcp_ui/QCETextView.h"
#include "standard/CException.h"

#include <QMetaObject>
#include <QThread>

namespace tav {

CDocsisLogTarget::CDocsisLogTarget(CMasterController* controller, QCETextView* view)
    : CLogTarget("docsis"), m_controller(controller), m_view(view) {
    // The window owns the view; the log must never delete it.
    setOwned(false);
}

void CDocsisLogTarget::reconfigure(const std::string& /*setting*/) {}

void CDocsisLogTarget::output(std::string /*hostName*/, std::string /*programName*/, uint32_t /*threadId*/,
                              std::string /*threadName*/, std::string /*moduleName*/, int /*facility*/,
                              int level, int /*messageId*/, int /*reasonId*/, std::string text) {
    QCETextView* view = m_view.data();
    if (view == nullptr || (level & (SEVERITY_DEBUG | SEVERITY_VERBOSE)) != 0)
        return;
    const QString line = QString::fromUtf8(text.data(), static_cast<qsizetype>(text.size()));
    // Widgets are touched on their own thread only; a line logged elsewhere is queued to it.
    if (QThread::currentThread() != view->thread()) {
        QMetaObject::invokeMethod(view, "slotAppendNavy", Qt::QueuedConnection, Q_ARG(QString, line));
        return;
    }
    view->slotAppendNavy(line);
}

} // namespace tav

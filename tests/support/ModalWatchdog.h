// ModalWatchdog.h - fails the running test and closes a modal window that nobody closes, so that a widget
// test whose dialog stays open fails within a bound instead of waiting forever.
#pragma once

#include <QApplication>
#include <QDialog>
#include <QElapsedTimer>
#include <QMessageBox>
#include <QPointer>
#include <QTimer>
#include <QWidget>

#include <gtest/gtest.h>

#include <algorithm>

namespace tav::test {

/// How long a modal window may stay on top: far beyond what playing a dialog takes, under the sanitizers
/// on a busy machine too, and far below the test program's own time limit.
inline constexpr int kModalBoundMs = 15000;

/// Watches the modal window on top while an event loop runs (a modal window's own loop is one). When the
/// same window has been on top for the bound, the running test fails with its title and text, and the
/// window is rejected or closed, which ends its loop; the window that is then on top is watched afresh.
/// A test that plays a dialog closes it long before: its hand runs within the first turns of the loop.
class ModalWatchdog {
public:
    explicit ModalWatchdog(int boundMs = kModalBoundMs) : m_boundMs(boundMs) {
        m_timer.setInterval(std::max(1, std::min(boundMs / 10, 500)));
        QObject::connect(&m_timer, &QTimer::timeout, [this] { _check(); });
        m_timer.start();
    }
    ModalWatchdog(const ModalWatchdog&) = delete;
    ModalWatchdog& operator=(const ModalWatchdog&) = delete;

private:
    void _check() {
        QWidget* modal = QApplication::activeModalWidget();
        if (modal != m_watched) {
            m_watched = modal;
            m_since.start();
            return;
        }
        if (modal == nullptr || m_since.elapsed() < m_boundMs)
            return;
        const auto* box = qobject_cast<QMessageBox*>(modal);
        ADD_FAILURE() << "The modal " << modal->metaObject()->className() << " \""
                      << modal->windowTitle().toStdString() << "\""
                      << (box != nullptr ? " saying \"" + box->text().toStdString() + "\"" : std::string())
                      << " was still open after " << m_boundMs << " ms; it is closed now.";
        m_watched = nullptr;
        if (auto* dialog = qobject_cast<QDialog*>(modal)) {
            dialog->done(QDialog::Rejected);
            return;
        }
        modal->close();
    }

    QTimer m_timer;
    QPointer<QWidget> m_watched;
    QElapsedTimer m_since;
    int m_boundMs;
};

} // namespace tav::test

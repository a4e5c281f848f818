// QCDialogs.cpp - the questions, messages and file choices the program puts to its user, behind one
// interface.
#include "app/QCDialogs.h"

#include "dhcp_ui/QCOptionValueEditor.h"

#include <QFileDialog>
#include <QInputDialog>
#include <QPrintDialog>
#include <QPrinter>

namespace tav {

namespace {

/// Qt's dialogs.
class QCStandardDialogs : public QCDialogs {
public:
    using QCDialogs::message;

    // Builds the box itself so that a NoButton default leaves Qt's own choice in place, while any
    // other default is set explicitly.
    QMessageBox::StandardButton message(QWidget* parent, QMessageBox::Icon icon, const QString& title,
                                        const QString& text, QMessageBox::StandardButtons buttons,
                                        QMessageBox::StandardButton defaultButton) override {
        QMessageBox box(icon, title, text, buttons, parent);
        if (defaultButton != QMessageBox::NoButton)
            box.setDefaultButton(defaultButton);
        // exec() answers the pressed button's StandardButton value as an int; the cast turns it
        // back into the enum the interface promises.
        return static_cast<QMessageBox::StandardButton>(box.exec());
    }

    void about(QWidget* parent, const QString& title, const QString& text) override {
        QMessageBox::about(parent, title, text);
    }

    QString openFileName(QWidget* parent, const QString& caption, const QString& filter,
                         const QString& directory) override {
        // QFileDialog takes the directory before the filter, so the arguments are swapped relative
        // to this interface's order.
        return QFileDialog::getOpenFileName(parent, caption, directory, filter);
    }

    QString saveFileName(QWidget* parent, const QString& caption, const QString& filter,
                         const QString& directory) override {
        return QFileDialog::getSaveFileName(parent, caption, directory, filter);
    }

    bool print(QWidget* parent, QPrinter& printer) override {
        QPrintDialog dialog(&printer, parent);
        // The dialog edits the caller's printer in place; the answer is true only when the user
        // accepts it.
        return dialog.exec() == QDialog::Accepted;
    }

    QString text(QWidget* parent, const QString& title, const QString& label, QLineEdit::EchoMode echo,
                 bool& accepted) override {
        // The line starts empty; Qt writes the confirmation into accepted through the pointer.
        return QInputDialog::getText(parent, title, label, echo, QString(), &accepted);
    }

    bool valueEditor(QWidget* window, const COptionAttributes& definition, const QString& current,
                     QString& newText, const QCValueEditor::Check& check,
                     const QCValueEditor::Report& report) override {
        // The check and report callbacks pass through unchanged; the editor decides when each
        // runs.
        return QCOptionValueEditor::runValueEditor(window, definition, current, newText, check, report);
    }
};

} // namespace

QCDialogs& QCDialogs::standard() {
    // A function-local static: built on the first call, and every caller shares that one instance
    // until exit.
    static QCStandardDialogs dialogs;
    return dialogs;
}

} // namespace tav

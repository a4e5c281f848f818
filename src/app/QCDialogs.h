// QCDialogs.h - the questions, messages and file choices the program puts to its user, behind one interface.
#pragma once

#include "dhcp_ui/QCValueEditor.h"

#include <QDialog>
#include <QLineEdit>
#include <QMessageBox>
#include <QString>

class QPrinter;
class QWidget;

namespace tav {

class COptionAttributes;

/// Every modal question of the program goes through here, so that tests can answer them without a
/// person at the screen and the commands stay the same code in both cases. The standard instance calls
/// Qt's own dialogs.
class QCDialogs {
public:
    virtual ~QCDialogs() = default;

    /// A message box with one icon, a title, a text and its buttons; answers the button pressed (the
    /// escape button when the box is closed another way). Return presses the default button; with
    /// NoButton Qt chooses it, and for Yes and No it chooses Yes. A question whose Yes loses or changes
    /// work passes No, so that a Return meant for another window cannot answer it unseen.
    virtual QMessageBox::StandardButton message(QWidget* parent, QMessageBox::Icon icon, const QString& title,
                                                const QString& text, QMessageBox::StandardButtons buttons,
                                                QMessageBox::StandardButton defaultButton) = 0;
    /// The same with the default button Qt chooses.
    QMessageBox::StandardButton message(QWidget* parent, QMessageBox::Icon icon, const QString& title,
                                        const QString& text, QMessageBox::StandardButtons buttons) {
        return message(parent, icon, title, text, buttons, QMessageBox::NoButton);
    }
    /// The program's About box.
    virtual void about(QWidget* parent, const QString& title, const QString& text) = 0;
    /// An existing file to read, chosen starting in the directory; empty when the user cancels.
    virtual QString openFileName(QWidget* parent, const QString& caption, const QString& filter,
                                 const QString& directory) = 0;
    /// A file to write, chosen starting in the directory; empty when the user cancels.
    virtual QString saveFileName(QWidget* parent, const QString& caption, const QString& filter,
                                 const QString& directory) = 0;
    /// Lets the user set up the printer; false when the user cancels.
    virtual bool print(QWidget* parent, QPrinter& printer) = 0;
    /// One line of text; `accepted` tells whether the user confirmed it. Secrets pass EchoMode Password.
    virtual QString text(QWidget* parent, const QString& title, const QString& label,
                         QLineEdit::EchoMode echo, bool& accepted) = 0;
    /// The value editor of the definition over the window, opened on the current text; true with the
    /// edited text in newText when the user accepts, false (newText untouched) when the user cancels. A
    /// text the check refuses is told over the editor, which stays open (see QCValueEditor::Check); a failure
    /// the editor meets itself is told by the report (see QCValueEditor::Report).
    virtual bool valueEditor(QWidget* window, const COptionAttributes& definition, const QString& current,
                             QString& newText, const QCValueEditor::Check& check,
                             const QCValueEditor::Report& report) = 0;

    /// Runs one of the program's own dialogs modally, filled by the caller; answers its result code
    /// (QDialog::Accepted or Rejected). A test answers by setting the dialog's widgets as a user would.
    virtual int exec(QDialog& dialog) { return dialog.exec(); }

    /// The dialogs of the running program: Qt's message boxes, file dialogs and input dialog.
    static QCDialogs& standard();
};

} // namespace tav

// FakeDialogs.h - answers the program's questions from a script and records what it asked.
#pragma once

#include "app/QCDialogs.h"
#include "dhcp_base/COptionAttributes.h"
#include "dhcp_ui/QCOptionValueEditor.h"
#include "dhcp_ui/QCValueEditor.h"

#include <QDialog>

#include <QApplication>
#include <QComboBox>
#include <QPrinter>
#include <QPushButton>
#include <QTest>
#include <QTimer>

#include <gtest/gtest.h>

#include <deque>
#include <functional>
#include <memory>
#include <string>
#include <utility>
#include <vector>

namespace tav::test {

/// Every message box is recorded. A notice with only OK is answered OK and spends no scripted answer; a
/// question is answered with the next scripted button. A question the test did not script, or whose
/// scripted button it does not offer, fails the test (a prompt nobody expected, or an answer no user could
/// give, must not pass unseen) and is answered as Escape would (Cancel, else No). File and text questions
/// answer the scripted names and texts in turn, or cancel. A program dialog is handed to the scripted hand,
/// which plays the user on its real widgets (rejected without one). The value editor is the real one played
/// by the editor hand when a test sets it, run by the program's own dialogs where the test asks for them;
/// otherwise it answers the scripted values in turn, or is cancelled. Print answers a PDF printer writing to
/// printFile, or cancels when that is empty.
class FakeDialogs : public QCDialogs {
public:
    struct Shown {
        QMessageBox::Icon icon;
        QString title;
        QString text;
        QMessageBox::StandardButtons buttons;
        /// The button Return presses; NoButton where the program leaves the choice to Qt.
        QMessageBox::StandardButton defaultButton;
        /// The widget the box stands over.
        const QWidget* parent = nullptr;
    };

    using QCDialogs::message;

    QMessageBox::StandardButton message(QWidget* parent, QMessageBox::Icon icon, const QString& title,
                                        const QString& text, QMessageBox::StandardButtons buttons,
                                        QMessageBox::StandardButton defaultButton) override {
        shown.push_back({icon, title, text, buttons, defaultButton, parent});
        if (onShown)
            onShown(shown.back());
        if (buttons == QMessageBox::Ok || buttons == QMessageBox::NoButton)
            return QMessageBox::Ok;
        if (answers.empty()) {
            unscriptedQuestions << text;
            if (unscripted)
                unscripted(QStringLiteral("Unscripted question: ") + text);
        } else {
            const QMessageBox::StandardButton answer = answers.front();
            answers.pop_front();
            if (buttons.testFlag(answer))
                return answer;
            unscriptedQuestions << text;
            if (unscripted)
                unscripted(
                    QStringLiteral("Scripted answer %1 is not offered by: %2").arg(_name(answer), text));
        }
        if (buttons.testFlag(QMessageBox::Cancel))
            return QMessageBox::Cancel;
        return buttons.testFlag(QMessageBox::No) ? QMessageBox::No : QMessageBox::NoButton;
    }

    void about(QWidget*, const QString& title, const QString& text) override {
        shown.push_back({QMessageBox::NoIcon, title, text, QMessageBox::Ok, QMessageBox::NoButton});
    }

    QString openFileName(QWidget*, const QString&, const QString&, const QString& directory) override {
        startDirectory = directory;
        return _next(fileNames);
    }
    QString saveFileName(QWidget*, const QString&, const QString&, const QString& directory) override {
        startDirectory = directory;
        return _next(fileNames);
    }

    bool print(QWidget*, QPrinter& printer) override {
        if (printFile.isEmpty())
            return false;
        printer.setOutputFormat(QPrinter::PdfFormat);
        printer.setOutputFileName(printFile);
        return true;
    }

    QString text(QWidget*, const QString&, const QString&, QLineEdit::EchoMode echo,
                 bool& accepted) override {
        lastEcho = echo;
        accepted = !texts.empty();
        return _next(texts);
    }

    /// The spec chooser: records the offered names and the current one, then picks the next scripted
    /// name in its combo box as a user would, or cancels when the script is empty.
    int exec(QDialog& dialog) override {
        auto* combo = dialog.findChild<QComboBox*>(QStringLiteral("comboFileType"));
        if (combo == nullptr)
            return _play(dialog);
        offered.clear();
        chooserTitle = dialog.windowTitle();
        for (int i = 0; i < combo->count(); ++i)
            offered << combo->itemText(i);
        proposed = combo->currentText();
        if (specs.empty())
            return QDialog::Rejected;
        combo->setCurrentIndex(combo->findText(_next(specs)));
        return QDialog::Accepted;
    }

    std::vector<Shown> shown;
    /// Told of each message box as it is shown, while the window stands as the box shows over it.
    std::function<void(const Shown&)> onShown;
    std::deque<QString> specs;
    QStringList offered;
    QString proposed;
    QString chooserTitle;

    bool valueEditor(QWidget* window, const COptionAttributes& definition, const QString& current,
                     QString& newText, const QCValueEditor::Check& check,
                     const QCValueEditor::Report& report) override {
        edited.push_back({definition.name(), current});
        if (standardEditor) {
            // The hand plays the editor from inside its modal loop, as a user would; an editor it cannot find
            // stays open until the test program's watchdog fails the test and closes it.
            QTimer::singleShot(0, [this] {
                if (auto* editor = qobject_cast<QCValueEditor*>(QApplication::activeModalWidget()))
                    editorHand(*editor);
            });
            return QCDialogs::standard().valueEditor(window, definition, current, newText, check, report);
        }
        if (editorHand) {
            const std::unique_ptr<QCValueEditor> editor =
                QCOptionValueEditor::makeEditor(window, definition, current, check, report);
            editor->show();
            editorHand(*editor);
            if (editor->result() != QDialog::Accepted)
                return false;
            newText = editor->value();
            return true;
        }
        if (values.empty())
            return false;
        newText = _next(values);
        return true;
    }

    struct Edited {
        std::string name;
        QString current;
    };

    std::function<void(QDialog&)> hand;
    /// Plays the user on the real value editor; its result and value are the answer.
    std::function<void(QCValueEditor&)> editorHand;
    /// The value editor goes the running program's road, through the program's own dialogs
    /// (QCDialogs::standard()), which build it and hand it the check and the report; the editor hand plays
    /// it and must close it. Otherwise the editor is built here as those dialogs build it.
    bool standardEditor = false;
    std::deque<QString> values;
    std::vector<Edited> edited;
    std::deque<QMessageBox::StandardButton> answers;
    std::deque<QString> fileNames;
    std::deque<QString> texts;
    QLineEdit::EchoMode lastEcho = QLineEdit::Normal;
    /// The directory the last file dialog started in.
    QString startDirectory;
    /// Where Print writes its PDF; empty cancels the print dialog.
    QString printFile;
    /// The questions no answer was scripted for, or a button they do not offer.
    QStringList unscriptedQuestions;
    /// Told of each such question, in a sentence that names it; the test program makes it fail the
    /// running test (see main.cpp), so that a prompt nobody expected cannot pass unseen.
    static inline std::function<void(const QString&)> unscripted;

private:
    /// The button's name as the test scripts it.
    static QString _name(QMessageBox::StandardButton button) {
        const std::pair<QMessageBox::StandardButton, const char*> names[] = {
            {QMessageBox::Ok, "Ok"},         {QMessageBox::Save, "Save"}, {QMessageBox::Discard, "Discard"},
            {QMessageBox::Cancel, "Cancel"}, {QMessageBox::Yes, "Yes"},   {QMessageBox::No, "No"}};
        for (const auto& [value, name] : names)
            if (value == button)
                return QString::fromLatin1(name);
        return QString::number(button, 16);
    }

    /// Any other dialog: shown and handed to the scripted hand.
    int _play(QDialog& dialog) {
        if (!hand)
            return QDialog::Rejected;
        dialog.show();
        hand(dialog);
        return dialog.result();
    }

    static QString _next(std::deque<QString>& queue) {
        if (queue.empty())
            return QString();
        QString value = queue.front();
        queue.pop_front();
        return value;
    }
};

/// Answers the find dialog that the next command opens with the text, as a user types it.
inline void answerFind(const QString& text) {
    QTimer::singleShot(0, [text] {
        QWidget* dialog = QApplication::activeModalWidget();
        ASSERT_NE(dialog, nullptr);
        dialog->findChild<QComboBox*>(QStringLiteral("comboText"))->setEditText(text);
        QTest::mouseClick(dialog->findChild<QPushButton*>(QStringLiteral("buttonFind")), Qt::LeftButton);
    });
}

} // namespace tav::test

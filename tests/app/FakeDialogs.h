// FakeDialogs.h - answers the program's questions from a script and records what it asked.
#pragma once

#include "app/QCDialogs.h"
#include "dhcp_base/COptionAttributes.h"

#include <QDialog>

#include <QComboBox>

#include <deque>
#include <functional>
#include <string>
#include <vector>

namespace tav::test {

/// Every message box is recorded; its answer is the next scripted one, or the box's first button when
/// the script is empty. File and text questions answer the scripted names and texts in turn, or
/// cancel. A program dialog is handed to the scripted hand, which plays the user on its real widgets
/// (rejected without one); the value editor answers the scripted values in turn, or is cancelled.
class FakeDialogs : public QCDialogs {
public:
    struct Shown {
        QMessageBox::Icon icon;
        QString title;
        QString text;
        QMessageBox::StandardButtons buttons;
    };

    QMessageBox::StandardButton message(QWidget*, QMessageBox::Icon icon, const QString& title,
                                        const QString& text, QMessageBox::StandardButtons buttons) override {
        shown.push_back({icon, title, text, buttons});
        if (!answers.empty()) {
            const QMessageBox::StandardButton answer = answers.front();
            answers.pop_front();
            return answer;
        }
        for (int bit = 0; bit < 32; ++bit)
            if (buttons.testFlag(static_cast<QMessageBox::StandardButton>(1u << bit)))
                return static_cast<QMessageBox::StandardButton>(1u << bit);
        return QMessageBox::NoButton;
    }

    void about(QWidget*, const QString& title, const QString& text) override {
        shown.push_back({QMessageBox::NoIcon, title, text, QMessageBox::Ok});
    }

    QString openFileName(QWidget*, const QString&, const QString&) override { return _next(fileNames); }
    QString saveFileName(QWidget*, const QString&, const QString&) override { return _next(fileNames); }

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
        for (int i = 0; i < combo->count(); ++i)
            offered << combo->itemText(i);
        proposed = combo->currentText();
        if (specs.empty())
            return QDialog::Rejected;
        combo->setCurrentIndex(combo->findText(_next(specs)));
        return QDialog::Accepted;
    }

    std::vector<Shown> shown;
    std::deque<QString> specs;
    QStringList offered;
    QString proposed;

    bool valueEditor(QWidget*, const COptionAttributes& definition, const QString& current,
                     QString& newText) override {
        edited.push_back({definition.name(), current});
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
    std::deque<QString> values;
    std::vector<Edited> edited;
    std::deque<QMessageBox::StandardButton> answers;
    std::deque<QString> fileNames;
    std::deque<QString> texts;
    QLineEdit::EchoMode lastEcho = QLineEdit::Normal;

private:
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

} // namespace tav::test

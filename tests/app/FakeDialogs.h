// FakeDialogs.h - answers the program's questions from a script and records what it asked.
#pragma once

#include "app/QCDialogs.h"
#include "dhcp_base/COptionAttributes.h"

#include <QDialog>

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

    int exec(QDialog& dialog) override {
        if (!hand)
            return QDialog::Rejected;
        dialog.show();
        hand(dialog);
        return dialog.result();
    }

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

    std::vector<Shown> shown;
    std::function<void(QDialog&)> hand;
    std::deque<QString> values;
    std::vector<Edited> edited;
    std::deque<QMessageBox::StandardButton> answers;
    std::deque<QString> fileNames;
    std::deque<QString> texts;
    QLineEdit::EchoMode lastEcho = QLineEdit::Normal;

private:
    static QString _next(std::deque<QString>& queue) {
        if (queue.empty())
            return QString();
        QString value = queue.front();
        queue.pop_front();
        return value;
    }
};

} // namespace tav::test

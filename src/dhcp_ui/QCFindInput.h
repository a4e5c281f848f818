// QCFindInput.h - the dialog that asks for the text to find.
#pragma once

#include <QDialog>
#include <QString>

class QComboBox;
class QPushButton;

namespace tav {

/// Keeps the text only when the user presses Find, so a cancelled dialog leaves the last search alone.
class QCFindInput : public QDialog {
    Q_OBJECT

public:
    explicit QCFindInput(QWidget* parent = nullptr);

    /// The accepted text; empty until Find is pressed.
    const QString& text() const { return m_text; }

private slots:
    void _slotFind();

private:
    QComboBox* m_comboText;
    QString m_text;
};

} // namespace tav

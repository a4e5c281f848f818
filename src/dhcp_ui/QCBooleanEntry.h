// QCBooleanEntry.h - the entry of a boolean value: two exclusive radio buttons, True above False.
#pragma once

#include <QWidget>

class QRadioButton;

namespace tav {

class QCBooleanEntry : public QWidget {
    Q_OBJECT

public:
    explicit QCBooleanEntry(QWidget* parent = nullptr);

    QRadioButton* radioTrue;
    QRadioButton* radioFalse;
};

} // namespace tav

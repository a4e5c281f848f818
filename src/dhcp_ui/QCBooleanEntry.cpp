// QCBooleanEntry.cpp - the entry of a boolean value: two exclusive radio buttons, True above False.
#include "dhcp_ui/QCBooleanEntry.h"

#include <QRadioButton>
#include <QVBoxLayout>

namespace tav {

QCBooleanEntry::QCBooleanEntry(QWidget* parent) : QWidget(parent) {
    setObjectName(QStringLiteral("CBooleanEntry"));
    setWindowTitle(tr("Boolean"));
    setWhatsThis(tr("Select a boolean value"));
    resize(120, 61);
    auto* layout = new QVBoxLayout(this);
    radioTrue = new QRadioButton(tr("True"), this);
    radioTrue->setObjectName(QStringLiteral("radioTrue"));
    radioFalse = new QRadioButton(tr("False"), this);
    radioFalse->setObjectName(QStringLiteral("radioFalse"));
    // Radio buttons of one parent exclude each other.
    layout->addWidget(radioTrue);
    layout->addWidget(radioFalse);
}

} // namespace tav

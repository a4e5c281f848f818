// QCFindInput.cpp - the dialog that asks for the text to find.
#include "dhcp_ui/QCFindInput.h"

#include "dhcp_ui/QCArtwork.h"

#include <QComboBox>
#include <QGridLayout>
#include <QLabel>
#include <QPushButton>
#include <QSpacerItem>

namespace tav {

// Builds the layout by hand: the label on row 0, the editable combo across all four columns of row
// 1, and Find and Cancel on row 2 between two expanding spacers, which keep the buttons centred as
// the dialog is resized.
QCFindInput::QCFindInput(QWidget* parent) : QDialog(parent) {
    setObjectName(QStringLiteral("CFind"));
    setWindowTitle(tr("Find"));
    setWhatsThis(tr("Find matching text"));
    setWindowIcon(QCArtwork::icon(QStringLiteral("edit-find")));
    setSizeGripEnabled(true);
    resize(242, 112);

    auto* layout = new QGridLayout(this);
    layout->setSpacing(6);
    layout->setContentsMargins(11, 11, 11, 11);
    auto* label = new QLabel(tr("Find:"), this);
    label->setObjectName(QStringLiteral("TextLabel1"));
    label->setWordWrap(false);
    layout->addWidget(label, 0, 0);
    m_comboText = new QComboBox(this);
    m_comboText->setObjectName(QStringLiteral("comboText"));
    m_comboText->setEditable(true);
    // The editable combo lets the user type a new text; InsertAtTop puts each text the combo adds
    // as an item at the head of its list.
    m_comboText->setInsertPolicy(QComboBox::InsertAtTop);
    m_comboText->setWhatsThis(tr("Enter the text you want to locate"));
    layout->addWidget(m_comboText, 1, 0, 1, 4);
    layout->addItem(new QSpacerItem(20, 20, QSizePolicy::Expanding, QSizePolicy::Minimum), 2, 0);
    auto* buttonFind = new QPushButton(tr("&Find"), this);
    buttonFind->setObjectName(QStringLiteral("buttonFind"));
    // As the default button, Find is what Enter presses, so Enter also runs _slotFind.
    buttonFind->setDefault(true);
    layout->addWidget(buttonFind, 2, 1);
    auto* buttonCancel = new QPushButton(tr("&Cancel"), this);
    buttonCancel->setObjectName(QStringLiteral("buttonCancel"));
    layout->addWidget(buttonCancel, 2, 2);
    layout->addItem(new QSpacerItem(20, 20, QSizePolicy::Expanding, QSizePolicy::Minimum), 2, 3);
    setTabOrder(m_comboText, buttonFind);
    setTabOrder(buttonFind, buttonCancel);

    // Find goes through _slotFind so the text is stored before accept(); Cancel goes straight to
    // reject() and stores nothing.
    connect(buttonFind, &QPushButton::clicked, this, &QCFindInput::_slotFind);
    connect(buttonCancel, &QPushButton::clicked, this, &QDialog::reject);
    m_comboText->setFocus();
}

void QCFindInput::_slotFind() {
    m_text = m_comboText->currentText();
    accept();
}

} // namespace tav

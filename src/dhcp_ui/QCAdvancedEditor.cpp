// QCAdvancedEditor.cpp - the value editor's side panel: a list of values with add, edit, delete and move.
#include "dhcp_ui/QCAdvancedEditor.h"

#include "dhcp_ui/QCArtwork.h"
#include "dhcp_ui/QCETreeWidget.h"

#include <QGridLayout>
#include <QPushButton>
#include <QSpacerItem>

namespace tav {

// Builds the side panel's widgets as children of the panel, so Qt deletes them with it, and places
// them on a grid. One local helper gives each button its object name, help text and starting
// state: only Add starts enabled, while Delete, Edit and the two arrow tools stay disabled until
// the value editor that drives the panel enables them. The arrow tools show icons from QCArtwork's
// shared cache instead of text. Buttons fill column 0, the tree spans rows 0 to 3 of column 1, and
// the arrows sit beside it in rows 1 and 2 of column 2. Expanding spacers in row 3 and above the
// arrows push the buttons up and keep the arrows by the middle rows.
QCAdvancedEditor::QCAdvancedEditor(QWidget* parent) : QWidget(parent) {
    setObjectName(QStringLiteral("CAdvancedEditor"));
    setWhatsThis(tr("This window allows you to set multiple values"));
    resize(387, 215);
    auto* layout = new QGridLayout(this);
    auto button = [&](const char* name, const QString& text, const QString& help, bool enabled) {
        auto* b = new QPushButton(text, this);
        b->setObjectName(QString::fromLatin1(name));
        b->setWhatsThis(help);
        b->setEnabled(enabled);
        return b;
    };
    buttonAdd = button("buttonAdd", tr("Add>>"), tr("Add the edited value to the list"), true);
    buttonDelete = button("buttonDelete", tr("Delete"), tr("Remove the selected value"), false);
    toolUp = button("toolUp", QString(), tr("Move the selected value up"), false);
    toolUp->setIcon(QCArtwork::icon(QStringLiteral("arrow-up")));
    buttonEdit =
        button("buttonEdit", tr("Edit<<"), tr("Remove the selected value and place it in the editor"), false);
    toolDown = button("toolDown", QString(), tr("Move the selected value down"), false);
    toolDown->setIcon(QCArtwork::icon(QStringLiteral("arrow-down")));
    treeMultiple = new QCETreeWidget(this);
    treeMultiple->setObjectName(QStringLiteral("treeMultiple"));

    layout->addWidget(buttonAdd, 0, 0);
    layout->addWidget(treeMultiple, 0, 1, 4, 1);
    layout->addWidget(buttonDelete, 1, 0);
    layout->addWidget(toolUp, 1, 2);
    layout->addWidget(buttonEdit, 2, 0);
    layout->addWidget(toolDown, 2, 2);
    layout->addItem(new QSpacerItem(20, 20, QSizePolicy::Minimum, QSizePolicy::Expanding), 3, 0);
    layout->addItem(new QSpacerItem(20, 20, QSizePolicy::Minimum, QSizePolicy::Expanding), 3, 2);
    layout->addItem(new QSpacerItem(20, 20, QSizePolicy::Minimum, QSizePolicy::Expanding), 0, 2);
}

} // namespace tav

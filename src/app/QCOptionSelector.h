// QCOptionSelector.h - the dialog that picks the definition of an option to insert below a container.
#pragma once

#include "dhcp_base/COption.h"
#include "dhcp_base/COptionAttributes.h"
#include "dhcp_base/CTagPath.h"
#include "standard/CGeneralPtr.h"
#include "ui_COptionSelector.h" // generated from COptionSelector.ui

#include <QDialog>

#include <map>

class QTreeWidgetItem;

namespace tav {

class CDocsisContext;

/// Lists the definitions a user may add to the selected container: those one level below it, under the
/// vendor its children are defined for, that the spec does not forbid. A definition the container
/// already holds as often as it allows is shown greyed, and a container shows what it can hold (greyed
/// too), so that the user sees the whole shape of an option even before its container exists. Only the
/// first level can be chosen.
class QCOptionSelector : public QDialog, public Ui::COptionSelector {
    Q_OBJECT

public:
    /// The container is an option of the document, or the root option itself for the top level. The
    /// context and the root option may be null: the list then stays empty.
    QCOptionSelector(QWidget* parent, CDocsisContext* context, CGeneralPtr<COption> container,
                     CGeneralPtr<COption> rootOption);

    /// The chosen definition; default until the dialog was accepted.
    const COptionAttributes& selectedDefinition() const { return m_definition; }

public slots:
    /// Shows the selected definition's description in navy.
    void slotSelectionChanged();
    /// A double click on a row without children chooses it; a row with children only folds.
    void slotDoubleClicked(QTreeWidgetItem* item, int column);
    /// Takes the highlighted definition and closes; with none the dialog stays open.
    void accept() override;

private:
    void _fill();
    /// The definition of the highlighted row; null with none highlighted or a greyed one.
    CGeneralPtr<COptionAttributes> _selectedDefinition() const;
    /// Shows a failure where the description goes: the dialog has no other place to report, and it must
    /// stay usable.
    void _showFailure(const std::string& text);

    CDocsisContext* m_context;
    COptionAttributes m_definition;
    CGeneralPtr<COption> m_container;
    CGeneralPtr<COption> m_rootOption;
    /// The definition each choosable row stands for.
    std::map<const QTreeWidgetItem*, CGeneralPtr<COptionAttributes>> m_definitions;
};

} // namespace tav

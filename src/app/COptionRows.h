// COptionRows.h - the rows of the open document in the window's tree: made from its options, placed where
// the tree's order puts them, and kept in step with every change of the document.
#pragma once

#include "docsis_base/CDocument.h"
#include "standard/CGeneralPtr.h"

#include <QCoreApplication>
#include <QList>
#include <QString>

#include <cstddef>
#include <functional>
#include <vector>

class QPersistentModelIndex;
class QTreeWidgetItem;

namespace tav {

class CException;
class COption;
class COptionAttributes;
class COptionItem;
class QCETreeWidget;

/// The window asks, the rows answer: each row holds its option and its place in the option's container,
/// so that rows of one tag stand in the document's order under every sort, and an edit shows what it
/// changed without making the other rows again. The tree and its rows stay the tree's; this class holds
/// only the root row, which it made.
class COptionRows {
    Q_DECLARE_TR_FUNCTIONS(COptionRows)

public:
    /// A row that cannot be made is reported through `report` and left out, with the rows below it.
    COptionRows(QCETreeWidget& tree, std::function<void(CException&)> report);

    /// The row of the document's root option; null while no document is shown.
    QTreeWidgetItem* root() const { return m_root; }
    /// The first selected row, else the root row: the row the commands act on.
    QTreeWidgetItem* selected() const;

    /// Clears the tree and shows the root row of the option, open; a null option shows no row. The tree
    /// takes the focus, so that the keys act on the document shown.
    void showRoot(const CGeneralPtr<COption>& root);
    /// Adds the rows of every top-level option below the root row, opens every container and fits the
    /// columns; removes nothing.
    void fill();
    /// Shows what an edit of the document changed, in its order: the rows of options that came or went,
    /// the value of an option set in place, and the children of a container that followed the vendor in
    /// force; then selects the option it names. The row of the edited container is the hint, used only while
    /// it stands. Each follow step, once its rows are shown, goes to `followed`, so that the user is told of
    /// it in the change's order.
    ///
    /// The rows the change takes out are freed: a caller that needs a row of before the change afterwards
    /// holds it as a QPersistentModelIndex or finds it again from its option.
    void show(const CDocument::Change& change, QTreeWidgetItem* hint,
              const std::function<void(const CDocument::Change::Event&)>& followed);

    /// Every column but the last takes the width of its contents; the last stretches with the window.
    void fitColumns();
    /// The option a document row holds; null for a row of no document.
    static CGeneralPtr<COption> option(QTreeWidgetItem* row);
    static bool isContainer(QTreeWidgetItem* row);
    /// Whether the options of the definition hold a value of their own that the value editor edits: a
    /// container holds options, a control option is its tag alone.
    static bool takesValue(const COptionAttributes& definition);
    /// Whether the option of a document row takes a value (see above); false for a row of no document.
    static bool takesValue(QTreeWidgetItem* row);

private:
    /// Widens the columns where the row or the rows shown below it need more room; narrows none.
    void _fitColumnsTo(const QTreeWidgetItem* row);
    /// The row a persistent index of the tree stands for; null once the row has left the tree.
    QTreeWidgetItem* _rowAt(const QPersistentModelIndex& index) const;

    /// Adds the row of the option that went into the container of the parent row at the index, and below
    /// it the rows of its children. The row stands where the tree's order puts it, after the rows of its
    /// tag whose options come before it; the rows of the options after it move one place on. A failure is
    /// reported and ends this option's rows only.
    void _add(const CGeneralPtr<COption>& option, QTreeWidgetItem* parent, size_t index);
    /// The rows below the container row show its options anew, after they followed the vendor in force.
    void _showFollowed(QTreeWidgetItem* containerRow, const COption& container);
    /// The row of the option below the container row shows the value the option now holds.
    void _showValue(QTreeWidgetItem* containerRow, const COption& option);
    /// The text of the value column: the option's text form, empty while it holds no value.
    static QString _valueText(const COption& option);
    /// Selects the row of the option below the parent row, fits the columns and shows the row.
    void _select(QTreeWidgetItem* parent, const COption* option);
    /// The row of the option at the place in its container, with the rows of its children, apart from any
    /// tree; null when the option's own row fails (reported). A failing child is reported and left out.
    COptionItem* _make(const CGeneralPtr<COption>& option, size_t place);
    /// The rows of a container's options, each at its place, apart from any tree.
    QList<COptionItem*> _makeChildren(const std::vector<CGeneralPtr<COption>>& children);
    /// Adds the rows to the parent one by one, in the order the tree sorts them.
    void _attachSorted(QTreeWidgetItem* parent, QList<COptionItem*> rows) const;
    /// The rows below the parent whose options stand at `from` or after move `by` places, as their options
    /// moved in the container.
    static void _movePlaces(QTreeWidgetItem* parent, size_t from, int by);
    /// The index among the parent's rows at which the row, of the option at the index in the container,
    /// stands in the tree's order; the index itself while the tree is not sorted.
    int _shownIndex(QTreeWidgetItem* parent, const COptionItem& row, size_t index) const;
    /// The row of the option: the hint when it is that row, else the one at or below the root row; null
    /// when none holds it.
    QTreeWidgetItem* _rowOf(const COption* option, QTreeWidgetItem* hint) const;
    /// The row of the option at or below the row; null when none holds it.
    static QTreeWidgetItem* _rowBelow(QTreeWidgetItem* from, const COption* option);
    /// The row of the option among the parent's own rows, not below them; null when none holds it.
    static QTreeWidgetItem* _childRow(QTreeWidgetItem* parent, const COption* option);

    QCETreeWidget& m_tree;
    std::function<void(CException&)> m_report;
    QTreeWidgetItem* m_root = nullptr;
};

} // namespace tav

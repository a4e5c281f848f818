// COptionRows.cpp - the rows of the open document in the window's tree: made from its options, placed where
// the tree's order puts them, and kept in step with every change of the document.
#include "app/COptionRows.h"

#include "app/COptionInstanceItem.h"
#include "app/QCProgramArtwork.h"
#include "dhcp_base/COption.h"
#include "dhcp_base/COptionAttributes.h"
#include "dhcp_base/COptionType.h"
#include "dhcp_ui/QCETreeWidget.h"
#include "standard/CException.h"

#include <QHeaderView>
#include <QPersistentModelIndex>

#include <algorithm>
#include <cstddef>
#include <utility>

namespace tav {

namespace {

// Pixels between the widest text of a column and the next column.
const int kColumnGap = 12;

/// Opens the row and every row below it, as an opened document shows its containers.
void expandRows(QTreeWidgetItem* row) {
    row->setExpanded(true);
    for (int child = 0; child < row->childCount(); ++child)
        expandRows(row->child(child));
}

} // namespace

COptionRows::COptionRows(QCETreeWidget& tree, std::function<void(CException&)> report)
    : m_tree(tree), m_report(std::move(report)) {}

QTreeWidgetItem* COptionRows::selected() const {
    const QList<QTreeWidgetItem*> selected = m_tree.selectedItems();
    if (!selected.isEmpty())
        return selected.first();
    return m_root;
}

CGeneralPtr<COption> COptionRows::option(QTreeWidgetItem* row) {
    const auto* item = dynamic_cast<const COptionInstanceItem*>(row);
    if (item == nullptr)
        return CGeneralPtr<COption>();
    return item->option();
}

bool COptionRows::isContainer(QTreeWidgetItem* row) {
    const auto* item = dynamic_cast<const COptionItem*>(row);
    return item != nullptr && item->isContainer();
}

bool COptionRows::takesValue(const COptionAttributes& definition) {
    return !definition.type().isContainer() && definition.type().type() != OPTION_CONTROL;
}

bool COptionRows::takesValue(QTreeWidgetItem* row) {
    const CGeneralPtr<COption> held = option(row);
    return !isContainer(row) && held.isValid() && takesValue(std::as_const(*held.get()).definition());
}

// ---- Making the rows ----

void COptionRows::showRoot(const CGeneralPtr<COption>& root) {
    m_tree.show();
    // The tree's commands act on their keys only while it has the focus, and the user goes on with the
    // document just shown, wherever the focus was (the log view, the only other widget that takes it).
    m_tree.setFocus();
    m_tree.clear();
    m_root = nullptr;
    if (!root.isValid())
        return;
    m_root = new COptionInstanceItem(root, true, &m_tree, {tr("Document Root"), QString()});
    m_root->setExpanded(true);
    // A new document has no option rows to fit the columns after; its root row alone must not be cut.
    fitColumns();
}

void COptionRows::fill() {
    const CGeneralPtr<COption> root = option(m_root);
    if (root.get() == nullptr)
        return;
    // A copy: a failing row must not disturb the walk over the document's own list.
    const std::vector<CGeneralPtr<COption>> children = root->storage<std::vector<CGeneralPtr<COption>>>();
    QList<COptionItem*> rows = _makeChildren(children);
    // The rows join the root row while it is out of the tree, so that the view hears of them once.
    const bool sorting = m_tree.isSortingEnabled();
    m_tree.setSortingEnabled(false);
    const int place = m_tree.indexOfTopLevelItem(m_root);
    m_tree.takeTopLevelItem(place);
    _attachSorted(m_root, std::move(rows));
    m_tree.insertTopLevelItem(place, m_root);
    m_tree.setSortingEnabled(sorting);
    m_tree.expandAll();
    fitColumns();
}

COptionItem* COptionRows::_make(const CGeneralPtr<COption>& option, size_t place) {
    // The rows are made apart from the tree and join it in one step: a row added to a shown tree costs
    // the view a notice and a layout each time.
    COptionInstanceItem* item = nullptr;
    try {
        // The definition is read, never copied: a copy per row cost a third of the filling.
        const COptionAttributes& definition = std::as_const(*option.get()).definition();
        const bool container = definition.type().isContainer();
        item = new COptionInstanceItem(option, container, static_cast<QTreeWidgetItem*>(nullptr),
                                       {QString::fromStdString(COption::tagPath(option.get()).string()),
                                        QString::fromStdString(definition.name()),
                                        container ? QString() : _valueText(*option.get())});
        item->setPlace(place);
        item->setIcon(0, QCProgramArtwork::optionIcon());
        if (!container)
            return item;
        _attachSorted(item, _makeChildren(option->storage<std::vector<CGeneralPtr<COption>>>()));
    } catch (CException& e) {
        m_report(e);
    }
    return item;
}

QString COptionRows::_valueText(const COption& option) {
    // An option without a value shows none, whatever text its kind would give an empty value.
    return option.size() > 0 ? QString::fromStdString(option.string()) : QString();
}

QList<COptionItem*> COptionRows::_makeChildren(const std::vector<CGeneralPtr<COption>>& children) {
    QList<COptionItem*> rows;
    rows.reserve(static_cast<qsizetype>(children.size()));
    for (size_t place = 0; place < children.size(); ++place)
        if (COptionItem* row = _make(children[place], place))
            rows << row;
    return rows;
}

// ---- Placing them ----

void COptionRows::_attachSorted(QTreeWidgetItem* parent, QList<COptionItem*> rows) const {
    // The rows go in one by one and in the order the tree shows them. Each then knows its place among its
    // siblings; rows the tree sorted into other places, or that went in as a block, do not, and each
    // deletion among thousands of siblings would have the tree search for every one of them.
    if (m_tree.isSortingEnabled()) {
        const int column = m_tree.sortColumn();
        const Qt::SortOrder order = m_tree.header()->sortIndicatorOrder();
        // As the tree sorts its rows: a row knows its own order by the tag column.
        std::stable_sort(rows.begin(), rows.end(), [&](const COptionItem* a, const COptionItem* b) {
            return a->shownBefore(*b, column, order);
        });
    }
    for (COptionItem* row : rows)
        parent->addChild(row);
}

void COptionRows::_add(const CGeneralPtr<COption>& option, QTreeWidgetItem* parent, size_t index) {
    // The options after it in the container moved one place on, whether its own row can be made or not.
    _movePlaces(parent, index, 1);
    if (COptionItem* row = _make(option, index))
        parent->insertChild(_shownIndex(parent, *row, index), row);
}

void COptionRows::_movePlaces(QTreeWidgetItem* parent, size_t from, int by) {
    // A place moves with its option; the rows keep their order among themselves, so the view sorts none.
    for (int i = 0; i < parent->childCount(); ++i)
        if (auto* row = dynamic_cast<COptionItem*>(parent->child(i)); row != nullptr && row->place() >= from)
            row->setPlace(static_cast<size_t>(static_cast<std::ptrdiff_t>(row->place()) + by));
}

int COptionRows::_shownIndex(QTreeWidgetItem* parent, const COptionItem& row, size_t index) const {
    const int count = parent->childCount();
    if (!m_tree.isSortingEnabled())
        return static_cast<int>(std::min(index, static_cast<size_t>(count)));
    // The rows stand sorted: the new one goes after every row the view shows before it, where the view's
    // own sort would put it, so that the sort that follows the insertion moves nothing.
    const int column = m_tree.sortColumn();
    const Qt::SortOrder order = m_tree.header()->sortIndicatorOrder();
    int low = 0;
    int high = count;
    while (low < high) {
        const int middle = low + (high - low) / 2;
        if (row.shownBefore(*parent->child(middle), column, order))
            high = middle;
        else
            low = middle + 1;
    }
    return low;
}

void COptionRows::fitColumns() {
    // The last column stretches with the window; the others take the width of their contents and a gap,
    // so that a long name does not run into the next column's text.
    const int columns = m_tree.columnCount();
    for (int column = 0; column + 1 < columns; ++column) {
        m_tree.resizeColumnToContents(column);
        m_tree.setColumnWidth(column, m_tree.columnWidth(column) + kColumnGap);
    }
}

void COptionRows::_fitColumnsTo(const QTreeWidgetItem* row) {
    // An edit shows a few rows anew: the columns grow to what they need, measured alone, and keep their
    // width otherwise, so that an edit costs what it shows, not the size of the document.
    const int columns = m_tree.columnCount();
    for (int column = 0; column + 1 < columns; ++column) {
        const int needed = m_tree.widthBelow(column, row) + kColumnGap;
        if (needed > m_tree.columnWidth(column))
            m_tree.setColumnWidth(column, needed);
    }
}

// ---- Keeping them in step with the document ----

QTreeWidgetItem* COptionRows::_rowBelow(QTreeWidgetItem* from, const COption* option) {
    if (from == nullptr || COptionRows::option(from).get() == option)
        return from;
    for (int i = 0; i < from->childCount(); ++i)
        if (QTreeWidgetItem* found = _rowBelow(from->child(i), option))
            return found;
    return nullptr;
}

QTreeWidgetItem* COptionRows::_childRow(QTreeWidgetItem* parent, const COption* option) {
    for (int i = 0; i < parent->childCount(); ++i)
        if (QTreeWidgetItem* row = parent->child(i); COptionRows::option(row).get() == option)
            return row;
    return nullptr;
}

QTreeWidgetItem* COptionRows::_rowOf(const COption* option, QTreeWidgetItem* hint) const {
    if (hint != nullptr && COptionRows::option(hint).get() == option)
        return hint;
    return _rowBelow(m_root, option);
}

QTreeWidgetItem* COptionRows::_rowAt(const QPersistentModelIndex& index) const {
    return index.isValid() ? m_tree.itemFromIndex(index) : nullptr;
}

void COptionRows::show(const CDocument::Change& change, QTreeWidgetItem* hint,
                       const std::function<void(const CDocument::Change::Event&)>& followed) {
    using Kind = CDocument::Change::Event::Kind;
    // An event may take the hint's row out of the tree and free it (a follow step shows every row below
    // a container anew): held as the view holds its rows, it reads as none from then on, and the rows are
    // found from their options.
    const QPersistentModelIndex hinted =
        hint != nullptr ? QPersistentModelIndex(m_tree.indexFromItem(hint)) : QPersistentModelIndex();
    for (const CDocument::Change::Event& event : change.events) {
        QTreeWidgetItem* containerRow = _rowOf(event.container, _rowAt(hinted));
        if (containerRow == nullptr)
            continue;
        switch (event.kind) {
        case Kind::Added:
            _add(event.option, containerRow, event.index);
            if (event.expand && containerRow != m_root)
                containerRow->setExpanded(true);
            break;
        case Kind::Removed:
            delete _childRow(containerRow, event.option.get());
            _movePlaces(containerRow, event.index + 1, -1);
            break;
        case Kind::Followed:
            _showFollowed(containerRow, *event.container);
            followed(event);
            break;
        case Kind::Valued:
            _showValue(containerRow, *event.option.get());
            break;
        }
    }
    if (change.selected.isValid())
        if (QTreeWidgetItem* parentRow = _rowOf(change.selectedIn, _rowAt(hinted)))
            _select(parentRow, change.selected.get());
}

void COptionRows::_showFollowed(QTreeWidgetItem* containerRow, const COption& container) {
    // The rows below the container show the options as they are now, open as after Open. The row the
    // commands act on (the selected one, else the current one) is selected and current again, so that
    // the keys and the next command go on from it.
    const QList<QTreeWidgetItem*> selectedRows = m_tree.selectedItems();
    const CGeneralPtr<COption> selected =
        option(!selectedRows.isEmpty() ? selectedRows.first() : m_tree.currentItem());
    const bool expanded = containerRow->isExpanded();
    qDeleteAll(containerRow->takeChildren());
    _attachSorted(containerRow, _makeChildren(container.storage<std::vector<CGeneralPtr<COption>>>()));
    for (int child = 0; child < containerRow->childCount(); ++child)
        expandRows(containerRow->child(child));
    containerRow->setExpanded(expanded);
    if (QTreeWidgetItem* row = selected.isValid() ? _rowBelow(containerRow, selected.get()) : nullptr)
        m_tree.setCurrentItem(row);
    _fitColumnsTo(containerRow);
}

void COptionRows::_showValue(QTreeWidgetItem* containerRow, const COption& option) {
    // Only the value column changes, and it is the last, which stretches with the window: no column
    // needs fitting.
    if (QTreeWidgetItem* row = _childRow(containerRow, &option))
        row->setText(2, _valueText(option));
}

void COptionRows::_select(QTreeWidgetItem* parent, const COption* option) {
    QTreeWidgetItem* row = _childRow(parent, option);
    if (row == nullptr)
        return;
    // A pasted container shows what it holds, as an opened one does.
    expandRows(row);
    m_tree.setCurrentItem(row);
    m_tree.scrollToItem(row);
    _fitColumnsTo(row);
}

} // namespace tav

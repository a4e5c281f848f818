// QCETreeWidget.cpp - the tree widget of the program: focus and context-menu signals, rows measured whole,
// cell editors from a provider of the owner's.
#include "dhcp_ui/QCETreeWidget.h"

#include "dhcp_ui/QCEditorProvider.h"

#include <QContextMenuEvent>
#include <QHash>
#include <QHeaderView>
#include <QIcon>
#include <QMenu>
#include <QScrollBar>
#include <QStyle>
#include <QStyledItemDelegate>

#include <algorithm>
#include <utility>
#include <vector>

namespace tav {

namespace {

/// What the delegate reads of a cell to size it, apart from the text's style that all cells share.
struct CellLook {
    QString text;
    qint64 icon;
    QString font;
    int check;

    bool operator==(const CellLook& other) const {
        return icon == other.icon && check == other.check && text == other.text && font == other.font;
    }
};

size_t qHash(const CellLook& look, size_t seed = 0) {
    return qHashMulti(seed, look.text, look.icon, look.font, look.check);
}

/// The look of the item's cell in the column; false when the cell is sized by something else than its
/// look (a size of its own, a decoration that is no icon), so that it must be measured itself.
bool cellLook(const QTreeWidgetItem& item, int column, CellLook& look) {
    if (item.data(column, Qt::SizeHintRole).isValid())
        return false;
    const QVariant decoration = item.data(column, Qt::DecorationRole);
    if (decoration.isValid() && decoration.metaType() != QMetaType::fromType<QIcon>())
        return false;
    look.text = item.text(column);
    look.icon = decoration.isValid() ? decoration.value<QIcon>().cacheKey() : 0;
    const QVariant font = item.data(column, Qt::FontRole);
    look.font = font.isValid() ? font.value<QFont>().key() : QString();
    const QVariant check = item.data(column, Qt::CheckStateRole);
    look.check = check.isValid() ? check.toInt() : -1;
    return true;
}

} // namespace

QCETreeWidget::QCETreeWidget(QWidget* parent)
    : QTreeWidget(parent), m_delegate(new QStyledItemDelegate(this)) {}

QWidget* QCETreeWidget::createEditor(QWidget* parent, QTreeWidgetItem* item,
                                     const QStyleOptionViewItem& option, const QModelIndex& index) {
    if (m_provider)
        return m_provider->createEditor(parent, item, option, index);
    return m_delegate->createEditor(parent, option, index);
}

void QCETreeWidget::scrollTo(const QModelIndex& index, ScrollHint hint) {
    if (selectionBehavior() != SelectRows) {
        QTreeWidget::scrollTo(index, hint);
        return;
    }
    const int sideways = horizontalScrollBar()->value();
    QTreeWidget::scrollTo(index, hint);
    horizontalScrollBar()->setValue(sideways);
}

void QCETreeWidget::setEditorData(QWidget* editor, const QModelIndex& index) {
    if (m_provider) {
        m_provider->setEditorData(editor, index);
        return;
    }
    m_delegate->setEditorData(editor, index);
}

void QCETreeWidget::setModelData(QWidget* editor, QAbstractItemModel* model, const QModelIndex& index) {
    if (m_provider) {
        m_provider->setModelData(editor, model, index);
        return;
    }
    m_delegate->setModelData(editor, model, index);
}

int QCETreeWidget::sizeHintForColumn(int column) const {
    // Qt's own measure looks at a thousand rows around the visible ones only, so a longer text further
    // down stayed cut. Every shown row is looked at here; a document of many thousand rows holds few
    // kinds of them, and the delegate's measure, the costly part, is taken once per kind.
    if (topLevelItemCount() == 0)
        return -1;
    return _widest(column, QModelIndex());
}

int QCETreeWidget::widthBelow(int column, const QTreeWidgetItem* row) const {
    // The guard asks the row which tree it is in, so it holds for live rows only: rows taken out of this
    // tree and rows of another tree, which measure nothing. A freed row must never come here; whoever
    // holds a row across a change that may free it holds a persistent index instead. A row below a row
    // of another tree would get an index of this tree's model from its own parent and walk rows of this
    // tree; a row taken out gets no valid index, which measured as "from the root" would widen the
    // columns to the whole document for the sake of a row nobody sees.
    if (row == nullptr || row->treeWidget() != this)
        return -1;
    const QModelIndex start = indexFromItem(row, 0);
    if (!start.isValid())
        return -1;
    return _widest(column, start);
}

int QCETreeWidget::_widest(int column, const QModelIndex& start) const {
    ensurePolished();
    QStyleOptionViewItem option;
    initViewItemOption(&option);
    const int treeColumn = treePosition() < 0 ? header()->logicalIndex(0) : treePosition();
    const int indent = column == treeColumn ? indentation() : 0;
    const int firstLevel = rootIsDecorated() ? 1 : 0;

    // The walk goes by the model's indexes: asked for its index, an item searches its siblings for
    // itself, which over thousands of siblings costs more than the measure saves.
    const QAbstractItemModel* rows = model();
    QHash<CellLook, int> widths;
    int widest = 0;
    std::vector<std::pair<QModelIndex, int>> pending;
    CellLook look;
    // A row at the level counts, and so do the rows below it while it is open.
    const auto visit = [&](int row, const QModelIndex& parent, int level) {
        if (isRowHidden(row, parent))
            return;
        const QModelIndex cell = rows->index(row, column, parent);
        if (!isFirstColumnSpanned(row, parent)) {
            const QTreeWidgetItem* item = itemFromIndex(cell);
            int width = 0;
            const auto measure = [&] { return itemDelegateForIndex(cell)->sizeHint(option, cell).width(); };
            if (!cellLook(*item, column, look)) {
                width = measure();
            } else if (const auto known = widths.constFind(look); known != widths.constEnd()) {
                width = *known;
            } else {
                width = measure();
                widths.insert(look, width);
            }
            widest = std::max(widest, width + (level + 1) * indent);
        }
        const QModelIndex first = rows->index(row, 0, parent);
        if (rows->hasChildren(first) && isExpanded(first))
            pending.emplace_back(first, level + 1);
    };
    if (start.isValid()) {
        int depth = 0;
        for (QModelIndex up = start.parent(); up.isValid(); up = up.parent())
            ++depth;
        visit(start.row(), start.parent(), firstLevel - 1 + depth);
    } else {
        pending.emplace_back(QModelIndex(), firstLevel - 1);
    }
    while (!pending.empty()) {
        const auto [parent, level] = pending.back();
        pending.pop_back();
        for (int row = 0; row < rows->rowCount(parent); ++row)
            visit(row, parent, level);
    }
    return widest;
}

void QCETreeWidget::focusInEvent(QFocusEvent* event) {
    QTreeWidget::focusInEvent(event);
    _setFocusProperty(event, true);
}

void QCETreeWidget::focusOutEvent(QFocusEvent* event) {
    QTreeWidget::focusOutEvent(event);
    _setFocusProperty(event, false);
}

void QCETreeWidget::_setFocusProperty(QFocusEvent* event, bool focused) {
    setProperty("hasFocus", focused);
    style()->unpolish(this);
    style()->polish(this);
    emit focus_change(event, this);
}

void QCETreeWidget::contextMenuEvent(QContextMenuEvent* event) {
    auto* menu = new QMenu(this);
    // A menu per right-click would otherwise stay a child of the widget until the widget goes.
    connect(menu, &QMenu::aboutToHide, menu, &QObject::deleteLater);
    emit context_menu(menu);
    if (menu->isEmpty()) {
        menu->deleteLater();
        return;
    }
    menu->popup(event->globalPos());
}

} // namespace tav

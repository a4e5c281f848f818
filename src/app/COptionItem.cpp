// COptionItem.cpp - one row of a tree of options or option definitions, ordered by tag path in column 0.
#include "app/COptionItem.h"

#include "dhcp_base/CTagPath.h"
#include "standard/CException.h"

#include <QHeaderView>
#include <QTreeWidget>

#include <algorithm>

namespace tav {

COptionItem::COptionItem(bool container, QTreeWidget* view, const QStringList& texts)
    : QTreeWidgetItem(view, texts), m_container(container) {
    _keep();
}

COptionItem::COptionItem(bool container, QTreeWidgetItem* parent, const QStringList& texts)
    : QTreeWidgetItem(parent, texts), m_container(container) {
    _keep();
}

bool COptionItem::_parse(const QString& text, Key& key) {
    key.clear();
    if (text.isEmpty())
        return false;
    try {
        const CTagPath path(text.toStdString());
        key.append(path.data(), static_cast<qsizetype>(path.size()));
        return true;
    } catch (CException&) {
        return false;
    }
}

void COptionItem::_keep() {
    m_hasKey = _parse(text(0), m_key);
}

void COptionItem::setData(int column, int role, const QVariant& value) {
    QTreeWidgetItem::setData(column, role, value);
    if (column == 0 && (role == Qt::DisplayRole || role == Qt::EditRole))
        _keep();
}

// Inlined: the view sorts many thousand rows through operator<, and a call more per comparison showed.
[[gnu::always_inline]] inline bool COptionItem::_less(const QTreeWidgetItem& other, int column,
                                                      Qt::SortOrder order) const {
    if (column != 0) {
        // Rows of one text stand by their tag paths, so that rows of one tag stand as in the document.
        const int byText = QString::compare(text(column), other.text(column));
        if (byText != 0)
            return byText < 0;
    }

    Key parsed;
    const auto* row = dynamic_cast<const COptionItem*>(&other);
    const bool otherHasKey = row != nullptr ? row->m_hasKey : _parse(other.text(0), parsed);
    if (!m_hasKey || !otherHasKey)
        return text(0) < other.text(0);
    const Key& theirs = row != nullptr ? row->m_key : parsed;
    const auto [mine, their] = std::mismatch(m_key.begin(), m_key.end(), theirs.begin(), theirs.end());
    if (mine != m_key.end() || their != theirs.end() || row == nullptr)
        return std::lexicographical_compare(mine, m_key.end(), their, theirs.end());
    // Rows of one tag path keep the document's order in either direction of the sort.
    return order == Qt::AscendingOrder ? m_place < row->m_place : row->m_place < m_place;
}

bool COptionItem::operator<(const QTreeWidgetItem& other) const {
    const QTreeWidget* view = treeWidget();
    if (view == nullptr)
        return _less(other, 0, Qt::AscendingOrder);
    return _less(other, view->sortColumn(), view->header()->sortIndicatorOrder());
}

bool COptionItem::shownBefore(const QTreeWidgetItem& other, int column, Qt::SortOrder order) const {
    if (order == Qt::AscendingOrder)
        return _less(other, column, order);
    // The view puts a row first in a descending sort when the other is less than it.
    const auto* row = dynamic_cast<const COptionItem*>(&other);
    if (row == nullptr)
        return other.text(column) < text(column);
    return row->_less(*this, column, order);
}

} // namespace tav

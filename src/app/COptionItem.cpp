// COptionItem.cpp - one row of a tree of options or option definitions, ordered by tag path in column 0.
#include "app/COptionItem.h"

#include "dhcp_base/CTagPath.h"
#include "standard/CException.h"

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

bool COptionItem::operator<(const QTreeWidgetItem& other) const {
    const QTreeWidget* view = treeWidget();
    const int column = view != nullptr ? view->sortColumn() : 0;
    if (column != 0)
        return text(column) < other.text(column);

    Key parsed;
    const auto* row = dynamic_cast<const COptionItem*>(&other);
    const bool otherHasKey = row != nullptr ? row->m_hasKey : _parse(other.text(0), parsed);
    if (!m_hasKey || !otherHasKey)
        return text(0) < other.text(0);
    const Key& theirs = row != nullptr ? row->m_key : parsed;
    return std::lexicographical_compare(m_key.begin(), m_key.end(), theirs.begin(), theirs.end());
}

} // namespace tav

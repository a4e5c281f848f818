// COptionItem.cpp - one row of a tree of options or option definitions, ordered by tag path in column 0.
#include "app/COptionItem.h"

#include "dhcp_base/CTagPath.h"
#include "standard/CException.h"

#include <QTreeWidget>

#include <optional>

namespace tav {

namespace {

std::optional<CTagPath> parsedPath(const QString& text) {
    if (text.isEmpty())
        return std::nullopt;
    try {
        return CTagPath(text.toStdString());
    } catch (CException&) {
        return std::nullopt;
    }
}

} // namespace

COptionItem::COptionItem(bool container, QTreeWidget* view, const QStringList& texts)
    : QTreeWidgetItem(view, texts), m_container(container) {}

COptionItem::COptionItem(bool container, QTreeWidgetItem* parent, const QStringList& texts)
    : QTreeWidgetItem(parent, texts), m_container(container) {}

bool COptionItem::operator<(const QTreeWidgetItem& other) const {
    const QTreeWidget* view = treeWidget();
    const int column = view != nullptr ? view->sortColumn() : 0;
    if (column != 0)
        return text(column) < other.text(column);

    const std::optional<CTagPath> mine = parsedPath(text(0));
    const std::optional<CTagPath> theirs = parsedPath(other.text(0));
    if (!mine || !theirs)
        return text(0) < other.text(0);
    return *mine < *theirs;
}

} // namespace tav

// QCTreeOperations.cpp - collecting, counting, selecting, finding and moving the items of a tree widget.
#include "dhcp_ui/QCTreeOperations.h"

#include <QTreeWidget>

#include <algorithm>

namespace tav {

namespace {

// A negative limit is read as this depth, so only items deeper than 100000 levels would still be
// left out.
constexpr int kUnlimited = 100000;

int effectiveLimit(int limit) {
    return limit < 0 ? kUnlimited : limit;
}

// Counts the parents above the item: 0 for a top-level item, 1 for its child.
int ancestorCount(const QTreeWidgetItem* item) {
    int count = 0;
    for (const QTreeWidgetItem* p = item->parent(); p; p = p->parent())
        ++count;
    return count;
}

// Strict: the walk starts at the parent, so an item is never below itself.
bool isBelow(const QTreeWidgetItem* item, const QTreeWidgetItem* ancestor) {
    for (const QTreeWidgetItem* p = item->parent(); p; p = p->parent())
        if (p == ancestor)
            return true;
    return false;
}

int selectAll(const QList<QTreeWidgetItem*>& items, bool select) {
    int count = 0;
    for (QTreeWidgetItem* item : items) {
        if (!item->treeWidget())
            continue;
        item->setSelected(select);
        ++count;
    }
    return count;
}

// Walks the selection in tree order and moves only top-level items; an item below the top level
// gives index -1 and is passed over.
void moveSelected(QTreeWidget* tree, int step) {
    QList<QTreeWidgetItem*> selected = itemList(tree, 0, QTreeWidgetItemIterator::Selected);
    // Moving down, the last item moves first so that a run of selected items keeps its order.
    if (step > 0)
        std::reverse(selected.begin(), selected.end());
    for (QTreeWidgetItem* item : selected) {
        const int index = tree->indexOfTopLevelItem(item);
        if (index < 0)
            continue;
        const int target = index + step;
        // The first item that would leave the list ends the whole move, so with the first row
        // selected, Up moves none of the selection.
        if (target < 0 || target >= tree->topLevelItemCount())
            return;
        // Read before the take, since an item out of the tree cannot stay the tree's current item.
        const bool wasCurrent = tree->currentItem() == item;
        tree->takeTopLevelItem(index);
        tree->insertTopLevelItem(target, item);
        if (wasCurrent)
            tree->setCurrentItem(item);
        // The moved item is marked selected again, and the item that took its old place is
        // cleared; for [A, B] with A selected, Down gives [B, A] with only A selected.
        item->setSelected(true);
        tree->topLevelItem(index)->setSelected(false);
    }
}

} // namespace

QTreeWidgetItem* topLevelAncestor(QTreeWidgetItem* item) {
    if (!item)
        return nullptr;
    while (item->parent())
        item = item->parent();
    return item;
}

// The item below is preferred, so deleting a row leaves the next row current; the last row falls
// back to the one above.
QTreeWidgetItem* selectNeighbour(QTreeWidgetItem* item) {
    if (!item || !item->treeWidget())
        return nullptr;
    QTreeWidget* tree = item->treeWidget();
    QTreeWidgetItem* neighbour = tree->itemBelow(item);
    if (!neighbour)
        neighbour = tree->itemAbove(item);
    if (neighbour)
        tree->setCurrentItem(neighbour);
    return neighbour;
}

void deleteChildren(QTreeWidgetItem* item) {
    if (!item)
        return;
    // The children are taken out of the item before they are deleted, so the item keeps no pointer
    // to them.
    const QList<QTreeWidgetItem*> children = item->takeChildren();
    qDeleteAll(children);
}

// For C under B under A: itemDepth(C, A) meets B with 0 and A with 1, returning 1; itemDepth(C, B)
// is 0; itemDepth(C, D) for an unrelated D is -1.
int itemDepth(const QTreeWidgetItem* item, const QTreeWidgetItem* ancestor) {
    if (!item || item == ancestor)
        return 0;
    if (!ancestor)
        return ancestorCount(item);
    int between = 0;
    for (const QTreeWidgetItem* p = item->parent(); p; p = p->parent(), ++between)
        if (p == ancestor)
            return between;
    return -1;
}

QList<QTreeWidgetItem*> itemList(QTreeWidget* tree, int limit, ItemFlags flags) {
    QList<QTreeWidgetItem*> result;
    if (!tree)
        return result;
    const int maximum = effectiveLimit(limit);
    for (QTreeWidgetItemIterator it(tree, flags); *it; ++it)
        if (ancestorCount(*it) - 1 <= maximum)
            result.append(*it);
    return result;
}

QList<QTreeWidgetItem*> itemList(QTreeWidgetItem* item, int limit, ItemFlags flags) {
    QList<QTreeWidgetItem*> result;
    // Qt's item iterator needs the tree of the item; a detached item has nothing to walk.
    if (!item || item->childCount() == 0 || !item->treeWidget())
        return result;
    // Depth is counted from the item: its children get ancestorCount - base - 1 = 0.
    const int base = ancestorCount(item);
    const int maximum = effectiveLimit(limit);
    // The filter may skip the rest of the subtree, so leaving it is told by the parent chain, not by depth.
    for (QTreeWidgetItemIterator it(item->child(0), flags); *it; ++it) {
        if (!isBelow(*it, item))
            break;
        if (ancestorCount(*it) - base - 1 <= maximum)
            result.append(*it);
    }
    return result;
}

int countItems(QTreeWidget* tree, int limit, ItemFlags flags) {
    return static_cast<int>(itemList(tree, limit, flags).size());
}

int countItems(QTreeWidgetItem* item, int limit, ItemFlags flags) {
    return static_cast<int>(itemList(item, limit, flags).size());
}

QTreeWidgetItem* firstSelected(QTreeWidget* tree, int limit) {
    const QList<QTreeWidgetItem*> items = itemList(tree, limit, QTreeWidgetItemIterator::Selected);
    return items.isEmpty() ? nullptr : items.first();
}

QTreeWidgetItem* firstSelected(QTreeWidgetItem* item, int limit) {
    const QList<QTreeWidgetItem*> items = itemList(item, limit, QTreeWidgetItemIterator::Selected);
    return items.isEmpty() ? nullptr : items.first();
}

int selectItems(QTreeWidget* tree, int limit, ItemFlags flags, bool select) {
    return selectAll(itemList(tree, limit, flags), select);
}

int selectItems(QTreeWidgetItem* item, int limit, ItemFlags flags, bool select) {
    return selectAll(itemList(item, limit, flags), select);
}

bool hasMultipleSelected(QTreeWidget* tree) {
    int count = 0;
    // Stops at the second selected item instead of counting the whole selection.
    for (QTreeWidgetItemIterator it(tree, QTreeWidgetItemIterator::Selected); *it; ++it)
        if (++count > 1)
            return true;
    return false;
}

int countMatches(QTreeWidget* tree, int column, const QString& text) {
    int count = 0;
    for (QTreeWidgetItemIterator it(tree); *it; ++it)
        if ((*it)->text(column) == text)
            ++count;
    return count;
}

QTreeWidgetItem* findItem(QTreeWidget* tree, int column, const QString& text, int limit) {
    const int maximum = effectiveLimit(limit);
    for (QTreeWidgetItemIterator it(tree); *it; ++it)
        if ((*it)->text(column) == text && ancestorCount(*it) <= maximum)
            return *it;
    return nullptr;
}

QTreeWidgetItem* findItem(QTreeWidgetItem* item, int column, const QString& text, int limit) {
    if (!item || item->childCount() == 0 || !item->treeWidget())
        return nullptr;
    // itemDepth gives a direct child 0, so with limit 0 the plus one lets both children and
    // grandchildren match.
    const int maximum = effectiveLimit(limit) + 1;
    for (QTreeWidgetItemIterator it(item->child(0)); *it; ++it) {
        // The iterator runs on past the subtree into the following items; the first item not below
        // ends the search.
        if (!isBelow(*it, item))
            return nullptr;
        if ((*it)->text(column) == text && itemDepth(*it, item) <= maximum)
            return *it;
    }
    return nullptr;
}

void moveSelectedUp(QTreeWidget* tree) {
    moveSelected(tree, -1);
}

void moveSelectedDown(QTreeWidget* tree) {
    moveSelected(tree, +1);
}

} // namespace tav

// QCTreeOperations.h - collecting, counting, selecting, finding and moving the items of a tree widget.
#pragma once

#include <QList>
#include <QString>
#include <QTreeWidgetItemIterator>

class QTreeWidget;
class QTreeWidgetItem;

namespace tav {

/// A depth limit below 0 means no limit.
constexpr int kNoDepthLimit = -1;

/// Filter flags as Qt's item iterator takes them: all items 0, not hidden 2, selected 4.
using ItemFlags = QTreeWidgetItemIterator::IteratorFlags;

/// The item's top-level ancestor; the item itself without a parent, null for null.
QTreeWidgetItem* topLevelAncestor(QTreeWidgetItem* item);

/// Makes the item below the given one current, else the one above it, and returns it; null, changing
/// nothing, when there is neither. Used before an item is deleted, so the current item moves on.
QTreeWidgetItem* selectNeighbour(QTreeWidgetItem* item);

/// Deletes every child of the item.
void deleteChildren(QTreeWidgetItem* item);

/// The number of items strictly between the item and its ancestor (0 for a direct child, and for the
/// ancestor itself or null); without an ancestor the number of the item's ancestors. -1 when the ancestor
/// is not on the item's parent chain.
int itemDepth(const QTreeWidgetItem* item, const QTreeWidgetItem* ancestor = nullptr);

/// The items that pass the flags, in tree order. Over a whole tree the limit counts from the top-level
/// items' children (limit 0 keeps the top-level items and their children); below an item it counts from
/// its children (limit 0 keeps its children). Only the item's own subtree is walked.
QList<QTreeWidgetItem*> itemList(QTreeWidget* tree, int limit = kNoDepthLimit, ItemFlags flags = {});
QList<QTreeWidgetItem*> itemList(QTreeWidgetItem* item, int limit = kNoDepthLimit, ItemFlags flags = {});

int countItems(QTreeWidget* tree, int limit = kNoDepthLimit, ItemFlags flags = {});
int countItems(QTreeWidgetItem* item, int limit = kNoDepthLimit, ItemFlags flags = {});

/// The first selected item within the limit, or null.
QTreeWidgetItem* firstSelected(QTreeWidget* tree, int limit = kNoDepthLimit);
QTreeWidgetItem* firstSelected(QTreeWidgetItem* item, int limit = kNoDepthLimit);

/// Sets the selection state of each item of itemList (items in no tree are skipped); returns how many
/// were set.
int selectItems(QTreeWidget* tree, int limit, ItemFlags flags, bool select);
int selectItems(QTreeWidgetItem* item, int limit, ItemFlags flags, bool select);

/// Whether more than one item is selected, at any depth.
bool hasMultipleSelected(QTreeWidget* tree);

/// The number of items whose text in the column equals the text exactly.
int countMatches(QTreeWidget* tree, int column, const QString& text);

/// The first item in tree order whose text in the column equals the text, at most `limit` levels below
/// the top-level items (top-level items have depth 0); null when none.
QTreeWidgetItem* findItem(QTreeWidget* tree, int column, const QString& text, int limit = kNoDepthLimit);
/// The same within the item's subtree; a found item's itemDepth below the item must be at most limit + 1.
QTreeWidgetItem* findItem(QTreeWidgetItem* item, int column, const QString& text, int limit = kNoDepthLimit);

/// Moves each selected top-level item one place up (down), keeping it selected and current; stops at the
/// first that is already at that end. Items below the top level are left where they are.
void moveSelectedUp(QTreeWidget* tree);
void moveSelectedDown(QTreeWidget* tree);

} // namespace tav

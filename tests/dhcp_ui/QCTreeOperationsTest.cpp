// QCTreeOperationsTest.cpp - collecting, selecting, finding and moving items of a tree widget.
#include "dhcp_ui/QCTreeOperations.h"

#include <QTreeWidget>

#include <gtest/gtest.h>

using namespace tav;

namespace {

/// a (a1 (a11), a2), b (b1), c - three top-level items, with children and a grandchild.
class TreeOperations : public testing::Test {
protected:
    void SetUp() override {
        tree.setColumnCount(2);
        a = item(nullptr, "a");
        a1 = item(a, "a1");
        a11 = item(a1, "a11");
        a2 = item(a, "a2");
        b = item(nullptr, "b");
        b1 = item(b, "b1");
        c = item(nullptr, "c");
    }

    QTreeWidgetItem* item(QTreeWidgetItem* parent, const QString& text) {
        // A null parent makes a top-level item of the tree; the tree or the parent item then owns
        // the item, so the fixture deletes nothing itself.
        auto* created = parent ? new QTreeWidgetItem(parent, {text}) : new QTreeWidgetItem(&tree, {text});
        return created;
    }

    static QStringList texts(const QList<QTreeWidgetItem*>& items) {
        QStringList result;
        for (const QTreeWidgetItem* i : items)
            result << i->text(0);
        return result;
    }

    QTreeWidget tree;
    QTreeWidgetItem *a, *a1, *a11, *a2, *b, *b1, *c;
};

} // namespace

// Without an ancestor the depth counts from the top level, so a11 is 2; with one it counts the
// items strictly between, so a11 under a is 1, a direct child 0, the ancestor itself or null 0,
// and an item outside it -1.
TEST_F(TreeOperations, DepthCountsItemsBetween) {
    EXPECT_EQ(itemDepth(a11), 2);
    EXPECT_EQ(itemDepth(a), 0);
    EXPECT_EQ(itemDepth(a11, a), 1);
    EXPECT_EQ(itemDepth(a1, a), 0);
    EXPECT_EQ(itemDepth(a, a), 0);
    EXPECT_EQ(itemDepth(nullptr, a), 0);
    EXPECT_EQ(itemDepth(b1, a), -1);
    EXPECT_EQ(topLevelAncestor(a11), a);
    EXPECT_EQ(topLevelAncestor(c), c);
    EXPECT_EQ(topLevelAncestor(nullptr), nullptr);
}

// Lists run in preorder and leave out the start; a limit of 0 keeps the tree's top-level items and
// their children but drops a11, and from a keeps only a1 and a2.
TEST_F(TreeOperations, ListsHonourTheDepthLimit) {
    EXPECT_EQ(texts(itemList(&tree)), QStringList({"a", "a1", "a11", "a2", "b", "b1", "c"}));
    EXPECT_EQ(texts(itemList(&tree, 0)), QStringList({"a", "a1", "a2", "b", "b1", "c"}));
    EXPECT_EQ(texts(itemList(a, 0)), QStringList({"a1", "a2"}));
    EXPECT_EQ(texts(itemList(a)), QStringList({"a1", "a11", "a2"}));
    EXPECT_TRUE(itemList(c).isEmpty());
    // countItems counts b1 only, not b itself.
    EXPECT_EQ(countItems(b), 1);
}

TEST_F(TreeOperations, FilteredListStaysInsideTheSubtree) {
    // Multi-selection lets a1 and b1 be selected at the same time.
    tree.setSelectionMode(QAbstractItemView::MultiSelection);
    a1->setSelected(true);
    b1->setSelected(true);
    EXPECT_EQ(texts(itemList(a, kNoDepthLimit, QTreeWidgetItemIterator::Selected)), QStringList({"a1"}));
    EXPECT_EQ(firstSelected(&tree), a1);
    EXPECT_EQ(firstSelected(b), b1);
    EXPECT_TRUE(hasMultipleSelected(&tree));
    // The count is of every item visited, all 7, not just the 2 that were selected; a limit of 0
    // from a then selects a1 and a2 only.
    EXPECT_EQ(selectItems(&tree, kNoDepthLimit, QTreeWidgetItemIterator::All, false), 7);
    EXPECT_FALSE(hasMultipleSelected(&tree));
    EXPECT_EQ(selectItems(a, 0, QTreeWidgetItemIterator::All, true), 2);
    EXPECT_EQ(tree.selectedItems().size(), 2);
}

TEST_F(TreeOperations, FindsExactTextWithinTheLimit) {
    // A second a11 under b makes the text occur twice, at depth 1 under b and at depth 2 under a1.
    new QTreeWidgetItem(b, {"a11"});
    EXPECT_EQ(countMatches(&tree, 0, "a11"), 2);
    EXPECT_EQ(countMatches(&tree, 0, "A11"), 0);
    EXPECT_EQ(findItem(&tree, 0, "a11"), a11);
    // The last argument changes what is found: 1 skips a's grandchild and answers the a11 under b,
    // while 0 from the tree misses a1 yet 0 from a still reaches a11.
    EXPECT_EQ(findItem(&tree, 0, "a11", 1)->parent(), b);
    EXPECT_EQ(findItem(&tree, 0, "a1", 0), nullptr);
    EXPECT_EQ(findItem(a, 0, "a11", 0), a11);
    EXPECT_EQ(findItem(a, 0, "b1"), nullptr);
    // The start item is not itself searched, so c finds nothing.
    EXPECT_EQ(findItem(c, 0, "c"), nullptr);
}

TEST_F(TreeOperations, NeighbourIsBelowElseAbove) {
    QTreeWidget list;
    auto* only = new QTreeWidgetItem(&list, {"only"});
    list.setCurrentItem(only);
    // A lone item has no neighbour, so the answer is null and the current item stays where it was.
    EXPECT_EQ(selectNeighbour(only), nullptr);
    EXPECT_EQ(list.currentItem(), only);

    // Below and above as the view shows them: the children of a collapsed item are skipped.
    EXPECT_EQ(selectNeighbour(b), c);
    EXPECT_EQ(tree.currentItem(), c);
    EXPECT_EQ(selectNeighbour(c), b);
    b->setExpanded(true);
    EXPECT_EQ(selectNeighbour(c), b1);
    deleteChildren(a);
    EXPECT_EQ(a->childCount(), 0);
}

TEST_F(TreeOperations, MovesTheSelectedItemOnePlace) {
    QTreeWidget list;
    for (const char* text : {"1", "2", "3"})
        new QTreeWidgetItem(&list, {text});
    auto order = [&] {
        QString s;
        for (int i = 0; i < list.topLevelItemCount(); ++i)
            s += list.topLevelItem(i)->text(0);
        return s;
    };
    list.setCurrentItem(list.topLevelItem(0));
    moveSelectedUp(&list);
    EXPECT_EQ(order(), "123");
    moveSelectedDown(&list);
    EXPECT_EQ(order(), "213");
    EXPECT_EQ(list.currentItem()->text(0), "1");
    EXPECT_TRUE(list.currentItem()->isSelected());
    // The first move puts 1 last, giving 231; the second finds it already last and changes
    // nothing.
    moveSelectedDown(&list);
    moveSelectedDown(&list);
    EXPECT_EQ(order(), "231");
    moveSelectedUp(&list);
    EXPECT_EQ(order(), "213");
    EXPECT_EQ(list.selectedItems().size(), 1);
}

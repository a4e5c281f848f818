// COptionItemTest.cpp - the order of option rows: tag paths numerically by column 0, texts by any other.
#include "app/COptionItem.h"

#include <QTreeWidget>

#include <gtest/gtest.h>

#include <utility>

using tav::COptionItem;

namespace {

// Reads one column's texts in row order: the children of `parent`, or the view's top-level rows
// when `parent` is null.
QStringList column(const QTreeWidget& view, QTreeWidgetItem* parent, int index) {
    QStringList texts;
    for (int i = 0; i < (parent != nullptr ? parent->childCount() : view.topLevelItemCount()); ++i)
        texts << (parent != nullptr ? parent->child(i) : view.topLevelItem(i))->text(index);
    return texts;
}

TEST(COptionItem, SortsTagPathsNumericallyWithAPrefixFirst) {
    QTreeWidget view;
    view.setColumnCount(2);
    // The expected order compares path parts as numbers, so "24/10" follows "24/2" and a bare "24"
    // precedes its own subpaths.
    for (const char* tag : {"24/10", "3", "24/2", "0x10000", "24", "65535", "24/1"})
        new COptionItem(false, &view, {QString::fromLatin1(tag), QString()});
    view.sortByColumn(0, Qt::AscendingOrder);
    EXPECT_EQ(column(view, nullptr, 0),
              QStringList({"3", "24", "24/1", "24/2", "24/10", "65535", "0x10000"}));
}

TEST(COptionItem, SortsByTheTagItShowsAfterTheTextChanges) {
    QTreeWidget view;
    view.setColumnCount(1);
    new COptionItem(false, &view, {"24/2"});
    auto* changed = new COptionItem(false, &view, {"24/1"});
    new COptionItem(false, &view, {"24/3"});
    // The sort must use the text shown now, so this row ends last even though it was created as
    // "24/1".
    changed->setText(0, "24/10");
    view.sortByColumn(0, Qt::AscendingOrder);
    EXPECT_EQ(column(view, nullptr, 0), QStringList({"24/2", "24/3", "24/10"}));
}

// Several options of one tag mean something in their order: their rows keep it, sorted up or down.
TEST(COptionItem, SortsRowsOfOneTagPathByTheirPlacesInEitherDirection) {
    QTreeWidget view;
    view.setColumnCount(2);
    for (const auto& [tag, place] : {std::pair{"24", 2}, {"3", 0}, {"24", 0}, {"24", 1}}) {
        auto* row = new COptionItem(false, &view, {QString::fromLatin1(tag), QString::number(place)});
        // Column 1 repeats the place, so the check below can see which row of a tag came where.
        row->setPlace(static_cast<size_t>(place));
    }
    view.sortByColumn(0, Qt::AscendingOrder);
    EXPECT_EQ(column(view, nullptr, 1), QStringList({"0", "0", "1", "2"}));
    view.sortByColumn(0, Qt::DescendingOrder);
    // Going down reverses the tags, putting the three "24" rows before "3", but those three keep
    // their places 0, 1, 2 in ascending order.
    EXPECT_EQ(column(view, nullptr, 1), QStringList({"0", "1", "2", "0"}));
}

TEST(COptionItem, SortsOtherColumnsByCodeUnits) {
    QTreeWidget view;
    view.setColumnCount(2);
    new COptionItem(false, &view, {"1", "bravo"});
    new COptionItem(false, &view, {"2", "Zulu"});
    view.sortByColumn(1, Qt::AscendingOrder);
    // Uppercase code units come before lowercase ones, so "Zulu" sorts ahead of "bravo" without
    // any locale or case folding.
    EXPECT_EQ(column(view, nullptr, 1), QStringList({"Zulu", "bravo"}));
}

TEST(COptionItem, KeepsItsContainerFlagAndParent) {
    QTreeWidget view;
    // Only the first argument marks a container; the child is given the parent row rather than the
    // view.
    auto* parent = new COptionItem(true, &view, {"24"});
    auto* child = new COptionItem(false, parent, {"24/1"});
    EXPECT_TRUE(parent->isContainer());
    EXPECT_FALSE(child->isContainer());
    EXPECT_EQ(child->parent(), parent);
}

} // namespace

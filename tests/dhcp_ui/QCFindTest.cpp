// QCFindTest.cpp - circular find over a tree widget, and the find dialog.
#include "dhcp_ui/QCFind.h"

#include "dhcp_ui/QCFindInput.h"

#include <QApplication>
#include <QComboBox>
#include <QLineEdit>
#include <QPushButton>
#include <QTimer>
#include <QTreeWidget>
#include <QTreeWidgetItemIterator>

#include <gtest/gtest.h>

using tav::QCFind;

namespace {

/// Two columns; "Modem Config" holds "cfg" under a collapsed parent, one item hidden.
class Find : public testing::Test {
protected:
    void SetUp() override {
        tree.setColumnCount(2);
        auto* top = new QTreeWidgetItem(&tree, {"Network Access", "1"});
        new QTreeWidgetItem(top, {"modem config", "cfg"});
        new QTreeWidgetItem(&tree, {"Upstream", "2"});
        hidden = new QTreeWidgetItem(&tree, {"hidden config", "3"});
        hidden->setHidden(true);
        last = new QTreeWidgetItem(&tree, {"Downstream", "CONFIG"});
    }

    QString selected() const {
        const QList<QTreeWidgetItem*> items = tree.selectedItems();
        return items.size() == 1 ? items.first()->text(0) : QString("%1 selected").arg(items.size());
    }

    /// Answers the next modal find dialog: fills in the text and presses Find, or Cancel.
    static void answerDialog(const QString& text, bool accept) {
        QTimer::singleShot(0, [text, accept] {
            QWidget* dialog = QApplication::activeModalWidget();
            ASSERT_NE(dialog, nullptr);
            dialog->findChild<QComboBox*>("comboText")->setEditText(text);
            dialog->findChild<QPushButton*>(accept ? "buttonFind" : "buttonCancel")->click();
        });
    }

    QTreeWidget tree;
    QTreeWidgetItem* hidden;
    QTreeWidgetItem* last;
};

} // namespace

TEST_F(Find, IgnoresCaseSearchesAllColumnsAndComesRound) {
    QCFind find(nullptr, &tree);
    find.setSearchText("CONFIG");
    find.findNext();
    EXPECT_EQ(selected(), "modem config");
    find.findNext();
    EXPECT_EQ(selected(), "Downstream");
    find.findNext();
    EXPECT_EQ(selected(), "modem config");
    EXPECT_FALSE(find.matches(hidden) == false);
}

TEST_F(Find, OnlyMatchIsFoundAgain) {
    QCFind find(nullptr, &tree);
    find.setSearchText("downstream");
    find.findNext();
    EXPECT_EQ(selected(), "Downstream");
    find.findNext();
    EXPECT_EQ(selected(), "Downstream");
}

TEST_F(Find, NoMatchKeepsTheSelectionAndRestartsFromTheTop) {
    QCFind find(nullptr, &tree);
    find.setSearchText("upstream");
    find.findNext();
    find.setSearchText("hidden");
    find.findNext();
    EXPECT_EQ(selected(), "Upstream");
    find.setSearchText("a");
    find.findNext();
    EXPECT_EQ(selected(), "Network Access");
}

TEST_F(Find, DialogSetsTheTextAndCancelChangesNothing) {
    QCFind find(nullptr, &tree);
    answerDialog("stream", true);
    find.find();
    EXPECT_EQ(find.searchText(), "stream");
    EXPECT_EQ(selected(), "Upstream");
    answerDialog("modem", false);
    find.find();
    EXPECT_EQ(find.searchText(), "stream");
    find.findNext();
    EXPECT_EQ(selected(), "Downstream");
}

TEST_F(Find, WithoutATreeNothingHappens) {
    QCFind find(nullptr, nullptr);
    find.setSearchText("x");
    find.findNext();
    find.find();
    EXPECT_EQ(QApplication::activeModalWidget(), nullptr);
    QTreeWidget empty;
    find.setTree(&empty);
    find.findNext();
    EXPECT_TRUE(empty.selectedItems().isEmpty());
}

TEST_F(Find, ClearsTheOldSelectionAtOnce) {
    tree.setSelectionMode(QAbstractItemView::MultiSelection);
    for (int i = 0; i < 50; ++i)
        (new QTreeWidgetItem(&tree, {QString("row %1").arg(i)}))->setSelected(true);
    int changes = 0;
    QObject::connect(&tree, &QTreeWidget::itemSelectionChanged, [&changes] { ++changes; });
    QCFind find(nullptr, &tree);
    find.setSearchText("downstream");
    find.findNext();
    EXPECT_EQ(selected(), "Downstream");
    // One change takes the old selection away, one selects the match; not one per selected row.
    EXPECT_LE(changes, 2);
}

// An edit may take the last match out of the tree and free it: the finder forgets it rather than keep a
// row that may be gone, and Find Next searches from the top.
TEST_F(Find, AMatchThatLeavesTheTreeIsForgotten) {
    QCFind find(nullptr, &tree);
    find.setSearchText("stream");
    find.findNext();
    ASSERT_EQ(selected(), "Upstream");
    ASSERT_NE(find.lastMatch(), nullptr);

    delete tree.topLevelItem(1);

    EXPECT_EQ(find.lastMatch(), nullptr);
    find.findNext();
    EXPECT_EQ(selected(), "Downstream");
    EXPECT_EQ(find.lastMatch(), last);
}

// The match is the current row too, so that the keys go on from it; a tree that edits its current row
// starts no edit for a match.
TEST_F(Find, TheMatchBecomesTheCurrentRowWithoutAnEdit) {
    tree.setEditTriggers(QAbstractItemView::CurrentChanged);
    for (QTreeWidgetItemIterator it(&tree); *it != nullptr; ++it)
        (*it)->setFlags((*it)->flags() | Qt::ItemIsEditable);
    tree.setCurrentItem(tree.topLevelItem(0));
    // Only a view that is shown edits its current row.
    tree.show();
    QCFind find(nullptr, &tree);
    find.setSearchText("upstream");

    find.findNext();

    EXPECT_EQ(selected(), "Upstream");
    ASSERT_NE(tree.currentItem(), nullptr);
    EXPECT_EQ(tree.currentItem()->text(0), "Upstream");
    EXPECT_EQ(tree.findChild<QLineEdit*>(), nullptr);
    EXPECT_EQ(tree.editTriggers(), QAbstractItemView::CurrentChanged);
}

// A new text searches from the top, not on from the last match of the text before.
TEST_F(Find, ANewTextSearchesFromTheTop) {
    tree.clear();
    for (const char* text : {"Downstream A", "Upstream", "Downstream B"})
        new QTreeWidgetItem(&tree, {text});
    QCFind find(nullptr, &tree);
    answerDialog("up", true);
    find.find();
    ASSERT_EQ(selected(), "Upstream");

    answerDialog("down", true);
    find.find();

    EXPECT_EQ(selected(), "Downstream A");
}

// The last match of one tree is nothing in another.
TEST_F(Find, AnotherTreeForgetsTheMatch) {
    QCFind find(nullptr, &tree);
    find.setSearchText("stream");
    find.findNext();
    ASSERT_NE(find.lastMatch(), nullptr);
    QTreeWidget other;
    new QTreeWidgetItem(&other, {"Sidestream"});

    find.setTree(&other);

    EXPECT_EQ(find.lastMatch(), nullptr);
    find.findNext();
    EXPECT_EQ(find.lastMatch(), other.topLevelItem(0));
}

// QCETreeWidgetTest.cpp - the tree widget's focus signal and property, context menus freed after use,
// columns fitted to every shown row or to the rows of one, and cell editors from a provider or the styled
// delegate.
#include "dhcp_ui/QCETreeWidget.h"

#include "dhcp_ui/QCEditorProvider.h"

#include <QApplication>
#include <QContextMenuEvent>
#include <QHeaderView>
#include <QLabel>
#include <QLineEdit>
#include <QMenu>
#include <QStyle>
#include <QStyledItemDelegate>
#include <QTest>

#include <gtest/gtest.h>

#include <memory>
#include <utility>

using tav::QCETreeWidget;

namespace {

void rightClick(QCETreeWidget& tree) {
    QContextMenuEvent event(QContextMenuEvent::Mouse, QPoint(5, 5), tree.mapToGlobal(QPoint(5, 5)));
    QApplication::sendEvent(tree.viewport(), &event);
}

void freeDeferred() {
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
}

} // namespace

TEST(QCETreeWidget, FocusChangesSetThePropertyAndSignal) {
    QWidget window;
    auto* tree = new QCETreeWidget(&window);
    auto* other = new QCETreeWidget(&window);
    window.show();
    ASSERT_TRUE(QTest::qWaitForWindowActive(&window));
    other->setFocus();
    QCoreApplication::processEvents();
    QList<QWidget*> signalled;
    QObject::connect(tree, &QCETreeWidget::focus_change,
                     [&](QFocusEvent*, QWidget* widget) { signalled.append(widget); });
    tree->setFocus();
    QCoreApplication::processEvents();
    ASSERT_EQ(signalled.size(), 1);
    EXPECT_EQ(signalled.at(0), tree);
    EXPECT_TRUE(tree->property("hasFocus").toBool());
    EXPECT_TRUE(tree->isFocused());
    other->setFocus();
    QCoreApplication::processEvents();
    EXPECT_EQ(signalled.size(), 2);
    EXPECT_FALSE(tree->property("hasFocus").toBool());
}

TEST(QCETreeWidget, EmptyContextMenuIsNotShownAndFreed) {
    QCETreeWidget tree;
    tree.show();
    int signalled = 0;
    QObject::connect(&tree, &QCETreeWidget::context_menu, [&](QMenu*) { ++signalled; });
    rightClick(tree);
    EXPECT_EQ(signalled, 1);
    EXPECT_EQ(QApplication::activePopupWidget(), nullptr);
    freeDeferred();
    EXPECT_TRUE(tree.findChildren<QMenu*>().isEmpty());
}

TEST(QCETreeWidget, FilledContextMenuPopsUpAndIsFreedAfterClosing) {
    QCETreeWidget tree;
    tree.show();
    QObject::connect(&tree, &QCETreeWidget::context_menu, [](QMenu* menu) { menu->addAction("Copy"); });
    for (int i = 0; i < 3; ++i) {
        rightClick(tree);
        auto* menu = qobject_cast<QMenu*>(QApplication::activePopupWidget());
        ASSERT_NE(menu, nullptr);
        EXPECT_EQ(menu->actions().size(), 1);
        menu->close();
        freeDeferred();
    }
    EXPECT_TRUE(tree.findChildren<QMenu*>().isEmpty());
}

TEST(QCETreeWidget, ItemFromIndexIsPublic) {
    QCETreeWidget tree;
    auto* item = new QTreeWidgetItem(&tree, {"x"});
    EXPECT_EQ(tree.itemFromIndex(tree.model()->index(0, 0)), item);
    EXPECT_NE(tree.styledDelegate(), nullptr);
}

namespace {

/// Rows of a short tag and name, then far down the widest shown texts: a long name, a tag beside an
/// icon; wider still, a hidden row and the row inside a closed one. The closed one is returned.
QTreeWidgetItem* fill(QTreeWidget& tree, int plainRows) {
    tree.setColumnCount(2);
    tree.header()->setStretchLastSection(false);
    QList<QTreeWidgetItem*> rows;
    for (int i = 0; i < plainRows; ++i)
        rows << new QTreeWidgetItem(QStringList{"11", "Name"});
    rows << new QTreeWidgetItem(QStringList{"11", "A much longer name of an option"});
    auto* icon = new QTreeWidgetItem(QStringList{"24", "Name"});
    icon->setIcon(0, tree.style()->standardIcon(QStyle::SP_FileIcon));
    auto* hidden = new QTreeWidgetItem(QStringList{"11", "A hidden name that is longer than all the others"});
    auto* closed = new QTreeWidgetItem(QStringList{"43", "Name"});
    new QTreeWidgetItem(closed,
                        QStringList{"43/8/1/1/1", "A closed name that is longer than all the others"});
    rows << icon << hidden << closed;
    tree.addTopLevelItems(rows);
    hidden->setHidden(true);
    tree.resize(300, 200);
    tree.show();
    return closed;
}

/// The fitted widths of the first two columns.
std::pair<int, int> fitted(QTreeWidget& tree) {
    tree.resizeColumnToContents(0);
    tree.resizeColumnToContents(1);
    return {tree.columnWidth(0), tree.columnWidth(1)};
}

} // namespace

TEST(QCETreeWidget, ColumnsFitEveryShownRowNotOnlyTheFirstThousand) {
    // Qt's own fitting looks at every row of a short tree: a plain tree of the same rows but a few
    // plain ones says what the widths must be.
    QCETreeWidget tree;
    QTreeWidget reference;
    QTreeWidgetItem* closed = fill(tree, 3000);
    QTreeWidgetItem* referenceClosed = fill(reference, 3);
    QTreeWidget names;
    names.setColumnCount(2);
    names.header()->setStretchLastSection(false);
    new QTreeWidgetItem(&names, QStringList{"11", "Name"});
    names.show();

    const std::pair<int, int> widths = fitted(tree);
    EXPECT_EQ(widths, fitted(reference));
    EXPECT_GT(widths.second, fitted(names).second);

    // Opened, the inner row counts, indented once more.
    closed->setExpanded(true);
    referenceClosed->setExpanded(true);
    const std::pair<int, int> opened = fitted(tree);
    EXPECT_EQ(opened, fitted(reference));
    EXPECT_GT(opened.first, widths.first);
    EXPECT_GT(opened.second, widths.second);
}

// A row the tree does not hold measures nothing. Taken for "from the root", it would widen the columns to
// every row of the tree for the sake of a row nobody sees; a row below a row of another tree gets an index
// of this tree's model from its own parent, which walks rows of this tree.
TEST(QCETreeWidget, ARowOutsideTheTreeMeasuresNothing) {
    QCETreeWidget tree;
    auto* shown = new QTreeWidgetItem(&tree, {"A text far wider than any of the rows measured here"});
    new QTreeWidgetItem(&tree, {"taken"});
    const std::unique_ptr<QTreeWidgetItem> taken(tree.takeTopLevelItem(1));
    QTreeWidgetItem alone({"alone"});
    QCETreeWidget other;
    auto* ofOther = new QTreeWidgetItem(&other, {"other"});
    auto* belowOther = new QTreeWidgetItem(ofOther, {"below"});
    other.expandAll();
    ASSERT_GT(tree.widthBelow(0, shown), 0);

    EXPECT_EQ(tree.widthBelow(0, taken.get()), -1);
    EXPECT_EQ(tree.widthBelow(0, &alone), -1);
    EXPECT_EQ(tree.widthBelow(0, ofOther), -1);
    EXPECT_EQ(tree.widthBelow(0, belowOther), -1);
}

namespace {

/// A provider that makes labels and notes what it was given.
class RecordingProvider : public tav::QCEditorProvider {
public:
    QWidget* createEditor(QWidget* parent, QTreeWidgetItem* item, const QStyleOptionViewItem&,
                          const QModelIndex& index) override {
        created = new QLabel(parent);
        createdFor = item;
        createdAt = index;
        return created;
    }
    void setEditorData(QWidget* editor, const QModelIndex& index) override {
        loaded = editor;
        loadedFrom = index;
    }
    void setModelData(QWidget* editor, QAbstractItemModel* model, const QModelIndex& index) override {
        stored = editor;
        storedInto = model;
        storedAt = index;
    }

    QWidget* created = nullptr;
    QTreeWidgetItem* createdFor = nullptr;
    QModelIndex createdAt;
    QWidget* loaded = nullptr;
    QModelIndex loadedFrom;
    QWidget* stored = nullptr;
    QAbstractItemModel* storedInto = nullptr;
    QModelIndex storedAt;
};

/// A tree of one row whose cell holds "old".
class QCETreeWidgetEditors : public testing::Test {
protected:
    QCETreeWidget tree;
    QTreeWidgetItem* item = new QTreeWidgetItem(&tree, {"old"});
    QModelIndex index = tree.model()->index(0, 0);
    QStyleOptionViewItem option;
};

} // namespace

TEST_F(QCETreeWidgetEditors, WithoutAProviderTheStyledDelegateEdits) {
    // The delegate is the widget's own, not the one the view edits with.
    EXPECT_EQ(tree.styledDelegate()->parent(), &tree);
    EXPECT_NE(tree.itemDelegate(), tree.styledDelegate());

    auto* editor = qobject_cast<QLineEdit*>(tree.createEditor(tree.viewport(), item, option, index));
    ASSERT_NE(editor, nullptr);
    EXPECT_EQ(editor->parent(), tree.viewport());
    tree.setEditorData(editor, index);
    EXPECT_EQ(editor->text(), "old");
    editor->setText("new");
    tree.setModelData(editor, tree.model(), index);
    EXPECT_EQ(item->text(0), "new");
}

TEST_F(QCETreeWidgetEditors, AProviderTakesEveryEditorOperationWithTheItem) {
    RecordingProvider provider;
    tree.setEditorProvider(&provider);

    QWidget* editor = tree.createEditor(tree.viewport(), item, option, index);
    ASSERT_NE(editor, nullptr);
    EXPECT_EQ(editor, provider.created);
    EXPECT_EQ(editor->parent(), tree.viewport());
    EXPECT_EQ(provider.createdFor, item);
    EXPECT_EQ(provider.createdAt, index);

    // Given a line edit, the delegate would load and store its text; the provider alone is asked.
    QLineEdit line;
    tree.setEditorData(&line, index);
    EXPECT_EQ(provider.loaded, &line);
    EXPECT_EQ(provider.loadedFrom, index);
    EXPECT_EQ(line.text(), "");
    line.setText("typed");
    tree.setModelData(&line, tree.model(), index);
    EXPECT_EQ(provider.stored, &line);
    EXPECT_EQ(provider.storedInto, tree.model());
    EXPECT_EQ(provider.storedAt, index);
    EXPECT_EQ(item->text(0), "old");

    tree.setEditorProvider(nullptr);
    EXPECT_NE(qobject_cast<QLineEdit*>(tree.createEditor(tree.viewport(), item, option, index)), nullptr);
}

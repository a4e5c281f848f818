// QCETreeWidgetTest.cpp - the tree widget's focus signal and property, and context menus freed after use.
#include "dhcp_ui/QCETreeWidget.h"

#include <QApplication>
#include <QContextMenuEvent>
#include <QMenu>
#include <QTest>

#include <gtest/gtest.h>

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

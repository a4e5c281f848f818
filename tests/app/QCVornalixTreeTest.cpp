// QCVornalixTreeTest.cpp - the document tree as the window shows it: containers open after Open and
// Import, columns as wide as their contents however far down, Expand All and Collapse All, one shared
// row icon.
#include "app/QCVornalix.h"

#include "FakeDialogs.h"
#include "SpecFixture.h"
#include "dhcp_ui/QCETreeWidget.h"

#include <QAction>
#include <QApplication>
#include <QHeaderView>
#include <QMenu>
#include <QMenuBar>
#include <QPointer>
#include <QScrollBar>
#include <QSettings>
#include <QTest>
#include <QTreeWidgetItemIterator>

#include <gtest/gtest.h>

#include <string>

using tav::QCVornalix;

namespace {

const char* const kDocument = "generator = docsis-generic\nspec_name = Editing\n\n"
                              "option NetworkAccess = 1\n"
                              "option UpstreamFlow = {Reference = 1}, {Priority = 3}\n"
                              "option Vendor = {VendorId = 00-11-22}\n";

// The same containers as a boot file: 24 holding 24/1 = 1 and 24/10 = 3, 43 holding 43/8, the end marker.
const std::string
    kBootfile("\x03\x01\x01\x18\x07\x01\x02\x00\x01\x0a\x01\x03\x2b\x05\x08\x03\x00\x11\x22\xff", 20);

class QCVornalixTree : public testing::Test {
protected:
    void SetUp() override {
        QSettings().clear();
        m_specs["Editing"] = m_world.context.get();
        m_window = new QCVornalix(m_specs, m_dialogs);
        m_window->resize(800, 600);
        m_window->show();
    }
    void TearDown() override {
        delete m_window.data();
        QSettings().clear();
    }

    void open() {
        m_dialogs.fileNames.push_back(QString::fromStdString(m_files.write("doc.cfg", kDocument)));
        m_window->fileOpen();
        ASSERT_TRUE(m_dialogs.shown.empty()) << m_dialogs.shown.front().text.toStdString();
    }

    tav::QCETreeWidget* tree() const {
        return m_window->findChild<tav::QCETreeWidget*>(QStringLiteral("m_listOptions"));
    }
    QTreeWidgetItem* find(const QString& tag) const {
        const QList<QTreeWidgetItem*> found =
            tree()->findItems(tag, Qt::MatchExactly | Qt::MatchRecursive, 0);
        return found.size() == 1 ? found.first() : nullptr;
    }
    QAction* viewAction(const QString& text) const {
        for (QAction* menu : m_window->menuBar()->actions())
            if (menu->text() == "&View")
                for (QAction* entry : menu->menu()->actions())
                    if (entry->text() == text)
                        return entry;
        return nullptr;
    }
    /// The containers of the document, "tag open" or "tag closed".
    QStringList containers() const {
        QStringList states;
        for (const char* tag : {"24", "43"})
            states << QString::fromLatin1(tag) + (find(tag)->isExpanded() ? " open" : " closed");
        return states;
    }

    tav::test::SpecWorld m_world;
    tav::CSpecMap m_specs;
    tav::test::FakeDialogs m_dialogs;
    tav::test::TempDir m_files{"tree-files"};
    QPointer<QCVornalix> m_window;
};

TEST_F(QCVornalixTree, OpenShowsEveryContainerOpen) {
    open();
    EXPECT_TRUE(tree()->topLevelItem(0)->isExpanded());
    EXPECT_EQ(containers(), (QStringList{"24 open", "43 open"}));
}

TEST_F(QCVornalixTree, ImportShowsEveryContainerOpen) {
    m_dialogs.fileNames.push_back(QString::fromStdString(m_files.write("modem.bin", kBootfile)));
    m_dialogs.specs.push_back("Editing");
    m_window->fileImportBootfile();
    ASSERT_TRUE(m_dialogs.shown.empty()) << m_dialogs.shown.front().text.toStdString();
    ASSERT_NE(find("43/8"), nullptr);
    EXPECT_EQ(find("43/8")->text(2), "00-11-22");
    EXPECT_EQ(containers(), (QStringList{"24 open", "43 open"}));
}

TEST_F(QCVornalixTree, ColumnsFitTheirTextsAndTheLastStretches) {
    // Narrow columns, as a user may have left them, are widened to their contents.
    tree()->setColumnWidth(0, 30);
    tree()->setColumnWidth(1, 30);
    open();
    const QFontMetrics metrics(tree()->font());
    // No tag or name is cut: a tag is indented once per ancestor and follows the icon.
    for (QTreeWidgetItemIterator it(tree()); *it; ++it) {
        int depth = 0;
        for (const QTreeWidgetItem* up = (*it)->parent(); up != nullptr; up = up->parent())
            ++depth;
        EXPECT_GE(tree()->columnWidth(0), depth * tree()->indentation() + tree()->iconSize().width() +
                                              metrics.horizontalAdvance((*it)->text(0)))
            << (*it)->text(0).toStdString();
        EXPECT_GE(tree()->columnWidth(1), metrics.horizontalAdvance((*it)->text(1)))
            << (*it)->text(1).toStdString();
    }

    EXPECT_TRUE(tree()->header()->stretchLastSection());
    const int value = tree()->columnWidth(2);
    m_window->resize(1100, 600);
    QApplication::processEvents();
    EXPECT_GE(tree()->columnWidth(2), value + 250);
}

TEST_F(QCVornalixTree, TheRootRowOfANewDocumentIsNotCut) {
    tree()->setColumnWidth(0, 30);
    m_dialogs.specs.push_back("Editing");
    m_window->fileNew();
    ASSERT_TRUE(m_dialogs.shown.empty()) << m_dialogs.shown.front().text.toStdString();
    ASSERT_EQ(tree()->topLevelItem(0)->text(0), "Document Root");
    const QFontMetrics metrics(tree()->font());
    EXPECT_GE(tree()->columnWidth(0), tree()->indentation() + metrics.horizontalAdvance("Document Root"));
}

TEST_F(QCVornalixTree, NamesFarDownAreNotCutAfterAnEdit) {
    // 1,200 servers come first in tag order; the longer name and the deeper tag of the service flow
    // only after them.
    std::string text = "generator = docsis-generic\nspec_name = Editing\n\n";
    for (int i = 0; i < 1200; ++i)
        text += "option Server = 10.0.0.1\n";
    text += "option UpstreamFlow = {Reference = 1}\n";
    m_dialogs.fileNames.push_back(QString::fromStdString(m_files.write("servers.cfg", text)));
    m_window->fileOpen();
    ASSERT_TRUE(m_dialogs.shown.empty()) << m_dialogs.shown.front().text.toStdString();
    QTreeWidgetItem* server = tree()->topLevelItem(0)->child(0);
    ASSERT_EQ(server->text(1), "Server");
    tree()->setCurrentItem(server);
    m_dialogs.values.push_back("10.0.0.2");
    m_window->editValue();
    ASSERT_EQ(server->text(2), "10.0.0.2");

    const QFontMetrics metrics(tree()->font());
    QTreeWidgetItem* reference = find("24/1");
    ASSERT_NE(reference, nullptr);
    EXPECT_GE(tree()->columnWidth(0),
              3 * tree()->indentation() + tree()->iconSize().width() + metrics.horizontalAdvance("24/1"));
    EXPECT_GE(tree()->columnWidth(1), metrics.horizontalAdvance("UpstreamFlow"));
}

TEST_F(QCVornalixTree, ViewMenuCollapsesAndExpandsTheWholeTree) {
    open();
    QAction* collapse = viewAction("&Collapse All");
    QAction* expand = viewAction("&Expand All");
    ASSERT_NE(collapse, nullptr);
    ASSERT_NE(expand, nullptr);

    collapse->trigger();
    EXPECT_EQ(containers(), (QStringList{"24 closed", "43 closed"}));
    // The root row stays open, so the top-level options stay in sight.
    EXPECT_TRUE(tree()->topLevelItem(0)->isExpanded());

    expand->trigger();
    EXPECT_EQ(containers(), (QStringList{"24 open", "43 open"}));
}

TEST_F(QCVornalixTree, EveryRowSharesOneIcon) {
    open();
    // One icon object for all rows: its image is decoded once, however many rows there are.
    const qint64 key = find("3")->icon(0).cacheKey();
    EXPECT_FALSE(find("3")->icon(0).isNull());
    for (const char* tag : {"24", "24/1", "24/10", "43", "43/8"})
        EXPECT_EQ(find(tag)->icon(0).cacheKey(), key) << tag;
}

TEST_F(QCVornalixTree, AClickInTheValueColumnDoesNotScrollSideways) {
    open();
    // Narrow enough that the value column reaches past the right edge.
    m_window->resize(300, 600);
    QApplication::processEvents();
    QScrollBar* sideways = tree()->horizontalScrollBar();
    ASSERT_GT(sideways->maximum(), 0);
    QTreeWidgetItem* row = find("24/1");
    const QPoint value(tree()->header()->sectionViewportPosition(2) + 5,
                       tree()->visualItemRect(row).center().y());
    ASSERT_LT(value.x(), tree()->viewport()->width());
    QTest::mouseClick(tree()->viewport(), Qt::LeftButton, {}, value);
    // The view scrolls to what was clicked once it is sure no double click follows.
    QTest::qWait(QApplication::doubleClickInterval() + 300);
    EXPECT_EQ(tree()->currentItem(), row);
    EXPECT_EQ(sideways->value(), 0);
}

} // namespace

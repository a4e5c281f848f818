// QCVornalixTreeTest.cpp - the document tree as the window shows it: containers open after Open and
// Import, columns as wide as their contents however far down, Expand All and Collapse All, one shared
// row icon, and the focus in the tree once a document is shown.
#include "app/QCVornalix.h"

#include "FakeDialogs.h"
#include "SpecFixture.h"
#include "dhcp_ui/QCETextView.h"
#include "dhcp_ui/QCETreeWidget.h"
#include "support/CaseName.h"

#include <QAction>
#include <QApplication>
#include <QHeaderView>
#include <QMenu>
#include <QMenuBar>
#include <QPointer>
#include <QScrollBar>
#include <QSettings>
#include <QSignalSpy>
#include <QTest>
#include <QTreeWidgetItemIterator>

#include <gtest/gtest.h>

#include <ostream>
#include <string>
#include <vector>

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

class QCVornalixTreeFocus;

/// A key as the user presses it.
struct Key {
    Qt::Key key;
    Qt::KeyboardModifiers modifiers = Qt::NoModifier;
};

struct ShownDocumentCase {
    const char* name;
    /// Shows a document in the window as the user does: by the command's key where it has one.
    void (*show)(QCVornalixTreeFocus&);
    /// What the user presses next, wherever the focus is.
    std::vector<Key> keys;
    /// The tree's command the last key runs.
    const char* action;
};

void PrintTo(const ShownDocumentCase& c, std::ostream* out) {
    *out << c.name;
}

class QCVornalixTreeFocus : public testing::TestWithParam<ShownDocumentCase> {
public:
    // The log pane shown, as the last close left it: the log view is then the one widget that can take the
    // focus in a window without a document.
    void SetUp() override {
        QSettings().clear();
        QSettings().setValue("/Marnivel/viewLog", true);
        m_specs["Editing"] = m_world.context.get();
        m_window = new QCVornalix(m_specs, m_dialogs);
        m_window->show();
        m_window->activateWindow();
        ASSERT_TRUE(QTest::qWaitForWindowActive(m_window.data()));
    }
    void TearDown() override {
        delete m_window.data();
        QSettings().clear();
    }

    /// The user presses the key; it goes where the focus is.
    static void press(const Key& key) {
        QWidget* focus = QApplication::focusWidget();
        ASSERT_NE(focus, nullptr);
        QTest::keyClick(focus, key.key, key.modifiers);
    }
    QString file(const std::string& name, const std::string& content) {
        return QString::fromStdString(m_files.write(name, content));
    }
    tav::QCETreeWidget* tree() const {
        return m_window->findChild<tav::QCETreeWidget*>(QStringLiteral("m_listOptions"));
    }

    tav::test::SpecWorld m_world;
    tav::CSpecMap m_specs;
    tav::test::FakeDialogs m_dialogs;
    tav::test::TempDir m_files{"focus-files"};
    QPointer<QCVornalix> m_window;
};

// The tree's commands act on their keys only while it has the focus; the user who makes, opens or imports
// a document goes on with the keys on its tree, whatever had the focus before.
TEST_P(QCVornalixTreeFocus, TheShownDocumentsTreeTakesTheKeys) {
    const ShownDocumentCase& c = GetParam();
    ASSERT_TRUE(m_window->logView()->hasFocus());

    c.show(*this);
    ASSERT_NE(m_window->rootOption().get(), nullptr);
    ASSERT_TRUE(m_dialogs.shown.empty()) << m_dialogs.shown.front().text.toStdString();
    EXPECT_EQ(QApplication::focusWidget(), tree());

    auto* command = m_window->findChild<QAction*>(QLatin1String(c.action));
    ASSERT_NE(command, nullptr);
    const QSignalSpy triggered(command, &QAction::triggered);
    for (const Key& key : c.keys)
        press(key);
    EXPECT_EQ(triggered.count(), 1);
}

const ShownDocumentCase kShownDocuments[] = {
    // Ctrl+N, Return on the first profile; Ctrl+I inserts below the root row.
    {"New",
     [](QCVornalixTreeFocus& t) {
         t.m_dialogs.specs.push_back("Editing");
         QCVornalixTreeFocus::press({Qt::Key_N, Qt::ControlModifier});
     },
     {{Qt::Key_I, Qt::ControlModifier}},
     "insertPropertyAction"},
    // Down goes to the root row, Down again to the first option, NetworkAccess.
    {"OpenThenDelete",
     [](QCVornalixTreeFocus& t) {
         t.m_dialogs.fileNames.push_back(t.file("doc.cfg", kDocument));
         QCVornalixTreeFocus::press({Qt::Key_O, Qt::ControlModifier});
     },
     {{Qt::Key_Down}, {Qt::Key_Down}, {Qt::Key_Delete}},
     "editDeleteAction"},
    {"OpenThenF2",
     [](QCVornalixTreeFocus& t) {
         t.m_dialogs.fileNames.push_back(t.file("doc.cfg", kDocument));
         QCVornalixTreeFocus::press({Qt::Key_O, Qt::ControlModifier});
     },
     {{Qt::Key_Down}, {Qt::Key_Down}, {Qt::Key_F2}},
     "editValueAction"},
    // Import has no key; the menu runs it.
    {"Import",
     [](QCVornalixTreeFocus& t) {
         t.m_dialogs.fileNames.push_back(t.file("modem.bin", kBootfile));
         t.m_dialogs.specs.push_back("Editing");
         t.m_window->findChild<QAction*>(QStringLiteral("fileImportAction"))->trigger();
     },
     {{Qt::Key_I, Qt::ControlModifier}},
     "insertPropertyAction"},
    {"DocumentNamedOnTheCommandLine",
     [](QCVornalixTreeFocus& t) { t.m_window->openFile(t.file("doc.cfg", kDocument)); },
     {{Qt::Key_Down}, {Qt::Key_Down}, {Qt::Key_Delete}},
     "editDeleteAction"},
    {"BootFileNamedOnTheCommandLine",
     [](QCVornalixTreeFocus& t) {
         t.m_dialogs.specs.push_back("Editing");
         t.m_window->openFile(t.file("modem.bin", kBootfile));
     },
     {{Qt::Key_I, Qt::ControlModifier}},
     "insertPropertyAction"},
};
INSTANTIATE_TEST_SUITE_P(Roads, QCVornalixTreeFocus, testing::ValuesIn(kShownDocuments),
                         tav::test::CaseName());

} // namespace

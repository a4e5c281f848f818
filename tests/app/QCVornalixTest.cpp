// QCVornalixTest.cpp - the main window shell: form, enabling, settings, icon sizes, closing, exit, About,
// debug output and the report of failures.
#include "app/QCVornalix.h"

#include "FakeDialogs.h"
#include "dhcp_ui/QCETextView.h"
#include "dhcp_ui/QCETreeWidget.h"
#include "standard/CThrowSite.h"

#include <QAction>
#include <QApplication>
#include <QDockWidget>
#include <QImage>
#include <QMenu>
#include <QMenuBar>
#include <QPointer>
#include <QSettings>
#include <QStatusBar>
#include <QTimer>
#include <QToolBar>

#include <gtest/gtest-spi.h>
#include <gtest/gtest.h>

#include <cstdlib>
#include <stdexcept>
#include <vector>

using tav::CSpecMap;
using tav::QCETreeWidget;
using tav::QCVornalix;
using tav::test::FakeDialogs;

namespace {

/// Opens the command runner to the tests.
class CommandWindow : public QCVornalix {
public:
    using QCVornalix::_command;
    using QCVornalix::QCVornalix;
};

// Each test starts and ends with empty settings, so a layout stored by one test never reaches the
// next; the windows are held by QPointer because a closed window may already have deleted itself.
class QCVornalixWindow : public testing::Test {
protected:
    // Empty settings are what make a new window show the first-start layout checked below.
    void SetUp() override { QSettings().clear(); }

    void TearDown() override {
        // A QPointer turns null once its window is deleted, and deleting null does nothing, so a
        // window that closed and deleted itself is not freed a second time.
        for (const QPointer<QCVornalix>& window : m_windows)
            delete window.data();
        QSettings().clear();
    }

    /// A window as start-up makes it; closing it deletes it.
    CommandWindow* open() {
        // The window is handed this fixture's spec map and fake dialogs; TearDown deletes every
        // window before those members go away.
        auto* window = new CommandWindow(m_specs, m_dialogs);
        m_windows.emplace_back(window);
        return window;
    }

    // EXPECT rather than ASSERT: a missing name is reported with the name and null is still
    // returned, so a caller that needs the action checks it itself, as the shortcut loop does.
    static QAction* action(QWidget* window, const char* name) {
        QAction* found = window->findChild<QAction*>(QLatin1String(name));
        EXPECT_NE(found, nullptr) << name;
        return found;
    }
    static QToolBar* toolBar(QWidget* window) {
        return window->findChild<QToolBar*>(QStringLiteral("Toolbar"));
    }
    static QCETreeWidget* tree(QWidget* window) {
        return window->findChild<QCETreeWidget*>(QStringLiteral("m_listOptions"));
    }
    static QDockWidget* dock(QWidget* window) {
        return window->findChild<QDockWidget*>(QStringLiteral("dockLog"));
    }

    /// A closed window is deleted by the event loop; this runs that deletion now.
    static void deleteClosed() { QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete); }

    /// The texts of a menu's entries, "-" for a separator.
    static QStringList entries(const QList<QAction*>& actions) {
        QStringList texts;
        for (const QAction* action : actions)
            texts << (action->isSeparator() ? QStringLiteral("-") : action->text());
        return texts;
    }

    // Tests script the answers the fake gives in `answers`, consumed in order, and read back each
    // box it was asked to show from `shown`.
    FakeDialogs m_dialogs;
    CSpecMap m_specs;
    // Held as the base type so both plain windows and CommandWindow fit; a null entry means the
    // window deleted itself.
    std::vector<QPointer<QCVornalix>> m_windows;
};

// Settings are empty here, so every value below is a built-in default; the icon-size tests further
// down step up or down from the 32 and 22 checked here.
TEST_F(QCVornalixWindow, FirstStartHasTheDefaultLayout) {
    CommandWindow* window = open();
    window->show();
    // The window is shown first so the size is the one the user sees after start-up.
    EXPECT_EQ(window->size(), QSize(605, 455));
    EXPECT_EQ(window->windowTitle(), "MainWindow");
    EXPECT_TRUE(dock(window)->isHidden());
    EXPECT_FALSE(action(window, "viewLogAction")->isChecked());
    EXPECT_EQ(toolBar(window)->iconSize(), QSize(32, 32));
    EXPECT_EQ(tree(window)->iconSize(), QSize(22, 22));
    // The tree is hidden while there is no document to show.
    EXPECT_TRUE(tree(window)->isHidden());
    EXPECT_EQ(window->centralWidget()->objectName(), "listFrame");
    EXPECT_EQ(window->dockWidgetArea(dock(window)), Qt::BottomDockWidgetArea);
    // Only movable: the log dock can be neither closed from its own title bar nor floated.
    EXPECT_EQ(dock(window)->features(), QDockWidget::DockWidgetMovable);
    EXPECT_EQ(window->logView()->objectName(), "editLog");
    // The log view keeps at most a million characters.
    EXPECT_EQ(window->logView()->characterLimit(), 1000000u);
    const QTreeWidgetItem* header = tree(window)->headerItem();
    EXPECT_EQ(header->text(0), "Tag");
    EXPECT_EQ(header->text(1), "Name");
    EXPECT_EQ(header->text(2), "Value");
    EXPECT_TRUE(tree(window)->isSortingEnabled());
    EXPECT_EQ(tree(window)->selectionMode(), QAbstractItemView::SingleSelection);
    // Rows of one height: a click or an insert in a long document lays out no row's text to place it.
    EXPECT_TRUE(tree(window)->uniformRowHeights());
}

// Menu titles are compared in order, so a reordered or renamed menu fails here.
TEST_F(QCVornalixWindow, MenusAndToolBarHoldTheActionsInOrder) {
    CommandWindow* window = open();
    QStringList titles;
    for (const QAction* menu : window->menuBar()->actions())
        titles << menu->text();
    EXPECT_EQ(titles, QStringList({"&File", "&Edit", "&Insert", "&View", "&Help"}));
    const QList<QAction*> menus = window->menuBar()->actions();
    // The indices 0 to 4 follow the order of the titles checked just above.
    EXPECT_EQ(entries(menus[0]->menu()->actions()),
              QStringList({"&New...", "&Open...", "&Save", "Save &As...", "-", "&Generate Config File...",
                           "&Import Config File...", "-", "&Print...", "-", "&Exit"}));
    EXPECT_EQ(entries(menus[1]->menu()->actions()),
              QStringList({"&Value", "Cu&t", "&Copy", "&Paste", "&Delete", "-", "&Find..."}));
    EXPECT_EQ(entries(menus[2]->menu()->actions()), QStringList({"&Property (TLV)"}));
    EXPECT_EQ(entries(menus[3]->menu()->actions()),
              QStringList(
                  {"&Log Messages", "La&rger Icons", "&Smaller Icons", "-", "&Expand All", "&Collapse All"}));
    EXPECT_EQ(entries(menus[4]->menu()->actions()), QStringList({"&About"}));
    // The tool bar is compared with entries() too, so a separator there would show up as "-" and
    // fail.
    EXPECT_EQ(entries(toolBar(window)->actions()), QStringList({"&New...", "&Open...", "&Save", "Cu&t",
                                                                "&Copy", "&Paste", "&Delete", "&Find..."}));
}

// For each action: its shortcut, and whether it must have an icon; an action marked false must
// have none.
TEST_F(QCVornalixWindow, ActionsCarryTheirShortcutsIconsAndStatusTips) {
    CommandWindow* window = open();
    const struct {
        const char* name;
        QKeySequence shortcut;
        bool icon;
    } expected[] = {
        {"fileNewAction", QKeySequence("Ctrl+N"), true},
        {"fileOpenAction", QKeySequence("Ctrl+O"), true},
        {"fileSaveAction", QKeySequence("Ctrl+S"), true},
        {"fileSaveAsAction", QKeySequence(), true},
        {"fileExportAction", QKeySequence(), true},
        {"fileImportAction", QKeySequence(), true},
        {"filePrintAction", QKeySequence(), false},
        {"fileExitAction", QKeySequence("Ctrl+Q"), true},
        {"editValueAction", QKeySequence("F2"), false},
        {"editCutAction", QKeySequence("Ctrl+X"), true},
        {"editCopyAction", QKeySequence("Ctrl+C"), true},
        {"editPasteAction", QKeySequence("Ctrl+V"), true},
        {"editDeleteAction", QKeySequence(QKeySequence::Delete), true},
        {"editFindAction", QKeySequence(QKeySequence::Find), true},
        {"insertPropertyAction", QKeySequence("Ctrl+I"), true},
        {"viewLogAction", QKeySequence(), true},
        {"viewLargerIconsAction", QKeySequence("Ctrl++"), false},
        {"viewSmallerIconsAction", QKeySequence("Ctrl+-"), false},
        {"helpAboutAction", QKeySequence(), false},
        {"debugOutputAction", QKeySequence("F12"), false},
        {"findNextAction", QKeySequence(QKeySequence::FindNext), false},
    };
    for (const auto& item : expected) {
        const QAction* found = action(window, item.name);
        ASSERT_NE(found, nullptr);
        EXPECT_EQ(found->shortcut(), item.shortcut) << item.name;
        // The icon flag is compared both ways, so an unexpected icon fails as surely as a missing
        // one.
        EXPECT_EQ(!found->icon().isNull(), item.icon) << item.name;
        if (item.icon) {
            // A non-null icon is not enough: drawing it at 16x16 shows that its image can actually
            // be loaded.
            EXPECT_FALSE(found->icon().pixmap(16, 16).isNull()) << item.name << ": icon not in the resources";
        }
        // Every action in the table, with or without an icon, must carry a status tip.
        EXPECT_FALSE(found->statusTip().isEmpty()) << item.name;
    }
    // The find-next and debug actions work on their shortcuts alone.
    EXPECT_TRUE(window->actions().contains(action(window, "findNextAction")));
    // A shortcut fires only for an action added to a visible widget; these two sit in no menu or
    // tool bar, so they must be added to the window itself.
    EXPECT_TRUE(window->actions().contains(action(window, "debugOutputAction")));
    EXPECT_FALSE(window->windowIcon().isNull());
}

// For every menu, the letter after the first '&' of each non-separator entry must differ from the
// others; e.g. "&Save" gives "s" and "Save &As..." gives "a".
TEST_F(QCVornalixWindow, NoTwoEntriesOfAMenuShareTheirMnemonic) {
    CommandWindow* window = open();
    for (const QAction* menu : window->menuBar()->actions()) {
        QStringList letters;
        for (const QAction* entry : menu->menu()->actions()) {
            if (entry->isSeparator())
                continue;
            const qsizetype ampersand = entry->text().indexOf(QLatin1Char('&'));
            // Every entry must have a mnemonic at all; without '&' there is no letter to compare.
            ASSERT_GE(ampersand, 0) << entry->text().toStdString();
            // Lowercased so "&S" and "&s" count as the same key.
            const QString letter = entry->text().mid(ampersand + 1, 1).toLower();
            EXPECT_FALSE(letters.contains(letter))
                << menu->text().toStdString() << ": " << entry->text().toStdString();
            letters << letter;
        }
    }
}

// The disabled copy of every tool-bar icon is grey and faded, so a disabled button looks disabled in any
// style; and it is the copy a disabled button draws.
TEST_F(QCVornalixWindow, DisabledToolBarIconsAreGreyAndFaded) {
    CommandWindow* window = open();
    for (QAction* entry : toolBar(window)->actions()) {
        // Both copies are drawn at the tool bar's default 32x32 and converted to one format, so
        // their pixels can be compared one by one.
        const QImage normal =
            entry->icon().pixmap(32, 32, QIcon::Normal).toImage().convertToFormat(QImage::Format_ARGB32);
        const QImage disabled =
            entry->icon().pixmap(32, 32, QIcon::Disabled).toImage().convertToFormat(QImage::Format_ARGB32);
        // Equal sizes are asserted first, since the pixel loop walks the normal image's bounds
        // over both images.
        ASSERT_EQ(normal.size(), disabled.size()) << entry->text().toStdString();
        int opaque = 0;
        for (int y = 0; y < normal.height(); ++y)
            for (int x = 0; x < normal.width(); ++x) {
                const QRgb before = normal.pixel(x, y);
                const QRgb after = disabled.pixel(x, y);
                // Grey up to the rounding of the scaled, premultiplied pixels.
                EXPECT_LE(std::abs(qRed(after) - qGreen(after)) + std::abs(qGreen(after) - qBlue(after)), 4)
                    << entry->text().toStdString() << " at " << x << "," << y;
                // At most half the normal opacity plus one: a pixel of alpha 255 may keep at most
                // 128 when disabled, a fully clear one at most 1.
                EXPECT_LE(qAlpha(after), qAlpha(before) / 2 + 1) << entry->text().toStdString();
                // Counts the pixels of the normal image that are more than half opaque.
                opaque += qAlpha(before) > 128 ? 1 : 0;
            }
        // At least one such pixel per icon is needed, or the grey and fade checks above would pass
        // on a blank image.
        EXPECT_GT(opaque, 0) << entry->text().toStdString() << ": an empty icon shows nothing";
    }
}

// Without a document only creating, opening or importing one, exiting, the view and help commands
// and the debug output can run; everything that needs a document is disabled.
TEST_F(QCVornalixWindow, WithoutADocumentOnlyTheDocumentFreeActionsAreEnabled) {
    CommandWindow* window = open();
    const char* enabled[] = {"fileNewAction",          "fileOpenAction",  "fileImportAction",
                             "fileExitAction",         "viewLogAction",   "viewLargerIconsAction",
                             "viewSmallerIconsAction", "helpAboutAction", "debugOutputAction"};
    const char* disabled[] = {"insertPropertyAction", "fileSaveAction",  "fileSaveAsAction",
                              "fileExportAction",     "filePrintAction", "editFindAction",
                              "findNextAction",       "editValueAction", "editCutAction",
                              "editDeleteAction",     "editCopyAction",  "editPasteAction"};
    // A modified flag and a clipboard with option data change nothing while there is no document.
    window->setModified(1);
    // The enabled states are computed again after the modified flag is set, so the flag could have
    // made a difference.
    window->updateActions();
    for (const char* name : enabled)
        EXPECT_TRUE(action(window, name)->isEnabled()) << name;
    for (const char* name : disabled)
        EXPECT_FALSE(action(window, name)->isEnabled()) << name;
}

TEST_F(QCVornalixWindow, LogActionShowsAndHidesTheDock) {
    CommandWindow* window = open();
    // Shown first, because isVisible() is false for every widget of a hidden window.
    window->show();
    action(window, "viewLogAction")->trigger();
    EXPECT_TRUE(dock(window)->isVisible());
    EXPECT_TRUE(window->logView()->isVisible());
    // A second trigger unchecks the action and hides the dock again.
    action(window, "viewLogAction")->trigger();
    EXPECT_FALSE(dock(window)->isVisible());
}

// Size, log pane, column widths and icon sizes all come back in the next window; the three widths
// differ so that two swapped columns would fail.
TEST_F(QCVornalixWindow, ClosedWindowComesBackAsItWasClosed) {
    CommandWindow* first = open();
    first->show();
    first->resize(820, 640);
    action(first, "viewLogAction")->trigger();
    tree(first)->setColumnWidth(0, 71);
    tree(first)->setColumnWidth(1, 172);
    tree(first)->setColumnWidth(2, 273);
    // Each trigger adds 1 to both sizes: after two, 32 becomes 34 on the tool bar and 22 becomes
    // 24 in the tree.
    action(first, "viewLargerIconsAction")->trigger();
    action(first, "viewLargerIconsAction")->trigger();
    // No changes were made, so the close asks nothing and goes ahead.
    ASSERT_TRUE(first->close());
    // The close only posted the window's deletion; delivering it now lets the QPointer check below
    // see it gone.
    deleteClosed();
    EXPECT_TRUE(m_windows.back().isNull()) << "a closed window deletes itself";

    CommandWindow* second = open();
    second->show();
    EXPECT_EQ(second->size(), QSize(820, 640));
    EXPECT_TRUE(dock(second)->isVisible());
    EXPECT_TRUE(action(second, "viewLogAction")->isChecked());
    EXPECT_EQ(tree(second)->columnWidth(0), 71);
    EXPECT_EQ(tree(second)->columnWidth(1), 172);
    EXPECT_EQ(tree(second)->columnWidth(2), 273);
    EXPECT_EQ(toolBar(second)->iconSize(), QSize(34, 34));
    EXPECT_EQ(tree(second)->iconSize(), QSize(24, 24));
}

// The spec last chosen for a new document is read from "/Marnivel/LastNewSpec" at start and
// written back under the same key at close.
TEST_F(QCVornalixWindow, LastNewSpecIsKeptUnderTheKeyItIsReadFrom) {
    QSettings().setValue("/Marnivel/LastNewSpec", "Generic DOCSIS 2.0");
    CommandWindow* window = open();
    EXPECT_EQ(window->lastNewSpec(), "Generic DOCSIS 2.0");
    window->setLastNewSpec("Generic PacketCable 1.5");
    ASSERT_TRUE(window->close());
    EXPECT_EQ(QSettings().value("/Marnivel/LastNewSpec").toString(), "Generic PacketCable 1.5");
    EXPECT_EQ(open()->lastNewSpec(), "Generic PacketCable 1.5");
}

// Three presses of Smaller take the tool bar from 20 to 19 and the tree from 10 to 9, where both
// stop; sizes saved at those floors count as unset, so the next window opens at the defaults 32
// and 22.
TEST_F(QCVornalixWindow, SmallestIconSizesAreTreatedAsUnsetAtTheNextStart) {
    QSettings settings;
    settings.setValue("toolbar/size", QSize(20, 20));
    settings.setValue("options/size", QSize(10, 10));
    // Synced so the values are on file before the window reads them.
    settings.sync();
    CommandWindow* window = open();
    ASSERT_EQ(toolBar(window)->iconSize(), QSize(20, 20));
    ASSERT_EQ(tree(window)->iconSize(), QSize(10, 10));
    for (int i = 0; i < 3; ++i)
        action(window, "viewSmallerIconsAction")->trigger();
    EXPECT_EQ(toolBar(window)->iconSize(), QSize(19, 19));
    EXPECT_EQ(tree(window)->iconSize(), QSize(9, 9));
    ASSERT_TRUE(window->close());

    CommandWindow* next = open();
    EXPECT_EQ(toolBar(next)->iconSize(), QSize(32, 32));
    EXPECT_EQ(tree(next)->iconSize(), QSize(22, 22));
}

// Larger grows both sides by 1 until the height reaches 300: 305x298 takes two steps to 307x300
// and 40x299 one step to 41x300, and the remaining presses change nothing.
TEST_F(QCVornalixWindow, LargerIconsStopAtHeight300AndKeepTheShape) {
    QSettings settings;
    settings.setValue("toolbar/size", QSize(305, 298));
    settings.setValue("options/size", QSize(40, 299));
    settings.sync();
    CommandWindow* window = open();
    for (int i = 0; i < 4; ++i)
        action(window, "viewLargerIconsAction")->trigger();
    EXPECT_EQ(toolBar(window)->iconSize(), QSize(307, 300));
    EXPECT_EQ(tree(window)->iconSize(), QSize(41, 300));
}

// Yes leads to a file dialog; none is scripted, so it is cancelled and nothing is saved, and the
// close is refused; the second close is answered Cancel.
TEST_F(QCVornalixWindow, CloseAsksAboutUnsavedChangesAndStaysOpenWhenTheSaveDidNotHappen) {
    CommandWindow* window = open();
    window->show();
    window->setModified(1);
    // Yes with the file dialog cancelled, then Escape (which answers Cancel): the window stays.
    m_dialogs.answers = {QMessageBox::Yes, QMessageBox::Cancel};
    EXPECT_FALSE(window->close());
    // The refusal is reported in the status bar and as the log's last line alike.
    EXPECT_EQ(window->statusBar()->currentMessage(), "The document was not saved; nothing else was done.");
    EXPECT_EQ(window->logView()->toPlainText().split('\n').last(),
              "The document was not saved; nothing else was done.");
    EXPECT_FALSE(window->close());
    deleteClosed();
    // Deferred deletions are delivered first, so a window that had closed would be gone by now.
    ASSERT_FALSE(m_windows.back().isNull());
    EXPECT_TRUE(window->isVisible());
    // One question per close attempt; the file dialog is not a message box, so it is not counted.
    ASSERT_EQ(m_dialogs.shown.size(), 2u);
    EXPECT_EQ(m_dialogs.shown[0].icon, QMessageBox::Warning);
    EXPECT_EQ(m_dialogs.shown[0].title, "Warning");
    EXPECT_EQ(m_dialogs.shown[0].text, "You have unsaved changes. Would you like to save them?");
    EXPECT_EQ(m_dialogs.shown[0].buttons, QMessageBox::Yes | QMessageBox::No | QMessageBox::Cancel);
    EXPECT_EQ(m_dialogs.shown[0].defaultButton, QMessageBox::Yes);
    // Nothing is written to the settings while the window stays open.
    EXPECT_TRUE(QSettings().allKeys().isEmpty()) << "settings are written only when the close goes ahead";

    // No discards the changes, so the close goes ahead, the window deletes itself and its geometry
    // is stored.
    m_dialogs.answers = {QMessageBox::No};
    EXPECT_TRUE(window->close());
    deleteClosed();
    EXPECT_TRUE(m_windows.back().isNull());
    EXPECT_TRUE(QSettings().contains("MainWindow/geometry"));
}

// The fake dialogs fail a test that meets a question it did not script, answering it as Escape does.
TEST_F(QCVornalixWindow, AnUnscriptedQuestionFailsTheTestAndKeepsTheWork) {
    // EXPECT_NONFATAL_FAILURE passes only if the statement reports exactly one non-fatal failure
    // whose message contains the given text.
    CommandWindow* window = open();
    window->show();
    window->setModified(1);
    bool closed = true;
    EXPECT_NONFATAL_FAILURE(closed = window->close(),
                            "Unscripted question: You have unsaved changes. Would you like to save them?");
    // The unscripted question is answered as Escape, i.e. Cancel, so the modified window stays
    // open.
    EXPECT_FALSE(closed);
    EXPECT_EQ(m_dialogs.unscriptedQuestions.size(), 1);
}

// So does a scripted button the question does not offer: no user could give that answer.
TEST_F(QCVornalixWindow, AScriptedButtonTheQuestionDoesNotOfferFailsTheTest) {
    CommandWindow* window = open();
    window->show();
    window->setModified(1);
    // Save is not among the Yes, No and Cancel that the question offers.
    m_dialogs.answers = {QMessageBox::Save};
    bool closed = true;
    EXPECT_NONFATAL_FAILURE(
        closed = window->close(),
        "Scripted answer Save is not offered by: You have unsaved changes. Would you like to save them?");
    EXPECT_FALSE(closed);
    // The rejected answer is still used up, so it cannot leak into a later question.
    EXPECT_TRUE(m_dialogs.answers.empty());
}

// An unmodified window closes without a single question.
TEST_F(QCVornalixWindow, CloseWithoutChangesAsksNothing) {
    CommandWindow* window = open();
    EXPECT_TRUE(window->close());
    EXPECT_TRUE(m_dialogs.shown.empty());
}

/// Triggers Exit from within the event loop; the loop's exit code, 99 when Exit did not end it.
int runExit(QWidget* window) {
    // If Exit has not ended the loop after 2 seconds, the guard ends it with 99; as a local it
    // dies with this call, so no late 99 reaches a later loop.
    QTimer guard;
    guard.setSingleShot(true);
    QObject::connect(&guard, &QTimer::timeout, [] { QCoreApplication::exit(99); });
    guard.start(2000);
    // Queued with the window as context, so the trigger runs only once the loop below is running,
    // and is dropped if the window is deleted first.
    QTimer::singleShot(0, window, [window] { window->findChild<QAction*>("fileExitAction")->trigger(); });
    // exec() returns whatever code the loop was ended with: 0 from Exit, 99 from the guard.
    return QApplication::exec();
}

TEST_F(QCVornalixWindow, ExitAfterCancelStaysAndAfterNoEndsTheLoopWritingTheSettings) {
    CommandWindow* window = open();
    window->show();
    window->setModified(1);
    m_dialogs.answers = {QMessageBox::Cancel};
    // Cancel keeps the loop running until the guard ends it, and nothing is written to the
    // settings.
    EXPECT_EQ(runExit(window), 99);
    EXPECT_TRUE(QSettings().allKeys().isEmpty());

    m_dialogs.answers = {QMessageBox::No};
    // After No, Exit ends the loop with 0, yet the window is neither closed nor deleted and stays
    // modified; only the settings are written.
    EXPECT_EQ(runExit(window), 0);
    ASSERT_FALSE(m_windows.back().isNull());
    EXPECT_TRUE(window->isVisible());
    EXPECT_EQ(window->isModified(), 1);
    // Two questions, one for each Exit.
    EXPECT_EQ(m_dialogs.shown.size(), 2u);
    // The window comes back next time as it was left, as after closing it.
    EXPECT_TRUE(QSettings().contains("MainWindow/geometry"));
    EXPECT_TRUE(QSettings().contains("/Marnivel/viewLog"));
}

TEST_F(QCVornalixWindow, AboutBoxNamesVersionRevisionAndTrademarks) {
    CommandWindow* window = open();
    action(window, "helpAboutAction")->trigger();
    ASSERT_EQ(m_dialogs.shown.size(), 1u);
    EXPECT_EQ(m_dialogs.shown[0].title, "About KTZ...");
    const QStringList lines = m_dialogs.shown[0].text.split('\n');
    ASSERT_EQ(lines.size(), 8);
    // Only the start and the end of the first line are fixed, because the revision after "sha "
    // varies.
    EXPECT_TRUE(lines[0].startsWith("KTZ version 1.1, sha ")) << lines[0].toStdString();
    EXPECT_TRUE(lines[0].endsWith(".")) << lines[0].toStdString();
    EXPECT_EQ(lines[1], "");
    EXPECT_EQ(lines[2], "A Cablelabs(R) configuration file generator.");
    EXPECT_EQ(lines[3], "");
    EXPECT_EQ(lines[6], "");
    EXPECT_EQ(lines[7],
              "DOCSIS(R) and CableLabs(R) are registered trademarks of Cable Television Laboratories, Inc.");
}

// With no document, the dump has the two section headings and nothing under them.
TEST_F(QCVornalixWindow, DebugOutputWithoutADocumentPrintsTheEmptyHeader) {
    CommandWindow* window = open();
    // gtest's capture of the standard output, which the check below reads back.
    testing::internal::CaptureStdout();
    action(window, "debugOutputAction")->trigger();
    EXPECT_EQ(testing::internal::GetCapturedStdout(), "Document contents:\nHeader:\n\nOptions:\n");
}

TEST_F(QCVornalixWindow, ReportedFailureReachesLogStandardErrorAndABox) {
    CommandWindow* window = open();
    testing::internal::CaptureStderr();
    // The first argument is the box's title; the failure raised inside the command is caught by it
    // and reported.
    window->_command("Warning", [] {
        tav::raise(TAV_STATIC_SITE("test"), tav::CMessage("Cannot read <%1> & more.") << "x",
                   tav::CMessage("Broken."));
    });
    // The message's %1 becomes "x" and the second message follows in parentheses; the standard
    // error line ends in a newline.
    EXPECT_EQ(testing::internal::GetCapturedStderr(), "Cannot read <x> & more. (Broken.)\n");
    // The log keeps the angle brackets and the ampersand as typed, without the newline.
    EXPECT_EQ(window->logView()->toPlainText(), "Cannot read <x> & more. (Broken.)");
    ASSERT_EQ(m_dialogs.shown.size(), 1u);
    EXPECT_EQ(m_dialogs.shown[0].icon, QMessageBox::Critical);
    EXPECT_EQ(m_dialogs.shown[0].title, "Warning");
    EXPECT_EQ(m_dialogs.shown[0].text, "Cannot read <x> & more. (Broken.)");
    // A critical box with a single OK button, titled with the command's first argument.
    EXPECT_EQ(m_dialogs.shown[0].buttons, QMessageBox::Ok);
}

// A std::runtime_error is caught by the command too: its what() text goes to standard error and
// the box takes the command's title.
TEST_F(QCVornalixWindow, CommandsStopOtherExceptionsToo) {
    CommandWindow* window = open();
    testing::internal::CaptureStderr();
    window->_command("Error", [] { throw std::runtime_error("out of room"); });
    EXPECT_EQ(testing::internal::GetCapturedStderr(), "out of room\n");
    ASSERT_EQ(m_dialogs.shown.size(), 1u);
    EXPECT_EQ(m_dialogs.shown[0].title, "Error");
}

} // namespace

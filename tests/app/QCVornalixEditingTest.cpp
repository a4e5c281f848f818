// QCVornalixEditingTest.cpp - the editing commands on an opened document through the real window: insert,
// value edit, copy, cut, paste, delete, find and the context menu.
#include "app/QCVornalix.h"

#include "FakeDialogs.h"
#include "SpecFixture.h"
#include "app/COptionInstanceItem.h"
#include "app/QCOptionSelector.h"
#include "dhcp_ui/QCETextView.h"
#include "dhcp_ui/QCETreeWidget.h"
#include "support/CaseName.h"

#include <QAction>
#include <QApplication>
#include <QClipboard>
#include <QComboBox>
#include <QFontMetrics>
#include <QMenu>
#include <QMimeData>
#include <QPointer>
#include <QPushButton>
#include <QSettings>
#include <QSignalSpy>
#include <QStatusBar>
#include <QTest>
#include <QTimer>

#include <gtest/gtest-spi.h>
#include <gtest/gtest.h>

#include <ostream>
#include <string>
#include <vector>

using tav::CGeneralPtr;
using tav::COption;
using tav::COptionInstanceItem;
using tav::QCOptionSelector;
using tav::QCVornalix;

namespace {

// Two instances of 65535, an address that refuses bad texts and a service flow whose sub-options leave a gap
// for 24/2.
const char* const kDocument = "generator = docsis-generic\nspec_name = Editing\n\n"
                              "option Wide = 7\n"
                              "option NetworkAccess = 1\n"
                              "option Wide = 9\n"
                              "option UpstreamFlow = {Reference = 1}, {Priority = 3}\n"
                              "option Server = 10.0.0.1\n"
                              "option Wider = 2\n";

class QCVornalixEditing : public testing::Test {
protected:
    void SetUp() override {
        // Settings persist between tests and runs, so they are cleared before the window reads
        // them and again in TearDown.
        QSettings().clear();
        // Whether Paste is enabled depends on what the clipboard holds, so each test starts with
        // it empty; otherwise an option copied by an earlier test could turn Paste on.
        QApplication::clipboard()->clear();
        // The map key is the same text as the spec_name line of kDocument.
        m_specs["Editing"] = m_world.context.get();
        // The window is held through a QPointer and deleted in TearDown; the pointer reads null
        // once the window is destroyed, and deleting null does nothing.
        m_window = new QCVornalix(m_specs, m_dialogs);
        // fileOpen takes its file name from this queue instead of asking the user, so the name
        // must be queued before the call.
        m_dialogs.fileNames.push_back(QString::fromStdString(m_files.write("doc.cfg", kDocument)));
        m_window->fileOpen();
        // Opening leaves the document unmodified, the 0 that an edit must turn into 1.
        ASSERT_EQ(m_window->isModified(), 0);
        // The streamed text is built only when the assertion fails, that is when shown is not
        // empty, so front() is reached only when there is a message to read.
        ASSERT_EQ(m_dialogs.shown.size(), 0u) << m_dialogs.shown.front().text.toStdString();
    }
    void TearDown() override {
        // Deleting through data() also works for a window that is already gone, since the QPointer
        // then yields null.
        delete m_window.data();
        QSettings().clear();
    }

    // The tree is found by its object name, so a test can reach it without access to the window's
    // members.
    tav::QCETreeWidget* tree() const {
        return m_window->findChild<tav::QCETreeWidget*>(QStringLiteral("m_listOptions"));
    }
    // The one top-level item is the document's root; its children are the top-level options, six
    // for kDocument.
    QTreeWidgetItem* rootRow() const { return tree()->topLevelItem(0); }
    // Actions are found by object name, such as "editPasteAction"; a name with no action yields
    // null.
    QAction* action(const char* name) const { return m_window->findChild<QAction*>(QLatin1String(name)); }

    /// The rows below a row as "tag|name|value", in the tree's order.
    static QStringList rows(const QTreeWidgetItem* parent) {
        // Columns 0, 1 and 2 hold tag, name and value; a container's value column is empty, so the
        // flow reads "24|UpstreamFlow|".
        QStringList texts;
        for (int i = 0; i < parent->childCount(); ++i)
            texts << parent->child(i)->text(0) + "|" + parent->child(i)->text(1) + "|" +
                         parent->child(i)->text(2);
        return texts;
    }
    /// The document's top-level options as "tag=value".
    QStringList options() const {
        // Reads the option model rather than the tree, so tests can check that model and rows
        // agree. The tag is printed as a decimal number, so the row tagged 0x10000 appears here as
        // "65536=2".
        QStringList texts;
        for (const CGeneralPtr<COption>& child :
             m_window->rootOption()->storage<std::vector<CGeneralPtr<COption>>>())
            texts << QString::number(child->attributes().tag()) + "=" +
                         QString::fromStdString(child->string());
        return texts;
    }
    /// The row below the parent with the texts "tag|name|value".
    static QTreeWidgetItem* row(QTreeWidgetItem* parent, const QString& texts) {
        // Matches the whole "tag|name|value" text and returns the first of equal rows, so with two
        // "65535|Wide|7" rows the earlier one is found.
        for (int i = 0; i < parent->childCount(); ++i)
            if (rows(parent).at(i) == texts)
                return parent->child(i);
        // A miss records a non-fatal failure and returns the parent, so the test goes on without a
        // null item and still reports its later checks.
        ADD_FAILURE() << "no row " << texts.toStdString();
        return parent;
    }
    void select(QTreeWidgetItem* item) { tree()->setCurrentItem(item); }
    /// Keys reach the window's shortcuts only while it is the active window and the tree has the focus.
    void showActive() {
        // Shown, activated and waited for, so that key clicks in the tree reach the window's
        // shortcuts.
        m_window->show();
        m_window->activateWindow();
        ASSERT_TRUE(QTest::qWaitForWindowActive(m_window.data()));
        tree()->setFocus();
    }

    /// Plays the user in the option selector: selects the row of the tag and presses OK.
    void chooseInSelector(const QString& tag) {
        // The hand callback receives the selector dialog; MatchRecursive searches every level of
        // the selector's list, so a sub-option tag such as "24/2" is found wherever it sits.
        m_dialogs.hand = [tag](QDialog& dialog) {
            auto& selector = dynamic_cast<QCOptionSelector&>(dialog);
            const QList<QTreeWidgetItem*> found =
                selector.listOptions->findItems(tag, Qt::MatchExactly | Qt::MatchRecursive, 0);
            // Exactly one row may carry the tag; an ASSERT inside the lambda returns from the
            // lambda only.
            ASSERT_EQ(found.size(), 1);
            selector.listOptions->setCurrentItem(found.first());
            // Clicking OK accepts the selector with the chosen row current, as a user would.
            QTest::mouseClick(selector.buttonOK, Qt::LeftButton);
        };
    }

    // Supplies the spec context that the window receives through m_specs.
    tav::test::SpecWorld m_world;
    tav::CSpecMap m_specs;
    // Holds the queues the tests fill (file names, values, answers, the hand callback) and the
    // records they read back (shown messages, opened editors).
    tav::test::FakeDialogs m_dialogs;
    // Temporary directory of the opened document; its path appears in the log text checked later.
    tav::test::TempDir m_files{"editing-files"};
    QPointer<QCVornalix> m_window;
};

TEST_F(QCVornalixEditing, OpenedRowsSortByTagNumerically) {
    QTreeWidgetItem* flow = row(rootRow(), "24|UpstreamFlow|");
    EXPECT_EQ(rows(flow), (QStringList{"24/1|Reference|1", "24/10|Priority|3"}));
    QStringList tags;
    for (int i = 0; i < rootRow()->childCount(); ++i)
        tags << rootRow()->child(i)->text(0);
    // kDocument lists tags 65535, 3, 65535, 24, 21 and 65536; the tree shows them by numeric
    // value, so 3 comes before 21 where text order would put "21" first, and 65536 is shown as
    // 0x10000 while 65535 stays decimal.
    EXPECT_EQ(tags, (QStringList{"3", "21", "24", "65535", "65535", "0x10000"}));
}

// The row shows the option's own text, as Open shows it: 0x10 reads as 16.
TEST_F(QCVornalixEditing, InsertBelowACollapsedContainerExpandsItAndShowsTheValueAsOpenShowsIt) {
    QTreeWidgetItem* flow = row(rootRow(), "24|UpstreamFlow|");
    // Collapsed on purpose, so the check below shows that inserting a child expands its container.
    flow->setExpanded(false);
    select(flow);
    ASSERT_TRUE(action("insertPropertyAction")->isEnabled());
    // Queued before the trigger: the selector answers with 24/2 and the editor with "0x10".
    chooseInSelector("24/2");
    m_dialogs.values.push_back("0x10");

    action("insertPropertyAction")->trigger();

    EXPECT_TRUE(flow->isExpanded());
    // The new row lands between 24/1 and 24/10 by numeric order, and its value reads 16, the
    // parsed number, not the typed "0x10".
    EXPECT_EQ(rows(flow), (QStringList{"24/1|Reference|1", "24/2|FlowId|16", "24/10|Priority|3"}));
    const CGeneralPtr<COption> option = dynamic_cast<COptionInstanceItem*>(flow)->option();
    // The model gains the sub-option too: two parsed from the file plus the new one.
    EXPECT_EQ(option->size(), 3u);
    EXPECT_EQ(m_window->isModified(), 1);
    // The editor was opened for the chosen definition's name.
    EXPECT_EQ(m_dialogs.edited.back().name, "FlowId");
}

TEST_F(QCVornalixEditing, InsertAtTheTopLevelAppendsToTheDocument) {
    select(rootRow());
    // The selector lists this tag as "0x10000", while options() prints it as 65536.
    chooseInSelector("0x10000");
    m_dialogs.values.push_back("4");

    m_window->insertProperty();

    // A top-level insert appends to the end of the document's option list, whatever the sorted
    // order of the rows.
    EXPECT_EQ(options().last(), "65536=4");
    EXPECT_EQ(rows(rootRow()).filter("0x10000"), (QStringList{"0x10000|Wider|2", "0x10000|Wider|4"}));
}

TEST_F(QCVornalixEditing, InsertWithTheEditorCancelledChangesNothing) {
    select(rootRow());
    chooseInSelector("65535");

    // No value is queued, so the editor returns none; both counts stay at six and the document
    // stays unmodified.
    m_window->insertProperty();

    EXPECT_EQ(options().size(), 6);
    EXPECT_EQ(rootRow()->childCount(), 6);
    EXPECT_EQ(m_window->isModified(), 0);
}

TEST_F(QCVornalixEditing, InsertOfARejectedTextAddsNoOptionAndNoRow) {
    select(rootRow());
    chooseInSelector("21");
    // "nowhere" is no IP address, which the Server option, tag 21, refuses.
    m_dialogs.values.push_back("nowhere");

    m_window->insertProperty();

    // The refusal shows exactly one error message, and no row or option is added for it.
    ASSERT_EQ(m_dialogs.shown.size(), 1u);
    EXPECT_EQ(m_dialogs.shown[0].title, "Error");
    EXPECT_EQ(options().size(), 6);
    EXPECT_EQ(rootRow()->childCount(), 6);
    EXPECT_EQ(m_window->isModified(), 0);
}

TEST_F(QCVornalixEditing, EditReplacesTheValueOfThatInstance) {
    // Of the two Wide rows the one holding 9 is picked, to show that the edit reaches that
    // instance and leaves the other.
    select(row(rootRow(), "65535|Wide|9"));
    m_dialogs.values.push_back("5");

    action("editValueAction")->trigger();

    // The editor opens with the instance's present text.
    EXPECT_EQ(m_dialogs.edited.back().current, "9");
    // Order is kept: the edited instance stays second in the model and in the rows.
    EXPECT_EQ(options().filter("65535="), (QStringList{"65535=7", "65535=5"}));
    EXPECT_EQ(rows(rootRow()).filter("|Wide|"), (QStringList{"65535|Wide|7", "65535|Wide|5"}));
    EXPECT_EQ(m_window->isModified(), 1);
}

TEST_F(QCVornalixEditing, EditWithARejectedTextKeepsValueRowAndModifiedFlag) {
    QTreeWidgetItem* server = row(rootRow(), "21|Server|10.0.0.1");
    select(server);
    m_dialogs.values.push_back("nowhere");

    // One value is queued, so when the editor reopens with the refused text it finds the queue
    // empty.
    m_window->editValue();

    ASSERT_EQ(m_dialogs.shown.size(), 1u);
    EXPECT_EQ(m_dialogs.shown[0].title, "Error");
    // The message names the option and its tag and ends with the parser's reason.
    EXPECT_EQ(m_dialogs.shown[0].text.toStdString(),
              "Cannot set the value of Server (21): Text 'nowhere' is not a valid IP address.");
    // The editor came back with the refused text; cancelling it keeps everything as it was.
    ASSERT_EQ(m_dialogs.edited.size(), 2u);
    EXPECT_EQ(m_dialogs.edited[1].current, "nowhere");
    EXPECT_EQ(server->text(2), "10.0.0.1");
    EXPECT_EQ(dynamic_cast<COptionInstanceItem*>(server)->option()->string(), "10.0.0.1");
    EXPECT_EQ(m_window->isModified(), 0);
}

TEST_F(QCVornalixEditing, DoubleClickEditsALeafButNotAContainer) {
    // itemDoubleClicked is a signal, so calling it emits it as a real double click would; columns
    // 1 and 2 show that the clicked column does not matter.
    tree()->itemDoubleClicked(row(rootRow(), "24|UpstreamFlow|"), 1);
    // A container has no value to edit, so no editor opens.
    EXPECT_TRUE(m_dialogs.edited.empty());

    tree()->itemDoubleClicked(row(rootRow(), "3|NetworkAccess|1"), 2);
    ASSERT_EQ(m_dialogs.edited.size(), 1u);
    EXPECT_EQ(m_dialogs.edited[0].name, "NetworkAccess");
    EXPECT_EQ(m_dialogs.edited[0].current, "1");
    // The editor opened with no value queued, so nothing changed.
    EXPECT_EQ(m_window->isModified(), 0);
}

// NetworkAccess may appear once: the copy cannot be pasted back beside the original.
TEST_F(QCVornalixEditing, CopyPutsTheRowTextsOnTheClipboardAndPasteKeepsTheInstanceLimit) {
    select(row(rootRow(), "3|NetworkAccess|1"));
    // Nothing is on the clipboard yet, so Paste starts off.
    EXPECT_FALSE(action("editPasteAction")->isEnabled());

    action("editCopyAction")->trigger();

    const QMimeData* data = QApplication::clipboard()->mimeData();
    // Both the plain text and the program's own format carry the row's three texts joined by
    // commas.
    EXPECT_EQ(data->text(), "3,NetworkAccess,1");
    EXPECT_EQ(data->data("text/cablelabs-tlv-definition"), QByteArray("3,NetworkAccess,1"));
    // Paste stays off on the original's row and at the top level, since the document already holds
    // its one NetworkAccess.
    EXPECT_FALSE(action("editPasteAction")->isEnabled());
    select(rootRow());
    EXPECT_FALSE(action("editPasteAction")->isEnabled());
    // Calling the slot directly while Paste is off still adds nothing.
    m_window->editPaste();
    EXPECT_EQ(options().size(), 6);
    EXPECT_EQ(rootRow()->childCount(), 6);
    EXPECT_EQ(m_window->isModified(), 0);
}

TEST_F(QCVornalixEditing, CutThenPasteBringsTheContainerBackWithItsChildrenAndSelectsIt) {
    // Ctrl+V below is a key shortcut, so the window must be active.
    showActive();
    select(row(rootRow(), "24|UpstreamFlow|"));
    action("editCutAction")->trigger();
    // Stops here if Cut left the row, since the paste checks below would then prove nothing.
    ASSERT_TRUE(rows(rootRow()).filter("UpstreamFlow").isEmpty());
    select(rootRow());
    ASSERT_TRUE(action("editPasteAction")->isEnabled());

    QTest::keyClick(tree(), Qt::Key_V, Qt::ControlModifier);

    QTreeWidgetItem* flow = row(rootRow(), "24|UpstreamFlow|");
    EXPECT_EQ(rows(flow), (QStringList{"24/1|Reference|1", "24/10|Priority|3"}));
    // The model's text has spaced braces, unlike kDocument, since it is printed from the parsed
    // option.
    EXPECT_EQ(options().filter("24="), (QStringList{"24={ Reference = 1 }, { Priority = 3 }"}));
    // The pasted row becomes both current and selected.
    EXPECT_EQ(tree()->currentItem(), flow);
    EXPECT_TRUE(flow->isSelected());
    EXPECT_EQ(m_window->isModified(), 1);
}

// A leaf cannot hold an option: the copy goes beside it, into the leaf's container.
TEST_F(QCVornalixEditing, PasteOnALeafPutsTheOptionBesideIt) {
    select(row(rootRow(), "65535|Wide|7"));
    // Copies the first Wide instance, the one holding 7.
    m_window->editCopy();
    select(row(rootRow(), "21|Server|10.0.0.1"));

    // Server is a leaf of the root, so the copy goes into the root.
    action("editPasteAction")->trigger();

    // The copy is appended: 7, 9, then the pasted 7.
    EXPECT_EQ(options().filter("65535="), (QStringList{"65535=7", "65535=9", "65535=7"}));
    EXPECT_EQ(rows(rootRow()).filter("|Wide|").size(), 3);
    ASSERT_NE(tree()->currentItem(), nullptr);
    EXPECT_EQ(tree()->currentItem()->text(2), "7");
    // The current row is the new instance itself, the last option of the document, not the
    // original with the same texts.
    EXPECT_EQ(dynamic_cast<COptionInstanceItem*>(tree()->currentItem())->option().get(),
              m_window->rootOption()->storage<std::vector<CGeneralPtr<COption>>>().back().get());
}

TEST_F(QCVornalixEditing, PasteOfASubOptionGoesOnlyWhereItsDefinitionLies) {
    QTreeWidgetItem* flow = row(rootRow(), "24|UpstreamFlow|");
    // Priority is cut out of the flow, leaving Reference.
    select(row(flow, "24/10|Priority|3"));
    m_window->editCut();
    // Not at the top level, and not inside another option.
    select(rootRow());
    // The root, and its leaf Server, both lead to the top level, where 24/10 has no definition.
    EXPECT_FALSE(action("editPasteAction")->isEnabled());
    select(row(rootRow(), "21|Server|10.0.0.1"));
    EXPECT_FALSE(action("editPasteAction")->isEnabled());
    // Into the flow, and beside its other sub-option.
    select(flow);
    // The flow itself and its child Reference both lead to the flow, where 24/10 is defined.
    EXPECT_TRUE(action("editPasteAction")->isEnabled());
    select(row(flow, "24/1|Reference|1"));
    ASSERT_TRUE(action("editPasteAction")->isEnabled());

    m_window->editPaste();

    // Rows show Priority after Reference by numeric order; the model lists it after Reference too.
    EXPECT_EQ(rows(flow), (QStringList{"24/1|Reference|1", "24/10|Priority|3"}));
    EXPECT_EQ(dynamic_cast<COptionInstanceItem*>(flow)->option()->string(),
              "{ Reference = 1 }, { Priority = 3 }");
    // Now the flow holds its one Priority again.
    EXPECT_FALSE(action("editPasteAction")->isEnabled());
}

TEST_F(QCVornalixEditing, ClipboardWithoutAnOptionOfThisProgramCannotBePasted) {
    select(rootRow());
    // Plain text alone is not enough, even when it spells an option's texts.
    QApplication::clipboard()->setText("65535,Wide,7");
    EXPECT_FALSE(action("editPasteAction")->isEnabled());
    // The clipboard takes ownership of each QMimeData it is given, so these are not deleted here.
    auto* foreign = new QMimeData;
    // The declaration data is laid out as three lines, tag path, name and value; a first line that
    // is no tag path leaves Paste off.
    foreign->setData("text/cablelabs-tlv-declaration", "not a tag path\nWide\n7");
    QApplication::clipboard()->setMimeData(foreign);
    EXPECT_FALSE(action("editPasteAction")->isEnabled());
    // A definition of the same tag path under another name belongs to another spec.
    auto* other = new QMimeData;
    // Tag 65535 exists in this spec, but under the name Wide, so this data does not match it.
    other->setData("text/cablelabs-tlv-declaration", "65535\nNarrow\n7");
    QApplication::clipboard()->setMimeData(other);
    EXPECT_FALSE(action("editPasteAction")->isEnabled());

    // The slot refuses as well when called directly.
    m_window->editPaste();
    EXPECT_EQ(options().size(), 6);
}

TEST_F(QCVornalixEditing, CopyOfTheRootRowLeavesTheClipboardAlone) {
    QApplication::clipboard()->setText("kept");
    select(rootRow());

    // The root is no option, so nothing is copied and the text placed above survives.
    m_window->editCopy();

    EXPECT_EQ(QApplication::clipboard()->text(), "kept");
}

TEST_F(QCVornalixEditing, DeleteRemovesThatInstanceOnly) {
    // The second of two Wide instances, to show that only that one goes.
    select(row(rootRow(), "65535|Wide|9"));

    action("editDeleteAction")->trigger();

    EXPECT_EQ(options().filter("65535"), (QStringList{"65535=7"}));
    EXPECT_EQ(rows(rootRow()).filter("|Wide|"), (QStringList{"65535|Wide|7"}));
    EXPECT_EQ(m_window->isModified(), 1);
}

TEST_F(QCVornalixEditing, DeletingTheLastChildLeavesTheContainer) {
    QTreeWidgetItem* flow = row(rootRow(), "24|UpstreamFlow|");
    select(row(flow, "24/1|Reference|1"));
    // Each delete takes one child; the flow row and its option stay, empty, among the six
    // top-level options.
    m_window->editDelete();
    select(row(flow, "24/10|Priority|3"));
    m_window->editDelete();

    EXPECT_EQ(flow->childCount(), 0);
    EXPECT_EQ(dynamic_cast<COptionInstanceItem*>(flow)->option()->size(), 0u);
    EXPECT_EQ(options().size(), 6);
}

TEST_F(QCVornalixEditing, CutCopiesThenDeletes) {
    // Tag 0x10000, so the clipboard text shows the tag as the row shows it, not as 65536.
    select(row(rootRow(), "0x10000|Wider|2"));

    action("editCutAction")->trigger();

    // Cut put the row's texts on the clipboard before removing the row.
    EXPECT_EQ(QApplication::clipboard()->text(), "0x10000,Wider,2");
    EXPECT_TRUE(rows(rootRow()).filter("Wider").isEmpty());
    EXPECT_TRUE(options().filter("65536").isEmpty());
    EXPECT_EQ(m_window->isModified(), 1);
}

TEST_F(QCVornalixEditing, DeleteKeyDeletesALeafAtOnceAndAContainerAfterAsking) {
    showActive();
    select(row(rootRow(), "21|Server|10.0.0.1"));
    // A leaf goes at once, with no question.
    QTest::keyClick(tree(), Qt::Key_Delete);
    EXPECT_TRUE(rows(rootRow()).filter("Server").isEmpty());
    EXPECT_TRUE(m_dialogs.shown.empty());

    select(row(rootRow(), "24|UpstreamFlow|"));
    // The first answer is No, so the container stays; the next press is answered Yes.
    m_dialogs.answers.push_back(QMessageBox::No);
    QTest::keyClick(tree(), Qt::Key_Delete);
    ASSERT_EQ(m_dialogs.shown.size(), 1u);
    EXPECT_EQ(m_dialogs.shown[0].icon, QMessageBox::Question);
    // The question counts the options inside, 2 for the flow.
    EXPECT_EQ(m_dialogs.shown[0].text, "Delete 24 UpstreamFlow and the 2 options inside it?");
    EXPECT_EQ(rows(rootRow()).filter("UpstreamFlow").size(), 1);

    m_dialogs.answers.push_back(QMessageBox::Yes);
    QTest::keyClick(tree(), Qt::Key_Delete);
    EXPECT_TRUE(rows(rootRow()).filter("UpstreamFlow").isEmpty());
    EXPECT_TRUE(options().filter("24=").isEmpty());
}

// A Yes/No question nobody scripted fails the test, answered No as Escape would: the container stays.
TEST_F(QCVornalixEditing, AnUnscriptedDeleteQuestionFailsTheTestAndKeepsTheContainer) {
    select(row(rootRow(), "24|UpstreamFlow|"));
    // FakeDialogs reports a question with no queued answer as a non-fatal failure;
    // EXPECT_NONFATAL_FAILURE catches exactly one such failure, checks that it holds this text,
    // and keeps it from failing this test.
    EXPECT_NONFATAL_FAILURE(m_window->editDelete(),
                            "Unscripted question: Delete 24 UpstreamFlow and the 2 options inside it?");
    EXPECT_EQ(rows(rootRow()).filter("UpstreamFlow").size(), 1);
    EXPECT_EQ(m_window->isModified(), 0);
}

TEST_F(QCVornalixEditing, F2AndEnterEditTheSelectedValue) {
    showActive();
    select(row(rootRow(), "3|NetworkAccess|1"));
    // Each of the three keys opens the editor once; no value is queued, so no edit is made.
    QTest::keyClick(tree(), Qt::Key_F2);
    QTest::keyClick(tree(), Qt::Key_Return);
    QTest::keyClick(tree(), Qt::Key_Enter, Qt::KeypadModifier);
    // edited records every editor opened: three, all on NetworkAccess.
    ASSERT_EQ(m_dialogs.edited.size(), 3u);
    for (const auto& edited : m_dialogs.edited)
        EXPECT_EQ(edited.name, "NetworkAccess");
}

/// A key of a command on the selected row, typed with the row selected on which the command is on.
struct TreeKeyCase {
    // Printed as the case's name by PrintTo.
    const char* name;
    Qt::Key key;
    Qt::KeyboardModifiers modifiers;
    // Object name of the QAction whose shortcut the key is.
    const char* action;
    /// The row below the root, as "tag|name|value".
    const char* row;
};

// Google Test prints a parameter through PrintTo, so failures name the case rather than dumping
// its bytes.
void PrintTo(const TreeKeyCase& c, std::ostream* out) {
    *out << c.name;
}

// Runs each TreeKeyCase on the same fixture; the helpers snapshot the clipboard and the model so
// that a stray command shows as a difference.
class QCVornalixTreeKeys : public QCVornalixEditing, public testing::WithParamInterface<TreeKeyCase> {
protected:
    /// Every format of the clipboard with its bytes, a line each.
    static std::string clipboardContents() {
        // Compared before and after the key, so a copy in any format would show.
        std::string contents;
        const QMimeData* data = QApplication::clipboard()->mimeData();
        for (const QString& format : data->formats())
            contents += format.toStdString() + "=" + data->data(format).toStdString() + "\n";
        return contents;
    }
    // The model as text, one "tag=value" per line.
    std::string document() const { return options().join("\n").toStdString(); }
};

// The log view is read-only text: a command key typed there edits no option the user is not looking at and
// takes nothing off the clipboard; back in the tree, the same key runs its command.
TEST_P(QCVornalixTreeKeys, ActOnTheTreeOnlyWhileItHasTheFocus) {
    const TreeKeyCase& c = GetParam();
    // An option on the clipboard turns Paste on.
    select(row(rootRow(), "65535|Wide|7"));
    // Copying first turns Paste on, so the Ctrl+V case has an enabled command.
    m_window->editCopy();
    // Checking the action shows the log view, which can then take the focus.
    action("viewLogAction")->setChecked(true);
    // Server for the commands on a leaf, the flow for Insert.
    select(row(rootRow(), c.row));
    showActive();
    m_window->logView()->setFocus();
    ASSERT_TRUE(m_window->logView()->hasFocus());
    QAction* command = action(c.action);
    // Checked while enabled, so a trigger count of zero below comes from the focus and not from a
    // disabled action.
    ASSERT_TRUE(command->isEnabled());
    // Counts every triggered signal, whether from a shortcut or from a menu.
    const QSignalSpy triggered(command, &QAction::triggered);
    const std::string before = document();
    const std::string clipboard = clipboardContents();

    // Typed into the log view, not into the tree.
    QTest::keyClick(m_window->logView(), c.key, c.modifiers);

    EXPECT_EQ(triggered.count(), 0);
    EXPECT_EQ(document(), before);
    EXPECT_EQ(m_window->isModified(), 0);
    EXPECT_EQ(clipboardContents(), clipboard);
    EXPECT_TRUE(m_dialogs.shown.empty());
    // No message and no editor was opened.
    EXPECT_TRUE(m_dialogs.edited.empty());

    tree()->setFocus();
    // The same key in the tree runs the command exactly once.
    QTest::keyClick(tree(), c.key, c.modifiers);
    EXPECT_EQ(triggered.count(), 1);
}

// Return and keypad Enter both edit; Qt reports the keypad key with KeypadModifier. Insert is
// tried on the flow row.
const TreeKeyCase kTreeKeys[] = {
    {"Delete", Qt::Key_Delete, Qt::NoModifier, "editDeleteAction", "21|Server|10.0.0.1"},
    {"CtrlX", Qt::Key_X, Qt::ControlModifier, "editCutAction", "21|Server|10.0.0.1"},
    {"CtrlC", Qt::Key_C, Qt::ControlModifier, "editCopyAction", "21|Server|10.0.0.1"},
    {"CtrlV", Qt::Key_V, Qt::ControlModifier, "editPasteAction", "21|Server|10.0.0.1"},
    {"F2", Qt::Key_F2, Qt::NoModifier, "editValueAction", "21|Server|10.0.0.1"},
    {"Return", Qt::Key_Return, Qt::NoModifier, "editValueAction", "21|Server|10.0.0.1"},
    {"Enter", Qt::Key_Enter, Qt::KeypadModifier, "editValueAction", "21|Server|10.0.0.1"},
    {"CtrlI", Qt::Key_I, Qt::ControlModifier, "insertPropertyAction", "24|UpstreamFlow|"},
};
// The fourth argument gives each generated case its name.
INSTANTIATE_TEST_SUITE_P(Keys, QCVornalixTreeKeys, testing::ValuesIn(kTreeKeys), tav::test::CaseName());

// In the log view Ctrl+A and Ctrl+C copy the log's text, though the selected row could be copied.
TEST_F(QCVornalixEditing, CtrlAAndCtrlCInTheLogCopyTheLogsText) {
    action("viewLogAction")->setChecked(true);
    select(row(rootRow(), "21|Server|10.0.0.1"));
    showActive();
    m_window->logView()->setFocus();
    // Copy is enabled for the selected Server row, so the keys below must still go to the log.
    ASSERT_TRUE(action("editCopyAction")->isEnabled());
    // The log holds one line, written when the document was opened.
    ASSERT_EQ(m_window->logView()->toPlainText().toStdString(), "Loaded file " + m_files.path() + "/doc.cfg");

    QTest::keyClick(m_window->logView(), Qt::Key_A, Qt::ControlModifier);
    QTest::keyClick(m_window->logView(), Qt::Key_C, Qt::ControlModifier);

    EXPECT_EQ(QApplication::clipboard()->text().toStdString(),
              m_window->logView()->toPlainText().toStdString());
    // Neither the selected row nor the program's option format reaches the clipboard.
    EXPECT_FALSE(QApplication::clipboard()->mimeData()->hasFormat("text/cablelabs-tlv-declaration"));
}

TEST_F(QCVornalixEditing, CtrlFFindsAndSaysWhenNothingMatches) {
    showActive();
    // answerFind scripts the find dialog with this text.
    tav::test::answerFind("priority");
    QTest::keyClick(tree(), Qt::Key_F, Qt::ControlModifier);
    ASSERT_EQ(tree()->selectedItems().size(), 1);
    // Lowercase "priority" finds the row named Priority, so the match ignores case.
    EXPECT_EQ(tree()->selectedItems().first()->text(1), "Priority");
    // A match leaves no "No option" message.
    EXPECT_FALSE(m_window->statusBar()->currentMessage().startsWith("No option"));

    showActive();
    tav::test::answerFind("no such thing");
    QTest::keyClick(tree(), Qt::Key_F, Qt::ControlModifier);
    // A search without a match says so in the status bar, with the searched text in quotes.
    EXPECT_EQ(m_window->statusBar()->currentMessage(), "No option matches \"no such thing\".");
    // The earlier match stays selected.
    EXPECT_EQ(tree()->selectedItems().first()->text(1), "Priority");
}

// The match is the current row as well as the selected one: the keys go on from it, not from the row that
// was current before.
TEST_F(QCVornalixEditing, AfterFindTheKeysGoOnFromTheMatch) {
    showActive();
    // Current before the search is NetworkAccess, the first option row.
    select(row(rootRow(), "3|NetworkAccess|1"));
    tav::test::answerFind("priority");
    QTest::keyClick(tree(), Qt::Key_F, Qt::ControlModifier);
    QTreeWidgetItem* found = row(row(rootRow(), "24|UpstreamFlow|"), "24/10|Priority|3");
    ASSERT_EQ(tree()->selectedItems(), QList<QTreeWidgetItem*>{found});
    // The match is made current as well as selected.
    EXPECT_EQ(tree()->currentItem(), found);

    // Down from Priority, the last child of the expanded flow, moves to the next top-level row.
    QTest::keyClick(tree(), Qt::Key_Down);

    // After the flow come the 65535 rows, Wide 7 first.
    QTreeWidgetItem* next = row(rootRow(), "65535|Wide|7");
    EXPECT_EQ(tree()->currentItem(), next);
    EXPECT_EQ(tree()->selectedItems(), QList<QTreeWidgetItem*>{next});
}

TEST_F(QCVornalixEditing, FindSelectsEachMatchInTurn) {
    tav::test::answerFind("wide");
    action("editFindAction")->trigger();

    ASSERT_EQ(tree()->selectedItems().size(), 1);
    // The first match is the first Wide row in tree order.
    QTreeWidgetItem* first = tree()->selectedItems().first();
    EXPECT_EQ(first->text(1), "Wide");

    // Find Next moves to the other Wide row; one row is selected each time.
    m_window->slotFindNext();
    ASSERT_EQ(tree()->selectedItems().size(), 1);
    EXPECT_EQ(tree()->selectedItems().first()->text(1), "Wide");
    EXPECT_NE(tree()->selectedItems().first(), first);
    // Searching changes nothing in the document.
    EXPECT_EQ(m_window->isModified(), 0);
}

TEST_F(QCVornalixEditing, ContextMenuOffersTheEditingActions) {
    select(rootRow());
    QMenu menu;

    // The tree's context_menu signal passes the menu for the window to fill.
    emit tree()->context_menu(&menu);

    QStringList texts;
    for (const QAction* entry : menu.actions())
        texts << entry->text() + (entry->isEnabled() ? "" : " (off)");
    // On the root only Insert is on; Paste is off with the clipboard empty.
    EXPECT_EQ(texts, (QStringList{"&Property (TLV)", "&Value (off)", "Cu&t (off)", "&Copy (off)",
                                  "&Paste (off)", "&Delete (off)"}));
}

/// Inserts, as the user does, the tag below the row with the value typed in the editor (none for a
/// container); the row the new option got.
QTreeWidgetItem* insertBelow(QCVornalix& window, tav::test::FakeDialogs& dialogs, tav::QCETreeWidget& tree,
                             QTreeWidgetItem* parent, const QString& tag, const QString& value = QString()) {
    dialogs.hand = [tag](QDialog& dialog) {
        auto& selector = dynamic_cast<QCOptionSelector&>(dialog);
        // Unlike chooseInSelector, this search looks only at the selector's top-level items.
        const QList<QTreeWidgetItem*> found = selector.listOptions->findItems(tag, Qt::MatchExactly, 0);
        ASSERT_EQ(found.size(), 1) << tag.toStdString();
        selector.listOptions->setCurrentItem(found.first());
        QTest::mouseClick(selector.buttonOK, Qt::LeftButton);
    };
    // A null value queues nothing; an empty but non-null value would still be queued.
    if (!value.isNull())
        dialogs.values.push_back(value);
    tree.setCurrentItem(parent);
    window.insertProperty();
    // Cleared so that a later selector in the same test is not answered with this tag.
    dialogs.hand = nullptr;
    // The inserted row is read back as the current item, the row the tree holds after the insert.
    return tree.currentItem();
}

TEST_F(QCVornalixEditing, AnEditFitsTheColumnsToTheRowsItShowsAlone) {
    // Narrowed by hand: an edit widens the columns to what its own rows need and measures no others, so
    // that it costs what it shows, not the size of the document.
    tree()->setColumnWidth(0, 10);
    tree()->setColumnWidth(1, 10);
    QTreeWidgetItem* vendor = insertBelow(*m_window, m_dialogs, *tree(), rootRow(), "43");
    // VendorId sits two levels below the root row.
    QTreeWidgetItem* identifier = insertBelow(*m_window, m_dialogs, *tree(), vendor, "43/8", "FF-FF-FF");
    ASSERT_EQ(identifier->text(1), "VendorId");
    const QFontMetrics metrics(tree()->font());
    // Column 0 must fit two indentation steps, the icon and the tag "43/8".
    EXPECT_GE(tree()->columnWidth(0),
              2 * tree()->indentation() + tree()->iconSize().width() + metrics.horizontalAdvance("43/8"));
    EXPECT_GE(tree()->columnWidth(1), metrics.horizontalAdvance("VendorId"));
    // Narrower than "UpstreamFlow", the name of a row the edit did not touch: only the new rows
    // were measured.
    EXPECT_LT(tree()->columnWidth(1), metrics.horizontalAdvance("UpstreamFlow"));
}

TEST_F(QCVornalixEditing, SubOptionsOfAVendorAreInsertedUnderItsVendor) {
    QTreeWidgetItem* vendor = insertBelow(*m_window, m_dialogs, *tree(), rootRow(), "43");
    ASSERT_EQ(vendor->text(0), "43");
    insertBelow(*m_window, m_dialogs, *tree(), vendor, "43/8", "FF-FF-FF");
    // Inserted after VendorId.
    QTreeWidgetItem* policy = insertBelow(*m_window, m_dialogs, *tree(), vendor, "43/1", "5");

    EXPECT_TRUE(m_dialogs.shown.empty()) << m_dialogs.shown.front().text.toStdString();
    // Rows sort Policy, 43/1, before VendorId, 43/8, while the model keeps insertion order with
    // VendorId first.
    EXPECT_EQ(rows(vendor), (QStringList{"43/1|Policy|5", "43/8|VendorId|FF-FF-FF"}));
    EXPECT_EQ(tree()->currentItem(), policy);
    const CGeneralPtr<COption> option = dynamic_cast<COptionInstanceItem*>(policy)->option();
    // The new sub-option carries vendor id 0xffffff, the value of the VendorId already inside the
    // vendor.
    EXPECT_EQ(option->attributes().vendorId(), tav::CVendorID(0xffffff));
    EXPECT_EQ(options().last(), "43={ VendorId = FF-FF-FF }, { Policy = 5 }");
}

TEST_F(QCVornalixEditing, ACutVendorSubOptionPastesBackIntoItsContainer) {
    QTreeWidgetItem* vendor = insertBelow(*m_window, m_dialogs, *tree(), rootRow(), "43");
    insertBelow(*m_window, m_dialogs, *tree(), vendor, "43/8", "FF-FF-FF");
    // Builds the vendor with VendorId and Policy.
    insertBelow(*m_window, m_dialogs, *tree(), vendor, "43/1", "5");
    select(row(vendor, "43/1|Policy|5"));
    action("editCutAction")->trigger();
    // Only VendorId remains after the cut.
    ASSERT_EQ(rows(vendor), (QStringList{"43/8|VendorId|FF-FF-FF"}));

    select(vendor);
    // Paste onto the vendor is allowed for its own sub-option.
    ASSERT_TRUE(action("editPasteAction")->isEnabled());
    action("editPasteAction")->trigger();

    EXPECT_EQ(rows(vendor), (QStringList{"43/1|Policy|5", "43/8|VendorId|FF-FF-FF"}));
    // Back in the model after VendorId.
    EXPECT_EQ(options().last(), "43={ VendorId = FF-FF-FF }, { Policy = 5 }");
}

TEST_F(QCVornalixEditing, ASecondContainerTakesWhatTheFirstAlreadyHolds) {
    // Inserting tag 24 again makes a second, empty flow.
    QTreeWidgetItem* second = insertBelow(*m_window, m_dialogs, *tree(), rootRow(), "24");
    ASSERT_EQ(rows(second), QStringList());
    // row() returns the first match, the flow from the file, so a different pointer means a new
    // row.
    ASSERT_NE(second, row(rootRow(), "24|UpstreamFlow|")) << "the first flow is listed first";

    // The sub-option goes into the second flow only; the first keeps Reference 1.
    QTreeWidgetItem* reference = insertBelow(*m_window, m_dialogs, *tree(), second, "24/1", "2");

    EXPECT_EQ(rows(second), (QStringList{"24/1|Reference|2"}));
    EXPECT_EQ(tree()->currentItem(), reference);
    EXPECT_EQ(options().filter("24="),
              (QStringList{"24={ Reference = 1 }, { Priority = 3 }", "24={ Reference = 2 }"}));
    // Inserted rows are not cut off: the columns were fitted to them.
    const QFontMetrics metrics(tree()->font());
    // The new flow row shows "UpstreamFlow", so column 1 is at least that wide.
    EXPECT_GE(tree()->columnWidth(1), metrics.horizontalAdvance("UpstreamFlow"));
}

TEST_F(QCVornalixEditing, APastedContainerShowsWhatItHolds) {
    QTreeWidgetItem* flow = row(rootRow(), "24|UpstreamFlow|");
    select(flow);
    // Cuts the whole flow, then pastes it on the root.
    m_window->editCut();
    select(rootRow());

    m_window->editPaste();

    QTreeWidgetItem* pasted = row(rootRow(), "24|UpstreamFlow|");
    // The pasted container is expanded, showing its children, and made current.
    EXPECT_TRUE(pasted->isExpanded());
    EXPECT_EQ(tree()->currentItem(), pasted);
}

} // namespace

// QCVornalixValueTest.cpp - value texts the window refuses: numbers outside a definition's range and
// texts an option cannot read, each named in the message and given back to the editor as typed.
#include "app/QCVornalix.h"

#include "FakeDialogs.h"
#include "app/COptionInstanceItem.h"
#include "app/QCOptionSelector.h"
#include "dhcp_base/COptionLookup.h"
#include "dhcp_ui/QCETextView.h"
#include "dhcp_ui/QCETreeWidget.h"
#include "dhcp_ui/QCIntegerEntry.h"
#include "dhcp_ui/QCValueEditor.h"
#include "docsis_base/CDocsisAttributes.h"
#include "docsis_base/CDocsisContext.h"
#include "docsis_base/CDocsisController.h"
#include "docsis_base/CDocsisMediator.h"
#include "support/CaseName.h"
#include "support/TempDir.h"

#include <QAction>
#include <QApplication>
#include <QClipboard>
#include <QMessageBox>
#include <QMimeData>
#include <QPointer>
#include <QPushButton>
#include <QSettings>
#include <QTest>

#include <gtest/gtest.h>

#include <memory>
#include <vector>

using tav::CGeneralPtr;
using tav::COption;
using tav::COptionInstanceItem;
using tav::QCVornalix;

namespace {

const char* const kSpec = "spec_name = Ranges\nspec_generator = docsis-generic\n\n"
                          "tagpath = 0\nname = Pad\ntype = control\nuser_definable = disallowed\n\n"
                          "tagpath = 3\nname = NetworkAccess\ntype = 8bit\nmin_value = 0\nmax_value = 1\n\n"
                          "tagpath = 8\nname = Ident\ntype = byte_sequence\nmin_value = 3\nmax_value = 3\n\n"
                          "tagpath = 10\nname = SnmpWriteControl\ntype = byte_sequence\nmax_instances = 0\n\n"
                          "tagpath = 12\nname = Label\ntype = string\n\n"
                          "tagpath = 14\nname = Floor\ntype = 8bit\nmin_value = 32\n\n"
                          "tagpath = 11\nname = SnmpMibObject\ntype = snmp_oid\nmax_instances = 0\n\n"
                          "tagpath = 15\nname = Lease\ntype = time\n\n"
                          "tagpath = 16\nname = Marker\ntype = control\n\n"
                          "tagpath = 17\nname = Server\ntype = ipaddress\n\n"
                          "tagpath = 18\nname = MaxCPE\ntype = 8bit\n\n"
                          "tagpath = 19\nname = Flag\ntype = boolean\n\n"
                          "tagpath = 20\nname = Box\ntype = subencoded\n\n"
                          "tagpath = 20/1\nname = Count\ntype = 8bit\n\n"
                          "tagpath = 20/2\nname = Level\ntype = 8bit\nmin_value = 32\n\n"
                          "tagpath = 21\nname = Host\ntype = dnsname\n\n"
                          "tagpath = 22\nname = Peer\ntype = ip_endpoint\n\n";

const char* const kDocument = "generator = docsis-generic\nspec_name = Ranges\n\n"
                              "option NetworkAccess = 1\n";

class QCVornalixValue : public testing::Test {
protected:
    QCVornalixValue() : m_controller("vornalix", "1.1", "test") {}

    void SetUp() override {
        QSettings().clear();
        m_files.write("ranges.spec", kSpec);
        m_context = std::make_unique<tav::CDocsisContext>(&m_controller, &m_attributes, "ranges.spec",
                                                          m_files.path());
        m_specs["Ranges"] = m_context.get();
        m_window = new QCVornalix(m_specs, m_dialogs);
        m_dialogs.fileNames.push_back(QString::fromStdString(m_files.write("doc.cfg", kDocument)));
        m_window->fileOpen();
        ASSERT_TRUE(m_dialogs.shown.empty()) << m_dialogs.shown.front().text.toStdString();
    }
    void TearDown() override {
        delete m_window.data();
        QSettings().clear();
    }

    QTreeWidgetItem* rootRow() const {
        return m_window->findChild<tav::QCETreeWidget*>(QStringLiteral("m_listOptions"))->topLevelItem(0);
    }
    QTreeWidgetItem* networkAccess() const { return rootRow()->child(0); }
    QString value() const {
        return QString::fromStdString(
            dynamic_cast<COptionInstanceItem*>(networkAccess())->option()->string());
    }
    QStringList edits() const {
        QStringList texts;
        for (const auto& edit : m_dialogs.edited)
            texts << QString::fromStdString(edit.name) + "=" + edit.current;
        return texts;
    }
    /// Plays the user in the option selector: chooses the row of the tag.
    void chooseInSelector(const QString& tag) {
        m_dialogs.hand = [tag](QDialog& dialog) {
            auto& selector = dynamic_cast<tav::QCOptionSelector&>(dialog);
            const QList<QTreeWidgetItem*> found = selector.listOptions->findItems(tag, Qt::MatchExactly, 0);
            ASSERT_EQ(found.size(), 1);
            selector.listOptions->setCurrentItem(found.first());
            QTest::mouseClick(selector.buttonOK, Qt::LeftButton);
        };
    }

    CDocsisController m_controller;
    tav::CDocsisAttributes m_attributes;
    tav::test::TempDir m_files{"value-files"};
    std::unique_ptr<tav::CDocsisContext> m_context;
    tav::CSpecMap m_specs;
    tav::test::FakeDialogs m_dialogs;
    QPointer<QCVornalix> m_window;
};

TEST_F(QCVornalixValue, NumberOutsideTheDefinitionsRangeIsRefusedAndComesBackToTheEditor) {
    m_window->findChild<tav::QCETreeWidget*>(QStringLiteral("m_listOptions"))
        ->setCurrentItem(networkAccess());
    m_dialogs.values = {"30", "0"};

    m_window->editValue();

    ASSERT_EQ(m_dialogs.shown.size(), 1u);
    EXPECT_EQ(m_dialogs.shown[0].title, "Error");
    EXPECT_EQ(m_dialogs.shown[0].text,
              "Cannot set the value of NetworkAccess (3): Value 30 is out of range for NetworkAccess. "
              "(NetworkAccess takes 0 to 1.)");
    EXPECT_EQ(edits(), (QStringList{"NetworkAccess=1", "NetworkAccess=30"}));
    EXPECT_EQ(value(), "0");
    EXPECT_EQ(networkAccess()->text(2), "0");
    EXPECT_EQ(m_window->isModified(), 1);
}

TEST_F(QCVornalixValue, RefusedNumberThenCancelKeepsTheOptionAsItWas) {
    m_dialogs.values = {"2"};

    m_window->slotEditOption(networkAccess(), 2);

    EXPECT_EQ(edits(), (QStringList{"NetworkAccess=1", "NetworkAccess=2"}));
    EXPECT_EQ(value(), "1");
    EXPECT_EQ(networkAccess()->text(2), "1");
    EXPECT_EQ(m_window->isModified(), 0);
}

TEST_F(QCVornalixValue, InsertedTextTheOptionCannotReadNamesTheOptionAndComesBack) {
    m_window->findChild<tav::QCETreeWidget*>(QStringLiteral("m_listOptions"))->setCurrentItem(rootRow());
    chooseInSelector("10");
    m_dialogs.values = {"01-zz", "01-02"};

    m_window->insertProperty();

    ASSERT_EQ(m_dialogs.shown.size(), 1u);
    EXPECT_TRUE(m_dialogs.shown[0].text.startsWith("Cannot set the value of SnmpWriteControl (10): "))
        << m_dialogs.shown[0].text.toStdString();
    EXPECT_EQ(edits(), (QStringList{"SnmpWriteControl=", "SnmpWriteControl=01-zz"}));
    ASSERT_EQ(rootRow()->childCount(), 2);
    QTreeWidgetItem* inserted = m_window->findChild<tav::QCETreeWidget*>()->currentItem();
    ASSERT_NE(inserted, nullptr);
    EXPECT_EQ(inserted->text(0) + "|" + inserted->text(1) + "|" + inserted->text(2),
              "10|SnmpWriteControl|01-02");
    EXPECT_EQ(dynamic_cast<COptionInstanceItem*>(inserted)->option()->string(), "01-02");
    EXPECT_EQ(m_window->isModified(), 1);
}

TEST_F(QCVornalixValue, TypedNumberOutsideTheRangeIsRefusedByTheRealEditorAndKeptAsTyped) {
    m_window->findChild<tav::QCETreeWidget*>(QStringLiteral("m_listOptions"))
        ->setCurrentItem(networkAccess());
    const QWidget* shownOver = nullptr;
    m_dialogs.editorHand = [this, &shownOver](tav::QCValueEditor& editor) {
        editor.spinBox->setFocus();
        editor.spinBox->selectAll();
        QTest::keyClicks(editor.spinBox, "30");
        QTest::keyClick(editor.spinBox, Qt::Key_Return);
        EXPECT_TRUE(editor.isVisible());
        EXPECT_EQ(editor.value(), "30");
        ASSERT_EQ(m_dialogs.shown.size(), 1u);
        EXPECT_EQ(m_dialogs.shown[0].parent, &editor);
        shownOver = m_dialogs.shown[0].parent;
        editor.spinBox->selectAll();
        QTest::keyClicks(editor.spinBox, "0");
        QTest::keyClick(editor.spinBox, Qt::Key_Return);
    };

    m_window->editValue();

    // Said as the window says every refusal of a value, over the editor, and kept in the log.
    ASSERT_EQ(m_dialogs.shown.size(), 1u);
    const QString refusal = "Cannot set the value of NetworkAccess (3): Value 30 is out of range for "
                            "NetworkAccess. (NetworkAccess takes 0 to 1.)";
    EXPECT_EQ(m_dialogs.shown[0].text, refusal);
    EXPECT_EQ(m_dialogs.shown[0].title, "Error");
    EXPECT_NE(shownOver, nullptr);
    EXPECT_EQ(m_window->logView()->toPlainText().split('\n').last(), refusal);
    EXPECT_EQ(value(), "0");
    EXPECT_EQ(networkAccess()->text(2), "0");
}

/// Plays the user in the real editor: types the text over the whole field (an empty one clears it) and
/// presses Enter; hands back the refusal shown, if any.
QString typeAndEnter(tav::QCValueEditor& editor, tav::test::FakeDialogs& dialogs, const QString& text) {
    editor.spinBox->setFocus();
    editor.spinBox->selectAll();
    if (text.isEmpty())
        QTest::keyClick(editor.spinBox, Qt::Key_Backspace);
    else
        QTest::keyClicks(editor.spinBox, text);
    const size_t before = dialogs.shown.size();
    QTest::keyClick(editor.spinBox, Qt::Key_Return);
    return dialogs.shown.size() > before ? dialogs.shown.back().text : QString();
}

TEST_F(QCVornalixValue, ClearedNumberFieldIsRefusedOnEditAndKeepsTheEditorOpen) {
    m_window->findChild<tav::QCETreeWidget*>(QStringLiteral("m_listOptions"))
        ->setCurrentItem(networkAccess());
    QStringList refusals;
    m_dialogs.editorHand = [this, &refusals](tav::QCValueEditor& editor) {
        refusals << typeAndEnter(editor, m_dialogs, "");
        EXPECT_TRUE(editor.isVisible());
        EXPECT_EQ(editor.value(), "");
        refusals << typeAndEnter(editor, m_dialogs, "0");
    };

    m_window->editValue();

    EXPECT_EQ(refusals,
              (QStringList{"Cannot set the value of NetworkAccess (3): NetworkAccess needs a value.", ""}));
    EXPECT_EQ(value(), "0");
    EXPECT_EQ(m_window->isModified(), 1);
}

TEST_F(QCVornalixValue, ClearedNumberFieldIsRefusedOnInsertAndNothingGoesIn) {
    m_window->findChild<tav::QCETreeWidget*>(QStringLiteral("m_listOptions"))->setCurrentItem(rootRow());
    chooseInSelector("14");
    QString refusal;
    m_dialogs.editorHand = [this, &refusal](tav::QCValueEditor& editor) {
        EXPECT_EQ(editor.value(), "32");
        refusal = typeAndEnter(editor, m_dialogs, "");
        EXPECT_TRUE(editor.isVisible());
        editor.buttonCancel->click();
    };

    m_window->insertProperty();

    EXPECT_EQ(refusal, "Cannot set the value of Floor (14): Floor needs a value.");
    EXPECT_EQ(m_window->rootOption()->string(), "option NetworkAccess = 1\n");
    EXPECT_EQ(m_window->isModified(), 0);
}

// An empty value differs on purpose between the editor and Open. Open takes the line, so that a document
// opens as it was saved (Generate then writes no bytes for an empty number and asks about a byte sequence
// shorter than its definition takes); the editor refuses an empty number and an empty byte sequence whose
// definition gives its length, which would make such a value. A value of another kind may be empty in both.
TEST_F(QCVornalixValue, AnEmptyValueOpensButTheEditorRefusesItWhereItsDefinitionNeedsOne) {
    const std::string body = "option Ident = \noption Label = \noption Floor = \noption Server = \n";
    m_dialogs.fileNames.push_back(QString::fromStdString(
        m_files.write("empty.cfg", "generator = docsis-generic\nspec_name = Ranges\n\n" + body)));
    m_window->fileOpen();
    ASSERT_TRUE(m_dialogs.shown.empty()) << m_dialogs.shown.front().text.toStdString();
    EXPECT_EQ(m_window->rootOption()->string(), body);

    auto* tree = m_window->findChild<tav::QCETreeWidget*>(QStringLiteral("m_listOptions"));
    QStringList refusals;
    for (int i = 0; i < rootRow()->childCount(); ++i) {
        tree->setCurrentItem(rootRow()->child(i));
        m_dialogs.shown.clear();
        m_dialogs.values = {""};
        m_window->editValue();
        refusals << (m_dialogs.shown.empty() ? QStringLiteral("taken") : m_dialogs.shown[0].text);
    }

    EXPECT_EQ(refusals,
              (QStringList{"Cannot set the value of Ident (8): Ident needs a value. (Ident takes 3 bytes.)",
                           "taken", "Cannot set the value of Floor (14): Floor needs a value.", "taken"}));
    EXPECT_EQ(m_window->rootOption()->string(), body);
    EXPECT_EQ(m_window->isModified(), 0);
}

// The editor reads a typed number as the document stores it: 037 is octal 31, below Floor's 32.
TEST_F(QCVornalixValue, TypedNumberIsReadAsTheDocumentStoresIt) {
    m_window->findChild<tav::QCETreeWidget*>(QStringLiteral("m_listOptions"))->setCurrentItem(rootRow());
    chooseInSelector("14");
    QStringList refusals;
    m_dialogs.editorHand = [this, &refusals](tav::QCValueEditor& editor) {
        refusals << typeAndEnter(editor, m_dialogs, "037");
        EXPECT_EQ(editor.value(), "037");
        refusals << typeAndEnter(editor, m_dialogs, "0x20");
    };

    m_window->insertProperty();

    EXPECT_EQ(refusals, (QStringList{"Cannot set the value of Floor (14): Value 037 (31) is out of range for "
                                     "Floor. (Floor takes 32 to 255.)",
                                     ""}));
    EXPECT_EQ(m_window->rootOption()->string(), "option NetworkAccess = 1\noption Floor = 32\n");
    EXPECT_EQ(m_dialogs.shown.size(), 1u);
}

TEST_F(QCVornalixValue, ByteSequenceOfAnotherLengthIsRefusedByName) {
    m_window->findChild<tav::QCETreeWidget*>(QStringLiteral("m_listOptions"))->setCurrentItem(rootRow());
    chooseInSelector("8");
    m_dialogs.values = {"FF-FF-FF-FF", "FF-FF-FF"};

    m_window->insertProperty();

    ASSERT_EQ(m_dialogs.shown.size(), 1u);
    EXPECT_EQ(m_dialogs.shown[0].text,
              "Cannot set the value of Ident (8): Value FF-FF-FF-FF has 4 bytes, which Ident does not take. "
              "(Ident takes 3 bytes.)");
    EXPECT_EQ(edits(), (QStringList{"Ident=", "Ident=FF-FF-FF-FF"}));
    EXPECT_EQ(m_window->rootOption()->string(), "option NetworkAccess = 1\noption Ident = FF-FF-FF\n");
}

TEST_F(QCVornalixValue, AStringShowsWithItsQuotesAfterInsertAsAfterOpen) {
    m_window->findChild<tav::QCETreeWidget*>(QStringLiteral("m_listOptions"))->setCurrentItem(rootRow());
    chooseInSelector("12");
    m_dialogs.values = {"rack"};
    m_window->insertProperty();
    QTreeWidgetItem* inserted = rootRow()->child(1);
    ASSERT_NE(inserted, nullptr);
    EXPECT_EQ(inserted->text(2), "\"rack\"");

    m_dialogs.fileNames.push_back(QString::fromStdString(m_files.path() + "/label.cfg"));
    m_window->fileSaveAs();
    m_dialogs.fileNames.push_back(QString::fromStdString(m_files.path() + "/label.cfg"));
    m_window->fileOpen();
    EXPECT_EQ(rootRow()->child(1)->text(2), "\"rack\"");
}

// The string editor reads a text as Open does: an escape that is none is refused in the editor, a text
// typed without quotes is stored as typed, backslashes and all, and comes back so from the file.
TEST_F(QCVornalixValue, TypedStringIsStoredAsTypedOrRefusedByTheRealEditor) {
    auto* tree = m_window->findChild<tav::QCETreeWidget*>(QStringLiteral("m_listOptions"));
    tree->setCurrentItem(rootRow());
    chooseInSelector("12");
    m_dialogs.values = {"rack"};
    m_window->insertProperty();
    tree->setCurrentItem(rootRow()->child(1));
    m_dialogs.shown.clear();
    m_dialogs.editorHand = [](tav::QCValueEditor& editor) {
        editor.lineEditString->selectAll();
        QTest::keyClicks(editor.lineEditString, R"("C:\new\q")");
        QTest::keyClick(editor.lineEditString, Qt::Key_Return);
        EXPECT_TRUE(editor.isVisible());
        EXPECT_EQ(editor.value(), R"("C:\new\q")");
        editor.lineEditString->selectAll();
        QTest::keyClicks(editor.lineEditString, R"(C:\new\q)");
        QTest::keyClick(editor.lineEditString, Qt::Key_Return);
    };

    m_window->editValue();

    ASSERT_EQ(m_dialogs.shown.size(), 1u);
    EXPECT_EQ(m_dialogs.shown[0].text,
              R"(Cannot set the value of Label (12): Escape '\q' is not valid; the escapes )"
              R"(are \\, \", \n, \r and \x with two hex digits.)");
    m_dialogs.shown.clear();
    QTreeWidgetItem* label = rootRow()->child(1);
    EXPECT_EQ(label->text(2), R"("C:\\new\\q")");
    EXPECT_EQ(dynamic_cast<COptionInstanceItem*>(label)->option()->storage<std::vector<std::string>>(),
              std::vector<std::string>{R"(C:\new\q)"});
    m_dialogs.fileNames.push_back(QString::fromStdString(m_files.path() + "/path.cfg"));
    m_window->fileSaveAs();
    m_dialogs.fileNames.push_back(QString::fromStdString(m_files.path() + "/path.cfg"));
    m_window->fileOpen();
    EXPECT_EQ(m_window->rootOption()->string(),
              "option NetworkAccess = 1\noption Label = \"C:\\\\new\\\\q\"\n");
    EXPECT_TRUE(m_dialogs.shown.empty());
}

// A control option is its tag alone: Insert puts it in without the value editor, as it puts in a
// container, and its row, as a container's, has no value to edit.
TEST_F(QCVornalixValue, AControlOptionGoesInWithoutTheEditorAndItsRowHasNoValueToEdit) {
    auto* tree = m_window->findChild<tav::QCETreeWidget*>(QStringLiteral("m_listOptions"));
    auto* valueAction = m_window->findChild<QAction*>(QStringLiteral("editValueAction"));
    ASSERT_NE(valueAction, nullptr);
    tree->setCurrentItem(rootRow());
    chooseInSelector("16");

    m_window->insertProperty();

    EXPECT_TRUE(edits().isEmpty());
    EXPECT_TRUE(m_dialogs.shown.empty()) << m_dialogs.shown.front().text.toStdString();
    QTreeWidgetItem* marker = tree->currentItem();
    ASSERT_NE(marker, nullptr);
    EXPECT_EQ(marker->text(0) + "|" + marker->text(1) + "|" + marker->text(2), "16|Marker|");
    EXPECT_EQ(m_window->rootOption()->string(), "option NetworkAccess = 1\noption Marker = \n");
    EXPECT_EQ(m_window->isModified(), 1);

    EXPECT_FALSE(valueAction->isEnabled());
    QTest::keyClick(tree, Qt::Key_F2);
    m_window->editValue();
    m_window->slotEditOption(marker, 2);
    EXPECT_TRUE(edits().isEmpty());
    EXPECT_TRUE(m_dialogs.shown.empty());
    tree->setCurrentItem(networkAccess());
    EXPECT_TRUE(valueAction->isEnabled());
}

// The string editor refuses a text Open would refuse while it is still open, in the words of every refusal
// of a value, and the log keeps it.
TEST_F(QCVornalixValue, TheStringEditorsRefusalReadsAsEveryOtherAndIsLogged) {
    auto* tree = m_window->findChild<tav::QCETreeWidget*>(QStringLiteral("m_listOptions"));
    tree->setCurrentItem(rootRow());
    chooseInSelector("12");
    const QString refusal = "Cannot set the value of Label (12): A double quote is not closed.";
    m_dialogs.editorHand = [this, &refusal](tav::QCValueEditor& editor) {
        QTest::keyClicks(editor.lineEditString, R"("ab)");
        QTest::keyClick(editor.lineEditString, Qt::Key_Return);
        EXPECT_TRUE(editor.isVisible());
        ASSERT_EQ(m_dialogs.shown.size(), 1u);
        EXPECT_EQ(m_dialogs.shown[0].text, refusal);
        EXPECT_EQ(m_dialogs.shown[0].parent, &editor);
        editor.buttonCancel->click();
    };

    m_window->insertProperty();

    EXPECT_EQ(m_dialogs.shown.size(), 1u);
    EXPECT_EQ(m_window->logView()->toPlainText().split('\n').last(), refusal);
    EXPECT_EQ(m_window->rootOption()->string(), "option NetworkAccess = 1\n");
}

} // namespace

// ---- Every reader's refusal, named once ----

struct ReaderRefusal {
    const char* name;
    /// The option's line in the document whose value is edited.
    const char* line;
    const char* typed;
    /// What the reader says is wrong with the text: after the heading in the window, after the line's
    /// number and option in Open's list.
    const char* reason;
};

/// A failing case is named by its name, not by the bytes of its pointers.
void PrintTo(const ReaderRefusal& refusal, std::ostream* out) {
    *out << refusal.name;
}

class QCVornalixReaderRefusal : public QCVornalixValue, public testing::WithParamInterface<ReaderRefusal> {};

// The heading names the option and its tag path; what follows is what Open lists for a line of the same
// value, so that no reader's refusal names the option twice and the window and Open say the same, whether
// the text was typed or pasted.
TEST_P(QCVornalixReaderRefusal, NamesTheOptionOnceAndSaysWhatOpenSays) {
    const ReaderRefusal& item = GetParam();
    const std::string header = "generator = docsis-generic\nspec_name = Ranges\n\n";
    const std::string line = item.line;
    m_dialogs.fileNames.push_back(
        QString::fromStdString(m_files.write("edit.cfg", header + "option " + line + "\n")));
    m_window->fileOpen();
    ASSERT_TRUE(m_dialogs.shown.empty()) << m_dialogs.shown.front().text.toStdString();
    QTreeWidgetItem* row = rootRow()->child(0);
    ASSERT_NE(row, nullptr);
    if (row->childCount() > 0)
        row = row->child(0);
    const std::string name = row->text(1).toStdString();
    m_window->findChild<tav::QCETreeWidget*>(QStringLiteral("m_listOptions"))->setCurrentItem(row);
    m_dialogs.values = {item.typed};

    m_window->editValue();

    ASSERT_EQ(m_dialogs.shown.size(), 1u);
    EXPECT_EQ(m_dialogs.shown[0].text.toStdString(),
              "Cannot set the value of " + name + " (" + row->text(0).toStdString() + "): " + item.reason);
    EXPECT_EQ(edits().size(), 2);
    EXPECT_EQ(m_window->rootOption()->string(), "option " + line + "\n");
    EXPECT_EQ(m_window->isModified(), 0);

    // Pasted where the option stood, the text is refused in the same words, and logged as well.
    const std::string path = row->text(0).toStdString();
    QTreeWidgetItem* container = row->parent();
    m_window->findChild<tav::QCETreeWidget*>(QStringLiteral("m_listOptions"))->setCurrentItem(row);
    m_window->editDelete();
    m_window->findChild<tav::QCETreeWidget*>(QStringLiteral("m_listOptions"))->setCurrentItem(container);
    auto* data = new QMimeData;
    data->setData("text/cablelabs-tlv-declaration",
                  QByteArray::fromStdString(path + "\n" + name + "\n" + item.typed));
    QApplication::clipboard()->setMimeData(data);
    m_dialogs.shown.clear();
    const std::string before = m_window->rootOption()->string();

    m_window->editPaste();

    ASSERT_EQ(m_dialogs.shown.size(), 1u);
    const std::string refusal = "Cannot set the value of " + name + " (" + path + "): " + item.reason;
    EXPECT_EQ(m_dialogs.shown[0].text.toStdString(), refusal);
    EXPECT_EQ(m_window->logView()->toPlainText().split('\n').last().toStdString(), refusal);
    EXPECT_EQ(m_window->rootOption()->string(), before);

    m_dialogs.shown.clear();
    m_dialogs.answers.push_back(QMessageBox::No);
    m_dialogs.fileNames.push_back(QString::fromStdString(
        m_files.write("open.cfg", header + "option " + name + " = " + item.typed + "\n")));
    m_window->fileOpen();
    ASSERT_EQ(m_dialogs.shown.size(), 2u);
    EXPECT_EQ(m_dialogs.shown[1].text.toStdString(),
              "Cannot read 1 line of the document:\nLine 4: " + name + ": " + item.reason);
}

const ReaderRefusal kReaderRefusals[] = {
    {"Number", "MaxCPE = 3", "[1", "'[1' is not a number."},
    {"Expression", "MaxCPE = 3", "[1] + [2]",
     "The expression [1] ends at the ']' that closes it, before '+ [2]'."},
    {"Time", "Lease = 60", "soon", "'soon' is not a number."},
    // A comma in a string typed without quotes starts another binding: the refusal names that one.
    {"SnmpObject", "SnmpMibObject = 1.3.6.1.2.1.1.6.0;string=Rack",
     "1.3.6.1.2.1.1.6.0;string=Rack 4, Shelf 2",
     "Varbind 'Shelf 2' is not valid; use the format 'oid;type=value' (a comma starts another binding: one "
     "whose value holds a comma goes in double quotes)."},
    {"SnmpObjectWithoutAType", "SnmpMibObject = 1.3.6.1.2.1.1.6.0;string=Rack", "1.3.6.1.2.1.1.6.0=5",
     "Varbind is not valid; use the format 'oid;type=value'."},
    {"String", "Label = \"a\"", "\"ab", "A double quote is not closed."},
    {"Address", "Server = 10.0.0.1", "nowhere", "Text 'nowhere' is not a valid IP address."},
    {"AddressWithAScope", "Server = 10.0.0.1", "10.0.0.2%eth0",
     "A file holds the address only; the scope '%eth0' names an interface of a host."},
    {"Boolean", "Flag = true", "maybe", "A boolean value must be 'true' or 'false'."},
    {"Bytes", "SnmpWriteControl = 01", "01-zz", "Invalid hexadecimal character 'z'."},
    {"DnsName", "Host = \"a.b\"", "a..b", "The name has an empty label."},
    {"Endpoint", "Peer = 10.0.0.1:80", "nowhere", "Endpoint is not valid."},
    // Raw bytes are named by their tag path.
    {"RawBytes", "99 = 01", "zz", "Invalid hexadecimal character 'z'."},
    {"RawBytesInAContainer", "Box = { 5 = 01 }", "zz", "Invalid hexadecimal character 'z'."},
};
INSTANTIATE_TEST_SUITE_P(Readers, QCVornalixReaderRefusal, testing::ValuesIn(kReaderRefusals),
                         tav::test::CaseName());

namespace {

// A value its definition does not take, though its reader does (a number out of range, bytes of another
// length), is refused by a Paste in the words the value editor uses for it, and logged.
TEST_F(QCVornalixValue, APastedValueItsDefinitionRefusesReadsAsTheEditorsRefusal) {
    struct Case {
        const char* path;
        const char* name;
        const char* typed;
    };
    for (const Case& c : {Case{"14", "Floor", "5"}, Case{"8", "Ident", "01-02"}}) {
        SCOPED_TRACE(c.name);
        auto* tree = m_window->findChild<tav::QCETreeWidget*>(QStringLiteral("m_listOptions"));
        tree->setCurrentItem(rootRow());
        m_dialogs.shown.clear();
        m_dialogs.values = {c.typed};
        chooseInSelector(c.path);
        m_window->insertProperty();
        ASSERT_FALSE(m_dialogs.shown.empty());
        const std::string refusal = m_dialogs.shown[0].text.toStdString();
        EXPECT_EQ(refusal.rfind(std::string("Cannot set the value of ") + c.name + " (" + c.path + "): ", 0),
                  0u)
            << refusal;

        tree->setCurrentItem(rootRow());
        auto* data = new QMimeData;
        data->setData("text/cablelabs-tlv-declaration",
                      QByteArray::fromStdString(std::string(c.path) + "\n" + c.name + "\n" + c.typed));
        QApplication::clipboard()->setMimeData(data);
        m_dialogs.shown.clear();
        m_window->editPaste();
        ASSERT_EQ(m_dialogs.shown.size(), 1u);
        EXPECT_EQ(m_dialogs.shown[0].text.toStdString(), refusal);
        EXPECT_EQ(m_window->logView()->toPlainText().split('\n').last().toStdString(), refusal);
        EXPECT_EQ(m_window->rootOption()->string(), "option NetworkAccess = 1\n");
    }
}

} // namespace

namespace {

// A value Open took with its offence is not cut: a Paste could not give it back. The refused Cut says why
// and leaves the document and the clipboard as they were. Copied, its refused Paste words the value its
// definition does not take as every other refusal of a value.
TEST_F(QCVornalixValue, AValueAPasteWouldRefuseIsNotCutAndItsPasteReadsAsTheEditorsRefusal) {
    const std::string header = "generator = docsis-generic\nspec_name = Ranges\n\n";
    const std::string body = "option Floor = 5\noption Box = { Level = 5 }\n";
    m_dialogs.fileNames.push_back(QString::fromStdString(m_files.write("cut.cfg", header + body)));
    m_window->fileOpen();
    auto* tree = m_window->findChild<tav::QCETreeWidget*>(QStringLiteral("m_listOptions"));
    QTreeWidgetItem* floor = rootRow()->child(0);
    ASSERT_EQ(floor->text(0), "14");
    QApplication::clipboard()->setText(QStringLiteral("held"));

    tree->setCurrentItem(floor);
    m_dialogs.shown.clear();
    m_window->editCut();
    ASSERT_EQ(m_dialogs.shown.size(), 1u);
    const std::string cutRefusal =
        "Cannot cut Floor (14). (Pasted back into the top level, it would be refused: "
        "Value 5 is out of range for Floor. (Floor takes 32 to 255.))";
    EXPECT_EQ(m_dialogs.shown[0].text.toStdString(), cutRefusal);
    EXPECT_EQ(m_window->logView()->toPlainText().split('\n').last().toStdString(), cutRefusal);
    EXPECT_EQ(m_window->rootOption()->string(), body);
    EXPECT_EQ(QApplication::clipboard()->text(), QStringLiteral("held"));

    // Copied and deleted, it is refused where it was.
    m_window->editCopy();
    m_window->editDelete();
    const std::string deleted = "option Box = { Level = 5 }\n";
    ASSERT_EQ(m_window->rootOption()->string(), deleted);
    tree->setCurrentItem(rootRow());
    m_dialogs.shown.clear();
    m_window->editPaste();
    ASSERT_EQ(m_dialogs.shown.size(), 1u);
    const std::string refusal =
        "Cannot set the value of Floor (14): Value 5 is out of range for Floor. (Floor takes 32 to 255.)";
    EXPECT_EQ(m_dialogs.shown[0].text.toStdString(), refusal);
    EXPECT_EQ(m_window->logView()->toPlainText().split('\n').last().toStdString(), refusal);
    EXPECT_EQ(m_window->rootOption()->string(), deleted);
}

} // namespace

// ---- A refused Insert, with a value or without ----

struct RefusedInsert {
    const char* name;
    /// The options of the document before the Insert.
    const char* body;
    const char* tag;
    /// What the value editor gives back; none for an option that goes in without it.
    const char* typed;
    const char* refusal;
};

void PrintTo(const RefusedInsert& refused, std::ostream* out) {
    *out << refused.name;
}

class QCVornalixRefusedInsert : public QCVornalixValue, public testing::WithParamInterface<RefusedInsert> {};

// An option that goes in without a value (a container, a control option) is refused in the words of every
// refused Insert of a value, over the window, and logged; nothing changes.
TEST_P(QCVornalixRefusedInsert, ReadsAsEveryRefusedInsertAndIsLogged) {
    const RefusedInsert& item = GetParam();
    const std::string body = item.body;
    m_dialogs.fileNames.push_back(QString::fromStdString(
        m_files.write("insert.cfg", "generator = docsis-generic\nspec_name = Ranges\n\n" + body)));
    m_window->fileOpen();
    ASSERT_TRUE(m_dialogs.shown.empty()) << m_dialogs.shown.front().text.toStdString();
    const CGeneralPtr<tav::COptionAttributes> definition =
        m_context->mediator()->optionLookup()->locate(tav::CTagPath(item.tag), tav::CVendorID(0), true);
    if (item.typed != nullptr)
        m_dialogs.values = {item.typed};

    m_window->insertOption(rootRow(), *definition.get());

    ASSERT_EQ(m_dialogs.shown.size(), 1u);
    EXPECT_EQ(m_dialogs.shown[0].icon, QMessageBox::Critical);
    EXPECT_EQ(m_dialogs.shown[0].title, "Error");
    EXPECT_EQ(m_dialogs.shown[0].text.toStdString(), item.refusal);
    EXPECT_EQ(m_dialogs.shown[0].parent, m_window.data());
    EXPECT_EQ(m_window->logView()->toPlainText().split('\n').last().toStdString(), item.refusal);
    EXPECT_EQ(m_window->rootOption()->string(), body);
    EXPECT_EQ(m_window->isModified(), 0);
}

const RefusedInsert kRefusedInserts[] = {
    {"ControlOption", "option NetworkAccess = 1\n", "0", nullptr,
     "Cannot set the value of Pad (0): Cannot insert Pad into the top level. (The program writes Pad "
     "itself.)"},
    {"Container", "option Box = { Count = 1 }\n", "20", nullptr,
     "Cannot set the value of Box (20): Cannot insert Box into the top level. (It holds at most 1 instance "
     "of Box.)"},
    {"ValueOption", "option MaxCPE = 3\n", "18", "4",
     "Cannot set the value of MaxCPE (18): Cannot insert MaxCPE into the top level. (It holds at most 1 "
     "instance of MaxCPE.)"},
};
INSTANTIATE_TEST_SUITE_P(Kinds, QCVornalixRefusedInsert, testing::ValuesIn(kRefusedInserts),
                         tav::test::CaseName());

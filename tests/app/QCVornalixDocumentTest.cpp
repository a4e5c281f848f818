// QCVornalixDocumentTest.cpp - the document roads through the main window: new, open, edit, save, import
// and generate, with their prompts, the requirements check and the shared key.
#include "app/QCVornalix.h"

#include "FakeDialogs.h"
#include "app/COptionInstanceItem.h"
#include "app/QCOptionSelector.h"
#include "dhcp_base/COption.h"
#include "dhcp_ui/QCETextView.h"
#include "dhcp_ui/QCETreeWidget.h"
#include "docsis_base/CBootfileImpl.h"
#include "docsis_base/CDocsisAttributes.h"
#include "docsis_base/CDocsisContext.h"
#include "docsis_base/CDocsisController.h"
#include "support/CaseName.h"
#include "support/TempDir.h"

#include <QAction>
#include <QApplication>
#include <QFile>
#include <QFileInfo>
#include <QLabel>
#include <QPointer>
#include <QSettings>
#include <QStatusBar>
#include <QTest>

#include <gtest/gtest.h>

#include <sys/stat.h>

#include <cstring>
#include <filesystem>
#include <fstream>
#include <memory>
#include <stdexcept>
#include <string>
#include <utility>
#include <vector>

using tav::CGeneralPtr;
using tav::COption;
using tav::COptionInstanceItem;
using tav::QCVornalix;
using tav::test::FakeDialogs;
using tav::test::TempDir;

namespace {

const char* const kRecords =
    "tagpath = 0\nname = Pad\ntype = control\n\n"
    "tagpath = 3\nname = NetworkAccess\ntype = 8bit\nuser_definable = allowed\nmin_value = 0\nmax_value = "
    "1\n\n"
    "tagpath = 6\nname = CmMic\ntype = byte_sequence\n\n"
    "tagpath = 7\nname = CmtsMic\ntype = byte_sequence\n\n"
    "tagpath = 11\nname = SnmpMibObject\ntype = snmp_oid\nuser_definable = allowed\nmax_instances = 0\n\n"
    "tagpath = 254\nname = Delimiter\ntype = 8bit\n\n"
    "tagpath = 255\nname = EndOfData\ntype = control\n\n";

std::string readBytes(const std::string& path) {
    std::ifstream in(path, std::ios::binary);
    return std::string(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
}

class QCVornalixDocument : public testing::Test {
protected:
    QCVornalixDocument() : m_controller("vornalix", "1.1", "test") {}

    void SetUp() override { QSettings().clear(); }
    void TearDown() override {
        delete m_window.data();
        QSettings().clear();
    }

    /// Loads a spec under its name; the header lines follow "spec_name".
    void load(const std::string& name, const std::string& headerLines,
              const std::string& records = kRecords) {
        const std::string file = "spec" + std::to_string(m_contexts.size()) + ".spec";
        m_specDirectory.write(file, "spec_name = " + name + "\n" + headerLines + "\n" + records);
        m_contexts.push_back(std::make_unique<tav::CDocsisContext>(&m_controller, &m_attributes, file,
                                                                   m_specDirectory.path()));
        m_specs[name] = m_contexts.back().get();
    }
    void loadDocsis(const std::string& secret = "false") {
        load("Test DOCSIS", "spec_generator = docsis-generic\nrequires_secret = " + secret + "\n");
    }

    QCVornalix* window() {
        if (m_window.isNull())
            m_window = new QCVornalix(m_specs, m_dialogs);
        return m_window.data();
    }

    /// New on the spec, then NetworkAccess = 1 inserted as a user does it.
    void newWithNetworkAccess() {
        m_dialogs.specs.push_back("Test DOCSIS");
        window()->fileNew();
        ASSERT_NE(window()->rootOption().get(), nullptr);
        insert("3", "1");
    }
    /// The same, saved as doc.cfg, so that the next command has no unsaved changes to ask about.
    void savedWithNetworkAccess() {
        newWithNetworkAccess();
        m_dialogs.fileNames.push_back(qpath("doc.cfg"));
        window()->fileSave();
        ASSERT_EQ(window()->isModified(), 0);
    }
    /// Opens the text as partial.cfg, a document some of whose lines cannot be read.
    void openPartial(const std::string& text) {
        m_files.write("partial.cfg", text);
        m_dialogs.fileNames.push_back(qpath("partial.cfg"));
        window()->fileOpen();
    }
    /// Insert on the root row: the row of the tag chosen in the selector, the value typed in the editor.
    void insert(const QString& tag, const QString& value) {
        m_dialogs.hand = [tag](QDialog& dialog) {
            auto& selector = dynamic_cast<tav::QCOptionSelector&>(dialog);
            const QList<QTreeWidgetItem*> found = selector.listOptions->findItems(tag, Qt::MatchExactly, 0);
            ASSERT_EQ(found.size(), 1) << tag.toStdString();
            selector.listOptions->setCurrentItem(found.first());
            QTest::mouseClick(selector.buttonOK, Qt::LeftButton);
        };
        m_dialogs.values.push_back(value);
        tree()->setCurrentItem(tree()->topLevelItem(0));
        window()->insertProperty();
        m_dialogs.hand = nullptr;
    }
    /// The value editor on the first top-level row, given the text.
    void editFirst(const QString& value) {
        tree()->setCurrentItem(tree()->topLevelItem(0)->child(0));
        m_dialogs.values.push_back(value);
        window()->editValue();
    }

    std::string path(const std::string& name) const { return m_files.path() + "/" + name; }
    QString qpath(const std::string& name) const { return QString::fromStdString(path(name)); }

    tav::QCETreeWidget* tree() {
        return window()->findChild<tav::QCETreeWidget*>(QStringLiteral("m_listOptions"));
    }
    /// The rows below the root row as "tag|name|value".
    QStringList rows() {
        QStringList texts;
        QTreeWidgetItem* root = tree()->topLevelItem(0);
        for (int i = 0; root != nullptr && i < root->childCount(); ++i)
            texts << root->child(i)->text(0) + "|" + root->child(i)->text(1) + "|" + root->child(i)->text(2);
        return texts;
    }
    QString lastMessage() const { return m_dialogs.shown.empty() ? QString() : m_dialogs.shown.back().text; }

    ::CDocsisController m_controller; // declared outside the namespace by its module
    tav::CDocsisAttributes m_attributes;
    TempDir m_specDirectory{"docroad-specs"};
    TempDir m_files{"docroad-files"};
    std::vector<std::unique_ptr<tav::CDocsisContext>> m_contexts;
    tav::CSpecMap m_specs;
    FakeDialogs m_dialogs;
    QPointer<QCVornalix> m_window;
};

const char* const kSaved = "generator=docsis-generic\nspec_name=Test DOCSIS\n\noption NetworkAccess = 1\n\n";

TEST_F(QCVornalixDocument, NewEditSaveAsWritesTheExactText) {
    loadDocsis();
    newWithNetworkAccess();
    EXPECT_EQ(rows(), QStringList({"3|NetworkAccess|1"}));
    EXPECT_EQ(tree()->topLevelItem(0)->text(0), "Document Root");

    // The first save of a new document asks for a name.
    m_dialogs.fileNames.push_back(qpath("doc.cfg"));
    window()->fileSave();
    EXPECT_EQ(readBytes(path("doc.cfg")), kSaved);
    EXPECT_EQ(window()->statusBar()->currentMessage(),
              QString("Saved file %1 (%2 bytes)").arg(qpath("doc.cfg")).arg(std::strlen(kSaved)));
    EXPECT_EQ(window()->fileName(), qpath("doc.cfg"));
    EXPECT_EQ(window()->isModified(), 0);
    EXPECT_TRUE(m_dialogs.fileNames.empty());
}

TEST_F(QCVornalixDocument, OpenReadsCrlfAndSaveWritesLf) {
    loadDocsis();
    m_files.write("crlf.cfg", "generator = docsis-generic\r\nspec_name = Test DOCSIS  \r\nowner=ops\r\n\r\n"
                              "option NetworkAccess = 1\r\n\r\n");
    m_dialogs.fileNames.push_back(qpath("crlf.cfg"));
    window()->fileOpen();
    EXPECT_EQ(rows(), QStringList({"3|NetworkAccess|1"}));
    EXPECT_EQ(window()->fileName(), qpath("crlf.cfg"));
    EXPECT_EQ(window()->windowTitle(), "crlf.cfg[*] - KTZ");
    EXPECT_EQ(window()->statusBar()->currentMessage(), "Loaded file " + qpath("crlf.cfg"));
    EXPECT_EQ(window()->isModified(), 0);

    editFirst("0");
    window()->fileSave();
    EXPECT_EQ(readBytes(path("crlf.cfg")),
              "generator=docsis-generic\nowner=ops\nspec_name=Test DOCSIS\n\noption NetworkAccess = 0\n\n");
    EXPECT_EQ(window()->isModified(), 0);
}

TEST_F(QCVornalixDocument, DebugOutputPrintsHeaderAndOptionLines) {
    loadDocsis();
    m_files.write("three.cfg", "generator = docsis-generic\nspec_name = Test DOCSIS\n\n"
                               "option NetworkAccess = 1\noption CmMic = 01-02\n"
                               "option SnmpMibObject = 1.3.6.1;integer=5\n");
    m_dialogs.fileNames.push_back(qpath("three.cfg"));
    window()->fileOpen();
    ASSERT_EQ(rows().size(), 3);

    testing::internal::CaptureStdout();
    window()->findChild<QAction*>("debugOutputAction")->trigger();
    EXPECT_EQ(testing::internal::GetCapturedStdout(),
              "Document contents:\nHeader:\ngenerator=docsis-generic\nspec_name=Test DOCSIS\n\nOptions:\n"
              "option NetworkAccess = 1\noption CmMic = 01-02\noption SnmpMibObject = 1.3.6.1;integer=5\n\n");
}

TEST_F(QCVornalixDocument, HeaderWithoutEndIsOfferedForImport) {
    loadDocsis();
    m_files.write("noend.cfg", "generator=docsis-generic\nspec_name=Test DOCSIS");
    m_dialogs.fileNames.push_back(qpath("noend.cfg"));
    m_dialogs.answers.push_back(QMessageBox::No);
    window()->fileOpen();
    EXPECT_EQ(lastMessage(),
              "This file cannot be opened as an ASCII definition file.\nWould you like to try to "
              "import it as a binary boot file?");
    EXPECT_EQ(window()->rootOption().get(), nullptr);
}

TEST_F(QCVornalixDocument, OpenFailedPartWayIsNotAttachedToTheFile) {
    loadDocsis();
    const std::string text =
        "generator=docsis-generic\nspec_name=Test DOCSIS\n\noption NetworkAccess = 1\n"
        "option NoSuchOption = 2\n\noption SnmpMibObject = 1.3.6.1.2.1.1.1.0;integer=0x10\n";
    // The message shows over the document as it was read.
    QStringList rowsShown;
    m_dialogs.onShown = [&](const FakeDialogs::Shown&) { rowsShown = rows(); };
    openPartial(text);
    ASSERT_FALSE(m_dialogs.shown.empty());
    EXPECT_EQ(m_dialogs.shown.back().title, "Warning");
    EXPECT_EQ(m_dialogs.shown.back().icon, QMessageBox::Warning);
    // How many lines the document lacks, then each on a line of its own: the file's line, the option and
    // the reason.
    EXPECT_EQ(
        m_dialogs.shown.back().text,
        "Cannot read 2 lines of the document:\nLine 5: 'NoSuchOption': No option with this name/id exists.\n"
        "Line 7: SnmpMibObject: Value '0x10' is not a decimal number: SNMP values are read in decimal.");
    EXPECT_EQ(rowsShown, QStringList({"3|NetworkAccess|1"}));
    EXPECT_EQ(rows(), QStringList({"3|NetworkAccess|1"}));
    EXPECT_EQ(window()->statusBar()->currentMessage(),
              "Loaded file " + qpath("partial.cfg") + " in part; lines not read: 2");
    EXPECT_TRUE(window()->fileName().isEmpty());

    // Save now asks for a name; cancelling it leaves the file as it was.
    editFirst("0");
    window()->fileSave();
    EXPECT_EQ(readBytes(path("partial.cfg")), text);
    EXPECT_EQ(window()->isModified(), 1);
}

TEST_F(QCVornalixDocument, DeleteCountsEveryOptionInsideTheContainer) {
    load("Test DOCSIS", "spec_generator = docsis-generic\nrequires_secret = false\n",
         std::string(kRecords) + "tagpath = 22\nname = Outer\ntype = subencoded\nmax_instances = 0\n\n"
                                 "tagpath = 22/1\nname = Inner\ntype = subencoded\nmax_instances = 0\n\n"
                                 "tagpath = 22/1/1\nname = Leaf\ntype = 8bit\nmax_instances = 0\n\n");
    m_files.write("nested.cfg", "generator=docsis-generic\nspec_name=Test DOCSIS\n\n"
                                "option Outer = {Inner = {Leaf = 1}, {Leaf = 2}}, {Inner = {Leaf = 3}}\n"
                                "option Outer = {Inner = }\n");
    m_dialogs.fileNames.push_back(qpath("nested.cfg"));
    window()->fileOpen();
    ASSERT_TRUE(m_dialogs.shown.empty()) << lastMessage().toStdString();
    ASSERT_EQ(rows(), QStringList({"22|Outer|", "22|Outer|"}));
    QTreeWidgetItem* root = tree()->topLevelItem(0);

    m_dialogs.answers.push_back(QMessageBox::No);
    tree()->setCurrentItem(root->child(0));
    window()->editDelete();
    EXPECT_EQ(lastMessage(), "Delete 22 Outer and the 5 options inside it?");
    m_dialogs.answers.push_back(QMessageBox::No);
    tree()->setCurrentItem(root->child(1));
    window()->editDelete();
    EXPECT_EQ(lastMessage(), "Delete 22 Outer and the option inside it?");
    EXPECT_EQ(rows(), QStringList({"22|Outer|", "22|Outer|"}));
}

TEST_F(QCVornalixDocument, GeneratesValueCheckListsTenValuesAndCountsTheRest) {
    load("Test DOCSIS", "spec_generator = docsis-generic\nrequires_secret = false\n",
         std::string(kRecords) + "tagpath = 21\nname = Level\ntype = 8bit\nmin_value = 0\nmax_value = 1\n"
                                 "max_instances = 0\n\n");
    std::string text = "generator=docsis-generic\nspec_name=Test DOCSIS\n\n";
    for (int i = 0; i < 300; ++i)
        text += "option Level = " + std::to_string(2 + i % 250) + "\n";
    m_dialogs.fileNames.push_back(QString::fromStdString(m_files.write("wide.cfg", text)));
    window()->fileOpen();
    ASSERT_TRUE(m_dialogs.shown.empty()) << lastMessage().toStdString();
    m_dialogs.answers.push_back(QMessageBox::No);
    window()->fileGenerateBootfile();
    QString listed;
    for (int i = 0; i < 10; ++i)
        listed += QString("21, Level = %1 (allowed: 0 to 1)\n").arg(2 + i);
    EXPECT_EQ(lastMessage(), "These values are outside what their definitions allow:\n\n" + listed +
                                 "... and 290 more.\n\nCreate boot file anyway?");
}

// The lines a partly read document lacks are not lost to its file unasked, by Save As or on leaving, and
// Generate says that the boot file holds only what was read.
TEST_F(QCVornalixDocument, APartlyReadDocumentReplacesItsFileOnlyWhenTheUserSaysSo) {
    loadDocsis();
    const std::string text = "generator=docsis-generic\nspec_name=Test DOCSIS\n\noption NetworkAccess = 1\n"
                             "option A = 1\noption B = 2\noption NetworkAccess = x\noption C = 3\n";
    openPartial(text);
    ASSERT_EQ(m_dialogs.shown.size(), 1u);
    EXPECT_EQ(window()->statusBar()->currentMessage(),
              "Loaded file " + qpath("partial.cfg") + " in part; lines not read: 4");
    editFirst("0");

    // Save As proposes a name beside the file, of no file yet.
    m_dialogs.fileNames.push_back(QString());
    window()->fileSaveAs();
    EXPECT_EQ(m_dialogs.startDirectory, qpath("partial-part.cfg"));
    m_files.write("partial-part.cfg", "");
    m_dialogs.fileNames.push_back(QString());
    window()->fileSaveAs();
    EXPECT_EQ(m_dialogs.startDirectory, qpath("partial-part-2.cfg"));

    // Chosen all the same, the file it came from is written over only after a question that counts
    // what is lost, here answered No; the same on leaving with Save.
    const QString question = "Writing over " + qpath("partial.cfg") +
                             ", the file this document was read from in part, loses the 4 lines of it that "
                             "were not read.\n\nWrite over it anyway?";
    m_dialogs.fileNames.push_back(qpath("partial.cfg"));
    m_dialogs.answers.push_back(QMessageBox::No);
    window()->fileSaveAs();
    EXPECT_EQ(lastMessage(), question);
    EXPECT_EQ(m_dialogs.shown.back().buttons, QMessageBox::Yes | QMessageBox::No);
    m_dialogs.answers.push_back(QMessageBox::Yes);
    m_dialogs.fileNames.push_back(qpath("partial.cfg"));
    m_dialogs.answers.push_back(QMessageBox::No);
    EXPECT_FALSE(window()->maybeSave());
    EXPECT_EQ(lastMessage(), question);
    EXPECT_EQ(readBytes(path("partial.cfg")), text);
    EXPECT_TRUE(window()->fileName().isEmpty());
    EXPECT_EQ(window()->isModified(), 1);

    // Generate writes what the document holds and says that it was read in part.
    m_dialogs.answers.push_back(QMessageBox::No);
    m_dialogs.fileNames.push_back(qpath("partial.bin"));
    window()->fileGenerateBootfile();
    EXPECT_EQ(window()->statusBar()->currentMessage(),
              QString("Generated boot file %1 (%2 bytes); the document was read in part from %3, lines not "
                      "read: 4")
                  .arg(qpath("partial.bin"))
                  .arg(readBytes(path("partial.bin")).size())
                  .arg(qpath("partial.cfg")));

    // Yes writes it; from then on the document is that file, whole.
    m_dialogs.fileNames.push_back(qpath("partial.cfg"));
    m_dialogs.answers.push_back(QMessageBox::Yes);
    window()->fileSaveAs();
    EXPECT_EQ(readBytes(path("partial.cfg")),
              "generator=docsis-generic\nspec_name=Test DOCSIS\n\noption NetworkAccess = 0\n\n");
    EXPECT_EQ(window()->fileName(), qpath("partial.cfg"));
    const size_t asked = m_dialogs.shown.size();
    editFirst("1");
    window()->fileSave();
    EXPECT_EQ(m_dialogs.shown.size(), asked);
    EXPECT_EQ(window()->isModified(), 0);
}

TEST_F(QCVornalixDocument, FailedSaveKeepsTheDocumentModified) {
    loadDocsis();
    newWithNetworkAccess();
    const QString target = qpath("missing-directory/doc.cfg");
    m_dialogs.fileNames.push_back(target);
    window()->fileSaveAs();
    EXPECT_EQ(lastMessage(), "Cannot create a file in directory '" + qpath("missing-directory") +
                                 "'. (No such file or directory.)");
    EXPECT_EQ(window()->isModified(), 1);
    EXPECT_FALSE(std::filesystem::exists(path("missing-directory")));
}

TEST_F(QCVornalixDocument, TitleNamesTheCurrentDocumentAndShowsItsChanges) {
    loadDocsis();
    m_files.write("first.cfg", kSaved);
    m_dialogs.fileNames.push_back(qpath("first.cfg"));
    window()->fileOpen();
    EXPECT_EQ(window()->windowTitle(), "first.cfg[*] - KTZ");
    EXPECT_FALSE(window()->isWindowModified());

    m_dialogs.fileNames.push_back(qpath("second.cfg"));
    editFirst("0");
    EXPECT_TRUE(window()->isWindowModified());
    window()->fileSaveAs();
    EXPECT_EQ(window()->windowTitle(), "second.cfg[*] - KTZ");
    EXPECT_FALSE(window()->isWindowModified());

    m_dialogs.specs.push_back("Test DOCSIS");
    window()->fileNew();
    EXPECT_EQ(window()->windowTitle(), "Untitled[*] - KTZ");
    EXPECT_FALSE(window()->isWindowModified());
}

TEST_F(QCVornalixDocument, UnsavedChangesArePromptedBeforeNew) {
    loadDocsis();
    newWithNetworkAccess();
    m_dialogs.answers.push_back(QMessageBox::No);
    m_dialogs.specs.push_back("Test DOCSIS");
    window()->fileNew();
    ASSERT_FALSE(m_dialogs.shown.empty());
    EXPECT_EQ(m_dialogs.shown.front().text, "You have unsaved changes. Would you like to save them first?");
    EXPECT_TRUE(rows().isEmpty());
    EXPECT_EQ(m_dialogs.proposed, "Test DOCSIS");
}

TEST_F(QCVornalixDocument, GenerateSaysWhichOptionsItWritesItselfInstead) {
    loadDocsis();
    m_files.write("mics.cfg", "generator=docsis-generic\nspec_name=Test DOCSIS\n\noption NetworkAccess = 1\n"
                              "option CmMic = 01-02\noption 7 = 03\n");
    m_dialogs.fileNames.push_back(qpath("mics.cfg"));
    window()->fileOpen();
    m_dialogs.fileNames.push_back(qpath("mics.bin"));
    window()->fileGenerateBootfile();

    const std::string bytes = readBytes(path("mics.bin"));
    EXPECT_EQ(bytes.substr(0, 5), std::string("\x03\x01\x01\x06\x10", 5));
    EXPECT_EQ(bytes.find("\x06\x02\x01\x02"), std::string::npos);
    EXPECT_EQ(
        window()->statusBar()->currentMessage(),
        QString("Generated boot file %1 (%2 bytes); left out what the generator writes itself: CmMic, 7")
            .arg(qpath("mics.bin"))
            .arg(bytes.size()));
}

TEST_F(QCVornalixDocument, GenerateThenImportGivesTheOptionsBack) {
    loadDocsis("true");
    savedWithNetworkAccess();
    m_dialogs.fileNames.push_back(qpath("modem.bin"));
    m_dialogs.texts.push_back("00-A0-24-2F");
    window()->fileGenerateBootfile();
    EXPECT_EQ(m_dialogs.lastEcho, QLineEdit::Password);

    // The file holds exactly the writer's bytes for this document and the key the prompt's text spells.
    tav::CBootfileImpl writer(m_contexts.front().get());
    const unsigned char key[] = {0x00, 0xA0, 0x24, 0x2F};
    const tav::CHexStore expected =
        writer.generateBootfile(window()->rootOption(), tav::CHexStore(key, 4, "-"));
    const std::string bytes = readBytes(path("modem.bin"));
    EXPECT_EQ(bytes, std::string(reinterpret_cast<const char*>(expected.data()), expected.size()));
    EXPECT_EQ(bytes.substr(0, 5), std::string("\x03\x01\x01\x06\x10", 5));
    EXPECT_EQ(window()->statusBar()->currentMessage(),
              QString("Generated boot file %1 (%2 bytes)").arg(qpath("modem.bin")).arg(bytes.size()));

    // A second generation asks no key again.
    m_dialogs.fileNames.push_back(qpath("again.bin"));
    window()->fileGenerateBootfile();
    EXPECT_EQ(readBytes(path("again.bin")), bytes);

    load("Generic DOCSIS 1.0", "spec_generator = docsis-generic\n");
    m_dialogs.fileNames.push_back(qpath("modem.bin"));
    m_dialogs.specs.push_back("Test DOCSIS");
    window()->fileImportBootfile();
    EXPECT_EQ(m_dialogs.proposed, "Generic DOCSIS 1.0");
    EXPECT_EQ(rows(), QStringList({"3|NetworkAccess|1"}));
    EXPECT_TRUE(window()->fileName().isEmpty());
    EXPECT_EQ(window()->windowTitle(), "Untitled (from modem.bin)[*] - KTZ");
    EXPECT_EQ(window()->statusBar()->currentMessage(), "Imported file " + qpath("modem.bin"));
}

TEST_F(QCVornalixDocument, CancelledKeyTouchesNoFile) {
    loadDocsis("true");
    savedWithNetworkAccess();
    m_dialogs.fileNames.push_back(qpath("none.bin"));
    window()->fileGenerateBootfile();
    EXPECT_FALSE(std::filesystem::exists(path("none.bin")));
    EXPECT_TRUE(m_dialogs.shown.empty());
}

TEST_F(QCVornalixDocument, BadKeyTextIsRefusedWithoutQuotingIt) {
    loadDocsis("true");
    savedWithNetworkAccess();
    m_dialogs.fileNames.push_back(qpath("bad.bin"));
    m_dialogs.texts.push_back("secret-A0");
    window()->fileGenerateBootfile();
    EXPECT_FALSE(std::filesystem::exists(path("bad.bin")));
    ASSERT_FALSE(m_dialogs.shown.empty());
    EXPECT_EQ(m_dialogs.shown.back().title, "Error");
    EXPECT_TRUE(lastMessage().contains("Cannot use the CMTS shared key.")) << lastMessage().toStdString();
    EXPECT_FALSE(lastMessage().contains("secret"));

    // Nothing was remembered: the next generation asks again, and an empty key is refused too.
    m_dialogs.fileNames.push_back(qpath("bad.bin"));
    m_dialogs.texts.push_back("");
    window()->fileGenerateBootfile();
    EXPECT_TRUE(lastMessage().contains("The spec requires a shared key and none was given."));
    EXPECT_FALSE(std::filesystem::exists(path("bad.bin")));
}

// A notice has nothing to decide: the answer scripted for the question after it is still there for it.
TEST_F(QCVornalixDocument, ANoticeSpendsNoScriptedAnswer) {
    loadDocsis();
    newWithNetworkAccess();
    m_dialogs.answers.push_back(QMessageBox::No);
    m_dialogs.fileNames.push_back(qpath("missing/doc.cfg"));
    window()->fileSave();
    ASSERT_EQ(m_dialogs.shown.size(), 1u);
    EXPECT_EQ(m_dialogs.shown[0].buttons, QMessageBox::Ok);
    EXPECT_TRUE(window()->close());
    ASSERT_EQ(m_dialogs.shown.size(), 2u);
    EXPECT_EQ(m_dialogs.shown[1].text, "You have unsaved changes. Would you like to save them?");
    EXPECT_TRUE(m_dialogs.answers.empty());
}

TEST_F(QCVornalixDocument, MissingRequiredOptionIsListedBeforeGenerating) {
    load("Test DOCSIS", "spec_generator = docsis-generic\nrequires_secret = false\n",
         std::string(kRecords) +
             "tagpath = 1\nname = DownstreamFrequency\ntype = 32bit\nuser_definable = required\n");
    // Saved anyway, so that Generate has no unsaved changes to ask about.
    m_dialogs.answers.push_back(QMessageBox::Yes);
    savedWithNetworkAccess();
    m_dialogs.answers.push_back(QMessageBox::No);
    window()->fileGenerateBootfile();
    EXPECT_EQ(lastMessage(),
              "This document does not meet the minimal requirements for a Test DOCSIS boot file.\n"
              "The missing properties are:\n\n1, DownstreamFrequency\n\nCreate boot file anyway?");
    EXPECT_EQ(m_dialogs.fileNames.size(), 0u);
}

TEST_F(QCVornalixDocument, ShippedDocsisProfilesAskForWhatAModemNeeds) {
    for (const char* file : {"generic-docsis-1.0.spec", "generic-docsis-1.1.spec"}) {
        m_contexts.push_back(std::make_unique<tav::CDocsisContext>(
            &m_controller, &m_attributes, file, std::string(VORNALIX_SOURCE_DIR) + "/definitions"));
        m_specs[m_contexts.back()->specName()] = m_contexts.back().get();
    }
    struct Case {
        const char* spec;
        const char* document;
        const char* missing;
    };
    const Case cases[] = {
        {"Generic DOCSIS 1.0", "", "3, NetworkAccess\n4, ClassOfService\n4/1, ClassId\n"},
        {"Generic DOCSIS 1.0", "option NetworkAccess = 1\noption ClassOfService = { MaxRateDown = 64000 }\n",
         "4/1, ClassId\n"},
        {"Generic DOCSIS 1.0", "option NetworkAccess = 1\noption ClassOfService = { ClassId = 1 }\n",
         nullptr},
        // From 1.1 on service flows may take the place of the class of service.
        {"Generic DOCSIS 1.1", "", "3, NetworkAccess\n"},
        {"Generic DOCSIS 1.1", "option NetworkAccess = 1\noption ClassOfService = { MaxRateDown = 64000 }\n",
         "4/1, ClassId\n"},
        {"Generic DOCSIS 1.1", "option NetworkAccess = 1\n", nullptr},
    };
    for (const Case& c : cases) {
        m_files.write("profile.cfg",
                      std::string("generator=docsis-generic\nspec_name=") + c.spec + "\n\n" + c.document);
        m_dialogs.fileNames.push_back(qpath("profile.cfg"));
        window()->fileOpen();
        ASSERT_NE(window()->rootOption().get(), nullptr);
        m_dialogs.shown.clear();
        m_dialogs.answers.push_back(QMessageBox::No);
        window()->fileGenerateBootfile();
        m_dialogs.answers.clear();
        if (c.missing == nullptr) {
            EXPECT_TRUE(m_dialogs.shown.empty())
                << c.spec << " " << c.document << lastMessage().toStdString();
            continue;
        }
        EXPECT_EQ(lastMessage(), QString("This document does not meet the minimal requirements for a %1 boot "
                                         "file.\nThe missing properties are:\n\n%2\nCreate boot file anyway?")
                                     .arg(c.spec, c.missing))
            << c.document;
    }
}

TEST_F(QCVornalixDocument, ReimportedPacketCableFileGetsOneFreshHash) {
    load("Test DOCSIS", "spec_generator = packetcable-generic\nrequires_secret = false\n");
    load("Generic PacketCable 1.0", "spec_generator = packetcable-generic\nrequires_secret = false\n");
    savedWithNetworkAccess();
    m_dialogs.fileNames.push_back(qpath("first.bin"));
    window()->fileGenerateBootfile();
    const std::string first = readBytes(path("first.bin"));
    ASSERT_FALSE(first.empty()) << lastMessage().toStdString();

    m_dialogs.fileNames.push_back(qpath("first.bin"));
    m_dialogs.specs.push_back("Test DOCSIS");
    window()->fileImportBootfile();
    EXPECT_EQ(m_dialogs.proposed, "Generic PacketCable 1.0");
    EXPECT_EQ(rows(), QStringList({"3|NetworkAccess|1"}));

    m_dialogs.fileNames.push_back(qpath("second.bin"));
    window()->fileGenerateBootfile();
    EXPECT_EQ(readBytes(path("second.bin")), first);
}

TEST_F(QCVornalixDocument, PacketCableImportDropsEveryHashWithOrWithoutDelimiters) {
    // A file without delimiters, written by the DOCSIS generator, carrying both hashes and a user object.
    loadDocsis();
    load("Generic PacketCable 1.0", "spec_generator = packetcable-generic\nrequires_secret = false\n");
    m_dialogs.specs.push_back("Test DOCSIS");
    window()->fileNew();
    ASSERT_NE(window()->rootOption().get(), nullptr);
    for (const char* object :
         {"1.3.6.1.4.1.7432.1.1.2.9.0;byte_sequence=01-02", "1.3.6.1.2.1.1.6.0;string=rack",
          "1.3.6.1.4.1.4491.2.2.1.1.2.7.0;byte_sequence=03-04"})
        insert("11", object);
    m_dialogs.fileNames.push_back(qpath("objects.cfg"));
    window()->fileSave();
    m_dialogs.fileNames.push_back(qpath("unframed.bin"));
    window()->fileGenerateBootfile();
    ASSERT_FALSE(readBytes(path("unframed.bin")).empty()) << lastMessage().toStdString();

    // The cable modem file's integrity checks, end marker and pads are no generator options of a
    // PacketCable file: they stay as what they are there, a raw end tag whose length is the pad after it.
    m_dialogs.fileNames.push_back(qpath("unframed.bin"));
    m_dialogs.specs.push_back("Generic PacketCable 1.0");
    window()->fileImportBootfile();
    const std::string imported = window()->rootOption()->string();
    EXPECT_EQ(imported.substr(0, imported.find("option CmMic = ")),
              "option SnmpMibObject = 1.3.6.1.2.1.1.6.0;string=rack\n");
    EXPECT_NE(imported.find("\noption CmtsMic = "), std::string::npos);
    EXPECT_EQ(imported.substr(imported.rfind("\noption 255")), "\noption 255 = \noption 0 = \n");

    // Generated again it carries one fresh hash, which the next import drops, keeping the rest.
    m_dialogs.fileNames.push_back(qpath("framed.bin"));
    window()->fileGenerateBootfile();
    m_dialogs.fileNames.push_back(qpath("framed.bin"));
    m_dialogs.specs.push_back("Generic PacketCable 1.0");
    window()->fileImportBootfile();
    EXPECT_EQ(window()->rootOption()->string(), imported);
}

TEST_F(QCVornalixDocument, ImportRefusesUnreadableAndOversizedFiles) {
    loadDocsis();
    m_dialogs.fileNames.push_back(qpath("absent.bin"));
    window()->fileImportBootfile();
    EXPECT_EQ(lastMessage(),
              "Cannot open file '" + qpath("absent.bin") + "' for reading. (No such file or directory.)");

    m_files.write("big.bin", std::string(70000, '\x03'));
    m_dialogs.fileNames.push_back(qpath("big.bin"));
    window()->fileImportBootfile();
    EXPECT_EQ(lastMessage(),
              "Cannot read file '" + qpath("big.bin") + "'. (The file is larger than 65535 bytes.)");
    EXPECT_EQ(window()->rootOption().get(), nullptr);
}

/// Write stands for Save and then Generate of the same target: a failure reads the same whichever wrote.
enum class Command { Write, Open, Import };

struct FileFailureCase {
    const char* name;
    Command command;
    /// "@" stands for the test's directory, which holds a file "plain.txt", a directory "taken" with a
    /// file inside, a pipe "pipe" that nothing writes to and a link "link.cfg" into a missing directory.
    const char* target;
    const char* message;
};

void PrintTo(const FileFailureCase& c, std::ostream* out) {
    *out << c.name;
}

class FileFailure : public QCVornalixDocument, public testing::WithParamInterface<FileFailureCase> {};

// Each failure names what failed (the directory when making the new file there failed) and the system's
// reason for that very step, in the same words whether Save or Generate met it.
TEST_P(FileFailure, ReportsTheStepThatFailedAndTheSystemsReason) {
    const FileFailureCase& item = GetParam();
    const QString target = QString(item.target).replace("@", qpath("").chopped(1));
    const std::string directory = QFileInfo(target).absolutePath().toStdString();
    if (!QString(item.target).startsWith("@") && !std::filesystem::is_directory(directory))
        GTEST_SKIP() << "no " << directory << " on this system";
    m_files.write("plain.txt", "text");
    m_files.mkdir("taken");
    m_files.write("taken/inside", "x");
    ASSERT_EQ(::mkfifo(path("pipe").c_str(), 0600), 0);
    std::filesystem::create_symlink("missing/doc.cfg", path("link.cfg"));
    loadDocsis();
    savedWithNetworkAccess();

    std::vector<void (QCVornalix::*)()> commands;
    switch (item.command) {
    case Command::Write:
        commands = {&QCVornalix::fileSaveAs, &QCVornalix::fileGenerateBootfile};
        break;
    case Command::Open:
        commands = {&QCVornalix::fileOpen};
        break;
    case Command::Import:
        commands = {&QCVornalix::fileImportBootfile};
        break;
    }
    for (const auto command : commands) {
        m_dialogs.fileNames.push_back(target);
        (window()->*command)();
    }

    ASSERT_EQ(m_dialogs.shown.size(), commands.size());
    for (const auto& shown : m_dialogs.shown) {
        EXPECT_EQ(shown.title, "Error");
        EXPECT_EQ(shown.text.toStdString(),
                  QString(item.message).replace("@", qpath("").chopped(1)).toStdString());
    }
    EXPECT_EQ(rows(), QStringList({"3|NetworkAccess|1"}));
}

const FileFailureCase kFileFailures[] = {
    {"IntoAMissingDirectory", Command::Write, "@/missing/doc.cfg",
     "Cannot create a file in directory '@/missing'. (No such file or directory.)"},
    {"IntoADirectoryNobodyMayWrite", Command::Write, "/sys/vornalix-test.cfg",
     "Cannot create a file in directory '/sys'. (Permission denied.)"},
    {"BelowAFile", Command::Write, "@/plain.txt/doc.cfg",
     "Cannot create a file in directory '@/plain.txt'. (Not a directory.)"},
    {"OverADirectory", Command::Write, "@/taken", "Cannot write file '@/taken'. (Is a directory.)"},
    // A file the user may not write stays as it is, though its directory may let a new file take its
    // place. The system lets root write any file, but not this one.
    {"OverAFileNobodyMayWrite", Command::Write, "/proc/sys/kernel/osrelease",
     "Cannot write file '/proc/sys/kernel/osrelease'. (The existing file is not writable.)"},
    // The new file is made where the link leads: that directory is named, not the link's own.
    {"ThroughALinkIntoAMissingDirectory", Command::Write, "@/link.cfg",
     "Cannot create a file in directory '@/missing'. (No such file or directory.)"},
    {"OpenAMissingFile", Command::Open, "@/absent.cfg",
     "Cannot open file '@/absent.cfg' for reading. (No such file or directory.)"},
    {"OpenADirectory", Command::Open, "@/taken", "Cannot open file '@/taken' for reading. (Is a directory.)"},
    // A pipe that nothing writes to would hold the window until something did.
    {"OpenAPipe", Command::Open, "@/pipe", "Cannot open file '@/pipe' for reading. (Not a regular file.)"},
    {"ImportAPipe", Command::Import, "@/pipe",
     "Cannot open file '@/pipe' for reading. (Not a regular file.)"},
    {"ImportADevice", Command::Import, "/dev/zero",
     "Cannot open file '/dev/zero' for reading. (Not a regular file.)"},
};
INSTANTIATE_TEST_SUITE_P(Steps, FileFailure, testing::ValuesIn(kFileFailures), tav::test::CaseName());

TEST_F(QCVornalixDocument, ImportProposesTheOldestLoadedProfileThatDefinesTheFile) {
    // Of the two profiles of the family only the newer one defines the vendor-specific option.
    load("Generic DOCSIS 1.0", "spec_generator = docsis-generic\nrequires_secret = false\n");
    load("Generic DOCSIS 1.1", "spec_generator = docsis-generic\nrequires_secret = false\n",
         std::string(kRecords) + "tagpath = 43\nname = VendorSpecific\ntype = byte_sequence\n");
    m_files.write("old.bin", std::string("\x03\x01\x01\xFF", 4));
    m_files.write("new.bin", std::string("\x03\x01\x01\x2B\x01\x00\xFF", 7));
    m_files.write("none.bin", std::string("\x03\x01\x01\x39\x01\x00\xFF", 7));

    const std::pair<const char*, const char*> cases[] = {{"new.bin", "Generic DOCSIS 1.1"},
                                                         {"none.bin", "Generic DOCSIS 1.1"},
                                                         {"old.bin", "Generic DOCSIS 1.0"}};
    for (const auto& [file, spec] : cases) {
        m_dialogs.fileNames.push_back(qpath(file));
        m_dialogs.specs.push_back(spec);
        window()->fileImportBootfile();
        EXPECT_EQ(m_dialogs.proposed, spec) << file;
    }
    EXPECT_EQ(rows(), QStringList({"3|NetworkAccess|1"}));

    // No profile of the family is loaded: the family's newest name, which the dialog does not offer.
    const QByteArray packetCable = QByteArray::fromHex("fe0101fe01ff");
    EXPECT_EQ(window()->specGuess(reinterpret_cast<const uint8_t*>(packetCable.constData()),
                                  size_t(packetCable.size())),
              "Generic PacketCable 2.0");
}

TEST_F(QCVornalixDocument, GenerateListsValuesOutsideTheirDefinitionsAndAsksFirst) {
    loadDocsis();
    m_files.write("wide.cfg",
                  "generator=docsis-generic\nspec_name=Test DOCSIS\n\noption NetworkAccess = 30\n");
    m_dialogs.fileNames.push_back(qpath("wide.cfg"));
    window()->fileOpen();
    m_dialogs.answers.push_back(QMessageBox::No);
    window()->fileGenerateBootfile();
    EXPECT_EQ(lastMessage(), "These values are outside what their definitions allow:\n\n"
                             "3, NetworkAccess = 30 (allowed: 0 to 1)\n\nCreate boot file anyway?");
    EXPECT_EQ(m_dialogs.shown.back().icon, QMessageBox::Warning);
    EXPECT_EQ(m_dialogs.shown.back().buttons, QMessageBox::Yes | QMessageBox::No);
    EXPECT_TRUE(m_dialogs.fileNames.empty());

    // Yes writes the file as the document says.
    m_dialogs.answers.push_back(QMessageBox::Yes);
    m_dialogs.fileNames.push_back(qpath("wide.bin"));
    window()->fileGenerateBootfile();
    EXPECT_EQ(readBytes(path("wide.bin")).substr(0, 3), std::string("\x03\x01\x1E", 3));
}

// An expression its field cannot hold, or whose address is of a family its definition does not take,
// makes no boot file whatever the answers: it is named before the unsaved changes, the requirements, the
// values, the file name or the key are asked about.
TEST_F(QCVornalixDocument, GenerateRefusesAnExpressionItsFieldCannotHoldBeforeAskingAnything) {
    load("Test DOCSIS", "spec_generator = docsis-generic\nrequires_secret = true\n",
         std::string(kRecords) +
             "tagpath = 1\nname = DownstreamFrequency\ntype = 32bit\nuser_definable = required\n\n"
             "tagpath = 22\nname = Outer\ntype = subencoded\nmax_instances = 0\n\n"
             "tagpath = 22/1\nname = Leaf\ntype = 8bit\nmax_instances = 0\n\n"
             "tagpath = 58\nname = ServerIpv6\ntype = ipaddress\naddress_width = 16\n\n");
    m_files.write("wide.cfg",
                  "generator=docsis-generic\nspec_name=Test DOCSIS\n\noption NetworkAccess = [300]\n"
                  "option Outer = { Leaf = [256] }\noption ServerIpv6 = [\"10.0.0.1\"]\n");
    m_dialogs.fileNames.push_back(qpath("wide.cfg"));
    window()->fileOpen();
    ASSERT_TRUE(m_dialogs.shown.empty()) << lastMessage().toStdString();
    insert("11", "1.3.6.1;integer=5");
    ASSERT_EQ(window()->isModified(), 1);

    m_dialogs.fileNames.push_back(qpath("wide.bin"));
    m_dialogs.texts.push_back("00-11");
    window()->fileGenerateBootfile();
    ASSERT_EQ(m_dialogs.shown.size(), 1u) << lastMessage().toStdString();
    EXPECT_EQ(m_dialogs.shown[0].icon, QMessageBox::Critical);
    EXPECT_EQ(m_dialogs.shown[0].title, "Error");
    EXPECT_EQ(
        m_dialogs.shown[0].text,
        "No boot file can hold these values:\n\n"
        "3, NetworkAccess = [300]: Result 300 does not fit the 1-byte field, which holds -128 to 255; "
        "NetworkAccess takes 0 to 1.\n"
        "22/1, Leaf = [256]: Result 256 does not fit the 1-byte field, which holds -128 to 255; Leaf takes 0 "
        "to 255.\n"
        "58, ServerIpv6 = [\"10.0.0.1\"]: Result 10.0.0.1 is an IPv4 address; ServerIpv6 takes IPv6 "
        "addresses "
        "only.");
    EXPECT_EQ(m_dialogs.fileNames.size(), 1u);
    EXPECT_EQ(m_dialogs.texts.size(), 1u);
    EXPECT_FALSE(std::filesystem::exists(path("wide.bin")));
}

enum class Asker { SaveAsOverTheOrigin, Save, Generate, DeleteTheFirst };

struct WorkQuestionCase {
    const char* name;
    /// Definitions besides kRecords.
    const char* records;
    /// The option lines of the document opened from work.cfg.
    const char* document;
    Asker command;
    /// How the question ends.
    const char* question;
    /// What the status bar and the log say after the No; null where the question is the log's last word.
    const char* said;
};

void PrintTo(const WorkQuestionCase& c, std::ostream* out) {
    *out << c.name;
}

class WorkQuestion : public QCVornalixDocument, public testing::WithParamInterface<WorkQuestionCase> {};

// A question whose Yes loses or changes work offers Yes and No with No the default, so that a Return meant
// for another window answers No; the No leaves the work as it was.
TEST_P(WorkQuestion, OffersYesAndNoWithNoTheDefault) {
    const WorkQuestionCase& c = GetParam();
    load("Test DOCSIS", "spec_generator = docsis-generic\nrequires_secret = false\n",
         std::string(kRecords) + c.records);
    const std::string text = std::string("generator=docsis-generic\nspec_name=Test DOCSIS\n\n") + c.document;
    m_files.write("work.cfg", text);
    m_dialogs.fileNames.push_back(qpath("work.cfg"));
    window()->fileOpen();
    const QStringList before = rows();
    m_dialogs.shown.clear();

    m_dialogs.answers.push_back(QMessageBox::No);
    switch (c.command) {
    case Asker::SaveAsOverTheOrigin:
        m_dialogs.fileNames.push_back(qpath("work.cfg"));
        window()->fileSaveAs();
        break;
    case Asker::Save:
        window()->fileSave();
        break;
    case Asker::Generate:
        window()->fileGenerateBootfile();
        break;
    case Asker::DeleteTheFirst:
        tree()->setCurrentItem(tree()->topLevelItem(0)->child(0));
        window()->editDelete();
        break;
    }
    ASSERT_EQ(m_dialogs.shown.size(), 1u);
    EXPECT_TRUE(lastMessage().endsWith(c.question)) << lastMessage().toStdString();
    EXPECT_EQ(m_dialogs.shown[0].buttons, QMessageBox::Yes | QMessageBox::No);
    EXPECT_EQ(m_dialogs.shown[0].defaultButton, QMessageBox::No);
    EXPECT_TRUE(m_dialogs.answers.empty());
    EXPECT_TRUE(m_dialogs.fileNames.empty());
    EXPECT_EQ(readBytes(path("work.cfg")), text);
    EXPECT_EQ(rows(), before);
    const QString lastLogLine = window()->logView()->toPlainText().split('\n').last();
    if (c.said == nullptr) {
        EXPECT_TRUE(!lastLogLine.isEmpty() && QString(c.question).endsWith(lastLogLine))
            << lastLogLine.toStdString();
        return;
    }
    EXPECT_EQ(window()->statusBar()->currentMessage(), c.said);
    EXPECT_EQ(lastLogLine, c.said);
}

const char* const kRequired =
    "tagpath = 1\nname = DownstreamFrequency\ntype = 32bit\nuser_definable = required\n\n";

const WorkQuestionCase kWorkQuestions[] = {
    {"WriteOverThePartlyReadFile", "", "option NetworkAccess = 1\noption Unknown = 1\n",
     Asker::SaveAsOverTheOrigin, "\n\nWrite over it anyway?", nullptr},
    {"SaveWithoutWhatIsRequired", kRequired, "option NetworkAccess = 1\n", Asker::Save, "\nSave anyway?",
     nullptr},
    {"GenerateWithoutWhatIsRequired", kRequired, "option NetworkAccess = 1\n", Asker::Generate,
     "\nCreate boot file anyway?", "No boot file was written."},
    {"GenerateValuesOutsideTheirDefinitions", "", "option NetworkAccess = 30\n", Asker::Generate,
     "(allowed: 0 to 1)\n\nCreate boot file anyway?", "No boot file was written."},
    {"DeleteAContainerAndWhatItHolds",
     "tagpath = 22\nname = Outer\ntype = subencoded\nmax_instances = 0\n\n"
     "tagpath = 22/1\nname = Leaf\ntype = 8bit\nmax_instances = 0\n\n",
     "option Outer = { Leaf = 1 }\n", Asker::DeleteTheFirst, "Delete 22 Outer and the option inside it?",
     nullptr},
};
INSTANTIATE_TEST_SUITE_P(Questions, WorkQuestion, testing::ValuesIn(kWorkQuestions), tav::test::CaseName());

enum class Prompted { New, Open, Import, Close };

struct PromptCase {
    const char* name;
    Prompted command;
    QMessageBox::StandardButton answer;
    /// Whether the command goes on after the prompt.
    bool goesOn;
};

void PrintTo(const PromptCase& c, std::ostream* out) {
    *out << c.name;
}

class SavePrompt : public QCVornalixDocument, public testing::WithParamInterface<PromptCase> {};

// Every "save first?" prompt of a command that replaces or closes the document asks one way: Yes (the
// default, which loses nothing), No and Cancel; Cancel (what Escape answers) and a save that does not happen
// end the command with the work kept, and say so in the status bar and the log; No goes on.
TEST_P(SavePrompt, OffersYesNoAndCancelAndKeepsTheWorkUnlessTheAnswerIsNo) {
    const PromptCase& c = GetParam();
    loadDocsis();
    newWithNetworkAccess();
    m_files.write("other.cfg", "generator=docsis-generic\nspec_name=Test DOCSIS\n\n");
    m_dialogs.answers.push_back(c.answer);
    // Yes saves, which asks for a name, which is cancelled: the save does not happen.
    if (c.answer == QMessageBox::Yes)
        m_dialogs.fileNames.push_back(QString());
    // The command's own question after the prompt: the spec of New, the file of the others.
    if (c.command != Prompted::New && c.command != Prompted::Close)
        m_dialogs.fileNames.push_back(c.command == Prompted::Open ? qpath("other.cfg") : QString());
    switch (c.command) {
    case Prompted::New:
        m_dialogs.specs.push_back("Test DOCSIS");
        window()->fileNew();
        break;
    case Prompted::Open:
        window()->fileOpen();
        break;
    case Prompted::Import:
        window()->fileImportBootfile();
        break;
    case Prompted::Close:
        window()->show();
        window()->close();
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        break;
    }

    ASSERT_GE(m_dialogs.shown.size(), 1u);
    EXPECT_EQ(m_dialogs.shown[0].icon, QMessageBox::Warning);
    EXPECT_EQ(m_dialogs.shown[0].buttons, QMessageBox::Yes | QMessageBox::No | QMessageBox::Cancel);
    EXPECT_EQ(m_dialogs.shown[0].defaultButton, QMessageBox::Yes);
    if (c.command == Prompted::Close) {
        EXPECT_EQ(m_window.isNull(), c.goesOn);
        return;
    }
    const bool wentOn = c.command == Prompted::New ? m_dialogs.specs.empty() : m_dialogs.fileNames.empty();
    EXPECT_EQ(wentOn, c.goesOn);
    if (c.goesOn)
        return;
    EXPECT_EQ(rows(), QStringList({"3|NetworkAccess|1"}));
    EXPECT_EQ(window()->isModified(), 1);
    if (c.answer == QMessageBox::Yes) {
        EXPECT_EQ(window()->statusBar()->currentMessage(),
                  "The document was not saved; nothing else was done.");
        EXPECT_EQ(window()->logView()->toPlainText().split('\n').last(),
                  "The document was not saved; nothing else was done.");
    }
}

const PromptCase kPromptCases[] = {
    {"NewCancelled", Prompted::New, QMessageBox::Cancel, false},
    {"NewNotSaved", Prompted::New, QMessageBox::No, true},
    {"NewSaveNotDone", Prompted::New, QMessageBox::Yes, false},
    {"OpenEscaped", Prompted::Open, QMessageBox::Cancel, false},
    {"OpenNotSaved", Prompted::Open, QMessageBox::No, true},
    {"ImportSaveNotDone", Prompted::Import, QMessageBox::Yes, false},
    {"ImportNotSaved", Prompted::Import, QMessageBox::No, true},
    {"CloseEscaped", Prompted::Close, QMessageBox::Cancel, false},
    {"CloseNotSaved", Prompted::Close, QMessageBox::No, true},
};
INSTANTIATE_TEST_SUITE_P(Commands, SavePrompt, testing::ValuesIn(kPromptCases), tav::test::CaseName());

struct GeneratePromptCase {
    const char* name;
    QMessageBox::StandardButton answer;
    /// The name Save As is given when the answer saves the new document; empty cancels it.
    const char* saveAs;
    /// Whether the document is saved, and whether the boot file is generated after the prompt.
    bool saved;
    bool generated;
};

void PrintTo(const GeneratePromptCase& c, std::ostream* out) {
    *out << c.name;
}

class GeneratePrompt : public QCVornalixDocument, public testing::WithParamInterface<GeneratePromptCase> {};

// Generate leaves the document as it is, so its prompt has nothing to discard: Yes saves and then
// generates, No generates with the changes still unsaved, Cancel (what Escape answers) and a save that
// does not happen end the command.
TEST_P(GeneratePrompt, OffersYesAndNoAndGeneratesWhatTheDocumentHolds) {
    const GeneratePromptCase& c = GetParam();
    loadDocsis();
    newWithNetworkAccess();
    m_dialogs.answers.push_back(c.answer);
    if (c.saveAs != nullptr)
        m_dialogs.fileNames.push_back(*c.saveAs == '\0' ? QString() : qpath(c.saveAs));
    m_dialogs.fileNames.push_back(qpath("modem.bin"));

    window()->fileGenerateBootfile();

    ASSERT_EQ(m_dialogs.shown.size(), 1u);
    const FakeDialogs::Shown& prompt = m_dialogs.shown[0];
    EXPECT_EQ(prompt.icon, QMessageBox::Warning);
    EXPECT_EQ(prompt.title, "Warning");
    EXPECT_EQ(prompt.text, "You have unsaved changes. Would you like to save them first?");
    EXPECT_EQ(prompt.buttons, QMessageBox::Yes | QMessageBox::No | QMessageBox::Cancel);
    EXPECT_EQ(prompt.defaultButton, QMessageBox::Yes);
    EXPECT_TRUE(m_dialogs.answers.empty());

    EXPECT_EQ(std::filesystem::exists(path("doc.cfg")), c.saved);
    if (c.saved) {
        EXPECT_EQ(readBytes(path("doc.cfg")), kSaved);
    }
    EXPECT_EQ(window()->isModified(), c.saved ? 0 : 1);
    EXPECT_EQ(rows(), QStringList({"3|NetworkAccess|1"}));
    EXPECT_EQ(m_dialogs.fileNames.empty(), c.generated);
    EXPECT_EQ(std::filesystem::exists(path("modem.bin")), c.generated);
    // The unsaved NetworkAccess = 1 is in the boot file all the same.
    if (c.generated) {
        EXPECT_EQ(readBytes(path("modem.bin")).substr(0, 3), std::string("\x03\x01\x01", 3));
    }
    if (c.saveAs != nullptr && !c.saved) {
        EXPECT_EQ(window()->statusBar()->currentMessage(),
                  "The document was not saved; nothing else was done.");
        EXPECT_EQ(window()->logView()->toPlainText().split('\n').last(),
                  "The document was not saved; nothing else was done.");
    }
}

const GeneratePromptCase kGeneratePromptCases[] = {
    {"YesSavesThenGenerates", QMessageBox::Yes, "doc.cfg", true, true},
    {"YesWhoseSaveIsCancelledEndsTheCommand", QMessageBox::Yes, "", false, false},
    {"NoGeneratesWithoutSaving", QMessageBox::No, nullptr, false, true},
    {"EscapeEndsTheCommand", QMessageBox::Cancel, nullptr, false, false},
};
INSTANTIATE_TEST_SUITE_P(Answers, GeneratePrompt, testing::ValuesIn(kGeneratePromptCases),
                         tav::test::CaseName());

// The status bar cuts a long line at the window's width and clears it after a while: the log keeps the
// whole of what Generate says, and never the shared key.
TEST_F(QCVornalixDocument, GenerateWritesItsStatusLineToTheLogToo) {
    loadDocsis("true");
    openPartial("generator=docsis-generic\nspec_name=Test DOCSIS\n\noption NetworkAccess = 1\n"
                "option CmMic = 01-02\noption Nothing = 1\n");
    ASSERT_EQ(m_dialogs.shown.size(), 1u);
    m_dialogs.fileNames.push_back(qpath("modem.bin"));
    m_dialogs.texts.push_back("00-A0-24-2F");

    window()->fileGenerateBootfile();

    const QString status =
        QString("Generated boot file %1 (%2 bytes); left out what the generator writes itself: CmMic; the "
                "document was read in part from %3, lines not read: 1")
            .arg(qpath("modem.bin"))
            .arg(readBytes(path("modem.bin")).size())
            .arg(qpath("partial.cfg"));
    EXPECT_EQ(window()->statusBar()->currentMessage(), status);
    const QString log = window()->logView()->toPlainText();
    EXPECT_EQ(log.split('\n').last(), status);
    EXPECT_FALSE(log.contains("A0-24", Qt::CaseInsensitive) || log.contains("A0242F", Qt::CaseInsensitive))
        << log.toStdString();
}

TEST_F(QCVornalixDocument, FailedSaveAsKeepsTheNameAndTitle) {
    if (!std::filesystem::is_directory("/sys"))
        GTEST_SKIP() << "no /sys on this system";
    loadDocsis();
    savedWithNetworkAccess();
    editFirst("0");
    m_dialogs.fileNames.push_back("/sys/x.cfg");
    window()->fileSaveAs();
    EXPECT_EQ(lastMessage(), "Cannot create a file in directory '/sys'. (Permission denied.)");
    EXPECT_EQ(window()->fileName(), qpath("doc.cfg"));
    EXPECT_EQ(window()->windowTitle(), "doc.cfg[*] - KTZ");
    EXPECT_EQ(window()->isModified(), 1);

    // Save still writes the document's own file.
    window()->fileSave();
    EXPECT_EQ(readBytes(path("doc.cfg")),
              "generator=docsis-generic\nspec_name=Test DOCSIS\n\noption NetworkAccess = 0\n\n");
}

// A Save As that fails with an exception on its way (here while it asks whether to write over the file the
// document was read from) changes nothing either: Save still has no file and asks for a name.
TEST_F(QCVornalixDocument, SaveAsThatThrowsKeepsTheName) {
    loadDocsis();
    openPartial(
        "generator=docsis-generic\nspec_name=Test DOCSIS\n\noption NetworkAccess = 1\noption Nothing = 1\n");
    ASSERT_EQ(m_dialogs.shown.size(), 1u);
    m_dialogs.shown.clear();
    bool thrown = false;
    m_dialogs.onShown = [&thrown](const FakeDialogs::Shown&) {
        if (!std::exchange(thrown, true))
            throw std::runtime_error("The disk went away.");
    };
    m_dialogs.fileNames.push_back(qpath("partial.cfg"));

    window()->fileSaveAs();

    ASSERT_EQ(m_dialogs.shown.size(), 2u);
    EXPECT_EQ(m_dialogs.shown.back().text, "The disk went away.");
    EXPECT_EQ(window()->fileName(), "");
    EXPECT_EQ(window()->windowTitle(), "Untitled (from partial.cfg)[*] - KTZ");
    // Save goes through Save As, which proposes a name beside the file read in part.
    m_dialogs.onShown = nullptr;
    m_dialogs.fileNames.push_back(QString());
    window()->fileSave();
    EXPECT_TRUE(m_dialogs.fileNames.empty());
    EXPECT_EQ(m_dialogs.startDirectory, qpath("partial-part.cfg"));
}

TEST_F(QCVornalixDocument, SaveAsAddsTheExtensionAndDialogsStartBesideTheDocument) {
    loadDocsis();
    newWithNetworkAccess();
    m_dialogs.fileNames.push_back(qpath("plain"));
    window()->fileSaveAs();
    EXPECT_EQ(readBytes(path("plain.cfg")), kSaved);
    EXPECT_EQ(window()->fileName(), qpath("plain.cfg"));
    EXPECT_EQ(window()->windowTitle(), "plain.cfg[*] - KTZ");

    m_dialogs.fileNames.push_back(QString());
    window()->fileOpen();
    EXPECT_EQ(m_dialogs.startDirectory, QString::fromStdString(m_files.path()));
    // A file that exists keeps its name.
    m_files.write("existing", "x");
    editFirst("0");
    m_dialogs.fileNames.push_back(qpath("existing"));
    window()->fileSaveAs();
    EXPECT_EQ(window()->fileName(), qpath("existing"));
}

TEST_F(QCVornalixDocument, PrintWritesTheDocumentToThePrinterTheUserSetUp) {
    loadDocsis();
    newWithNetworkAccess();
    window()->filePrint();
    EXPECT_FALSE(std::filesystem::exists(path("doc.pdf")));

    m_dialogs.printFile = qpath("doc.pdf");
    window()->filePrint();
    const std::string pdf = readBytes(path("doc.pdf"));
    EXPECT_EQ(pdf.substr(0, 5), "%PDF-");
    EXPECT_GT(pdf.size(), 1000u);
    EXPECT_EQ(window()->statusBar()->currentMessage(), "Printed the document");
    EXPECT_TRUE(m_dialogs.shown.empty());
}

TEST_F(QCVornalixDocument, StatusBarShowsTheProfileAndTheImportChooserNamesTheFile) {
    loadDocsis();
    newWithNetworkAccess();
    const auto* profile = window()->statusBar()->findChild<QLabel*>(QStringLiteral("profileLabel"));
    ASSERT_NE(profile, nullptr);
    EXPECT_EQ(profile->text(), "Test DOCSIS");
    EXPECT_TRUE(m_dialogs.chooserTitle.isEmpty() || m_dialogs.chooserTitle == "File Type");

    m_dialogs.fileNames.push_back(qpath("doc.cfg"));
    window()->fileSave();
    m_dialogs.fileNames.push_back(qpath("modem.bin"));
    window()->fileGenerateBootfile();
    load("Other", "spec_generator = docsis-generic\nrequires_secret = false\n");
    m_dialogs.fileNames.push_back(qpath("modem.bin"));
    m_dialogs.specs.push_back("Other");
    window()->fileImportBootfile();
    EXPECT_EQ(m_dialogs.chooserTitle, "File Type of modem.bin");
    EXPECT_EQ(profile->text(), "Other");
}

} // namespace

// QCVornalixLogTest.cpp - a failure the main window shows in a box (start-up's included), and a note it
// shows in the status bar, stand in its log as shown, once; what the framework logs for its developers
// does not.
#include "app/QCVornalix.h"

#include "FakeDialogs.h"
#include "SpecFixture.h"
#include "app/CDocsisLogTarget.h"
#include "app/CProgramStartup.h"
#include "dhcp_ui/QCETextView.h"
#include "dhcp_ui/QCETreeWidget.h"
#include "dhcp_ui/QCValueEditor.h"
#include "docsis_base/CDocsisAttributes.h"
#include "docsis_base/CDocsisContext.h"
#include "docsis_base/CDocsisController.h"
#include "docsis_base/CDocsisLog.h"
#include "support/CaseName.h"
#include "support/TempDir.h"

#include <QApplication>
#include <QComboBox>
#include <QPointer>
#include <QPushButton>
#include <QSettings>
#include <QStatusBar>
#include <QTest>
#include <QTimer>

#include <gtest/gtest.h>

#include <algorithm>
#include <functional>
#include <memory>
#include <ostream>
#include <sstream>
#include <string>
#include <utility>
#include <vector>

using tav::QCVornalix;

namespace {

// The vendor container's Policy is defined under the vendor FF-FF-FF only: another identifier keeps it as
// bytes.
const char* const kDocument =
    "generator=docsis-generic\nspec_name=Editing\n\n"
    "option NetworkAccess = 1\noption Vendor = { VendorId = FF-FF-FF }, { Policy = 5 }\n";

/// The vendor container's group 43/5 is defined under FF-FF-FF with its label and under BB-BB-BB without:
/// the identifier BB-BB-BB reads the group again, and its label is a sub-option that vendor lacks.
const char* const kGroupDocument = "generator=docsis-generic\nspec_name=Editing\n\n"
                                   "option Vendor = { VendorId = FF-FF-FF }, { Group = { Label = 01 } }\n";

/// The editing spec with what the generator writes itself, so that it generates, asking for the key, and
/// the groups of kGroupDocument.
std::string spec() {
    return tav::test::editingSpec() +
           "\ntagpath = 6\nname = CmMic\ntype = byte_sequence\n\n"
           "tagpath = 7\nname = CmtsMic\ntype = byte_sequence\n\n"
           "tagpath = 255\nname = EndOfData\ntype = control\n\n"
           "tagpath = 43/5\nvendor_id = 0xffffff\nname = Group\ntype = subencoded\n\n"
           "tagpath = 43/5/1\nvendor_id = 0xffffff\nname = Label\ntype = byte_sequence\n\n"
           "tagpath = 43/5\nvendor_id = 0xbbbbbb\nname = BetaGroup\ntype = subencoded\n";
}

/// The key Generate is given; it must never reach the log.
const char* const kKey = "00-A0-24-2F";

/// Where the window shows the text: a failure's box, the status bar, or a question's box.
enum class Shown { Box, StatusBar, Question };

class QCVornalixLog;

struct LoggedCase {
    const char* name;
    /// Whether the window holds the document of doc.cfg before the command.
    bool document;
    /// Plays the command.
    void (*play)(QCVornalixLog&);
    Shown where;
    /// What the window shows; "@" stands for the test's directory.
    const char* text;
    /// The notes the status bar shows side by side, a line each in the log; none where the text is one.
    std::vector<const char*> notes = {};
    /// The warning box a note of the status bar comes with (a document read in part); "@" as above.
    const char* warning = nullptr;
};

void PrintTo(const LoggedCase& c, std::ostream* out) {
    *out << c.name;
}

class QCVornalixLog : public testing::TestWithParam<LoggedCase> {
public:
    void SetUp() override {
        QSettings().clear();
        m_specDirectory.write("log.spec", spec());
        m_context = std::make_unique<tav::CDocsisContext>(&m_controller, &m_attributes, "log.spec",
                                                          m_specDirectory.path());
        m_specs["Editing"] = m_context.get();
        m_files.write("doc.cfg", kDocument);
        m_window = new QCVornalix(m_specs, m_dialogs);
        // The program's log writes into the window's, as start-up attaches it.
        m_controller.initialize();
        m_target = std::make_unique<tav::CDocsisLogTarget>(&m_controller, m_window->logView());
        m_controller.docsisLog().attachView(m_target.get());
        m_controller.log().configure();
    }
    void TearDown() override {
        m_controller.docsisLog().detachView();
        delete m_window.data();
        QSettings().clear();
    }

    QString at(const std::string& name) const { return QString::fromStdString(m_files.path() + "/" + name); }
    void open(const std::string& name) {
        m_dialogs.fileNames.push_back(at(name));
        m_window->fileOpen();
    }
    void import(const std::string& name, const std::string& bytes) {
        m_files.write(name, bytes);
        m_dialogs.fileNames.push_back(at(name));
        m_dialogs.specs.push_back("Editing");
        m_window->fileImportBootfile();
    }
    /// The value editor on the row of the tag path, given the text.
    void edit(const QString& tagPath, const QString& value) {
        select(tagPath);
        m_dialogs.values.push_back(value);
        m_window->editValue();
    }
    /// The real value editor on the row of the tag path, played by the hand.
    void editIn(const QString& tagPath, std::function<void(tav::QCValueEditor&)> hand) {
        select(tagPath);
        m_dialogs.editorHand = std::move(hand);
        m_window->editValue();
    }
    void select(const QString& tagPath) {
        auto* tree = m_window->findChild<tav::QCETreeWidget*>(QStringLiteral("m_listOptions"));
        const QList<QTreeWidgetItem*> found =
            tree->findItems(tagPath, Qt::MatchExactly | Qt::MatchRecursive, 0);
        ASSERT_EQ(found.size(), 1) << tagPath.toStdString();
        tree->setCurrentItem(found.first());
    }
    /// "Load file" of the editor on the file, whose failure stands over the editor; then Cancel.
    void loadInEditor(const QString& file) {
        editIn("43/8", [this, file](tav::QCValueEditor& editor) {
            EXPECT_FALSE(editor.loadBinaryFile(file));
            editor.reject();
            ASSERT_FALSE(m_dialogs.shown.empty());
            EXPECT_EQ(m_dialogs.shown.back().parent, &editor);
        });
    }

    // Declared outside the namespace by its module.
    ::CDocsisController m_controller{"vornalix", "1.1", "test"};
    tav::CDocsisAttributes m_attributes;
    tav::test::TempDir m_specDirectory{"log-spec"};
    std::unique_ptr<tav::CDocsisContext> m_context;
    tav::CSpecMap m_specs;
    tav::test::FakeDialogs m_dialogs;
    tav::test::TempDir m_files{"log-files"};
    QPointer<QCVornalix> m_window;
    std::unique_ptr<tav::CDocsisLogTarget> m_target;
};

// The status bar clears a note after a while and cuts a long one at the window's width, and a box is gone
// once answered: the log keeps each, word for word, once. Standard error keeps the text of each box too,
// a warning's as a failure's, once, and no note.
TEST_P(QCVornalixLog, KeepsWhatTheWindowShowsOnce) {
    const LoggedCase& c = GetParam();
    if (c.document) {
        open("doc.cfg");
        ASSERT_NE(m_window->rootOption().get(), nullptr);
        ASSERT_TRUE(m_dialogs.shown.empty()) << m_dialogs.shown.front().text.toStdString();
    }
    m_window->logView()->clear();

    testing::internal::CaptureStderr();
    c.play(*this);
    const QString errors = QString::fromStdString(testing::internal::GetCapturedStderr());

    const QString text = QString(c.text).replace("@", at("").chopped(1));
    if (c.where == Shown::Box) {
        ASSERT_EQ(m_dialogs.shown.size(), 1u);
        EXPECT_EQ(m_dialogs.shown.back().icon, QMessageBox::Critical);
        EXPECT_EQ(m_dialogs.shown.back().title, "Error");
        EXPECT_EQ(m_dialogs.shown.back().text.toStdString(), text.toStdString());
    } else if (c.where == Shown::Question) {
        ASSERT_EQ(m_dialogs.shown.size(), 1u);
        EXPECT_NE(m_dialogs.shown.back().buttons & QMessageBox::No, 0);
        EXPECT_EQ(m_dialogs.shown.back().text.toStdString(), text.toStdString());
    } else {
        EXPECT_EQ(m_window->statusBar()->currentMessage().toStdString(), text.toStdString());
    }
    if (c.warning != nullptr) {
        const QString warning = QString(c.warning).replace("@", at("").chopped(1));
        ASSERT_EQ(m_dialogs.shown.size(), 1u);
        EXPECT_EQ(m_dialogs.shown.back().icon, QMessageBox::Warning);
        EXPECT_EQ(m_dialogs.shown.back().title, "Warning");
        EXPECT_EQ(m_dialogs.shown.back().text.toStdString(), warning.toStdString());
        EXPECT_EQ(("\n" + m_window->logView()->toPlainText() + "\n").count("\n" + warning + "\n"), 1)
            << m_window->logView()->toPlainText().toStdString();
        EXPECT_EQ(("\n" + errors).count("\n" + warning + "\n"), 1) << errors.toStdString();
    }
    const QString log = m_window->logView()->toPlainText();
    std::vector<QString> lines{text};
    if (!c.notes.empty())
        lines.assign(c.notes.begin(), c.notes.end());
    for (const QString& line : lines)
        EXPECT_EQ(("\n" + log + "\n").count("\n" + line + "\n"), 1) << log.toStdString();
    EXPECT_FALSE(log.contains("A0-24") || log.contains("A0242F")) << log.toStdString();
    // A definition the lookup lacks where the caller keeps the bytes is no failure of the user's.
    EXPECT_FALSE(log.contains("Cannot find attributes")) << log.toStdString();
    EXPECT_EQ(("\n" + errors).count("\n" + text + "\n"), c.where == Shown::StatusBar ? 0 : 1)
        << errors.toStdString();
    EXPECT_FALSE(errors.contains("A0-24") || errors.contains("A0242F")) << errors.toStdString();
}

const LoggedCase kLoggedCases[] = {
    {"OpenAMissingFile", false, [](QCVornalixLog& t) { t.open("absent.cfg"); }, Shown::Box,
     "Cannot open file '@/absent.cfg' for reading. (No such file or directory.)"},
    {"OpenADirectory", false,
     [](QCVornalixLog& t) {
         t.m_files.mkdir("dir");
         t.open("dir");
     },
     Shown::Box, "Cannot open file '@/dir' for reading. (Is a directory.)"},
    {"OpenADocumentOfAProfileNotLoaded", false,
     [](QCVornalixLog& t) {
         t.m_files.write("nowhere.cfg", "generator=docsis-generic\nspec_name=Nowhere\n\n");
         t.open("nowhere.cfg");
     },
     Shown::Box, "Unknown protocol standard 'Nowhere'."},
    // Asked whether to import it instead, and answered No.
    {"OpenAFileThatHoldsNoDocument", false,
     [](QCVornalixLog& t) {
         t.m_files.write("modem.bin", std::string("\x03\x01\x01", 3));
         t.m_dialogs.answers.push_back(QMessageBox::No);
         t.open("modem.bin");
     },
     Shown::Box,
     "This file cannot be opened as an ASCII definition file.\nWould you like to try to import it as a "
     "binary "
     "boot file?"},
    {"ImportAFileLongerThanABootFile", false,
     [](QCVornalixLog& t) { t.import("big.bin", std::string(70000, '\x03')); }, Shown::Box,
     "Cannot read file '@/big.bin'. (The file is larger than 65535 bytes.)"},
    {"SaveOverADirectory", true,
     [](QCVornalixLog& t) {
         t.m_files.mkdir("dir");
         t.m_dialogs.fileNames.push_back(t.at("dir"));
         t.m_window->fileSaveAs();
     },
     Shown::Box, "Cannot write file '@/dir'. (Is a directory.)"},
    {"SaveIntoAMissingDirectory", true,
     [](QCVornalixLog& t) {
         t.m_dialogs.fileNames.push_back(t.at("missing/doc.cfg"));
         t.m_window->fileSaveAs();
     },
     Shown::Box, "Cannot create a file in directory '@/missing'. (No such file or directory.)"},
    {"Loaded", false, [](QCVornalixLog& t) { t.open("doc.cfg"); }, Shown::StatusBar, "Loaded file @/doc.cfg"},
    {"LoadedInPart",
     false,
     [](QCVornalixLog& t) {
         t.m_files.write("part.cfg", std::string(kDocument) + "option Nothing = 1\n");
         t.open("part.cfg");
     },
     Shown::StatusBar,
     "Loaded file @/part.cfg in part; lines not read: 1",
     {},
     "Cannot read 1 line of the document:\nLine 6: 'Nothing': No option with this name/id exists."},
    {"Saved", true,
     [](QCVornalixLog& t) {
         t.m_window->setModified(true);
         t.m_window->fileSave();
     },
     Shown::StatusBar, "Saved file @/doc.cfg (126 bytes)"},
    {"Imported", false, [](QCVornalixLog& t) { t.import("modem.bin", std::string("\x03\x01\x01", 3)); },
     Shown::StatusBar, "Imported file @/modem.bin"},
    {"ImportedInPart",
     false,
     [](QCVornalixLog& t) { t.import("modem.bin", std::string("\x03\x01\x01\x03\x05\x01", 6)); },
     Shown::StatusBar,
     "Imported file @/modem.bin in part",
     {},
     "1 TLV of file @/modem.bin could not be read as defined:\n3: not in the document: Payload length out of "
     "bounds. 5 bytes announced, 1 left."},
    {"Printed", true,
     [](QCVornalixLog& t) {
         t.m_dialogs.printFile = t.at("doc.pdf");
         t.m_window->filePrint();
     },
     Shown::StatusBar, "Printed the document"},
    {"Generated", true,
     [](QCVornalixLog& t) {
         t.m_dialogs.fileNames.push_back(t.at("modem.bin"));
         t.m_dialogs.texts.push_back(kKey);
         t.m_window->fileGenerateBootfile();
     },
     Shown::StatusBar, "Generated boot file @/modem.bin (56 bytes)"},
    // Yes to the prompt before New, whose save is cancelled in the file dialog.
    // A question is kept as a failure is: in the log and on standard error, once.
    {"AskedToSaveFirst", false,
     [](QCVornalixLog& t) {
         t.m_dialogs.specs.push_back("Editing");
         t.m_window->fileNew();
         t.m_window->setModified(true);
         t.m_dialogs.answers.push_back(QMessageBox::Cancel);
         t.m_window->fileNew();
     },
     Shown::Question, "You have unsaved changes. Would you like to save them first?"},
    {"AskedToDeleteAContainer", true,
     [](QCVornalixLog& t) {
         t.select("43");
         t.m_dialogs.answers.push_back(QMessageBox::No);
         t.m_window->editDelete();
     },
     Shown::Question, "Delete 43 Vendor and the 2 options inside it?"},
    {"NotSaved", false,
     [](QCVornalixLog& t) {
         t.m_dialogs.specs.push_back("Editing");
         t.m_window->fileNew();
         t.m_window->setModified(true);
         t.m_dialogs.answers.push_back(QMessageBox::Yes);
         t.m_dialogs.fileNames.push_back(QString());
         t.m_window->fileNew();
     },
     Shown::StatusBar, "The document was not saved; nothing else was done."},
    {"NoMatch", true,
     [](QCVornalixLog& t) {
         tav::test::answerFind("nothing");
         t.m_window->editFind();
     },
     Shown::StatusBar, "No option matches \"nothing\"."},
    {"VendorChanged", true, [](QCVornalixLog& t) { t.edit("43/8", "00-10-95"); }, Shown::StatusBar,
     "Kept as bytes, no longer defined under the vendor of 43: 43/1"},
    // The group is read again under the new vendor, which lacks its label: the label is kept as bytes
    // inside it, and said so.
    {"VendorChangedToOneThatLacksASubOption",
     false,
     [](QCVornalixLog& t) {
         t.m_files.write("group.cfg", kGroupDocument);
         t.open("group.cfg");
         t.m_window->logView()->clear();
         t.edit("43/8", "BB-BB-BB");
     },
     Shown::StatusBar,
     "Kept as bytes, no longer defined under the vendor of 43: 43/5/1; Read as defined under the vendor of "
     "43: 43/5",
     {"Kept as bytes, no longer defined under the vendor of 43: 43/5/1",
      "Read as defined under the vendor of 43: 43/5"}},
    {"EditorLoadsAFileLargerThanAByteSequenceTakes", true,
     [](QCVornalixLog& t) {
         t.m_files.write("big.bin", std::string(70000, 'x'));
         t.loadInEditor(t.at("big.bin"));
     },
     Shown::Box, "Cannot read file '@/big.bin'. (The file is larger than 8192 bytes.)"},
    {"EditorCannotOpenTheFile", true, [](QCVornalixLog& t) { t.loadInEditor(t.at("absent.bin")); },
     Shown::Box, "Cannot open file '@/absent.bin' for reading. (No such file or directory.)"},
    // The running program's editor is built by its own dialogs: the failure is kept only where they hand
    // the editor the window's report.
    {"EditorOfTheProgramsDialogsCannotOpenTheFile", true,
     [](QCVornalixLog& t) {
         t.m_dialogs.standardEditor = true;
         t.loadInEditor(t.at("absent.bin"));
     },
     Shown::Box, "Cannot open file '@/absent.bin' for reading. (No such file or directory.)"},
};
INSTANTIATE_TEST_SUITE_P(Texts, QCVornalixLog, testing::ValuesIn(kLoggedCases), tav::test::CaseName());

struct StartupCase {
    const char* name;
    /// The spec files of the definitions directory that do not load.
    std::vector<std::string> broken;
};

void PrintTo(const StartupCase& c, std::ostream* out) {
    *out << c.name;
}

class QCVornalixStartupLog : public testing::TestWithParam<StartupCase> {};

// A spec file that does not load is shown before the window, and so its log, exists; the log holds each
// such text once the window opens, in the order shown, and nothing else start-up did. Standard error keeps
// them as it keeps the text of every box.
TEST_P(QCVornalixStartupLog, KeepsEverySpecFileStartUpCouldNotLoad) {
    const StartupCase& c = GetParam();
    QSettings().clear();
    const tav::test::TempDir definitions{"log-startup"};
    definitions.write("log.spec", spec());
    for (const std::string& name : c.broken)
        definitions.write(name, "spec_name = Broken\nspec_generator = docsis-generic\n\nno record here\n");
    std::vector<std::string> arguments{"vornalix", "--definitions", definitions.path()};
    std::vector<char*> argv;
    for (std::string& argument : arguments)
        argv.push_back(argument.data());
    argv.push_back(nullptr);
    tav::test::FakeDialogs dialogs;
    std::ostringstream out;
    QString log;
    testing::internal::CaptureStderr();
    {
        tav::CProgramStartup startup(dialogs, out);
        startup.run(*qApp, static_cast<int>(arguments.size()), argv.data(), [&log](QCVornalix& window) {
            log = window.logView()->toPlainText();
            return 0;
        });
    }
    const QString errors = QString::fromStdString(testing::internal::GetCapturedStderr());
    QSettings().clear();

    ASSERT_EQ(dialogs.shown.size(), c.broken.size());
    QStringList shown;
    std::vector<std::string> named;
    for (const auto& box : dialogs.shown) {
        EXPECT_EQ(box.icon, QMessageBox::Warning);
        for (const std::string& name : c.broken)
            if (box.text.startsWith("Error processing spec file " +
                                    QString::fromStdString(definitions.path() + "/" + name)))
                named.push_back(name);
        EXPECT_EQ(("\n" + errors).count("\n" + box.text + "\n"), 1) << errors.toStdString();
        shown << box.text;
    }
    std::sort(named.begin(), named.end());
    std::vector<std::string> broken = c.broken;
    std::sort(broken.begin(), broken.end());
    EXPECT_EQ(named, broken);
    EXPECT_EQ(log.toStdString(), shown.join("\n").toStdString());
}

const StartupCase kStartups[] = {
    {"OneBrokenSpecFile", {"broken.spec"}},
    {"TwoBrokenSpecFiles", {"broken.spec", "bad.spec"}},
};
INSTANTIATE_TEST_SUITE_P(SpecFiles, QCVornalixStartupLog, testing::ValuesIn(kStartups),
                         tav::test::CaseName());

} // namespace

// QCVornalixImportTest.cpp - the import command tells once what it could not read, and keeps the rest.
#include "app/QCVornalix.h"

#include "FakeDialogs.h"
#include "dhcp_base/COption.h"
#include "dhcp_ui/QCETreeWidget.h"
#include "docsis_base/CDocsisAttributes.h"
#include "docsis_base/CDocsisContext.h"
#include "docsis_base/CDocsisController.h"
#include "support/CaseName.h"
#include "support/TempDir.h"

#include <QApplication>
#include <QClipboard>
#include <QPointer>
#include <QSettings>
#include <QStatusBar>

#include <gtest/gtest.h>

#include <memory>
#include <ostream>
#include <string>

using tav::QCVornalix;
using tav::test::FakeDialogs;
using tav::test::TempDir;

namespace {

// A minimal spec whose records are separated by blank lines: tag 3 holds one byte, and tag 24 is a
// container whose child 24/1 needs two bytes. No record covers tag 48 (hex 30), so the cases use
// it as an undefined option.
const char* const kSpec =
    "spec_name = Test DOCSIS\nspec_generator = docsis-generic\nrequires_secret = false\n\n"
    "tagpath = 0\nname = Pad\ntype = control\n\n"
    "tagpath = 3\nname = NetworkAccess\ntype = 8bit\n\n"
    "tagpath = 11\nname = SnmpMibObject\ntype = snmp_oid\nmax_instances = 0\n\n"
    "tagpath = 24\nname = UpstreamFlow\ntype = subencoded\nmax_instances = 0\n\n"
    "tagpath = 24/1\nname = Reference\ntype = 16bit\n\n"
    "tagpath = 255\nname = EndOfData\ntype = control\n\n";

// One row of the parameterised import test; PrintTo prints only its name.
struct ImportCase {
    const char* name;
    // The raw boot file, written to modem.bin before each import.
    QByteArray bytes;
    /// The rows below the root as "tag path|name|value".
    QStringList rows;
    /// The one message shown after the import; empty when none is due.
    QString message;
    /// True when something of the file is not in the document.
    bool partial = false;
};

/// A case is named by its name, not by the bytes of its copy, whose padding was never written.
void PrintTo(const ImportCase& c, std::ostream* out) {
    *out << c.name;
}

// Builds a spec context from kSpec and a main window that is created on first use, with fake
// dialogs that answer its prompts in queue order.
class QCVornalixImportWindow : public testing::Test {
protected:
    QCVornalixImportWindow() : m_controller("vornalix", "1.1", "test") {
        // The spec is written before the context is built from its name and directory, so the file
        // exists when the context reads it.
        m_specDirectory.write("test.spec", kSpec);
        m_context = std::make_unique<tav::CDocsisContext>(&m_controller, &m_attributes, "test.spec",
                                                          m_specDirectory.path());
        // The key matches spec_name in kSpec and the spec name that import() queues for the
        // dialog.
        m_specs["Test DOCSIS"] = m_context.get();
    }

    /// Imports the bytes under the test spec.
    void import(const QByteArray& bytes) {
        // Each call overwrites the same modem.bin, so path() always names the last imported bytes.
        m_files.write("modem.bin", bytes.toStdString());
        // fileImportBootfile asks for the file first and the spec second, and the fake dialogs
        // hand out these answers in that order.
        m_dialogs.fileNames.push_back(path());
        m_dialogs.specs.push_back("Test DOCSIS");
        window()->fileImportBootfile();
    }
    tav::QCETreeWidget* tree() {
        return window()->findChild<tav::QCETreeWidget*>(QStringLiteral("m_listOptions"));
    }
    void SetUp() override { QSettings().clear(); }
    void TearDown() override {
        // If the window was never created or is already gone, data() is null and the delete does
        // nothing.
        delete m_window.data();
        QSettings().clear();
    }

    QCVornalix* window() {
        // The window is built only after SetUp has cleared QSettings, so stored settings from
        // earlier runs cannot shape it.
        if (m_window.isNull())
            m_window = new QCVornalix(m_specs, m_dialogs);
        return m_window.data();
    }
    QString path() const { return QString::fromStdString(m_files.path() + "/modem.bin"); }
    QStringList rows() {
        QStringList texts;
        // Only the direct children of the first top-level item are listed: nested rows such as
        // 24/1 never appear, and a container shows an empty value column, as in
        // "24|UpstreamFlow|".
        const QTreeWidgetItem* root = tree()->topLevelItem(0);
        // A missing root gives an empty list instead of a null dereference.
        for (int i = 0; root != nullptr && i < root->childCount(); ++i)
            texts << root->child(i)->text(0) + "|" + root->child(i)->text(1) + "|" + root->child(i)->text(2);
        return texts;
    }

    ::CDocsisController m_controller;
    tav::CDocsisAttributes m_attributes;
    TempDir m_specDirectory{"import-specs"};
    TempDir m_files{"import-files"};
    std::unique_ptr<tav::CDocsisContext> m_context;
    tav::CSpecMap m_specs;
    FakeDialogs m_dialogs;
    QPointer<QCVornalix> m_window;
};

class QCVornalixImport : public QCVornalixImportWindow, public testing::WithParamInterface<ImportCase> {};

TEST_P(QCVornalixImport, ShowsOneMessageForWhatItCouldNotRead) {
    const ImportCase& c = GetParam();
    import(c.bytes);

    EXPECT_EQ(rows(), c.rows);
    // An empty message means a clean import: no box is shown and the status bar gives no " in
    // part" suffix.
    if (QString(c.message).isEmpty()) {
        EXPECT_TRUE(m_dialogs.shown.empty());
        EXPECT_EQ(window()->statusBar()->currentMessage(), "Imported file " + path());
        return;
    }
    // ASSERT stops the test here, so front() below is never read from an empty list.
    ASSERT_EQ(m_dialogs.shown.size(), 1u);
    EXPECT_EQ(m_dialogs.shown.front().title, "Warning");
    EXPECT_EQ(m_dialogs.shown.front().icon, QMessageBox::Warning);
    // The expected text has %1 in place of the file path, filled in only here.
    EXPECT_EQ(m_dialogs.shown.front().text, QString(c.message).arg(path()));
    EXPECT_EQ(window()->statusBar()->currentMessage(),
              "Imported file " + path() + (c.partial ? " in part" : ""));
}

// The line of a flow whose one-byte value cannot hold its 16-bit child.
const QString kCutFlowLine = "24/1: kept as bytes: Cannot decode option 24/1. "
                             "(Buffer is too short to represent this option. 2 bytes expected, 1 found.)";

// Worked bytes: "030101" is tag 3, length 1, value 1. "030501" announces 5 bytes with 1 left. In
// "1807…", the sub-option "0101ff" gives 24/1 one byte where two are needed. In the largest-length
// cases, 0xfe = 254 = 4 + 2 + 248. The first case's "30f8" fits its 248 bytes. The second's "30fa"
// needs 250, which only the following 2-byte piece "6161" supplies. After the end marker,
// "0000abcd00" holds three pads and 2 other bytes.
const ImportCase kImportCases[] = {
    // An option no definition covers is no failure: it is kept as its bytes.
    {"UndefinedOptionIsKept",
     QByteArray::fromHex("030101"
                         "3002abcd"),
     {"3|NetworkAccess|1", "48|48|AB-CD"},
     ""},
    {"TruncatedLastOptionIsNamedByItsOwnPath",
     QByteArray::fromHex("030101"
                         "3002abcd"
                         "030501"),
     {"3|NetworkAccess|1", "48|48|AB-CD"},
     "1 TLV of file %1 could not be read as defined:\n"
     "3: not in the document: Payload length out of bounds. 5 bytes announced, 1 left.",
     true},
    {"UndecodableSubOptionIsKeptAsBytesAndItsSiblingsStay",
     QByteArray::fromHex("1807"
                         "0101ff"
                         "01020007"
                         "030101"),
     {"3|NetworkAccess|1", "24|UpstreamFlow|"},
     "1 TLV of file %1 could not be read as defined:\n" + kCutFlowLine},
    {"ManyFailuresAreCountedAndTheFirstTenListed",
     QByteArray::fromHex(QByteArray("18030101ff").repeated(12) + "030101"),
     QStringList{"3|NetworkAccess|1"} + QStringList(12, "24|UpstreamFlow|"),
     "12 TLVs of file %1 could not be read as defined:\n" + QString(kCutFlowLine + '\n').repeated(10) +
         "... and 2 more."},
    // A flow of the largest length followed by another: the import says what it read them as, and reading
    // either way loses nothing.
    {"APieceThatStandsAloneIsKeptApart",
     QByteArray::fromHex("18fe"
                         "01020007"
                         "30f8" +
                         QByteArray(248, 'a').toHex() +
                         "1804"
                         "01020008"),
     {"24|UpstreamFlow|", "24|UpstreamFlow|"},
     "In file %1 a TLV of the largest length directly followed by a TLV of its tag may be a piece of one "
     "long "
     "option or an option of its own; read as:\n24: an option of its own, apart from the TLV after it"},
    {"APieceThatCannotStandAloneIsJoined",
     QByteArray::fromHex("18fe"
                         "01020007"
                         "30fa" +
                         QByteArray(248, 'a').toHex() +
                         "1802"
                         "6161"),
     {"24|UpstreamFlow|"},
     "In file %1 a TLV of the largest length directly followed by a TLV of its tag may be a piece of one "
     "long "
     "option or an option of its own; read as:\n24: one option of 2 TLVs"},
    {"BytesAfterTheEndAreCounted",
     QByteArray::fromHex("030101"
                         "ff"
                         "0000abcd00"),
     {"3|NetworkAccess|1"},
     "2 bytes other than pads after the end-of-data marker of file %1 are not in the document.",
     true},
};
INSTANTIATE_TEST_SUITE_P(Files, QCVornalixImport, testing::ValuesIn(kImportCases), tav::test::CaseName());

// Here 240109 is tag 36 with length 1 inside flow 24. Tag 36 has no definition there, so it
// becomes the raw child 24/36, next to Reference 2 and the raw root option 48.
TEST_F(QCVornalixImportWindow, ARawOptionIsCopiedPastedAndDeletedLikeAnyOther) {
    import(QByteArray::fromHex("030101"
                               "1807"
                               "01020002"
                               "240109"
                               "3002abcd"));
    QTreeWidgetItem* root = tree()->topLevelItem(0);
    // The three root rows are 3, 24 and the raw 48.
    ASSERT_EQ(root->childCount(), 3);
    QTreeWidgetItem* flow = root->child(1);
    ASSERT_EQ(flow->childCount(), 2);
    EXPECT_EQ(flow->child(1)->text(0) + "|" + flow->child(1)->text(2), "24/36|09");

    tree()->setCurrentItem(root->child(2));
    window()->editCopy();
    // The clipboard holds a raw option as tag, name and bytes separated by commas. Its name is its
    // tag, because there is no definition.
    EXPECT_EQ(QApplication::clipboard()->text(), "48,48,AB-CD");
    window()->editDelete();
    tree()->setCurrentItem(flow->child(1));
    // Both raw options are deleted, so the document text below shows only defined options.
    window()->editDelete();
    EXPECT_EQ(window()->rootOption()->string(),
              "option NetworkAccess = 1\noption UpstreamFlow = { Reference = 2 }\n");

    // Back where its tag has no definition, as its raw bytes again: beside the selected container, whose
    // children it does not belong to.
    tree()->setCurrentItem(flow);
    // The paste action's state is recomputed for the new current item before it is checked.
    window()->updateActions();
    ASSERT_TRUE(window()->findChild<QAction*>("editPasteAction")->isEnabled());
    window()->editPaste();
    // The pasted option lands at root level after the selected flow rather than inside it, and it
    // is written by its tag number.
    EXPECT_EQ(window()->rootOption()->string(),
              "option NetworkAccess = 1\noption UpstreamFlow = { Reference = 2 }\noption 48 = AB-CD\n");
    // The pasted row becomes the current item.
    EXPECT_EQ(tree()->currentItem()->text(0) + "|" + tree()->currentItem()->text(2), "48|AB-CD");
}

} // namespace

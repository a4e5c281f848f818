// QCVornalixRulesTest.cpp - the document's rules through the real window on the shipped profiles: vendor
// sub-options through edits, cut, copy and paste; kept-as-bytes containers; the checks before Generate; the
// names the file dialogs propose.
#include "app/QCVornalix.h"

#include "FakeDialogs.h"
#include "app/COptionInstanceItem.h"
#include "app/QCOptionSelector.h"
#include "dhcp_base/COption.h"
#include "dhcp_ui/QCETextView.h"
#include "dhcp_ui/QCETreeWidget.h"
#include "dhcp_ui/QCValueEditor.h"
#include "docsis_base/CDocsisAttributes.h"
#include "docsis_base/CDocsisContext.h"
#include "docsis_base/CDocsisController.h"
#include "support/CaseName.h"
#include "support/TempDir.h"

#include <QAction>
#include <QApplication>
#include <QClipboard>
#include <QComboBox>
#include <QFile>
#include <QFontMetrics>
#include <QLineEdit>
#include <QMimeData>
#include <QPointer>
#include <QPrinter>
#include <QPushButton>
#include <QSettings>
#include <QStatusBar>
#include <QTest>
#include <QTimer>
#include <QTreeWidgetItemIterator>

#include <gtest/gtest.h>

#include <fstream>
#include <functional>
#include <map>
#include <memory>
#include <ostream>
#include <string>
#include <vector>

using tav::CGeneralPtr;
using tav::COption;
using tav::COptionInstanceItem;
using tav::QCVornalix;
using tav::test::FakeDialogs;
using tav::test::TempDir;

namespace {

const char* const kDocsis30 = "Generic DOCSIS 3.0";
const char* const kDocsis10 = "Generic DOCSIS 1.0";

/// The shipped DOCSIS profiles, read once: the 3.0 catalogue is large.
struct Profiles {
    static Profiles& instance() {
        static Profiles profiles;
        return profiles;
    }
    CDocsisController controller{"vornalix", "1.1", "test"};
    tav::CDocsisAttributes attributes;
    std::vector<std::unique_ptr<tav::CDocsisContext>> contexts;
    tav::CSpecMap specs;

private:
    Profiles() {
        for (const char* file : {"generic-docsis-1.0.spec", "generic-docsis-3.0.spec"}) {
            contexts.push_back(std::make_unique<tav::CDocsisContext>(
                &controller, &attributes, file, std::string(VORNALIX_SOURCE_DIR) + "/definitions"));
            specs[contexts.back()->specName()] = contexts.back().get();
        }
    }
};

/// Records where a print to file would start before the fake sets up its printer.
class PrintingDialogs : public FakeDialogs {
public:
    bool print(QWidget* parent, QPrinter& printer) override {
        proposedPrintFile = printer.outputFileName();
        return FakeDialogs::print(parent, printer);
    }
    QString proposedPrintFile;
};

class QCVornalixRules : public testing::Test {
public:
    // The command tables below play the user through these.
    void SetUp() override {
        QSettings().clear();
        QApplication::clipboard()->clear();
        m_window = new QCVornalix(Profiles::instance().specs, m_dialogs);
        // The shipped cable modem profiles ask for the shared key once, at the first Generate.
        m_dialogs.texts.push_back(QStringLiteral("01-02-03"));
    }
    void TearDown() override {
        delete m_window.data();
        QSettings().clear();
    }

    QString path(const std::string& name) const {
        return QString::fromStdString(m_files.path() + "/" + name);
    }

    /// Opens the document text of the profile as the file doc.cfg.
    void open(const std::string& spec, const std::string& body) {
        m_files.write("doc.cfg", "generator=docsis-generic\nspec_name=" + spec + "\n\n" + body);
        m_dialogs.fileNames.push_back(path("doc.cfg"));
        m_window->fileOpen();
        ASSERT_TRUE(m_window->rootOption().isValid());
        ASSERT_EQ(messages(), "");
        EXPECT_EQ(rowOrderFaults(rootRow()), "");
    }
    /// The document's option lines.
    std::string text() const { return m_window->rootOption()->string(); }
    /// Every message shown so far, one per line; then forgets them.
    std::string messages() {
        std::string all;
        for (const FakeDialogs::Shown& shown : m_dialogs.shown)
            all += shown.text.toStdString() + "\n";
        m_dialogs.shown.clear();
        return all;
    }
    /// Saves under a new name, opens that file and answers the text read back.
    std::string savedAndOpened() {
        m_dialogs.fileNames.push_back(path("saved.cfg"));
        m_window->fileSaveAs();
        EXPECT_EQ(m_window->isModified(), 0);
        m_dialogs.fileNames.push_back(path("saved.cfg"));
        m_window->fileOpen();
        EXPECT_EQ(rowOrderFaults(rootRow()), "");
        return text();
    }

    tav::QCETreeWidget* tree() const {
        return m_window->findChild<tav::QCETreeWidget*>(QStringLiteral("m_listOptions"));
    }
    QTreeWidgetItem* rootRow() const { return tree()->topLevelItem(0); }
    QAction* action(const char* name) const { return m_window->findChild<QAction*>(QLatin1String(name)); }
    /// The first row of the tag path (column 0), searched depth first.
    QTreeWidgetItem* row(const QString& tagPath, QTreeWidgetItem* from = nullptr) const {
        from = from != nullptr ? from : rootRow();
        for (int i = 0; i < from->childCount(); ++i) {
            if (from->child(i)->text(0) == tagPath)
                return from->child(i);
            if (QTreeWidgetItem* found = row(tagPath, from->child(i)))
                return found;
        }
        return nullptr;
    }
    /// The first row of the tag path that shows the value, searched depth first.
    QTreeWidgetItem* row(const QString& tagPath, const QString& value) const {
        for (QTreeWidgetItemIterator it(rootRow()); *it != nullptr; ++it)
            if ((*it)->text(0) == tagPath && (*it)->text(2) == value)
                return *it;
        return nullptr;
    }
    static std::string optionText(QTreeWidgetItem* item) {
        return dynamic_cast<COptionInstanceItem*>(item)->option()->string();
    }
    /// Below the row and every container row under it, the rows of each tag whose order is not the order
    /// of their options in the container, one line each with the values as shown and as held; empty when
    /// every tag's rows stand as the document holds them. Several options of one tag mean something in
    /// their order (the first vendor identifier names the vendor): the tree must not tell another story.
    static std::string rowOrderFaults(QTreeWidgetItem* row) {
        const auto* item = dynamic_cast<COptionInstanceItem*>(row);
        if (item == nullptr || !item->isContainer())
            return std::string();
        std::map<std::string, std::vector<const COption*>> shown;
        std::map<std::string, std::vector<const COption*>> held;
        std::string faults;
        for (int i = 0; i < row->childCount(); ++i) {
            const auto* child = dynamic_cast<COptionInstanceItem*>(row->child(i));
            if (child == nullptr)
                return row->child(i)->text(0).toStdString() + ": a row of no option\n";
            const COption* option = child->option().get();
            shown[COption::tagPath(option).string()].push_back(option);
            faults += rowOrderFaults(row->child(i));
        }
        for (const CGeneralPtr<COption>& option :
             item->option()->storage<std::vector<CGeneralPtr<COption>>>())
            held[COption::tagPath(option.get()).string()].push_back(option.get());
        const auto values = [](const std::vector<const COption*>& options) {
            std::string listed;
            for (const COption* option : options)
                listed += (listed.empty() ? "" : ", ") + option->string();
            return listed;
        };
        for (const auto& [tagPath, options] : held)
            if (shown[tagPath] != options)
                faults += tagPath + ": shown " + values(shown[tagPath]) + "; held " + values(options) + "\n";
        return faults;
    }
    void select(QTreeWidgetItem* item) { tree()->setCurrentItem(item); }
    void trigger(const char* name) {
        ASSERT_TRUE(action(name)->isEnabled()) << name;
        action(name)->trigger();
        EXPECT_EQ(rowOrderFaults(rootRow()), "") << "after " << name;
    }
    /// Inserts the option of the tag path below the row through the option selector and the value editor.
    void insert(QTreeWidgetItem* parent, const QString& tagPath, const QString& value = QString()) {
        m_dialogs.hand = [tagPath](QDialog& dialog) {
            auto& selector = dynamic_cast<tav::QCOptionSelector&>(dialog);
            const QList<QTreeWidgetItem*> found =
                selector.listOptions->findItems(tagPath, Qt::MatchExactly | Qt::MatchRecursive, 0);
            ASSERT_EQ(found.size(), 1) << tagPath.toStdString();
            selector.listOptions->setCurrentItem(found.first());
            QTest::mouseClick(selector.buttonOK, Qt::LeftButton);
        };
        if (!value.isNull())
            m_dialogs.values.push_back(value);
        select(parent);
        m_window->insertProperty();
        EXPECT_EQ(rowOrderFaults(rootRow()), "") << "after inserting " << tagPath.toStdString();
    }
    void editValue(const QString& tagPath, const QString& value) { editValue(row(tagPath), value); }
    void editValue(QTreeWidgetItem* edited, const QString& value) {
        select(edited);
        m_dialogs.values.push_back(value);
        m_window->editValue();
        EXPECT_EQ(rowOrderFaults(rootRow()), "") << "after the value " << value.toStdString();
    }
    /// Find, with the text typed in its dialog as a user types it.
    void find(const QString& text) {
        QTimer::singleShot(0, [text] {
            QWidget* dialog = QApplication::activeModalWidget();
            ASSERT_NE(dialog, nullptr);
            dialog->findChild<QComboBox*>(QStringLiteral("comboText"))->setEditText(text);
            QTest::mouseClick(dialog->findChild<QPushButton*>(QStringLiteral("buttonFind")), Qt::LeftButton);
        });
        trigger("editFindAction");
    }
    /// The declaration of an option on the clipboard, which Paste reads; empty without one.
    static QByteArray clipboardDeclaration() {
        const QMimeData* data = QApplication::clipboard()->mimeData();
        return data != nullptr ? data->data(QStringLiteral("text/cablelabs-tlv-declaration")) : QByteArray();
    }
    /// The last line of the log view.
    QString lastLogLine() const { return m_window->logView()->toPlainText().split(QLatin1Char('\n')).last(); }

    PrintingDialogs m_dialogs;
    TempDir m_files{"rules"};
    QPointer<QCVornalix> m_window;
};

// ---- The vendor identifier and the sub-options it names ----

const std::string kGeneralExtension =
    "option VendorSpecific = { VendorIdentifier = FF-FF-FF }, { CMLoadBalancingPolicyID = 7 }\n";

/// A vendor container holding containers of the general extension, down to the fourth level.
const std::string kVendorContainer =
    "option VendorSpecific = { VendorIdentifier = FF-FF-FF }, { L2VPNEncoding = { VPNIdentifier = "
    "01-02-03-04 "
    "}, { NSIEncapsulation = { ServiceMultiplexingValueMPLSPW = { MPLSPseudowireID = 5 } } } }\n";

struct Commands {
    std::string name;
    std::string document;
    std::function<void(QCVornalixRules&)> play;
    std::string after;
};

void PrintTo(const Commands& c, std::ostream* out) {
    *out << c.name;
}

class QCVornalixVendorEdits : public QCVornalixRules, public testing::WithParamInterface<Commands> {};

TEST_P(QCVornalixVendorEdits, WhatTheCommandsBuildSavesAndOpensAsItShows) {
    open(kDocsis30, "option NetworkAccess = 1\n" + GetParam().document);
    GetParam().play(*this);
    EXPECT_EQ(messages(), "");
    EXPECT_EQ(text(), "option NetworkAccess = 1\n" + GetParam().after);
    EXPECT_EQ(savedAndOpened(), "option NetworkAccess = 1\n" + GetParam().after);
    EXPECT_EQ(messages(), "");
}

const Commands kCommands[] = {
    {"EditTheIdentifier", kGeneralExtension,
     [](QCVornalixRules& t) {
         t.editValue("43/8", "00-10-95");
         // The rows of the vendor container are shown anew; the edited one stays selected.
         EXPECT_EQ(t.tree()->currentItem(), t.row("43/8"));
         EXPECT_EQ(t.row("43/1")->text(1), "1");
     },
     "option VendorSpecific = { VendorIdentifier = 00-10-95 }, { 1 = 00-00-00-07 }\n"},
    {"EditItBack", kGeneralExtension,
     [](QCVornalixRules& t) {
         t.editValue("43/8", "00-10-95");
         t.editValue("43/8", "FF-FF-FF");
         EXPECT_EQ(t.row("43/1")->text(1), "CMLoadBalancingPolicyID");
         EXPECT_EQ(t.m_window->statusBar()->currentMessage(), "Read as defined under the vendor of 43: 43/1");
     },
     kGeneralExtension},
    {"EditAContainerBack", kVendorContainer,
     [](QCVornalixRules& t) {
         t.editValue("43/8", "00-10-95");
         EXPECT_EQ(t.row("43/5")->childCount(), 0);
         t.editValue("43/8", "FF-FF-FF");
         EXPECT_EQ(t.row("43/5/2/4")->text(1), "ServiceMultiplexingValueMPLSPW");
         // Shown open, as after Open.
         EXPECT_TRUE(t.row("43/5/2/4")->isExpanded());
     },
     kVendorContainer},
    {"DeleteTheIdentifier", kGeneralExtension,
     [](QCVornalixRules& t) {
         t.select(t.row("43/8"));
         t.trigger("editDeleteAction");
     },
     "option VendorSpecific = { 1 = 00-00-00-07 }\n"},
    {"CutTheIdentifierAndPasteItBack", kGeneralExtension,
     [](QCVornalixRules& t) {
         t.select(t.row("43/8"));
         t.trigger("editCutAction");
         t.select(t.row("43"));
         t.trigger("editPasteAction");
         // The identifier goes first in the document (the tree shows its rows by tag), and is selected.
         EXPECT_EQ(t.tree()->currentItem(), t.row("43/8"));
     },
     kGeneralExtension},
    {"DeleteTheIdentifierAndInsertIt", kGeneralExtension,
     [](QCVornalixRules& t) {
         t.select(t.row("43/8"));
         t.trigger("editDeleteAction");
         t.insert(t.row("43"), "43/8", "FF-FF-FF");
         EXPECT_EQ(t.tree()->currentItem(), t.row("43/8"));
     },
     kGeneralExtension},
    {"InsertAnIdentifierIntoAContainerWithout",
     "option VendorSpecific = { 1 = 00-00-00-07 }, { 2 = 00-00-00-03 }, { 3 = 01 }\n",
     [](QCVornalixRules& t) { t.insert(t.row("43"), "43/8", "FF-FF-FF"); },
     // Bytes that the definition of their tag would write otherwise stay bytes.
     "option VendorSpecific = { VendorIdentifier = FF-FF-FF }, { CMLoadBalancingPolicyID = 7 }, "
     "{ CMLoadBalancingPriority = 3 }, { 3 = 01 }\n"},
    {"PasteAnotherVendorsIdentifier",
     "option VendorSpecific = { VendorIdentifier = 00-10-95 }\n"
     "option VendorSpecific = { CMLoadBalancingPolicyID = 7 }, { VendorIdentifier = FF-FF-FF }\n",
     [](QCVornalixRules& t) {
         QTreeWidgetItem* second = t.rootRow()->child(2);
         t.select(t.row("43/8", second));
         t.trigger("editDeleteAction");
         t.select(t.row("43/8"));
         t.trigger("editCopyAction");
         t.select(second);
         t.trigger("editPasteAction");
     },
     "option VendorSpecific = { VendorIdentifier = 00-10-95 }\n"
     "option VendorSpecific = { VendorIdentifier = 00-10-95 }, { 1 = 00-00-00-07 }\n"},
    {"InsertEverything", "",
     [](QCVornalixRules& t) {
         t.insert(t.rootRow(), "43");
         t.insert(t.row("43"), "43/8", "FF-FF-FF");
         t.insert(t.row("43"), "43/1", "7");
         t.editValue("43/8", "00-10-95");
     },
     "option VendorSpecific = { VendorIdentifier = 00-10-95 }, { 1 = 00-00-00-07 }\n"},
};
INSTANTIATE_TEST_SUITE_P(Sequences, QCVornalixVendorEdits, testing::ValuesIn(kCommands),
                         tav::test::CaseName());

TEST_F(QCVornalixRules, AnExpressionOptionTakesWhatItsTagsDefinitionTakesAndShowsTheNewOption) {
    open(kDocsis30, "option NetworkAccess = 1\noption MaxClassifiers = [5]\n");
    // The document reads the text by the definition of the tag, not by the expression the option holds.
    editValue("28", "abc");
    EXPECT_EQ(messages(), "Cannot set the value of MaxClassifiers (28): 'abc' is not a number for "
                          "MaxClassifiers. (MaxClassifiers takes 0 to 65535.)\n");
    EXPECT_EQ(text(), "option NetworkAccess = 1\noption MaxClassifiers = [5]\n");
    EXPECT_EQ(m_window->isModified(), 0);
    // The reader's refusal names the option and the text again; the heading says that once.
    editValue("28", "[1] + [2]");
    EXPECT_EQ(messages(), "Cannot set the value of MaxClassifiers (28): The expression [1] ends at the ']' "
                          "that closes it, before '+ [2]'.\n");
    EXPECT_EQ(text(), "option NetworkAccess = 1\noption MaxClassifiers = [5]\n");

    editValue("28", "1, 2");
    EXPECT_EQ(messages(), "");
    EXPECT_EQ(text(), "option NetworkAccess = 1\noption MaxClassifiers = 1, 2\n");
    ASSERT_NE(row("28"), nullptr);
    EXPECT_EQ(row("28")->text(2), "1, 2");
    EXPECT_EQ(optionText(row("28")), "1, 2");
    EXPECT_EQ(tree()->currentItem(), row("28"));
    EXPECT_EQ(m_window->isModified(), 1);
    EXPECT_EQ(savedAndOpened(), "option NetworkAccess = 1\noption MaxClassifiers = 1, 2\n");
}

TEST_F(QCVornalixRules, AnIdentifierEditWhoseSubOptionsCannotBeKeptAsBytesIsUndone) {
    // An expression that does not evaluate has no bytes to keep under another vendor.
    const std::string body = "option NetworkAccess = 1\n"
                             "option VendorSpecific = { VendorIdentifier = FF-FF-FF }, "
                             "{ CMLoadBalancingPolicyID = [ \"abc\" ] }\n";
    open(kDocsis30, body);
    editValue("43/8", "00-10-95");
    EXPECT_EQ(messages(),
              "Cannot set the value of VendorIdentifier (43/8): The sub-options of VendorSpecific "
              "cannot follow the vendor now in force. (Cannot evaluate expression '[ \"abc\" ]' for "
              "option 43/1. (Cannot coerce value 'abc' to type '32bit'.))\n");
    EXPECT_EQ(text(), body);
    EXPECT_EQ(row("43/8")->text(2), "FF-FF-FF");
    EXPECT_EQ(row("43/1")->text(1), "CMLoadBalancingPolicyID");
    EXPECT_EQ(m_window->isModified(), 0);
}

// ---- Rows a change frees ----

struct IdentifierEdit {
    std::string name;
    /// The layer-2 VPN encodings beside the vendor identifier.
    int encodings;
    /// What the status bar and the log say of the encodings kept as bytes.
    QString note;
};

/// A failing case is named by its name, not by the bytes of its copy, whose padding was never written.
void PrintTo(const IdentifierEdit& edit, std::ostream* out) {
    *out << edit.name;
}

class QCVornalixIdentifierEdit : public QCVornalixRules,
                                 public testing::WithParamInterface<IdentifierEdit> {};

// The identifier is edited in place, and its siblings follow the vendor it names: the window shows every
// row of the container anew from the options and frees the old rows, the edited one among them. It goes on
// with the rows of now only: the new value shows on the identifier's new row, which stays selected, the
// columns fit the container's rows as measured alone, and the note names the encodings' tag path once.
//
// A window that measures the freed row shows here only through what the freed memory holds, so this test
// catches it under the sanitizers alone. They hold freed memory back: a read of the row in the program's
// own code ends the test program, and a read in Qt's, which they do not watch, finds a row out of the tree
// and measures the whole tree, the wider name outside the container included, which fails the width. In a
// plain build the allocator hands the memory at once to the rows made anew: the one-encoding case never
// fails, and the other crashes, fails or passes by luck.
TEST_P(QCVornalixIdentifierEdit, GoesOnWithTheRowsShownAnewFromTheOptions) {
    std::string body = "option EnergyManagement1x1ModeIndicator = 1\n"
                       "option VendorSpecific = { VendorIdentifier = FF-FF-FF }";
    for (int i = 0; i < GetParam().encodings; ++i)
        body += ", { L2VPNEncoding = { IngressUserPriority = 1 } }";
    open(kDocsis30, body + "\n");
    tree()->setColumnWidth(0, 10);
    tree()->setColumnWidth(1, 10);

    editValue("43/8", "00-00-01");

    EXPECT_EQ(messages(), "");
    QTreeWidgetItem* identifier = row("43/8");
    ASSERT_NE(identifier, nullptr);
    EXPECT_EQ(identifier->text(2), "00-00-01");
    EXPECT_EQ(optionText(identifier), "00-00-01");
    EXPECT_EQ(tree()->currentItem(), identifier);
    EXPECT_TRUE(identifier->isSelected());
    // No vendor 00-00-01 defines the encodings: the first and the last are kept as bytes, and shown so.
    QTreeWidgetItem* vendor = identifier->parent();
    for (QTreeWidgetItem* encoding : {vendor->child(0), vendor->child(vendor->childCount() - 2)})
        EXPECT_EQ(encoding->text(0) + "|" + encoding->text(1), "43/5|5");
    const QFontMetrics metrics(tree()->font());
    EXPECT_GE(tree()->columnWidth(1), metrics.horizontalAdvance("VendorIdentifier"));
    EXPECT_LT(tree()->columnWidth(1), metrics.horizontalAdvance("EnergyManagement1x1ModeIndicator"));
    EXPECT_EQ(m_window->statusBar()->currentMessage(), GetParam().note);
    EXPECT_EQ(lastLogLine(), GetParam().note);
}

const IdentifierEdit kIdentifierEdits[] = {
    {"OneEncoding", 1, "Kept as bytes, no longer defined under the vendor of 43: 43/5"},
    // As reported: enough rows freed and made anew that the old rows' memory is taken by the new ones.
    {"FourThousandNineHundredNinetyNineEncodings", 4999,
     "Kept as bytes, no longer defined under the vendor of 43: 43/5 (4999 options)"},
};
INSTANTIATE_TEST_SUITE_P(Containers, QCVornalixIdentifierEdit, testing::ValuesIn(kIdentifierEdits),
                         tav::test::CaseName());

/// Each sub-option the general extension defines, the layer-2 VPN encoding twice with others between:
/// the note counts a tag path's options wherever they stand.
const std::string kEveryGeneralExtension =
    "option VendorSpecific = { VendorIdentifier = FF-FF-FF }, { CMLoadBalancingPolicyID = 1 }, "
    "{ CMLoadBalancingPriority = 2 }, { CMLoadBalancingGroupID = 3 }, { CMRangingClassIDExtension = 4 }, "
    "{ L2VPNEncoding = { VPNIdentifier = 01-02-03-04 } }, "
    "{ ExtendedCMTSMICConfiguration = { ExtendedCMTSMICHMACDigestType = 1 } }, "
    "{ SAVAuthorizationEncoding = { SAVGroupName = \"a\" } }, "
    "{ L2VPNEncoding = { VPNIdentifier = 01-02-03-05 } }, "
    "{ CMAttributeMasks = { CMDownstreamRequiredAttributeMask = 01 } }, "
    "{ IPMulticastJoinAuthorization = { IPMulticastProfileName = \"b\" } }, "
    "{ ServiceTypeIdentifier = \"c\" }, "
    "{ DEMARCAutoConfiguration = { DACDisableEnableConfig = 1 } }\n";

// A follow step's note is one line a person can read, in the status bar and the log alike: each tag path
// once, with how many options stand at it, and the first ten of them only, as every list of a message is
// cut.
TEST_F(QCVornalixRules, AFollowStepsNoteNamesEachTagPathOnceAndTheFirstTenOnly) {
    open(kDocsis30, "option NetworkAccess = 1\n" + kEveryGeneralExtension);
    const QString paths =
        "43/1, 43/2, 43/3, 43/4, 43/5 (2 options), 43/6, 43/7, 43/9, 43/10, 43/11, ... and 1 more.";

    editValue("43/8", "00-00-01");
    EXPECT_EQ(messages(), "");
    EXPECT_EQ(m_window->statusBar()->currentMessage(),
              "Kept as bytes, no longer defined under the vendor of 43: " + paths);
    EXPECT_EQ(lastLogLine(), "Kept as bytes, no longer defined under the vendor of 43: " + paths);

    editValue("43/8", "FF-FF-FF");
    EXPECT_EQ(messages(), "");
    EXPECT_EQ(m_window->statusBar()->currentMessage(), "Read as defined under the vendor of 43: " + paths);
    EXPECT_EQ(lastLogLine(), "Read as defined under the vendor of 43: " + paths);
    EXPECT_EQ(text(), "option NetworkAccess = 1\n" + kEveryGeneralExtension);
}

// ---- The row the commands act on ----

struct PickedRow {
    std::string name;
    /// Makes the identifier the selected row, the current row being NetworkAccess before.
    std::function<void(QCVornalixRules&)> pick;
};

void PrintTo(const PickedRow& picked, std::ostream* out) {
    *out << picked.name;
}

class QCVornalixPickedRow : public QCVornalixRules, public testing::WithParamInterface<PickedRow> {};

// A command acts on the selected row. An identifier edit shows the rows of its container anew, and the
// edited row is selected and current again, so that the keys and the next command go on from it.
TEST_P(QCVornalixPickedRow, AnIdentifierEditLeavesTheEditedRowSelectedAndCurrent) {
    open(kDocsis30, "option NetworkAccess = 1\n" + kGeneralExtension);
    select(row("3"));
    GetParam().pick(*this);
    ASSERT_EQ(tree()->selectedItems(), QList<QTreeWidgetItem*>{row("43/8")});

    m_dialogs.values.push_back("00-10-95");
    m_window->editValue();

    EXPECT_EQ(messages(), "");
    EXPECT_EQ(text(), "option NetworkAccess = 1\n"
                      "option VendorSpecific = { VendorIdentifier = 00-10-95 }, { 1 = 00-00-00-07 }\n");
    ASSERT_NE(row("43/8"), nullptr);
    EXPECT_EQ(tree()->selectedItems(), QList<QTreeWidgetItem*>{row("43/8")});
    EXPECT_EQ(tree()->currentItem(), row("43/8"));
}

const PickedRow kPickedRows[] = {
    {"Found", [](QCVornalixRules& t) { t.find("FF-FF-FF"); }},
    // As a find used to leave it: the selection moved, the current row stayed.
    {"SelectedApartFromTheCurrentRow",
     [](QCVornalixRules& t) {
         t.tree()->clearSelection();
         t.row("43/8")->setSelected(true);
         ASSERT_EQ(t.tree()->currentItem(), t.row("3"));
     }},
};
INSTANTIATE_TEST_SUITE_P(Picks, QCVornalixPickedRow, testing::ValuesIn(kPickedRows), tav::test::CaseName());

// ---- Containers inside a vendor container ----

const std::string kVendorContainers =
    "option NetworkAccess = 1\n"
    "option VendorSpecific = { VendorIdentifier = FF-FF-FF }, { L2VPNEncoding = { VPNIdentifier = "
    "01-02-03-04 }, "
    "{ NSIEncapsulation = { ServiceMultiplexingValueMPLSPW = { MPLSPseudowireID = 5 } } }, "
    "{ TPIDTranslation = { UpstreamTPIDTranslation = 81-00 } }, { L2CPProcessing = { L2CPTunnelMode = 1 } }, "
    "{ ServiceDelimiter = { CVIDDelimiter = 01-02 } } }\n";

class QCVornalixVendorContainers : public QCVornalixRules, public testing::WithParamInterface<const char*> {};

TEST_P(QCVornalixVendorContainers, CutAndPasteKeepTheContainerWithItsChildren) {
    open(kDocsis30, kVendorContainers);
    const QString tagPath = QString::fromLatin1(GetParam());
    QTreeWidgetItem* cut = row(tagPath);
    ASSERT_NE(cut, nullptr);
    const std::string moved = optionText(cut);
    QTreeWidgetItem* parent = cut->parent();
    select(cut);
    trigger("editCutAction");
    EXPECT_EQ(row(tagPath), nullptr);
    select(parent);
    trigger("editPasteAction");
    EXPECT_EQ(messages(), "");
    ASSERT_NE(row(tagPath), nullptr);
    EXPECT_EQ(optionText(row(tagPath)), moved);
    const std::string pasted = text();
    EXPECT_EQ(savedAndOpened(), pasted);
}

TEST_P(QCVornalixVendorContainers, CopyAndPasteMakeASecondOneWithTheSameChildren) {
    open(kDocsis30, kVendorContainers);
    const QString tagPath = QString::fromLatin1(GetParam());
    QTreeWidgetItem* copied = row(tagPath);
    ASSERT_NE(copied, nullptr);
    const std::string original = optionText(copied);
    QTreeWidgetItem* parent = copied->parent();
    const int before = parent->childCount();
    select(copied);
    trigger("editCopyAction");
    select(parent);
    if (!action("editPasteAction")->isEnabled()) {
        // A container that takes one instance only: the paste is not offered, and nothing changes.
        EXPECT_EQ(text(), kVendorContainers);
        return;
    }
    trigger("editPasteAction");
    EXPECT_EQ(messages(), "");
    ASSERT_EQ(parent->childCount(), before + 1);
    int same = 0;
    for (int i = 0; i < parent->childCount(); ++i)
        same += parent->child(i)->text(0) == tagPath && optionText(parent->child(i)) == original ? 1 : 0;
    EXPECT_EQ(same, 2);
    const std::string pasted = text();
    EXPECT_EQ(savedAndOpened(), pasted);
}

INSTANTIATE_TEST_SUITE_P(Containers, QCVornalixVendorContainers,
                         testing::Values("43/5", "43/5/2", "43/5/2/4", "43/5/14", "43/5/15", "43/5/19"),
                         [](const testing::TestParamInfo<const char*>& info) {
                             std::string name = info.param;
                             for (char& c : name)
                                 c = c == '/' ? '_' : c;
                             return "Tag" + name;
                         });

/// Two vendors that each define a container 43/5 of the same name, with other children; the sub-option
/// 43/1 is defined under no vendor.
const char* const kTwoVendorsSpec =
    "spec_name = Two Vendors\nspec_generator = docsis-generic\n"
    "requires_secret = false\n\n"
    "tagpath = 0\nname = Pad\ntype = control\nuser_definable = disallowed\n\n"
    "tagpath = 43\nname = Vendor\ntype = subencoded\ncontext_vendor_id = <43/8,,>\n"
    "max_instances = 0\n\n"
    "tagpath = 43/8\nname = VendorId\ntype = byte_sequence\n\n"
    "tagpath = 43/1\nname = Plain\ntype = 8bit\n\n"
    "tagpath = 43/5\nvendor_id = 0xffffff\nname = Box\ntype = subencoded\n\n"
    "tagpath = 43/5/1\nvendor_id = 0xffffff\nname = Alpha\ntype = 8bit\n\n"
    "tagpath = 43/5\nvendor_id = 4245\nname = Box\ntype = subencoded\n\n"
    "tagpath = 43/5/1\nvendor_id = 4245\nname = Beta\ntype = 8bit\n";

/// The spec file of the two vendors, written before a context reads it.
struct TwoVendorsSpecFile {
    TwoVendorsSpecFile() { specDirectory.write("two.spec", kTwoVendorsSpec); }
    TempDir specDirectory{"two-vendors"};
};

/// A window of its own over the spec of the two vendors, with the document body opened.
struct TwoVendorsWindow : TwoVendorsSpecFile {
    TwoVendorsWindow(TempDir& files, const std::string& body) {
        files.write("two.cfg", "generator=docsis-generic\nspec_name=Two Vendors\n\n" + body);
        dialogs.fileNames.push_back(QString::fromStdString(files.path() + "/two.cfg"));
        window.fileOpen();
    }
    std::string text() const { return window.rootOption()->string(); }
    tav::QCETreeWidget* tree() const {
        return window.findChild<tav::QCETreeWidget*>(QStringLiteral("m_listOptions"));
    }

    tav::CDocsisContext context{&Profiles::instance().controller, &Profiles::instance().attributes,
                                "two.spec", specDirectory.path()};
    tav::CSpecMap specs{{context.specName(), &context}};
    FakeDialogs dialogs;
    QCVornalix window{specs, dialogs};
};

TEST_F(QCVornalixRules, ARefusedPasteOfACutChangesNothingAndItsContainerTakesItBack) {
    const std::string body = "option Vendor = { VendorId = FF-FF-FF }, { Box = { Alpha = 1 } }, { 9 = 01 }\n"
                             "option Vendor = { VendorId = 00-10-95 }\n";
    const std::string cut = "option Vendor = { VendorId = FF-FF-FF }, { 9 = 01 }\n"
                            "option Vendor = { VendorId = 00-10-95 }\n";
    TwoVendorsWindow two(m_files, body);
    ASSERT_EQ(two.text(), body);
    tav::QCETreeWidget* tree = two.tree();
    QTreeWidgetItem* first = tree->topLevelItem(0)->child(0);
    QTreeWidgetItem* second = tree->topLevelItem(0)->child(1);
    tree->setCurrentItem(row("43/5", first));
    two.window.editCut();
    ASSERT_EQ(two.text(), cut);

    // The other vendor's Box takes no Alpha: the paste is refused, saying why, and nothing changes.
    tree->setCurrentItem(second);
    ASSERT_TRUE(two.window.findChild<QAction*>(QStringLiteral("editPasteAction"))->isEnabled());
    two.window.editPaste();
    ASSERT_EQ(two.dialogs.shown.size(), 1u);
    EXPECT_NE(two.dialogs.shown.front().text.indexOf(QStringLiteral("Alpha")), -1)
        << two.dialogs.shown.front().text.toStdString();
    EXPECT_EQ(two.text(), cut);
    EXPECT_EQ(first->childCount(), 2);

    // The clipboard still holds it: its own container takes it back.
    tree->setCurrentItem(first);
    two.window.editPaste();
    EXPECT_EQ(two.text(), "option Vendor = { VendorId = FF-FF-FF }, { 9 = 01 }, { Box = { Alpha = 1 } }\n"
                          "option Vendor = { VendorId = 00-10-95 }\n");
    EXPECT_EQ(first->childCount(), 3);
    EXPECT_EQ(tree->currentItem(), row("43/5", first));
}

// The document refuses to cut the first of two vendor identifiers: the second, of five bytes, would name
// the vendor, and the text left would not open again as written. The refused Cut changes nothing, the
// clipboard included, so that the option cut before still pastes back.
TEST_F(QCVornalixRules, ARefusedCutKeepsTheClipboardAndTheOptionCutBefore) {
    const std::string vendor =
        "option VendorSpecific = { VendorIdentifier = FF-FF-FF }, { VendorIdentifier = 00-10-95-00-01 }\n";
    open(kDocsis30, "option NetworkAccess = 1\n" + vendor);
    select(row("3"));
    trigger("editCutAction");
    ASSERT_EQ(text(), vendor);
    const QByteArray cut = clipboardDeclaration();
    ASSERT_FALSE(cut.isEmpty());

    QTreeWidgetItem* container = row("43");
    QTreeWidgetItem* first =
        container->child(0)->text(2) == "FF-FF-FF" ? container->child(0) : container->child(1);
    ASSERT_EQ(first->text(2), "FF-FF-FF");
    select(first);
    trigger("editCutAction");

    EXPECT_EQ(messages(),
              "After the edit, VendorSpecific would not open again as written. (Cannot resolve vendor "
              "id. (A vendor identifier of 5 bytes is not supported.))\n");
    EXPECT_EQ(text(), vendor);
    EXPECT_EQ(clipboardDeclaration(), cut);
    EXPECT_EQ(QApplication::clipboard()->text(), "3,NetworkAccess,1");
    EXPECT_EQ(container->childCount(), 2);
    EXPECT_EQ(tree()->currentItem(), first);

    select(rootRow());
    trigger("editPasteAction");
    EXPECT_EQ(messages(), "");
    EXPECT_EQ(text(), vendor + "option NetworkAccess = 1\n");
    EXPECT_EQ(tree()->currentItem(), row("3"));
}

// ---- Rows of one tag ----

/// Two vendor identifiers, the second of five bytes, and a second vendor container without one.
const std::string kTwoIdentifiers =
    "option NetworkAccess = 1\n"
    "option VendorSpecific = { VendorIdentifier = FF-FF-FF }, { VendorIdentifier = 00-10-95-00-01 }, "
    "{ CMLoadBalancingPolicyID = 7 }\n"
    "option VendorSpecific = { 1 = 00-00-00-07 }\n";

/// Three options of one tag with a lower tag after them, their values out of order.
const std::string kThreeOfATag = "option ManufacturerCvc = 03\noption ManufacturerCvc = 01\n"
                                 "option ManufacturerCvc = 02\noption NetworkAccess = 1\n";

/// The values the rows of the tag path show below the row, in the tree's order.
QStringList shownValues(QTreeWidgetItem* parent, const QString& tagPath) {
    QStringList values;
    for (int i = 0; i < parent->childCount(); ++i)
        if (parent->child(i)->text(0) == tagPath)
            values << parent->child(i)->text(2);
    return values;
}

/// Cuts the first ManufacturerCvc of kThreeOfATag, 01 by its value, and pastes it back at the top level,
/// where it goes last: the rows of its tag show it after the others.
void cutAndPasteBackAmongItsTag(QCVornalixRules& t) {
    t.select(t.row("32", "01"));
    t.trigger("editCutAction");
    t.select(t.rootRow());
    t.trigger("editPasteAction");
    EXPECT_EQ(shownValues(t.rootRow(), "32"), QStringList({"03", "02", "01"}));
    EXPECT_EQ(t.tree()->currentItem(), t.row("32", "01"));
}

/// kThreeOfATag once its ManufacturerCvc 01 is cut and pasted back.
const std::string kThreeOfATagPastedBack = "option ManufacturerCvc = 03\noption ManufacturerCvc = 02\n"
                                           "option NetworkAccess = 1\noption ManufacturerCvc = 01\n";

class QCVornalixRowOrder : public QCVornalixRules, public testing::WithParamInterface<Commands> {};

// The fixture's commands compare, after each of them, the rows of every tag with the document's order.
TEST_P(QCVornalixRowOrder, RowsOfOneTagStandAsTheDocumentHoldsThem) {
    open(kDocsis30, GetParam().document);
    GetParam().play(*this);
    EXPECT_EQ(messages(), "");
    EXPECT_EQ(rowOrderFaults(rootRow()), "");
    EXPECT_EQ(text(), GetParam().after);
    EXPECT_EQ(savedAndOpened(), GetParam().after);
}

const Commands kRowOrders[] = {
    {"ACutAndAPasteBackAmongOthersOfTheTag", kThreeOfATag, cutAndPasteBackAmongItsTag,
     kThreeOfATagPastedBack},
    {"ACutAndAPasteBackWithTheTagColumnSortedDownwards", kThreeOfATag,
     [](QCVornalixRules& t) {
         t.tree()->sortByColumn(0, Qt::DescendingOrder);
         cutAndPasteBackAmongItsTag(t);
     },
     kThreeOfATagPastedBack},
    {"AnIdentifierEditThatMovesTheSiblings", kTwoIdentifiers,
     [](QCVornalixRules& t) { t.editValue(t.row("43/8", "FF-FF-FF"), "00-10-95"); },
     "option NetworkAccess = 1\n"
     "option VendorSpecific = { VendorIdentifier = 00-10-95 }, { VendorIdentifier = 00-10-95-00-01 }, "
     "{ 1 = 00-00-00-07 }\n"
     "option VendorSpecific = { 1 = 00-00-00-07 }\n"},
    {"AValueEditThatReplacesTheOption", kThreeOfATag,
     [](QCVornalixRules& t) { t.editValue(t.row("32", "01"), "[1]"); },
     "option ManufacturerCvc = 03\noption ManufacturerCvc = [1]\noption ManufacturerCvc = 02\n"
     "option NetworkAccess = 1\n"},
    {"AValueEditWithTheTreeSortedByName", kThreeOfATag,
     [](QCVornalixRules& t) {
         t.tree()->sortByColumn(1, Qt::AscendingOrder);
         t.editValue(t.row("32", "03"), "[3]");
     },
     "option ManufacturerCvc = [3]\noption ManufacturerCvc = 01\noption ManufacturerCvc = 02\n"
     "option NetworkAccess = 1\n"},
    {"ADeleteThenAValueEditAmongOthersOfTheTag", kThreeOfATag,
     [](QCVornalixRules& t) {
         t.select(t.row("32", "03"));
         t.trigger("editDeleteAction");
         t.editValue(t.row("32", "02"), "[2]");
     },
     "option ManufacturerCvc = 01\noption ManufacturerCvc = [2]\noption NetworkAccess = 1\n"},
    {"ADeleteThenASortByValueDownwardsAndByTag", kThreeOfATag,
     [](QCVornalixRules& t) {
         // The rows after the deleted one move one place back, each of them: two rows of one place would
         // stand in whatever order the sort before left them.
         t.select(t.row("32", "03"));
         t.trigger("editDeleteAction");
         t.tree()->sortByColumn(2, Qt::DescendingOrder);
         t.tree()->sortByColumn(0, Qt::AscendingOrder);
         EXPECT_EQ(shownValues(t.rootRow(), "32"), QStringList({"01", "02"}));
     },
     "option ManufacturerCvc = 01\noption ManufacturerCvc = 02\noption NetworkAccess = 1\n"},
    {"AnImport", "option NetworkAccess = 1\n",
     [](QCVornalixRules& t) {
         t.m_files.write("three.bin",
                         std::string("\x20\x01\x03\x20\x01\x01\x20\x01\x02\x03\x01\x01\xff", 13));
         t.m_dialogs.specs.push_back(kDocsis30);
         t.m_dialogs.fileNames.push_back(t.path("three.bin"));
         t.m_window->fileImportBootfile();
         EXPECT_EQ(QCVornalixRules::rowOrderFaults(t.rootRow()), "");
     },
     kThreeOfATag},
    {"ASortByValueAndBack", kThreeOfATag,
     [](QCVornalixRules& t) {
         t.tree()->sortByColumn(2, Qt::AscendingOrder);
         t.tree()->sortByColumn(0, Qt::AscendingOrder);
         EXPECT_EQ(shownValues(t.rootRow(), "32"), QStringList({"03", "01", "02"}));
     },
     kThreeOfATag},
};
INSTANTIATE_TEST_SUITE_P(Commands, QCVornalixRowOrder, testing::ValuesIn(kRowOrders), tav::test::CaseName());

TEST_F(QCVornalixRules, APastedIdentifierKeepsAsBytesTheSiblingsItsVendorDoesNotDefine) {
    TwoVendorsWindow two(m_files, "option Vendor = { VendorId = 00-10-95 }\noption Vendor = { Plain = 1 }\n");
    tav::QCETreeWidget* tree = two.tree();
    QTreeWidgetItem* second = tree->topLevelItem(0)->child(1);
    tree->setCurrentItem(row("43/8", tree->topLevelItem(0)->child(0)));
    two.window.editCopy();
    tree->setCurrentItem(second);
    two.window.editPaste();
    EXPECT_TRUE(two.dialogs.shown.empty());
    EXPECT_EQ(
        two.text(),
        "option Vendor = { VendorId = 00-10-95 }\noption Vendor = { VendorId = 00-10-95 }, { 1 = 01 }\n");
    EXPECT_EQ(row("43/1", second)->text(1), "1");
    EXPECT_EQ(tree->currentItem(), row("43/8", second));
    EXPECT_EQ(two.window.statusBar()->currentMessage(),
              "Kept as bytes, no longer defined under the vendor of 43: 43/1");
}

// ---- Kept as bytes, written as nothing, more than one value ----

TEST_F(QCVornalixRules, AnImportedContainerKeptAsBytesSavesAndGenerates) {
    m_files.write("raw.bin", std::string("\x03\x01\x01\x04\x03\x01\x05\x01\xFF", 9));
    m_dialogs.specs.push_back(kDocsis10);
    m_dialogs.fileNames.push_back(path("raw.bin"));
    m_window->fileImportBootfile();
    ASSERT_EQ(m_dialogs.shown.size(), 1u);
    EXPECT_EQ(m_dialogs.shown.front().text.toStdString().find("1 TLV of file"), 0u);
    m_dialogs.shown.clear();
    ASSERT_EQ(text(), "option NetworkAccess = 1\noption 4 = 01-05-01\n");
    EXPECT_EQ(savedAndOpened(), "option NetworkAccess = 1\noption 4 = 01-05-01\n");
    m_dialogs.fileNames.push_back(path("raw-again.bin"));
    m_window->fileGenerateBootfile();
    EXPECT_EQ(messages(), "");
    EXPECT_TRUE(QFile::exists(path("raw-again.bin")));
}

TEST_F(QCVornalixRules, GenerateListsTheOptionsItWritesNoBytesFor) {
    open(kDocsis30, "option NetworkAccess = 1\noption MaxCPE =\n");
    m_dialogs.fileNames.push_back(path("out.bin"));
    m_window->fileGenerateBootfile();
    EXPECT_EQ(messages(), "");
    EXPECT_TRUE(m_window->statusBar()->currentMessage().endsWith(
        "; wrote no bytes for options without a value: 18 MaxCPE"))
        << m_window->statusBar()->currentMessage().toStdString();
}

TEST_F(QCVornalixRules, AnOptionWithoutAValueIsARequiredOneMissing) {
    open(kDocsis30, "option NetworkAccess =\noption MaxCPE = 3\n");
    m_dialogs.answers.push_back(QMessageBox::No);
    m_dialogs.fileNames.push_back(path("out.bin"));
    m_window->fileGenerateBootfile();
    EXPECT_EQ(messages(),
              "This document does not meet the minimal requirements for a Generic DOCSIS 3.0 boot file.\n"
              "The missing properties are:\n\n3, NetworkAccess\n\nCreate boot file anyway?\n");
    EXPECT_FALSE(QFile::exists(path("out.bin")));
}

TEST_F(QCVornalixRules, GeneratesValueCheckListsASecondValue) {
    open(kDocsis30, "option NetworkAccess = 1\noption MaxCPE = 3, 4\n");
    m_dialogs.answers.push_back(QMessageBox::No);
    m_dialogs.fileNames.push_back(path("out.bin"));
    m_window->fileGenerateBootfile();
    EXPECT_EQ(messages(), "These values are outside what their definitions allow:\n\n"
                          "18, MaxCPE = 3, 4 (allowed: one value)\n\nCreate boot file anyway?\n");
    EXPECT_FALSE(QFile::exists(path("out.bin")));
}

// Generate names the options the import of its file would read otherwise, and asks: No writes nothing.
// Here the first container's value is two full pieces, which the import joins with the next container of
// its tag.
TEST_F(QCVornalixRules, GenerateAsksBeforeWritingAFileItsImportReadsOtherwise) {
    std::string first = "5A";
    for (int i = 1; i < 250; ++i)
        first += "-5A";
    open(kDocsis30, "option NetworkAccess = 1\n"
                    "option VendorSpecific = { VendorIdentifier = 00-00-09 }, { 1 = " +
                        first + " }, { 2 = " + first.substr(3) +
                        " }\n"
                        "option VendorSpecific = { VendorIdentifier = 00-00-0A }, { 1 = 01 }\n");
    const std::string question = "The import of the boot file would not read these options as the document "
                                 "has them:\n\n43, VendorSpecific: joined with the option after it\n\n"
                                 "Create boot file anyway?\n";
    m_dialogs.answers.push_back(QMessageBox::No);
    m_dialogs.fileNames.push_back(path("out.bin"));
    m_window->fileGenerateBootfile();
    EXPECT_EQ(messages(), question);
    EXPECT_FALSE(QFile::exists(path("out.bin")));
    EXPECT_EQ(m_window->statusBar()->currentMessage(), "No boot file was written.");
    EXPECT_EQ(m_window->logView()->toPlainText().split('\n').last(), "No boot file was written.");
    m_dialogs.answers.push_back(QMessageBox::Yes);
    m_window->fileGenerateBootfile();
    EXPECT_EQ(messages(), question);
    EXPECT_TRUE(QFile::exists(path("out.bin")));
}

// A service class name is measured with the zero byte that ends it: the editor shows the length it takes
// and refuses 16 characters; one of 20 that a file holds opens, and Generate asks before it writes it,
// after Save and Open as before.
TEST_F(QCVornalixRules, AStringOfAnotherLengthIsRefusedByTheEditorAndAskedAboutAtGenerate) {
    const std::string body =
        "option NetworkAccess = 1\noption UpstreamServiceFlow = { ServiceFlowReference = 1 "
        "}, { ServiceClassName = \"up_gold_premium_plus\" }\n";
    open(kDocsis30, body);
    select(row("24/4"));
    QString hint;
    m_dialogs.editorHand = [&](tav::QCValueEditor& editor) {
        hint = editor.labelHint->text();
        editor.lineEditString->setText(QStringLiteral("abcdefghijklmnop"));
        editor.buttonOK->click();
        // The refusal stands over the editor, which stays open with the text typed.
        EXPECT_TRUE(editor.isVisible());
        editor.reject();
    };
    m_window->editValue();
    EXPECT_EQ(hint, "Length: 2 to 16 bytes, the closing zero byte included");
    EXPECT_EQ(messages(),
              "Cannot set the value of ServiceClassName (24/4): Value \"abcdefghijklmnop\" has 17 "
              "bytes, which ServiceClassName does not take. (ServiceClassName takes 2 to 16 bytes, "
              "the closing zero byte included.)\n");
    EXPECT_EQ(text(), body);

    const std::string question =
        "These values are outside what their definitions allow:\n\n24/4, ServiceClassName = "
        "\"up_gold_premium_plus\" (allowed: 2 to 16 bytes, the closing zero byte included)\n\nCreate boot "
        "file "
        "anyway?\n";
    m_dialogs.answers.push_back(QMessageBox::No);
    m_window->fileGenerateBootfile();
    EXPECT_EQ(messages(), question);
    EXPECT_FALSE(QFile::exists(path("out.bin")));
    EXPECT_EQ(savedAndOpened(), body);
    m_dialogs.answers.push_back(QMessageBox::Yes);
    m_dialogs.fileNames.push_back(path("out.bin"));
    m_window->fileGenerateBootfile();
    EXPECT_EQ(messages(), question);
    EXPECT_TRUE(QFile::exists(path("out.bin")));
}

// A vendor identifier is read with its line, before any expression is worked out: the value editor and
// Open refuse one typed as an expression, saying so.
TEST_F(QCVornalixRules, AVendorIdentifierTypedAsAnExpressionIsRefusedSayingWhy) {
    const std::string body = "option VendorSpecific = { VendorIdentifier = 00-10-95 }\n";
    open(kDocsis30, body);
    select(row("43/8"));
    m_dialogs.values = {"[0xFFFFFF]"};
    m_window->editValue();
    const std::string why = "VendorIdentifier is needed when the line is read, to know the vendor of the "
                            "options beside it; an expression is worked out only later.";
    EXPECT_EQ(messages(),
              "Cannot set the value of VendorIdentifier (43/8): Value [0xFFFFFF] is an expression, "
              "which VendorIdentifier does not take. (" +
                  why + ")\n");
    EXPECT_EQ(text(), body);

    m_files.write("expression.cfg", "generator=docsis-generic\nspec_name=" + std::string(kDocsis30) +
                                        "\n\noption VendorSpecific = { VendorIdentifier = [0xFFFFFF] }\n");
    m_dialogs.fileNames.push_back(path("expression.cfg"));
    m_window->fileOpen();
    EXPECT_EQ(messages(), "Cannot read 1 line of the document:\nLine 4: VendorSpecific: " + why + "\n");
}

// The real value editor refuses such an identifier as it refuses every text the document would refuse:
// over itself, still open with the text as typed, and the log keeps it.
TEST_F(QCVornalixRules, TheValueEditorRefusesAVendorIdentifierTypedAsAnExpressionWhileItIsOpen) {
    const std::string body = "option VendorSpecific = { VendorIdentifier = 00-10-95 }\n";
    open(kDocsis30, body);
    select(row("43/8"));
    const std::string refusal =
        "Cannot set the value of VendorIdentifier (43/8): Value [0xFFFFFF] is an expression, which "
        "VendorIdentifier does not take. (VendorIdentifier is needed when the line is read, to know the "
        "vendor "
        "of the options beside it; an expression is worked out only later.)";
    int opened = 0;
    m_dialogs.editorHand = [this, &opened, &refusal](tav::QCValueEditor& editor) {
        // An editor opened again is one that took the text and closed: cancelled, so that the test ends.
        if (++opened > 1) {
            editor.buttonCancel->click();
            return;
        }
        editor.lineEditString->selectAll();
        QTest::keyClicks(editor.lineEditString, "[0xFFFFFF]");
        QTest::keyClick(editor.lineEditString, Qt::Key_Return);
        EXPECT_TRUE(editor.isVisible());
        EXPECT_EQ(editor.value(), "[0xFFFFFF]");
        ASSERT_EQ(m_dialogs.shown.size(), 1u);
        EXPECT_EQ(m_dialogs.shown[0].text.toStdString(), refusal);
        EXPECT_EQ(m_dialogs.shown[0].parent, &editor);
        editor.buttonCancel->click();
    };

    m_window->editValue();

    EXPECT_EQ(opened, 1);
    EXPECT_EQ(m_window->logView()->toPlainText().split('\n').last().toStdString(), refusal);
    EXPECT_EQ(messages(), refusal + "\n");
    EXPECT_EQ(text(), body);
    EXPECT_EQ(m_window->isModified(), 0);
}

// ---- Smaller things ----

TEST_F(QCVornalixRules, TheFileDialogsProposeTheDocumentsOwnName) {
    open(kDocsis30, "option NetworkAccess = 1\n");
    m_window->fileSaveAs();
    EXPECT_EQ(m_dialogs.startDirectory, path("doc.cfg"));
    m_dialogs.fileNames.push_back(path("boot"));
    m_window->fileGenerateBootfile();
    EXPECT_EQ(m_dialogs.startDirectory, path("doc.bin"));
    // Without an extension, as Save As adds ".cfg".
    EXPECT_TRUE(QFile::exists(path("boot.bin")));
    EXPECT_FALSE(QFile::exists(path("boot")));
    m_dialogs.printFile = path("printed.pdf");
    m_window->filePrint();
    EXPECT_EQ(m_dialogs.proposedPrintFile, path("doc.pdf"));
}

TEST_F(QCVornalixRules, AMacAddressOfSingleDigitsIsSixBytes) {
    open(kDocsis30, "option NetworkAccess = 1\noption CpeMacAddress = 00-11-22-33-44-55\n");
    select(row("14"));
    QString refusal;
    m_dialogs.editorHand = [&refusal](tav::QCValueEditor& editor) {
        editor.lineEditString->setFocus();
        editor.lineEditString->selectAll();
        QTest::keyClicks(editor.lineEditString, "0:1:2:3:4:a");
        // A refusal would come as a box of its own; it is taken down so that the test fails, not hangs.
        QTimer::singleShot(0, &editor, [&refusal] {
            if (auto* box = qobject_cast<QMessageBox*>(QApplication::activeModalWidget())) {
                refusal = box->text();
                box->accept();
            }
        });
        QTest::keyClick(editor.lineEditString, Qt::Key_Return);
        if (editor.isVisible())
            editor.reject();
    };
    m_window->editValue();
    EXPECT_EQ(refusal, "");
    EXPECT_EQ(messages(), "");
    EXPECT_EQ(text(), "option NetworkAccess = 1\noption CpeMacAddress = 00-01-02-03-04-0A\n");
    EXPECT_EQ(m_window->isModified(), 1);
}

// An option holding an expression is edited as what its tag takes: the editor names the type and shows the
// definition's range, not those of the expression.
TEST_F(QCVornalixRules, TheEditorOfAnExpressionShowsWhatItsTagTakes) {
    open(kDocsis30, "option NetworkAccess = [1]\n");
    select(row("3"));
    QString title;
    QString hint;
    QString shown;
    m_dialogs.editorHand = [&](tav::QCValueEditor& editor) {
        title = editor.windowTitle();
        hint = editor.labelHint->text();
        shown = editor.value();
        editor.reject();
    };
    m_window->editValue();
    EXPECT_EQ(title, "NetworkAccess (unsigned 8-bit integer)");
    EXPECT_EQ(hint, "Range: 0 to 1");
    EXPECT_EQ(shown, "[1]");
    EXPECT_EQ(messages(), "");
    EXPECT_EQ(m_window->isModified(), 0);
}

// The chooser offers a control option as any other; it goes in without the value editor, as a container
// does, and saves and opens as it shows.
TEST_F(QCVornalixRules, AControlOptionTheChooserOffersGoesIn) {
    const std::string vendor = "option VendorSpecific = { VendorIdentifier = FF-FF-FF }, { L2VPNEncoding = { "
                               "VPNIdentifier = 01-02-03-04 }";
    open(kDocsis30, "option NetworkAccess = 1\n" + vendor + " }\n");
    insert(row("43/5"), "43/5/2");
    insert(row("43/5/2"), "43/5/2/1");

    EXPECT_EQ(messages(), "");
    EXPECT_TRUE(m_dialogs.edited.empty());
    QTreeWidgetItem* other = tree()->currentItem();
    ASSERT_NE(other, nullptr);
    EXPECT_EQ((other->text(0) + "|" + other->text(1) + "|" + other->text(2)).toStdString(),
              "43/5/2/1|ServiceMultiplexingValueOther|");
    EXPECT_FALSE(action("editValueAction")->isEnabled());
    const std::string expected = "option NetworkAccess = 1\n" + vendor +
                                 ", { NSIEncapsulation = { ServiceMultiplexingValueOther =  } } }\n";
    EXPECT_EQ(text(), expected);
    EXPECT_EQ(savedAndOpened(), expected);
    EXPECT_EQ(messages(), "");
}

TEST_F(QCVornalixRules, AcceptingTheSameValueLeavesTheDocumentUnmodified) {
    open(kDocsis30, "option NetworkAccess = 1\noption CpeMacAddress = 00-11-22-33-44-55\n");
    editValue("3", "1");
    editValue("14", "00:11:22:33:44:55");
    EXPECT_EQ(messages(), "");
    EXPECT_EQ(m_window->isModified(), 0);
}

} // namespace

// QCValueEditorTest.cpp - the value editor: pages by property type, several values, list commands, files.
#include "dhcp_ui/QCValueEditor.h"

#include "dhcp_ui/QCAdvancedEditor.h"
#include "dhcp_ui/QCBooleanEntry.h"
#include "dhcp_ui/QCETreeWidget.h"
#include "dhcp_ui/QCIntegerEntry.h"
#include "dhcp_ui/QCTimespanEntry.h"
#include "standard/CMessage.h"
#include "standard/CThrowSite.h"
#include "support/CaseName.h"
#include "support/TempDir.h"

#include <QApplication>
#include <QCheckBox>
#include <QLineEdit>
#include <QMessageBox>
#include <QPushButton>
#include <QRadioButton>
#include <QStackedWidget>
#include <QTimer>
#include <QToolButton>

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <limits>
#include <optional>
#include <ostream>
#include <string>
#include <utility>
#include <vector>

using tav::CPropertyAttributes;
using tav::CPropertyType;
using tav::QCValueEditor;

namespace {

// multiple passes 5 instead of 1 as the sixth argument; the tests below use that to get an arrayed
// property whose value the editor splits into a list.
CPropertyAttributes attributes(int32_t type, bool multiple = false, const std::string& defaultValue = "") {
    return CPropertyAttributes(CPropertyType(type), "n", "n", "", defaultValue, multiple ? 5 : 1, 1);
}

// Pages are told apart by the object name of the stacked widget's current page, such as
// "pageString".
QString page(const QCValueEditor& editor) {
    return editor.stackedWidget->currentWidget()->objectName();
}

// The list is found among the editor's children by its object name, so these helpers depend on the
// name "treeMultiple".
tav::QCETreeWidget* list(const QCValueEditor& editor) {
    return editor.findChild<tav::QCETreeWidget*>("treeMultiple");
}

QPushButton* button(const QCValueEditor& editor, const char* name) {
    return editor.findChild<QPushButton*>(name);
}

// Texts are read from column 0 in list order and keep any leading space a split leaves, as in "
// 2".
QStringList items(const QCValueEditor& editor) {
    QStringList texts;
    for (int i = 0; i < list(editor)->topLevelItemCount(); ++i)
        texts << list(editor)->topLevelItem(i)->text(0);
    return texts;
}

/// Closes the next modal message box and hands back its text.
void closeNextMessageBox(QString* text) {
    // The zero timer fires inside the event loop of the modal box that the next call opens, so the
    // box is the active modal widget by then; accepting it ends that loop and lets the call
    // return.
    QTimer::singleShot(0, [text] {
        auto* box = qobject_cast<QMessageBox*>(QApplication::activeModalWidget());
        ASSERT_NE(box, nullptr);
        *text = box->text();
        box->accept();
    });
}

// Each case gives a property type, the object name of the page it should open, and whether the
// load-file button is shown.
struct PageCase {
    std::string name;
    int32_t type;
    const char* page;
    bool loadFileShown;
};

// gtest prints a parameter through PrintTo, so failures name the case instead of dumping its
// bytes.
void PrintTo(const PageCase& c, std::ostream* out) {
    *out << c.name;
}

class ValueEditorPage : public testing::TestWithParam<PageCase> {};

} // namespace

// Each type picks its page; only HexStore shows the load-file button, only Password hides what is
// typed, and a single-valued property never offers the multiview button.
TEST_P(ValueEditorPage, TypeChoosesThePage) {
    const PageCase& c = GetParam();
    const QCValueEditor editor(nullptr, attributes(c.type));
    EXPECT_EQ(page(editor), c.page);
    EXPECT_EQ(!editor.buttonLoadFile->isHidden(), c.loadFileShown);
    EXPECT_EQ(editor.lineEditString->echoMode(),
              c.type == CPropertyType::Password ? QLineEdit::Password : QLineEdit::Normal);
    EXPECT_TRUE(editor.buttonMultiview->isHidden());
}

// UInteger shares the integer page, while Time, Password, HexStore, IPAddress and Groups have no
// page of their own and use the text page.
const PageCase kPageCases[] = {
    {"Boolean", CPropertyType::Boolean, "pageBoolean", false},
    {"Integer", CPropertyType::Integer, "pageInteger", false},
    {"UInteger", CPropertyType::UInteger, "pageInteger", false},
    {"Float", CPropertyType::Float, "pageFloat", false},
    {"String", CPropertyType::String, "pageString", false},
    {"Timespan", CPropertyType::Timespan, "pageTimespan", false},
    {"Time", CPropertyType::Time, "pageString", false},
    {"Password", CPropertyType::Password, "pageString", false},
    {"HexStore", CPropertyType::HexStore, "pageString", true},
    {"IPAddress", CPropertyType::IPAddress, "pageString", false},
    {"Groups", CPropertyType::Groups, "pageString", false},
};

INSTANTIATE_TEST_SUITE_P(Types, ValueEditorPage, testing::ValuesIn(kPageCases), tav::test::CaseName());

// Without an arrayed property the comma inside the quotes is not a separator, and only the spaces
// around the value are trimmed: " \"a, b\" " comes back as "\"a, b\"".
TEST(QCValueEditor, NonArrayedValueIsNotSplit) {
    QCValueEditor editor(nullptr, attributes(CPropertyType::String));
    editor.setValue(" \"a, b\" ");
    EXPECT_EQ(editor.value(), "\"a, b\"");
    EXPECT_FALSE(editor.multiview());
}

TEST(QCValueEditor, ArrayedValuesFillTheListAndComeBackUnchanged) {
    QCValueEditor editor(nullptr, attributes(CPropertyType::UInteger, true));
    // The editor is shown because a widget whose parent is hidden is never visible, and the test
    // checks that the advanced panel is visible.
    editor.show();
    editor.setValue("1, 2, 3");
    EXPECT_TRUE(editor.multiview());
    EXPECT_TRUE(editor.findChild<tav::QCAdvancedEditor*>()->isVisible());
    // Splitting keeps the space after each comma inside the next item, so joining with ","
    // rebuilds "1, 2, 3" exactly; the Add button becomes the default so Enter adds to the list.
    EXPECT_EQ(items(editor), QStringList({"1", " 2", " 3"}));
    EXPECT_EQ(editor.value(), "1, 2, 3");
    EXPECT_EQ(editor.buttonMultiview->text(), "<<&Single");
    EXPECT_TRUE(button(editor, "buttonAdd")->isDefault());
}

TEST(QCValueEditor, CommasInsideQuotesAndBracketsDoNotSplit) {
    // Commas inside double quotes, even after an escaped quote, and inside brackets do not split;
    // an empty text gives one empty item, not an empty list.
    EXPECT_EQ(QCValueEditor::splitValues(R"("a,\"b", [1, 2],c)"),
              QStringList({R"("a,\"b")", " [1, 2]", "c"}));
    EXPECT_EQ(QCValueEditor::splitValues(""), QStringList({""}));
}

TEST(QCValueEditor, ListIsClearedAndDefaultOnlyFillsAnEmptyValue) {
    // The default "7, 8" fills the list at construction, and a later value replaces the list
    // instead of adding to it.
    QCValueEditor editor(nullptr, attributes(CPropertyType::Integer, true, "7, 8"));
    EXPECT_EQ(items(editor), QStringList({"7", " 8"}));
    editor.setValue("1,2");
    EXPECT_EQ(items(editor), QStringList({"1", "2"}));
    editor.setValue("5");
    EXPECT_FALSE(editor.multiview());
    EXPECT_EQ(editor.value(), "5");
    editor.setValue("");
    // Only an empty value brings the default back.
    EXPECT_EQ(editor.value(), "7, 8");
}

TEST(QCValueEditor, SingleArrayedValueKeepsThePanelClosed) {
    QCValueEditor editor(nullptr, attributes(CPropertyType::Integer, true));
    editor.setValue("4");
    EXPECT_FALSE(editor.multiview());
    // One value leaves the panel closed but still offers the button; before the panel is first
    // opened the button reads "&Advanced>>", and after it has been opened and closed it reads
    // "&Multiple>>".
    EXPECT_FALSE(editor.buttonMultiview->isHidden());
    EXPECT_EQ(editor.buttonMultiview->text(), "&Advanced>>");
    editor.buttonMultiview->click();
    EXPECT_TRUE(editor.multiview());
    EXPECT_EQ(editor.value(), "4");
    editor.buttonMultiview->click();
    EXPECT_EQ(editor.buttonMultiview->text(), "&Multiple>>");
    EXPECT_TRUE(editor.buttonOK->isDefault());
}

TEST(QCValueEditor, BooleanTextsChooseTheRadioButton) {
    QCValueEditor editor(nullptr, attributes(CPropertyType::Boolean));
    // "TRUE" gives true regardless of case, "yes" gives false, and an empty text selects true.
    for (const auto& [text, expected] : {std::pair{"TRUE", "true"}, {"yes", "false"}, {"", "true"}}) {
        editor.setValue(text);
        EXPECT_EQ(editor.value(), expected) << text;
    }
}

TEST(QCValueEditor, ExpressionStaysOnTheTextPage) {
    for (int32_t type : {CPropertyType::Boolean, CPropertyType::Integer, CPropertyType::Timespan}) {
        QCValueEditor editor(nullptr, attributes(type));
        // A bracketed expression cannot go on a boolean, integer or timespan page, so it stays on
        // the text page and comes back word for word.
        editor.setValue("[ $now() + 5 ]");
        EXPECT_EQ(page(editor), "pageString") << type;
        EXPECT_EQ(editor.value(), "[ $now() + 5 ]") << type;
    }
}

TEST(QCValueEditor, UnsignedValuesKeepTheirFullRange) {
    CPropertyAttributes u32 = attributes(CPropertyType::UInteger);
    u32.setMinimum(0);
    // 4294967295 is above what an int spin box holds, yet the test expects it to come back digit
    // for digit.
    u32.setMaximum(-1);
    QCValueEditor editor32(nullptr, u32);
    editor32.setValue("4294967295");
    EXPECT_EQ(editor32.value(), "4294967295");

    CPropertyAttributes u64 = attributes(CPropertyType::UInteger);
    // The full uint64_t range still opens the integer page, and its top value 18446744073709551615
    // is kept exactly rather than being sent to the text page.
    u64.setUnsignedBounds(0, std::numeric_limits<uint64_t>::max());
    QCValueEditor editor64(nullptr, u64);
    editor64.setValue("18446744073709551615");
    EXPECT_EQ(page(editor64), "pageInteger");
    EXPECT_EQ(editor64.value(), "18446744073709551615");
}

TEST(QCValueEditor, ValueOutsideTheRangeIsShownAsText) {
    CPropertyAttributes u8 = attributes(CPropertyType::UInteger);
    u8.setMinimum(0);
    u8.setMaximum(255);
    u8.setUnit("ms");
    QCValueEditor editor(nullptr, u8);
    // The unit follows the number in the spin box, so the start value 0 shows as "0 ms".
    EXPECT_EQ(editor.spinBox->text(), "0 ms");
    // 300 is above the maximum of 255, so the value is moved to the text page unchanged; 255 is in
    // range and goes back to the integer page.
    editor.setValue("300");
    EXPECT_EQ(page(editor), "pageString");
    EXPECT_EQ(editor.value(), "300");
    editor.setValue("255");
    EXPECT_EQ(page(editor), "pageInteger");
    EXPECT_EQ(editor.spinBox->text(), "255 ms");
}

TEST(QCValueEditor, TimespanInfiniteThenSeconds) {
    QCValueEditor editor(nullptr, attributes(CPropertyType::Timespan));
    editor.setValue("infinite");
    EXPECT_TRUE(editor.widgetTimespan->checkInfinite->isChecked());
    EXPECT_EQ(editor.value(), "infinite");
    editor.setValue("3725");
    // A finite span comes back as a plain count of seconds, so 3725 is not written as hours and
    // minutes.
    EXPECT_EQ(editor.value(), "3725");
}

TEST(QCValueEditor, ListCommandsAddEditDeleteAndMove) {
    QCValueEditor editor(nullptr, attributes(CPropertyType::String, true));
    editor.setMultiview(true);
    // Adding while the line is empty adds nothing.
    button(editor, "buttonAdd")->click();
    EXPECT_TRUE(items(editor).isEmpty());
    for (const char* text : {"a", "b", "c"}) {
        editor.lineEditString->setText(text);
        button(editor, "buttonAdd")->click();
    }
    // Each add empties the line, and the value joins the items with "," without spaces.
    EXPECT_TRUE(editor.lineEditString->text().isEmpty());
    EXPECT_EQ(editor.value(), "a,b,c");
    EXPECT_FALSE(button(editor, "buttonDelete")->isEnabled());

    list(editor)->setCurrentItem(list(editor)->topLevelItem(0));
    EXPECT_TRUE(button(editor, "buttonDelete")->isEnabled());
    // The down button moves the current item a below b.
    button(editor, "toolDown")->click();
    EXPECT_EQ(items(editor), QStringList({"b", "a", "c"}));
    // Edit takes the current item back into the line for editing, removes it from the list, and
    // makes the item below it, c, current.
    button(editor, "buttonEdit")->click();
    EXPECT_EQ(editor.lineEditString->text(), "a");
    EXPECT_EQ(items(editor), QStringList({"b", "c"}));
    EXPECT_EQ(list(editor)->currentItem()->text(0), "c");
    button(editor, "buttonDelete")->click();
    EXPECT_EQ(items(editor), QStringList({"b"}));

    // Delete works on selected items, so with b no longer selected the click removes nothing.
    list(editor)->topLevelItem(0)->setSelected(false);
    button(editor, "buttonDelete")->click();
    EXPECT_EQ(items(editor), QStringList({"b"}));
}

TEST(QCValueEditor, LoadsAFileAsHexText) {
    const tav::test::TempDir dir;
    QCValueEditor editor(nullptr, attributes(CPropertyType::HexStore));
    ASSERT_TRUE(
        editor.loadBinaryFile(QString::fromStdString(dir.write("key.bin", std::string("\x01\xAB\x00", 3)))));
    EXPECT_EQ(editor.value(), "01-AB-00");
    ASSERT_TRUE(
        editor.loadBinaryFile(QString::fromStdString(dir.write("full.bin", std::string(8192, '\x7f')))));
    // 8192 bytes are still taken: 16384 digits plus 8191 dashes make 24575, which is 8192 * 3 - 1.
    EXPECT_EQ(editor.value().size(), 8192 * 3 - 1);
}

TEST(QCValueEditor, RefusesAFileLargerThanItTakes) {
    const tav::test::TempDir dir;
    QCValueEditor editor(nullptr, attributes(CPropertyType::HexStore));
    editor.setValue("01");
    // 10000 bytes is more than the 8192 the editor takes.
    const QString path = QString::fromStdString(dir.write("big.bin", std::string(10000, 'x')));
    QString message;
    // With no report set, the failure appears in a modal message box, which the timer closes and
    // reads.
    closeNextMessageBox(&message);
    EXPECT_FALSE(editor.loadBinaryFile(path));
    EXPECT_EQ(message, QString("Cannot read file '%1'. (The file is larger than 8192 bytes.)").arg(path));
    // A refused file leaves the earlier value as it was.
    EXPECT_EQ(editor.value(), "01");

    closeNextMessageBox(&message);
    EXPECT_FALSE(editor.loadBinaryFile(path + ".missing"));
    EXPECT_EQ(message,
              QString("Cannot open file '%1.missing' for reading. (No such file or directory.)").arg(path));
}

struct LoadFailureCase {
    const char* name;
    /// Makes what the editor is to load in the directory and answers its path.
    std::string (*make)(const tav::test::TempDir& dir);
    /// The system's reason the editor gives.
    const char* reason;
    /// The file is meant to be unreadable, which it is not for a user whom the system lets read any file.
    bool unreadable = false;
};

void PrintTo(const LoadFailureCase& c, std::ostream* out) {
    *out << c.name;
}

class QCValueEditorLoadFailure : public testing::TestWithParam<LoadFailureCase> {};

// A file the editor cannot load says why in the system's words, as Open says it, and leaves the page.
TEST_P(QCValueEditorLoadFailure, GivesTheSystemsReason) {
    const LoadFailureCase& c = GetParam();
    const tav::test::TempDir dir;
    const std::string path = c.make(dir);
    // A user allowed to read any file can open a mode-000 file, and the permission failure cannot
    // occur for that user.
    if (c.unreadable && std::ifstream(path).is_open())
        GTEST_SKIP() << path << " of mode 000 is readable here (the user may read any file)";
    QCValueEditor editor(nullptr, attributes(CPropertyType::HexStore));
    editor.setValue("01");
    QStringList told;
    // A report set on the editor takes its failures in place of a message box, so no modal loop
    // blocks the test and every text is collected.
    editor.setReport([&told](QWidget*, const QString& text) { told << text; });

    EXPECT_FALSE(editor.loadBinaryFile(QString::fromStdString(path)));

    // Joining the collected texts shows any extra message, so exactly one report is expected.
    EXPECT_EQ(told.join("\n").toStdString(),
              "Cannot open file '" + path + "' for reading. (" + c.reason + ")");
    EXPECT_EQ(editor.value(), "01");
}

const LoadFailureCase kLoadFailures[] = {
    {"MissingFile", [](const tav::test::TempDir& dir) { return dir.path() + "/absent.bin"; },
     "No such file or directory."},
    {"FileOfMode000",
     [](const tav::test::TempDir& dir) {
         // The file gets one byte and then loses every permission bit.
         const std::string path = dir.write("locked.bin", "\x01");
         std::filesystem::permissions(path, std::filesystem::perms::none);
         return path;
     },
     "Permission denied.", true},
    {"Directory", [](const tav::test::TempDir& dir) { return dir.mkdir("dir"); }, "Is a directory."},
    // A device or a pipe may be read without end, or wait for a writer that never comes.
    {"Device", [](const tav::test::TempDir&) { return std::string("/dev/null"); }, "Not a regular file."},
};
INSTANTIATE_TEST_SUITE_P(Files, QCValueEditorLoadFailure, testing::ValuesIn(kLoadFailures),
                         tav::test::CaseName());

// The one who runs the editor tells its failures where it keeps what it tells: no box of the editor's.
TEST(QCValueEditor, TellsItsOwnFailuresThroughTheReportGiven) {
    const tav::test::TempDir dir;
    QCValueEditor editor(nullptr, attributes(CPropertyType::HexStore));
    std::vector<std::pair<const QWidget*, QString>> told;
    editor.setReport([&told](QWidget* over, const QString& text) { told.emplace_back(over, text); });
    // This check never returns a value; it always throws through tav::raise, so accept() reports
    // the failure.
    editor.setValueCheck([](QWidget*, const std::string&) -> bool {
        tav::raise(TAV_MODULE_STATIC_SITE("dhcp_ui_tests", "check"), tav::CMessage("Refused."),
                   tav::CMessage("Why."));
    });
    const QString path = QString::fromStdString(dir.write("big.bin", std::string(10000, 'x')));

    EXPECT_FALSE(editor.loadBinaryFile(path));
    EXPECT_FALSE(editor.loadBinaryFile(path + ".missing"));
    // accept() runs the value check before closing; the thrown failure reaches the report as
    // "Refused. (Why.)", the message followed by its reason in parentheses.
    editor.accept();

    const std::vector<std::pair<const QWidget*, QString>> expected = {
        {&editor, QString("Cannot read file '%1'. (The file is larger than 8192 bytes.)").arg(path)},
        {&editor,
         QString("Cannot open file '%1.missing' for reading. (No such file or directory.)").arg(path)},
        {&editor, "Refused. (Why.)"}};
    // All three reports name the editor as the widget to show them over.
    EXPECT_EQ(told, expected);
    // After the check fails, the dialog's result is not Accepted.
    EXPECT_NE(editor.result(), QDialog::Accepted);
}

namespace {

struct CheckCase {
    std::string name;
    /// What the check answers for the text; it throws "Refused. (Why.)" where it answers nothing.
    std::optional<bool> answer;
    bool accepted;
    /// The box the editor shows over itself; empty for none.
    QString box;
};

void PrintTo(const CheckCase& c, std::ostream* out) {
    *out << c.name;
}

class ValueEditorCheck : public testing::TestWithParam<CheckCase> {};

} // namespace

// The check takes the text, refuses it having told why itself (no box of the editor's), or throws the
// failure whose text the editor shows; a refused text keeps the editor open.
TEST_P(ValueEditorCheck, TakesTheTextOrKeepsTheEditorOpen) {
    const CheckCase& c = GetParam();
    QCValueEditor editor(nullptr, attributes(CPropertyType::String));
    editor.setValue("abc");
    const QWidget* checkedIn = nullptr;
    std::string checked;
    // The check records the widget and text it is given, so the test can confirm that the editor
    // passes itself and the current text.
    editor.setValueCheck([&c, &checkedIn, &checked](QWidget* over, const std::string& text) {
        checkedIn = over;
        checked = text;
        if (!c.answer)
            tav::raise(TAV_MODULE_STATIC_SITE("dhcp_ui_tests", "check"), tav::CMessage("Refused."),
                       tav::CMessage("Why."));
        return *c.answer;
    });
    // The editor is shown so that its visibility after accept() shows whether it closed.
    editor.show();
    QString box;
    // The timer is queued before accept() so it can catch a box shown during the check; with no
    // box it finds nothing and leaves box empty.
    QTimer::singleShot(0, [&box] {
        if (auto* shown = qobject_cast<QMessageBox*>(QApplication::activeModalWidget())) {
            box = shown->text();
            shown->accept();
        }
    });

    editor.accept();
    // Processing events runs the timer when no modal box has run it already.
    QCoreApplication::processEvents();

    EXPECT_EQ(checkedIn, &editor);
    EXPECT_EQ(checked, "abc");
    EXPECT_EQ(editor.result() == QDialog::Accepted, c.accepted);
    EXPECT_EQ(editor.isVisible(), !c.accepted);
    EXPECT_EQ(box, c.box);
    // Neither taking nor refusing the text changes the value in the editor.
    EXPECT_EQ(editor.value(), "abc");
}

const CheckCase kCheckCases[] = {
    {"Taken", true, true, ""},
    {"RefusedAndToldByTheCheck", false, false, ""},
    {"RefusedByAFailure", std::nullopt, false, "Refused. (Why.)"},
};
INSTANTIATE_TEST_SUITE_P(Answers, ValueEditorCheck, testing::ValuesIn(kCheckCases), tav::test::CaseName());

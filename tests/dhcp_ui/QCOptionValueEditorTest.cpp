// QCOptionValueEditorTest.cpp - the value editor opened on option definitions: pages, ranges, lists, runs.
#include "dhcp_ui/QCOptionValueEditor.h"

#include "dhcp_base/COptionAttributes.h"
#include "dhcp_ui/COptionAttributeConverter.h"
#include "dhcp_ui/QCETreeWidget.h"
#include "dhcp_ui/QCIntegerEntry.h"
#include "dhcp_ui/QCValueEditor.h"
#include "support/CaseName.h"
#include "support/ExpectException.h"

#include <QApplication>
#include <QLabel>
#include <QLineEdit>
#include <QMessageBox>
#include <QPushButton>
#include <QStackedWidget>
#include <QTest>
#include <QTimer>

#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <utility>
#include <vector>

using tav::COptionAttributeConverter;
using tav::COptionAttributes;
using tav::QCOptionValueEditor;
using tav::QCValueEditor;

namespace {

// Every definition here sits under tag 3 and is named Sample, so titles and refusals read "Sample"
// unless a test renames it. The signed and arrayed flags and the default value go on the element
// attributes; the default is empty unless one is given.
COptionAttributes definition(int32_t type, bool isSigned = false, bool arrayed = false,
                             const std::string& defaultValue = "") {
    COptionAttributes d(tav::CTagPath(uint32_t{3}));
    d.setType(tav::COptionType(type));
    d.setName("Sample");
    d.setDefaultValue(defaultValue);
    d.elementAttributes().setSigned(isSigned);
    d.elementAttributes().setArrayed(arrayed);
    return d;
}

// Gives the object name of the page the stack shows, such as "pageInteger", "pageString",
// "pageBoolean" or "pageTimespan", so the cases can name pages as text.
QString page(const QCValueEditor& editor) {
    return editor.stackedWidget->currentWidget()->objectName();
}

// Gives the number of rows in the list of multiple values. The round trips expect 0 whenever the
// text is not split into a list.
int listSize(const QCValueEditor& editor) {
    return editor.findChild<tav::QCETreeWidget*>("treeMultiple")->topLevelItemCount();
}

/// Runs the action on the value editor as soon as its modal loop has started.
void onModalEditor(const std::function<void(QCValueEditor&)>& action) {
    // A zero-delay shot fires only once an event loop runs, here the modal loop of the run that
    // follows. The action must therefore be queued before runValueEditor is called. If no value
    // editor is modal, the ASSERT leaves the lambda without closing anything.
    QTimer::singleShot(0, [action] {
        auto* editor = qobject_cast<QCValueEditor*>(QApplication::activeModalWidget());
        ASSERT_NE(editor, nullptr);
        action(*editor);
    });
}

// One round trip: the type and flags that build the definition, the text to set, the page
// expected, and how many list rows the text splits into, where 0 means no list view.
struct RoundTripCase {
    std::string name;
    int32_t optionType;
    bool isSigned;
    bool arrayed;
    const char* text;
    const char* page;
    int listed;
};

// Prints only the case name, so a failure message names the case instead of dumping the struct.
void PrintTo(const RoundTripCase& c, std::ostream* out) {
    *out << c.name;
}

// Each value is shown and read back without a change: a value the type's page cannot hold goes to the
// text page instead of being cut, zeroed or replaced by false.
const RoundTripCase kRoundTripCases[] = {
    {"Unsigned8Top", tav::OPTION_8BIT, false, false, "255", "pageInteger", 0},
    {"Unsigned8TooWide", tav::OPTION_8BIT, false, false, "256", "pageString", 0},
    {"Signed8Bottom", tav::OPTION_8BIT, true, false, "-128", "pageInteger", 0},
    {"Unsigned24Top", tav::OPTION_24BIT, false, false, "16777215", "pageInteger", 0},
    {"Unsigned24TooWide", tav::OPTION_24BIT, false, false, "16777216", "pageString", 0},
    {"Unsigned32Top", tav::OPTION_32BIT, false, false, "4294967295", "pageInteger", 0},
    {"Signed32Bottom", tav::OPTION_32BIT, true, false, "-2147483648", "pageInteger", 0},
    {"Signed64Bottom", tav::OPTION_64BIT, true, false, "-9223372036854775808", "pageInteger", 0},
    {"Unsigned64Top", tav::OPTION_64BIT, false, false, "18446744073709551615", "pageInteger", 0},
    {"IntegerExpression", tav::OPTION_8BIT, false, false, "[ $x + 1 ]", "pageString", 0},
    {"BooleanExpression", tav::OPTION_BOOLEAN, false, false, "[ $x == 2 ]", "pageString", 0},
    {"TimeExpression", tav::OPTION_TIME, false, false, "[ $now() ]", "pageString", 0},
    {"BooleanFalse", tav::OPTION_BOOLEAN, false, false, "false", "pageBoolean", 0},
    {"TimeInfinite", tav::OPTION_TIME, false, false, "infinite", "pageTimespan", 0},
    {"TimeSeconds", tav::OPTION_TIME, false, false, "3725", "pageTimespan", 0},
    {"ByteSequence", tav::OPTION_BYTE_SEQUENCE, false, false, "01-AB-FF", "pageString", 0},
    {"SingleStringKeepsItsCommas", tav::OPTION_STRING, false, false, R"("a, b", "c")", "pageString", 0},
    {"ArrayedStringsSplitOutsideQuotes", tav::OPTION_STRING, false, true, R"("a, b", "c")", "pageString", 2},
    {"ArrayedIntegers", tav::OPTION_16BIT, false, true, "1, 2, 3", "pageInteger", 3},
    {"ArrayedExpressionIsOneValue", tav::OPTION_16BIT, false, true, "[ $f(1, 2) ]", "pageString", 0},
    {"ArrayedAddresses", tav::OPTION_IPADDRESS, false, true, "10.0.0.1, 10.0.0.2", "pageString", 2},
};

class OptionValueRoundTrip : public testing::TestWithParam<RoundTripCase> {};

} // namespace

TEST_P(OptionValueRoundTrip, ValueComesBackUnchanged) {
    const RoundTripCase& c = GetParam();
    // The definition reaches the editor only through its conversion to property attributes, as in
    // the dialog.
    QCValueEditor editor(nullptr, COptionAttributeConverter::toPropertyAttributes(
                                      definition(c.optionType, c.isSigned, c.arrayed)));
    editor.setValue(c.text);
    // For example, "256" on an unsigned 8-bit definition must land on pageString because the
    // integer page tops out at 255. value() must still give back "256".
    EXPECT_EQ(page(editor), c.page);
    // The list view is expected exactly when the text splits into rows. "[ $f(1, 2) ]" stays one
    // value despite its comma, while "1, 2, 3" gives 3 rows.
    EXPECT_EQ(editor.multiview(), c.listed > 0);
    EXPECT_EQ(listSize(editor), c.listed);
    EXPECT_EQ(editor.value(), c.text);
}

INSTANTIATE_TEST_SUITE_P(Definitions, OptionValueRoundTrip, testing::ValuesIn(kRoundTripCases),
                         tav::test::CaseName());

// The definition's 32-bit unsigned range, 0 to 4294967295, goes past the range of a plain int. The
// unit "s" is shown after a space in the entry's text, but value() gives the bare number:
// 4000000000 stepped once gives "4000000001".
TEST(QCOptionValueEditor, IntegerPageTakesTheTypesRangeAndUnit) {
    COptionAttributes d = definition(tav::OPTION_32BIT);
    d.elementAttributes().setUnit("s");
    QCValueEditor editor(nullptr, COptionAttributeConverter::toPropertyAttributes(d));
    EXPECT_EQ(editor.spinBox->minimumText(), "0");
    EXPECT_EQ(editor.spinBox->maximumText(), "4294967295");
    editor.setValue("4000000000");
    EXPECT_EQ(editor.spinBox->text(), "4000000000 s");
    editor.spinBox->stepBy(1);
    EXPECT_EQ(editor.value(), "4000000001");
}

// The default "1, 2" stands in only for an empty value. "3, 4" lists its own 2 rows, the empty
// text then brings back the default, and "9" alone switches the list view off.
TEST(QCOptionValueEditor, DefaultFillsOnlyAnEmptyValueAndTheListStartsAfresh) {
    QCValueEditor editor(nullptr, COptionAttributeConverter::toPropertyAttributes(
                                      definition(tav::OPTION_8BIT, false, true, "1, 2")));
    editor.setValue("3, 4");
    EXPECT_EQ(listSize(editor), 2);
    EXPECT_EQ(editor.value(), "3, 4");
    editor.setValue("");
    EXPECT_EQ(editor.value(), "1, 2");
    editor.setValue("9");
    EXPECT_FALSE(editor.multiview());
    EXPECT_EQ(editor.value(), "9");
}

TEST(QCOptionValueEditor, AcceptedRunHandsBackTheEditedText) {
    QString edited = "untouched";
    // The editor opens on the text passed in. The action checks it, enters one less, and presses
    // OK.
    onModalEditor([](QCValueEditor& editor) {
        EXPECT_EQ(editor.value(), "4294967295");
        editor.spinBox->setValueText("4294967294");
        editor.buttonOK->click();
    });
    // An accepted run returns true and writes the edited text over "untouched".
    EXPECT_TRUE(
        QCOptionValueEditor::runValueEditor(nullptr, definition(tav::OPTION_32BIT), "4294967295", edited));
    EXPECT_EQ(edited, "4294967294");
}

TEST(QCOptionValueEditor, AcceptedRunKeepsAnExpression) {
    QString edited;
    // An expression on a boolean option opens on the text page, and OK hands it back unchanged.
    onModalEditor([](QCValueEditor& editor) { editor.buttonOK->click(); });
    EXPECT_TRUE(
        QCOptionValueEditor::runValueEditor(nullptr, definition(tav::OPTION_BOOLEAN), "[ $on ]", edited));
    EXPECT_EQ(edited, "[ $on ]");
}

TEST(QCOptionValueEditor, CancelledRunLeavesTheTextAlone) {
    QString edited = "untouched";
    // Cancelling after an edit must not leak the edit: the run returns false and edited keeps its
    // old text.
    onModalEditor([](QCValueEditor& editor) {
        editor.lineEditString->setText("changed");
        editor.buttonCancel->click();
    });
    EXPECT_FALSE(
        QCOptionValueEditor::runValueEditor(nullptr, definition(tav::OPTION_STRING), "\"x\"", edited));
    EXPECT_EQ(edited, "untouched");
}

TEST(QCOptionValueEditor, ContainerIsRefusedBeforeAnEditorOpens) {
    QString edited = "untouched";
    // Should an editor open after all, it is closed so that the failure shows instead of a hang.
    QTimer::singleShot(0, [] {
        if (auto* editor = qobject_cast<QCValueEditor*>(QApplication::activeModalWidget())) {
            ADD_FAILURE() << "an editor opened";
            editor->reject();
        }
    });
    // A subencoded option is refused by a throw with this message. edited is untouched because no
    // editor ran.
    EXPECT_THROW_TEXT(
        QCOptionValueEditor::runValueEditor(nullptr, definition(tav::OPTION_SUBENCODED), "", edited),
        "Cannot convert option type 'subencoded' to an editor type.", "Invalid option type.");
    EXPECT_EQ(edited, "untouched");
    // Runs the timer queued above inside this test, so that it cannot fire during a later one.
    QApplication::processEvents();
}

namespace {

// An 8-bit unsigned option narrowed by its definition to 0..1. The tests below expect that range,
// not the type's 0..255, in the hint, the entry bounds and every refusal.
COptionAttributes networkAccess() {
    COptionAttributes d = definition(tav::OPTION_8BIT);
    d.setName("NetworkAccess");
    d.elementAttributes().setMinValue(0);
    d.elementAttributes().setMaxValue(1);
    return d;
}

// A missing or hidden hint label reads as an empty string, so a case expecting no hint compares
// with "".
QString hint(const QCValueEditor& editor) {
    const auto* label = editor.findChild<QLabel*>("labelHint");
    return label != nullptr && !label->isHidden() ? label->text() : QString();
}

} // namespace

TEST(QCOptionValueEditor, TitleNamesTheOptionAndItsKindAndTheEntryTakesTheDefinitionsRange) {
    QString edited;
    onModalEditor([](QCValueEditor& editor) {
        // The kind in brackets follows from type and signedness: unsigned 8-bit here.
        EXPECT_EQ(editor.windowTitle(), "NetworkAccess (unsigned 8-bit integer)");
        EXPECT_EQ(hint(editor), "Range: 0 to 1");
        EXPECT_EQ(editor.spinBox->minimumText(), "0");
        EXPECT_EQ(editor.spinBox->maximumText(), "1");
        editor.buttonCancel->click();
    });
    EXPECT_FALSE(QCOptionValueEditor::runValueEditor(nullptr, networkAccess(), "1", edited));
}

TEST(QCOptionValueEditor, KindsWithASyntaxOfTheirOwnShowAnExample) {
    const struct {
        int32_t type;
        const char* title;
        const char* hint;
    } cases[] = {
        {tav::OPTION_SNMP_OID, "Sample (SNMP object)", "Example: 1.3.6.1.2.1.1.4.0;string=noc@example.net"},
        {tav::OPTION_BYTE_SEQUENCE, "Sample (byte sequence)", "Example: 00-11-22"},
        {tav::OPTION_IP_ENDPOINT, "Sample (endpoint)", "Example: 192.0.2.10:69"},
        {tav::OPTION_TIME, "Sample (time in seconds)", "Example: 86400 or infinite"},
        {tav::OPTION_STRING, "Sample (text)", ""},
        {tav::OPTION_IPADDRESS, "Sample (IP address)", "Example: 192.0.2.1"},
    };
    // Each kind gets a run of its own, and every action cancels so that its run returns. Capturing
    // c by reference holds because the run blocks until the dialog closes.
    for (const auto& c : cases) {
        QString edited;
        onModalEditor([&c](QCValueEditor& editor) {
            EXPECT_EQ(editor.windowTitle(), c.title);
            EXPECT_EQ(hint(editor), c.hint) << c.title;
            editor.buttonCancel->click();
        });
        // An empty hint expected for text means the label is hidden or absent.
        QCOptionValueEditor::runValueEditor(nullptr, definition(c.type), "", edited);
    }
}

TEST(QCOptionValueEditor, OutOfRangeTextIsRefusedAndStaysAsTyped) {
    QString edited = "untouched";
    QString refusal;
    // "30" lies outside 0..1, so the editor opens on the text page instead of clamping it into the
    // entry.
    onModalEditor([&refusal](QCValueEditor& editor) {
        // Out of the entry's range, the current value is shown as text; accepting it is refused.
        EXPECT_EQ(page(editor), "pageString");
        // The box is queued on the editor before OK is pressed, because the refusal opens its own
        // modal loop inside the click.
        QTimer::singleShot(0, &editor, [&refusal] {
            auto* box = qobject_cast<QMessageBox*>(QApplication::activeModalWidget());
            ASSERT_NE(box, nullptr);
            refusal = box->text();
            box->accept();
        });
        // The first OK is refused. The editor stays visible and still shows "30", and only "1" is
        // then taken.
        editor.buttonOK->click();
        EXPECT_TRUE(editor.isVisible());
        EXPECT_EQ(editor.value(), "30");
        editor.lineEditString->setText("1");
        editor.buttonOK->click();
    });
    // The run succeeds with "1"; the refused "30" never reaches edited.
    EXPECT_TRUE(QCOptionValueEditor::runValueEditor(nullptr, networkAccess(), "30", edited));
    EXPECT_EQ(refusal, "Value 30 is out of range for NetworkAccess. (NetworkAccess takes 0 to 1.)");
    EXPECT_EQ(edited, "1");
}

/// Presses OK on the editor and gives back the text of the refusal it shows, after closing that.
QString refusalOfOK(const std::function<void()>& press) {
    // The shot answers whatever box press() opens in its modal loop and keeps its text. If no box
    // is modal, the ASSERT leaves refusal empty and the test fails on the text instead of hanging.
    QString refusal;
    // A box that never comes leaves the timer pending: it goes with this guard, not into a later test.
    QObject guard;
    QTimer::singleShot(0, &guard, [&refusal] {
        auto* box = qobject_cast<QMessageBox*>(QApplication::activeModalWidget());
        ASSERT_NE(box, nullptr);
        refusal = box->text();
        box->accept();
    });
    // The press must open the box inside this call: once this returns, the guard and the queued
    // shot are gone.
    press();
    return refusal;
}

// Here "1" is in range, so the editor opens on the integer entry. Typing "30" into the entry is
// kept as typed, Return is refused with the same message as on the text page, and cancelling
// leaves edited alone.
TEST(QCOptionValueEditor, TypedNumberOutsideTheRangeIsRefusedOnEnterAndKeptAsTyped) {
    QString edited = "untouched";
    QString refusal;
    onModalEditor([&refusal](QCValueEditor& editor) {
        editor.spinBox->setFocus();
        editor.spinBox->selectAll();
        QTest::keyClicks(editor.spinBox, "30");
        refusal = refusalOfOK([&editor] { QTest::keyClick(editor.spinBox, Qt::Key_Return); });
        EXPECT_TRUE(editor.isVisible());
        EXPECT_EQ(editor.value(), "30");
        editor.buttonCancel->click();
    });
    EXPECT_FALSE(QCOptionValueEditor::runValueEditor(nullptr, networkAccess(), "1", edited));
    EXPECT_EQ(refusal, "Value 30 is out of range for NetworkAccess. (NetworkAccess takes 0 to 1.)");
    EXPECT_EQ(edited, "untouched");
}

// Each case types text over a whole Floor entry. An empty refusal marks a text that Return takes
// and closes on.
struct TypedCase {
    std::string name;
    /// What the user types over the whole field; empty clears it.
    const char* typed;
    /// The refusal of Enter, empty when the text is taken.
    const char* refusal;
};

void PrintTo(const TypedCase& c, std::ostream* out) {
    *out << c.name;
}

class TypedIntoTheEntry : public testing::TestWithParam<TypedCase> {};

// The entry keeps what is typed and Enter refuses, naming the option, what the option does not take:
// the editor reads the text as the codec will store it, so 037 is 31 and 010 is 8.
TEST_P(TypedIntoTheEntry, EnterTakesItOrRefusesItKeepingTheEditorOpen) {
    const TypedCase& c = GetParam();
    // Floor is 8-bit unsigned with a minimum of 32, so it takes 32 to 255 and opens on 40.
    COptionAttributes floor = definition(tav::OPTION_8BIT);
    floor.setName("Floor");
    floor.elementAttributes().setMinValue(32);
    QString edited = "untouched";
    QString refusal;
    onModalEditor([&c, &refusal](QCValueEditor& editor) {
        EXPECT_EQ(editor.spinBox->text(), "40 ");
        editor.spinBox->setFocus();
        editor.spinBox->selectAll();
        // An empty text means clearing: Backspace over the selected field.
        if (std::string(c.typed).empty())
            QTest::keyClick(editor.spinBox, Qt::Key_Backspace);
        else
            QTest::keyClicks(editor.spinBox, c.typed);
        // When the text is taken, Return closes the dialog, so nothing more can run on the editor.
        if (std::string(c.refusal).empty()) {
            QTest::keyClick(editor.spinBox, Qt::Key_Return);
            return;
        }
        refusal = refusalOfOK([&editor] { QTest::keyClick(editor.spinBox, Qt::Key_Return); });
        EXPECT_TRUE(editor.isVisible());
        EXPECT_EQ(editor.value(), c.typed);
        editor.buttonCancel->click();
    });
    // taken must match an empty refusal. A taken text comes back exactly as typed, so "0x20" stays
    // "0x20" rather than turning into 32.
    const bool taken = QCOptionValueEditor::runValueEditor(nullptr, floor, "40", edited);
    EXPECT_EQ(refusal, c.refusal);
    EXPECT_EQ(taken, std::string(c.refusal).empty());
    EXPECT_EQ(edited, taken ? c.typed : "untouched");
}

// The octal figures are worked as 040 = 4×8 = 32, taken, 037 = 3×8+7 = 31 and 010 = 8, both below
// 32. The 23 nines and "3x" are refused without a second figure, and the cleared field gets a
// message of its own.
const TypedCase kTypedCases[] = {
    {"Decimal", "32", ""},
    {"HexKeepsItsNotation", "0x20", ""},
    {"OctalInRange", "040", ""},
    {"OctalBelowTheRange", "037", "Value 037 (31) is out of range for Floor. (Floor takes 32 to 255.)"},
    {"OctalEight", "010", "Value 010 (8) is out of range for Floor. (Floor takes 32 to 255.)"},
    {"TwentyThreeNines", "99999999999999999999999",
     "Value 99999999999999999999999 is out of range for Floor. (Floor takes 32 to 255.)"},
    {"Cleared", "", "Floor needs a value."},
    {"Word", "3x", "'3x' is not a number for Floor. (Floor takes 32 to 255.)"},
};
INSTANTIATE_TEST_SUITE_P(Texts, TypedIntoTheEntry, testing::ValuesIn(kTypedCases), tav::test::CaseName());

// lowest and highest become the element's minimum and maximum, which for these byte and string
// types the hints read as a length in bytes.
struct LengthCase {
    std::string name;
    int32_t type;
    const char* optionName;
    int32_t lowest;
    int32_t highest;
    bool nullTerminated;
    const char* hint;
    /// A text of another length, and its refusal; then one of a length the definition takes.
    const char* refused;
    const char* refusal;
    const char* taken;
};

void PrintTo(const LengthCase& c, std::ostream* out) {
    *out << c.name;
}

class LengthOfTheValue : public testing::TestWithParam<LengthCase> {};

// The editor shows the length a definition takes and refuses another, counted as the file holds the
// value: a string with the zero byte that ends it where its definition writes one.
TEST_P(LengthOfTheValue, IsShownAndAnotherRefused) {
    // Each case opens with an empty value, refuses the text of the wrong length by OK, and then
    // takes the one that fits.
    const LengthCase& c = GetParam();
    COptionAttributes limited = definition(c.type);
    limited.setName(c.optionName);
    limited.elementAttributes().setMinValue(c.lowest);
    limited.elementAttributes().setMaxValue(c.highest);
    limited.elementAttributes().setNullTerminated(c.nullTerminated);
    QString edited;
    QString refusal;
    onModalEditor([&c, &refusal](QCValueEditor& editor) {
        EXPECT_EQ(hint(editor), c.hint);
        editor.lineEditString->setText(c.refused);
        refusal = refusalOfOK([&editor] { editor.buttonOK->click(); });
        // The refused text stays in the field as typed.
        EXPECT_EQ(editor.value(), c.refused);
        editor.lineEditString->setText(c.taken);
        editor.buttonOK->click();
    });
    EXPECT_TRUE(QCOptionValueEditor::runValueEditor(nullptr, limited, "", edited));
    EXPECT_EQ(refusal, c.refusal);
    EXPECT_EQ(edited, c.taken);
}

// Counting: FF-FF-FF-FF is 4 bytes against exactly 3. With the closing zero byte, 16 letters count
// 17 and 15 count 16. Without it, the surrounding quotes are not counted, so 17 letters are
// refused and 16 taken. "\"\"" is 0 bytes, below 1.
const LengthCase kLengthCases[] = {
    {"ByteSequence", tav::OPTION_BYTE_SEQUENCE, "VendorIdentifier", 3, 3, false,
     "Length: 3 bytes\nExample: 00-11-22", "FF-FF-FF-FF",
     "Value FF-FF-FF-FF has 4 bytes, which VendorIdentifier does not take. (VendorIdentifier takes 3 bytes.)",
     "FF-FF-FF"},
    {"StringEndedByAZeroByte", tav::OPTION_STRING, "ServiceClassName", 2, 16, true,
     "Length: 2 to 16 bytes, the closing zero byte included", "abcdefghijklmnop",
     "Value \"abcdefghijklmnop\" has 17 bytes, which ServiceClassName does not take. (ServiceClassName takes "
     "2 "
     "to 16 bytes, the closing zero byte included.)",
     "abcdefghijklmno"},
    {"StringOfItsCharactersAlone", tav::OPTION_STRING, "MDName", 2, 16, false, "Length: 2 to 16 bytes",
     "\"abcdefghijklmnopq\"",
     "Value \"abcdefghijklmnopq\" has 17 bytes, which MDName does not take. (MDName takes 2 to 16 bytes.)",
     "\"abcdefghijklmnop\""},
    {"StringBelowItsLength", tav::OPTION_STRING, "SAVGroupName", 1, 15, false, "Length: 1 to 15 bytes",
     "\"\"", "Value \"\" has 0 bytes, which SAVGroupName does not take. (SAVGroupName takes 1 to 15 bytes.)",
     "a"},
};
INSTANTIATE_TEST_SUITE_P(Definitions, LengthOfTheValue, testing::ValuesIn(kLengthCases),
                         tav::test::CaseName());

TEST(QCOptionValueEditor, AddressExamplesFollowTheDefinitionsFamilies) {
    // Width 16 alone gives the colon example and 4 alone the dotted one; both widths join the two
    // examples with "or".
    const std::pair<std::vector<uint32_t>, const char*> cases[] = {
        {{16}, "Example: 2001:db8::1"},
        {{4, 16}, "Example: 192.0.2.1 or 2001:db8::1"},
        {{4}, "Example: 192.0.2.1"},
    };
    for (const auto& [widths, expected] : cases) {
        COptionAttributes address = definition(tav::OPTION_IPADDRESS);
        address.setAddressWidths(widths);
        // makeEditor builds the editor without running it, so the hint can be read with no modal
        // loop and no action to queue.
        const std::unique_ptr<QCValueEditor> editor = QCOptionValueEditor::makeEditor(nullptr, address, "");
        EXPECT_EQ(hint(*editor), expected);
    }
}

// A string is read as Open reads it: an escape that is none is refused while the editor stays open, as
// typed; a text without quotes is taken as it stands.
TEST(QCOptionValueEditor, TypedStringWithAnEscapeThatIsNoneIsRefusedAndKeptAsTyped) {
    QString edited;
    QString refusal;
    onModalEditor([&refusal](QCValueEditor& editor) {
        editor.lineEditString->clear();
        // "\xZZ" is no escape because \x needs two hex digits after it. The quoted text is refused
        // on Return and left in the field as typed.
        QTest::keyClicks(editor.lineEditString, R"("ab\xZZcd")");
        refusal = refusalOfOK([&editor] { QTest::keyClick(editor.lineEditString, Qt::Key_Return); });
        EXPECT_TRUE(editor.isVisible());
        EXPECT_EQ(editor.value(), R"("ab\xZZcd")");
        editor.lineEditString->clear();
        // Without quotes the text is taken as it stands, so the backslashes in C:\new\q are kept
        // and not read as escapes.
        QTest::keyClicks(editor.lineEditString, R"(C:\new\q)");
        QTest::keyClick(editor.lineEditString, Qt::Key_Return);
    });
    EXPECT_TRUE(
        QCOptionValueEditor::runValueEditor(nullptr, definition(tav::OPTION_STRING), R"("old")", edited));
    // The refusal quotes the whole text and names the escape that failed.
    EXPECT_EQ(
        refusal,
        R"(Cannot set value '"ab\xZZcd"' for option Sample. (Escape '\xZZ' is not valid: \x takes two hex digits.))");
    EXPECT_EQ(edited, R"(C:\new\q)");
}

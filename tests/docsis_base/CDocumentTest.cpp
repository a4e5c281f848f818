// CDocumentTest.cpp - the document below the window: its edits and what each reports changed, the clipboard
// text, and the road from a document text through edits to a boot file and back, without a window.
#include "docsis_base/CDocument.h"

#include "DocumentEditing.h"
#include "FileChecks.h"
#include "NestedVendorsWorld.h"
#include "ShippedWorld.h"
#include "TwoVendorsWorld.h"
#include "dhcp_base/COption.h"
#include "dhcp_base/COptionLookup.h"
#include "docsis_base/CDocsisContext.h"
#include "docsis_base/CDocsisMediator.h"
#include "support/CaseName.h"
#include "support/ExpectException.h"
#include "support/HexBytes.h"
#include "support/TempDir.h"

#include <gtest/gtest.h>

#include <fstream>
#include <functional>
#include <iterator>
#include <string>
#include <vector>

namespace tav::test {
namespace {

// Each case opens its body under its spec, plays its edit, then compares two things: the change
// the edit returned, put into words by described, and the text left afterwards. A play that
// returns an empty Change expects the words "".
TEST_P(CDocumentEdits, ReportWhatChanged) {
    const EditCase& c = GetParam();
    open(c.body, c.spec);
    // In the described form the cases use, "+", "=" and "-" name an insert, set or delete by tag
    // path and place, so "+18@1" is tag 18 at place 1 of its container. "43: kept A; read B" lists
    // the sub-options of 43 a vendor change left as bytes and those it read by definition.
    EXPECT_EQ(described(c.play(*this)), c.change);
    EXPECT_EQ(text(), c.after);
}

// Each case gives, in order: its name, the body opened, the edit played, the change expected in
// words and the text expected afterwards. Some also give a profile name as a sixth field.
const EditCase kEdits[] = {
    {"InsertATopLevelOptionLast", "option NetworkAccess = 1\n",
     [](CDocumentEditing& t) { return t.insert("18", "4"); }, "+18@1 open | select 18 | modified",
     "option NetworkAccess = 1\noption MaxCPE = 4\n"},
    {"InsertAnIdentifierFirstAndReadItsSiblings",
     "option VendorSpecific = { 1 = 00-00-00-07 }, { 2 = 00-00-00-03 }, { 3 = 01 }\n",
     [](CDocumentEditing& t) { return t.insert("43/8", "FF-FF-FF"); },
     "+43/8@0 open | 43: kept ; read 43/1, 43/2 | select 43/8 | modified",
     "option VendorSpecific = { VendorIdentifier = FF-FF-FF }, { CMLoadBalancingPolicyID = 7 }, "
     "{ CMLoadBalancingPriority = 3 }, { 3 = 01 }\n"},
    {"InsertARefusedValueChangesNothing", kGeneralExtension,
     [](CDocumentEditing& t) {
         // A value its definition refuses throws before anything changes. The thrown text carries
         // a message and its detail, the lambda then returns an empty Change, and the expected
         // text is the document as it stood.
         EXPECT_THROW_TEXT(t.insert("18", "x"), "'x' is not a number for MaxCPE.", "MaxCPE takes 1 to 254.");
         return CDocument::Change{};
     },
     "",
     "option NetworkAccess = 1\noption VendorSpecific = { VendorIdentifier = FF-FF-FF }, "
     "{ CMLoadBalancingPolicyID = 7 }\n"},
    {"SetAnIdentifierThatStrandsTheSubOptions", kGeneralExtension,
     [](CDocumentEditing& t) { return t.setValue("43/8", "00-10-95"); },
     "=43/8@0 | 43: kept 43/1; read  | modified",
     "option NetworkAccess = 1\noption VendorSpecific = { VendorIdentifier = 00-10-95 }, { 1 = 00-00-00-07 "
     "}\n"},
    {"SetItBackReadsThemAgain", kGeneralExtension,
     [](CDocumentEditing& t) {
         // The first set changes the vendor and leaves 43/1 as raw bytes, its 7 written as the
         // four bytes 00-00-00-07. Only the second set's change is checked, and the text must
         // equal kGeneralExtension again, so the round trip gives back what was typed.
         t.setValue("43/8", "00-10-95");
         return t.setValue("43/8", "FF-FF-FF");
     },
     "=43/8@0 | 43: kept ; read 43/1 | modified", kGeneralExtension},
    // A number without a value writes no TLV, while bytes write at least their header: kept as bytes, it
    // would add an option to the file. The vendor change is refused, saying so, and the document stays.
    {"AnIntegerWithoutAValueKeepsItsVendor",
     "option VendorSpecific = { VendorIdentifier = FF-FF-FF }, { CMLoadBalancingPolicyID =  }\n",
     [](CDocumentEditing& t) {
         // refused turns the thrown refusal into a change whose words begin "failure: refused:"
         // with each detail nested in parentheses, so the case compares it as text while the body
         // stays as opened.
         return CDocumentEditing::refused([&t] { return t.setValue("43/8", "00-10-95"); });
     },
     "failure: refused: The sub-options of VendorSpecific cannot follow the vendor now in force. "
     "(CMLoadBalancingPolicyID (43/1) has no value, which no definition of its tag holds under the vendor "
     "now "
     "in force. (Give it a value, or delete it, first.))",
     "option VendorSpecific = { VendorIdentifier = FF-FF-FF }, { CMLoadBalancingPolicyID =  }\n"},
    {"SetTheSameValueChangesNothing", kGeneralExtension,
     [](CDocumentEditing& t) { return t.setValue("3", "1"); }, "", kGeneralExtension},
    {"SetARefusedValueKeepsTheOldOne", kGeneralExtension,
     [](CDocumentEditing& t) {
         EXPECT_THROW_TEXT(t.setValue("3", "x"), "'x' is not a number for NetworkAccess.",
                           "NetworkAccess takes 0 to 1.");
         return CDocument::Change{};
     },
     "", kGeneralExtension},
    {"DeleteTheIdentifierStrandsItsSiblings", kGeneralExtension,
     [](CDocumentEditing& t) { return t.remove("43/8"); }, "-43/8@0 | 43: kept 43/1; read  | modified",
     "option NetworkAccess = 1\noption VendorSpecific = { 1 = 00-00-00-07 }\n"},
    {"DeleteTheVeryInstance", "option MaxCPE = 1\noption MaxCPE = 2\noption MaxCPE = 3\n",
     [](CDocumentEditing& t) {
         // This delete goes through the document with the option object itself rather than a tag
         // path, so it takes the second of three options that share tag 18. The change names place
         // 1, and the first and third stay in order.
         return t.document.remove(t.document.root(), t.at("")->storage<Options>()[1].get());
     },
     "-18@1 | modified", "option MaxCPE = 1\noption MaxCPE = 3\n"},
    {"CutAndPasteTheIdentifierBack", kGeneralExtension,
     [](CDocumentEditing& t) {
         // cut returns the clipboard text of what it removed, and t.last holds the change of that
         // cut, checked here before the paste.
         const std::string clipboard = t.cut("43/8");
         EXPECT_EQ(CDocumentEditing::described(t.last), "-43/8@0 | 43: kept 43/1; read  | modified");
         // Pasted into 43, the identifier returns to place 0 and its sibling 43/1 is read again
         // under its vendor, so the text ends as kGeneralExtension.
         return t.paste("43", clipboard);
     },
     "+43/8@0 open | 43: kept ; read 43/1 | select 43/8 | modified", kGeneralExtension},
    {"AFailedPasteOfAnotherTextLeavesTheCutOut", "option NetworkAccess = 1\noption MaxCPE = 4\n",
     [](CDocumentEditing& t) {
         // The clipboard text here is "18", "MaxCPE" and "4" on three lines, so the appended x
         // makes the value 4x, which MaxCPE refuses. The cut itself stays done, leaving only
         // NetworkAccess.
         const std::string clipboard = t.cut("18");
         // The same option with a text its definition refuses, as another program may leave it.
         EXPECT_THROW_TEXT(t.paste("", clipboard + "x"), "'4x' is not a number for MaxCPE.",
                           "MaxCPE takes 1 to 254.");
         return CDocument::Change{};
     },
     "", "option NetworkAccess = 1\n"},
    {"AFailedPasteOfTheCutChangesNothing",
     "option VendorSpecific = { VendorIdentifier = FF-FF-FF }, { CMLoadBalancingPolicyID = 7 }, "
     "{ CMLoadBalancingPriority = 3 }\noption NetworkAccess = 1\n",
     [](CDocumentEditing& t) {
         // A sub-option cut from 43 cannot go into NetworkAccess, which holds none. The refusal
         // leaves the cut in force, so the expected text lacks CMLoadBalancingPolicyID.
         const std::string clipboard = t.cut("43/1");
         // Into an option that holds none.
         return CDocumentEditing::refused([&] { return t.paste("3", clipboard); });
     },
     "failure: refused: Cannot paste CMLoadBalancingPolicyID into NetworkAccess. (CMLoadBalancingPolicyID "
     "goes only into the option at 43.)",
     "option VendorSpecific = { VendorIdentifier = FF-FF-FF }, { CMLoadBalancingPriority = 3 }\noption "
     "NetworkAccess = 1\n"},
    {"AnIdentifierWhoseSiblingsCannotBeKeptGoesBack",
     "option VendorSpecific = { VendorIdentifier = FF-FF-FF }, { CMLoadBalancingPolicyID = [4294967296] }\n",
     [](CDocumentEditing& t) {
         // Under the other vendor 43/1 would have to be written as bytes, but 4294967296 is 2^32,
         // one above 4294967295, the largest value the 4-byte field holds. The vendor change
         // therefore fails as a whole and the identifier keeps FF-FF-FF.
         EXPECT_THROW_TEXT(
             t.setValue("43/8", "00-10-95"),
             "The sub-options of VendorSpecific cannot follow the vendor now in force.",
             "Cannot evaluate expression '[4294967296]' for option 43/1. (Result 4294967296 does "
             "not fit the 4-byte field, which holds -2147483648 to 4294967295; "
             "CMLoadBalancingPolicyID takes 0 to 4294967295.)");
         return CDocument::Change{};
     },
     "",
     "option VendorSpecific = { VendorIdentifier = FF-FF-FF }, { CMLoadBalancingPolicyID = [4294967296] }\n"},
};
// CaseName is passed as the name generator, so each instance carries a name taken from its case.
INSTANTIATE_TEST_SUITE_P(Steps, CDocumentEdits, testing::ValuesIn(kEdits), CaseName());

// These expressions sit beside the option an edit touches, and each edit must leave them as typed
// rather than worked out to 8000 and -1.
const std::string kExpressions = "option ClassOfService = { ClassId = 1 }, { MaxRateDown = [1000*8] }, { "
                                 "MaxBurstUp = [0-1] }\n";
// One expression sits three levels down, L2VPNDSID inside VendorSpecific inside
// UpstreamServiceFlow, and another sits at the first level; a set of ServiceFlowReference must
// keep both.
const std::string kNestedExpressions =
    "option UpstreamServiceFlow = { ServiceFlowReference = 1 }, { MaxRateSustained = [1000*8] }, { "
    "VendorSpecific = { VendorIdentifier = FF-FF-FF }, { L2VPNEncoding = { L2VPNDSID = [16777216] } } }\n";
// In the first container 43/1 holds 2^32, which its 4-byte field cannot hold. The second container
// names another vendor, and an edit of the first must leave it as it is.
const std::string kTwoVendors = "option VendorSpecific = { VendorIdentifier = FF-FF-FF }, { "
                                "CMLoadBalancingPolicyID = [4294967296] }\n"
                                "option VendorSpecific = { VendorIdentifier = 00-10-95 }\n";

// Each edit changes what it names and nothing else, happens whole or not at all, and leaves a text that
// Open reads as the same document.
const EditCase kWholeEdits[] = {
    {"AnInsertKeepsTheExpressionsOfItsSiblings", kExpressions,
     [](CDocumentEditing& t) { return t.insert("4/3", "5"); }, "+4/3@3 open | select 4/3 | modified",
     "option ClassOfService = { ClassId = 1 }, { MaxRateDown = [1000*8] }, { MaxBurstUp = [0-1] }, { "
     "MaxRateUp = 5 }\n",
     "Generic DOCSIS 1.0"},
    {"ADeleteKeepsTheExpressionsOfItsSiblings", kExpressions,
     [](CDocumentEditing& t) { return t.remove("4/1"); }, "-4/1@0 | modified",
     "option ClassOfService = { MaxRateDown = [1000*8] }, { MaxBurstUp = [0-1] }\n", "Generic DOCSIS 1.0"},
    {"ASetKeepsTheExpressionsAtEveryDepth", kNestedExpressions,
     [](CDocumentEditing& t) { return t.setValue("24/1", "2"); }, "=24/1@0 | modified",
     "option UpstreamServiceFlow = { ServiceFlowReference = 2 }, { MaxRateSustained = [1000*8] }, { "
     "VendorSpecific = { VendorIdentifier = FF-FF-FF }, { L2VPNEncoding = { L2VPNDSID = [16777216] } } }\n"},
    {"AFollowStepThatFailsBelowChangesNothingAbove",
     "option VendorSpecific = { VendorIdentifier = FF-FF-FF }, { CMLoadBalancingPolicyID = 7 }, { "
     "L2VPNEncoding = { L2VPNDSID = [16777216] } }\n",
     [](CDocumentEditing& t) {
         // The follow step reaches 43/5/26 three levels down, where 16777216 is 2^24, one past the
         // 3-byte field's largest value 16777215. A refusal at that depth undoes the whole vendor
         // change.
         return CDocumentEditing::refused([&t] { return t.setValue("43/8", "00-10-95"); });
     },
     "failure: refused: The sub-options of VendorSpecific cannot follow the vendor now in force. (Cannot "
     "evaluate expression '[16777216]' for option 43/5/26. (Result 16777216 does not fit the 3-byte field, "
     "which holds -8388608 to 16777215; L2VPNDSID takes 1 to 1048575.))",
     "option VendorSpecific = { VendorIdentifier = FF-FF-FF }, { CMLoadBalancingPolicyID = 7 }, { "
     "L2VPNEncoding = { L2VPNDSID = [16777216] } }\n"},
    {"CutAndPasteBackBesideAnExpressionThatCannotBeWritten",
     "option ClassOfService = { ClassId = 1 }, { PrivacyEnable = [255+1] }, { MaxRateUp = 1 }\n",
     [](CDocumentEditing& t) {
         // The sibling PrivacyEnable holds [255+1], which works out to 256. Cutting MaxRateUp and
         // pasting it back still succeeds and returns it to place 2, with PrivacyEnable's text
         // untouched.
         const std::string clipboard = t.cut("4/3");
         EXPECT_EQ(CDocumentEditing::described(t.last), "-4/3@2 | modified");
         return t.paste("4", clipboard);
     },
     "+4/3@2 open | select 4/3 | modified",
     "option ClassOfService = { ClassId = 1 }, { PrivacyEnable = [255+1] }, { MaxRateUp = 1 }\n",
     "Generic DOCSIS 1.0"},
    {"ACutWhoseSiblingsCannotFollowIsRefused", kTwoVendors,
     [](CDocumentEditing& t) {
         // This cut goes through the document with the first line as container and at("43/8") as
         // the option. Its 43/1 sibling would have to follow, and the 2^32 expression cannot be
         // written as bytes, so the cut is refused and both lines stay.
         return CDocumentEditing::refused([&t] { return t.document.cut(t.line(0), t.at("43/8")); });
     },
     "failure: refused: The sub-options of VendorSpecific cannot follow the vendor now in force. (Cannot "
     "evaluate expression '[4294967296]' for option 43/1. (Result 4294967296 does not fit the 4-byte field, "
     "which holds -2147483648 to 4294967295; CMLoadBalancingPolicyID takes 0 to 4294967295.))",
     kTwoVendors},
    {"AnExpressionOptionTakesANumberOfItsField", "option MaxClassifiers = [5]\n",
     [](CDocumentEditing& t) { return t.setValue("28", "1, 2"); }, "-28@0 | +28@0 | select 28 | modified",
     "option MaxClassifiers = 1, 2\n"},
    {"AnExpressionOptionTakesAnotherExpression", "option MaxClassifiers = [5]\n",
     [](CDocumentEditing& t) { return t.setValue("28", "[7]"); }, "=28@0 | modified",
     "option MaxClassifiers = [7]\n"},
    {"ANumberOptionTakesAnExpression", "option MaxClassifiers = 5\n",
     [](CDocumentEditing& t) { return t.setValue("28", "[2+3]"); }, "-28@0 | +28@0 | select 28 | modified",
     "option MaxClassifiers = [2+3]\n"},
    {"AnExpressionOptionRefusesWhatItsFieldCannotHold", "option MaxClassifiers = [5]\n",
     [](CDocumentEditing& t) {
         // 70000 is above 65535, the top of the 2-byte field, so the plain number is refused even
         // though the option held an expression. In the sibling cases, a change between an
         // expression and a plain value replaces the option (-28@0 | +28@0), while an expression
         // typed over an expression is set in place (=28@0).
         return CDocumentEditing::refused([&t] { return t.setValue("28", "70000"); });
     },
     "failure: refused: Value 70000 is out of range for MaxClassifiers. (MaxClassifiers takes 0 to 65535.)",
     "option MaxClassifiers = [5]\n"},
    {"AnExpressionOptionRefusesText", "option MaxClassifiers = [5]\n",
     [](CDocumentEditing& t) { return CDocumentEditing::refused([&t] { return t.setValue("28", "x[5]"); }); },
     "failure: refused: Cannot set value of option MaxClassifiers. ('x[5]' is not a number.)",
     "option MaxClassifiers = [5]\n"},
    {"AnEmptyIdentifierIsRefused", "option VendorSpecific = { 1 = 00-00-00-07 }\n",
     [](CDocumentEditing& t) { return CDocumentEditing::refused([&t] { return t.insert("43/8", ""); }); },
     "failure: refused: VendorIdentifier needs a value. (VendorIdentifier takes 3 bytes.)",
     "option VendorSpecific = { 1 = 00-00-00-07 }\n"},
    {"ACutThatLeavesAnIdentifierOpenRefusesIsRefused",
     "option VendorSpecific = { VendorIdentifier = FF-FF-FF }, { VendorIdentifier = 00-10-95-00-01 }, { "
     "CMLoadBalancingPolicyID = 5 }\n",
     [](CDocumentEditing& t) { return CDocumentEditing::refused([&t] { return t.remove("43/8"); }); },
     "failure: refused: After the edit, VendorSpecific would not open again as written. (Cannot resolve "
     "vendor "
     "id. (A vendor identifier of 5 bytes is not supported.))",
     "option VendorSpecific = { VendorIdentifier = FF-FF-FF }, { VendorIdentifier = 00-10-95-00-01 }, { "
     "CMLoadBalancingPolicyID = 5 }\n"},
    {"AnExpressionOptionIsPastedAsTyped", "option MaxCPE = [2+3]\n",
     [](CDocumentEditing& t) {
         // The clipboard keeps the expression as typed, so pasting it back writes [2+3] rather
         // than 5.
         const std::string clipboard = t.cut("18");
         return t.paste("", clipboard);
     },
     "+18@0 | select 18 | modified", "option MaxCPE = [2+3]\n"},
    {"APasteGoesOnlyWhereItsTagPathLies",
     "option 8 = 01-02-03-04-05\noption VendorSpecific = { 1 = 00-00-00-07 }\n",
     [](CDocumentEditing& t) {
         // The clipboard's tag path, 8 at the top level, decides where a paste may go. Inside 43 a
         // tag 8 would be VendorIdentifier, yet this raw top-level option is refused there.
         return CDocumentEditing::refused(
             [&t] { return t.paste("43", CDocument::clipboardText(*t.line(0).get())); });
     },
     "failure: refused: Cannot paste 8 into VendorSpecific. (8 goes at the top level only.)",
     "option 8 = 01-02-03-04-05\noption VendorSpecific = { 1 = 00-00-00-07 }\n"},
    {"ASecondNetworkAccessIsRefused", "option NetworkAccess = 1\n",
     [](CDocumentEditing& t) { return CDocumentEditing::refused([&t] { return t.insert("3", "0"); }); },
     "failure: refused: Cannot insert NetworkAccess into the top level. (It holds at most 1 instance of "
     "NetworkAccess.)",
     "option NetworkAccess = 1\n"},
    {"ASecondIdentifierIsRefused", kGeneralExtension,
     [](CDocumentEditing& t) {
         // kGeneralExtension already holds an identifier at 43/8, so a second one passes the limit
         // of one instance.
         return CDocumentEditing::refused([&t] { return t.insert("43/8", "00-10-95"); });
     },
     "failure: refused: Cannot insert VendorIdentifier into VendorSpecific. (It holds at most 1 instance of "
     "VendorIdentifier.)",
     kGeneralExtension},
    {"AValueOutsideItsDefinitionIsRefused", "option MaxCPE = 3\n",
     [](CDocumentEditing& t) { return CDocumentEditing::refused([&t] { return t.insert("3", "30"); }); },
     "failure: refused: Value 30 is out of range for NetworkAccess. (NetworkAccess takes 0 to 1.)",
     "option MaxCPE = 3\n"},
    {"CutAndPasteBackGiveAStringWithoutValueBack",
     "option VendorSpecific = { VendorIdentifier = FF-FF-FF }, { ServiceTypeIdentifier =  }\n",
     [](CDocumentEditing& t) {
         // A string sub-option with no value survives the round trip: while its identifier is out
         // it stays, and the paste reads 43/11 again.
         const std::string clipboard = t.cut("43/8");
         return t.paste("43", clipboard);
     },
     "+43/8@0 open | 43: kept ; read 43/11 | select 43/8 | modified",
     "option VendorSpecific = { VendorIdentifier = FF-FF-FF }, { ServiceTypeIdentifier =  }\n"},
    {"CutAndPasteBackGiveAnExpressionBack",
     "option VendorSpecific = { VendorIdentifier = FF-FF-FF }, { CMLoadBalancingPolicyID = [3+4] }\n",
     [](CDocumentEditing& t) {
         // While the identifier is out, 43/1 is bytes and [3+4] is written as 00-00-00-07, its
         // result 7 in four bytes. The paste brings back the expression as typed, not the 7 the
         // bytes held.
         const std::string clipboard = t.cut("43/8");
         EXPECT_EQ(t.text(), "option VendorSpecific = { 1 = 00-00-00-07 }\n");
         return t.paste("43", clipboard);
     },
     "+43/8@0 open | 43: kept ; read 43/1 | select 43/8 | modified",
     "option VendorSpecific = { VendorIdentifier = FF-FF-FF }, { CMLoadBalancingPolicyID = [3+4] }\n"},
    {"ALineEndInAnExpressionIsRefused", kGeneralExtension,
     [](CDocumentEditing& t) {
         // A line end inside the expression would end the line of the document text, so the check
         // that the container reopens as written refuses the edit.
         return CDocumentEditing::refused([&t] { return t.setValue("43/1", "[1\n]"); });
     },
     "failure: refused: After the edit, VendorSpecific would not open again as written. (A line end inside a "
     "value would end its line.)",
     kGeneralExtension},
    {"ALineEndInATopLevelExpressionIsRefused", "option MaxCPE = 3\n",
     [](CDocumentEditing& t) {
         // The same reopening check holds at the top level, where no container surrounds the
         // value.
         return CDocumentEditing::refused([&t] { return t.setValue("18", "[2\n+3]"); });
     },
     "failure: refused: After the edit, MaxCPE would not open again as written. (A line end inside a value "
     "would "
     "end its line.)",
     "option MaxCPE = 3\n"},
};
// The whole edits run through the same ReportWhatChanged test as the steps above.
INSTANTIATE_TEST_SUITE_P(Whole, CDocumentEdits, testing::ValuesIn(kWholeEdits), CaseName());

// Where one step of an edit done otherwise still leaves a plausible document, the text or the change
// tells the two apart: a user's edit kept, a container replaced, an empty value refused.
const EditCase kCarelessEdits[] = {
    {"AnEditUnderAnotherVendorStaysWhenTheVendorComesBack", kGeneralExtension,
     [](CDocumentEditing& t) {
         // This set of 43/1 to 00-00-00-09 happens while 43/1 is raw bytes under the other vendor.
         // When FF-FF-FF comes back, those bytes are read as 9 instead of the 7 that was typed
         // first.
         t.setValue("43/8", "00-10-95");
         EXPECT_EQ(CDocumentEditing::described(t.setValue("43/1", "00-00-00-09")), "=43/1@1 | modified");
         return t.setValue("43/8", "FF-FF-FF");
     },
     "=43/8@0 | 43: kept ; read 43/1 | modified",
     "option NetworkAccess = 1\noption VendorSpecific = { VendorIdentifier = FF-FF-FF }, "
     "{ CMLoadBalancingPolicyID = 9 }\n"},
    {"AContainersValueIsANewOptionInItsPlace", "option BaselinePrivacy = { AuthTimeout = 1 }\n",
     [](CDocumentEditing& t) {
         // Setting a container's value typed whole replaces the container (-17@0 | +17@0) rather
         // than setting it in place.
         const CDocument::Change change = t.setValue("17", "{ AuthTimeout = 2 }");
         // The new child's parent is the container that holds it, not a copy made on the way.
         EXPECT_EQ(t.at("17/1")->parent(), t.at("17").get());
         return change;
     },
     "-17@0 | +17@0 | select 17 | modified", "option BaselinePrivacy = { AuthTimeout = 2 }\n"},
    {"ABytesValueOfOneByteAtLeastNeedsOne",
     "option SnmpV3Kickstart = { SnmpV3SecurityName = \"admin\" }, { SnmpV3ManagerPublicNumber = 01-02 }\n",
     [](CDocumentEditing& t) { return CDocumentEditing::refused([&t] { return t.setValue("34/2", ""); }); },
     "failure: refused: SnmpV3ManagerPublicNumber needs a value. (SnmpV3ManagerPublicNumber takes 1 to 514 "
     "bytes.)",
     "option SnmpV3Kickstart = { SnmpV3SecurityName = \"admin\" }, { SnmpV3ManagerPublicNumber = 01-02 }\n",
     "Generic DOCSIS 1.1"},
};
// These cases run through the same ReportWhatChanged test as the others.
INSTANTIATE_TEST_SUITE_P(Careless, CDocumentEdits, testing::ValuesIn(kCarelessEdits), CaseName());

const std::string kTwoObjects =
    "option NetworkAccess = 1\noption SnmpMibObject = 1.3.6.1.2.1.1.5.0;string=a\n"
    "option SnmpMibObject = 1.3.6.1.2.1.1.5.0;string=b\n";
const std::string kThreeChildren = "option VendorSpecific = { VendorIdentifier = FF-FF-FF }, { "
                                   "CMLoadBalancingPolicyID = 7 }, { CMLoadBalancingPriority = 3 }\n"
                                   "option NetworkAccess = 1\n";

// kFlow is a flow with no ServiceClassName, for the string cases to insert one; kFlowWithName
// gives one to type over.
const std::string kFlow = "option UpstreamServiceFlow = { ServiceFlowReference = 1 }\n";
const std::string kFlowWithName =
    "option UpstreamServiceFlow = { ServiceFlowReference = 1 }, { ServiceClassName = \"gold\" }\n";
/// The refusal of a vendor identifier typed as an expression.
const std::string kIdentifierExpression =
    "Value [0xFFFFFF] is an expression, which VendorIdentifier does not take. (VendorIdentifier is needed "
    "when the line is read, to know the vendor of the options beside it; an expression is worked out only "
    "later.)";
/// The refusal of a vendor identifier typed as a list.
const std::string kIdentifierList =
    "Value FF-FF, FF is a list, which VendorIdentifier does not take. (VendorIdentifier names the vendor of "
    "the options beside it by one value; of a list only the first would name it, while the file holds them "
    "all.)";
/// The refusal of a service class name of 16 characters: 17 bytes with its closing zero byte.
const std::string kSixteen = "Value \"abcdefghijklmnop\" has 17 bytes, which ServiceClassName does not take. "
                             "(ServiceClassName takes 2 to 16 bytes, the closing zero byte included.)";

// Raw bytes come back where they were cut, a cut option keeps its place among the others, a value is
// read as Open reads it, and a container typed whole holds only what inserting its children would.
const EditCase kAsOpenReads[] = {
    {"RawBytesOfADefinedTagPasteBack", "option 18 = 00-01\n",
     [](CDocumentEditing& t) {
         // 00-01 is two bytes under tag 18. Cut and pasted back, they stay raw bytes named by
         // their tag, written as "option 18 = 00-01", not read as MaxCPE.
         const std::string clipboard = t.cut("18");
         return t.paste("", clipboard);
     },
     "+18@0 | select 18 | modified", "option 18 = 00-01\n"},
    {"RawBytesPasteBackIntoTheirContainer",
     "option VendorSpecific = { VendorIdentifier = FF-FF-FF }, { 1 = 00-03 }\n",
     [](CDocumentEditing& t) {
         // Raw bytes cut from 43 return to place 1, after the identifier they stood beside.
         const std::string clipboard = t.cut("43/1");
         return t.paste("43", clipboard);
     },
     "+43/1@1 open | select 43/1 | modified",
     "option VendorSpecific = { VendorIdentifier = FF-FF-FF }, { 1 = 00-03 }\n"},
    {"RawBytesPastedCountAgainstTheirTag", "option 18 = 00-01\noption MaxCPE = 3\n",
     [](CDocumentEditing& t) {
         // A pasted copy of the raw 18 beside MaxCPE is refused by MaxCPE's one-instance limit:
         // the raw bytes count against it as if they were the defined option.
         return CDocumentEditing::refused(
             [&t] { return t.paste("", CDocument::clipboardText(*t.line(0).get())); });
     },
     "failure: refused: Cannot paste 18 into the top level. (It holds at most 1 instance of MaxCPE.)",
     "option 18 = 00-01\noption MaxCPE = 3\n"},
    {"ABlankAfterAnExpressionIsNoPartOfIt", "option MaxCPE = 3\n",
     [](CDocumentEditing& t) { return t.setValue("18", "[1+2] "); }, "-18@0 | +18@0 | select 18 | modified",
     "option MaxCPE = [1+2]\n"},
    {"ATabBeforeBracketsMakesAnExpression", "option SwUpgradeFilename = a\n",
     [](CDocumentEditing& t) { return t.setValue("9", "\t[1+1]"); }, "-9@0 | +9@0 | select 9 | modified",
     "option SwUpgradeFilename = [1+1]\n"},
    {"BlanksForAnAddressAreNoValue", "option MaxCPE = 3\n",
     [](CDocumentEditing& t) { return t.insert("21", " \t "); }, "+21@1 open | select 21 | modified",
     "option MaxCPE = 3\noption SwUpgradeServer = \n"},
    {"AContainerTypedWholeHoldsOneIdentifier", "option NetworkAccess = 1\n",
     [](CDocumentEditing& t) {
         // The second identifier meets the same one-instance limit an insert would, and no
         // container is added.
         return CDocumentEditing::refused([&t] {
             return t.insert("43",
                             "{ VendorIdentifier = FF-FF-FF }, { VendorIdentifier = 00-11-22-33-44-55 }");
         });
     },
     "failure: refused: Cannot insert VendorIdentifier into VendorSpecific. (It holds at most 1 instance of "
     "VendorIdentifier.)",
     "option NetworkAccess = 1\n"},
    {"AContainerTypedWholeChecksEachValue", "option NetworkAccess = 1\n",
     [](CDocumentEditing& t) {
         // TrafficPriority 9 lies outside 0 to 7, so the container typed whole is refused and
         // NetworkAccess stays alone.
         return CDocumentEditing::refused(
             [&t] { return t.insert("24", "{ ServiceFlowReference = 1 }, { TrafficPriority = 9 }"); });
     },
     "failure: refused: Value 9 is out of range for TrafficPriority. (TrafficPriority takes 0 to 7.)",
     "option NetworkAccess = 1\n"},
    {"AContainerValueChecksEachChildToo", "option UpstreamServiceFlow = { ServiceFlowReference = 1 }\n",
     [](CDocumentEditing& t) {
         // A value whose children repeat ServiceFlowReference is refused, and the old container
         // stays.
         return CDocumentEditing::refused(
             [&t] { return t.setValue("24", "{ ServiceFlowReference = 1 }, { ServiceFlowReference = 2 }"); });
     },
     "failure: refused: Cannot insert ServiceFlowReference into UpstreamServiceFlow. (It holds at most 1 "
     "instance of ServiceFlowReference.)",
     "option UpstreamServiceFlow = { ServiceFlowReference = 1 }\n"},
    {"RawBytesTypedInAContainerCountAgainstTheirTag", "option NetworkAccess = 1\n",
     [](CDocumentEditing& t) {
         // As the refusal shows, the raw child "1 = 01" shares its tag with ConcatenationSupport
         // and counts as a second instance of it.
         return CDocumentEditing::refused(
             [&t] { return t.insert("5", "{ ConcatenationSupport = 1 }, { 1 = 01 }"); });
     },
     "failure: refused: Cannot insert 1 into ModemCapabilities. (It holds at most 1 instance of "
     "ConcatenationSupport.)",
     "option NetworkAccess = 1\n"},
    {"AnIdentifierTypedAfterOthersIsRefused", "option NetworkAccess = 1\n",
     [](CDocumentEditing& t) {
         // The identifier must come first in its container, so typed after CMLoadBalancingPolicyID
         // it is refused.
         return CDocumentEditing::refused([&t] {
             return t.insert("43", "{ CMLoadBalancingPolicyID = 7 }, { VendorIdentifier = FF-FF-FF }");
         });
     },
     "failure: refused: Cannot insert VendorIdentifier into VendorSpecific. (VendorIdentifier goes first, "
     "before the sub-options of its vendor.)",
     "option NetworkAccess = 1\n"},
    {"BytesTypedInQuotesAreMeasured", "option NetworkAccess = 1\n",
     [](CDocumentEditing& t) { return CDocumentEditing::refused([&t] { return t.insert("35", "\"ab\""); }); },
     "failure: refused: Value AB has 1 byte, which SubscriberMgmtControl does not take. "
     "(SubscriberMgmtControl takes 3 bytes.)",
     "option NetworkAccess = 1\n"},
    // A string is measured as the file holds it, with the zero byte that ends it: 15 characters of a service
    // class name go in, 16 do not, however they come.
    {"AStringOfTheLongestLengthGoesIn", kFlow,
     [](CDocumentEditing& t) { return t.insert("24/4", "abcdefghijklmno"); },
     "+24/4@1 open | select 24/4 | modified",
     "option UpstreamServiceFlow = { ServiceFlowReference = 1 }, { ServiceClassName = \"abcdefghijklmno\" "
     "}\n"},
    {"AStringInsertedIsMeasuredWithItsClosingZero", kFlow,
     [](CDocumentEditing& t) {
         // Sixteen characters plus the closing zero byte make 17 bytes, one past the limit of 16.
         // The case before, with fifteen characters, makes exactly 16 and goes in.
         return CDocumentEditing::refused([&t] { return t.insert("24/4", "\"abcdefghijklmnop\""); });
     },
     "failure: refused: " + kSixteen, kFlow},
    {"AStringTypedOverIsMeasured", kFlowWithName,
     [](CDocumentEditing& t) {
         // Twenty characters plus the closing zero give the 21 bytes the refusal names.
         return CDocumentEditing::refused([&t] { return t.setValue("24/4", "up_gold_premium_plus"); });
     },
     "failure: refused: Value \"up_gold_premium_plus\" has 21 bytes, which ServiceClassName does not take. "
     "(ServiceClassName takes 2 to 16 bytes, the closing zero byte included.)",
     kFlowWithName},
    {"AStringPastedIsMeasured", kFlow,
     [](CDocumentEditing& t) {
         // The pasted text has the clipboard form: tag path, name and value on three lines.
         return CDocumentEditing::refused(
             [&t] { return t.paste("24", "24/4\nServiceClassName\n\"abcdefghijklmnop\""); });
     },
     "failure: refused: " + kSixteen, kFlow},
    {"AStringInAContainerTypedWholeIsMeasured", kFlow,
     [](CDocumentEditing& t) {
         // Typed as part of a container's whole value, the string is measured the same way.
         return CDocumentEditing::refused([&t] {
             return t.setValue("24",
                               "{ ServiceFlowReference = 1 }, { ServiceClassName = \"abcdefghijklmnop\" }");
         });
     },
     "failure: refused: " + kSixteen, kFlow},
    // A vendor identifier is read with its line, before any expression is worked out: however it comes, one
    // typed as an expression is refused, saying so.
    {"AnIdentifierInsertedAsAnExpression", "option VendorSpecific = { 1 = 00-00-00-07 }\n",
     [](CDocumentEditing& t) {
         // Inserted at 43/8, the expression is refused before anything is added.
         return CDocumentEditing::refused([&t] { return t.insert("43/8", "[0xFFFFFF]"); });
     },
     "failure: refused: " + kIdentifierExpression, "option VendorSpecific = { 1 = 00-00-00-07 }\n"},
    {"AnIdentifierTypedOverAsAnExpression",
     "option VendorSpecific = { VendorIdentifier = 00-10-95 }, { 1 = 00-00-00-07 }\n",
     [](CDocumentEditing& t) {
         // Typed over an existing identifier, the expression is refused and 00-10-95 stays.
         return CDocumentEditing::refused([&t] { return t.setValue("43/8", "[0xFFFFFF]"); });
     },
     "failure: refused: " + kIdentifierExpression,
     "option VendorSpecific = { VendorIdentifier = 00-10-95 }, { 1 = 00-00-00-07 }\n"},
    {"AnIdentifierAsAnExpressionInAContainerTypedWhole", "option NetworkAccess = 1\n",
     [](CDocumentEditing& t) {
         // Inside a container typed whole, the expression refuses the whole container.
         return CDocumentEditing::refused(
             [&t] { return t.insert("43", "{ VendorIdentifier = [0xFFFFFF] }"); });
     },
     "failure: refused: " + kIdentifierExpression, "option NetworkAccess = 1\n"},
    {"AnIdentifierPastedAsAnExpression", "option VendorSpecific = { 1 = 00-00-00-07 }\n",
     [](CDocumentEditing& t) {
         // Pasted in clipboard form, the expression meets the same refusal.
         return CDocumentEditing::refused(
             [&t] { return t.paste("43", "43/8\nVendorIdentifier\n[0xFFFFFF]"); });
     },
     "failure: refused: " + kIdentifierExpression, "option VendorSpecific = { 1 = 00-00-00-07 }\n"},
    // Nor as a list, though its values together are as long as an identifier: the file holds them all,
    // and its sub-options would be read under the vendor of the first.
    {"AnIdentifierTypedOverAsAList", kGeneralExtension,
     [](CDocumentEditing& t) {
         // FF-FF, FF adds up to the three bytes an identifier takes, yet as a list it is refused.
         return CDocumentEditing::refused([&t] { return t.setValue("43/8", "FF-FF, FF"); });
     },
     "failure: refused: " + kIdentifierList, kGeneralExtension},
    {"AnIdentifierInsertedAsAList", "option VendorSpecific = { 1 = 00-00-00-07 }\n",
     [](CDocumentEditing& t) {
         // Inserted as a list, the identifier is refused the same way.
         return CDocumentEditing::refused([&t] { return t.insert("43/8", "FF-FF, FF"); });
     },
     "failure: refused: " + kIdentifierList, "option VendorSpecific = { 1 = 00-00-00-07 }\n"},
    {"AnIdentifierAsAListInAContainerTypedWhole", "option NetworkAccess = 1\n",
     [](CDocumentEditing& t) {
         // The list refuses the whole container typed with it, its sibling included.
         return CDocumentEditing::refused([&t] {
             return t.insert("43", "{ VendorIdentifier = FF-FF, FF }, { CMLoadBalancingPolicyID = 7 }");
         });
     },
     "failure: refused: " + kIdentifierList, "option NetworkAccess = 1\n"},
    {"AnIdentifierPastedAsAList", "option VendorSpecific = { 1 = 00-00-00-07 }\n",
     [](CDocumentEditing& t) {
         // Pasted as a list under its name, the identifier meets the same refusal.
         return CDocumentEditing::refused(
             [&t] { return t.paste("43", "43/8\nVendorIdentifier\nFF-FF, FF"); });
     },
     "failure: refused: " + kIdentifierList, "option VendorSpecific = { 1 = 00-00-00-07 }\n"},
    {"AnIdentifierPastedAsRawBytesOfAList", "option VendorSpecific = { 1 = 00-00-00-07 }\n",
     [](CDocumentEditing& t) {
         // Pasted under the bare tag 8 instead of the name VendorIdentifier, the list still lands
         // at the identifier's place, and the refusal names the option 8.
         return CDocumentEditing::refused([&t] { return t.paste("43", "43/8\n8\nFF-FF, FF"); });
     },
     "failure: refused: Value FF-FF, FF is a list, which 8 does not take. (8 names the vendor of the options "
     "beside it by one value; of a list only the first would name it, while the file holds them all.)",
     "option VendorSpecific = { 1 = 00-00-00-07 }\n"},
    {"NothingGoesIntoRawBytes", "option 17 = 01\noption BaselinePrivacy = { AuthTimeout = 10 }\n",
     [](CDocumentEditing& t) {
         // at("17") reaches the raw option 17 = 01 on the first line, not BaselinePrivacy, and raw
         // bytes hold no sub-options to paste into.
         return CDocumentEditing::refused([&t] { return t.paste("17", "17/2\nReAuthTimeout\n10"); });
     },
     "failure: refused: Cannot paste ReAuthTimeout into 17. (17 holds no sub-options.)",
     "option 17 = 01\noption BaselinePrivacy = { AuthTimeout = 10 }\n"},
};
// These cases run through the same ReportWhatChanged test as the others.
INSTANTIATE_TEST_SUITE_P(AsOpenReads, CDocumentEdits, testing::ValuesIn(kAsOpenReads), CaseName());

// A value typed with what ends a line in a file after it is read as Open reads that line.
TEST_F(CDocumentEditing, AValueIsReadAsOpenReadsItsLine) {
    // Each tail mixes carriage returns, blanks, tabs and line ends. The loop first opens a line
    // ending in the tail to learn the text Open makes of it, then types the same value into a
    // fresh document.
    for (const std::string tail : {"\r", "\r\r\n", " \r \n", "\t\r\n\n"}) {
        open("option MaxCPE = [2+1]" + tail + "\n");
        const std::string opened = text();
        open("option MaxCPE = 3\n");
        setValue("18", "[2+1]" + tail);
        // PrintToString shows which tail failed, since carriage returns and tabs would not show in
        // the message.
        EXPECT_EQ(text(), opened) << testing::PrintToString(tail);
        EXPECT_EQ(text(), "option MaxCPE = [2+1]\n");
    }
}

// A test name and a bracketed expression that holds a brace.
struct BracedCase {
    std::string name;
    std::string value;
};

// gtest prints the parameter through PrintTo, so a failure shows the case name.
void PrintTo(const BracedCase& c, std::ostream* out) {
    *out << c.name;
}

// Joins the editing helpers with gtest's parameter interface.
class CDocumentBraced : public CDocumentEditing, public testing::WithParamInterface<BracedCase> {};

// Braces inside an expression are the expression's: its value stands inside a container as at the top
// level, and the container opens again as written.
TEST_P(CDocumentBraced, AnExpressionInsideAContainerIsReadAsAtTheTopLevel) {
    const BracedCase& c = GetParam();
    open("option MaxCPE = 3\n");
    // At the top level, a change from a plain number to an expression replaces the option.
    EXPECT_EQ(described(setValue("18", c.value)), "-18@0 | +18@0 | select 18 | modified");
    EXPECT_EQ(text(), "option MaxCPE = " + c.value + "\n");
    open(kGeneralExtension);
    // The same value as a sub-option inside VendorSpecific, where a brace counted as the groups'
    // would end or open a group.
    EXPECT_EQ(described(setValue("43/1", c.value)), "-43/1@1 | +43/1@1 | select 43/1 | modified");
    const std::string typed =
        "option NetworkAccess = 1\noption VendorSpecific = { VendorIdentifier = FF-FF-FF }, "
        "{ CMLoadBalancingPolicyID = " +
        c.value + " }\n";
    EXPECT_EQ(text(), typed);
    // Reopening the typed text checks that the reader keeps the brace inside the expression.
    open(typed);
    EXPECT_EQ(text(), typed);
}

// Each holds a brace that, counted as the groups', would close or open a group of the container.
const BracedCase kBraced[] = {
    {"ClosingBrace", "[1}]"},
    {"BraceAlone", "[}]"},
    {"OpeningBrace", "[{]"},
    {"BraceInQuotes", "['}']"},
};
INSTANTIATE_TEST_SUITE_P(Texts, CDocumentBraced, testing::ValuesIn(kBraced), CaseName());

} // namespace
} // namespace tav::test

namespace tav::test {
namespace {

// Reads the whole file in binary mode, so no line-end translation alters the bytes.
std::vector<uint8_t> fileBytes(const std::string& path) {
    std::ifstream in(path, std::ios::binary);
    return std::vector<uint8_t>(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
}

// Opens a named document, builds a vendor container by inserts, changes its vendor and back, moves
// NetworkAccess by cut and paste, writes the boot file, then imports that file into a second
// document.
TEST_F(CDocumentEditing, DrivesTheRoadFromATextThroughEditsToABootFileAndBack) {
    const TempDir files("document");
    const std::string name = files.path() + "/modem.cfg";
    // header(kDocsis30) gives the header lines, and the name passed to open becomes the document's
    // file name.
    ASSERT_EQ(document.open(header(kDocsis30) + "\noption NetworkAccess = 1\n", name).failure, "");
    EXPECT_EQ(document.fileName(), name);

    // An empty value creates the container with no children, so 43/8 and then 43/1 can be inserted
    // into it.
    insert("43", "");
    insert("43/8", "FF-FF-FF");
    insert("43/1", "7");
    EXPECT_EQ(described(setValue("43/8", "00-10-95")), "=43/8@0 | 43: kept 43/1; read  | modified");
    EXPECT_EQ(described(setValue("43/8", "FF-FF-FF")), "=43/8@0 | 43: kept ; read 43/1 | modified");
    // NetworkAccess stood at place 0; after the paste it sits at place 1, after VendorSpecific,
    // which is the order the text below expects.
    const std::string clipboard = cut("3");
    EXPECT_EQ(described(paste("", clipboard)), "+3@1 | select 3 | modified");
    // An insert followed by its delete leaves no trace in the text.
    insert("18", "4");
    remove("18");
    // The text is the header lines, a blank line, the options, and a closing blank line.
    const std::string text = "generator=docsis-generic\nspec_name=Generic DOCSIS 3.0\n\n"
                             "option VendorSpecific = { VendorIdentifier = FF-FF-FF }, "
                             "{ CMLoadBalancingPolicyID = 7 }\noption NetworkAccess = 1\n\n";
    EXPECT_EQ(document.text(), text);

    const std::string bootfile = files.path() + "/modem.bin";
    // The same key store is passed to verifyFile below. Generate reports what it left out and what
    // it kept silent, both expected empty here.
    const CDocument::Generated generated = document.generate(bootfile, CHexStore("key", 3, "-"));
    EXPECT_TRUE(generated.leftOut.empty());
    EXPECT_TRUE(generated.silent.empty());
    const std::vector<uint8_t> bytes = fileBytes(bootfile);
    // The document's TLVs in its order, then the MICs the generator makes and the end marker.
    ASSERT_EQ(bytes.size(), 56u);
    EXPECT_EQ(hexText(bytes.data(), 16), "2B0B0803FFFFFF010400000007030101");
    EXPECT_EQ(hexText(bytes.data() + 16, 2), "0610");
    EXPECT_EQ(hexText(bytes.data() + 34, 2), "0710");
    EXPECT_EQ(hexText(bytes.data() + 52, 4), "FF000000");
    // verifyFile is given the file's bytes, a layout and the same key, and is expected to return
    // an empty text.
    EXPECT_EQ(
        verifyFile(CHexStore(bytes.data(), bytes.size(), "-"), FileLayout{false}, CHexStore("key", 3, "-")),
        "");

    // A second document with the shipped profiles imports the boot file's bytes, not the text, so
    // matching text shows the bytes read back to the same options.
    CDocument imported(ShippedWorld::instance().profiles);
    const std::vector<uint8_t> read = fileBytes(bootfile);
    const CBootfileImpl::ImportReport report =
        imported.importBootfile(kDocsis30, read.data(), static_cast<uint32_t>(read.size()), bootfile);
    EXPECT_FALSE(report.partial());
    EXPECT_TRUE(report.failures.empty());
    EXPECT_EQ(imported.text(), text);
    // The imported document has no file name, while its origin keeps the boot file it came from.
    EXPECT_EQ(imported.fileName(), "");
    EXPECT_EQ(imported.origin(), bootfile);
}

TEST_F(CDocumentEditing, AValueIsEditedByTheDefinitionOfItsTag) {
    open("option MaxCPE = [2+3]\noption 3 = 01-02\n");
    // An expression takes what its tag takes.
    const CGeneralPtr<COptionAttributes> expression = document.definitionOf(at("").get(), *line(0).get());
    EXPECT_EQ(expression->name(), "MaxCPE");
    EXPECT_EQ(CDocumentRules::allowed(*expression.get()), "1 to 254");
    // Bytes no definition holds are edited as bytes.
    const CGeneralPtr<COptionAttributes> raw = document.definitionOf(at("").get(), *line(1).get());
    // 01-02 is two bytes stored raw under tag 3, so the definition is named by the tag alone and
    // offers no range.
    EXPECT_EQ(raw->name(), "3");
    EXPECT_EQ(CDocumentRules::allowed(*raw.get()), "");
}

struct OpenCase {
    std::string name;
    std::string content;
    CDocument::Opened::Kind kind;
    std::string spec;
    std::string failure;
    // The number of lines open could not read; the document reports the same count through
    // unreadLines.
    size_t unread;
    /// The document's file and origin afterwards.
    std::string fileName;
    std::string origin;
    std::string text;
};

void PrintTo(const OpenCase& c, std::ostream* out) {
    *out << c.name;
}

class CDocumentOpen : public CDocumentEditing, public testing::WithParamInterface<OpenCase> {};

// A document that came before stays when the text is none; a text read in part is an untitled document
// that remembers the file it came from.
TEST_P(CDocumentOpen, ReadsWhatItCanAndTellsTheRest) {
    const OpenCase& c = GetParam();
    // The fixture's open names its file doc.cfg. NoHeader and ProfileNotLoaded expect that name,
    // and MaxCPE = 2, to stay when the new content is refused.
    open("option MaxCPE = 2\n");
    const CDocument::Opened opened = document.open(c.content, "new.cfg");
    EXPECT_EQ(opened.kind, c.kind);
    EXPECT_EQ(opened.spec, c.spec);
    EXPECT_EQ(opened.failure, c.failure);
    EXPECT_EQ(opened.unread, c.unread);
    EXPECT_EQ(document.fileName(), c.fileName);
    EXPECT_EQ(document.origin(), c.origin);
    EXPECT_EQ(document.unreadLines(), c.unread);
    EXPECT_EQ(text(), c.text);
}

// Whole takes the new file name. InPart reads what it can, lists each failing line by number, and
// leaves the document untitled with new.cfg as its origin.
const OpenCase kOpens[] = {
    {"Whole",
     "generator=docsis-generic\nspec_name=Generic DOCSIS 1.0\nextra=kept\n\noption NetworkAccess = 1\n",
     CDocument::Opened::Kind::Document, "Generic DOCSIS 1.0", "", 0, "new.cfg", "",
     "option NetworkAccess = 1\n"},
    {"InPart",
     "generator=docsis-generic\nspec_name=Generic DOCSIS 3.0\n\noption NetworkAccess = 1\noption Nothing = "
     "1\n"
     "option MaxCPE = x\noption MaxCPE = 3\n",
     CDocument::Opened::Kind::Document, "Generic DOCSIS 3.0",
     "Cannot read 2 lines of the document:\nLine 5: 'Nothing': No option with this name/id exists.\nLine 6: "
     "MaxCPE: 'x' is not a number.",
     2, "", "new.cfg", "option NetworkAccess = 1\noption MaxCPE = 3\n"},
    // A name that names no option as typed and quoted; a sub-option without a name by its tag path; a
    // type without a written form as such, whatever its value.
    {"RefusalsNameWhatWasTyped",
     "generator=docsis-generic\nspec_name=Generic DOCSIS 3.0\n\noption NetworkAccess = 1\n#option "
     "NetworkAccess = 0\nopt NetworkAccess = 1\noption UpstreamServiceFlow = { 256 = AB }\noption "
     "SnmpMibObject = 1.3.6.1.2.1.1.5.0;counter64=18446744073709551616\n",
     CDocument::Opened::Kind::Document, "Generic DOCSIS 3.0",
     "Cannot read 4 lines of the document:\nLine 5: '#option NetworkAccess': No option with this name/id "
     "exists.\nLine 6: 'opt NetworkAccess': No option with this name/id exists.\nLine 7: 24/256: Tag 256 "
     "does not fit the 1-byte tag field.\nLine 8: SnmpMibObject: Cannot encode varbind. SNMP variable type "
     "'counter64' is not supported.",
     4, "", "new.cfg", "option NetworkAccess = 1\n"},
    {"NoHeader", std::string("\x03\x01\x01\xFF", 4), CDocument::Opened::Kind::NotADocument, "", "", 0,
     "doc.cfg", "", "option MaxCPE = 2\n"},
    {"ProfileNotLoaded", "generator=docsis-generic\nspec_name=Unknown\n\noption NetworkAccess = 1\n",
     CDocument::Opened::Kind::UnknownSpec, "Unknown", "", 0, "doc.cfg", "", "option MaxCPE = 2\n"},
};
INSTANTIATE_TEST_SUITE_P(Texts, CDocumentOpen, testing::ValuesIn(kOpens), CaseName());

// create replaces the open document with an empty one of the named profile and drops the file
// name. A create for a profile that is not loaded throws, and the spec stays.
TEST_F(CDocumentEditing, ANewDocumentHasNoFile) {
    open(kGeneralExtension);
    document.create(kDocsis30);
    EXPECT_EQ(document.fileName(), "");
    // Header lines, the blank line after them, and an empty body with its closing blank line.
    EXPECT_EQ(document.text(), "generator=docsis-generic\nspec_name=Generic DOCSIS 3.0\n\n\n");
    EXPECT_THROW_TEXT(document.create("Unknown"), "Unknown protocol standard 'Unknown'.",
                      "No profile of that name is loaded.");
    EXPECT_EQ(document.specName(), kDocsis30);
}

TEST_F(CDocumentEditing, ASaveOfADocumentReadInPartMakesItWhole) {
    // One of two option lines fails, so the document opens with one unread line and remembers
    // doc.cfg as its origin.
    ASSERT_EQ(document.open(header(kDocsis30) + "\noption NetworkAccess = 1\noption MaxCPE = x\n", "doc.cfg")
                  .unread,
              1u);
    EXPECT_EQ(document.unreadLines(), 1u);
    EXPECT_EQ(document.origin(), "doc.cfg");
    const TempDir files("whole");
    // save's result equals the length of the text it wrote.
    ASSERT_EQ(document.save(files.path() + "/doc.cfg"), document.text().size());
    // After the save the test sets the file name and marks the document whole, which clears the
    // unread count and the origin.
    document.setFileName(files.path() + "/doc.cfg");
    document.markWhole();
    EXPECT_EQ(document.unreadLines(), 0u);
    EXPECT_EQ(document.origin(), "");
}

// Save words its failure through the writer as Generate does, so that one failure reads the same whoever
// met it.
TEST_F(CDocumentEditing, SaveAndGenerateThrowOneFailureAlike) {
    open("option NetworkAccess = 1\n");
    const TempDir files("unwritable");
    // The directory named missing does not exist, so the file cannot be created there.
    const std::string name = files.path() + "/missing/doc.cfg";
    const std::string message = "Cannot create a file in directory '" + files.path() + "/missing'.";
    EXPECT_THROW_TEXT(document.save(name), message, "No such file or directory.");
    EXPECT_THROW_TEXT(document.generate(name, CHexStore("key", 3, "-")), message,
                      "No such file or directory.");
}

TEST_F(CDocumentEditing, KeepsTheHeaderAsTheFileWroteIt) {
    ASSERT_EQ(
        document
            .open("spec_name=Generic DOCSIS 3.0\ngenerator=other\nextra=kept\n\noption NetworkAccess = 1\n",
                  "doc.cfg")
            .failure,
        "");
    // The header lines come back as extra, generator, spec_name, alphabetical here rather than in
    // the order read, followed by the body.
    EXPECT_EQ(document.text(),
              "extra=kept\ngenerator=other\nspec_name=Generic DOCSIS 3.0\n\noption NetworkAccess = 1\n\n");
    // A new document names its profile's generator and keeps the other lines.
    document.create("Generic PacketCable 1.5");
    // create takes generator and spec_name from the new profile and keeps extra.
    EXPECT_EQ(document.text(),
              "extra=kept\ngenerator=packetcable-generic\nspec_name=Generic PacketCable 1.5\n\n\n");
}

struct ClipboardCase {
    std::string name;
    std::string text;
    /// "path|name|text", or "" for nothing to paste.
    std::string pasted;
};

void PrintTo(const ClipboardCase& c, std::ostream* out) {
    *out << c.name;
}

class CDocumentClipboard : public testing::TestWithParam<ClipboardCase> {};

TEST_P(CDocumentClipboard, ReadsTheOptionCopyPutThere) {
    // readClipboard yields nothing for "NameWithoutLineEnd" and "NoTagPath", and a tag path, name
    // and value for the others. Joining the parts with bars lets one string comparison cover all
    // three.
    const std::optional<CDocument::Pasted> pasted = CDocument::readClipboard(GetParam().text);
    EXPECT_EQ(pasted ? pasted->path.string() + "|" + pasted->name + "|" + pasted->text : std::string(),
              GetParam().pasted);
}

// The cases show that a value may span lines and an empty value is kept, while a name with no line
// end after it, or an empty tag path, yields nothing.
const ClipboardCase kClipboards[] = {
    {"Leaf", "3\nNetworkAccess\n1", "3|NetworkAccess|1"},
    {"ContainerOverLines", "43\nVendorSpecific\n{ 8 = FF-FF-FF }\n{ 1 = 07 }",
     "43|VendorSpecific|{ 8 = FF-FF-FF }\n{ 1 = 07 }"},
    {"EmptyValue", "43/5\nL2VPNEncoding\n", "43/5|L2VPNEncoding|"},
    {"NameWithoutLineEnd", "3\nNetworkAccess", ""},
    {"NoTagPath", "\nNetworkAccess\n1", ""},
};
INSTANTIATE_TEST_SUITE_P(Texts, CDocumentClipboard, testing::ValuesIn(kClipboards), CaseName());

// An option the vendor follow step turned into bytes is kept to come back, and forgotten once it came back
// or its bytes left the document: however often the vendor changes, no more are kept than bytes stand.
TEST_F(CDocumentEditing, KeepsOnlyTheOptionsWhoseBytesStand) {
    // Ten children, each with an expression [i+1], so each one leaves bytes whose expression must
    // be remembered across a vendor change.
    std::string body = "option VendorSpecific = { VendorIdentifier = FF-FF-FF }";
    for (int i = 0; i < 10; ++i)
        body += ", { CMLoadBalancingPolicyID = [" + std::to_string(i) + "+1] }";
    open(body + "\noption NetworkAccess = 1\n");
    const std::string typed = text();
    // Forty vendor round trips: each change away remembers ten, each change back forgets them, so
    // the count does not grow over the loop.
    for (int i = 0; i < 40; ++i) {
        setValue("43/8", "00-10-95");
        EXPECT_EQ(document.rememberedOptions(), 10u);
        setValue("43/8", "FF-FF-FF");
        EXPECT_EQ(document.rememberedOptions(), 0u);
    }
    EXPECT_EQ(text(), typed);

    // After this vendor change the ten children are raw bytes, and at("43/1") names the first, the
    // one made from [0+1].
    setValue("43/8", "00-10-95");
    // A raw child deleted, then the whole container cut: what the bytes stood for goes with them, as with
    // a Delete; pasted back, they are the bytes they were, which the vendor set back reads.
    remove("43/1");
    // Deleting one raw child drops what it stood for, leaving nine.
    EXPECT_EQ(document.rememberedOptions(), 9u);
    // Cutting the whole container drops the rest, since their bytes left the document.
    const std::string clipboard = cut("43");
    EXPECT_EQ(document.rememberedOptions(), 0u);
    paste("", clipboard);
    setValue("43/8", "FF-FF-FF");
    EXPECT_EQ(document.rememberedOptions(), 0u);
    // The pasted bytes come back with no memory, so setting the vendor back reads them as plain
    // values. The child made from [1+1] now reads 2, and no expression text is left for it.
    EXPECT_EQ(text().find("[1+1]"), std::string::npos);
    EXPECT_NE(text().find("CMLoadBalancingPolicyID = 2 }"), std::string::npos);
    // Deleting the container while it is under the other vendor also leaves nothing remembered.
    setValue("43/8", "00-10-95");
    remove("43");
    EXPECT_EQ(document.rememberedOptions(), 0u);
}

TEST_F(CDocumentEditing, CopiesAnOptionWithEverythingInside) {
    open(kGeneralExtension);
    // The clipboard text is tag path, name and value on three lines; a container's value lists its
    // children in braces, joined by commas.
    EXPECT_EQ(CDocument::clipboardText(*at("43").get()),
              "43\nVendorSpecific\n{ VendorIdentifier = FF-FF-FF }, { CMLoadBalancingPolicyID = 7 }");
    EXPECT_EQ(CDocument::clipboardText(*at("43/1").get()), "43/1\nCMLoadBalancingPolicyID\n7");
}

TEST_F(CDocumentEditing, PastesIntoTheSelectedContainerElseBesideTheSelectedOption) {
    open(kGeneralExtension);
    const CDocument::Pasted subOption = *CDocument::readClipboard("43/2\nCMLoadBalancingPriority\n3");
    const CDocument::Pasted topLevel = *CDocument::readClipboard("18\nMaxCPE\n3");
    // The first argument is the selected option and the second the container it sits in, empty
    // when the root itself is selected. The result is the container the paste goes into, or null
    // when none fits.
    EXPECT_EQ(document.pasteTarget(at("43"), at(""), subOption).get(), at("43").get());
    EXPECT_EQ(document.pasteTarget(at("43/8"), at("43"), subOption).get(), at("43").get());
    // A sub-option of 43 has nowhere to go beside NetworkAccess at the top level.
    EXPECT_EQ(document.pasteTarget(at("3"), at(""), subOption).get(), nullptr);
    EXPECT_EQ(document.pasteTarget(at("3"), at(""), topLevel).get(), at("").get());
    EXPECT_EQ(document.pasteTarget(at(""), CGeneralPtr<COption>(), topLevel).get(), at("").get());
    // Inside the container the top-level option may not go, nor beside its sub-options.
    EXPECT_EQ(document.pasteTarget(at("43/8"), at("43"), topLevel).get(), nullptr);
    EXPECT_EQ(document.pasteTarget(at("43"), at(""), topLevel).get(), at("").get());
}

// A user's definitions may define a vendor container's sub-option under no vendor too. A Paste of a cut
// identifier into such a container that its siblings cannot follow (an expression that does not evaluate,
// which the other vendor's definition of its tag must write as bytes) is refused, and changes nothing.
TEST(CDocumentPaste, AnIdentifierWhoseNewSiblingsCannotFollowIsRefused) {
    // DocsisWorld loads a profile from spec text that names 43/1 Plain with type 8bit, and adds a
    // vendorRecord for 43/1 with 0xaaaaaa.
    DocsisWorld world;
    CDocsisContext& context = world.load(
        "vendor-zero.spec",
        specText("spec_name = Vendor Zero\nspec_generator = docsis-generic\nrequires_secret = false\n",
                 vendorProfileBase() + "tagpath = 43/1\nname = Plain\ntype = 8bit\n\n" +
                     vendorRecord("43/1", "0xaaaaaa", "AlphaText", "string")));
    // The document knows only this one profile, keyed by its spec name.
    CDocument::Profiles profiles{{context.specName(), &context}};
    CDocument document(profiles);
    // The first container names vendor AA-AA-AA. The second names none and holds Plain = [1/0], an
    // expression that does not evaluate.
    const std::string body = "option VendorSpecific = { VendorIdentifier = AA-AA-AA }\n"
                             "option VendorSpecific = { Plain = [1/0] }\noption NetworkAccess = 1\n";
    ASSERT_EQ(document.open("generator=docsis-generic\nspec_name=Vendor Zero\n\n" + body, "zero.cfg").failure,
              "");
    const Options& lines = document.root()->storage<Options>();
    const CGeneralPtr<COption> first = lines[0];
    // The identifier is the first child of the first line.
    const CGeneralPtr<COption> identifier = first->storage<Options>()[0];
    const std::string clipboard = CDocument::clipboardText(*identifier.get());
    // The cut takes only the identifier and leaves the first container in place, so lines[1] still
    // names the second container.
    document.cut(first, identifier);
    // The root's text after the cut is kept, so the failed paste can be shown to change nothing.
    const std::string cut = document.root()->string();
    // Pasted into the second container, the identifier would make Plain follow vendor AA-AA-AA,
    // which needs [1/0] worked out to write it as bytes, so the paste is refused.
    EXPECT_THROW_TEXT(document.paste(lines[1], clipboard),
                      "The sub-options of VendorSpecific cannot follow the vendor now in force.",
                      "Cannot execute expression '[1/0]'. (Expression does not evaluate.)");
    EXPECT_EQ(document.root()->string(), cut);
}

/// A document of the profile "Nested Vendors", its options named by their places below the root.
class CDocumentNestedVendors : public testing::Test {
public:
    // Prepends the header naming the Nested Vendors profile. Its ASSERT returns only from this
    // helper, so the calling test goes on after a failed open.
    void open(const std::string& body) {
        const std::string header =
            std::string("generator=docsis-generic\nspec_name=") + NestedVendorsWorld::kSpec;
        ASSERT_EQ(document.open(header + "\n\n" + body, "vendors.cfg").failure, "");
    }
    // Walks from the root through child places in turn. vector::at throws std::out_of_range for a
    // place past the end.
    CGeneralPtr<COption> at(const std::vector<size_t>& places) const {
        CGeneralPtr<COption> option = document.root();
        for (const size_t place : places)
            option = option->storage<Options>().at(place);
        return option;
    }
    std::string text() const { return document.root()->string(); }
    /// Sets the vendor identifier of the first VendorSpecific.
    void setVendor(const std::string& vendor) { document.setValue(at({0}).get(), at({0, 0}), vendor); }

    // Built on the shared NestedVendorsWorld profiles.
    CDocument document{NestedVendorsWorld::instance().profiles};
};

// A vendor change names every option it kept as bytes, at any depth, as it names the ones it read: the group
// read under the other vendor keeps the vendor container it no longer defines as bytes.
TEST_F(CDocumentNestedVendors, AVendorChangeNamesWhatItKeptAsBytesAtAnyDepth) {
    open("option VendorSpecific = { VendorIdentifier = AA-AA-AA }, { AlphaGroup = { AlphaLabel = 01-02 }, { "
         "AlphaVendor = { VendorIdentifier = CC-CC-CC } } }\n");
    // Under BB-BB-BB the group reads as BetaGroup. Its inner container is kept as 08-03-CC-CC-CC:
    // tag 8, length 3, then the identifier CC-CC-CC.
    const CDocument::Change change = document.setValue(at({0}).get(), at({0, 0}), "BB-BB-BB");
    EXPECT_EQ(text(), "option VendorSpecific = { VendorIdentifier = BB-BB-BB }, { BetaGroup = { BetaLabel = "
                      "01-02 }, { 43 = 08-03-CC-CC-CC } }\n");
    EXPECT_EQ(CDocumentEditing::described(change), "=43/8@0 | 43: kept 43/5/43; read 43/5 | modified");
}

// A vendor change keeps a group as bytes and its vendor set back brings it back as typed, an expression
// included, though the expression reads otherwise now than when the bytes were made (a file rewritten, as
// the clock moves on): the bytes are as the vendor change made them. Typed with the text they show, they
// stay as they are; typed over with other bytes, they are the user's and keep no memory of the group.
TEST_F(CDocumentNestedVendors, AnExpressionKeptAsBytesComesBackAsTypedThoughItReadsOtherwise) {
    // The temporary directory holds a file the expression reads through $VALUE, so the test can
    // change what the expression gives between vendor changes.
    const TempDir dir;
    const std::string file = dir.path() + "/label";
    // The temporary stream is closed at the end of the statement, so the file holds the label
    // before the next line runs.
    std::ofstream(file) << "label=xyz\n";
    const std::string typed = "option VendorSpecific = { VendorIdentifier = AA-AA-AA }, { AlphaGroup = { "
                              "AlphaLabel = [$VALUE('" +
                              file + "', 'label')] } }\noption NetworkAccess = 1\n";
    // Under vendor 00-00-09 the group is kept as 5 = 01-03-78-79-7A: tag 1, length 3, then x, y
    // and z in ASCII.
    const std::string kept = "option VendorSpecific = { VendorIdentifier = 00-00-09 }, { 5 = 01-03-78-79-7A "
                             "}\noption NetworkAccess = 1\n";
    open(typed);
    setVendor("00-00-09");
    EXPECT_EQ(text(), kept);
    // With the file now saying uvw, the expression worked out again would give other bytes; the
    // check shows the group comes back as typed.
    std::ofstream(file) << "label=uvw\n";
    setVendor("AA-AA-AA");
    EXPECT_EQ(text(), typed);

    std::ofstream(file) << "label=xyz\n";
    setVendor("00-00-09");
    ASSERT_EQ(text(), kept);
    // Typing the very bytes the group shows changes nothing, so the memory of the group stays.
    EXPECT_FALSE(document.setValue(at({0}).get(), at({0, 1}), "01-03-78-79-7A").modified);
    std::ofstream(file) << "label=uvw\n";
    setVendor("AA-AA-AA");
    EXPECT_EQ(text(), typed);

    setVendor("00-00-09");
    // Changing the last byte from 7A to 7B makes the bytes the user's. Setting the vendor back
    // reads them as AlphaLabel = 78-79-7B, and the expression is gone.
    document.setValue(at({0}).get(), at({0, 1}), "01-03-78-79-7B");
    setVendor("AA-AA-AA");
    EXPECT_EQ(text(), "option VendorSpecific = { VendorIdentifier = AA-AA-AA }, { AlphaGroup = { AlphaLabel "
                      "= 78-79-7B } }\noption NetworkAccess = 1\n");
}

} // namespace
} // namespace tav::test

// CDocumentCutTest.cpp - Cut and Paste of the document: a Cut is a Delete of what a Paste into its container
// gives back, and is refused, changing nothing, where a Paste would not; a Paste refused changes nothing
// and says why; a pasted text is read as Open reads its line.
#include "DocumentEditing.h"
#include "docsis_base/CDocument.h"
#include "support/CaseName.h"

#include <gtest/gtest.h>

#include <string>

namespace tav::test {
namespace {

const std::string kTwoEncodings = "option VendorSpecific = { VendorIdentifier = FF-FF-FF }, { L2VPNEncoding "
                                  "= { VPNIdentifier = 01-02-03-04 }, { IngressUserPriority = 9 } }\n"
                                  "option NetworkAccess = 1\n";

// A Cut and a Paste into its container give the option back, a container with everything inside it.
const EditCase kCutAndPasteBack[] = {
    {"AContainerComesBackWithEverythingInside",
     "option VendorSpecific = { VendorIdentifier = FF-FF-FF }, { L2VPNEncoding = { VPNIdentifier = "
     "01-02-03-04 "
     "}, { IngressUserPriority = 3 } }\noption NetworkAccess = 1\n",
     [](CDocumentEditing& t) {
         const std::string clipboard = t.cut("43");
         return t.paste("", clipboard);
     },
     "+43@1 | select 43 | modified",
     "option NetworkAccess = 1\noption VendorSpecific = { VendorIdentifier = FF-FF-FF }, { L2VPNEncoding = { "
     "VPNIdentifier = 01-02-03-04 }, { IngressUserPriority = 3 } }\n"},
};
INSTANTIATE_TEST_SUITE_P(CutAndPasteBack, CDocumentEdits, testing::ValuesIn(kCutAndPasteBack), CaseName());

// A Cut that a Paste could not give back (a value Open keeps with its offence, one of more than the limit
// allows) is refused whole: the document stays as it was and the refusal says why.
const EditCase kRefused[] = {
    {"ACutOfAValueAPasteWouldRefuse", kTwoEncodings,
     [](CDocumentEditing& t) {
         return CDocumentEditing::refused([&t] { return t.document.cut(t.at("43/5"), t.at("43/5/8")); });
     },
     "failure: refused: Cannot cut IngressUserPriority (43/5/8). (Pasted back into L2VPNEncoding, it would "
     "be refused: Value 9 is out of range for IngressUserPriority. (IngressUserPriority takes 0 to 7.))",
     kTwoEncodings},
    {"ACutOfAContainerThatHoldsAValueAPasteWouldRefuse", kTwoEncodings,
     [](CDocumentEditing& t) {
         return CDocumentEditing::refused([&t] { return t.document.cut(t.document.root(), t.at("43")); });
     },
     "failure: refused: Cannot cut VendorSpecific (43). (Pasted back into the top level, it would be "
     "refused: "
     "Value 9 is out of range for IngressUserPriority. (IngressUserPriority takes 0 to 7.))",
     kTwoEncodings},
    {"ACutOfOneOfMoreThanTheLimitAllows", "option NetworkAccess = 1\noption NetworkAccess = 0\n",
     [](CDocumentEditing& t) {
         return CDocumentEditing::refused([&t] { return t.document.cut(t.document.root(), t.line(1)); });
     },
     "failure: refused: Cannot cut NetworkAccess (3). (Pasted back into the top level, it would be refused: "
     "Cannot paste NetworkAccess into the top level. (It holds at most 1 instance of NetworkAccess.))",
     "option NetworkAccess = 1\noption NetworkAccess = 0\n"},
    {"ACutOfWhatTheContainerDoesNotHold", "option MaxCPE = 3\n" + kGeneralExtension,
     [](CDocumentEditing& t) { return t.document.cut(t.at("43"), t.at("3")); }, "",
     "option MaxCPE = 3\n" + kGeneralExtension},
};
INSTANTIATE_TEST_SUITE_P(Refused, CDocumentEdits, testing::ValuesIn(kRefused), CaseName());

// A pasted text is read as Open reads a value: without the blanks around it and its line ends; so are the
// other typed edits, and a CR inside a value is taken as Open takes it.
const EditCase kReadAsOpenReads[] = {
    {"APastedTextIsReadWithoutItsBlanks", "option NetworkAccess = 1\n",
     [](CDocumentEditing& t) { return t.paste("", "18\nMaxCPE\n [2+3]"); }, "+18@1 | select 18 | modified",
     "option NetworkAccess = 1\noption MaxCPE = [2+3]\n"},
    {"APastedTextIsReadWithoutItsLineEnds", "option NetworkAccess = 1\n",
     [](CDocumentEditing& t) { return t.paste("", "18\r\nMaxCPE\r\n[2+3]\r\n"); },
     "+18@1 | select 18 | modified", "option NetworkAccess = 1\noption MaxCPE = [2+3]\n"},
    {"AValueIsReadWithoutItsCarriageReturn", "option MaxCPE = 3\n",
     [](CDocumentEditing& t) { return t.setValue("18", "[1+1]\r"); }, "-18@0 | +18@0 | select 18 | modified",
     "option MaxCPE = [1+1]\n"},
    {"AnInsertIsReadWithoutItsLineEnd", "option MaxCPE = 3\n",
     [](CDocumentEditing& t) { return t.insert("9", "[1+1] \r\n"); }, "+9@1 open | select 9 | modified",
     "option MaxCPE = 3\noption SwUpgradeFilename = [1+1]\n"},
    {"ACarriageReturnInsideAValueIsTakenAsOpenTakesIt", "option MaxCPE = 3\n",
     [](CDocumentEditing& t) {
         const CDocument::Change change = t.setValue("18", "[1+\r1]");
         CDocument again(ShippedWorld::instance().profiles);
         again.open(t.document.text(), "again.cfg");
         EXPECT_EQ(again.text(), t.document.text());
         return change;
     },
     "-18@0 | +18@0 | select 18 | modified", "option MaxCPE = [1+\r1]\n"},
};
INSTANTIATE_TEST_SUITE_P(ReadAsOpenReads, CDocumentEdits, testing::ValuesIn(kReadAsOpenReads), CaseName());

} // namespace
} // namespace tav::test

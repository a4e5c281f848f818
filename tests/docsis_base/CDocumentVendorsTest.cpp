// CDocumentVendorsTest.cpp - the document reads every vendor identifier as the file's reader does: one
// outside the container it names, at the top level or beside it, one that is a number, raw bytes of one, of a
// container's two the one met first, one after a type field, every identifier of a container one value, and
// what a vendor change made read again from its bytes when a memory brings the option around it back.
#include "DocumentEditing.h"
#include "ImportFile.h"
#include "ScriptEdit.h"
#include "dhcp_base/COption.h"
#include "docsis_base/CBootfileImpl.h"
#include "docsis_base/CDocsisContext.h"
#include "support/CaseName.h"

#include <gtest/gtest.h>

#include <functional>
#include <optional>
#include <ostream>
#include <string>
#include <vector>

namespace tav::test {
namespace {

const char* const kShapes = VendorShapesWorld::kSpec;

/// The option lines an import reads of the bytes the document's options write, the end marker after them.
std::string imported(const CDocument& document) {
    std::vector<uint8_t> bytes;
    for (const CGeneralPtr<COption>& line : document.root()->storage<Options>()) {
        const std::optional<std::vector<uint8_t>> tlv = tlvBytes(*line.get());
        EXPECT_TRUE(tlv.has_value());
        if (tlv)
            bytes.insert(bytes.end(), tlv->begin(), tlv->end());
    }
    bytes.push_back(0xFF);
    return importFile(*document.profile(), CHexStore(bytes.data(), bytes.size()))->string();
}

/// The text of count zero bytes.
std::string zeroBytes(size_t count) {
    std::string text = "00";
    for (size_t i = 1; i < count; ++i)
        text += "-00";
    return text;
}

/// Steps played on a document, what the last one reports changed and the text after it, and the text the
/// import of its bytes reads where that is another: raw bytes the user typed are read by their definition.
struct ReadCase {
    const char* name;
    std::string body;
    std::function<Outcome(CDocumentEditing&)> play;
    std::string change;
    std::string after;
    std::string imported = std::string();
    std::string spec = kShapes;
};

void PrintTo(const ReadCase& c, std::ostream* out) {
    *out << c.name;
}

/// The steps of a case played on its document, whose text must read as the file's reader reads its bytes.
class CDocumentReadAsFile : public CDocumentEditing, public testing::WithParamInterface<ReadCase> {};

TEST_P(CDocumentReadAsFile, ReportWhatChanged) {
    const ReadCase& c = GetParam();
    // A body that does not open leaves no option to edit.
    ASSERT_NO_FATAL_FAILURE(open(c.body, c.spec));
    EXPECT_EQ(CDocumentEditing::described(c.play(*this)), c.change);
    EXPECT_EQ(text(), c.after);
    // The text opens again as itself, and the import of its file reads what it shows.
    CDocument again(editedProfiles());
    EXPECT_EQ(again.open(header(c.spec) + "\n" + text(), "again.cfg").failure, "");
    EXPECT_EQ(again.root()->string(), c.after);
    EXPECT_EQ(imported(document), c.imported.empty() ? c.after : c.imported);
}

const std::string kBoxUnderAlpha = "option BoxVendor = AA-AA-AA\noption Box = { BoxA = 1 }\n";

const ReadCase kFollowedAsRead[] = {
    // An identifier outside the container it names moves the container's children as one inside it does.
    {"AnIdentifierOutsideItsContainerChanged", kBoxUnderAlpha,
     [](CDocumentEditing& t) { return Outcome(t.setValue("46", "BB-BB-BB")); },
     "=46@0 | 45: kept ; read 45/1 | modified",
     "option BoxVendor = BB-BB-BB\noption Box = { BoxB = \"\\x01\" }\n"},
    {"AnIdentifierOutsideItsContainerDeleted", kBoxUnderAlpha,
     [](CDocumentEditing& t) { return Outcome(t.remove("46")); }, "-46@0 | 45: kept 45/1; read  | modified",
     "option Box = { 1 = 01 }\n"},
    {"AnIdentifierOutsideItsContainerPastedBack", "option Box = { 1 = 01 }\n",
     [](CDocumentEditing& t) { return Outcome(t.paste("", "46\nBoxVendor\nAA-AA-AA")); },
     "+46@0 | 45: kept ; read 45/1 | select 46 | modified", kBoxUnderAlpha},
    // Read after the container, it names nothing there: the file's reader meets it too late.
    {"AnIdentifierAfterItsContainerNamesNothing", "option Box = { 1 = 01 }\noption BoxVendor = AA-AA-AA\n",
     [](CDocumentEditing& t) { return Outcome(t.setValue("46", "BB-BB-BB")); }, "=46@1 | modified",
     "option Box = { 1 = 01 }\noption BoxVendor = BB-BB-BB\n"},
    {
        "AContainerInsertedAfterItsIdentifierIsReadUnderIt",
        "option BoxVendor = BB-BB-BB\n",
        [](CDocumentEditing& t) { return Outcome(t.insert("45", "{ BoxB = \"x\" }")); },
        "+45@1 open | select 45 | modified",
        "option BoxVendor = BB-BB-BB\noption Box = { BoxB = \"x\" }\n",
    },
    // A value of 255 bytes is written in two pieces, and kept as bytes it would be one TLV: the file would
    // change, and the vendor change is refused.
    {"AValueOfTwoPiecesBytesWouldWriteAsOne",
     "option BoxVendor = BB-BB-BB\noption Box = { BoxB = \"" + std::string(255, 'b') + "\" }\n",
     [](CDocumentEditing& t) {
         return CDocumentEditing::refused([&t] { return t.setValue("46", "CC-CC-CC"); });
     },
     "failure: refused: The sub-options of Box cannot follow the vendor now in force. (BoxB (45/1) would be "
     "kept as bytes under the vendor now in force, which no definition of its tag holds, and the bytes would "
     "be written otherwise than it writes them now. (Change its value, or delete it, first.))",
     "option BoxVendor = BB-BB-BB\noption Box = { BoxB = \"" + std::string(255, 'b') + "\" }\n"},
    // Bytes of one TLV of 255 bytes stay bytes, as the import keeps them: a definition writes two pieces.
    {"BytesOfOneTlvOf255StayBytes",
     "option VendorSpecific = { VendorIdentifier = 00-00-09 }, { 6 = 01-FD-" + zeroBytes(253) + " }\n",
     [](CDocumentEditing& t) { return Outcome(t.setValue("43/8", "FF-FF-FF")); }, "=43/8@0 | modified",
     "option VendorSpecific = { VendorIdentifier = FF-FF-FF }, { 6 = 01-FD-" + zeroBytes(253) + " }\n", "",
     kDocsis30},
    // Read again where it stands, a container keeps the identifier beside it that names its vendor.
    {
        "AContainerInsertedAfterAnIdentifierBesideItIsReadUnderIt",
        "option VendorSpecific = { VendorIdentifier = AA-AA-AA }, { TrayVendor = BB-BB-BB }\n",
        [](CDocumentEditing& t) { return Outcome(t.insert("43/6", "{ TrayB = \"x\" }")); },
        "+43/6@2 open | select 43/6 | modified",
        "option VendorSpecific = { VendorIdentifier = AA-AA-AA }, { TrayVendor = BB-BB-BB }, { Tray = { "
        "TrayB = "
        "\"x\" } }\n",
    },
    {"AnIdentifierOutsideItsContainerTypedAsAList", kBoxUnderAlpha,
     [](CDocumentEditing& t) {
         return CDocumentEditing::refused([&t] { return t.setValue("46", "AA-AA, AA"); });
     },
     "failure: refused: Value AA-AA, AA is a list, which BoxVendor does not take. (BoxVendor names the "
     "vendor "
     "of the options beside it by one value; of a list only the first would name it, while the file holds "
     "them all.)",
     kBoxUnderAlpha},
    // Raw bytes of a number identifier name the vendor a 32-bit number of them names, or none.
    {
        "RawBytesOfANumberIdentifierNameNoVendorWhereNoNumberReadsThem",
        "option NumVendor = { 8 = 00-BB-BB-BB }, { NumGroup = { NumB = 7 } }\n",
        [](CDocumentEditing& t) { return Outcome(t.setValue("44/8", "BB-BB-BB")); },
        "=44/8@0 | 44: kept 44/5; read  | modified",
        "option NumVendor = { 8 = BB-BB-BB }, { 5 = 01-01-07 }\n",
    },
    {"RawBytesOfANumberIdentifierNameTheNumbersVendor",
     "option NumVendor = { 8 = BB-BB-BB }, { 5 = 01-01-07 }\n",
     [](CDocumentEditing& t) { return Outcome(t.setValue("44/8", "00-AA-AA-AA")); },
     "=44/8@0 | 44: kept ; read 44/5 | modified",
     "option NumVendor = { 8 = 00-AA-AA-AA }, { NumGroup = { NumA = \"\\x07\" } }\n",
     "option NumVendor = { VendorNumber = 11184810 }, { NumGroup = { NumA = \"\\x07\" } }\n"},
    {"ANumberIdentifier", "option NumVendor = { VendorNumber = 11184810 }, { NumGroup = { NumA = \"a\" } }\n",
     [](CDocumentEditing& t) { return Outcome(t.setValue("44/8", "12303291")); },
     "=44/8@0 | 44: kept ; read 44/5/1 | modified",
     "option NumVendor = { VendorNumber = 12303291 }, { NumGroup = { NumB = 97 } }\n"},
    // A Paste puts the identifier first: its Cut is taken wherever it stands, where that gives the
    // document back.
    {"AnIdentifierOutsideItsContainerCutFromAfterAnotherLine", "option NetworkAccess = 1\n" + kBoxUnderAlpha,
     [](CDocumentEditing& t) {
         return CDocumentEditing::refused([&t] {
             t.cut("46");
             return t.last;
         });
     },
     "-46@1 | 45: kept 45/1; read  | modified", "option NetworkAccess = 1\noption Box = { 1 = 01 }\n"},
    // A container typed in its place is read where it stands: the identifier after it is not yet read.
    {"AContainerTypedBeforeItsIdentifierIsReadWithoutIt",
     "option Box = { 1 = 01 }\noption BoxVendor = BB-BB-BB\n",
     [](CDocumentEditing& t) {
         return CDocumentEditing::refused([&t] { return t.setValue("45", "{ BoxB = \"x\" }"); });
     },
     "failure: refused: Cannot find option named 'BoxB', vendor id 0 in tagpath 45. (No option named 'BoxB' "
     "exists under tag path 45.)",
     "option Box = { 1 = 01 }\noption BoxVendor = BB-BB-BB\n"},
    // Beside its container in a vendor container, an identifier names the vendor where it comes first.
    {"AnIdentifierBesideItsContainerChanged",
     "option VendorSpecific = { VendorIdentifier = AA-AA-AA }, { TrayVendor = AA-AA-AA }, "
     "{ Tray = { TrayA = 1 } }\n",
     [](CDocumentEditing& t) { return Outcome(t.setValue("43/9", "BB-BB-BB")); },
     "=43/9@1 | 43: kept ; read 43/6/1 | modified",
     "option VendorSpecific = { VendorIdentifier = AA-AA-AA }, { TrayVendor = BB-BB-BB }, "
     "{ Tray = { TrayB = \"\\x01\" } }\n"},
    {"AnIdentifierBesideItsContainerAfterItNamesNothing",
     "option VendorSpecific = { VendorIdentifier = AA-AA-AA }, { Tray = { TrayA = 1 } }, "
     "{ TrayVendor = BB-BB-BB }\n",
     [](CDocumentEditing& t) { return Outcome(t.setValue("43/9", "CC-CC-CC")); }, "=43/9@2 | modified",
     "option VendorSpecific = { VendorIdentifier = AA-AA-AA }, { Tray = { TrayA = 1 } }, "
     "{ TrayVendor = CC-CC-CC }\n"},
    // Bytes read again as a container in their place: the identifier after them is not yet read, and the
    // container needs no second reading.
    {"RawBytesReadAgainInTheirPlaceBeforeTheIdentifier",
     "option VendorSpecific = { VendorIdentifier = 00-00-09 }, { 6 = 01-01-05 }, { 9 = BB-BB-BB }\n",
     [](CDocumentEditing& t) { return Outcome(t.setValue("43/8", "AA-AA-AA")); },
     "=43/8@0 | 43: kept ; read 43/6, 43/9 | modified",
     "option VendorSpecific = { VendorIdentifier = AA-AA-AA }, { Tray = { TrayA = 5 } }, "
     "{ TrayVendor = BB-BB-BB }\n"},
    // A vendor change of the container around an identifier and the container it names: the identifier
    // kept as bytes that name no vendor, the container it names follows the vendor in force.
    {"AVendorChangeAroundAnIdentifierMovesTheContainerItNames",
     "option VendorSpecific = { VendorIdentifier = AA-AA-AA }, { TrayVendor = CC-CC-CC }, "
     "{ Tray = { 1 = 78 } }\n",
     [](CDocumentEditing& t) { return Outcome(t.setValue("43/8", "BB-BB-BB")); },
     "=43/8@0 | 43: kept 43/9; read  | 43/6: kept ; read 43/6/1 | modified",
     "option VendorSpecific = { VendorIdentifier = BB-BB-BB }, { 9 = CC-CC-CC }, "
     "{ Tray = { TrayB = \"x\" } }\n"},
    // Of a container's own identifiers, the reader reads ahead the one it meets first, whatever the list's
    // order: the other names nothing.
    {"OfTwoOwnIdentifiersTheOneMetFirstNamesTheVendor",
     "option Badge = { 9 = BB-BB-BB }, { BadgeVendor = AA-AA-AA }, { BadgeB = \"x\" }\n",
     [](CDocumentEditing& t) { return Outcome(t.setValue("48/8", "CC-CC-CC")); }, "=48/8@1 | modified",
     "option Badge = { 9 = BB-BB-BB }, { BadgeVendor = CC-CC-CC }, { BadgeB = \"x\" }\n"},
    {"AnIdentifierWithoutADefinitionNamesTheVendorOfItsBytes",
     "option Badge = { 9 = AA-AA-AA }, { BadgeA = 1 }\n",
     [](CDocumentEditing& t) { return Outcome(t.setValue("48/9", "BB-BB-BB")); },
     "=48/9@0 | 48: kept ; read 48/1 | modified",
     "option Badge = { 9 = BB-BB-BB }, { BadgeB = \"\\x01\" }\n"},
    // Read ahead from the file, the identifier's value starts after its type field.
    {"AnIdentifierAfterATypeField", "option Badge = { BadgeVendor = AA-AA-AA }, { BadgeA = 1 }\n",
     [](CDocumentEditing& t) { return Outcome(t.setValue("48/8", "BB-BB-BB")); },
     "=48/8@0 | 48: kept ; read 48/1 | modified",
     "option Badge = { BadgeVendor = BB-BB-BB }, { BadgeB = \"\\x01\" }\n"},
};
INSTANTIATE_TEST_SUITE_P(FollowedAsRead, CDocumentReadAsFile, testing::ValuesIn(kFollowedAsRead), CaseName());

const char* const kNested = NestedVendorsWorld::kSpec;

/// A group of the first vendor holding vendor containers of the next depth, one for each identifier given.
std::string alphaGroup(const std::vector<std::string>& vendors) {
    std::string group = "{ AlphaGroup = ";
    for (size_t i = 0; i < vendors.size(); ++i)
        group +=
            std::string(i == 0 ? "" : ", ") + "{ AlphaVendor = { VendorIdentifier = " + vendors[i] + " } }";
    return group + " }";
}

// A vendor change names every raw option it leaves in a group it read again, each once, and none of the raw
// options a memory brings back inside the option the user typed.
const ReadCase kKeptNamed[] = {
    {"TwoRawOptionsInOneGroup",
     "option VendorSpecific = { VendorIdentifier = AA-AA-AA }, " + alphaGroup({"CC-CC-CC", "DD-DD-DD"}) +
         "\n",
     [](CDocumentEditing& t) { return Outcome(t.setValue("43/8", "BB-BB-BB")); },
     "=43/8@0 | 43: kept 43/5/43, 43/5/43; read 43/5 | modified",
     "option VendorSpecific = { VendorIdentifier = BB-BB-BB }, { BetaGroup = { 43 = 08-03-CC-CC-CC }, { 43 = "
     "08-03-DD-DD-DD } }\n",
     "", kNested},
    {"ARawOptionInEachOfTwoGroups",
     "option VendorSpecific = { VendorIdentifier = AA-AA-AA }, " + alphaGroup({"CC-CC-CC"}) + ", " +
         alphaGroup({"DD-DD-DD"}) + "\n",
     [](CDocumentEditing& t) { return Outcome(t.setValue("43/8", "BB-BB-BB")); },
     "=43/8@0 | 43: kept 43/5/43, 43/5/43; read 43/5, 43/5 | modified",
     "option VendorSpecific = { VendorIdentifier = BB-BB-BB }, { BetaGroup = { 43 = 08-03-CC-CC-CC } }, { "
     "BetaGroup = { 43 = 08-03-DD-DD-DD } }\n",
     "", kNested},
    {"AGroupAMemoryBringsBackWithARawOptionInside",
     "option VendorSpecific = { VendorIdentifier = AA-AA-AA }, { AlphaGroup = { AlphaLabel = 01 }, { "
     "AlphaVendor = { VendorIdentifier = CC-CC-CC }, { 7 = 01 } } }\n",
     [](CDocumentEditing& t) {
         t.setValue("43/8", "00-00-09");
         return Outcome(t.setValue("43/8", "AA-AA-AA"));
     },
     "=43/8@0 | 43: kept ; read 43/5 | modified",
     "option VendorSpecific = { VendorIdentifier = AA-AA-AA }, { AlphaGroup = { AlphaLabel = 01 }, { "
     "AlphaVendor = { VendorIdentifier = CC-CC-CC }, { 7 = 01 } } }\n",
     "", kNested},
    // A memory comes back only where all of it reads as itself: the expression of a sub-option both vendors
    // define alike is read from its bytes with the sub-option the other vendor defines otherwise.
    {"AMemoryComesBackOnlyWhereAllOfItReadsAsItself",
     "option VendorSpecific = { VendorIdentifier = AA-AA-AA }, { Shared = { SameName = 3 }, { Common = [1+1] "
     "} "
     "}\n",
     [](CDocumentEditing& t) {
         t.setValue("43/8", "00-00-09");
         return Outcome(t.setValue("43/8", "BB-BB-BB"));
     },
     "=43/8@0 | 43: kept 43/7/4; read 43/7 | modified",
     "option VendorSpecific = { VendorIdentifier = BB-BB-BB }, { Shared = { 4 = 03 }, { Common = 2 } }\n", "",
     kShapes},
    // A remembered group holding an empty group reads as itself: the memory brings the expression back.
    {"ARememberedGroupHoldingAnEmptyGroup",
     "option VendorSpecific = { VendorIdentifier = AA-AA-AA }, { Shared = { ValueA = [1+1] }, { Inner = { "
     "DeepA = \"ab\" } } }\n",
     [](CDocumentEditing& t) {
         t.remove("43/7/3/1");
         t.setValue("43/8", "00-00-09");
         return Outcome(t.setValue("43/8", "AA-AA-AA"));
     },
     "=43/8@0 | 43: kept ; read 43/7 | modified",
     "option VendorSpecific = { VendorIdentifier = AA-AA-AA }, { Shared = { ValueA = [1+1] }, { Inner =  } "
     "}\n",
     "option VendorSpecific = { VendorIdentifier = AA-AA-AA }, { Shared = { ValueA = 2 }, { Inner =  } }\n",
     SharedGroupsWorld::kSpec},
};
INSTANTIATE_TEST_SUITE_P(KeptNamed, CDocumentReadAsFile, testing::ValuesIn(kKeptNamed), CaseName());

/// A document of the profile "Vendor Shapes" or "Generic DOCSIS 3.0".
class CDocumentVendors : public CDocumentEditing {};

// What a vendor change made inside an option is no part of what the user typed: a memory that brings the
// option back reads it from its bytes under the vendor in force, as going there straight does.
TEST_F(CDocumentVendors, AMemoryReadsWhatAVendorChangeMadeInsideItAnew) {
    open("option VendorSpecific = { VendorIdentifier = AA-AA-AA }, { Shared = { SameName = 3 }, { Common = "
         "[1+1] "
         "} }\n",
         kShapes);
    setValue("43/8", "CC-CC-CC");
    EXPECT_EQ(text(),
              "option VendorSpecific = { VendorIdentifier = CC-CC-CC }, { Shared = { 4 = 03 }, { Common "
              "= [1+1] } }\n");
    setValue("43/8", "00-00-09");
    EXPECT_EQ(text(), "option VendorSpecific = { VendorIdentifier = 00-00-09 }, { 7 = 04-01-03-01-01-02 }\n");
    EXPECT_EQ(described(setValue("43/8", "AA-AA-AA")), "=43/8@0 | 43: kept ; read 43/7, 43/7/4 | modified");
    EXPECT_EQ(text(),
              "option VendorSpecific = { VendorIdentifier = AA-AA-AA }, { Shared = { SameName = 3 }, { "
              "Common = [1+1] } }\n");
    EXPECT_EQ(imported(document), "option VendorSpecific = { VendorIdentifier = AA-AA-AA }, { Shared = { "
                                  "SameName = 3 }, { Common = 2 } }\n");
}

/// Why Open refuses the identifier of the name typed as a list: its reason.
std::string kList(const std::string& name) {
    return name +
           " names the vendor of the options beside it by one value; of a list only the first would name "
           "it, while the file holds them all.";
}

// A Paste puts an identifier of containers elsewhere first: its Cut is taken where a Paste back gives the
// document back, the containers it names read again as they were typed, and refused where the Paste would
// make it name containers it did not name.
TEST_F(CDocumentVendors, AnIdentifierOutsideItsContainerIsCutWhereAPasteGivesItBack) {
    const std::string typed = "option BoxVendor = AA-AA-AA\noption Box = { BoxA = [1] }\n";
    open(typed, kShapes);
    const std::string clipboard = cut("46");
    EXPECT_EQ(described(last), "-46@0 | 45: kept 45/1; read  | modified");
    EXPECT_EQ(text(), "option Box = { 1 = 01 }\n");
    paste("", clipboard);
    EXPECT_EQ(text(), typed);

    const std::string between =
        "option Box = { 1 = 01 }\noption BoxVendor = BB-BB-BB\noption Box = { BoxB = \"ab\" }\n";
    open(between, kShapes);
    EXPECT_EQ(
        described(refused([this] {
            cut("46");
            return last;
        })),
        "failure: refused: Cannot cut BoxVendor (46). (Pasted back into the top level, it would go first, "
        "and what it names the vendor of would not come back as it is.)");
    EXPECT_EQ(text(), between);
}

/// A Cut of an option that names a vendor, or holds such an option: taken where a Paste back gives the
/// document back, else refused saying why.
struct CutCase {
    const char* name;
    std::string body;
    std::string path;
    /// The refusal; empty where the Cut is taken.
    std::string refusal;
};

void PrintTo(const CutCase& c, std::ostream* out) {
    *out << c.name;
}

class CDocumentVendorsCut : public CDocumentEditing, public testing::WithParamInterface<CutCase> {};

TEST_P(CDocumentVendorsCut, TakesOnlyWhatAPasteGivesBack) {
    const CutCase& c = GetParam();
    open(c.body, kShapes);
    if (!c.refusal.empty()) {
        EXPECT_EQ(described(refused([this, &c] {
                      cut(c.path);
                      return last;
                  })),
                  "failure: refused: " + c.refusal);
        EXPECT_EQ(text(), c.body);
        return;
    }
    const CGeneralPtr<COption> container = containerOf(c.path);
    const std::string clipboard = cut(c.path);
    document.paste(container, clipboard);
    EXPECT_EQ(text(), c.body);
}

const CutCase kCutCases[] = {
    // Its raw bytes are read as Box2A once it is gone, and Box2A's byte then as Box2B's string.
    {"AContainersOwnIdentifierWhoseRawBytesWouldBeReadAnew",
     "option BoxVendor = AA-AA-AA\noption Box2 = { Box2Vendor = BB-BB-BB }, { 1 = 07 }\n", "47/9",
     "Cannot cut Box2Vendor (47/9). (Pasted back into Box2, what it names the vendor of would not come back "
     "as "
     "it is.)"},
    {"AContainersOwnIdentifierWhoseOptionsAMemoryBringsBack",
     "option BoxVendor = AA-AA-AA\noption Box2 = { Box2Vendor = BB-BB-BB }, { Box2B = \"x\" }\n", "47/9", ""},
    // Only an identifier goes first when pasted: the container that holds one goes last.
    {"AContainerHoldingAnIdentifierGoesLast",
     "option Holder = { HolderId = AA-AA-AA }\noption Held = { HeldA = 1 }\n", "50",
     "Cannot cut Holder (50). (Pasted back into the top level, it would go last, and what it names the "
     "vendor of would not come back as it is.)"},
    {"AContainerNamedByAnIdentifierBesideIt",
     "option VendorSpecific = { VendorIdentifier = AA-AA-AA }, { TrayVendor = BB-BB-BB }, { Tray = { TrayB = "
     "\"x\" } }\n",
     "43/6", ""},
    {"AContainerHoldingAnIdentifierThatStandsLast",
     "option Held = { 1 = 01 }\noption Holder = { HolderId = AA-AA-AA }\n", "50", ""},
};
INSTANTIATE_TEST_SUITE_P(Identifiers, CDocumentVendorsCut, testing::ValuesIn(kCutCases), CaseName());

struct OpenCase {
    const char* name;
    std::string body;
    std::string failure;
    std::string spec = kDocsis30;
};

void PrintTo(const OpenCase& c, std::ostream* out) {
    *out << c.name;
}

class CDocumentVendorsOpen : public CDocumentEditing, public testing::WithParamInterface<OpenCase> {};

// Every identifier of a container is one value, for Open as for the edits, wherever it stands: the document
// holds no identifier its editor refuses when typed back unchanged.
TEST_P(CDocumentVendorsOpen, RefusesAnIdentifierThatIsNotOneValue) {
    const OpenCase& c = GetParam();
    const CDocument::Opened opened = document.open(header(c.spec) + "\n" + c.body, "doc.cfg");
    EXPECT_EQ(opened.failure, c.failure);
}

const OpenCase kOpenCases[] = {
    {"ASecondIdentifierAsAList",
     "option VendorSpecific = { VendorIdentifier = FF-FF-FF }, { VendorIdentifier = 00-10, 95 }, { "
     "L2VPNEncoding "
     "= { VPNIdentifier = 01-02-03-04 } }\n",
     "Cannot read 1 line of the document:\nLine 4: VendorSpecific: " + kList("VendorIdentifier")},
    {"ASecondIdentifierAsRawBytesOfAList",
     "option VendorSpecific = { VendorIdentifier = FF-FF-FF }, { 8 = 00-10, 95 }\n",
     "Cannot read 1 line of the document:\nLine 4: VendorSpecific: " + kList("8")},
    {"ASecondIdentifierAsAnExpression",
     "option VendorSpecific = { VendorIdentifier = FF-FF-FF }, { VendorIdentifier = [0x1095] }\n",
     "Cannot read 1 line of the document:\nLine 4: VendorSpecific: VendorIdentifier is needed when the line "
     "is "
     "read, to know the vendor of the options beside it; an expression is worked out only later."},
    {"AnIdentifierOutsideItsContainerAsAList", "option BoxVendor = AA-AA, AA\n",
     "Cannot read 1 line of the document:\nLine 4: BoxVendor: " + kList("BoxVendor"), kShapes},
    {"AnIdentifierOutsideItsContainerNamesTheVendorOfWhatFollows",
     "option BoxVendor = AA-AA-AA\noption Box = { BoxB = \"x\" }\n",
     "Cannot read 1 line of the document:\nLine 5: Box: No option named 'BoxB' exists under tag path 45.",
     kShapes},
    // Raw bytes no number reads name no vendor: a group named under one is not defined there.
    {"RawBytesOfANumberIdentifierNameNoVendorForWhatFollows",
     "option NumVendor = { 8 = BB-BB-BB }, { NumGroup = { NumB = 7 } }\n",
     "Cannot read 1 line of the document:\nLine 4: NumVendor: No option named 'NumGroup' exists under tag "
     "path "
     "44.",
     kShapes},
    // Raw bytes of a number identifier are a list where a number of them reads as several.
    {"RawBytesOfANumberIdentifierThatReadAsAList", "option NumVendor = { 8 = 5E-A4-C6-82-2B-9C-26-39 }\n",
     "Cannot read 1 line of the document:\nLine 4: NumVendor: " + kList("VendorNumber"), kShapes},
    {"RawBytesOfASecondNumberIdentifierThatReadAsAList",
     "option NumVendor = { VendorNumber = 6596 }, { 8 = 5E-A4-C6-82-2B-9C-26-39 }\n",
     "Cannot read 1 line of the document:\nLine 4: NumVendor: " + kList("VendorNumber"), kShapes},
};
INSTANTIATE_TEST_SUITE_P(Lines, CDocumentVendorsOpen, testing::ValuesIn(kOpenCases), CaseName());

// One reason wherever a text is typed: a list over an identifier is refused as a list, as Open refuses it,
// not for the length its values make together.
TEST_F(CDocumentVendors, AListOverAnIdentifierIsRefusedAsAList) {
    open(kGeneralExtension);
    EXPECT_EQ(described(refused([this] { return setValue("43/8", "FF-FF-FF, 01"); })),
              "failure: refused: Value FF-FF-FF, 01 is a list, which VendorIdentifier does not take. "
              "(VendorIdentifier names the vendor of the options beside it by one value; of a list only the "
              "first would name it, while the file holds them all.)");
    open("option VendorSpecific = { 8 = FF-FF-FF }, { CMLoadBalancingPolicyID = 7 }\n");
    EXPECT_EQ(
        described(refused([this] { return setValue("43/8", "FF-FF, FF"); })),
        "failure: refused: Value FF-FF, FF is a list, which 8 does not take. (8 names the vendor of the "
        "options beside it by one value; of a list only the first would name it, while the file holds "
        "them all.)");
    // Raw bytes are a list where the file's reader reads them as one, typed alone or in their container.
    const std::string numbers = "option NumVendor = { VendorNumber = 6596 }, { 8 = 00-00-00-01 }\n";
    open(numbers, kShapes);
    const std::string list = "Value 1587857026, 731653689 is a list, which VendorNumber does not take. (" +
                             kList("VendorNumber") + ")";
    EXPECT_EQ(described(refused([this] {
                  return document.setValue(at("44").get(), at("44")->storage<Options>()[1],
                                           "5E-A4-C6-82-2B-9C-26-39");
              })),
              "failure: refused: " + list);
    EXPECT_EQ(described(refused([this] {
                  return setValue("44", "{ VendorNumber = 6596 }, { 8 = 5E-A4-C6-82-2B-9C-26-39 }");
              })),
              "failure: refused: " + list);
    EXPECT_EQ(text(), numbers);
}

// A container typed as an expression holds no identifier: the container it would name is read without one,
// and a search for the identifier does not go into it.
TEST_F(CDocumentVendors, AContainerTypedAsAnExpressionNamesNothing) {
    open("option Holder = [1]\n", kShapes);
    EXPECT_EQ(described(insert("51", "{ 1 = 01 }")), "+51@1 open | select 51 | modified");
    EXPECT_EQ(text(), "option Holder = [1]\noption Held = { 1 = 01 }\n");
}

// A number identifier refuses a text that is no number in the words every number option has.
TEST_F(CDocumentVendors, ANumberIdentifierRefusesBytesAsEveryNumberDoes) {
    open("option NumVendor = { VendorNumber = 6596 }\n", kShapes);
    EXPECT_EQ(described(refused([this] { return setValue("44/8", "AA-AA-AA"); })),
              "failure: refused: 'AA-AA-AA' is not a number for VendorNumber. (VendorNumber takes 0 to "
              "4294967295.)");
}

// The import reads an identifier's bytes as Open and the edits do: a list fails the container around it,
// which is kept as bytes, as where its first identifier is refused.
TEST_F(CDocumentVendors, TheImportRefusesAnIdentifierThatReadsAsAList) {
    const std::vector<uint8_t> bytes = {0x2C, 0x10, 0x08, 0x04, 0x00, 0x00, 0x19, 0xC4, 0x08, 0x08,
                                        0x5E, 0xA4, 0xC6, 0x82, 0x2B, 0x9C, 0x26, 0x39, 0xFF};
    CBootfileImpl::ImportReport report;
    EXPECT_EQ(importFile(*VendorShapesWorld::instance().profiles.at(kShapes),
                         CHexStore(bytes.data(), bytes.size()), &report)
                  ->string(),
              "option 44 = 08-04-00-00-19-C4-08-08-5E-A4-C6-82-2B-9C-26-39\n");
    ASSERT_EQ(report.failures.size(), 1u);
    EXPECT_EQ(report.failures[0].path.string(), "44");
    EXPECT_EQ(report.failures[0].reason,
              "Value 1587857026, 731653689 is a list, which VendorNumber does not take. (" +
                  kList("VendorNumber") + ")");
}

} // namespace
} // namespace tav::test

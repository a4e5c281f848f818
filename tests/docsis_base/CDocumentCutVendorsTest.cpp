// CDocumentCutVendorsTest.cpp - a refused Paste after a Cut whose container a vendor change read again: as a
// container two levels below the one read again, as the container the Cut left, and as a value, the
// document is the one the same edits leave without the Cut.
#include "DocsisFixture.h"
#include "DocumentEditing.h"
#include "TwoVendorsWorld.h"
#include "VendorDocument.h"
#include "docsis_base/CDocument.h"
#include "docsis_base/CPendingCut.h"
#include "support/TempDir.h"

#include <gtest/gtest.h>

#include <fstream>
#include <string>
#include <vector>

namespace tav::test {
namespace {

/// The records of a profile whose vendor container holds a group under three vendors. Under AA-AA-AA and
/// BB-BB-BB the same tags under other names, three containers deep, so that the group is read again
/// container for container when the vendor changes; under CC-CC-CC the group's rule is a byte sequence, so
/// that the rule is read again as a value; under DD-DD-DD a 32-bit integer, which holds the rule only while
/// it is four bytes long.
std::string deepVendorRecords() {
    std::string records = vendorProfileBase() + "tagpath = 6\nname = CmMic\ntype = byte_sequence\n\n"
                                                "tagpath = 7\nname = CmtsMic\ntype = byte_sequence\n\n";
    for (const auto& [vendor, prefix] : {std::pair<std::string, std::string>{"0xaaaaaa", "Alpha"},
                                         std::pair<std::string, std::string>{"0xbbbbbb", "Beta"}}) {
        records += vendorRecord("43/5", vendor, prefix + "Group", "subencoded") +
                   vendorRecord("43/5/1", vendor, prefix + "Label", "byte_sequence") +
                   vendorRecord("43/5/2", vendor, prefix + "Rule", "subencoded") +
                   vendorRecord("43/5/2/1", vendor, prefix + "First", "8bit") +
                   vendorRecord("43/5/2/2", vendor, prefix + "Second", "8bit") +
                   vendorRecord("43/5/2/4", vendor, prefix + "Nest", "subencoded") +
                   vendorRecord("43/5/2/4/1", vendor, prefix + "Deep", "8bit") +
                   vendorRecord("43/5/2/4/2", vendor, prefix + "Deeper", "8bit");
    }
    records += vendorRecord("43/5", "0xcccccc", "GammaGroup", "subencoded") +
               vendorRecord("43/5/1", "0xcccccc", "GammaLabel", "byte_sequence") +
               vendorRecord("43/5/2", "0xcccccc", "GammaRule", "byte_sequence") +
               vendorRecord("43/5", "0xdddddd", "DeltaGroup", "subencoded") +
               vendorRecord("43/5/2", "0xdddddd", "DeltaRule", "32bit");
    return records;
}

/// The profile "Deep Vendors", loaded for each test.
struct DeepVendorsWorld {
    static constexpr const char* kSpec = "Deep Vendors";

    DeepVendorsWorld() { loadVendorProfile(world, profiles, kSpec, deepVendorRecords()); }

    DocsisWorld world;
    CDocument::Profiles profiles;
};

/// A document of that profile.
using CDocumentCutVendors = VendorDocument<DeepVendorsWorld>;

const std::string kNest =
    "option VendorSpecific = { VendorIdentifier = AA-AA-AA }, { AlphaGroup = { AlphaLabel = 01 }, { "
    "AlphaRule = { AlphaFirst = 1 }, { AlphaNest = { AlphaDeep = 1 }, { AlphaDeeper = 2 } } } }\noption "
    "NetworkAccess = 1\n";

// The group read again two levels above the Cut's container holds it at the same places below: the Cut
// follows the way down level by level, and goes back there.
TEST_F(CDocumentCutVendors, AContainerReadAgainTwoLevelsAboveTakesItBack) {
    open(kNest);
    const std::string clipboard = cut({0, 1, 1, 1, 1});
    setVendor("BB-BB-BB");
    EXPECT_EQ(
        pasteRefused(clipboard),
        "Cannot paste AlphaDeeper into NetworkAccess. (AlphaDeeper goes only into the option at 43/5/2/4.)");
    EXPECT_EQ(text(),
              "option VendorSpecific = { VendorIdentifier = BB-BB-BB }, { BetaGroup = { BetaLabel = 01 "
              "}, { BetaRule = { BetaFirst = 1 }, { BetaNest = { BetaDeep = 1 }, { BetaDeeper = 2 } } } "
              "}\noption NetworkAccess = 1\n");
    setVendor("AA-AA-AA");
    EXPECT_EQ(text(), kNest);
}

// A number without a value writes no TLV, so the group read again from its bytes has no option in its
// place: the way down counts the TLVs, and the Cut goes back into the container at its place there.
TEST_F(CDocumentCutVendors, AContainerReadAgainPastANumberWithoutAValueTakesItBack) {
    open("option VendorSpecific = { VendorIdentifier = AA-AA-AA }, { AlphaGroup = { AlphaLabel = 01 }, { "
         "AlphaRule = { AlphaFirst =  }, { AlphaNest = { AlphaDeep = 1 }, { AlphaDeeper = 2 } } } }\noption "
         "NetworkAccess = 1\n");
    const std::string clipboard = cut({0, 1, 1, 1, 1});
    setVendor("BB-BB-BB");
    EXPECT_EQ(
        pasteRefused(clipboard),
        "Cannot paste AlphaDeeper into NetworkAccess. (AlphaDeeper goes only into the option at 43/5/2/4.)");
    // The number without a value goes with the vendor change, as it does without the Cut.
    EXPECT_EQ(text(),
              "option VendorSpecific = { VendorIdentifier = BB-BB-BB }, { BetaGroup = { BetaLabel = 01 "
              "}, { BetaRule = { BetaNest = { BetaDeep = 1 }, { BetaDeeper = 2 } } } }\noption "
              "NetworkAccess = 1\n");
}

// The container the Cut left is the one read again: the Cut holds it still, as the parent its sibling
// deleted since names (read here, where a freed one fails under the sanitizer).
TEST_F(CDocumentCutVendors, TheContainerReadAgainStaysHeldForTheSiblingsItHeld) {
    open(kNest);
    const std::string clipboard = cut({0, 1, 0});
    document.remove(at({0, 1}), at({0, 1, 0}).get());
    setVendor("BB-BB-BB");
    EXPECT_EQ(heldPaths(document.lastCut()), (std::vector<std::string>{"43/5/1", "43/5", "43/5/2"}));
    EXPECT_EQ(pasteRefused(clipboard),
              "Cannot paste AlphaLabel into NetworkAccess. (AlphaLabel goes only into the option at 43/5.)");
    EXPECT_EQ(text(),
              "option VendorSpecific = { VendorIdentifier = BB-BB-BB }, { BetaGroup = { BetaLabel = 01 "
              "} }\noption NetworkAccess = 1\n");
}

const std::string kRule =
    "option VendorSpecific = { VendorIdentifier = AA-AA-AA }, { AlphaGroup = { "
    "AlphaRule = { AlphaFirst = 1 }, { AlphaSecond = 2 } } }\noption NetworkAccess = 1\n";

// Read again as a value, the rule is the bytes of that value: the Cut goes back into them, as into the bytes
// of a raw option, and the vendor set back reads the rule from them as the document without the Cut does.
TEST_F(CDocumentCutVendors, AContainerReadAgainAsAValueTakesItBackIntoItsBytes) {
    open(kRule);
    const std::string clipboard = cut({0, 1, 0, 1});
    setVendor("CC-CC-CC");
    EXPECT_EQ(text(), "option VendorSpecific = { VendorIdentifier = CC-CC-CC }, { GammaGroup = { GammaRule = "
                      "01-01-01 } }\noption NetworkAccess = 1\n");
    EXPECT_EQ(heldPaths(document.lastCut()), (std::vector<std::string>{"43/5/2/2", "43/5/2", "43/5/2/1"}));
    EXPECT_EQ(
        pasteRefused(clipboard),
        "Cannot paste AlphaSecond into NetworkAccess. (AlphaSecond goes only into the option at 43/5/2.)");
    EXPECT_EQ(text(), "option VendorSpecific = { VendorIdentifier = CC-CC-CC }, { GammaGroup = { GammaRule = "
                      "01-01-01-02-01-02 } }\noption NetworkAccess = 1\n");
    setVendor("AA-AA-AA");
    EXPECT_EQ(text(), kRule);
}

// The value read again as a container takes the Cut there, in its place among the same siblings.
TEST_F(CDocumentCutVendors, AValueReadAgainAsAContainerTakesItBack) {
    open(kRule);
    const std::string clipboard = cut({0, 1, 0, 0});
    setVendor("CC-CC-CC");
    setVendor("BB-BB-BB");
    EXPECT_EQ(
        pasteRefused(clipboard),
        "Cannot paste AlphaFirst into NetworkAccess. (AlphaFirst goes only into the option at 43/5/2.)");
    EXPECT_EQ(text(), "option VendorSpecific = { VendorIdentifier = BB-BB-BB }, { BetaGroup = { BetaRule = { "
                      "BetaFirst = 1 }, { BetaSecond = 2 } } }\noption NetworkAccess = 1\n");
}

// The value that stands for the rule read again under a vendor whose value of that tag cannot hold its bytes:
// the raw bytes it is kept as stand for the rule in turn, and the Cut goes back into them.
TEST_F(CDocumentCutVendors, AValueReadAgainAsBytesStillTakesItBack) {
    const auto play = [this](bool withCut) {
        open(kRule);
        std::string texts;
        const std::string clipboard = withCut ? cut({0, 1, 0, 1}) : std::string();
        setVendor("CC-CC-CC");
        setVendor("DD-DD-DD");
        if (withCut)
            texts += pasteRefused(clipboard) + "\n";
        texts += text();
        setVendor("AA-AA-AA");
        return texts + text();
    };
    const std::string without = play(false);
    EXPECT_EQ(without, "option VendorSpecific = { VendorIdentifier = DD-DD-DD }, { DeltaGroup = { 2 = "
                       "01-01-01-02-01-02 } }\noption NetworkAccess = 1\n" +
                           kRule);
    EXPECT_EQ(play(true),
              "Cannot paste AlphaSecond into NetworkAccess. (AlphaSecond goes only into the option "
              "at 43/5/2.)\n" +
                  without);
}

// The value typed over, with any text, holds what was typed; deleted, it takes the option nowhere: either way
// it stays cut, and the refusal says which.
TEST_F(CDocumentCutVendors, AValueTypedOverOrDeletedTakesNothingBack) {
    const std::string stays = "Cannot paste AlphaSecond into NetworkAccess. (AlphaSecond goes only into the "
                              "option at 43/5/2. The cut AlphaSecond stays on the clipboard. ";
    open(kRule);
    std::string clipboard = cut({0, 1, 0, 1});
    setVendor("CC-CC-CC");
    document.setValue(at({0, 1}).get(), at({0, 1, 0}), "01-01-01");
    EXPECT_EQ(pasteRefused(clipboard), "refused: " + stays + "Its container was typed anew since.)");
    EXPECT_EQ(text(), "option VendorSpecific = { VendorIdentifier = CC-CC-CC }, { GammaGroup = { GammaRule = "
                      "01-01-01 } }\noption NetworkAccess = 1\n");

    open(kRule);
    clipboard = cut({0, 1, 0, 1});
    setVendor("CC-CC-CC");
    document.remove(at({0}), at({0, 1}).get());
    EXPECT_EQ(pasteRefused(clipboard), "refused: " + stays + "Its container was deleted since.)");
}

// The bytes back in it, a value whose definition does not hold them as an import reads them is bytes, as
// without the Cut; either way the vendor set back reads the rule from them.
TEST_F(CDocumentCutVendors, AValueThatDoesNotHoldTheBytesBackIsKeptAsBytes) {
    const auto play = [this](bool withCut) {
        open("option VendorSpecific = { VendorIdentifier = AA-AA-AA }, { AlphaGroup = { AlphaRule = { "
             "AlphaNest "
             "= }, { AlphaNest = }, { AlphaFirst = 1 } } }\noption NetworkAccess = 1\n");
        if (withCut) {
            const std::string clipboard = cut({0, 1, 0, 2});
            setVendor("DD-DD-DD");
            EXPECT_EQ(text(), "option VendorSpecific = { VendorIdentifier = DD-DD-DD }, { DeltaGroup = { "
                              "DeltaRule = 67109888 } }\noption NetworkAccess = 1\n");
            EXPECT_EQ(pasteRefused(clipboard), "Cannot paste AlphaFirst into NetworkAccess. (AlphaFirst goes "
                                               "only into the option at 43/5/2.)");
        } else {
            setVendor("DD-DD-DD");
        }
        std::string texts = text();
        setVendor("AA-AA-AA");
        return texts + text();
    };
    const std::string without = play(false);
    EXPECT_EQ(without, "option VendorSpecific = { VendorIdentifier = DD-DD-DD }, { DeltaGroup = { 2 = "
                       "04-00-04-00-01-01-01 } }\noption NetworkAccess = 1\noption VendorSpecific = { "
                       "VendorIdentifier = AA-AA-AA }, { AlphaGroup = { AlphaRule = { AlphaNest =  }, { "
                       "AlphaNest =  }, { AlphaFirst = 1 } } }\noption NetworkAccess = 1\n");
    EXPECT_EQ(play(true), without);
}

} // namespace
} // namespace tav::test

namespace tav::test {
namespace {

/// The profile "Long Items": a group under two vendors whose rules hold items of bytes, as many as the user
/// likes, so that a rule of more than 254 bytes is written in pieces.
struct LongItemsWorld {
    static constexpr const char* kSpec = "Long Items";

    LongItemsWorld() {
        std::string records = vendorProfileBase();
        for (const auto& [vendor, prefix] : {std::pair<std::string, std::string>{"0xaaaaaa", "Alpha"},
                                             std::pair<std::string, std::string>{"0xbbbbbb", "Beta"}})
            records +=
                vendorRecord("43/5", vendor, prefix + "Group", "subencoded") +
                vendorRecord("43/5/2", vendor, prefix + "Rule", "subencoded", "max_instances = 0\n") +
                vendorRecord("43/5/2/1", vendor, prefix + "Item", "byte_sequence", "max_instances = 0\n");
        loadVendorProfile(world, profiles, kSpec, records);
    }

    DocsisWorld world;
    CDocument::Profiles profiles;
};

using CDocumentCutLongItems = VendorDocument<LongItemsWorld>;

// A rule of 257 bytes is written in two pieces, the first ending where an item ends: read again under the
// other vendor, each piece is a rule of its own, and which of them the item cut from the second stood in
// cannot be told. It stays cut, saying so, and nothing else changes.
TEST_F(CDocumentCutLongItems, ARuleReadAgainInPiecesKeepsTheItemCut) {
    std::string item;
    for (int i = 0; i < 250; ++i)
        item += i == 0 ? "AB" : "-AB";
    open("option VendorSpecific = { VendorIdentifier = AA-AA-AA }, { AlphaGroup = { AlphaRule = { AlphaItem "
         "= " +
         item +
         " }, { AlphaItem =  }, { AlphaItem = 01 }, { AlphaItem = 02 } } }\noption NetworkAccess = 1\n");
    const std::string clipboard = cut({0, 1, 0, 3});
    setVendor("BB-BB-BB");
    const std::string pieces =
        "option VendorSpecific = { VendorIdentifier = BB-BB-BB }, { BetaGroup = { BetaRule = "
        "{ BetaItem = " +
        item +
        " }, { BetaItem =  } }, { BetaRule = { BetaItem = 01 } } }\noption "
        "NetworkAccess = 1\n";
    EXPECT_EQ(text(), pieces);
    EXPECT_EQ(
        pasteRefused(clipboard),
        "refused: Cannot paste AlphaItem into NetworkAccess. (AlphaItem goes only into the option at 43/5/2. "
        "The cut AlphaItem stays on the clipboard. Its container was read again from bytes that do not tell "
        "where it stood.)");
    EXPECT_EQ(text(), pieces);
}

/// A document of the profile "Two Vendors".
using CDocumentCutTwoVendors = VendorDocument<TwoVendorsWorld>;

// The group read again keeps the vendor container the Cut left as bytes inside it, then the group is kept
// as bytes: the option goes back through both, as it stands without the Cut, and both read again from their
// bytes bring it back, read from its own bytes as theirs are.
TEST_F(CDocumentCutTwoVendors, ACutInsideBytesInsideBytesGoesBackThroughBoth) {
    const std::string body =
        "option VendorSpecific = { VendorIdentifier = AA-AA-AA }, { AlphaGroup = { AlphaVendor = { "
        "VendorIdentifier = CC-CC-CC }, { GammaValue = [3+4] } } }\noption NetworkAccess = 1\n";
    open(body);
    const std::string clipboard = cut({0, 1, 0, 1});
    setVendor("BB-BB-BB");
    setVendor("00-00-01");
    EXPECT_EQ(text(), "option VendorSpecific = { VendorIdentifier = 00-00-01 }, { 5 = 2B-05-08-03-CC-CC-CC "
                      "}\noption NetworkAccess = 1\n");
    EXPECT_EQ(
        pasteRefused(clipboard),
        "Cannot paste GammaValue into NetworkAccess. (GammaValue goes only into the option at 43/5/43.)");
    EXPECT_EQ(text(), "option VendorSpecific = { VendorIdentifier = 00-00-01 }, { 5 = "
                      "2B-0B-08-03-CC-CC-CC-01-04-00-00-00-07 }\noption NetworkAccess = 1\n");
    EXPECT_FALSE(document.lastCut().isPending());
    setVendor("AA-AA-AA");
    EXPECT_EQ(text(),
              "option VendorSpecific = { VendorIdentifier = AA-AA-AA }, { AlphaGroup = { AlphaVendor = { "
              "VendorIdentifier = CC-CC-CC }, { GammaValue = 7 } } }\noption NetworkAccess = 1\n");
}

// The group kept as bytes holds an expression that reads the disk: once it reads otherwise, the bytes no
// longer hold the group as it stood, and the option stays cut, saying so, the document as it was.
TEST_F(CDocumentCutTwoVendors, BytesThatNoLongerHoldTheGroupKeepTheOptionCut) {
    const TempDir dir;
    const std::string file = dir.path() + "/flag";
    open("option VendorSpecific = { VendorIdentifier = AA-AA-AA }, { AlphaGroup = { AlphaRule = { AlphaFirst "
         "= "
         "[$FILE.EXISTS('" +
         file + "')] }, { AlphaSecond = 2 } } }\noption NetworkAccess = 1\n");
    const std::string clipboard = cut({0, 1, 0, 1});
    setVendor("00-00-01");
    const std::string bytes = text();
    EXPECT_EQ(bytes,
              "option VendorSpecific = { VendorIdentifier = 00-00-01 }, { 5 = 02-03-01-01-00 }\noption "
              "NetworkAccess = 1\n");
    std::ofstream(file) << "now there";
    EXPECT_EQ(
        pasteRefused(clipboard),
        "refused: Cannot paste AlphaSecond into NetworkAccess. (AlphaSecond goes only into the option at "
        "43/5/2. The cut AlphaSecond stays on the clipboard. The bytes that stand for its container no "
        "longer hold it as it stood.)");
    EXPECT_EQ(text(), bytes);
}

// Put back into the bytes of its group, an expression that cannot be written leaves the group's typed option
// as it was: the Cut stays, and the vendor set back brings the group back without it.
TEST_F(CDocumentCutTwoVendors, APutBackIntoBytesThatCannotBeWrittenLeavesThemAsTheyWere) {
    open("option VendorSpecific = { VendorIdentifier = BB-BB-BB }, { BetaGroup = { BetaRule = { BetaFirst = "
         "[1000*8] } } }\noption NetworkAccess = 1\n");
    const std::string clipboard = cut({0, 1, 0, 0});
    setVendor("00-00-01");
    EXPECT_EQ(pasteRefused(clipboard),
              "refused: Cannot paste BetaFirst into NetworkAccess. (BetaFirst goes only into the option at "
              "43/5/2. The cut BetaFirst stays on the clipboard. Result 8000 does not fit the 1-byte field, "
              "which holds -128 to 255; BetaFirst takes 0 to 255.)");
    ASSERT_EQ(document.remembered().size(), 1u);
    EXPECT_EQ(document.remembered().begin()->second.typed->string(), "{ BetaRule =  }");
    setVendor("BB-BB-BB");
    EXPECT_EQ(text(),
              "option VendorSpecific = { VendorIdentifier = BB-BB-BB }, { BetaGroup = { BetaRule =  } "
              "}\noption NetworkAccess = 1\n");
}

} // namespace
} // namespace tav::test

// CDocumentEditScriptTest.cpp - the document under random edit scripts over every shipped profile and the
// test profiles of vendors (side by side and nested), and under scripts written out for shapes they reach
// only by luck: after every step its text opens again as itself, a refused step changed nothing, an edit
// changed only what it names, a Cut and its Paste back give the option and its container back, raw bytes
// and containers typed whole go where their parts would, and values are read as Open reads them.
#include "EditScript.h"
#include "NestedVendorsWorld.h"
#include "SharedGroupsWorld.h"
#include "ShippedWorld.h"
#include "TwoVendorsWorld.h"
#include "VendorShapesWorld.h"

#include <gtest/gtest.h>

#include <cctype>
#include <cstdint>
#include <cstdlib>
#include <iostream>
#include <optional>
#include <ostream>
#include <string>
#include <vector>

namespace tav::test {
namespace {

const char* const kShippedProfiles[] = {
    "Generic DOCSIS 1.0",      "Generic DOCSIS 1.1",      "Generic DOCSIS 2.0",      "Generic DOCSIS 3.0",
    "Generic PacketCable 1.0", "Generic PacketCable 1.5", "Generic PacketCable 2.0",
};

/// A few short scripts from every starting text of the profile, the empty one included: short to replay,
/// and every seed is played whatever the generator chooses. A long run sets its own number in the
/// environment (VORNALIX_EDIT_SCRIPTS=400).
constexpr uint64_t kScriptsPerStart = 5;
constexpr size_t kSteps = 16;

uint64_t scriptsPerStart() {
    const char* set = std::getenv("VORNALIX_EDIT_SCRIPTS");
    if (set == nullptr || *set == '\0')
        return kScriptsPerStart;
    const uint64_t scripts = std::strtoull(set, nullptr, 10);
    return scripts > 0 ? scripts : kScriptsPerStart;
}

std::string caseName(const testing::TestParamInfo<const char*>& info) {
    std::string name;
    for (const char* c = info.param; *c != '\0'; ++c)
        if (std::isalnum(static_cast<unsigned char>(*c)))
            name += *c;
    return name;
}

/// The profiles the spec is one of: the shipped ones, or a test profile of vendors.
const CDocument::Profiles& profilesOf(const std::string& spec) {
    if (spec == TwoVendorsWorld::kSpec)
        return TwoVendorsWorld::instance().profiles;
    if (spec == NestedVendorsWorld::kSpec)
        return NestedVendorsWorld::instance().profiles;
    if (spec == SharedGroupsWorld::kSpec)
        return SharedGroupsWorld::instance().profiles;
    if (spec == VendorShapesWorld::kSpec)
        return VendorShapesWorld::instance().profiles;
    return ShippedWorld::instance().profiles;
}

class CDocumentEditScript : public testing::TestWithParam<const char*> {};

// A failure names the profile, the run, the step and the script so far; SeededChoices(run) and
// playFrom(start, ...) play it again.
TEST_P(CDocumentEditScript, EveryStepKeepsTheDocumentWhole) {
    const size_t starts = EditScript::seeds(GetParam()).size();
    const uint64_t scripts = scriptsPerStart();
    for (size_t start = 0; start <= starts; ++start) {
        for (uint64_t run = 1; run <= scripts; ++run) {
            SeededChoices choices(start * scripts + run);
            EditScript script(
                profilesOf(GetParam()), GetParam(), choices,
                [](const std::string& violation) { ADD_FAILURE() << violation; },
                "SeededChoices(" + std::to_string(start * scripts + run) + "), playFrom(" +
                    std::to_string(start) + ", " + std::to_string(kSteps) + ")");
            script.playFrom(start, kSteps);
        }
    }
    if (scripts == kScriptsPerStart)
        return;
    const EditScript::Tally& tally = EditScript::tally(GetParam());
    std::cout << GetParam() << ": " << scripts << " scripts per start; " << tally.edits << " edits, "
              << tally.refused << " refused; " << tally.cuts << " Cuts done, " << tally.cutsRefused
              << " refused; " << tally.pastesBack << " Pastes back right after a Cut; " << tally.pastesRefused
              << " Pastes refused\n";
}

// Nothing a Cut takes is out of reach: every option of every starting text, cut, comes back with a Paste
// into its container right after it, or its Cut is refused.
TEST_P(CDocumentEditScript, EveryOptionCutComesBackWithAPaste) {
    SeededChoices choices(1);
    const size_t starts = EditScript::seeds(GetParam()).size();
    size_t done = 0;
    for (size_t start = 1; start <= starts; ++start) {
        EditScript script(
            profilesOf(GetParam()), GetParam(), choices,
            [](const std::string& violation) { ADD_FAILURE() << violation; },
            "cutEachAndPasteBack(" + std::to_string(start) + ")");
        const std::optional<size_t> cuts = script.cutEachAndPasteBack(start);
        ASSERT_TRUE(cuts.has_value());
        done += *cuts;
    }
    EXPECT_GT(done, 0u);
}

// The scripts start from texts that hold what the edits must keep; a seed that no longer opens whole
// would leave the run with damaged texts alone.
TEST_P(CDocumentEditScript, SeedsOpenWholeAsThemselves) {
    const std::vector<std::string> seeds = EditScript::seeds(GetParam());
    EXPECT_GE(seeds.size(), 4u);
    SeededChoices unused(0);
    const EditScript script(profilesOf(GetParam()), GetParam(), unused, nullptr, "");
    for (const std::string& body : seeds) {
        CDocument document(profilesOf(GetParam()));
        const CDocument::Opened opened = document.open(script.header() + "\n" + body, "seed.cfg");
        EXPECT_EQ(opened.failure, "") << body;
        EXPECT_EQ(document.text(), script.header() + "\n" + body + "\n") << body;
    }
}

INSTANTIATE_TEST_SUITE_P(Shipped, CDocumentEditScript, testing::ValuesIn(kShippedProfiles), caseName);
// No shipped profile defines a container under two vendors: only here does a vendor change read a
// container again under another vendor, keep bytes inside bytes inside bytes, and keep a group while it reads
// what the group holds anew.
INSTANTIATE_TEST_SUITE_P(TestProfile, CDocumentEditScript,
                         testing::Values(TwoVendorsWorld::kSpec, NestedVendorsWorld::kSpec,
                                         SharedGroupsWorld::kSpec, VendorShapesWorld::kSpec),
                         caseName);

/// A script written out for a shape the random scripts reach only by luck, checked as they are, and where
/// given the option lines it must end with.
struct WrittenCase {
    const char* name;
    const char* spec;
    std::string body;
    std::vector<EditScript::Written> steps;
    std::string after;
};

/// An expression of 300 characters, a string of 296 letters, and the bytes it writes.
const std::string kLongExpression = "[\"" + std::string(296, 'a') + "\"]";
const std::string kLongExpressionBytes = [] {
    std::string bytes = "61";
    for (int i = 1; i < 296; ++i)
        bytes += "-61";
    return bytes;
}();
using Step = EditScript::Written::Kind;

void PrintTo(const WrittenCase& c, std::ostream* out) {
    *out << c.name;
}

const WrittenCase kWrittenCases[] = {
    // The vendor identifier of a group inside a vendor container cut and pasted back: its sibling, kept as
    // bytes while it is gone, comes back as it was typed.
    {"AnIdentifierCutAndPastedBackTakesItsSiblingsBack",
     "Two Vendors",
     "option VendorSpecific = { VendorIdentifier = AA-AA-AA }, { AlphaGroup = { AlphaVendor = { "
     "VendorIdentifier = CC-CC-CC }, { GammaValue = [3+4] } } }\noption NetworkAccess = 1\n",
     {{Step::Cut, "0/1/0/0", "", ""}, {Step::Paste, "0/1/0", "", ""}},
     ""},
    // A label cut three vendor containers deep, each vendor changed around it, then pasted where it may
    // not go and where it may.
    {"ALabelCutThroughNestedVendorChanges",
     "Nested Vendors",
     "option VendorSpecific = { VendorIdentifier = AA-AA-AA }, { AlphaGroup = { AlphaVendor = { "
     "VendorIdentifier = CC-CC-CC }, { GammaGroup = { GammaLabel = 01 }, { GammaVendor = { VendorIdentifier "
     "= EE-EE-EE } } } } }\noption NetworkAccess = 1\n",
     {{Step::Cut, "0/1/0/1/0", "", ""},
      {Step::Set, "0/1/0/0", "", "00-00-09"},
      {Step::Set, "0/0", "", "00-00-09"},
      {Step::Paste, "1", "", ""},
      {Step::Set, "0/0", "", "AA-AA-AA"},
      {Step::Set, "0/1/0/0", "", "CC-CC-CC"},
      {Step::Paste, "0/1/0/1", "", ""}},
     ""},
    // An expression followed by a missing comma inside a container: Open and the edit refuse the line,
    // as they refuse it without the expressions; read, the expression ends at its own bracket.
    {"MissingCommaAfterAnExpressionRefusedByOpen",
     "Generic DOCSIS 1.1",
     "option UpstreamPacketClassifier = { IEEE8021PQClassifier = { VlanID = [1+1] } } { ServiceFlowId = "
     "[2+2] }, { ServiceFlowReference = 2 }\n",
     {},
     ""},
    // A vendor identifier is one value: typed as a list, though as long as one together, it is refused,
    // and the sub-options stay under the vendor the file names.
    {"AVendorIdentifierTypedAsAListIsRefused",
     "Generic DOCSIS 3.0",
     "option NetworkAccess = 1\noption VendorSpecific = { VendorIdentifier = FF-FF-FF }, { L2VPNEncoding = { "
     "VPNIdentifier = 01-02-03-04 } }\n",
     {{Step::Set, "1/0", "", "FF-FF, FF"}, {Step::Insert, "1", "VendorIdentifier", "FF-FF, FF"}},
     "option NetworkAccess = 1\noption VendorSpecific = { VendorIdentifier = FF-FF-FF }, { L2VPNEncoding = { "
     "VPNIdentifier = 01-02-03-04 } }\n"},
    // What a raw option remembers comes back only where all of it reads as itself under the vendor in
    // force: a group alike under both vendors holds otherwise under each, one and two levels down.
    {"ARememberedGroupComesBackOnlyWhereAllOfItReadsAsItself",
     "Shared Groups",
     "option VendorSpecific = { VendorIdentifier = AA-AA-AA }, { Shared = { ValueA = 1 } }, { Shared = { "
     "Inner = { DeepA = \"abc\" } } }\noption NetworkAccess = 1\n",
     {{Step::Set, "0/0", "", "00-00-09"}, {Step::Set, "0/0", "", "BB-BB-BB"}},
     "option VendorSpecific = { VendorIdentifier = BB-BB-BB }, { Shared = { ValueB = 1 } }, { Shared = { "
     "Inner = { DeepB = 97, 98, 99 } } }\noption NetworkAccess = 1\n"},
    {"ARememberedGroupComesBackUnderItsOwnVendor",
     "Shared Groups",
     "option VendorSpecific = { VendorIdentifier = AA-AA-AA }, { Shared = { ValueA = [1+1] }, { Inner = { "
     "DeepA = \"abc\" } } }\noption NetworkAccess = 1\n",
     {{Step::Set, "0/0", "", "00-00-09"}, {Step::Set, "0/0", "", "AA-AA-AA"}},
     "option VendorSpecific = { VendorIdentifier = AA-AA-AA }, { Shared = { ValueA = [1+1] }, { Inner = { "
     "DeepA = \"abc\" } } }\noption NetworkAccess = 1\n"},
    // Raw bytes inside a remembered group read as themselves wherever they stand, made under another vendor
    // too: the group comes back as typed, its expression included.
    {"ARememberedGroupComesBackWithRawBytesOfAnotherVendorInside",
     "Two Vendors",
     "option VendorSpecific = { VendorIdentifier = AA-AA-AA }, { AlphaGroup = { AlphaVendor = { "
     "VendorIdentifier = CC-CC-CC }, { GammaValue = 5 } }, { AlphaRule = { AlphaFirst = [1+1] } } }\n",
     {{Step::Cut, "0/1/0/0", "", ""},
      {Step::Set, "0/1/0/0", "", "01-02-03"},
      {Step::Paste, "0/1/0", "", ""},
      {Step::Cut, "0/0", "", ""},
      {Step::Paste, "0", "", ""}},
     "option VendorSpecific = { VendorIdentifier = AA-AA-AA }, { AlphaGroup = { AlphaVendor = { "
     "VendorIdentifier = CC-CC-CC }, { 1 = 01-02-03 } }, { AlphaRule = { AlphaFirst = [1+1] } } }\n"},
    // A Cut takes the option's text and bytes, not what a raw option inside it remembers: pasted back, the
    // bytes are read as bytes are when their vendor comes back.
    {"ACutAndAPasteBackTakeTheBytesNotTheirMemory",
     "Generic DOCSIS 3.0",
     "option VendorSpecific = { VendorIdentifier = FF-FF-FF }, { CMLoadBalancingPriority = [1+1] }\noption "
     "NetworkAccess = 1\n",
     {{Step::Set, "0/0", "", "00-00-09"},
      {Step::Cut, "0", "", ""},
      {Step::Paste, "", "", ""},
      {Step::Set, "1/0", "", "FF-FF-FF"}},
     "option NetworkAccess = 1\noption VendorSpecific = { VendorIdentifier = FF-FF-FF }, { "
     "CMLoadBalancingPriority = 2 }\n"},
    // A refused Cut of an identifier keeps the memories the follow step would have dropped: the vendor set
    // back brings the expression back.
    {"ARefusedCutOfAnIdentifierKeepsTheMemories",
     "Generic DOCSIS 3.0",
     "option VendorSpecific = { VendorIdentifier = FF-FF-FF }, { VendorIdentifier = FF-FF-FF }, { "
     "CMLoadBalancingPriority = [1+1] }\n",
     {{Step::Set, "0/0", "", "00-00-09"}, {Step::Cut, "0/0", "", ""}, {Step::Set, "0/0", "", "FF-FF-FF"}},
     "option VendorSpecific = { VendorIdentifier = FF-FF-FF }, { VendorIdentifier = FF-FF-FF }, { "
     "CMLoadBalancingPriority = [1+1] }\n"},
    // A refused Cut of the first of two identifiers puts back what the follow step read anew at every depth:
    // the group that stays, and the group inside it.
    {"ARefusedCutOfAnIdentifierPutsBackEveryDepth",
     "Shared Groups",
     "option VendorSpecific = { VendorIdentifier = AA-AA-AA }, { VendorIdentifier = BB-BB-BB }, { Shared = { "
     "ValueA = 1 }, { AlphaText = \"abc\" }, { Inner = { DeepA = \"abc\" } } }\noption NetworkAccess = 1\n",
     {{Step::Cut, "0/0", "", ""}},
     "option VendorSpecific = { VendorIdentifier = AA-AA-AA }, { VendorIdentifier = BB-BB-BB }, { Shared = { "
     "ValueA = 1 }, { AlphaText = \"abc\" }, { Inner = { DeepA = \"abc\" } } }\noption NetworkAccess = 1\n"},
    // Bytes typed over are the user's, typed back to the bytes they were too: their memory is gone.
    {"BytesTypedOverAndBackKeepNoMemory",
     "Generic DOCSIS 3.0",
     "option VendorSpecific = { VendorIdentifier = FF-FF-FF }, { CMLoadBalancingPriority = [1+1] }\n",
     {{Step::Set, "0/0", "", "00-00-09"},
      {Step::Set, "0/1", "", "00-00-00-03"},
      {Step::Set, "0/1", "", "00-00-00-02"},
      {Step::Set, "0/0", "", "FF-FF-FF"}},
     "option VendorSpecific = { VendorIdentifier = FF-FF-FF }, { CMLoadBalancingPriority = 2 }\n"},
    // A container typed whole holds what was typed, the very text it shows too: the memories inside the
    // one it replaced go.
    {"AContainerTypedWithItsOwnTextKeepsNoMemory",
     "Generic DOCSIS 3.0",
     "option VendorSpecific = { VendorIdentifier = FF-FF-FF }, { CMLoadBalancingPriority = [1+1] }\n",
     {{Step::Set, "0/0", "", "00-00-09"},
      {Step::Set, "0", "", "{ VendorIdentifier = 00-00-09 }, { 2 = 00-00-00-02 }"},
      {Step::Set, "0/0", "", "FF-FF-FF"}},
     "option VendorSpecific = { VendorIdentifier = FF-FF-FF }, { CMLoadBalancingPriority = 2 }\n"},
    // The bytes of a long expression are written in full when its vendor changes: kept as bytes.
    {"ALongExpressionKeptAsBytes",
     "Generic DOCSIS 3.0",
     "option VendorSpecific = { VendorIdentifier = FF-FF-FF }, { ServiceTypeIdentifier = " + kLongExpression +
         " }\n",
     {{Step::Set, "0/0", "", "00-00-09"}},
     "option VendorSpecific = { VendorIdentifier = 00-00-09 }, { 11 = " + kLongExpressionBytes + " }\n"},
    // A vendor change reads a group again around a sub-option typed as an expression that cannot be written:
    // the group is compared by what it holds, each child by its own text or bytes.
    {"AGroupThatCannotBeWrittenComparedByWhatItHolds",
     "Shared Groups",
     "option VendorSpecific = { VendorIdentifier = AA-AA-AA }, { VendorIdentifier = BB-BB-BB }, { Shared = { "
     "AlphaText = \"07\" }, { Inner = [16777216] } }\n",
     {{Step::Delete, "0/0", "", ""}},
     "option VendorSpecific = { VendorIdentifier = BB-BB-BB }, { Shared = { BetaNum = 48, 55 }, { Inner = "
     "[16777216] } }\n"},
    // Bytes typed over raw bytes that a vendor change kept are the user's, under the vendor in force: the
    // file's reader reads them as the document does.
    {"BytesTypedOverAreTheUsersUnderTheVendorInForce",
     "Vendor Shapes",
     "option VendorSpecific = { VendorIdentifier = 00-00-09 }, { 7 = 00-11-22-33-44-55 }\n",
     {{Step::Set, "0/0", "", "AA-AA-AA"}, {Step::Set, "0/1", "", ""}},
     "option VendorSpecific = { VendorIdentifier = AA-AA-AA }, { 7 =  }\n"},
    // An option without a value writes nothing: a vendor change that would keep it as bytes, which write
    // their header, is refused; the file keeps its bytes.
    {"AnOptionWithoutAValueIsNoBytesOfAnotherVendor",
     "Vendor Shapes",
     "option BoxVendor = AA-AA-AA\noption Box = { BoxA =  }\n",
     {{Step::Delete, "0", "", ""}, {Step::Set, "0", "", "BB-BB-BB"}},
     "option BoxVendor = AA-AA-AA\noption Box = { BoxA =  }\n"},
    {"MissingCommaAfterAnExpressionRefusedByTheEdit",
     "Generic DOCSIS 1.1",
     "",
     {{Step::Insert, "", "UpstreamPacketClassifier",
       "{ IEEE8021PQClassifier = { VlanID = [1+1] } } { ServiceFlowId = [2+2] }, { ServiceFlowReference = 2 "
       "}"}},
     ""},
};

class CDocumentEditScriptWritten : public testing::TestWithParam<WrittenCase> {};

TEST_P(CDocumentEditScriptWritten, EveryStepKeepsTheDocumentWhole) {
    const WrittenCase& written = GetParam();
    SeededChoices unused(0);
    EditScript script(
        profilesOf(written.spec), written.spec, unused,
        [](const std::string& violation) { ADD_FAILURE() << violation; }, written.name);
    // A violation is reported as a failure of its own, with the script.
    if (script.playWritten(written.body, written.steps) && !written.after.empty()) {
        EXPECT_EQ(script.document().root()->string(), written.after);
    }
}

INSTANTIATE_TEST_SUITE_P(Shapes, CDocumentEditScriptWritten, testing::ValuesIn(kWrittenCases),
                         [](const testing::TestParamInfo<WrittenCase>& info) {
                             return std::string(info.param.name);
                         });

TEST(CDocumentEditScriptProfiles, AreEveryShippedProfile) {
    std::vector<std::string> names;
    for (const auto& [name, context] : ShippedWorld::instance().profiles)
        names.push_back(name);
    EXPECT_EQ(names, std::vector<std::string>(std::begin(kShippedProfiles), std::end(kShippedProfiles)));
}

} // namespace
} // namespace tav::test

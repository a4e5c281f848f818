// CDocumentEditScriptTest.cpp - the document under random edit scripts over every shipped profile and a
// test profile that defines a container under two vendors, and
// under scripts written out for shapes they reach only by luck: after every step its text opens again as
// itself, a refused step changed nothing, an edit changed only what it names, a Cut and its Paste back give
// the container back, a refused Paste of a Cut leaves the document the same edits give without the Cut,
// raw bytes and containers typed whole go where their parts would, and values are read as Open reads them.
#include "EditScript.h"
#include "NestedVendorsWorld.h"
#include "ShippedWorld.h"
#include "TwoVendorsWorld.h"

#include <gtest/gtest.h>

#include <cctype>
#include <cstdint>
#include <cstdlib>
#include <iostream>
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
/// environment (VORNALIX_EDIT_SCRIPTS=400), and is told how the refused Pastes of a Cut were checked.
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
    const DocumentWithoutCut::Tally& tally = DocumentWithoutCut::tally(GetParam());
    std::cout << GetParam() << ": " << scripts << " scripts per start, " << tally.refused
              << " refused Pastes of a Cut\n";
    for (const auto& [what, count] : tally.compared)
        std::cout << "  compared in full with the document without the Cut (" << what << "): " << count
                  << "\n";
    for (const auto& [why, count] : tally.apart)
        std::cout << "  not compared (" << why << "): " << count << "\n";
    std::cout << "  edits compared in full after the option went back: " << tally.afterBack << "\n";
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
// No shipped profile defines a container under two vendors: only here does a vendor change read the
// container of a pending Cut, or one around it, again under another vendor, and keep bytes inside bytes
// inside bytes.
INSTANTIATE_TEST_SUITE_P(TestProfile, CDocumentEditScript,
                         testing::Values(TwoVendorsWorld::kSpec, NestedVendorsWorld::kSpec), caseName);

/// A script written out for a shape the random scripts reach only by luck, checked as they are.
struct WrittenCase {
    const char* name;
    const char* spec;
    const char* body;
    std::vector<EditScript::Written> steps;
};
using Step = EditScript::Written::Kind;

void PrintTo(const WrittenCase& c, std::ostream* out) {
    *out << c.name;
}

const WrittenCase kWrittenCases[] = {
    // The container's only child cut, a vendor identifier inserted into it: back, the option stands after
    // the identifier, as the insert puts it without the Cut.
    {"OnlyChildBackAfterAnIdentifierInsertedSince",
     "Generic DOCSIS 3.0",
     "option VendorSpecific = { 1 = 00-00-00-07 }\noption NetworkAccess = 1\n",
     {{Step::Cut, "0/0", "", ""},
      {Step::Insert, "0", "VendorIdentifier", "FF-FF-FF"},
      {Step::PasteCut, "1", "", ""}}},
    // Every sibling gone and options of its tag inserted since: back, it stands before them, the order of
    // one tag being what a modem reads.
    {"BackBeforeOptionsOfItsTagInsertedSince",
     "Generic DOCSIS 3.0",
     "option SnmpMibObject = 1.3.6.1.2.1.1.4.0;string=a\noption SnmpMibObject = 1.3.6.1.2.1.1.6.0;string=b\n"
     "option NetworkAccess = 1\n",
     {{Step::Cut, "1", "", ""},
      {Step::Delete, "0", "", ""},
      {Step::Delete, "0", "", ""},
      {Step::Insert, "", "SnmpMibObject", "1.3.6.1.2.1.1.5.0;string=c"},
      {Step::Insert, "", "NetworkAccess", "1"},
      {Step::PasteCut, "1", "", ""}}},
    // Its container typed whole, with the same rule again: what was typed is all it holds, the option stays
    // on the clipboard.
    {"NoSecondCopyInAContainerTypedWholeWithIt",
     "Generic DOCSIS 3.0",
     "option VendorSpecific = { VendorIdentifier = FF-FF-FF }, { SAVAuthorizationEncoding = { SAVGroupName "
     "= \"g\" }, { SAVStaticPrefixRule = { SAVStaticPrefixAddress = 10.0.0.0 }, { SAVStaticPrefixLength = 8 "
     "} } }\noption NetworkAccess = 1\n",
     {{Step::Cut, "0/1/1", "", ""},
      {Step::Set, "0/1", "",
       "{ SAVStaticPrefixRule = { SAVStaticPrefixAddress = 10.0.0.0 }, { SAVStaticPrefixLength = 8 } }, { "
       "SAVStaticPrefixRule = { SAVStaticPrefixAddress = 10.1.0.0 }, { SAVStaticPrefixLength = 16 } }"},
      {Step::PasteCut, "1", "", ""}}},
    // Sub-options a deleted identifier left as bytes, one of them cut and its container typed empty: the
    // memory of the typed option the cut bytes stand for keeps no freed parent when an identifier comes.
    {"ACutRawOptionWhoseContainerIsTypedAnew",
     "Generic DOCSIS 3.0",
     "option NetworkAccess = 1\noption VendorSpecific = { VendorIdentifier = FF-FF-FF }, { "
     "CMLoadBalancingPolicyID = 7 }, { SAVAuthorizationEncoding = { SAVGroupName = \"g\" } }\n",
     {{Step::Delete, "1/0", "", ""},
      {Step::Cut, "1/1", "", ""},
      {Step::Set, "1", "", ""},
      {Step::PasteCut, "0", "", ""},
      {Step::Insert, "1", "VendorIdentifier", "FF-FF-FF"}}},
    // The rules typed whole the other way round: the rule the /24 stood in is not there.
    {"RulesTypedInAnotherOrder",
     "Generic DOCSIS 3.0",
     "option VendorSpecific = { VendorIdentifier = FF-FF-FF }, { SAVAuthorizationEncoding = { "
     "SAVStaticPrefixRule = { SAVStaticPrefixAddress = 10.0.0.1 }, { SAVStaticPrefixLength = 24 } }, { "
     "SAVStaticPrefixRule = { SAVStaticPrefixAddress = 10.0.0.2 } } }\noption NetworkAccess = 1\n",
     {{Step::Cut, "0/1/0/1", "", ""},
      {Step::Set, "0/1", "",
       "{ SAVStaticPrefixRule = { SAVStaticPrefixAddress = 10.0.0.2 } }, { SAVStaticPrefixRule = { "
       "SAVStaticPrefixAddress = 10.0.0.1 } }"},
      {Step::PasteCut, "1", "", ""}}},
    // Encodings typed whole in the other order, the cut option typed into its own: no second copy.
    {"EncodingsTypedInAnotherOrder",
     "Generic DOCSIS 3.0",
     "option VendorSpecific = { VendorIdentifier = FF-FF-FF }, { L2VPNEncoding = { VPNIdentifier = "
     "01-02-03-04 }, { IngressUserPriority = 3 } }, { L2VPNEncoding = { VPNIdentifier = 05-06-07-08 } "
     "}\noption NetworkAccess = 1\n",
     {{Step::Cut, "0/1/1", "", ""},
      {Step::Set, "0", "",
       "{ VendorIdentifier = FF-FF-FF }, { L2VPNEncoding = { VPNIdentifier = 05-06-07-08 } }, { "
       "L2VPNEncoding = { VPNIdentifier = 01-02-03-04 }, { IngressUserPriority = 3 } }"},
      {Step::PasteCut, "1", "", ""}}},
    // An expression cut, its container typed whole with the number it gives: nothing goes back beside it.
    {"AnExpressionCutBesideItsNumberTyped",
     "Generic DOCSIS 3.0",
     "option VendorSpecific = { VendorIdentifier = FF-FF-FF }, { SAVAuthorizationEncoding = { "
     "SAVStaticPrefixRule = { SAVStaticPrefixLength = [4+4] } } }\noption NetworkAccess = 1\n",
     {{Step::Cut, "0/1/0/0", "", ""},
      {Step::Set, "0/1/0", "", "{ SAVStaticPrefixLength = 8 }"},
      {Step::PasteCut, "1", "", ""}}},
    // Its container typed whole as full of its tag (raw bytes of the tag count against its limit): back,
    // the option would go beyond the limit, an offence the document without the Cut does not have.
    {"NoOffenceBeyondTheLimitOfAContainerTypedWhole",
     "Generic DOCSIS 1.0",
     "option BaselinePrivacy = { 1 = 00-00-00 }, { AuthTimeout = 10 }, { 1 = 01 }\noption NetworkAccess = "
     "1\n",
     {{Step::Cut, "0/1", "", ""}, {Step::Set, "0", "", "{ 1 = 01 }"}, {Step::PasteCut, "1", "", ""}}},
    // The vendor set to another, a raw option it made cut and put back by a refused Paste, the vendor set
    // back: the expression comes back, as it does without the Cut.
    {"AVendorSetBackAroundAPutBack",
     "Generic DOCSIS 3.0",
     "option NetworkAccess = 1\noption VendorSpecific = { VendorIdentifier = FF-FF-FF }, { "
     "CMLoadBalancingPolicyID = [3+4] }\n",
     {{Step::Set, "1/0", "", "00-10-95"},
      {Step::Cut, "1/1", "", ""},
      {Step::PasteCut, "0", "", ""},
      {Step::Set, "1/0", "", "FF-FF-FF"}}},
    // A typed option put back by a refused Paste beside expressions and a string without a value, the
    // vendor changed since and set back: each raw option the change made keeps the memory of its own typed
    // option, so that each comes back as it was typed.
    {"MemoriesOfAVendorChangeAfterAPutBack",
     "Generic DOCSIS 3.0",
     "option NetworkAccess = 1\noption VendorSpecific = { VendorIdentifier = FF-FF-FF }, { "
     "CMLoadBalancingPolicyID = [3+4] }, { ServiceTypeIdentifier = \"\" }, { CMLoadBalancingPriority = [1, "
     "2] "
     "}\n",
     {{Step::Cut, "1/1", "", ""},
      {Step::PasteCut, "0", "", ""},
      {Step::Set, "1/0", "", "00-10-95"},
      {Step::Set, "1/0", "", "FF-FF-FF"}}},
    // The container cut from made bytes by a vendor change, and those bytes typed: what was typed is all
    // they hold, the option stays cut.
    {"TheBytesOfTheContainerCutFromTyped",
     "Generic DOCSIS 3.0",
     "option NetworkAccess = 1\noption VendorSpecific = { VendorIdentifier = FF-FF-FF }, { "
     "SAVAuthorizationEncoding = { SAVGroupName = \"g\" }, { SAVStaticPrefixRule = { SAVStaticPrefixAddress "
     "= 10.0.0.1 } } }\n",
     {{Step::Cut, "1/1/0", "", ""},
      {Step::Set, "1/0", "", "00-10-95"},
      {Step::Set, "1/1", "", "02-03-01-01-05"},
      {Step::PasteCut, "0", "", ""},
      {Step::Set, "1/0", "", "FF-FF-FF"}}},
    // The only child of a vendor container inside another cut, an identifier inserted into it, the outer
    // vendor changed: back into the bytes, the child stands after the identifier.
    {"BackIntoBytesAfterAnIdentifierInsertedIntoANestedContainer",
     "Generic DOCSIS 3.0",
     "option NetworkAccess = 1\noption VendorSpecific = { VendorIdentifier = FF-FF-FF }, { L2VPNEncoding = { "
     "VPNIdentifier = 01-02-03-04 }, { VendorSpecificL2VPNSubtype = { 1 = 01 } } }\n",
     {{Step::Cut, "1/1/1/0", "", ""},
      {Step::Insert, "1/1/1", "VendorIdentifier", "00-00-0C"},
      {Step::Set, "1/0", "", "00-10-95"},
      {Step::PasteCut, "0", "", ""},
      {Step::Set, "1/0", "", "FF-FF-FF"}}},
    // A container typed whole with exactly the text it shows, or the container around it typed as it
    // stands, or a vendor container of raw options typed as the bytes it holds: what was typed is all they
    // hold, the option stays cut.
    {"AContainerTypedAsItShows",
     "Generic DOCSIS 3.0",
     "option NetworkAccess = 1\noption VendorSpecific = { VendorIdentifier = FF-FF-FF }, { "
     "SAVAuthorizationEncoding = { SAVStaticPrefixRule = { SAVStaticPrefixAddress = 10.0.0.1 } }, { "
     "SAVStaticPrefixRule = { SAVStaticPrefixAddress = 10.0.0.2 } } }\n",
     {{Step::Cut, "1/1/1", "", ""},
      {Step::Set, "1/1", "", "{ SAVStaticPrefixRule = { SAVStaticPrefixAddress = 10.0.0.1 } }"},
      {Step::PasteCut, "0", "", ""}}},
    {"TheContainerAroundTypedAsItStands",
     "Generic DOCSIS 3.0",
     "option NetworkAccess = 1\noption VendorSpecific = { VendorIdentifier = FF-FF-FF }, { "
     "SAVAuthorizationEncoding = { SAVStaticPrefixRule = { SAVStaticPrefixAddress = 10.0.0.1 } }, { "
     "SAVStaticPrefixRule = { SAVStaticPrefixAddress = 10.0.0.2 } } }\n",
     {{Step::Cut, "1/1/1", "", ""},
      {Step::Set, "1", "",
       "{ VendorIdentifier = FF-FF-FF }, { SAVAuthorizationEncoding = { SAVStaticPrefixRule = { "
       "SAVStaticPrefixAddress = 10.0.0.1 } } }"},
      {Step::PasteCut, "0", "", ""}}},
    {"RawOptionsTypedAsTheBytesTheyHold",
     "Generic DOCSIS 3.0",
     "option NetworkAccess = 1\noption VendorSpecific = { VendorIdentifier = FF-FF-FF }, { "
     "CMLoadBalancingPolicyID = 7 }, { SAVAuthorizationEncoding = { SAVGroupName = \"g\" } }\n",
     {{Step::Delete, "1/0", "", ""},
      {Step::Cut, "1/1", "", ""},
      {Step::Set, "1", "", "{ 1 = 00-00-00-07 }"},
      {Step::Insert, "1", "VendorIdentifier", "FF-FF-FF"},
      {Step::PasteCut, "0", "", ""}}},
    // The vendor identifier cut, its sibling kept as bytes with a raw option inside whose memory the step
    // forgot: put back, the raw option comes back with its memory, which brings the expression back when
    // its identifier does.
    {"AMemoryInsideASiblingKeptAsBytesComesBack",
     "Two Vendors",
     "option NetworkAccess = 1\noption VendorSpecific = { VendorIdentifier = AA-AA-AA }, { AlphaGroup = { "
     "AlphaLabel = 01 }, { AlphaVendor = { VendorIdentifier = CC-CC-CC }, { GammaValue = [3+4] } }, { "
     "AlphaRule = { AlphaFirst = [1+1] }, { AlphaSecond = 2 } } }\n",
     {{Step::Delete, "1/1/1/0", "", ""},
      {Step::Cut, "1/0", "", ""},
      {Step::PasteCut, "", "", ""},
      {Step::Insert, "1/1/1", "VendorIdentifier", "CC-CC-CC"}}},
    // The same, the group brought back by the other identifier set to the vendor before the Paste: the raw
    // option takes its memory back with it, and one typed over since keeps none.
    {"AMemoryInsideASiblingKeptAsBytesComesBackBeforeThePaste",
     "Two Vendors",
     "option NetworkAccess = 1\noption VendorSpecific = { VendorIdentifier = AA-AA-AA }, { VendorIdentifier "
     "= "
     "00-00-01 }, { AlphaGroup = { AlphaVendor = { VendorIdentifier = CC-CC-CC }, { GammaValue = [3+4] } }, "
     "{ "
     "AlphaVendor = { VendorIdentifier = CC-CC-CC }, { GammaValue = [5+6] } } }\n",
     {{Step::Delete, "1/2/0/0", "", ""},
      {Step::Delete, "1/2/1/0", "", ""},
      {Step::Cut, "1/0", "", ""},
      {Step::Set, "1/0", "", "AA-AA-AA"},
      {Step::Set, "1/1/1/0", "", "00-00-00-0B"},
      {Step::PasteCut, "", "", ""},
      {Step::Insert, "1/2/0", "VendorIdentifier", "CC-CC-CC"},
      {Step::Insert, "1/2/1", "VendorIdentifier", "CC-CC-CC"}}},
    // Raw bytes cut from a vendor container inside a group, an identifier inserted there, the group kept as
    // bytes: back into them, the option follows the identifier, and comes back read under it.
    {"BackIntoBytesFollowingAnIdentifierInsertedSince",
     "Two Vendors",
     "option NetworkAccess = 1\noption VendorSpecific = { VendorIdentifier = AA-AA-AA }, { AlphaGroup = { "
     "AlphaLabel = 01 }, { AlphaVendor = { 1 = 00-00-00-07 } }, { AlphaRule = { AlphaFirst = [1+1] }, { "
     "AlphaSecond = 2 } } }\n",
     {{Step::Cut, "1/1/1/0", "", ""},
      {Step::Insert, "1/1/1", "VendorIdentifier", "CC-CC-CC"},
      {Step::Set, "1/0", "", "00-00-01"},
      {Step::PasteCut, "0", "", ""},
      {Step::Set, "1/0", "", "AA-AA-AA"}}},
    // The identifier of a vendor container inside a group cut, the group kept as bytes: back into them, it
    // stays the identifier it was, not read under the vendor that kept them.
    {"AnIdentifierBackIntoBytesStaysAsItWas",
     "Two Vendors",
     "option NetworkAccess = 1\noption VendorSpecific = { VendorIdentifier = AA-AA-AA }, { AlphaGroup = { "
     "AlphaLabel = 01 }, { AlphaVendor = { VendorIdentifier = CC-CC-CC } } }\n",
     {{Step::Cut, "1/1/1/0", "", ""},
      {Step::Set, "1/0", "", "00-00-01"},
      {Step::PasteCut, "0", "", ""},
      {Step::Set, "1/0", "", "AA-AA-AA"}}},
    // A rule read again under the other vendor, then kept as bytes: the option cut from it follows the
    // vendor it was read again under, as it would inside the rule, and goes back into the bytes as that.
    {"ARuleReadAgainThenKeptAsBytesTakesTheOptionFollowed",
     "Two Vendors",
     "option VendorSpecific = { VendorIdentifier = BB-BB-BB }, { BetaGroup = { BetaRule = { BetaThird = "
     "[1+2] "
     "} } }\noption NetworkAccess = 1\n",
     {{Step::Cut, "0/1/0/0", "", ""},
      {Step::Set, "0/0", "", "AA-AA-AA"},
      {Step::Set, "0/0", "", "CC-CC-CC"},
      {Step::PasteCut, "1", "", ""},
      {Step::Set, "0/0", "", "AA-AA-AA"}}},
    {"ARuleReadAgainThenKeptAsBytesTakesTheOptionFollowedTheOtherWay",
     "Two Vendors",
     "option VendorSpecific = { VendorIdentifier = AA-AA-AA }, { AlphaGroup = { AlphaRule = { AlphaFirst = 1 "
     "}, { AlphaSecond = 2 } } }\noption NetworkAccess = 1\n",
     {{Step::Cut, "0/1/0/1", "", ""},
      {Step::Set, "0/0", "", "BB-BB-BB"},
      {Step::Set, "0/0", "", "00-00-01"},
      {Step::PasteCut, "1", "", ""},
      {Step::Set, "0/0", "", "BB-BB-BB"}}},
    // A group kept as bytes, then read again from them under the other vendor: the option goes back into the
    // rule read again, following its vendor.
    {"AGroupKeptAsBytesThenReadAgainTakesTheOptionBack",
     "Two Vendors",
     "option VendorSpecific = { VendorIdentifier = BB-BB-BB }, { BetaGroup = { BetaRule = { BetaFirst = 1 }, "
     "{ BetaSecond = 2 } } }\noption NetworkAccess = 1\n",
     {{Step::Cut, "0/1/0/1", "", ""},
      {Step::Set, "0/0", "", "00-00-01"},
      {Step::Set, "0/0", "", "AA-AA-AA"},
      {Step::PasteCut, "1", "", ""}}},
    // The identifier of a vendor container inside a group cut, the group kept as bytes: back into them, the
    // identifier takes its siblings back to the vendor it names, as they were typed.
    {"AnIdentifierBackIntoBytesTakesItsSiblingsBack",
     "Two Vendors",
     "option VendorSpecific = { VendorIdentifier = AA-AA-AA }, { AlphaGroup = { AlphaVendor = { "
     "VendorIdentifier = CC-CC-CC }, { GammaValue = [3+4] } } }\noption NetworkAccess = 1\n",
     {{Step::Cut, "0/1/0/0", "", ""},
      {Step::Set, "0/0", "", "CC-CC-CC"},
      {Step::PasteCut, "1", "", ""},
      {Step::Set, "0/0", "", "AA-AA-AA"}}},
    // The same identifier cut, the group kept as bytes and then brought back by its memory: put back, the
    // identifier takes its sibling back to the vendor it names, as it was typed.
    {"AnIdentifierBackAfterItsGroupCameBackFromBytesTakesItsSiblingsBack",
     "Two Vendors",
     "option VendorSpecific = { VendorIdentifier = AA-AA-AA }, { AlphaGroup = { AlphaVendor = { "
     "VendorIdentifier = CC-CC-CC }, { GammaValue = [3+4] } } }\noption NetworkAccess = 1\n",
     {{Step::Cut, "0/1/0/0", "", ""},
      {Step::Set, "0/0", "", "00-00-01"},
      {Step::Set, "0/0", "", "AA-AA-AA"},
      {Step::PasteCut, "1", "", ""}}},
    // A value cut from a vendor container inside the group, the group read again from bytes twice: the value
    // is read from its bytes as the group's are, its expression gone as it is without the Cut.
    {"AnOptionCutFromAContainerReadAgainFromBytesIsReadFromItsBytes",
     "Two Vendors",
     "option VendorSpecific = { VendorIdentifier = AA-AA-AA }, { AlphaGroup = { AlphaVendor = { "
     "VendorIdentifier = CC-CC-CC }, { GammaValue = [3+4] } } }\noption NetworkAccess = 1\n",
     {{Step::Cut, "0/1/0/1", "", ""},
      {Step::Set, "0/0", "", "BB-BB-BB"},
      {Step::Set, "0/0", "", "AA-AA-AA"},
      {Step::PasteCut, "1", "", ""}}},
    // A number without a value writes no TLV: cut, its group read again from its bytes holds nothing of it,
    // and it stays cut, as without the Cut it is gone.
    {"ANumberWithoutAValueCutIsGoneWhenItsGroupIsReadAgain",
     "Two Vendors",
     "option VendorSpecific = { VendorIdentifier = AA-AA-AA }, { AlphaGroup = { AlphaRule = { AlphaFirst =  "
     "}, "
     "{ AlphaSecond = 2 } } }\noption NetworkAccess = 1\n",
     {{Step::Cut, "0/1/0/0", "", ""}, {Step::Set, "0/0", "", "BB-BB-BB"}, {Step::PasteCut, "1", "", ""}}},
    // A rule that cannot be written cut, its group read again, or the vendor of its container changed: it
    // stays as it was, and its put-back is refused for what it holds.
    {"ACutThatCannotBeWrittenStaysAsItWasWhereItsContainerIsReadAgain",
     "Two Vendors",
     "option VendorSpecific = { VendorIdentifier = BB-BB-BB }, { BetaGroup = { BetaRule = { BetaFirst = "
     "[1000*8] } } }\noption NetworkAccess = 1\n",
     {{Step::Cut, "0/1/0", "", ""}, {Step::Set, "0/0", "", "AA-AA-AA"}, {Step::PasteCut, "1", "", ""}}},
    {"ACutThatCannotBeWrittenStaysAsItWasWhereItsVendorChanges",
     "Two Vendors",
     "option VendorSpecific = { VendorIdentifier = BB-BB-BB }, { BetaGroup = { BetaRule = { BetaFirst = "
     "[1000*8] } } }\noption NetworkAccess = 1\n",
     {{Step::Cut, "0/1", "", ""}, {Step::Set, "0/0", "", "AA-AA-AA"}, {Step::PasteCut, "1", "", ""}}},
    // Raw bytes made under another vendor, typed empty and cut: back, they are the raw bytes they were, not
    // read under the vendor in force, which no vendor change since asked of them.
    {"RawBytesOfAnotherVendorComeBackAsBytes",
     "Generic DOCSIS 3.0",
     "option VendorSpecific = { VendorIdentifier = 00-10-95 }, { 5 = 20 }\noption NetworkAccess = 1\n",
     {{Step::Set, "0/0", "", "FF-FF-FF"},
      {Step::Set, "0/1", "", "\"\""},
      {Step::Cut, "0/1", "", ""},
      {Step::PasteCut, "1", "", ""}}},
    // The same bytes beside their identifier cut: put back, the identifier leaves them as its Cut left them.
    {"RawBytesOfAnotherVendorStayBesideTheirIdentifierPutBack",
     "Generic DOCSIS 3.0",
     "option VendorSpecific = { VendorIdentifier = 00-10-95 }, { 5 = 20 }\noption NetworkAccess = 1\n",
     {{Step::Set, "0/0", "", "FF-FF-FF"},
      {Step::Set, "0/1", "", "\"\""},
      {Step::Cut, "0/0", "", ""},
      {Step::PasteCut, "1", "", ""}}},
    // A label cut three vendor containers deep, its group kept as bytes by its vendor's change, the group
    // around that kept as bytes in turn, then read again under the other vendor, where the vendor container
    // it held is bytes again: back through both, the label stands where the same edits leave it without
    // the Cut, and the vendor set back brings it back.
    {"ALabelGoesBackThroughBytesInsideBytesReadAgainAsBytes",
     "Nested Vendors",
     "option VendorSpecific = { VendorIdentifier = AA-AA-AA }, { AlphaGroup = { AlphaVendor = { "
     "VendorIdentifier = CC-CC-CC }, { GammaGroup = { GammaLabel = 01 }, { GammaVendor = { VendorIdentifier "
     "= "
     "EE-EE-EE } } } } }\noption NetworkAccess = 1\n",
     {{Step::Cut, "0/1/0/1/0", "", ""},
      {Step::Set, "0/1/0/0", "", "00-00-09"},
      {Step::Set, "0/0", "", "00-00-09"},
      {Step::Set, "0/0", "", "BB-BB-BB"},
      {Step::PasteCut, "1", "", ""},
      {Step::Set, "0/0", "", "AA-AA-AA"}}},
    // The same four vendor containers deep, each identifier set to a vendor that defines nothing from the
    // inside out: back through bytes inside bytes inside bytes.
    {"ARuleOptionGoesBackThroughThreeBytesDeep",
     "Nested Vendors",
     "option VendorSpecific = { VendorIdentifier = AA-AA-AA }, { AlphaGroup = { AlphaVendor = { "
     "VendorIdentifier = CC-CC-CC }, { GammaGroup = { GammaVendor = { VendorIdentifier = EE-EE-EE }, { "
     "EpsGroup = { EpsRule = { EpsFirst = 1 }, { EpsSecond = 2 } } } } } } }\noption NetworkAccess = 1\n",
     {{Step::Cut, "0/1/0/1/0/1/0/1", "", ""},
      {Step::Set, "0/1/0/1/0/0", "", "00-00-09"},
      {Step::Set, "0/1/0/0", "", "00-00-09"},
      {Step::Set, "0/0", "", "00-00-09"},
      {Step::Set, "0/0", "", "BB-BB-BB"},
      {Step::PasteCut, "1", "", ""},
      {Step::Set, "0/0", "", "AA-AA-AA"}}},
    // The outer bytes of bytes inside bytes typed, or deleted with their container: what was typed is all
    // they hold, and the option stays cut saying why.
    {"OuterBytesTypedKeepTheOptionCut",
     "Nested Vendors",
     "option VendorSpecific = { VendorIdentifier = AA-AA-AA }, { AlphaGroup = { AlphaVendor = { "
     "VendorIdentifier = CC-CC-CC }, { GammaGroup = { GammaLabel = 01 }, { GammaVendor = { VendorIdentifier "
     "= "
     "EE-EE-EE } } } } }\noption NetworkAccess = 1\n",
     {{Step::Cut, "0/1/0/1/0", "", ""},
      {Step::Set, "0/1/0/0", "", "00-00-09"},
      {Step::Set, "0/0", "", "00-00-09"},
      {Step::Set, "0/1", "", "2B-05-08-03-CC-CC-CC"},
      {Step::PasteCut, "1", "", ""},
      {Step::Set, "0/0", "", "AA-AA-AA"}}},
    {"OuterBytesDeletedWithTheirContainerKeepTheOptionCut",
     "Nested Vendors",
     "option NetworkAccess = 1\noption VendorSpecific = { VendorIdentifier = AA-AA-AA }, { AlphaGroup = { "
     "AlphaVendor = { VendorIdentifier = CC-CC-CC }, { GammaGroup = { GammaLabel = 01 }, { GammaVendor = { "
     "VendorIdentifier = EE-EE-EE } } } } }\n",
     {{Step::Cut, "1/1/0/1/0", "", ""},
      {Step::Set, "1/1/0/0", "", "00-00-09"},
      {Step::Set, "1/0", "", "00-00-09"},
      {Step::Delete, "1", "", ""},
      {Step::PasteCut, "0", "", ""}}},
    // A raw option cut whose container is then kept as bytes with the group around it: the memory of what
    // it was typed as goes, as those of raw options inside bytes go without the Cut, and the group brought
    // back by its memory and the identifier set back give it back as its bytes read.
    {"ARawOptionCutForgetsWhatItWasTypedAsInsideBytes",
     "Two Vendors",
     "option VendorSpecific = { VendorIdentifier = AA-AA-AA }, { AlphaGroup = { AlphaVendor = { "
     "VendorIdentifier = CC-CC-CC }, { GammaValue = [3+4] } } }\noption NetworkAccess = 1\n",
     {{Step::Set, "0/1/0/0", "", "DD-DD-DD"},
      {Step::Cut, "0/1/0/1", "", ""},
      {Step::Set, "0/0", "", "00-00-01"},
      {Step::Set, "0/0", "", "AA-AA-AA"},
      {Step::Set, "0/1/0/0", "", "CC-CC-CC"},
      {Step::PasteCut, "1", "", ""}}},
    // A rule option cut beside a label without a value, the group read again: the label writes an empty
    // TLV of its own, and the option goes back where it stood in the rule.
    {"AnEmptyLabelBesideItsRuleIsATlvOfItsOwn",
     "Two Vendors",
     "option VendorSpecific = { VendorIdentifier = AA-AA-AA }, { AlphaGroup = { AlphaLabel =  }, { AlphaRule "
     "= "
     "{ AlphaFirst = 1 }, { AlphaSecond = 2 } } }\noption NetworkAccess = 1\n",
     {{Step::Cut, "0/1/1/0", "", ""}, {Step::Set, "0/0", "", "BB-BB-BB"}, {Step::PasteCut, "1", "", ""}}},
    // An expression followed by a missing comma inside a container: Open and the edit refuse the line,
    // as they refuse it without the expressions; read, the expression ends at its own bracket.
    {"MissingCommaAfterAnExpressionRefusedByOpen",
     "Generic DOCSIS 1.1",
     "option UpstreamPacketClassifier = { IEEE8021PQClassifier = { VlanID = [1+1] } } { ServiceFlowId = "
     "[2+2] }, { ServiceFlowReference = 2 }\n",
     {}},
    {"MissingCommaAfterAnExpressionRefusedByTheEdit",
     "Generic DOCSIS 1.1",
     "",
     {{Step::Insert, "", "UpstreamPacketClassifier",
       "{ IEEE8021PQClassifier = { VlanID = [1+1] } } { ServiceFlowId = [2+2] }, { ServiceFlowReference = 2 "
       "}"}}},
};

class CDocumentEditScriptWritten : public testing::TestWithParam<WrittenCase> {};

TEST_P(CDocumentEditScriptWritten, EveryStepKeepsTheDocumentWhole) {
    const WrittenCase& written = GetParam();
    SeededChoices unused(0);
    EditScript script(
        profilesOf(written.spec), written.spec, unused,
        [](const std::string& violation) { ADD_FAILURE() << violation; }, written.name);
    // A violation is reported as a failure of its own, with the script.
    script.playWritten(written.body, written.steps);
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

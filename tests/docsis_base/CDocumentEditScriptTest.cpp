// CDocumentEditScriptTest.cpp - the document under random edit scripts over every shipped profile and the
// test profiles of vendors (side by side and nested), and under scripts written out for shapes they reach
// only by luck: after every step its text opens again as itself, a refused step changed nothing, an edit
// changed only what it names, a Cut and its Paste back give the option and its container back, raw bytes
// and containers typed whole go where their parts would, and values are read as Open reads them.
#include "EditScript.h"
#include "NestedVendorsWorld.h"
#include "ShippedWorld.h"
#include "TwoVendorsWorld.h"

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
// container again under another vendor, and keep bytes inside bytes inside bytes.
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
    // The vendor identifier of a group inside a vendor container cut and pasted back: its sibling, kept as
    // bytes while it is gone, comes back as it was typed.
    {"AnIdentifierCutAndPastedBackTakesItsSiblingsBack",
     "Two Vendors",
     "option VendorSpecific = { VendorIdentifier = AA-AA-AA }, { AlphaGroup = { AlphaVendor = { "
     "VendorIdentifier = CC-CC-CC }, { GammaValue = [3+4] } } }\noption NetworkAccess = 1\n",
     {{Step::Cut, "0/1/0/0", "", ""}, {Step::Paste, "0/1/0", "", ""}}},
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
      {Step::Paste, "0/1/0/1", "", ""}}},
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

// CDocumentEditScriptTest.cpp - the document under random edit scripts over every shipped profile: after
// every step its text opens again as itself, a refused step changed nothing, an edit changed only what it
// names, a Cut and its Paste back give the container back, raw bytes and containers typed whole go where
// their parts would, and values are read as Open reads them.
#include "EditScript.h"
#include "ShippedWorld.h"

#include <gtest/gtest.h>

#include <cctype>
#include <cstdint>
#include <string>
#include <vector>

namespace tav::test {
namespace {

const char* const kShippedProfiles[] = {
    "Generic DOCSIS 1.0",      "Generic DOCSIS 1.1",      "Generic DOCSIS 2.0",      "Generic DOCSIS 3.0",
    "Generic PacketCable 1.0", "Generic PacketCable 1.5", "Generic PacketCable 2.0",
};

/// A few short scripts from every starting text of the profile, the empty one included: short to replay,
/// and every seed is played whatever the generator chooses.
constexpr uint64_t kScriptsPerStart = 5;
constexpr size_t kSteps = 16;

std::string caseName(const testing::TestParamInfo<const char*>& info) {
    std::string name;
    for (const char* c = info.param; *c != '\0'; ++c)
        if (std::isalnum(static_cast<unsigned char>(*c)))
            name += *c;
    return name;
}

class CDocumentEditScript : public testing::TestWithParam<const char*> {};

// A failure names the profile, the run, the step and the script so far; SeededChoices(run) and
// playFrom(start, ...) play it again.
TEST_P(CDocumentEditScript, EveryStepKeepsTheDocumentWhole) {
    const size_t starts = EditScript::seeds(GetParam()).size();
    for (size_t start = 0; start <= starts; ++start) {
        for (uint64_t run = 1; run <= kScriptsPerStart; ++run) {
            SeededChoices choices(start * kScriptsPerStart + run);
            EditScript script(
                ShippedWorld::instance().profiles, GetParam(), choices,
                [](const std::string& violation) { ADD_FAILURE() << violation; },
                "SeededChoices(" + std::to_string(start * kScriptsPerStart + run) + "), playFrom(" +
                    std::to_string(start) + ", " + std::to_string(kSteps) + ")");
            script.playFrom(start, kSteps);
        }
    }
}

// The scripts start from texts that hold what the edits must keep; a seed that no longer opens whole
// would leave the run with damaged texts alone.
TEST_P(CDocumentEditScript, SeedsOpenWholeAsThemselves) {
    const std::vector<std::string> seeds = EditScript::seeds(GetParam());
    EXPECT_GE(seeds.size(), 4u);
    SeededChoices unused(0);
    const EditScript script(ShippedWorld::instance().profiles, GetParam(), unused, nullptr, "");
    for (const std::string& body : seeds) {
        CDocument document(ShippedWorld::instance().profiles);
        const CDocument::Opened opened = document.open(script.header() + "\n" + body, "seed.cfg");
        EXPECT_EQ(opened.failure, "") << body;
        EXPECT_EQ(document.text(), script.header() + "\n" + body + "\n") << body;
    }
}

INSTANTIATE_TEST_SUITE_P(Shipped, CDocumentEditScript, testing::ValuesIn(kShippedProfiles), caseName);

TEST(CDocumentEditScriptProfiles, AreEveryShippedProfile) {
    std::vector<std::string> names;
    for (const auto& [name, context] : ShippedWorld::instance().profiles)
        names.push_back(name);
    EXPECT_EQ(names, std::vector<std::string>(std::begin(kShippedProfiles), std::end(kShippedProfiles)));
}

} // namespace
} // namespace tav::test

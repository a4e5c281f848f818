// CDocsisContextTest.cpp - spec headers applied to contexts, the DOCSIS wire parameters and the services.
#include "docsis_base/CDocsisContext.h"

#include "DocsisFixture.h"
#include "dhcp_base/COptionLookup.h"
#include "dhcp_base/CVendorAttributes.h"
#include "dhcp_base/CVendorLookup.h"
#include "docsis_base/CDocsisMediator.h"
#include "exp_eval/CExpEval.h"
#include "support/CaseName.h"
#include "support/ExpectException.h"

#include <gtest/gtest.h>

namespace tav::test {
namespace {

// One header case: the test suffix, the line appended after spec_name and spec_generator, and the
// value requiresSecret() must then report.
struct SecretCase {
    std::string name;
    std::string headerLine;
    bool requiresSecret;
};

class CDocsisContextSecret : public testing::TestWithParam<SecretCase> {};

// The header always has the same two lines plus the case's line, so only the requires_secret entry
// differs between cases.
TEST_P(CDocsisContextSecret, ReadsTheFlagOfTheHeader) {
    DocsisWorld world;
    CDocsisContext& context = world.load(
        "a.spec", specText("spec_name = A\nspec_generator = docsis-generic\n" + GetParam().headerLine));
    EXPECT_EQ(context.requiresSecret(), GetParam().requiresSecret);
}

// Spelling rule shown by these cases: an absent key gives true, and so do true, TRUE and True; any
// other text, including yes, 1 and tRUE, gives false.
const SecretCase kSecretCases[] = {
    {"Absent", "", true},
    {"LowerTrue", "requires_secret = true\n", true},
    {"UpperTrue", "requires_secret = TRUE\n", true},
    {"CapitalTrue", "requires_secret = True\n", true},
    {"False", "requires_secret = false\n", false},
    {"Yes", "requires_secret = yes\n", false},
    {"One", "requires_secret = 1\n", false},
    {"MixedCase", "requires_secret = tRUE\n", false},
};
INSTANTIATE_TEST_SUITE_P(Cases, CDocsisContextSecret, testing::ValuesIn(kSecretCases), CaseName());

TEST(CDocsisContext, LoadsTheSpecWhenItIsMade) {
    DocsisWorld world;
    // world.docsis() hands back a context already made from docsis.spec, so every value checked
    // below comes from construction alone, with no set() call.
    CDocsisContext& context = world.docsis();
    EXPECT_EQ(context.name(), "docsis.spec");
    EXPECT_EQ(context.specName(), "Test DOCSIS");
    EXPECT_EQ(context.specGenerator(), "docsis-generic");
    EXPECT_EQ(context.specDirectory(), world.directory.path());
    EXPECT_EQ(context.controller(), &world.controller);
    // Family 4 is the same value a fresh CDocsisAttributes reports in the test below.
    EXPECT_EQ(context.protocolFamily().value(), 4);
    // Tag path 6 under vendor id 0 is found through the mediator's option lookup, showing the
    // spec's option records were read along with its header.
    CGeneralPtr<COptionAttributes> cmMic =
        context.docsisMediator()->optionLookup()->locate(CTagPath(6), CVendorID(0), true);
    EXPECT_EQ(cmMic->name(), "CmMic");
}

// A header with a name but no spec_generator fails during load; the outer text names the context
// failure and the inner text the missing key.
TEST(CDocsisContext, RefusesAHeaderWithoutGenerator) {
    DocsisWorld world;
    EXPECT_THROW_TEXT(world.load("a.spec", specText("spec_name = A\n")),
                      "Cannot deserialize Cablelabs context.", "Missing spec generator.");
}

// set() on a loaded context checks spec_name as well, so a header with only the generator is
// refused.
TEST(CDocsisContext, RefusesAHeaderWithoutSpecName) {
    DocsisWorld world;
    CDocsisContext& context = world.docsis();
    EXPECT_THROW_TEXT(context.set(CStringMap("spec_generator=docsis-generic")),
                      "Cannot deserialize Cablelabs context.", "Missing spec name.");
}

// A CStringMap can hold one key twice; set() keeps the first value, so "First" beats "Second", and
// the new generator replaces docsis-generic.
TEST(CDocsisContext, TakesTheFirstValueOfARepeatedKey) {
    DocsisWorld world;
    CDocsisContext& context = world.docsis();
    CStringMap header;
    header.add("spec_name", "First");
    header.add("spec_name", "Second");
    header.add("spec_generator", "packetcable-generic");
    context.set(header);
    EXPECT_EQ(context.specName(), "First");
    EXPECT_EQ(context.specGenerator(), "packetcable-generic");
}

// Constructing with a file name absent from the directory throws at once; the message joins
// directory and file name with a slash, and the inner text is the system's error description.
TEST(CDocsisContext, FailsForASpecFileThatCannotBeRead) {
    DocsisWorld world;
    EXPECT_THROW_TEXT(
        CDocsisContext(&world.controller, &world.attributes, "missing.spec", world.directory.path()),
        "Cannot open spec file '" + world.directory.path() + "/missing.spec'.", "No such file or directory.");
}

// A fresh CDocsisAttributes has one-byte tag, length and type fields, end tag 255 and an IPv4
// address of 0.0.0.0.
TEST(CDocsisAttributes, DescribesTheDocsisHeader) {
    CDocsisAttributes attributes;
    EXPECT_EQ(attributes.protocolFamily().value(), 4);
    EXPECT_EQ(attributes.tagWidth(), 1u);
    EXPECT_EQ(attributes.lengthWidth(), 1u);
    EXPECT_EQ(attributes.typeWidth(), 1u);
    EXPECT_EQ(attributes.endTag(), 255u);
    EXPECT_EQ(attributes.address().type(), 4);
    EXPECT_EQ(attributes.address().string(), "0.0.0.0");
    // Only tag 7 counts as the CMTS MIC; 6 and the end tag 255 do not.
    EXPECT_TRUE(attributes.isCmtsMicTag(7));
    EXPECT_FALSE(attributes.isCmtsMicTag(6));
    EXPECT_FALSE(attributes.isCmtsMicTag(255));
    // Boot files travel in no packet.
    EXPECT_FALSE(attributes.packet().isValid());
}

/// One vendor class, "acme" of vendor id 4491, as a spec file's vendor records give it.
CVendorLookup::Classes acmeClass() {
    return {{"acme", CGeneralPtr<CVendorAttributes>(new CVendorAttributes("acme", CVendorID(4491)))}};
}

// The mediator keeps each service it hands out instead of rebuilding it per call, so a change made
// through one call is seen by the next.
TEST(CDocsisMediator, KeepsEachServiceOnceMade) {
    DocsisWorld world;
    CDocsisContext& context = world.docsis();
    CDocsisMediator& mediator = *context.docsisMediator();
    // The definitions were read when the context was made; a later change of the file is not read.
    world.directory.write("docsis.spec", specText("spec_name = Changed\nspec_generator = docsis-generic\n",
                                                  "tagpath = 3\nname = Renamed\ntype = 8bit\n"));
    // After the file is rewritten, tag 3 still resolves to NetworkAccess and the name is still
    // Test DOCSIS, so the definitions were held from construction.
    EXPECT_EQ(mediator.optionLookup()->locate(CTagPath(3), CVendorID(0), true)->name(), "NetworkAccess");
    EXPECT_EQ(context.specName(), "Test DOCSIS");
    // What one request's service is given, the next request's service holds.
    mediator.vendorLookup()->merge(acmeClass());
    EXPECT_EQ(mediator.vendorLookup()->locate("acme")->vendorId(), CVendorID(4491));
    // Adding 7 to the current step makes a value different from the one already set, so the check
    // below proves the setter's value was kept.
    const uint64_t growth = mediator.optionFactory()->growthStep() + 7;
    mediator.optionFactory()->setGrowthStep(growth);
    EXPECT_EQ(mediator.optionFactory()->growthStep(), growth);
    EXPECT_EQ(mediator.optionFactory()->context(), &context);
    // The evaluator is the controller's own object, and the attributes are those the world gave
    // the context.
    EXPECT_EQ(mediator.expressionEvaluator().get(), &world.controller.evaluator());
    EXPECT_EQ(mediator.protocolAttributes(), &world.attributes);
}

// Two contexts from one world get separate mediators and lookups, so a class merged into the first
// stays undefined in the second, while both share one attributes object.
TEST(CDocsisMediator, GivesEveryContextItsOwnServicesOverSharedAttributes) {
    DocsisWorld world;
    CDocsisContext& first = world.docsis();
    CDocsisContext& second = world.packetCable();
    EXPECT_NE(first.mediator(), second.mediator());
    EXPECT_NE(first.docsisMediator()->optionLookup().get(), second.docsisMediator()->optionLookup().get());
    EXPECT_NE(first.docsisMediator()->vendorLookup().get(), second.docsisMediator()->vendorLookup().get());
    first.docsisMediator()->vendorLookup()->merge(acmeClass());
    EXPECT_TRUE(first.docsisMediator()->vendorLookup()->isDefined("acme"));
    EXPECT_FALSE(second.docsisMediator()->vendorLookup()->isDefined("acme"));
    EXPECT_EQ(first.protocolAttributes(), second.protocolAttributes());
}

} // namespace
} // namespace tav::test

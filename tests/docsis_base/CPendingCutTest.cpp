// CPendingCutTest.cpp - the last Cut of a document following the options edits make anew: a container read
// again, or one around it, takes the option, its parent and the parent of the typed option its memory keeps;
// a container typed whole leaves it without a place, its parent still held.
#include "docsis_base/CPendingCut.h"

#include "DocumentEditing.h"
#include "ShippedWorld.h"
#include "TwoVendorsWorld.h"
#include "VendorDocument.h"
#include "docsis_base/CDocument.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace tav::test {
namespace {

using Options = std::vector<CGeneralPtr<COption>>;

/// A vendor container whose sub-options a deleted identifier left as bytes, and the Cut of the first of
/// them with the memory of the typed option its bytes stand for.
class CPendingCutFollowing : public testing::Test {
public:
    void SetUp() override {
        const std::string spec = "Generic DOCSIS 3.0";
        document.open(
            "generator=" + ShippedWorld::instance().context(spec).specGenerator() + "\nspec_name=" + spec +
                "\n\noption VendorSpecific = { VendorIdentifier = FF-FF-FF }, { CMLoadBalancingPolicyID "
                "= 7 }, { CMLoadBalancingPriority = 3 }\n",
            "cut.cfg");
        container = document.root()->storage<Options>()[0];
        typed = container->storage<Options>()[1];
        document.remove(container, container->storage<Options>()[0].get());
        raw = container->storage<Options>()[0];
        ASSERT_EQ(raw->string(), "00-00-00-07");
        CDocumentRules::Remembered memories;
        memories[raw.get()] = CDocumentRules::Memory{raw, typed};
        // As the document cuts it: taken out first, the rest are its siblings.
        container->storage<Options>().erase(container->storage<Options>().begin());
        cut = CPendingCut(container, raw, 0, CDocument::clipboardText(*raw.get()), 0, memories);
    }

    CDocument document{ShippedWorld::instance().profiles};
    CGeneralPtr<COption> container;
    CGeneralPtr<COption> typed;
    CGeneralPtr<COption> raw;
    CPendingCut cut;
};

TEST_F(CPendingCutFollowing, AContainerReadAgainTakesTheOptionAndTheTypedOptionOfItsMemory) {
    const CGeneralPtr<COption> again = container->clone(container->context(), container->parent());
    cut.readAnew({{container, again}});
    EXPECT_EQ(cut.container().get(), again.get());
    EXPECT_EQ(cut.whyNoPlace(), "");
    // Neither keeps the container that is gone once the edit's change is.
    EXPECT_EQ(raw->parent(), again.get());
    EXPECT_EQ(typed->parent(), again.get());
    // Its sibling there is the one in the same place.
    EXPECT_EQ(cut.placeAmong(again->storage<Options>(), {}), 0u);
}

TEST_F(CPendingCutFollowing, AContainerTypedWholeLeavesItWithoutAPlace) {
    const CGeneralPtr<COption> typedAnew = container->clone(container->context(), container->parent());
    cut.typedOver({{container, typedAnew}});
    EXPECT_EQ(cut.whyNoPlace(), "Its container was typed anew since.");
    EXPECT_TRUE(cut.isPending());
    // The container it left stays held, as its parent.
    EXPECT_EQ(cut.container().get(), container.get());
    EXPECT_EQ(raw->parent(), container.get());
}

TEST_F(CPendingCutFollowing, ASiblingMadeAnewStandsForItsPlace) {
    const CGeneralPtr<COption> sibling = container->storage<Options>()[0];
    const CGeneralPtr<COption> fresh = sibling->clone(sibling->context(), sibling->parent());
    container->storage<Options>()[0] = fresh;
    cut.typedOver({{sibling, fresh}});
    EXPECT_EQ(cut.whyNoPlace(), "");
    // It stood before that sibling: before its replacement now.
    container->storage<Options>().insert(container->storage<Options>().begin(), sibling);
    EXPECT_EQ(cut.placeAmong(container->storage<Options>(), {}), 1u);
}

/// A document of the profile whose vendor container holds a group under two vendors.
using CPendingCutTwoVendors = VendorDocument<TwoVendorsWorld>;

const std::string kAlphaRule =
    "option VendorSpecific = { VendorIdentifier = AA-AA-AA }, { AlphaGroup = { AlphaLabel "
    "= 01 }, { AlphaRule = { AlphaFirst = 1 }, { AlphaSecond = 2 }, { AlphaThird = 3 } } "
    "}\noption NetworkAccess = 1\n";

// The group read again under the other vendor holds the rule the option was cut from, at its second place:
// the Cut follows the route down to it, its siblings there being the ones in the same places.
TEST_F(CPendingCutTwoVendors, AContainerReadAgainAroundItsContainerTakesItInTheSamePlace) {
    ASSERT_NO_FATAL_FAILURE(open(kAlphaRule));
    const std::string clipboard = CDocument::clipboardText(*at({0, 1, 1, 1}).get());
    document.cut(at({0, 1, 1}), at({0, 1, 1, 1}));
    document.setValue(at({0}).get(), at({0, 0}), "BB-BB-BB");
    ASSERT_EQ(text(),
              "option VendorSpecific = { VendorIdentifier = BB-BB-BB }, { BetaGroup = { BetaLabel = 01 }, "
              "{ BetaRule = { BetaFirst = 1 }, { BetaThird = 3 } } }\noption NetworkAccess = 1\n");
    const CPendingCut& cut = document.lastCut();
    const CGeneralPtr<COption> rule = at({0, 1, 1});
    EXPECT_EQ(cut.container().get(), rule.get());
    EXPECT_EQ(cut.option()->parent(), rule.get());
    EXPECT_EQ(cut.whyNoPlace(), "");
    const auto pointers = [](const Options& options) {
        std::vector<const COption*> raw;
        for (const CGeneralPtr<COption>& option : options)
            raw.push_back(option.get());
        return raw;
    };
    EXPECT_EQ(pointers(cut.siblings()), pointers(rule->storage<Options>()));
    EXPECT_EQ(cut.placeAmong(rule->storage<Options>(), {}), 1u);

    // Refused, it goes back there, read under the vendor now in force, and the vendor set back gives the
    // document before the Cut, as without it.
    EXPECT_EQ(pasteRefused(clipboard), "Cannot paste AlphaSecond into NetworkAccess. (AlphaSecond goes only "
                                       "into the option at 43/5/2.)");
    EXPECT_EQ(text(),
              "option VendorSpecific = { VendorIdentifier = BB-BB-BB }, { BetaGroup = { BetaLabel = 01 }, "
              "{ BetaRule = { BetaFirst = 1 }, { BetaSecond = 2 }, { BetaThird = 3 } } }\noption "
              "NetworkAccess = 1\n");
    document.setValue(at({0}).get(), at({0, 0}), "AA-AA-AA");
    EXPECT_EQ(text(), kAlphaRule);
}

// The group read again, then typed whole: the Cut has no place, and the rule it follows there is held with
// every container above it.
TEST_F(CPendingCutTwoVendors, AContainerReadAgainThenTypedWholeKeepsEveryParent) {
    ASSERT_NO_FATAL_FAILURE(open(kAlphaRule));
    const std::string clipboard = CDocument::clipboardText(*at({0, 1, 1, 1}).get());
    document.cut(at({0, 1, 1}), at({0, 1, 1, 1}));
    document.setValue(at({0}).get(), at({0, 0}), "BB-BB-BB");
    document.setValue(at({0}).get(), at({0, 1}), "{ BetaLabel = 02 }");
    EXPECT_EQ(document.lastCut().whyNoPlace(), "Its container was typed anew since.");
    EXPECT_EQ(heldPaths(document.lastCut()),
              (std::vector<std::string>{"43/5/2/2", "43/5/2", "43/5/2/1", "43/5/2/3"}));
    EXPECT_EQ(pasteRefused(clipboard),
              "refused: Cannot paste AlphaSecond into NetworkAccess. (AlphaSecond goes "
              "only into the option at 43/5/2. The cut AlphaSecond stays on the "
              "clipboard. Its container was typed anew since.)");
}

// Put back into the bytes that stand for its container, the cut option is inside a container kept as bytes:
// as without the Cut, the raw options inside it keep no memory there, and come back as their bytes read.
TEST_F(CPendingCutTwoVendors, ACutPutBackIntoBytesLeavesTheDocumentAsWithoutIt) {
    const std::string body =
        "option VendorSpecific = { VendorIdentifier = AA-AA-AA }, { AlphaGroup = { AlphaLabel = 01 }, { "
        "AlphaVendor = { VendorIdentifier = CC-CC-CC }, { GammaValue = [3+4] } } }\noption NetworkAccess = "
        "1\n";
    const auto play = [this, &body](bool withCut, std::string& played) {
        ASSERT_NO_FATAL_FAILURE(open(body));
        document.remove(at({0, 1, 1}), at({0, 1, 1, 0}).get());
        if (withCut) {
            const std::string clipboard = CDocument::clipboardText(*at({0, 1, 1}).get());
            document.cut(at({0, 1}), at({0, 1, 1}));
            document.setValue(at({0}).get(), at({0, 0}), "DD-DD-DD");
            EXPECT_EQ(pasteRefused(clipboard),
                      "Cannot paste AlphaVendor into NetworkAccess. (AlphaVendor goes "
                      "only into the option at 43/5.)");
        } else {
            document.setValue(at({0}).get(), at({0, 0}), "DD-DD-DD");
        }
        const std::string bytes = text();
        const size_t remembered = document.rememberedOptions();
        document.setValue(at({0}).get(), at({0, 0}), "AA-AA-AA");
        const CGeneralPtr<COption> vendor = at({0, 1, 1});
        const CGeneralPtr<COptionAttributes> identifier = document.rules().childDefinition(vendor.get(), 8);
        // Without it the test ends here, and the tests after it still run.
        ASSERT_TRUE(identifier.isValid()) << "no VendorIdentifier below " << vendor->string();
        document.insert(vendor, *identifier.get(), "CC-CC-CC");
        played = bytes + std::to_string(remembered) + "\n" + text();
    };
    std::string without;
    play(false, without);
    ASSERT_FALSE(HasFatalFailure());
    EXPECT_EQ(without,
              "option VendorSpecific = { VendorIdentifier = DD-DD-DD }, { 5 = "
              "01-01-01-2B-06-01-04-00-00-00-07 }\noption NetworkAccess = 1\n1\n"
              "option VendorSpecific = { VendorIdentifier = AA-AA-AA }, { AlphaGroup = { AlphaLabel = 01 "
              "}, { AlphaVendor = { VendorIdentifier = CC-CC-CC }, { GammaValue = 7 } } }\noption "
              "NetworkAccess = 1\n");
    std::string with;
    play(true, with);
    ASSERT_FALSE(HasFatalFailure());
    EXPECT_EQ(with, without);
}

} // namespace
} // namespace tav::test

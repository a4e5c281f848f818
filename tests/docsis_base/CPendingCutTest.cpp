// CPendingCutTest.cpp - the last Cut of a document following the options edits make anew: a container read
// again takes the option, its parent and the parent of the typed option its memory keeps; a container typed
// whole leaves it without a place, its parent still held.
#include "docsis_base/CPendingCut.h"

#include "ShippedWorld.h"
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
    cut.followRead({{container, again}});
    EXPECT_EQ(cut.container().get(), again.get());
    EXPECT_FALSE(cut.isPlaceless());
    // Neither keeps the container that is gone once the edit's change is.
    EXPECT_EQ(raw->parent(), again.get());
    EXPECT_EQ(typed->parent(), again.get());
    // Its sibling there is the one in the same place.
    EXPECT_EQ(cut.placeAmong(again->storage<Options>(), {}), 0u);
}

TEST_F(CPendingCutFollowing, AContainerTypedWholeLeavesItWithoutAPlace) {
    const CGeneralPtr<COption> typedAnew = container->clone(container->context(), container->parent());
    cut.followTyped({{container, typedAnew}}, {});
    EXPECT_TRUE(cut.isPlaceless());
    EXPECT_TRUE(cut.isPending());
    // The container it left stays held, as its parent.
    EXPECT_EQ(cut.container().get(), container.get());
    EXPECT_EQ(raw->parent(), container.get());
}

TEST_F(CPendingCutFollowing, ASiblingMadeAnewStandsForItsPlace) {
    const CGeneralPtr<COption> sibling = container->storage<Options>()[0];
    const CGeneralPtr<COption> fresh = sibling->clone(sibling->context(), sibling->parent());
    container->storage<Options>()[0] = fresh;
    cut.followTyped({{sibling, fresh}}, {});
    EXPECT_FALSE(cut.isPlaceless());
    // It stood before that sibling: before its replacement now.
    container->storage<Options>().insert(container->storage<Options>().begin(), sibling);
    EXPECT_EQ(cut.placeAmong(container->storage<Options>(), {}), 1u);
}

} // namespace
} // namespace tav::test

// COptionPathHelperTest.cpp - erasing along a tag path with pruning, creating what a path lacks.
#include "dhcp_base/COptionPathHelper.h"

#include "FactoryProtocol.h"
#include "support/CaseName.h"
#include "support/ExpectException.h"

#include <gtest/gtest.h>

#include <sstream>
#include <string>

namespace tav {
namespace {

using test::Children;
using test::defines;
using test::FactoryContext;

// Tags 3 and 4 are plain 8bit, with max_instances 0 and 2. Tag 43 is subencoded with children 5
// and 6. Tag 44 is topencoded with child 5. Tag 43/9 has no definition.
FactoryContext pathContext() {
    return FactoryContext({defines("3", "8bit", "max_instances=0"), defines("4", "8bit", "max_instances=2"),
                           defines("43", "subencoded"), defines("43/5", "8bit"), defines("43/6", "8bit"),
                           defines("44", "topencoded"), defines("44/5", "8bit")});
}

/// Builds the store from "3 43:5,6 43:": top-level tags, a container's children after a colon.
CGeneralPtr<COption> build(FactoryContext& context, const std::string& layout) {
    CGeneralPtr<COption> store = context.store();
    std::istringstream words(layout);
    std::string word;
    // Words are split on whitespace. The number before a colon is a top-level tag, and the
    // comma-separated numbers after it are children created with the container as their parent. A
    // word without a colon is a leaf, set to "1". "43:" gives an empty container.
    while (words >> word) {
        const size_t colon = word.find(':');
        const uint32_t tag = static_cast<uint32_t>(std::stoul(word.substr(0, colon)));
        CGeneralPtr<COption> option =
            store->append(context.factory().create(tag, CVendorID(0), nullptr, true), CTagPath());
        if (colon == std::string::npos) {
            option->string("1");
            continue;
        }
        std::istringstream children(word.substr(colon + 1));
        std::string child;
        while (std::getline(children, child, ','))
            option->append(context.factory().create(static_cast<uint32_t>(std::stoul(child)), CVendorID(0),
                                                    option.get(), true),
                           CTagPath());
    }
    return store;
}

/// The store in the notation of build().
std::string layout(const COption& store) {
    std::string text;
    for (const CGeneralPtr<COption>& option : store.storage<Children>()) {
        text += (text.empty() ? "" : " ") + std::to_string(option->attributes().tag());
        // Only sub-containers get ":" and their child tags, so an empty container prints as "43:"
        // and matches the notation build() accepts.
        if (!option->isSubContainer())
            continue;
        text += ":" + test::childTags(*option.get());
    }
    return text;
}

struct EraseCase {
    std::string name;
    std::string before;
    std::string path;
    std::string after;
};

class COptionPathHelperErase : public testing::TestWithParam<EraseCase> {};

TEST_P(COptionPathHelperErase, ErasesAndPrunesTheEmptiedContainer) {
    const EraseCase& c = GetParam();
    FactoryContext context = pathContext();
    CGeneralPtr<COption> store = build(context, c.before);
    COptionPathHelper::erase(store, CTagPath(c.path));
    EXPECT_EQ(layout(*store.get()), c.after);
}

// Pruning happens only when an erase empties a container. Erasing 43/5 from "43:5" removes 43 as
// well. Tag 3 removes every top-level instance. A path that matches nothing leaves even an already
// empty container in place.
const EraseCase kEraseCases[] = {
    {"LastChildTakesItsContainer", "3 43:5", "43/5", "3"},
    {"ContainerWithOtherChildrenStays", "43:5,6", "43/5", "43:6"},
    {"EveryTopLevelInstance", "3 43:6 3", "3", "43:6"},
    {"NothingMatches", "3 43:6", "9", "3 43:6"},
    {"NothingMatchesBelowAContainer", "43:6", "43/5", "43:6"},
    {"UnmatchedPathKeepsAnEmptyContainer", "3 43:", "43/5", "3 43:"},
};
INSTANTIATE_TEST_SUITE_P(Erase, COptionPathHelperErase, testing::ValuesIn(kEraseCases), test::CaseName());

TEST(COptionPathHelper, EmptyPathsAreRefused) {
    FactoryContext context = pathContext();
    CGeneralPtr<COption> store = build(context, "3 43:5");

    // An empty tag path is refused by both erase and createIf before the store is touched, so the
    // layout is unchanged.
    EXPECT_THROW_TEXT(COptionPathHelper::erase(store, CTagPath()), "Cannot erase tagpath in option store.",
                      "Tagpath has size 0.");
    EXPECT_THROW_TEXT(COptionPathHelper::createIf(store, CTagPath(), CVendorID(0)),
                      "Cannot create tagpath in option store.", "Tagpath has size 0.");
    EXPECT_EQ(layout(*store.get()), "3 43:5");
}

TEST(COptionPathHelper, CreateIfMakesThePathOnceAndThenFindsIt) {
    FactoryContext context = pathContext();
    CGeneralPtr<COption> store = context.store();

    // Container 43 is created at the top level, and its parent stays null rather than pointing to
    // the store. The child's parent is the container.
    CGeneralPtr<COption> five = COptionPathHelper::createIf(store, CTagPath("43/5"), CVendorID(0));
    ASSERT_EQ(layout(*store.get()), "43:5");
    const CGeneralPtr<COption>& container = store->storage<Children>()[0];
    EXPECT_EQ(container->parent(), nullptr);
    EXPECT_EQ(five->parent(), container.get());
    EXPECT_EQ(five->attributes().tagPath().string(), "43/5");

    // The second call finds the existing 43/5, returns the same object and adds nothing.
    EXPECT_EQ(COptionPathHelper::createIf(store, CTagPath("43/5"), CVendorID(0)).get(), five.get());
    EXPECT_EQ(layout(*store.get()), "43:5");
}

TEST(COptionPathHelper, CreateIfFollowsTheInstanceLimit) {
    FactoryContext context = pathContext();
    CGeneralPtr<COption> store = context.store();

    // Three rounds ask for three instances of each tag. Tag 3, with max_instances=0, gets all
    // three. Tag 4 stops at its limit of 2, so the third call adds no instance.
    for (int i = 0; i < 3; ++i) {
        COptionPathHelper::createIf(store, CTagPath(3u), CVendorID(0));
        COptionPathHelper::createIf(store, CTagPath(4u), CVendorID(0));
    }
    EXPECT_EQ(COptionPathHelper::countTag(store, 3), 3u);
    EXPECT_EQ(COptionPathHelper::countTag(store, 4), 2u);
    EXPECT_EQ(COptionPathHelper::countTag(store, 5), 0u);
}

TEST(COptionPathHelper, CreateIfKeepsWhatItMadeBeforeAFailure) {
    FactoryContext context = pathContext();
    CGeneralPtr<COption> store = context.store();

    // Container 43 is made before the lookup of 43/9 fails. That container stays in the store,
    // empty.
    EXPECT_THROW_TEXT(COptionPathHelper::createIf(store, CTagPath("43/9"), CVendorID(0)),
                      "Cannot find attributes for tag 43/9, vendor id 0.",
                      "No option with this tag/id exists.");
    EXPECT_EQ(layout(*store.get()), "43:");
}

TEST(COptionPathHelper, CreateIfUnderATopencodedContainerLooksUpItsPath) {
    FactoryContext context = pathContext();
    CGeneralPtr<COption> store = context.store();

    // Under topencoded 44, the child is created with the attributes for the full path 44/5, named
    // "O44/5" in the test definitions. store->find reaches it by that full path.
    CGeneralPtr<COption> five = COptionPathHelper::createIf(store, CTagPath("44/5"), CVendorID(0));
    EXPECT_EQ(five->attributes().name(), "O44/5");
    EXPECT_EQ(store->find(CTagPath("44/5"), OPTION_UNKNOWN, 0).get(), five.get());
}

} // namespace
} // namespace tav

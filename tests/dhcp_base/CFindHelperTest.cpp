// CFindHelperTest.cpp - path search and tree editing in containers: first-match descent, type filters,
// exact failure texts, erase, append, overwrite and instance walks.
#include "dhcp_base/CFindHelper.h"

#include "FactoryProtocol.h"
#include "support/CaseName.h"
#include "support/ExpectException.h"

#include <gtest/gtest.h>

#include <string>

namespace tav {
namespace {

using test::Children;
using test::childTags;
using test::defines;
using test::FactoryContext;

// Passed as the type filter, this matches a child of any type: a find for 3 with it returns the
// 8bit instance at index 0, not the 16bit one.
constexpr int32_t kAny = OPTION_UNKNOWN;

/// A store "docsis-options" holding, in order: 3 (8bit), 3 (16bit, vendor 7), 5 (32bit), 24 with child 1,
/// 24 with child 2.
class Tree {
public:
    // Tags 4, 7 and 24/7 are defined but never added, so tests can create them with make, and 4
    // doubles as a tag the store lacks. Children end up as index 0: 3 (8bit), 1: 3 (16bit, vendor
    // 7), 2: 5, 3: 24 holding 1, 4: 24 holding 2.
    Tree()
        : context({defines("3", "8bit"), defines("3", "16bit", "vendor_id=7"), defines("5", "32bit"),
                   defines("4", "8bit"), defines("7", "8bit"), defines("24", "subencoded"),
                   defines("24/1", "8bit"), defines("24/2", "8bit"), defines("24/7", "8bit")}),
          store(context.store()) {
        add(3);
        add(3, CVendorID(7));
        add(5);
        // back() is the 24 just appended, so each child is made with its own 24 as parent before
        // being appended into it with an empty path.
        add(24)->append(make(1, store->storage<Children>().back().get()), CTagPath());
        add(24)->append(make(2, store->storage<Children>().back().get()), CTagPath());
    }

    CGeneralPtr<COption> make(uint32_t tag, COption* parent = nullptr, CVendorID vendor = CVendorID(0)) {
        return context.factory().create(tag, vendor, parent, true);
    }
    CGeneralPtr<COption> add(uint32_t tag, CVendorID vendor = CVendorID(0)) {
        // An empty path appends straight to the store; the returned pointer is used by the
        // constructor to append into that child.
        return store->append(make(tag, nullptr, vendor), CTagPath());
    }
    // at() throws if the index is past the store's children, so a test that miscounts fails
    // instead of reading past the end.
    const CGeneralPtr<COption>& child(size_t index) const { return store->storage<Children>().at(index); }

    FactoryContext context;
    CGeneralPtr<COption> store;
};

TEST(CFindHelper, FindTakesTheFirstChildOfTheRequestedType) {
    Tree tree;
    EXPECT_EQ(tree.store->find(CTagPath(3u), kAny, 0).get(), tree.child(0).get());
    EXPECT_EQ(tree.store->find(CTagPath(3u), OPTION_16BIT, 0).get(), tree.child(1).get());
    EXPECT_EQ(tree.store->find(CTagPath("24/1"), kAny, 0)->attributes().tagPath().string(), "24/1");

    // out starts non-null so the check below shows that a miss leaves it untouched rather than
    // clearing it.
    CGeneralPtr<COption> out = tree.child(4);
    // 24/2 is missed because only the first 24, which holds 1, is descended.
    EXPECT_FALSE(tree.store->find(CTagPath("24/2"), out, kAny, 0));
    EXPECT_EQ(out.get(), tree.child(4).get());
    EXPECT_TRUE(tree.store->defined(CTagPath("24/1"), kAny, 0));
    // An empty path names no option, so nothing counts as defined.
    EXPECT_FALSE(tree.store->defined(CTagPath(), kAny, 0));
}

TEST(CFindHelper, FlagFindMayOverwriteThePointerHoldingTheContainer) {
    Tree tree;
    CGeneralPtr<COption> walker = tree.child(3);
    tree.store = CGeneralPtr<COption>();
    // The last holder of the store's children is gone with the store; walker alone keeps 24 alive.
    EXPECT_TRUE(walker->find(CTagPath(1u), walker, kAny, 0));
    EXPECT_EQ(walker->attributes().tagPath().string(), "24/1");
}

TEST(CFindHelper, AContainerKeptAsBytesIsALeafOfEveryPath) {
    Tree tree;
    // A 24 read as its bytes, before the two 24s of the tree.
    CGeneralPtr<COption> raw = tree.context.factory().createRaw(24, CVendorID(0), nullptr);
    raw->string("01-01-05");
    auto& children = tree.store->storage<Children>();
    children.insert(children.begin(), raw);

    // The raw 24 is first, so a one-tag search returns it, but a longer path passes it by and
    // descends the first 24 that has children.
    EXPECT_EQ(tree.store->find(CTagPath(24u), kAny, 0).get(), raw.get());
    EXPECT_EQ(tree.store->find(CTagPath("24/1"), kAny, 0)->attributes().tagPath().string(), "24/1");
    EXPECT_TRUE(tree.store->defined(CTagPath("24/1"), kAny, 0));
    EXPECT_EQ(tree.store->instanceCount(CTagPath("24/1"), kAny), 1u);
    // This removes 1 from the first structured 24, so 24/1 is no longer defined.
    tree.store->erase(CTagPath("24/1"), 0);
    EXPECT_FALSE(tree.store->defined(CTagPath("24/1"), kAny, 0));

    // With the raw 24 alone nothing lies below it.
    children.erase(children.begin() + 1, children.end());
    EXPECT_FALSE(tree.store->defined(CTagPath("24/1"), kAny, 0));
    EXPECT_EQ(tree.store->instanceCount(CTagPath("24/1"), kAny), 0u);
    // With nothing to descend, erasing the path is a no-op and the raw bytes are unchanged.
    EXPECT_NO_THROW(tree.store->erase(CTagPath("24/1"), 0));
    EXPECT_EQ(raw->string(), "01-01-05");
}

struct MissCase {
    std::string name;
    std::string path;
    int32_t type;
    // The two expected texts of the thrown exception. The store is named quoted when a type is
    // given and bare otherwise, while a 24 is named by its tag.
    std::string message;
    std::string reason;
};

class CFindHelperMisses : public testing::TestWithParam<MissCase> {};

TEST_P(CFindHelperMisses, NameTheContainerWhereTheSearchEnded) {
    const MissCase& c = GetParam();
    Tree tree;
    EXPECT_THROW_TEXT(tree.store->find(CTagPath(c.path), c.type, 0), c.message, c.reason);
    CGeneralPtr<COption> out;
    // The bool form is only checked for misses of a tag or type; for the walk through value option
    // 5 it is not called, and out must stay null either way.
    if (c.reason != "Option is not of the implied type.") {
        EXPECT_FALSE(tree.store->find(CTagPath(c.path), out, c.type, 0));
    }
    EXPECT_EQ(out.get(), nullptr);
}

const MissCase kMissCases[] = {
    {"OtherTypeInTheStore", "3", OPTION_24BIT,
     "Cannot find option 3 in container 'docsis-options' as type '24bit'.",
     "The option exists, but has type '16bit'."},
    {"NoSuchTagInTheStore", "4", kAny, "Cannot find option 4 in container docsis-options.",
     "No such option."},
    {"OnlyTheFirstContainerIsSearched", "24/2", kAny, "Cannot find option 24/2 in option 24.",
     "No such option."},
    {"OtherTypeInAContainer", "24/1", OPTION_24BIT, "Cannot find option 24/1 in option 24 as type '24bit'.",
     "The option exists, but has type '8bit'."},
    {"WalkThroughAValueOption", "5/1", kAny, "Cannot access storage for option 5.",
     "Option is not of the implied type."},
};
INSTANTIATE_TEST_SUITE_P(Misses, CFindHelperMisses, testing::ValuesIn(kMissCases), test::CaseName());

struct EraseCase {
    std::string name;
    std::string path;
    // Tags left in the store, then " | ", then the tags left in the first 24.
    std::string left;
};

class CFindHelperErase : public testing::TestWithParam<EraseCase> {};

TEST_P(CFindHelperErase, RemovesEveryChildWithTheLastTagOfTheFirstMatchChain) {
    const EraseCase& c = GetParam();
    Tree tree;
    // The first 24 is held here so its children can still be listed after an erase of 24 drops it
    // from the store.
    CGeneralPtr<COption> first24 = tree.child(3);
    tree.store->erase(CTagPath(c.path), 0);
    EXPECT_EQ(childTags(*tree.store.get()) + " | " + childTags(*first24.get()), c.left);
}

const EraseCase kEraseCases[] = {
    {"EveryInstanceWhateverItsType", "3", "5 24 24 | 1"},
    {"BothContainers", "24", "3 3 5 | 1"},
    {"InsideTheFirstContainerOnly", "24/1", "3 3 5 24 24 | "},
    {"NotInTheSecondContainer", "24/2", "3 3 5 24 24 | 1"},
    {"NothingMatches", "9", "3 3 5 24 24 | 1"},
    {"EmptyPathErasesNothing", "", "3 3 5 24 24 | 1"},
};
INSTANTIATE_TEST_SUITE_P(Erase, CFindHelperErase, testing::ValuesIn(kEraseCases), test::CaseName());

TEST(CFindHelper, AppendPutsTheOptionAtTheEndOfTheFirstContainer) {
    Tree tree;
    CGeneralPtr<COption> seven = tree.make(7, tree.child(3).get());
    // The option itself is stored and returned; it keeps the parent it was made with.
    CGeneralPtr<COption> stored = tree.store->append(seven, CTagPath(24u));

    EXPECT_EQ(stored.get(), seven.get());
    EXPECT_EQ(childTags(*tree.child(3).get()), "1 7");
    EXPECT_EQ(seven->parent(), tree.child(3).get());

    CGeneralPtr<COption> orphan = tree.make(7);
    tree.store->append(orphan, CTagPath(24u));
    // An option made without a parent still has none after being appended into a 24.
    EXPECT_EQ(orphan->parent(), nullptr);
}

TEST(CFindHelper, AppendToTheStoreLeavesNoParent) {
    Tree tree;
    CGeneralPtr<COption> seven = tree.make(7, tree.child(3).get());
    // Appending to the store clears the parent the option was made with, as the check below shows.
    tree.store->append(seven, CTagPath());

    EXPECT_EQ(childTags(*tree.store.get()), "3 3 5 24 24 7");
    EXPECT_EQ(seven->parent(), nullptr);
}

TEST(CFindHelper, AppendAndOverwriteWithoutTheirContainerChangeNothing) {
    Tree tree;
    EXPECT_THROW_TEXT(tree.store->append(tree.make(7), CTagPath(99u)), "Cannot append option 7 to option 99.",
                      "Suboption 99 does not exist in this container.");
    EXPECT_THROW_TEXT(tree.store->overwrite(tree.make(7), CTagPath("24/5")),
                      "Cannot overwrite option 7 in option 24/5.",
                      "Suboption 24/5 does not exist in this container.");
    EXPECT_THROW_TEXT(tree.store->append(tree.make(7), CTagPath(5u)), "Cannot access storage for option 5.",
                      "Option is not of the implied type.");
    // Each failed append or overwrite leaves the store's five children in place.
    EXPECT_EQ(childTags(*tree.store.get()), "3 3 5 24 24");
}

TEST(CFindHelper, OverwriteGivesTheFirstInstanceTheNewContent) {
    Tree tree;
    tree.add(4);
    tree.add(5);
    CGeneralPtr<COption> firstFive = tree.child(2);
    CGeneralPtr<COption> five = tree.make(5);
    five->string("77");

    // An empty path overwrites the first 5 at index 2: the existing object gets the new content
    // and is returned, while the 5 at index 6 keeps its empty value.
    CGeneralPtr<COption> kept = tree.store->overwrite(five, CTagPath());
    EXPECT_EQ(kept.get(), firstFive.get());
    EXPECT_EQ(firstFive->string(), "77");
    EXPECT_EQ(tree.child(6)->string(), "");
    EXPECT_EQ(childTags(*tree.store.get()), "3 3 5 24 24 4 5");

    CGeneralPtr<COption> seven = tree.make(7);
    // With no 7 present, the new option is appended and returned as it is.
    EXPECT_EQ(tree.store->overwrite(seven, CTagPath()).get(), seven.get());
    EXPECT_EQ(childTags(*tree.store.get()), "3 3 5 24 24 4 5 7");
}

TEST(CFindHelper, InstancesAreWalkedInVectorOrder) {
    Tree tree;
    CGeneralPtr<COption> out;
    // Starting from -1 returns the index of the first match; each call resumes after the index
    // given and returns -1 once none are left.
    EXPECT_EQ(tree.store->findInstance(CTagPath(3u), out, -1, kAny), 0);
    EXPECT_EQ(out.get(), tree.child(0).get());
    EXPECT_EQ(tree.store->findInstance(CTagPath(3u), out, 0, kAny), 1);
    EXPECT_EQ(tree.store->findInstance(CTagPath(3u), out, 1, kAny), -1);

    EXPECT_EQ(tree.store->instanceCount(CTagPath(3u), kAny), 2u);
    // Only the instance at index 0 is 8bit, so the type filter counts one.
    EXPECT_EQ(tree.store->instanceCount(CTagPath(3u), OPTION_8BIT), 1u);
    EXPECT_EQ(tree.store->instanceCount(CTagPath("24/1"), kAny), 1u);
    EXPECT_EQ(tree.store->instanceCount(CTagPath("30/1"), kAny), 0u);
}

TEST(CFindHelper, ChildParentsFollowTheContainerKind) {
    Tree tree;
    CGeneralPtr<COption> sub = tree.child(3);
    sub->storage<Children>()[0]->setParent(nullptr);
    // Inside a container, children get that container as parent again.
    sub->setChildParents();
    EXPECT_EQ(sub->storage<Children>()[0]->parent(), sub.get());

    // Children of the store are given no parent, so sub's parent becomes null.
    tree.store->setChildParents();
    EXPECT_EQ(sub->parent(), nullptr);
}

} // namespace
} // namespace tav

// COptionLookupTest.cpp - built-ins, exact key order and matches, name searches, merge, misses and texts.
#include "dhcp_base/COptionLookup.h"

#include "extended/TestController.h"
#include "support/ExpectException.h"

#include <gtest/gtest.h>

#include <vector>

using tav::CGeneralPtr;
using tav::COptionAttributes;
using tav::COptionLookup;
using tav::COptionLookupHelper;
using tav::CTagPath;
using tav::CVendorID;

namespace {

// Builds an 8bit definition from attribute text. `extra` adds lines after the name, such as
// "vendor_id=9".
CGeneralPtr<COptionAttributes> definition(const std::string& tagPath, const std::string& name,
                                          const std::string& extra = "") {
    auto* attributes = new COptionAttributes;
    attributes->string("tagpath=" + tagPath + "\ntype=8bit\nname=" + name + "\n" + extra);
    return CGeneralPtr<COptionAttributes>(attributes);
}

// insert_or_assign means a later definition with the same tag path and vendor replaces the earlier
// one in the map.
void add(COptionLookup::Definitions& map, CGeneralPtr<COptionAttributes> d) {
    map.insert_or_assign(COptionLookupHelper(d->tagPath(), d->vendorId()), d);
}

/// A lookup holding top-level 3 "Three", 24 "Flow" with children 24/1 "Id" and 24/2 "Id" (vendor 0),
/// 24/1/5 "Id" one level deeper, 43/1 "Vendor" under vendor 9 only, and 43/0x10000 "Big".
class COptionLookupFixture : public testing::Test {
protected:
    // Tag 24/1 is named "ID", in capitals, and 24/2 "Id". The second "Flow" sits at 1/24, one
    // level deep, not at the top level. merge adds all of these next to the built-in store.
    void SetUp() override {
        COptionLookup::Definitions map;
        add(map, definition("3", "Three"));
        add(map, definition("24", "Flow"));
        add(map, definition("24/2", "Id"));
        add(map, definition("24/1", "ID"));
        add(map, definition("24/1/5", "Id"));
        add(map, definition("1/24", "Flow"));
        add(map, definition("43/1", "Vendor", "vendor_id=9"));
        add(map, definition("43/65536", "Big"));
        lookup.merge(map);
    }

    tav::test::TestController controller;
    COptionLookup lookup{&controller};
};

TEST(COptionLookup, NewLookupHoldsOnlyTheStore) {
    // A null controller is accepted here. The "Unknown" entry at 0xffffffff is returned by
    // unknown() but never appears when iterating.
    COptionLookup lookup(nullptr);
    std::vector<std::string> keys;
    for (const auto& [key, attributes] : lookup)
        keys.push_back(key.tagPath().string() + "|" + key.vendorId().string() + "|" + attributes->name());
    EXPECT_EQ(keys, std::vector<std::string>{"0xfffffffe|0|Option Store"});
    const auto store = lookup.locate(CTagPath(CTagPath::kStore), CVendorID(0), true);
    EXPECT_EQ(store->type().string(), "topencoded");
    EXPECT_TRUE(store->elementAttributes().isArrayed());
    EXPECT_EQ(store->userDefinable().string(), "disallowed");
    EXPECT_EQ(lookup.unknown()->name(), "Unknown");
    EXPECT_EQ(lookup.unknown()->tagPath().string(), "0xffffffff");
    EXPECT_EQ(lookup.unknown()->type().type(), tav::OPTION_UNKNOWN);
}

TEST(COptionLookup, MissWithoutThrowLogsAndGivesUnknown) {
    tav::test::TestController controller;
    controller.config()->set("system.log.targets", "null");
    controller.config()->set("system.log.levels", "*");
    controller.configureLog();
    controller.attachRecorder();
    COptionLookup lookup(&controller);
    // With the throw flag false, a miss returns the shared unknown object itself and logs one
    // debug line. With the flag true, the same text is thrown with a cause.
    const auto found = lookup.locate(CTagPath(5), CVendorID(0), false);
    EXPECT_EQ(found.get(), lookup.unknown().get());
    const auto& lines = controller.recorder.lines;
    ASSERT_EQ(lines.size(), 1u);
    EXPECT_EQ(lines[0].level, tav::SEVERITY_DEBUG);
    EXPECT_EQ(lines[0].text, "Cannot find attributes for tag 5, vendor id 0.");
    EXPECT_THROW_TEXT(lookup.locate(CTagPath(5), CVendorID(0), true),
                      "Cannot find attributes for tag 5, vendor id 0.", "No option with this tag/id exists.");
}

// Keys compare the tag path element by element as numbers, and a path sorts before its own
// extensions. 1/24 comes first because 1 < 3. 24 precedes 24/1, and 24/1/5 precedes 24/2. 43/1
// precedes 43/65536, which prints as 0x10000.
TEST_F(COptionLookupFixture, KeysRunInTagPathThenVendorOrder) {
    std::vector<std::string> keys;
    for (const auto& entry : lookup)
        keys.push_back(entry.first.tagPath().string() + "|" + entry.first.vendorId().string());
    EXPECT_EQ(keys, (std::vector<std::string>{"1/24|0", "3|0", "24|0", "24/1|0", "24/1/5|0", "24/2|0",
                                              "43/1|9", "43/0x10000|0", "0xfffffffe|0"}));
}

// There is no fallback between vendors. Vendor 0 does not find the vendor 9 entry, and vendor -1
// does not find the vendor 0 entry.
TEST_F(COptionLookupFixture, VendorMustMatchExactly) {
    EXPECT_EQ(lookup.locate(CTagPath("43/1"), CVendorID(9), true)->name(), "Vendor");
    EXPECT_THROW_TEXT(lookup.locate(CTagPath("43/1"), CVendorID(0), true),
                      "Cannot find attributes for tag 43/1, vendor id 0.",
                      "No option with this tag/id exists.");
    EXPECT_THROW_TEXT(lookup.locate(CTagPath("43/65536"), CVendorID(-1), true),
                      "Cannot find attributes for tag 43/0x10000, vendor id -1.",
                      "No option with this tag/id exists.");
}

// tagPath(name, vendor) compares names without case and matches only top-level entries. "Id"
// exists only at depths two and three, so it misses. "Three" exists only under vendor 0.
TEST_F(COptionLookupFixture, TopLevelNameIgnoresCaseAndDepth) {
    EXPECT_EQ(lookup.tagPath("FLOW", CVendorID(0))->tagPath().string(), "24");
    EXPECT_EQ(lookup.tagPath("three", CVendorID(0))->tagPath().string(), "3");
    EXPECT_THROW_TEXT(lookup.tagPath("Id", CVendorID(0)),
                      "Cannot find tag for option named 'Id', vendor id 0.",
                      "No option with this name/id exists.");
    EXPECT_THROW_TEXT(lookup.tagPath("Three", CVendorID(9)),
                      "Cannot find tag for option named 'Three', vendor id 9.",
                      "No option with this name/id exists.");
}

// Only the direct children of the given parent are searched. 24/1 "ID" and 24/2 "Id" both match
// "id", and the smaller tag, 24/1, wins. An empty parent path searches the top level. 1/24 "Flow"
// is not below 3.
TEST_F(COptionLookupFixture, ChildNameIsFoundDirectlyBelowItsParentSmallestTagFirst) {
    EXPECT_EQ(lookup.locate("id", CTagPath(24), CVendorID(0))->tagPath().string(), "24/1");
    EXPECT_EQ(lookup.locate("Id", CTagPath("24/1"), CVendorID(0))->tagPath().string(), "24/1/5");
    EXPECT_EQ(lookup.locate("Flow", CTagPath(), CVendorID(0))->tagPath().string(), "24");
    EXPECT_THROW_TEXT(lookup.locate("Flow", CTagPath(3), CVendorID(0)),
                      "Cannot find option named 'Flow', vendor id 0 in tagpath 3.",
                      "No option named 'Flow' exists under tag path 3.");
}

// Names compare up to their first NUL byte, on either side: what follows one is no part of the name.
TEST_F(COptionLookupFixture, NamesCompareUpToTheirFirstNul) {
    // The length argument keeps the embedded NUL in the query, so everything after "Three" is
    // ignored.
    EXPECT_EQ(lookup.tagPath(std::string("Three\0junk", 10), CVendorID(0))->tagPath().string(), "3");
    EXPECT_EQ(lookup.locate(std::string("id\0", 3), CTagPath(24), CVendorID(0))->tagPath().string(), "24/1");
    COptionLookup::Definitions map;
    CGeneralPtr<COptionAttributes> twelve = definition("12", "Twelve");
    // The stored name also carries a NUL and trailing text. Only "Twelve" takes part in the
    // search.
    twelve->setName(std::string("Twelve\0old", 10));
    add(map, twelve);
    lookup.merge(map);
    EXPECT_EQ(lookup.tagPath("twelve", CVendorID(0))->tagPath().string(), "12");
}

TEST_F(COptionLookupFixture, NameSearchesFollowEveryMerge) {
    ASSERT_EQ(lookup.locate("ID", CTagPath(24), CVendorID(0))->tagPath().string(), "24/1");
    ASSERT_EQ(lookup.tagPath("Three", CVendorID(0))->tagPath().string(), "3");
    COptionLookup::Definitions map;
    add(map, definition("24/0", "iD"));
    add(map, definition("3", "Replaced"));
    lookup.merge(map);
    // A definition merged later but earlier in key order is found first.
    EXPECT_EQ(lookup.locate("Id", CTagPath(24), CVendorID(0))->tagPath().string(), "24/0");
    // After tag 3 is renamed, its new name is found and its old name misses. The name search reads
    // the merged entries, not a copy taken earlier.
    EXPECT_EQ(lookup.tagPath("REPLACED", CVendorID(0))->tagPath().string(), "3");
    EXPECT_THROW_TEXT(lookup.tagPath("Three", CVendorID(0)),
                      "Cannot find tag for option named 'Three', vendor id 0.",
                      "No option with this name/id exists.");
    EXPECT_EQ(lookup.locate("vendor", CTagPath(43), CVendorID(9))->tagPath().string(), "43/1");
}

// Merging replaces entries whose keys match, including the built-in store. Untouched entries keep
// their original object, which the pointer comparison for tag 24 confirms.
TEST_F(COptionLookupFixture, MergeReplacesMatchingKeysAndKeepsTheRest) {
    const auto before = lookup.locate(CTagPath(24), CVendorID(0), true);
    COptionLookup::Definitions map;
    add(map, definition("3", "Replaced"));
    add(map, definition("0xfffffffe", "My Store"));
    lookup.merge(map);
    EXPECT_EQ(lookup.locate(CTagPath(3), CVendorID(0), true)->name(), "Replaced");
    EXPECT_EQ(lookup.locate(CTagPath(CTagPath::kStore), CVendorID(0), true)->name(), "My Store");
    EXPECT_EQ(lookup.locate(CTagPath(24), CVendorID(0), true).get(), before.get());
}

TEST_F(COptionLookupFixture, DumpPrintsEveryDefinitionInKeyOrder) {
    const std::string dump = lookup.dump();
    // The first "tagpath=" in the dump is 1/24, which is the first key. The unknown entry is not
    // dumped, and the last record ends with "unit=" and a blank line.
    EXPECT_EQ(dump.find("tagpath="), dump.find("tagpath=1/24"));
    EXPECT_LT(dump.find("tagpath=24/2"), dump.find("tagpath=43/1"));
    EXPECT_EQ(dump.substr(dump.size() - 7), "unit=\n\n");
    EXPECT_EQ(dump.find("Unknown"), std::string::npos);
}

// Tag paths compare first, as unsigned numbers: 3 < 0xFFFFFFF0 even with vendor -5. For equal
// paths, vendors compare signed, so -1 < 0. 3 < 3/0 whatever the vendors. A default helper equals
// an empty path with vendor 0. Vendor "0/0" is not equal to vendor 0.
TEST(COptionLookupHelper, OrdersUnsignedTagsThenSignedVendors) {
    const COptionLookupHelper small(CTagPath(3), CVendorID(0));
    EXPECT_TRUE(small < COptionLookupHelper(CTagPath(0xFFFFFFF0u), CVendorID(-5)));
    EXPECT_TRUE(COptionLookupHelper(CTagPath(3), CVendorID(-1)) < small);
    EXPECT_TRUE(small < COptionLookupHelper(CTagPath("3/0"), CVendorID(-1)));
    EXPECT_TRUE(COptionLookupHelper() == COptionLookupHelper(CTagPath(), CVendorID(0)));
    EXPECT_TRUE(small != COptionLookupHelper(CTagPath(3), CVendorID("0/0")));
}

} // namespace

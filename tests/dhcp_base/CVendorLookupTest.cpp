// CVendorLookupTest.cpp - vendor classes by exact name, by pattern in merge order, by number; misses.
#include "dhcp_base/CVendorLookup.h"

#include "support/ExpectException.h"

#include <gtest/gtest.h>

using tav::CGeneralPtr;
using tav::CVendorAttributes;
using tav::CVendorID;
using tav::CVendorLookup;

namespace {

// Builds a class map from name and vendor pairs, each held in a new CVendorAttributes whose class
// is the name.
CVendorLookup::Classes classes(std::initializer_list<std::pair<std::string, int32_t>> entries) {
    CVendorLookup::Classes map;
    for (const auto& [name, vendor] : entries)
        map.emplace(name, CGeneralPtr<CVendorAttributes>(new CVendorAttributes(name, CVendorID(vendor))));
    return map;
}

// A lookup with nothing merged answers every query with a miss. The numbered locate puts both the
// vendor and the class into its message.
TEST(CVendorLookup, EmptyLookupFindsNothing) {
    const CVendorLookup lookup(nullptr);
    EXPECT_FALSE(lookup.isDefined("modem1"));
    EXPECT_THROW_TEXT(lookup.locate("modem1"), "Cannot find attributes for vendor class 'modem1'.",
                      "This vendor class is not defined.");
    EXPECT_THROW_TEXT(lookup.locate(-7, "modem1"), "Cannot find attributes for vendor -7, class 'modem1'.",
                      "This vendor class is not defined.");
}

// "modem1" matches its exact entry (vendor 1), while "modem2" and "modemX" fall through to the
// pattern "modem*" (vendor 2). contains asks by vendor number.
TEST(CVendorLookup, ExactNameBeforePatterns) {
    CVendorLookup lookup(nullptr);
    lookup.merge(classes({{"modem1", 1}, {"modem*", 2}}));
    EXPECT_EQ(lookup.locate("modem1")->vendorId(), CVendorID(1));
    EXPECT_EQ(lookup.locate("modem2")->vendorId(), CVendorID(2));
    EXPECT_TRUE(lookup.isDefined("modemX"));
    EXPECT_TRUE(lookup.contains(CVendorID(2)));
    EXPECT_FALSE(lookup.contains(CVendorID(3)));
}

// "ab1" fits both patterns, and "a*", merged first, wins over the more specific "ab*".
TEST(CVendorLookup, PatternsAreTriedInMergeOrder) {
    CVendorLookup lookup(nullptr);
    lookup.merge(classes({{"a*", 1}}));
    lookup.merge(classes({{"ab*", 2}}));
    EXPECT_EQ(lookup.locate("ab1")->vendorId(), CVendorID(1));
}

// Without '*' the name "cm[12]" matches only itself when searching by class. Searching by vendor 4
// treats it as a pattern, so its bracket set accepts "cm1". Vendor 5 has no class at all.
TEST(CVendorLookup, BracketSetWithoutWildcardIsOnlyAnExactName) {
    CVendorLookup lookup(nullptr);
    lookup.merge(classes({{"cm[12]", 4}}));
    EXPECT_EQ(lookup.locate("cm[12]")->vendorId(), CVendorID(4));
    EXPECT_THROW_TEXT(lookup.locate("cm1"), "Cannot find attributes for vendor class 'cm1'.",
                      "This vendor class is not defined.");
    // The search by number treats every name as a pattern.
    EXPECT_EQ(lookup.locate(4, "cm1")->vendorClass(), "cm[12]");
    EXPECT_THROW_TEXT(lookup.locate(5, "cm1"), "Cannot find attributes for vendor 5, class 'cm1'.",
                      "This vendor class is not defined.");
}

// The classes were merged as b then a, but dump prints them by name, each as class and vendor_id
// lines followed by a blank line.
TEST(CVendorLookup, DumpListsClassesInNameOrder) {
    CVendorLookup lookup(nullptr);
    lookup.merge(classes({{"b", 2}, {"a", 1}}));
    EXPECT_EQ(lookup.dump(), "class=a\nvendor_id=1\n\nclass=b\nvendor_id=2\n\n");
}

} // namespace

// CMultiVariantTest.cpp - the ordered list of variants and its text form.
#include "standard/CMultiVariant.h"

#include "support/VariantValues.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

using tav::CMultiVariant;
using tav::CVariant;
using tav::test::addressValue;
using tav::test::bytesValue;
using tav::test::textValue;

// A new list has no elements and renders as an empty string.
TEST(CMultiVariant, NewListIsEmpty) {
    const CMultiVariant list;
    EXPECT_TRUE(list.empty());
    EXPECT_EQ(list.size(), 0u);
    EXPECT_EQ(list.string(), "");
}

// push and push_back both append. string() joins the elements with commas and renders the boolean
// as true. pop_back removes only the last element.
TEST(CMultiVariant, PushAppendsAndBackReadsTheLast) {
    CMultiVariant list;
    list.push(CVariant(1LL));
    list.push_back(textValue("a"));
    list.push(CVariant(true));
    EXPECT_EQ(list.size(), 3u);
    EXPECT_TRUE(list.back().boolean());
    EXPECT_EQ(list.string(), "1,a,true");
    list.pop_back();
    EXPECT_EQ(list.back().string(), "a");
}

// pop_back on an empty list does nothing rather than failing.
TEST(CMultiVariant, PopBackOnEmptyListDoesNothing) {
    CMultiVariant list;
    list.pop_back();
    EXPECT_TRUE(list.empty());
}

// A comma follows an element only if its text is non-empty and another element comes after it. So
// "", "", 3 gives "3", while 3, "" gives "3,": the comma is written after the 3, and the empty
// last element adds no text.
TEST(CMultiVariant, CommaFollowsOnlyNonEmptyText) {
    CMultiVariant leading;
    leading.push(textValue(""));
    leading.push(textValue(""));
    leading.push(CVariant(3LL));
    EXPECT_EQ(leading.string(), "3");
    CMultiVariant trailing;
    trailing.push(CVariant(3LL));
    trailing.push(textValue(""));
    EXPECT_EQ(trailing.string(), "3,");
}

// append returns the list, so calls can be chained. After the first append the list is 1,2,3, and
// appending it to itself gives 1,2,3,1,2,3, using the three elements present at that call. The
// other list keeps its two elements, and reverse iteration yields them last first.
TEST(CMultiVariant, AppendCopiesTheOtherListInOrder) {
    CMultiVariant list;
    list.push(CVariant(1LL));
    CMultiVariant other;
    other.push(CVariant(2LL));
    other.push(CVariant(3LL));
    list.append(other).append(list);
    EXPECT_EQ(list.string(), "1,2,3,1,2,3");
    EXPECT_EQ(other.size(), 2u);
    std::vector<long long> reversed;
    for (auto it = other.rbegin(); it != other.rend(); ++it)
        reversed.push_back(it->integer());
    EXPECT_EQ(reversed, (std::vector<long long>{3, 2}));
}

// The list stores copies, so changing the pushed variant later does not reach it. back() and
// begin() return references into the list that can be written through. Copy construction and
// assignment give independent lists.
TEST(CMultiVariant, HoldsCopies) {
    CMultiVariant list;
    CVariant value(1LL);
    list.push(value);
    value = 2LL;
    EXPECT_EQ(list.back().integer(), 1);
    list.back() = 5LL;
    EXPECT_EQ(list.begin()->integer(), 5);
    CMultiVariant copy(list);
    copy.clear();
    EXPECT_EQ(list.size(), 1u);
    copy = list;
    EXPECT_EQ(copy.string(), "5");
}

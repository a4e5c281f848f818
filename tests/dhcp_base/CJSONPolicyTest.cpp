// CJSONPolicyTest.cpp - the JSON policy: its three names in any letter case, checked values.
#include "dhcp_base/CJSONPolicy.h"

#include "support/CaseName.h"
#include "support/ExpectException.h"

#include <gtest/gtest.h>

#include <string>

namespace tav {
namespace {

struct PolicyCase {
    std::string name;
    std::string text;
    int32_t value;
    std::string printed;
};

class CJSONPolicyNames : public testing::TestWithParam<PolicyCase> {};

TEST_P(CJSONPolicyNames, ReadFromTextAndPrinted) {
    const PolicyCase& c = GetParam();
    // Starting from ALL rather than the default means the "none" row can only pass if the
    // assignment really changed the value.
    CJSONPolicy policy(CJSONPolicy::ALL);
    policy = c.text;

    EXPECT_EQ(policy.value(), c.value);
    EXPECT_EQ(policy.string(), c.printed);
    // enabled() is checked against every row, so it must be true for each value other than NONE
    // and false only for NONE.
    EXPECT_EQ(policy.enabled(), c.value != CJSONPolicy::NONE);
    // The constructor that takes text must give an object equal to the one set by assignment, so
    // both ways of reading a name agree.
    EXPECT_EQ(CJSONPolicy(c.text), policy);
}

// Each name is written in a different letter case ("none", "Options", "ALL"), while the printed
// form in every row is lower case.
const PolicyCase kPolicyCases[] = {
    {"None", "none", 0, "none"},
    {"Options", "Options", 1, "options"},
    {"All", "ALL", 2, "all"},
};

INSTANTIATE_TEST_SUITE_P(Names, CJSONPolicyNames, testing::ValuesIn(kPolicyCases), test::CaseName());

TEST(CJSONPolicy, RefusesUnknownTextsAndValuesAndKeepsItsValue) {
    // Starting from OPTIONS lets the last check show that none of the refused assignments below
    // changed the held value.
    CJSONPolicy policy(CJSONPolicy::OPTIONS);

    EXPECT_THROW_TEXT(policy = std::string("every"), "Cannot set json policy.",
                      "Invalid or unknown value 'every'.");
    EXPECT_THROW_TEXT(policy = std::string(""), "Cannot set json policy.", "Invalid or unknown value ''.");
    // Integers are checked as well as text: 3 is refused on assignment and -1 is refused at
    // construction, each with its number quoted in the reason.
    EXPECT_THROW_TEXT(policy = 3, "Cannot set json policy.", "Invalid or unknown value '3'.");
    EXPECT_THROW_TEXT(CJSONPolicy(-1), "Cannot set json policy.", "Invalid or unknown value '-1'.");
    EXPECT_EQ(policy.value(), CJSONPolicy::OPTIONS);

    // origin() tells the two refusal paths apart: a text is refused in operator= itself, while an
    // integer is refused in _checkValidity.
    const auto e = test::catchException([&] { policy = std::string("x"); });
    EXPECT_EQ(e.origin(), "CJSONPolicy::operator=");
    EXPECT_EQ(e.module(), "dhcp_base");
    const auto checked = test::catchException([&] { policy = 7; });
    EXPECT_EQ(checked.origin(), "CJSONPolicy::_checkValidity");
}

TEST(CJSONPolicy, StartsAsNone) {
    EXPECT_EQ(CJSONPolicy().value(), CJSONPolicy::NONE);
    EXPECT_FALSE(CJSONPolicy().enabled());
}

} // namespace
} // namespace tav

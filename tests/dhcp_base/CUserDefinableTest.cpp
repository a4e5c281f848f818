// CUserDefinableTest.cpp - the user_definable texts and their states, in any case, and refused texts.
#include "dhcp_base/CUserDefinable.h"

#include "support/CaseName.h"
#include "support/ExpectException.h"

#include <gtest/gtest.h>

using tav::CUserDefinable;

namespace {

// Tests how CUserDefinable reads its texts in any letter case, maps true and false to allowed and
// disallowed, prints each state in lower case, and refuses unknown texts and states.
struct StateCase {
    std::string name;
    std::string text;
    int32_t state;
    std::string printed;
};

// Expected states: allowed is 0, required is 1, disallowed is 2; TRUE and False are read
// regardless of case.
const StateCase kStateCases[] = {
    {"Required", "required", 1, "required"},         {"RequiredUpper", "REQUIRED", 1, "required"},
    {"RequiredTitle", "Required", 1, "required"},    {"Allowed", "allowed", 0, "allowed"},
    {"Disallowed", "disallowed", 2, "disallowed"},   {"TrueIsAllowed", "TRUE", 0, "allowed"},
    {"FalseIsDisallowed", "False", 2, "disallowed"},
};

class CUserDefinableTexts : public testing::TestWithParam<StateCase> {};

TEST_P(CUserDefinableTexts, ReadsAndPrints) {
    const StateCase& c = GetParam();
    CUserDefinable value;
    value.string(c.text);
    EXPECT_EQ(value.state(), c.state);
    // Printing always gives the lower-case state name, whatever text was read.
    EXPECT_EQ(value.string(), c.printed);
}

INSTANTIATE_TEST_SUITE_P(Table, CUserDefinableTexts, testing::ValuesIn(kStateCases), tav::test::CaseName());

TEST(CUserDefinable, RefusesOtherTextsAndStates) {
    CUserDefinable value(CUserDefinable::REQUIRED);
    // Any other word is refused as an illegal value.
    EXPECT_THROW_TEXT(value.string("maybe"), "Cannot deserialize 'user_definable' value 'maybe'.",
                      "Illegal value.");
    // A leading blank is not trimmed, so " allowed" is refused.
    EXPECT_THROW_TEXT(value.string(" allowed"), "Cannot deserialize 'user_definable' value ' allowed'.",
                      "Illegal value.");
    // Both refusals leave the state REQUIRED (1) as it was.
    EXPECT_EQ(value.state(), 1);
    // State 3 has no text, so printing it throws.
    EXPECT_THROW_TEXT(CUserDefinable(3).string(), "Cannot de-serialize user-definable object.",
                      "Unknown state.");
}

} // namespace

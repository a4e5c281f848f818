// COperatorTest.cpp - operator codes from and to text, their checks, arity and order; token equality.
#include "exp_eval/COperator.h"
#include "exp_eval/CToken.h"

#include "support/ExpectException.h"

#include <gtest/gtest.h>

namespace {

using tav::COperator;
using tav::CVariant;
using tav::CVariantSubType;

// Checks COperator's two-way mapping between operator texts and small integer codes, the checks on
// those codes, which codes count as binary, ordering by code and the static text match, then
// CToken's equality and text form for operand and operator tokens. Each test builds values
// directly and compares them against fixed texts and codes, so the expected numbers here pin down
// the code table.
TEST(COperator, ReadsEveryTextAndMinusAsSubtraction) {
    const char* texts[] = {"$",  ":", "!", "~", "*",  "/",  "+", "<", "<=", ">", ">=", "==",
                           "!=", "&", "^", "|", "&&", "||", "?", "=", ",",  "(", ")"};
    for (const char* text : texts)
        EXPECT_EQ(COperator(std::string(text)).string(), text);
    // Text "-" reads as code 10 while code 5 also prints as "-", so text and code do not map one
    // to one for every code; the round trip above holds only for the listed texts.
    EXPECT_EQ(COperator(std::string("-")).value(), 10);
    EXPECT_EQ(COperator(5).string(), "-");
    // A default-built operator holds code 0, which prints as "unknown" rather than any operator
    // text.
    EXPECT_EQ(COperator().string(), "unknown");
}

TEST(COperator, RefusesTextsThatAreNoOperatorAndKeepsItsCode) {
    for (const char* text : {"$$", "unknown", " +", "", "+ "}) {
        // Starts from a valid code so the check after the failed assignment can show that the old
        // code survives.
        COperator op(9);
        // Whitespace around an operator and the empty text are refused; the text must equal an
        // operator text exactly.
        EXPECT_THROW_TEXT(op = std::string(text),
                          std::string("Cannot assign operator from text '") + text + "'.", "Illegal value.");
        EXPECT_EQ(op.value(), 9);
    }
}

TEST(COperator, ChecksTheCodeRange) {
    // Valid codes run from 0 to 26 inclusive; 27 and -1 fall just outside each end.
    EXPECT_THROW_TEXT(COperator(27), "Cannot set variant operator type '27'.", "Illegal value.");
    EXPECT_THROW_TEXT(COperator(-1), "Cannot set variant operator type '-1'.", "Illegal value.");
    COperator op;
    // The 8-bit assignment is range-checked too, and on failure the previous code 0 is kept.
    EXPECT_THROW_TEXT(op = static_cast<uint8_t>(200), "Cannot set variant operator type '200'.",
                      "Illegal value.");
    EXPECT_EQ(op.value(), 0);
    EXPECT_EQ(COperator(26).value(), 26);
}

TEST(COperator, KnowsItsArityAndOrdersByCode) {
    // Only the codes named in these two loops are asserted; other codes are left unchecked here.
    for (int32_t code : {3, 7, 22, 23, 24})
        EXPECT_TRUE(COperator(code).isBinary()) << code;
    for (int32_t code : {0, 1, 2, 4, 5, 6, 25, 26})
        EXPECT_FALSE(COperator(code).isBinary()) << code;
    EXPECT_TRUE(COperator(7) < COperator(9));
    EXPECT_FALSE(COperator(9) < COperator(9));
}

TEST(COperator, MatchesOnlyWholeOperatorTextsInsideTheText) {
    // matches compares the operator text at the given offset: at offset 1 of "a<=b" the next two
    // characters are "<=", while "a<" ends before the second character and offset 5 lies past the
    // end, so both give false.
    EXPECT_TRUE(COperator::matches("a<=b", 1, "<="));
    EXPECT_FALSE(COperator::matches("a<", 1, "<="));
    EXPECT_FALSE(COperator::matches("a", 5, "<"));
}

TEST(CToken, ComparesOperatorsByCodeAndOperandsByValue) {
    const CToken one(CVariant(1ull));
    const CToken signedOne(CVariant(1ll));
    const CToken plus(COperator(9));
    // Operand tokens compare by variant value, so unsigned 1 and signed 1 are equal; an operand
    // never equals an operator token, and operator tokens compare by code whether built from text
    // or from a number.
    EXPECT_TRUE(one == signedOne);
    EXPECT_FALSE(one == plus);
    EXPECT_TRUE(plus == CToken(COperator(std::string("+"))));
    EXPECT_TRUE(plus != CToken(COperator(10)));
    EXPECT_EQ(plus.string(), "+");
    EXPECT_EQ(one.string(), "1");
    EXPECT_FALSE(CToken().isOperator());
}

} // namespace

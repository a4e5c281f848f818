// CExpressionTest.cpp - expression values: constants, copies sharing a tree, failures and equality.
#include "exp_eval/CExpression.h"

#include "FakeExpEvalHost.h"
#include "support/CaseName.h"
#include "support/ExpectException.h"

#include <gtest/gtest.h>

namespace {

using tav::CExpEval;
using tav::CExpression;
using tav::test::FakeExpEvalHost;

// Tests CExpression values. Text outside brackets is a constant that evaluates to itself with a
// type guessed from it, while bracketed text is compiled and evaluated when the value is
// dereferenced. The constructor refuses text that goes on after the ']' closing the first '['.
// Copies share one compiled tree but keep their own results, and assigning text that fails to
// compile stores the new text while keeping the old tree and results. Failures end up on the host
// facade, which holds the inner failure under the wider message of the expression.
struct ConstantCase {
    std::string name;
    std::string text;
    std::string type;
    std::string value;
};

// A text that is not in brackets evaluates to itself, its type guessed from it.
const ConstantCase kConstantCases[] = {
    {"NotComputed", "1+2", "string", "1+2"},
    {"Number", "10", "uinteger", "10"},
    {"DoubleQuoted", "\"10\"", "string", "10"},
    {"OpenBracket", "[1", "string", "[1"},
    {"Address", " 10.0.0.1 ", "ip address", "10.0.0.1"},
    {"InnerQuote", "a'b", "string", "a'b"},
};

class CExpressionConstant : public ::testing::TestWithParam<ConstantCase> {};

TEST_P(CExpressionConstant, EvaluatesToItself) {
    FakeExpEvalHost host;
    CExpEval eval(&host);
    CExpression expression(&eval, GetParam().text);
    // Text that is not wholly in brackets counts as constant, including the unclosed "[1".
    EXPECT_TRUE(CExpression::isConstant(GetParam().text));
    EXPECT_EQ((*expression).back().type().string(), GetParam().type);
    EXPECT_EQ((*expression).back().string(), GetParam().value);
    // text() returns the text unchanged, including its surrounding blanks.
    EXPECT_EQ(expression.text(), GetParam().text);
}

INSTANTIATE_TEST_SUITE_P(CExpression, CExpressionConstant, ::testing::ValuesIn(kConstantCases),
                         tav::test::CaseName());

struct ExtentCase {
    std::string name;
    std::string text;
    /// The last result; empty when the text is refused.
    std::string value;
    std::string reason;
};

// An expression ends at the ']' that closes its first '[': brackets pair up and those in quotes do not
// count, so that a line missing a comma cannot hand the next sub-option to the expression.
const ExtentCase kExtentCases[] = {
    {"NestedBrackets", "[[1+1]]", "2", ""},
    {"BlanksAfterTheEnd", " [1+1]  ", "2", ""},
    {"BracketAndBraceInDoubleQuotes", "[\"a]}, {\"]", "a]}, {", ""},
    {"BracketInSingleQuotes", "['[a-c]']", "[a-c]", ""},
    {"BracketsInFunctionArguments", "[$LEN(\"a]}, {\") + $LEN('[')]", "7", ""},
    {"SubOptionsAfterTheEnd", "[1+1] } } { ServiceFlowId = [2+2]", "",
     "The expression [1+1] ends at the ']' that closes it, before '} } { ServiceFlowId = [2+2]'."},
    {"ASecondExpression", "[1], [2]", "",
     "The expression [1] ends at the ']' that closes it, before ', [2]'."},
    {"OneBracketTooMany", "[1]]", "", "The expression [1] ends at the ']' that closes it, before ']'."},
    {"OneBracketTooFew", "[[1]", "", "No ']' closes the '[' that the expression starts with."},
    {"LastBracketInQuotes", "[\"1]", "", "A quote in the expression is not closed."},
    {"SubOptionsInAnOpenQuote", "['a] } { B = [2]", "", "A quote in the expression is not closed."},
};

class CExpressionExtent : public ::testing::TestWithParam<ExtentCase> {};

TEST_P(CExpressionExtent, EndsAtTheBracketThatClosesIt) {
    const ExtentCase& c = GetParam();
    FakeExpEvalHost host;
    CExpEval eval(&host);
    // An empty expected value marks a text that the constructor must refuse with the given reason.
    if (c.value.empty()) {
        EXPECT_THROW_TEXT(CExpression(&eval, c.text), "Cannot parse expression '" + c.text + "'.", c.reason);
        return;
    }
    CExpression expression(&eval, c.text);
    EXPECT_EQ((*expression).back().string(), c.value);
}

INSTANTIATE_TEST_SUITE_P(CExpression, CExpressionExtent, ::testing::ValuesIn(kExtentCases),
                         tav::test::CaseName());

TEST(CExpression, TellsExpressionsFromConstants) {
    EXPECT_FALSE(CExpression::isConstant(" [1] "));
    EXPECT_TRUE(CExpression::isConstant("[1"));
    EXPECT_TRUE(CExpression::isConstant(""));
}

TEST(CExpression, CopiesShareTheTreeAndKeepTheirOwnResults) {
    FakeExpEvalHost host;
    CExpEval eval(&host);
    CExpression first(&eval, "[1, 2]");
    EXPECT_EQ((*first).size(), 2u);
    CExpression copy(first);
    // The copy points at the same compiled tree as the original.
    EXPECT_EQ(copy.tree().get(), first.tree().get());
    EXPECT_EQ(copy.text(), "[1, 2]");
    EXPECT_TRUE(copy == first);
    // Assigning new text recompiles only this object; the copy keeps its own results and still
    // yields "2".
    first = std::string("[3]");
    EXPECT_EQ((*copy).back().string(), "2");
    EXPECT_EQ((*first).back().string(), "3");
    EXPECT_TRUE(copy != first);
    // postfix() joins the tokens with no separator, so "[1, 2]" gives "12".
    EXPECT_EQ(copy.postfix(), "12");
}

TEST(CExpression, EmptyTextHasNoTreeAndFailsToEvaluate) {
    FakeExpEvalHost host;
    CExpEval eval(&host);
    CExpression expression(&eval, "");
    EXPECT_TRUE(expression.isEmpty());
    // Empty text has no tree, and dereferencing it fails with the quoted empty text. The host
    // facade holds the evaluator's generic message as the outer record.
    EXPECT_THROW_TEXT(*expression, "Cannot execute expression ''.", "Expression does not evaluate.");
    EXPECT_EQ(host.facade.outer().message().format(), "Cannot execute expression.");
    // Empty brackets also leave the expression empty.
    EXPECT_TRUE(CExpression(&eval, "[]").isEmpty());
}

TEST(CExpression, AFailedCompileKeepsTheTextAndTheTreeBefore) {
    FakeExpEvalHost host;
    CExpEval eval(&host);
    CExpression expression(&eval, "[1+2]");
    const auto tree = expression.tree();
    // The failed assignment still stores the new text, but the tree and results from "[1+2]"
    // remain.
    EXPECT_THROW_TEXT(expression = std::string("[(1]"), "Cannot parse expression '[(1]'.",
                      "Expression does not evaluate.");
    EXPECT_EQ(expression.text(), "[(1]");
    EXPECT_EQ(expression.tree().get(), tree.get());
    EXPECT_EQ((*expression).back().string(), "3");
}

TEST(CExpression, AConstantFailureNamesTheQuotedText) {
    FakeExpEvalHost host;
    CExpEval eval(&host);
    // The message puts quotes around the text, so the text '' appears as ''''.
    EXPECT_THROW_TEXT(CExpression(&eval, "''"), "Cannot parse expression ''''.",
                      "Expression does not evaluate.");
}

TEST(CExpression, TheExceptionStackKeepsTheFirstFailureAndTheSeverity) {
    FakeExpEvalHost host;
    CExpEval eval(&host);
    CExpression expression(&eval, "[$EVAL('[1+]')]");
    const tav::CException e = tav::test::catchException([&] { *expression; });
    EXPECT_EQ(e.severity(), tav::SEVERITY_ERROR);
    EXPECT_EQ(e.module(), "exp_eval");
    // Exactly two records are kept: "Left operand not defined." from the inner "[1+]" and the EVAL
    // expression's own failure.
    ASSERT_EQ(host.facade.size(), 2u);
    EXPECT_EQ(host.facade.outer().message().format(), "Left operand not defined.");
    EXPECT_EQ(host.facade.inner().message().format(), "Cannot execute expression '%1'.");
    // The outer tree holds a single element, the EVAL call.
    EXPECT_TRUE((*expression.tree().get()).size() == 1u);
}

} // namespace

// CExpEvalEngineTest.cpp - the evaluator engine: registry, execution, tree building and its limits.
#include "exp_eval/CExpEval.h"
#include "exp_eval/CExpression.h"
#include "exp_eval/CFuncExprNode.h"
#include "exp_eval/CListItemExprNode.h"

#include "FakeExpEvalHost.h"
#include "support/ExpectException.h"

#include <gtest/gtest.h>

#include <stdexcept>
#include <string>

namespace {

using tav::CExpEval;
using tav::CExpression;
using tav::CMultiVariant;
using tav::COperator;
using tav::CSyntaxTreePtr;
using tav::CVariant;
using tav::test::FakeExpEvalHost;

int g_calls = 0;

void countingTwo(CExpEval&, CMultiVariant& results, CMultiVariant& arguments) {
    ++g_calls;
    results.push_back(CVariant(static_cast<unsigned long long>(arguments.size())));
    results.push_back(CVariant(2ull));
}

void nothing(CExpEval&, CMultiVariant&, CMultiVariant&) {}

void slips(CExpEval&, CMultiVariant&, CMultiVariant&) {
    throw std::out_of_range("basic_string::substr");
}

std::string run(CExpEval& eval, const std::string& text) {
    CVariant value;
    eval.execute(value, eval.compile(text));
    return value.string();
}

TEST(CExpEval, ExecutesIntoAListOrItsLastValue) {
    FakeExpEvalHost host;
    CExpEval eval(&host);
    CMultiVariant results;
    eval.execute(results, eval.compile("[1+2, 'a']"));
    EXPECT_EQ(results.string(), "3,a");
    EXPECT_EQ(run(eval, "1, 2, 3"), "3");
    EXPECT_THROW_TEXT(eval.execute(results, CSyntaxTreePtr()), "Cannot execute expression.",
                      "Invalid syntax tree.");
    EXPECT_THROW_TEXT(eval.compile("[]").get()->_find(0), "Unable to find parse element with index 0.",
                      "Element does not exist.");
}

TEST(CExpEval, ARegisteredFunctionReplacesTheBuiltInInTreesCompiledBefore) {
    FakeExpEvalHost host;
    CExpEval eval(&host);
    const CSyntaxTreePtr tree = eval.compile("[$COND(1)]");
    eval.registerFunction("COND", countingTwo);
    g_calls = 0;
    CVariant value;
    eval.execute(value, tree);
    eval.execute(value, tree);
    EXPECT_EQ(g_calls, 2);
    EXPECT_EQ(value.string(), "2");
}

TEST(CExpEval, PassesArgumentsLastFirstAfterEvaluatingThemInOrder) {
    FakeExpEvalHost host;
    CExpEval eval(&host);
    eval.registerFunction("COUNT", countingTwo);
    eval.registerFunction("NONE", nothing);
    EXPECT_EQ(run(eval, "[$DEFAULT($COUNT(1, 2, 3), 9)]"), "2");
    EXPECT_THROW_TEXT(run(eval, "[$NONE()]"), "Failed to execute function 'NONE'.",
                      "Function did not return a result.");
}

TEST(CExpEval, BuildsACallWithItsArgumentChain) {
    FakeExpEvalHost host;
    CExpEval eval(&host);
    const CSyntaxTreePtr tree = eval.compile("[$F(1,2,3)]");
    auto* call = dynamic_cast<tav::CFuncExprNode*>(tree.get()->_find(0).get());
    ASSERT_NE(call, nullptr);
    EXPECT_EQ(call->getLeft()->value().string(), "F");
    std::string chain;
    auto* item = dynamic_cast<tav::CListItemExprNode*>(call->getRight());
    while (item != nullptr && !item->isTerminator()) {
        chain += item->getLeft()->value().string();
        item = dynamic_cast<tav::CListItemExprNode*>(item->getRight());
    }
    EXPECT_EQ(chain, "321");
    ASSERT_NE(item, nullptr);
}

TEST(CExpEval, TurnsASlipInsideAFunctionIntoItsOwnFailure) {
    FakeExpEvalHost host;
    CExpEval eval(&host);
    eval.registerFunction("SLIP", slips);
    EXPECT_THROW_TEXT(run(eval, "[$SLIP()]"), "Failed to execute function 'SLIP'.", "basic_string::substr");
}

TEST(CExpEval, RefusesTreesDeeperThanTheStackBearsWithoutLeaking) {
    FakeExpEvalHost host;
    CExpEval eval(&host);
    std::string text = "[1";
    for (int i = 0; i < 1200; ++i)
        text += "+1";
    EXPECT_THROW_TEXT(eval.compile(text + "]"), "Cannot build the syntax tree.",
                      "Expression nests deeper than 1000 levels.");
    std::string shallow = "[1";
    for (int i = 0; i < 500; ++i)
        shallow += "+1";
    EXPECT_EQ(run(eval, shallow + "]"), "501");
}

// A value read through EVAL that evaluates itself again would otherwise recurse until the stack ends.
void selfEval(CExpEval& eval, CMultiVariant& results, CMultiVariant&) {
    CExpression again(&eval, "[$EVAL('[$SELF()]')]");
    results.append(*again);
}

TEST(CExpEval, StopsEvaluationsNestedWithoutEnd) {
    FakeExpEvalHost host;
    CExpEval eval(&host);
    eval.registerFunction("SELF", selfEval);
    tav::CException e = tav::test::catchException([&] { run(eval, "[$SELF()]"); });
    bool found = false;
    for (const auto& record : host.facade.list())
        found = found || record.get()->reason().format() == "Expressions nest deeper than %1 levels.";
    EXPECT_TRUE(found);
    EXPECT_EQ(e.message().text(), "Cannot execute expression '[$EVAL('[$SELF()]')]'.");
}

class CReservedWordEval : public CExpEval {
public:
    using CExpEval::CExpEval;
    bool _isReservedWord(bool afterOperator, const std::string& rest) override {
        return afterOperator && rest.rfind("NOW", 0) == 0;
    }
};

TEST(CExpEval, ReadsAClaimedReservedWordAsTheNameOfAReservedCall) {
    FakeExpEvalHost host;
    CReservedWordEval eval(&host);
    eval.registerFunction("NOW", countingTwo);
    CTokenList postfix;
    eval.parse("[1 + NOW]", postfix);
    std::string joined;
    for (const CToken& token : postfix)
        joined += token.string() + " ";
    EXPECT_EQ(joined, "1 NOW $$ + ");
    EXPECT_EQ(run(eval, "[1 + NOW]"), "3");
}

TEST(CExpEval, GetsOperandsFromAValueStack) {
    CMultiVariant stack;
    CVariant first;
    CVariant second;
    EXPECT_THROW_TEXT(CExpEval::_getOperands(COperator(1), first, second, stack),
                      "Failed to execute expression.", "Operator $ requires a function name.");
    EXPECT_THROW_TEXT(CExpEval::_getOperands(COperator(4), first, second, stack),
                      "Failed to execute expression.", "Operator ! requires at least one operand.");
    stack.push_back(CVariant(1ull));
    EXPECT_THROW_TEXT(CExpEval::_getOperands(COperator(9), first, second, stack),
                      "Failed to execute expression.", "Operator + requires two operands.");
    stack.push_back(CVariant(1ull));
    stack.push_back(CVariant(2ull));
    CExpEval::_getOperands(COperator(9), first, second, stack);
    EXPECT_EQ(first.string() + second.string(), "21");
    EXPECT_TRUE(stack.empty());
}

} // namespace

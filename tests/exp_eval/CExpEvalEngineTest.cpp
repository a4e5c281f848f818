// CExpEvalEngineTest.cpp - the evaluator engine: registry, execution, tree building and its limits.
#include "exp_eval/CExpEval.h"
#include "exp_eval/CExpression.h"
#include "exp_eval/CFuncExprNode.h"
#include "exp_eval/CListItemExprNode.h"

#include "exp_eval/CNodeBaseFactory.h"

#include "FakeExpEvalHost.h"
#include "support/CaseName.h"
#include "support/ExpectException.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <exception>
#include <functional>
#include <pthread.h>
#include <stdexcept>
#include <string>
#include <string_view>

namespace {

using tav::CExpEval;
using tav::CExpression;
using tav::CMultiVariant;
using tav::COperator;
using tav::CSyntaxTreePtr;
using tav::CVariant;
using tav::test::FakeExpEvalHost;

// Tests the evaluator engine: registering functions on a CExpEval, executing compiled trees into a
// list or into a single value, the call node and its argument chain, wrapping exceptions thrown
// inside functions, and the depth limit on built trees and on nested evaluations. Each test builds
// a FakeExpEvalHost, puts a CExpEval on it, compiles text and then executes the tree. The
// deep-tree tests run their work through onSmallStack, so work whose stack use grows with depth
// would crash the run instead of passing. g_calls is shared state: countingTwo increments it, and
// the test that reads it resets it first.
int g_calls = 0;

// Pushes two results, the argument count and then 2. A caller that keeps only the last value
// therefore sees 2, whatever the arguments were.
void countingTwo(CExpEval&, CMultiVariant& results, CMultiVariant& arguments) {
    ++g_calls;
    results.push_back(CVariant(static_cast<unsigned long long>(arguments.size())));
    results.push_back(CVariant(2ull));
}

// Pushes nothing, which the evaluator refuses with "Function did not return a result.".
void nothing(CExpEval&, CMultiVariant&, CMultiVariant&) {}

// Throws a standard library exception rather than a CException. The test below shows that its
// what() text survives as the reason under a message that names the function.
void slips(CExpEval&, CMultiVariant&, CMultiVariant&) {
    throw std::out_of_range("basic_string::substr");
}

// Executing into a single CVariant keeps only the last value of a top-level list, so "1, 2, 3"
// yields "3".
std::string run(CExpEval& eval, const std::string& text) {
    CVariant value;
    eval.execute(value, eval.compile(text));
    return value.string();
}

TEST(CExpEval, ExecutesIntoAListOrItsLastValue) {
    FakeExpEvalHost host;
    CExpEval eval(&host);
    CMultiVariant results;
    // Executing into a CMultiVariant keeps every item of the list, joined here as "3,a".
    eval.execute(results, eval.compile("[1+2, 'a']"));
    EXPECT_EQ(results.string(), "3,a");
    EXPECT_EQ(run(eval, "1, 2, 3"), "3");
    // A default-constructed CSyntaxTreePtr holds no tree and is refused before anything runs.
    EXPECT_THROW_TEXT(eval.execute(results, CSyntaxTreePtr()), "Cannot execute expression.",
                      "Invalid syntax tree.");
    // "[]" compiles to a tree with no elements, so even index 0 is missing.
    EXPECT_THROW_TEXT(eval.compile("[]").get()->_find(0), "Unable to find parse element with index 0.",
                      "Element does not exist.");
}

TEST(CExpEval, ARegisteredFunctionReplacesTheBuiltInInTreesCompiledBefore) {
    FakeExpEvalHost host;
    CExpEval eval(&host);
    // The tree is compiled while COND is still the built-in. Both executions after
    // registerFunction reach countingTwo, and its last result 2 becomes the value.
    const CSyntaxTreePtr tree = eval.compile("[$COND(1)]");
    eval.registerFunction("COND", countingTwo);
    // Reset after compiling, so the count covers exactly the two executions.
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
    // COUNT yields 3 and then 2 for its three arguments, and the whole expression comes out as
    // "2".
    EXPECT_EQ(run(eval, "[$DEFAULT($COUNT(1, 2, 3), 9)]"), "2");
    EXPECT_THROW_TEXT(run(eval, "[$NONE()]"), "Failed to execute function 'NONE'.",
                      "Function did not return a result.");
}

TEST(CExpEval, BuildsACallWithItsArgumentChain) {
    FakeExpEvalHost host;
    CExpEval eval(&host);
    const CSyntaxTreePtr tree = eval.compile("[$F(1,2,3)]");
    // Element 0 is the root, a call node whose left child holds the function name.
    auto* call = dynamic_cast<tav::CFuncExprNode*>(tree.get()->_find(0).get());
    ASSERT_NE(call, nullptr);
    EXPECT_EQ(call->getLeft()->value().string(), "F");
    std::string chain;
    // Follows the right links of the list items until the terminator item; each item's left child
    // is one argument.
    auto* item = dynamic_cast<tav::CListItemExprNode*>(call->getRight());
    while (item != nullptr && !item->isTerminator()) {
        chain += item->getLeft()->value().string();
        item = dynamic_cast<tav::CListItemExprNode*>(item->getRight());
    }
    // The arguments read "321": the chain is linked last first, so its head is the last argument.
    EXPECT_EQ(chain, "321");
    // The chain ends in a terminator item rather than a null link.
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
    // "[1" followed by 1200 "+1" puts each addition one level deeper, giving 1201 levels, which
    // exceeds the 1000-level limit.
    std::string text = "[1";
    for (int i = 0; i < 1200; ++i)
        text += "+1";
    EXPECT_THROW_TEXT(eval.compile(text + "]"), "Cannot build the syntax tree.",
                      "Expression nests deeper than 1000 levels.");
    // 500 additions stay within the limit and sum to 501. This also shows the evaluator still
    // works after refusing a tree.
    std::string shallow = "[1";
    for (int i = 0; i < 500; ++i)
        shallow += "+1";
    EXPECT_EQ(run(eval, shallow + "]"), "501");
}

// A worker thread of a host program may have far less stack than the main thread. Interpreting and
// deleting a tree must not need more of it as the tree grows deeper; the sanitizers' larger frames
// included, this is plenty for one evaluation but far too little for a recursion along 1000 levels.
constexpr size_t kSmallStack = 256 * 1024;

// Runs the work on a thread of its own with that stack and hands back what it threw.
std::exception_ptr onSmallStack(const std::function<void()>& work) {
    // Carries the work and whatever it threw back from the thread, because an exception cannot
    // propagate across pthread_join. The lambda captures nothing, so it converts to the plain
    // function pointer pthread_create takes.
    struct Job {
        const std::function<void()>* work;
        std::exception_ptr failure;
    } job{&work, nullptr};
    pthread_attr_t attributes;
    pthread_attr_init(&attributes);
    pthread_attr_setstacksize(&attributes, kSmallStack);
    pthread_t thread;
    const int created = pthread_create(
        &thread, &attributes,
        [](void* data) -> void* {
            auto* running = static_cast<Job*>(data);
            try {
                (*running->work)();
            } catch (...) {
                running->failure = std::current_exception();
            }
            return nullptr;
        },
        &job);
    // The attributes are no longer needed once pthread_create returns, whether it succeeded or
    // not.
    pthread_attr_destroy(&attributes);
    // No thread exists to join when creation failed, so the function throws before pthread_join.
    if (created != 0)
        throw std::runtime_error("Cannot start a thread.");
    // Joining before returning is required because job lives on this function's stack and the
    // thread writes into it.
    pthread_join(thread, nullptr);
    return job.failure;
}

// An expression of one shape at a given number of repetitions: "[" + open*n + middle + close*n + tail
// + "]", whose tree is base + levels*n deep.
struct DeepCase {
    std::string name;
    std::string open;
    std::string middle;
    std::string close;
    std::string tail;
    // Tree levels added by each repetition of open or close.
    int32_t levels;
    // Depth of the tree with zero repetitions.
    int32_t base;
    std::string value; // of the deepest expression of the shape that is accepted
};

// Worked values at the deepest accepted count, with the 1000-level limit that the refusal text
// names. Additions: 999 "+1" after 1 give 1000. Negations: 999 minus signs, an odd count, give -1.
// Nots: 999 "!" on 0 give true. Conditionals: each "0?1:" adds two levels, so (1000-1)/2 = 499
// repetitions; the false branches lead down to 7. Arguments: "$DEFAULT(7" plus the closing ")"
// start at depth 3, and each ",1" adds one level.
const DeepCase kDeepCases[] = {
    {"Additions", "", "1", "+1", "", 1, 1, "1000"},
    {"LeftNestedAdditions", "(", "1", "+1)", "", 1, 1, "1000"},
    {"Negations", "-", "1", "", "", 1, 1, "-1"},
    {"Nots", "!", "0", "", "", 1, 1, "true"},
    {"Ands", "", "1", "&&1", "", 1, 1, "true"},
    {"Ors", "0||", "1", "", "", 1, 1, "true"},
    {"Conditionals", "0?1:", "7", "", "", 2, 1, "7"},
    {"NestedCalls", "$DEFAULT(", "7", ")", "", 2, 1, "7"},
    {"Arguments", "", "$DEFAULT(7", ",1", ")", 1, 3, "7"},
};

// For example, the Additions case with repeats 2 builds "[1+1+1]".
std::string deepText(const DeepCase& c, int32_t repeats) {
    std::string text = "[";
    for (int32_t i = 0; i < repeats; ++i)
        text += c.open;
    text += c.middle;
    for (int32_t i = 0; i < repeats; ++i)
        text += c.close;
    return text + c.tail + "]";
}

class CExpEvalDeepTrees : public ::testing::TestWithParam<DeepCase> {};

TEST_P(CExpEvalDeepTrees, TheDeepestAcceptedRunsAndTheNextIsRefusedOnASmallStack) {
    const DeepCase& c = GetParam();
    // Integer division gives the largest count whose depth stays within the limit. For
    // Conditionals this is (1000-1)/2 = 499, a depth of 999; the next count, 500, reaches 1001 and
    // is refused.
    const int32_t deepest = (tav::CNodeBaseFactory::kMaxDepth - c.base) / c.levels;
    std::string value;
    tav::CException refusal;
    // Running and refusing both happen on the small stack. catchException captures the expected
    // refusal, so a non-null failure means something else escaped or failed.
    const std::exception_ptr failure = onSmallStack([&] {
        FakeExpEvalHost host;
        CExpEval eval(&host);
        value = run(eval, deepText(c, deepest));
        refusal = tav::test::catchException([&] { eval.compile(deepText(c, deepest + 1)); });
    });
    ASSERT_FALSE(failure);
    EXPECT_EQ(value, c.value);
    EXPECT_EQ(refusal.text(), "Cannot build the syntax tree. (Expression nests deeper than 1000 levels.)");
}

INSTANTIATE_TEST_SUITE_P(CExpEval, CExpEvalDeepTrees, ::testing::ValuesIn(kDeepCases), tav::test::CaseName());

TEST(CExpEval, FreesARefusedTreeFarDeeperThanTheLimitOnASmallStack) {
    // The argument chain of a call is complete before the call node is refused: 10000 levels.
    std::string text = "[$DEFAULT(1";
    // 10000 further arguments follow the first one, far beyond the limit.
    for (int i = 0; i < 10000; ++i)
        text += ",1";
    tav::CException refusal;
    // The refused compile must free the argument chain it already built without recursing along
    // all 10000 levels.
    const std::exception_ptr failure = onSmallStack([&] {
        FakeExpEvalHost host;
        CExpEval eval(&host);
        refusal = tav::test::catchException([&] { eval.compile(text + ")]"); });
    });
    ASSERT_FALSE(failure);
    EXPECT_EQ(refusal.text(), "Cannot build the syntax tree. (Expression nests deeper than 1000 levels.)");
}

// A value read through EVAL that evaluates itself again would otherwise recurse until the stack ends.
void selfEval(CExpEval& eval, CMultiVariant& results, CMultiVariant&) {
    // Each call compiles an expression that calls SELF again through EVAL, so only a depth limit
    // on nested evaluations ends the chain.
    CExpression again(&eval, "[$EVAL('[$SELF()]')]");
    // Dereferencing the expression evaluates it, so this line is where the next nesting level
    // starts.
    results.append(*again);
}

TEST(CExpEval, StopsEvaluationsNestedWithoutEndOnASmallStack) {
    // The host is created outside the worker thread so that its facade can still be inspected
    // after the join.
    FakeExpEvalHost host;
    tav::CException e;
    const std::exception_ptr failure = onSmallStack([&] {
        CExpEval eval(&host);
        eval.registerFunction("SELF", selfEval);
        e = tav::test::catchException([&] { run(eval, "[$SELF()]"); });
    });
    ASSERT_FALSE(failure);
    bool found = false;
    // The depth refusal is not the outermost failure, so every record that the host facade
    // collected is searched for its unformatted reason.
    for (const auto& record : host.facade.list())
        found = found || record.get()->reason().format() == "Expressions nest deeper than %1 levels.";
    EXPECT_TRUE(found);
    // The failure that reaches the caller names the EVAL expression that could not execute.
    EXPECT_EQ(e.message().text(), "Cannot execute expression '[$EVAL('[$SELF()]')]'.");
}

class CReservedWordEval : public CExpEval {
public:
    using CExpEval::CExpEval;
    // Claims a word starting with NOW, but only where it follows an operator.
    bool _isReservedWord(bool afterOperator, std::string_view rest) override {
        return afterOperator && rest.substr(0, 3) == "NOW";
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
    // The claimed word becomes a call: its name followed by the "$$" operator. Run, NOW gives
    // countingTwo's last result 2, so 1 + NOW gives 3.
    EXPECT_EQ(joined, "1 NOW $$ + ");
    EXPECT_EQ(run(eval, "[1 + NOW]"), "3");
}

TEST(CExpEval, GetsOperandsFromAValueStack) {
    CMultiVariant stack;
    CVariant first;
    CVariant second;
    // An empty stack is refused for each operator. The messages show that operator 1 is $, 4 is !
    // and 9 is +.
    EXPECT_THROW_TEXT(CExpEval::_getOperands(COperator(1), first, second, stack),
                      "Failed to execute expression.", "Operator $ requires a function name.");
    EXPECT_THROW_TEXT(CExpEval::_getOperands(COperator(4), first, second, stack),
                      "Failed to execute expression.", "Operator ! requires at least one operand.");
    stack.push_back(CVariant(1ull));
    EXPECT_THROW_TEXT(CExpEval::_getOperands(COperator(9), first, second, stack),
                      "Failed to execute expression.", "Operator + requires two operands.");
    stack.push_back(CVariant(1ull));
    stack.push_back(CVariant(2ull));
    // The refused call above took the lone 1 off the stack, since it ends up empty. Of the two
    // values pushed afterwards, first receives the top value 2 and second receives 1.
    CExpEval::_getOperands(COperator(9), first, second, stack);
    EXPECT_EQ(first.string() + second.string(), "21");
    EXPECT_TRUE(stack.empty());
}

} // namespace

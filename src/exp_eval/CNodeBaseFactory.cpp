// CNodeBaseFactory.cpp - builds syntax-tree nodes from an expression's postfix form on a stack.
#include "exp_eval/CNodeBaseFactory.h"

#include "exp_eval/CAndExprNode.h"
#include "exp_eval/CArithmeticExprNode.h"
#include "exp_eval/CAssignExprNode.h"
#include "exp_eval/CBitwiseExprNode.h"
#include "exp_eval/CBooleanTermNode.h"
#include "exp_eval/CConditionalArgsNode.h"
#include "exp_eval/CConditionalExprNode.h"
#include "exp_eval/CEndpointTermNode.h"
#include "exp_eval/CFuncExprNode.h"
#include "exp_eval/CHexStoreTermNode.h"
#include "exp_eval/CIPAddressTermNode.h"
#include "exp_eval/CIntegerTermNode.h"
#include "exp_eval/CListItemExprNode.h"
#include "exp_eval/COrExprNode.h"
#include "exp_eval/CRelationalExprNode.h"
#include "exp_eval/CStringTermNode.h"
#include "exp_eval/CTimeTermNode.h"
#include "exp_eval/CUIntegerTermNode.h"
#include "exp_eval/CUnaryExprNode.h"
#include "exp_eval/CUnknownTermNode.h"
#include "standard/CThrowSite.h"

#include <vector>

namespace tav {

namespace {

// Builder for the Unknown operator code: it pops nothing and pushes nothing, so such a token
// leaves the stack as it was.
void skip(CNodeBaseFactory&, int32_t) {}

// Each operand type gets its own instantiation, so the node class follows the token's value type
// while the value itself is copied into the node.
template <class Node> void buildTerm(CNodeBaseFactory& factory, const CVariant& value) {
    auto* node = new Node(factory.host());
    node->setValue(value);
    factory.push(node);
}

// Pops the right operand first; a missing operand stays null and fails when the node is interpreted.
template <class Node> void buildBinary(CNodeBaseFactory& factory, int32_t code) {
    // For the postfix "5 3 -" the stack holds 5 under 3, so right is 3 and left is 5, and the node
    // computes 5 - 3.
    CNodeBase* right = factory.pop();
    CNodeBase* left = factory.pop();
    auto* node = new Node(left, right, factory.host());
    // The code is stored on the node because one node class serves a whole range of codes, such as
    // every arithmetic code from Multiply to Subtract.
    node->setOperator(COperator(code));
    factory.push(node);
}

void buildUnary(CNodeBaseFactory& factory, int32_t code) {
    // On an empty stack pop yields null, and that null goes into the node as its operand.
    auto* node = new CUnaryExprNode(factory.pop(), factory.host());
    node->setOperator(COperator(code));
    factory.push(node);
}

// c a b ? : the branches come off the stack false first, then true, then the condition.
void buildConditional(CNodeBaseFactory& factory, int32_t code) {
    CNodeBase* whenFalse = factory.pop();
    CNodeBase* whenTrue = factory.pop();
    // The branch pair and the conditional node both carry the code; the condition comes off last
    // because it was pushed first.
    auto* branches = new CConditionalArgsNode(whenTrue, whenFalse, factory.host());
    branches->setOperator(COperator(code));
    CNodeBase* condition = factory.pop();
    auto* node = new CConditionalExprNode(condition, branches, factory.host());
    node->setOperator(COperator(code));
    factory.push(node);
}

// Collects the nodes pushed after the nearest function name into an argument chain whose first item
// is the last argument, and hangs it under a call node with the name.
void buildCall(CNodeBaseFactory& factory, int32_t code) {
    std::vector<CNodeBase*> arguments;
    // The loop ends at a node whose value has the FunctionName subtype, or at an empty stack. For
    // "f 1 2" the vector ends up as [2, 1].
    while (factory.top() != nullptr &&
           factory.top()->value().subtype().value() != CVariantSubType::FunctionName)
        arguments.push_back(factory.pop());
    // The terminator comes first, and the reversed walk wraps it: 1 gives item(1, end), then 2
    // gives item(2, item(1, end)), so the chain starts with the last argument.
    CNodeBase* chain = new CListItemExprNode(factory.host());
    for (auto it = arguments.rbegin(); it != arguments.rend(); ++it)
        chain = new CListItemExprNode(*it, chain, factory.host());
    // With no function name left, this is null, and the call then throws at its first step through
    // getLeft.
    CNodeBase* name = factory.pop();
    auto* node = new CFuncExprNode(name, chain, factory.host());
    node->setOperator(COperator(code));
    factory.push(node);
}

// A token without a builder: only the separators and parentheses, which the parser never outputs.
[[noreturn]] void refuse(const CMessage& message) {
    raise(TAV_STATIC_SITE("CNodeBaseFactory::refuse"), message, CMessage("No conversion for this type."));
}

} // namespace

CNodeBaseFactory::CNodeBaseFactory(CExpEval* host) : m_host(host) {
    // Entries not set here stay null, and dispatch refuses any token whose code maps to one.
    m_operatorBuilders[COperator::Unknown] = skip;
    m_operatorBuilders[COperator::Function] = buildCall;
    m_operatorBuilders[COperator::ReservedWord] = buildCall;
    for (int32_t code : {COperator::Not, COperator::Negate, COperator::Invert})
        m_operatorBuilders[code] = buildUnary;
    // These loops rely on the codes from the first named bound to the last being contiguous, since
    // every code in between gets the same builder.
    for (int32_t code = COperator::Multiply; code <= COperator::Subtract; ++code)
        m_operatorBuilders[code] = buildBinary<CArithmeticExprNode>;
    for (int32_t code = COperator::Less; code <= COperator::NotEqual; ++code)
        m_operatorBuilders[code] = buildBinary<CRelationalExprNode>;
    for (int32_t code = COperator::BitAnd; code <= COperator::BitOr; ++code)
        m_operatorBuilders[code] = buildBinary<CBitwiseExprNode>;
    m_operatorBuilders[COperator::And] = buildBinary<CAndExprNode>;
    m_operatorBuilders[COperator::Or] = buildBinary<COrExprNode>;
    m_operatorBuilders[COperator::Conditional] = buildConditional;
    m_operatorBuilders[COperator::Assign] = buildBinary<CAssignExprNode>;

    m_operandBuilders[CVariantType::Unknown] = buildTerm<CUnknownTermNode>;
    m_operandBuilders[CVariantType::IPAddress] = buildTerm<CIPAddressTermNode>;
    m_operandBuilders[CVariantType::Boolean] = buildTerm<CBooleanTermNode>;
    m_operandBuilders[CVariantType::Time] = buildTerm<CTimeTermNode>;
    m_operandBuilders[CVariantType::String] = buildTerm<CStringTermNode>;
    m_operandBuilders[CVariantType::ByteSequence] = buildTerm<CHexStoreTermNode>;
    m_operandBuilders[CVariantType::Integer] = buildTerm<CIntegerTermNode>;
    m_operandBuilders[CVariantType::Endpoint] = buildTerm<CEndpointTermNode>;
    m_operandBuilders[CVariantType::UInteger] = buildTerm<CUIntegerTermNode>;
}

CNodeBaseFactory::~CNodeBaseFactory() {
    // Once release has run, the stacked roots belong to the compiled tree, and deleting them here
    // would free them twice.
    if (m_released)
        return;
    // Deleting a root deletes its whole subtree, because a nonterminal node owns its children.
    for (CNodeBase* node : m_stack)
        delete node;
}

void CNodeBaseFactory::push(CNodeBase* node) {
    m_stack.push_back(node);
    // A node's depth is one more than its deepest child, so 1000 unary operators over one literal
    // give depth 1001 and fail.
    if (node != nullptr && node->depth() > kMaxDepth)
        raise(TAV_SITE("CNodeBaseFactory::push"), CMessage("Cannot build the syntax tree."),
              CMessage("Expression nests deeper than %1 levels.") << kMaxDepth);
}

CNodeBase* CNodeBaseFactory::pop() {
    // Returning null instead of throwing lets builders make nodes with missing operands, which
    // fail only when they are interpreted.
    if (m_stack.empty())
        return nullptr;
    CNodeBase* node = m_stack.back();
    m_stack.pop_back();
    return node;
}

CNodeBase* CNodeBaseFactory::top() const {
    return m_stack.empty() ? nullptr : m_stack.back();
}

void CNodeBaseFactory::dispatch(const CToken& token) {
    if (token.isOperator()) {
        const COperator& op = token.getOperator();
        const int32_t code = op.value();
        // The range is checked before the table is indexed, so a negative or too large code is
        // refused rather than read out of bounds.
        if (code < 0 || code >= COperator::kCount || m_operatorBuilders[code] == nullptr)
            refuse(CMessage("Cannot evaluate operator type '%1'.") << op.string());
        m_operatorBuilders[code](*this, code);
        return;
    }
    const CVariant& value = token.getOperand();
    const int type = value.type().value();
    // The operand table gets the same two checks, indexed by the value's type.
    if (type < 0 || type >= CVariantType::COUNT || m_operandBuilders[type] == nullptr)
        refuse(CMessage("Cannot evaluate operand type '%1'.") << value.type().string());
    m_operandBuilders[type](*this, value);
}

void CNodeBaseFactory::collectValues(CMultiVariant& values) const {
    // Operator nodes hold the values of their last interpretation. With two top-level expressions,
    // the first one's value comes first.
    values.clear();
    for (const CNodeBase* node : m_stack)
        values.push_back(node->value());
}

} // namespace tav

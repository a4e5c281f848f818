// CNodeBaseFactory.h - builds syntax-tree nodes from an expression's postfix form on a stack.
#pragma once

#include "exp_eval/COperator.h"
#include "exp_eval/CParseStack.h"
#include "exp_eval/CToken.h"
#include "standard/CModuleName.h"
#include "standard/CMultiVariant.h"
#include "standard/CVariantType.h"

#include <cstdint>

namespace tav {

class CNodeBaseFactory;

/// Failures of the pointers that own a node factory carry this module's name.
template <> struct CModuleName<CNodeBaseFactory> { static constexpr const char* value = "exp_eval"; };

class CExpEval;
class CNodeBase;

/// A stack machine: each token, in postfix order, goes to a builder chosen by its operator code or
/// its operand's type; the builder pops the nodes it needs, makes one node and pushes it. What stays on
/// the stack are the roots, one per top-level expression. The factory owns the nodes on its stack
/// until a compiled tree takes them over (release), so a build that fails halfway leaks nothing.
class CNodeBaseFactory {
public:
    using OperatorBuilder = void (*)(CNodeBaseFactory& factory, int32_t code);
    using OperandBuilder = void (*)(CNodeBaseFactory& factory, const CVariant& value);

    /// The deepest tree the builder makes, far above any hand-written expression. Interpreting and
    /// deleting a tree do not recurse along its depth (their machine stack stays the same on every
    /// build and thread), so the limit only bounds what a machine-made expression costs.
    static constexpr int32_t kMaxDepth = 1000;

    explicit CNodeBaseFactory(CExpEval* host);
    CNodeBaseFactory(const CNodeBaseFactory&) = delete;
    CNodeBaseFactory& operator=(const CNodeBaseFactory&) = delete;
    virtual ~CNodeBaseFactory();

    /// Puts a node on top; the stack owns it until release(). A node deeper than kMaxDepth throws
    /// after it has been pushed (and so is freed with the factory).
    void push(CNodeBase* node);
    /// Removes and returns the top node, or null on an empty stack; the caller owns it.
    CNodeBase* pop();
    /// The top node, or null.
    CNodeBase* top() const;
    CExpEval* host() const { return m_host; }
    const CParseStack& stack() const { return m_stack; }

    /// Hands one token to its builder; a code or type without a builder throws.
    void dispatch(const CToken& token);

    /// Empties the list and appends a copy of each stacked node's value, bottom first.
    void collectValues(CMultiVariant& values) const;

    /// The stacked nodes now belong to a compiled tree: the factory no longer deletes them.
    void release() { m_released = true; }

private:
    CExpEval* m_host;
    CParseStack m_stack;
    OperatorBuilder m_operatorBuilders[COperator::kCount] = {};
    OperandBuilder m_operandBuilders[CVariantType::COUNT] = {};
    bool m_released = false;
};

} // namespace tav

// CListItemExprNode.h - one link of a function call's argument chain.
#pragma once

#include "exp_eval/CExpressionNode.h"

#include <cstdint>

namespace tav {

/// An item carries one argument (its left child) and links to the next item (its right child); the
/// terminator ends the chain. The chain's first item holds the call's last argument, and every item
/// interprets the rest of the chain before its own argument, so arguments run in source order.
class CListItemExprNode : public CExpressionNode {
public:
    /// An argument item; the next item is linked through setRight or given here.
    CListItemExprNode(CNodeBase* argument, CNodeBase* next, CExpEval* host)
        : CExpressionNode(argument, next, host) {}
    /// The terminator of a chain: no children.
    explicit CListItemExprNode(CExpEval* host) : CExpressionNode(nullptr, nullptr, host), m_terminator(1) {}

    bool isTerminator() const { return m_terminator != 0; }

protected:
    Step _step(int32_t stage, bool childDone) override;

private:
    uint8_t m_terminator = 0;
};

} // namespace tav

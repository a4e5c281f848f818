// CUnaryExprNode.cpp - the syntax-tree node of logical not, unary minus and bitwise inverse.
#include "exp_eval/CUnaryExprNode.h"

#include "standard/CThrowSite.h"

namespace tav {

CNonterminalNode::Step CUnaryExprNode::_step(int32_t stage, bool childDone) {
    // Stage 0 visits the only child, the left one. The right child is never looked at.
    if (stage == 0)
        return visit(getLeft());
    // An unfinished child makes this node fail without setting a value, whereas the or node sets
    // false first.
    if (!childDone)
        return finish(false);
    const CVariant& operand = getLeft()->value();
    // Not, Negate and Invert map to CVariant's !, - and ~. Any other code raises.
    switch (op().value()) {
    case COperator::Not:
        setValue(!operand);
        return finish(true);
    case COperator::Negate:
        setValue(-operand);
        return finish(true);
    case COperator::Invert:
        setValue(~operand);
        return finish(true);
    default:
        raise(TAV_SITE("CUnaryExprNode::interpret"), CMessage("Cannot process unary sub-expression."),
              CMessage("Invalid opcode."));
    }
}

} // namespace tav

// CUnaryExprNode.cpp - the syntax-tree node of logical not, unary minus and bitwise inverse.
#include "exp_eval/CUnaryExprNode.h"

#include "standard/CThrowSite.h"

namespace tav {

bool CUnaryExprNode::interpret() {
    if (!getLeft()->interpret())
        return false;
    const CVariant& operand = getLeft()->value();
    switch (op().value()) {
    case COperator::Not:
        setValue(!operand);
        return true;
    case COperator::Negate:
        setValue(-operand);
        return true;
    case COperator::Invert:
        setValue(~operand);
        return true;
    default:
        raise(TAV_SITE("CUnaryExprNode::interpret"), CMessage("Cannot process unary sub-expression."),
              CMessage("Invalid opcode."));
    }
}

} // namespace tav

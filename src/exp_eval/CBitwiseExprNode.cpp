// CBitwiseExprNode.cpp - the syntax-tree node of bitwise and, exclusive or and or.
#include "exp_eval/CBitwiseExprNode.h"

#include "standard/CThrowSite.h"

namespace tav {

bool CBitwiseExprNode::interpret() {
    if (!_interpretBoth())
        return false;
    const CVariant& left = getLeft()->value();
    const CVariant& right = getRight()->value();
    switch (op().value()) {
    case COperator::BitAnd:
        setValue(left & right);
        return true;
    case COperator::BitXor:
        setValue(left ^ right);
        return true;
    case COperator::BitOr:
        setValue(left | right);
        return true;
    default:
        raise(TAV_SITE("CBitwiseExprNode::interpret"), CMessage("Cannot process bitwise sub-expression."),
              CMessage("Invalid opcode."));
    }
}

} // namespace tav

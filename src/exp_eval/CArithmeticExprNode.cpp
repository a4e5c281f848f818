// CArithmeticExprNode.cpp - the syntax-tree node of multiplication, division, addition and subtraction.
#include "exp_eval/CArithmeticExprNode.h"

#include "standard/CThrowSite.h"

namespace tav {

bool CArithmeticExprNode::interpret() {
    if (!_interpretBoth())
        return false;
    const CVariant& left = getLeft()->value();
    const CVariant& right = getRight()->value();
    switch (op().value()) {
    case COperator::Multiply:
        setValue(left * right);
        return true;
    case COperator::Divide:
        setValue(left / right);
        return true;
    case COperator::Add:
        setValue(left + right);
        return true;
    case COperator::Subtract:
        setValue(left - right);
        return true;
    default:
        raise(TAV_SITE("CArithmeticExprNode::interpret"),
              CMessage("Cannot process arithemetic sub-expression."), CMessage("Invalid opcode."));
    }
}

} // namespace tav

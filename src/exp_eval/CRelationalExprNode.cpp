// CRelationalExprNode.cpp - the syntax-tree node of the six comparisons.
#include "exp_eval/CRelationalExprNode.h"

#include "standard/CThrowSite.h"

namespace tav {

bool CRelationalExprNode::interpret() {
    if (!_interpretBoth())
        return false;
    const CVariant& left = getLeft()->value();
    const CVariant& right = getRight()->value();
    switch (op().value()) {
    case COperator::Less:
        setValue(CVariant(left < right));
        return true;
    case COperator::LessEqual:
        setValue(CVariant(left <= right));
        return true;
    case COperator::Greater:
        setValue(CVariant(left > right));
        return true;
    case COperator::GreaterEqual:
        setValue(CVariant(left >= right));
        return true;
    case COperator::Equal:
        setValue(CVariant(left == right));
        return true;
    case COperator::NotEqual:
        setValue(CVariant(left != right));
        return true;
    default:
        raise(TAV_SITE("CRelationalExprNode::interpret"),
              CMessage("Cannot process relational sub-expression."), CMessage("Invalid opcode."));
    }
}

} // namespace tav

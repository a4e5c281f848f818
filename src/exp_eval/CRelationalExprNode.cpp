// CRelationalExprNode.cpp - the syntax-tree node of the six comparisons.
#include "exp_eval/CRelationalExprNode.h"

#include "standard/CThrowSite.h"

namespace tav {

CNonterminalNode::Step CRelationalExprNode::_step(int32_t stage, bool childDone) {
    // Stages 0 and 1, and any child that did not finish, go to _stepBoth. The comparison runs only
    // once both children are done, at stage 2 or later.
    if (stage < 2 || !childDone)
        return _stepBoth(stage, childDone);
    const CVariant& left = getLeft()->value();
    const CVariant& right = getRight()->value();
    // Each of the six codes uses the matching CVariant comparison and stores its truth as a new
    // variant.
    switch (op().value()) {
    case COperator::Less:
        setValue(CVariant(left < right));
        return finish(true);
    case COperator::LessEqual:
        setValue(CVariant(left <= right));
        return finish(true);
    case COperator::Greater:
        setValue(CVariant(left > right));
        return finish(true);
    case COperator::GreaterEqual:
        setValue(CVariant(left >= right));
        return finish(true);
    case COperator::Equal:
        setValue(CVariant(left == right));
        return finish(true);
    case COperator::NotEqual:
        setValue(CVariant(left != right));
        return finish(true);
    // Any other code, such as Add (9), raises here, so the node ends without a value.
    default:
        raise(TAV_SITE("CRelationalExprNode::interpret"),
              CMessage("Cannot process relational sub-expression."), CMessage("Invalid opcode."));
    }
}

} // namespace tav

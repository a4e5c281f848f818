// CBitwiseExprNode.cpp - the syntax-tree node of bitwise and, exclusive or and or.
#include "exp_eval/CBitwiseExprNode.h"

#include "standard/CThrowSite.h"

namespace tav {

// Stages 0 and 1, and any child that did not finish, go to _stepBoth; the values are combined only
// from stage 2 on, with childDone true.
CNonterminalNode::Step CBitwiseExprNode::_step(int32_t stage, bool childDone) {
    if (stage < 2 || !childDone)
        return _stepBoth(stage, childDone);
    const CVariant& left = getLeft()->value();
    const CVariant& right = getRight()->value();
    // The operator code picks the CVariant bitwise operator.
    switch (op().value()) {
    case COperator::BitAnd:
        setValue(left & right);
        return finish(true);
    case COperator::BitXor:
        setValue(left ^ right);
        return finish(true);
    case COperator::BitOr:
        setValue(left | right);
        return finish(true);
    // Any other operator code raises an error and the node gets no value.
    default:
        raise(TAV_SITE("CBitwiseExprNode::interpret"), CMessage("Cannot process bitwise sub-expression."),
              CMessage("Invalid opcode."));
    }
}

} // namespace tav

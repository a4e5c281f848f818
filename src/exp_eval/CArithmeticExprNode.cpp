// CArithmeticExprNode.cpp - the syntax-tree node of multiplication, division, addition and subtraction.
#include "exp_eval/CArithmeticExprNode.h"

#include "standard/CThrowSite.h"

namespace tav {

// Stages 0 and 1, and any child that did not finish, are handed to _stepBoth; the two values are
// combined only at stage 2 or later, once childDone reports the last child finished.
CNonterminalNode::Step CArithmeticExprNode::_step(int32_t stage, bool childDone) {
    if (stage < 2 || !childDone)
        return _stepBoth(stage, childDone);
    const CVariant& left = getLeft()->value();
    const CVariant& right = getRight()->value();
    // The operator code picks the CVariant operator, so conversion and division rules are those of
    // the value type.
    switch (op().value()) {
    case COperator::Multiply:
        setValue(left * right);
        return finish(true);
    case COperator::Divide:
        setValue(left / right);
        return finish(true);
    case COperator::Add:
        setValue(left + right);
        return finish(true);
    case COperator::Subtract:
        setValue(left - right);
        return finish(true);
    // Any other operator code raises an error instead of returning a step, so the node gets no
    // value.
    default:
        raise(TAV_SITE("CArithmeticExprNode::interpret"),
              CMessage("Cannot process arithemetic sub-expression."), CMessage("Invalid opcode."));
    }
}

} // namespace tav

// CAndExprNode.cpp - the syntax-tree node of logical and, with short circuit.
#include "exp_eval/CAndExprNode.h"

namespace tav {

CNonterminalNode::Step CAndExprNode::_step(int32_t stage, bool childDone) {
    if (stage == 0)
        return visit(getLeft());
    if (!childDone) {
        setValue(CVariant(false));
        return finish(false);
    }
    if (stage == 1) {
        const CVariant& left = getLeft()->value();
        // An unknown left operand is neither true nor false: the right side is not looked at.
        if (left.isValid() && left.boolean())
            return visit(getRight());
        setValue(CVariant(false));
        return finish(true);
    }
    const CVariant& right = getRight()->value();
    setValue(CVariant(right.isValid() && right.boolean()));
    return finish(true);
}

} // namespace tav

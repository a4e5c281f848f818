// COrExprNode.cpp - the syntax-tree node of logical or, with short circuit.
#include "exp_eval/COrExprNode.h"

namespace tav {

CNonterminalNode::Step COrExprNode::_step(int32_t stage, bool childDone) {
    if (stage == 0)
        return visit(getLeft());
    if (!childDone) {
        setValue(CVariant(false));
        return finish(false);
    }
    if (stage == 1) {
        const CVariant& left = getLeft()->value();
        // An unknown left operand gives false without looking at the right side.
        if (!left.isValid() || left.boolean()) {
            setValue(CVariant(left.isValid()));
            return finish(true);
        }
        return visit(getRight());
    }
    const CVariant& right = getRight()->value();
    setValue(CVariant(right.isValid() && right.boolean()));
    return finish(true);
}

} // namespace tav

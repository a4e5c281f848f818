// COrExprNode.cpp - the syntax-tree node of logical or, with short circuit.
#include "exp_eval/COrExprNode.h"

namespace tav {

bool COrExprNode::interpret() {
    if (!getLeft()->interpret()) {
        setValue(CVariant(false));
        return false;
    }
    bool result = false;
    const CVariant& left = getLeft()->value();
    // An unknown left operand gives false without looking at the right side.
    if (left.isValid()) {
        result = left.boolean();
        if (!result) {
            if (!getRight()->interpret()) {
                setValue(CVariant(false));
                return false;
            }
            const CVariant& right = getRight()->value();
            if (right.isValid())
                result = right.boolean();
        }
    }
    setValue(CVariant(result));
    return true;
}

} // namespace tav

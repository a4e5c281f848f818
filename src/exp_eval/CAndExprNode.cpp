// CAndExprNode.cpp - the syntax-tree node of logical and, with short circuit.
#include "exp_eval/CAndExprNode.h"

namespace tav {

bool CAndExprNode::interpret() {
    if (!getLeft()->interpret()) {
        setValue(CVariant(false));
        return false;
    }
    bool result = false;
    const CVariant& left = getLeft()->value();
    // An unknown left operand is neither true nor false: the right side is not looked at.
    if (left.isValid() && left.boolean()) {
        if (!getRight()->interpret()) {
            setValue(CVariant(false));
            return false;
        }
        const CVariant& right = getRight()->value();
        if (right.isValid())
            result = right.boolean();
    }
    setValue(CVariant(result));
    return true;
}

} // namespace tav

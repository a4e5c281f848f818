// CConditionalExprNode.cpp - the syntax-tree node of the conditional c ? a : b.
#include "exp_eval/CConditionalExprNode.h"

#include "exp_eval/CConditionalArgsNode.h"
#include "standard/CThrowSite.h"

namespace tav {

bool CConditionalExprNode::interpret() {
    if (!getLeft()->interpret())
        return false;
    auto* branches = dynamic_cast<CConditionalArgsNode*>(getRight());
    if (branches == nullptr)
        raise(TAV_SITE("CConditionalExprNode::interpret"), CMessage("Right operand not defined."),
              CMessage("Parse fail."));
    const CVariant& condition = getLeft()->value();
    if (condition.isValid() && condition.boolean()) {
        CNodeBase* branch = branches->getLeft();
        const bool done = branch->interpret();
        if (done)
            setValue(branch->value());
        return done;
    }
    CNodeBase* branch = branches->getRight();
    if (branch->interpret())
        setValue(branch->value());
    return true;
}

} // namespace tav

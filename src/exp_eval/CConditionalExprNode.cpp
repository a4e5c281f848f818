// CConditionalExprNode.cpp - the syntax-tree node of the conditional c ? a : b.
#include "exp_eval/CConditionalExprNode.h"

#include "exp_eval/CConditionalArgsNode.h"
#include "standard/CThrowSite.h"

namespace tav {

CNonterminalNode::Step CConditionalExprNode::_step(int32_t stage, bool childDone) {
    if (stage == 0)
        return visit(getLeft());
    if (stage == 1 && !childDone)
        return finish(false);
    auto* branches = dynamic_cast<CConditionalArgsNode*>(getRight());
    if (branches == nullptr)
        raise(TAV_SITE("CConditionalExprNode::interpret"), CMessage("Right operand not defined."),
              CMessage("Parse fail."));
    // The condition keeps its value while the chosen branch runs, so both steps choose alike.
    const CVariant& condition = getLeft()->value();
    const bool whenTrue = condition.isValid() && condition.boolean();
    CNodeBase* branch = whenTrue ? branches->getLeft() : branches->getRight();
    if (stage == 1)
        return visit(branch);
    if (childDone)
        setValue(branch->value());
    // A failed false branch leaves the value as it was but still counts as done.
    return finish(childDone || !whenTrue);
}

} // namespace tav

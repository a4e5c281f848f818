// CAssignExprNode.cpp - the syntax-tree node of assignment, which evaluates both sides for their effects.
#include "exp_eval/CAssignExprNode.h"

#include "standard/CThrowSite.h"

namespace tav {

CNonterminalNode::Step CAssignExprNode::_step(int32_t stage, bool childDone) {
    if (stage < 2 || !childDone)
        return _stepBoth(stage, childDone);
    setValue(CVariant());
    if (dynamic_cast<CNonterminalNode*>(getLeft()) == nullptr)
        raise(TAV_SITE("CAssignExprNode::interpret"), CMessage("Cannot execute expression assignment."),
              CMessage("Invalid node."));
    return finish(true);
}

} // namespace tav

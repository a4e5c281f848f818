// CAssignExprNode.cpp - the syntax-tree node of assignment, which evaluates both sides for their effects.
#include "exp_eval/CAssignExprNode.h"

#include "standard/CThrowSite.h"

namespace tav {

bool CAssignExprNode::interpret() {
    if (!_interpretBoth())
        return false;
    setValue(CVariant());
    if (dynamic_cast<CNonterminalNode*>(getLeft()) == nullptr)
        raise(TAV_SITE("CAssignExprNode::interpret"), CMessage("Cannot execute expression assignment."),
              CMessage("Invalid node."));
    return true;
}

} // namespace tav

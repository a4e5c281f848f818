// CListItemExprNode.cpp - one link of a function call's argument chain.
#include "exp_eval/CListItemExprNode.h"

namespace tav {

bool CListItemExprNode::interpret() {
    if (isTerminator())
        return true;
    // The rest of the chain holds the earlier arguments: they run first, and their success is theirs.
    if (hasRight())
        getRight()->interpret();
    CNodeBase* argument = getLeft();
    if (!argument->interpret())
        return false;
    setValue(argument->value());
    return true;
}

} // namespace tav

// CListItemExprNode.cpp - one link of a function call's argument chain.
#include "exp_eval/CListItemExprNode.h"

namespace tav {

CNonterminalNode::Step CListItemExprNode::_step(int32_t stage, bool childDone) {
    if (isTerminator())
        return finish(true);
    // The rest of the chain holds the earlier arguments: they run first, and their success is theirs.
    const int32_t argumentStage = hasRight() ? 1 : 0;
    if (stage < argumentStage)
        return visit(getRight());
    if (stage == argumentStage)
        return visit(getLeft());
    if (!childDone)
        return finish(false);
    setValue(getLeft()->value());
    return finish(true);
}

} // namespace tav

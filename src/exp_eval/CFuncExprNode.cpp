// CFuncExprNode.cpp - the syntax-tree node of a call of a registered function.
#include "exp_eval/CFuncExprNode.h"

#include "exp_eval/CExpEval.h"
#include "exp_eval/CListItemExprNode.h"
#include "standard/CMultiVariant.h"
#include "standard/CThrowSite.h"

namespace tav {

CFuncExprNode::CFuncExprNode(CNodeBase* name, CNodeBase* arguments, CExpEval* host)
    : CExpressionNode(name, arguments, host) {
    setValue(CVariant(false));
}

bool CFuncExprNode::interpret() {
    CNodeBase* name = getLeft();
    if (!name->interpret())
        return false;
    CNodeBase* chain = getRight();
    if (!chain->interpret())
        return false;

    // The chain starts with the last argument, so the list ends with the first one.
    CMultiVariant arguments;
    auto* item = dynamic_cast<CListItemExprNode*>(chain);
    while (item != nullptr && !item->isTerminator()) {
        arguments.push_back(item->value());
        item = item->hasRight() ? dynamic_cast<CListItemExprNode*>(item->getRight()) : nullptr;
    }

    const std::string function = name->value().string();
    CMultiVariant results;
    host()->callback(results, function, arguments);
    if (results.empty())
        raise(TAV_SITE("CFuncExprNode::interpret"), CMessage("Failed to execute function '%1'.") << function,
              CMessage("Function did not return a result."));
    setValue(results.back());
    return true;
}

} // namespace tav

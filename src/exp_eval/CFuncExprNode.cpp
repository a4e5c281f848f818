// CFuncExprNode.cpp - the syntax-tree node of a call of a registered function.
#include "exp_eval/CFuncExprNode.h"

#include "exp_eval/CExpEval.h"
#include "exp_eval/CListItemExprNode.h"
#include "standard/CMultiVariant.h"
#include "standard/CThrowSite.h"

namespace tav {

namespace {

// Built out of line: a message is large, and a call stays on the stack while the evaluations that its
// function starts (EVAL, VALUE) run, so its frame must not hold any.
[[noreturn]] [[gnu::noinline]] void failWithoutResult(const CThrowSite& site, const std::string& function) {
    raise(site, CMessage("Failed to execute function '%1'.") << function,
          CMessage("Function did not return a result."));
}

} // namespace

CFuncExprNode::CFuncExprNode(CNodeBase* name, CNodeBase* arguments, CExpEval* host)
    : CExpressionNode(name, arguments, host) {
    setValue(CVariant(false));
}

CNonterminalNode::Step CFuncExprNode::_step(int32_t stage, bool childDone) {
    if (!childDone)
        return finish(false);
    if (stage < 2)
        return visit(stage == 0 ? getLeft() : getRight());
    CNodeBase* name = getLeft();
    CNodeBase* chain = getRight();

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
        failWithoutResult(TAV_SITE("CFuncExprNode::interpret"), function);
    setValue(results.back());
    return finish(true);
}

} // namespace tav

// CConditionalArgsNode.cpp - the syntax-tree node that holds both branches of a conditional.
#include "exp_eval/CConditionalArgsNode.h"

namespace tav {

CNonterminalNode::Step CConditionalArgsNode::_step(int32_t, bool) {
    return finish(true);
}

} // namespace tav

// CConditionalArgsNode.cpp - the syntax-tree node that holds both branches of a conditional.
#include "exp_eval/CConditionalArgsNode.h"

namespace tav {

bool CConditionalArgsNode::interpret() {
    return true;
}

} // namespace tav

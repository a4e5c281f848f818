// CConditionalArgsNode.h - the syntax-tree node that holds both branches of a conditional.
#pragma once

#include "exp_eval/CExpressionNode.h"

namespace tav {

/// Only a holder: the conditional node interprets the branch it chooses, so interpreting this does nothing.
class CConditionalArgsNode : public CExpressionNode {
public:
    using CExpressionNode::CExpressionNode;

protected:
    Step _step(int32_t stage, bool childDone) override;
};

} // namespace tav

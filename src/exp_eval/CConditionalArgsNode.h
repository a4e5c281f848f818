// CConditionalArgsNode.h - the syntax-tree node that holds both branches of a conditional.
#pragma once

#include "exp_eval/CExpressionNode.h"

namespace tav {

/// Only a holder: the conditional node interprets the branch it chooses, so interpreting this does nothing.
class CConditionalArgsNode : public CExpressionNode {
public:
    using CExpressionNode::CExpressionNode;

    bool interpret() override;
};

} // namespace tav

// CConditionalExprNode.h - the syntax-tree node of the conditional c ? a : b.
#pragma once

#include "exp_eval/CExpressionNode.h"

namespace tav {

/// Interprets the condition (left child) and then only the chosen branch of its arguments node (right child).
class CConditionalExprNode : public CExpressionNode {
public:
    using CExpressionNode::CExpressionNode;

protected:
    Step _step(int32_t stage, bool childDone) override;
};

} // namespace tav

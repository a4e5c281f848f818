// CUnaryExprNode.h - the syntax-tree node of logical not, unary minus and bitwise inverse.
#pragma once

#include "exp_eval/CExpressionNode.h"

namespace tav {

/// Applies a prefix operator to its only (left) child.
class CUnaryExprNode : public CExpressionNode {
public:
    using CExpressionNode::CExpressionNode;

protected:
    Step _step(int32_t stage, bool childDone) override;
};

} // namespace tav

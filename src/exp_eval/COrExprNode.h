// COrExprNode.h - the syntax-tree node of logical or, with short circuit.
#pragma once

#include "exp_eval/CExpressionNode.h"

namespace tav {

/// Interprets the right child only when the left one is known and false; the value is always a boolean.
class COrExprNode : public CExpressionNode {
public:
    using CExpressionNode::CExpressionNode;

protected:
    Step _step(int32_t stage, bool childDone) override;
};

} // namespace tav

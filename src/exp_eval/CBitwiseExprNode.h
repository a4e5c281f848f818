// CBitwiseExprNode.h - the syntax-tree node of bitwise and, exclusive or and or.
#pragma once

#include "exp_eval/CExpressionNode.h"

namespace tav {

/// Combines both children's values bit by bit; the result has the left operand's type.
class CBitwiseExprNode : public CExpressionNode {
public:
    using CExpressionNode::CExpressionNode;

protected:
    Step _step(int32_t stage, bool childDone) override;
};

} // namespace tav

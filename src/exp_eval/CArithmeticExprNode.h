// CArithmeticExprNode.h - the syntax-tree node of multiplication, division, addition and subtraction.
#pragma once

#include "exp_eval/CExpressionNode.h"

namespace tav {

/// Combines both children's values with the value type's arithmetic; the result has the left operand's type.
class CArithmeticExprNode : public CExpressionNode {
public:
    using CExpressionNode::CExpressionNode;

protected:
    Step _step(int32_t stage, bool childDone) override;
};

} // namespace tav

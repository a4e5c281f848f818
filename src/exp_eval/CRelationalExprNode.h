// CRelationalExprNode.h - the syntax-tree node of the six comparisons.
#pragma once

#include "exp_eval/CExpressionNode.h"

namespace tav {

/// Compares both children's values after converting the right one to the left one's type; a boolean.
class CRelationalExprNode : public CExpressionNode {
public:
    using CExpressionNode::CExpressionNode;

protected:
    Step _step(int32_t stage, bool childDone) override;
};

} // namespace tav

// CAssignExprNode.h - the syntax-tree node of assignment, which evaluates both sides for their effects.
#pragma once

#include "exp_eval/CExpressionNode.h"

namespace tav {

/// Nothing is stored anywhere: both sides run for the functions they call and the value is unknown. The left
/// side must be an operator node.
class CAssignExprNode : public CExpressionNode {
public:
    using CExpressionNode::CExpressionNode;

protected:
    Step _step(int32_t stage, bool childDone) override;
};

} // namespace tav

// CExpressionNode.h - base of every operator node of the syntax tree.
#pragma once

#include "exp_eval/CNonterminalNode.h"

namespace tav {

/// The operator nodes share it so that the assignment can tell an operator node from a literal.
class CExpressionNode : public CNonterminalNode {
public:
    using CNonterminalNode::CNonterminalNode;
};

} // namespace tav

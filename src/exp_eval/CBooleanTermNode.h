// CBooleanTermNode.h - a literal of type "boolean" in the syntax tree.
#pragma once

#include "exp_eval/CTerminalNode.h"

namespace tav {

/// The node the tree builder makes for an operand of type "boolean".
class CBooleanTermNode : public CTerminalNode {
public:
    using CTerminalNode::CTerminalNode;
};

} // namespace tav

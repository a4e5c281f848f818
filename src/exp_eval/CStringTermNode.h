// CStringTermNode.h - a literal of type "string" in the syntax tree.
#pragma once

#include "exp_eval/CTerminalNode.h"

namespace tav {

/// The node the tree builder makes for an operand of type "string".
class CStringTermNode : public CTerminalNode {
public:
    using CTerminalNode::CTerminalNode;
};

} // namespace tav

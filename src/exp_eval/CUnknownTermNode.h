// CUnknownTermNode.h - a literal of type "unknown" in the syntax tree.
#pragma once

#include "exp_eval/CTerminalNode.h"

namespace tav {

/// The node the tree builder makes for an operand of type "unknown".
class CUnknownTermNode : public CTerminalNode {
public:
    using CTerminalNode::CTerminalNode;
};

} // namespace tav

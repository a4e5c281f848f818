// CIntegerTermNode.h - a literal of type "integer" in the syntax tree.
#pragma once

#include "exp_eval/CTerminalNode.h"

namespace tav {

/// The node the tree builder makes for an operand of type "integer".
class CIntegerTermNode : public CTerminalNode {
public:
    using CTerminalNode::CTerminalNode;
};

} // namespace tav

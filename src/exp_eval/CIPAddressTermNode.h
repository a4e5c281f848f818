// CIPAddressTermNode.h - a literal of type "ip address" in the syntax tree.
#pragma once

#include "exp_eval/CTerminalNode.h"

namespace tav {

/// The node the tree builder makes for an operand of type "ip address".
class CIPAddressTermNode : public CTerminalNode {
public:
    using CTerminalNode::CTerminalNode;
};

} // namespace tav

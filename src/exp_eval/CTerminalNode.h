// CTerminalNode.h - base of every literal node of the syntax tree.
#pragma once

#include "exp_eval/CNodeBase.h"

namespace tav {

/// A literal: the tree builder sets its value once and interpreting it changes nothing.
class CTerminalNode : public CNodeBase {
public:
    explicit CTerminalNode(CExpEval* host) : CNodeBase(host) {}

    bool interpret() override { return true; }
};

} // namespace tav

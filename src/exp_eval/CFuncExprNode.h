// CFuncExprNode.h - the syntax-tree node of a call of a registered function.
#pragma once

#include "exp_eval/CExpressionNode.h"

namespace tav {

/// Left child: the function-name literal; right child: the first item of the argument chain. The
/// value is boolean false until the first call, so a call node is never taken for a function name.
class CFuncExprNode : public CExpressionNode {
public:
    CFuncExprNode(CNodeBase* name, CNodeBase* arguments, CExpEval* host);

protected:
    Step _step(int32_t stage, bool childDone) override;
};

} // namespace tav

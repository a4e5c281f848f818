// CNestedEvaluation.h - counts the evaluations that built-ins start inside an evaluation.
#pragma once

#include "exp_eval/CBuiltinArguments.h"

namespace tav {

class CExpEval;

/// Held by EVAL and VALUE while they run an expression of their own: more than CExpEval::kMaxNesting
/// at once fail with the function's message instead of exhausting the stack.
class CNestedEvaluation {
public:
    CNestedEvaluation(CExpEval& eval, const CBuiltinArguments& function);
    CNestedEvaluation(const CNestedEvaluation&) = delete;
    CNestedEvaluation& operator=(const CNestedEvaluation&) = delete;
    ~CNestedEvaluation();

private:
    CExpEval& m_eval;
};

} // namespace tav

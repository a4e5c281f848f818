// CNestedEvaluation.cpp - counts the evaluations that built-ins start inside an evaluation.
#include "exp_eval/CNestedEvaluation.h"

#include "exp_eval/CExpEval.h"

namespace tav {

CNestedEvaluation::CNestedEvaluation(CExpEval& eval, const CBuiltinArguments& function) : m_eval(eval) {
    if (m_eval.m_nesting >= CExpEval::kMaxNesting)
        function.fail(CMessage("Expressions nest deeper than %1 levels.") << CExpEval::kMaxNesting);
    ++m_eval.m_nesting;
}

CNestedEvaluation::~CNestedEvaluation() {
    --m_eval.m_nesting;
}

} // namespace tav

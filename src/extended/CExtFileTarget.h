// CExtFileTarget.h - the file log target whose file name may be an expression, evaluated per line.
#pragma once

#include "exp_eval/CExpression.h"
#include "standard/CFileTarget.h"

/// Appends each line to the file that its setting names. A setting in "[...]" is an expression,
/// evaluated again for every line, so a name built from the date gives one file per day; any other
/// setting is a constant name.
class CExtFileTarget : public tav::CFileTarget {
public:
    explicit CExtFileTarget(tav::CExpEval* evaluator) : CFileTarget("file"), m_fileName(evaluator) {}

    /// Compiles the setting; an expression that does not compile throws with this target as thrower.
    void reconfigure(const std::string& setting) override;

    /// The text of the expression's first value; empty when it yields none.
    std::string fileName() override;

private:
    tav::CExpression m_fileName;
};

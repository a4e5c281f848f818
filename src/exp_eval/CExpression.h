// CExpression.h - an expression value: the text a user wrote, its compiled tree and its last results.
#pragma once

#include "exp_eval/CExpEval.h"
#include "standard/CMultiVariant.h"

#include <string>

namespace tav {

/// How the rest of the system holds an expression. A text in square brackets is an expression; any
/// other text is a constant, compiled as a quoted literal so that it evaluates to itself. Copies share
/// the compiled tree and keep their own results. A failure is pushed onto the host's exception stack
/// and thrown on with the expression's own context.
class CExpression {
public:
    explicit CExpression(CExpEval* host);
    /// Assigns the text; a text that does not compile fails the construction.
    CExpression(CExpEval* host, const std::string& text);
    /// The same host, text and compiled tree; the results start empty.
    CExpression(const CExpression& other);
    /// Takes over host, text and tree; the results held so far stay.
    CExpression& operator=(const CExpression& other);
    /// Stores the text, then compiles it. On a compile failure the text stays stored and the tree held
    /// before stays. An expression ends at the ']' that closes its '[' (brackets pair up, none in quotes
    /// counts): read on to a later ']', it would take in whatever stands between, such as the next
    /// sub-option of a line that misses a comma. Text after that ']' fails ("Cannot parse expression
    /// '[1] x]'." / "The expression [1] ends at the ']' that closes it, before 'x]'."), and so does an
    /// expression that nothing closes.
    CExpression& operator=(const std::string& text);
    virtual ~CExpression() = default;

    /// Evaluates and returns the results, one value per top-level expression.
    virtual CMultiVariant& operator*();

    std::string text() const { return m_text; }
    CSyntaxTreePtr tree() const { return m_tree; }
    CExpEval* host() const { return m_host; }

    /// False when the text, without surrounding blanks, starts with '[' and ends with ']'.
    static bool isConstant(const std::string& text);

    /// Equal texts and equal postfix forms, token by token.
    bool operator==(const CExpression& other) const;
    bool operator!=(const CExpression& other) const { return !(*this == other); }

    /// True without a tree or with a tree that has no roots.
    bool isEmpty() const;
    /// The compiled tokens' texts joined without separators.
    std::string postfix() const;

private:
    /// Blanks stripped; a text already in double or in single quotes stays, any other is put in single
    /// quotes.
    static std::string _quote(const std::string& text);
    /// Throws unless the '[' the text starts with is closed by its last ']' (blanks after it aside).
    static void _checkExtent(const std::string& text);
    CIExceptionFacade* _facade() const;

    CExpEval* m_host;
    CMultiVariant m_results;
    std::string m_text;
    CSyntaxTreePtr m_tree;
};

} // namespace tav

// CExpression.cpp - an expression value: the text a user wrote, its compiled tree and its last results.
#include "exp_eval/CExpression.h"

#include "standard/CThrowSite.h"
#include "standard/tav_text.h"

#include <utility>

namespace tav {

namespace {

// Built out of line: a message is large, and an evaluation stays on the stack while the evaluations
// that its functions start (EVAL, VALUE) run, so its frame must not hold any.
[[noreturn]] [[gnu::noinline]] void fail(const CThrowSite& site, const char* message, const std::string& text,
                                         const char* reason, int32_t severity = SEVERITY_ERROR) {
    // The first message is formatted with the expression text, and the reason becomes a message of
    // its own.
    raise(site, CMessage(message) << text, CMessage(reason), 0, severity);
}

} // namespace

// Starts with no text and no tree, so isEmpty() is true until a text is assigned.
CExpression::CExpression(CExpEval* host) : m_host(host) {}

// Compiles through the string assignment, so a text that does not parse makes the constructor
// throw.
CExpression::CExpression(CExpEval* host, const std::string& text) : m_host(host) {
    *this = text;
}

// Copies the evaluator, text and tree but not the last results, so a copy starts with none.
CExpression::CExpression(const CExpression& other)
    : m_host(other.m_host), m_text(other.m_text), m_tree(other.m_tree) {}

// Assignment leaves this object's own last results in place.
CExpression& CExpression::operator=(const CExpression& other) {
    if (this == &other)
        return *this;
    m_host = other.m_host;
    m_text = other.m_text;
    m_tree = other.m_tree;
    return *this;
}

// An empty text clears the tree. A text not wrapped in brackets is a constant and is quoted into a
// literal before compiling, so hello becomes 'hello'. A bracketed text is first checked to end at
// its closing bracket. If compiling throws, m_text already holds the new text while m_tree keeps
// the previous tree.
CExpression& CExpression::operator=(const std::string& text) {
    m_text = text;
    if (text.empty()) {
        m_tree = CSyntaxTreePtr();
        return *this;
    }
    const bool constant = isConstant(text);
    if (!constant)
        _checkExtent(text);
    const std::string compiled = constant ? _quote(text) : text;
    try {
        if (m_host == nullptr)
            raise(TAV_SITE("CExpression::operator="), CMessage("Cannot parse expression '%1'.") << compiled,
                  CMessage("No evaluator."));
        m_tree = m_host->compile(compiled);
    } catch (CException& e) {
        e.push(_facade());
        raise(TAV_SITE("CExpression::operator="), CMessage("Cannot parse expression '%1'.") << compiled,
              CMessage("Expression does not evaluate."), 0, e.severity());
    }
    return *this;
}

// Results are cleared before each run and again on failure, so a failed run never leaves partial
// results. The returned reference points into this object and changes with the next run.
CMultiVariant& CExpression::operator*() {
    m_results.clear();
    try {
        if (m_host == nullptr)
            fail(TAV_SITE("CExpression::operator*"), "Cannot execute expression '%1'.", m_text,
                 "No evaluator.");
        m_host->execute(m_results, m_tree);
    } catch (CException& e) {
        m_results.clear();
        e.push(_facade());
        fail(TAV_SITE("CExpression::operator*"), "Cannot execute expression '%1'.", m_text,
             "Expression does not evaluate.", e.severity());
    }
    return m_results;
}

// Only spaces are trimmed. ' [x] ' is not constant, while 'x', '[x' and a lone '[' are.
bool CExpression::isConstant(const std::string& text) {
    std::string copy = text;
    trim_left(copy, ' ');
    trim_right(copy, ' ');
    return !(!copy.empty() && copy.front() == '[' && copy.back() == ']');
}

// Only spaces may follow the closing bracket. For '[a] [b]' the first ']' closes the expression,
// and the '[' after it fails with the parts '[a]' and '[b]'.
void CExpression::_checkExtent(const std::string& text) {
    // The text starts with '[' after its blanks: isConstant() said so.
    const size_t open = text.find_first_not_of(' ');
    char openQuote = 0;
    // closing_bracket gives npos when the bracket is never closed. A set openQuote then picks the
    // unclosed-quote reason.
    const size_t close = closing_bracket(text, open, &openQuote);
    if (close == std::string::npos)
        raise(TAV_STATIC_SITE("CExpression::operator="), CMessage("Cannot parse expression '%1'.") << text,
              openQuote != 0 ? CMessage("A quote in the expression is not closed.")
                             : CMessage("No ']' closes the '[' that the expression starts with."));
    const size_t after = text.find_first_not_of(' ', close + 1);
    if (after == std::string::npos)
        return;
    raise(TAV_STATIC_SITE("CExpression::operator="), CMessage("Cannot parse expression '%1'.") << text,
          CMessage("The expression %1 ends at the ']' that closes it, before '%2'.")
              << text.substr(open, close + 1 - open) << text.substr(after));
}

// Two expressions are equal when their texts match and their compiled postfix token lists match
// token by token. A missing tree counts as an empty list. The size test comes first so the
// iterator over theirs stays in range.
bool CExpression::operator==(const CExpression& other) const {
    if (m_text != other.m_text)
        return false;
    static const CTokenList kNone;
    const CTokenList& mine = m_tree.get() != nullptr ? m_tree.get()->postfix() : kNone;
    const CTokenList& theirs = other.m_tree.get() != nullptr ? other.m_tree.get()->postfix() : kNone;
    if (mine.size() != theirs.size())
        return false;
    auto it = theirs.begin();
    for (const CToken& token : mine) {
        if (token != *it++)
            return false;
    }
    return true;
}

// A tree with no nodes counts as empty, just like no tree at all.
bool CExpression::isEmpty() const {
    return m_tree.get() == nullptr || m_tree.get()->size() == 0;
}

// Token strings are joined with no separator. With no tree the result is the empty string.
std::string CExpression::postfix() const {
    std::string text;
    if (m_tree.get() == nullptr)
        return text;
    for (const CToken& token : m_tree.get()->postfix())
        text += token.string();
    return text;
}

// Spaces are trimmed. A text already in double or single quotes is kept as it is, and anything
// else is wrapped in single quotes. A lone "'" is shorter than 2 characters, so it is wrapped.
std::string CExpression::_quote(const std::string& text) {
    std::string copy = text;
    trim_left(copy, ' ');
    trim_right(copy, ' ');
    // A lone '"' counts as starting and ending with a double quote.
    if (!copy.empty() && copy.front() == '"' && copy.back() == '"')
        return copy;
    if (copy.size() >= 2 && copy.front() == '\'' && copy.back() == '\'')
        return copy;
    return "'" + copy + "'";
}

// Returns null when there is no evaluator or the evaluator has no host. The result is pushed onto
// caught exceptions.
CIExceptionFacade* CExpression::_facade() const {
    if (m_host == nullptr || m_host->host() == nullptr)
        return nullptr;
    return m_host->host()->exceptionFacade();
}

} // namespace tav

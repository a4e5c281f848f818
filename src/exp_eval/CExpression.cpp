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
    raise(site, CMessage(message) << text, CMessage(reason), 0, severity);
}

/// Where the '[' a text starts with (after blanks) opens and where the ']' that closes it stands (npos
/// when none does), and the quote still open at the end (0 when none). Brackets pair up; single and
/// double quotes hide them, as the evaluator reads a quoted text as one literal.
struct Brackets {
    size_t open = std::string::npos;
    size_t close = std::string::npos;
    char openQuote = 0;
};

Brackets scanBrackets(const std::string& text) {
    Brackets found;
    found.open = text.find_first_not_of(' ');
    if (found.open == std::string::npos || text[found.open] != '[')
        return found;
    size_t depth = 0;
    for (size_t i = found.open; i < text.size(); ++i) {
        const char c = text[i];
        if (found.openQuote != 0) {
            if (c == found.openQuote)
                found.openQuote = 0;
            continue;
        }
        if (c == '"' || c == '\'')
            found.openQuote = c;
        else if (c == '[')
            ++depth;
        else if (c == ']' && --depth == 0) {
            found.close = i;
            return found;
        }
    }
    return found;
}

} // namespace

CExpression::CExpression(CExpEval* host) : m_host(host) {}

CExpression::CExpression(CExpEval* host, const std::string& text) : m_host(host) {
    *this = text;
}

CExpression::CExpression(const CExpression& other)
    : m_host(other.m_host), m_text(other.m_text), m_tree(other.m_tree) {}

CExpression& CExpression::operator=(const CExpression& other) {
    if (this == &other)
        return *this;
    m_host = other.m_host;
    m_text = other.m_text;
    m_tree = other.m_tree;
    return *this;
}

CExpression& CExpression::operator=(const std::string& text) {
    m_text = text;
    if (text.empty()) {
        m_tree = CSyntaxTreePtr();
        return *this;
    }
    if (!isConstant(text))
        _checkExtent(text);
    const std::string compiled = isConstant(text) ? _quote(text) : text;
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

bool CExpression::isConstant(const std::string& text) {
    std::string copy = text;
    trim_left(copy, ' ');
    trim_right(copy, ' ');
    return !(!copy.empty() && copy.front() == '[' && copy.back() == ']');
}

void CExpression::_checkExtent(const std::string& text) {
    const Brackets brackets = scanBrackets(text);
    if (brackets.close == std::string::npos)
        raise(TAV_STATIC_SITE("CExpression::operator="), CMessage("Cannot parse expression '%1'.") << text,
              brackets.openQuote != 0 ? CMessage("A quote in the expression is not closed.")
                                      : CMessage("No ']' closes the '[' that the expression starts with."));
    const size_t after = text.find_first_not_of(' ', brackets.close + 1);
    if (after == std::string::npos)
        return;
    raise(TAV_STATIC_SITE("CExpression::operator="), CMessage("Cannot parse expression '%1'.") << text,
          CMessage("The expression %1 ends at the ']' that closes it, before '%2'.")
              << text.substr(brackets.open, brackets.close + 1 - brackets.open) << text.substr(after));
}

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

bool CExpression::isEmpty() const {
    return m_tree.get() == nullptr || m_tree.get()->size() == 0;
}

std::string CExpression::postfix() const {
    std::string text;
    if (m_tree.get() == nullptr)
        return text;
    for (const CToken& token : m_tree.get()->postfix())
        text += token.string();
    return text;
}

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

CIExceptionFacade* CExpression::_facade() const {
    if (m_host == nullptr || m_host->host() == nullptr)
        return nullptr;
    return m_host->host()->exceptionFacade();
}

} // namespace tav

// COperator.cpp - one operator code of the expression language, its text, arity and precedence.
#include "exp_eval/COperator.h"

#include "standard/CThrowSite.h"

#include <cstring>

namespace tav {

namespace {

// Indexed by code; codes 5 and 10 share "-", and code 0's word is no operator text.
const char* const kTexts[COperator::kCount] = {
    "unknown", "$",  "$$", ":", "!", "-", "~",  "*",  "/", "+", "-", "<", "<=", ">",
    ">=",      "==", "!=", "&", "^", "|", "&&", "||", "?", "=", ",", "(", ")",
};

} // namespace

COperator::COperator(int32_t code) : m_code(code) {
    _checkValidity();
}

COperator::COperator(uint8_t code) : m_code(code) {
    _checkValidity();
}

COperator::COperator(const std::string& text) {
    *this = text;
}

COperator& COperator::operator=(uint8_t code) {
    COperator checked(code);
    m_code = checked.m_code;
    return *this;
}

COperator& COperator::operator=(const std::string& text) {
    // Subtraction before unary minus, so that "-" reads as 10; "unknown" and "$$" are never read from text.
    for (int32_t code = 1; code < kCount; ++code) {
        if (code == ReservedWord || code == Negate)
            continue;
        if (text == kTexts[code]) {
            m_code = code;
            return *this;
        }
    }
    raise(TAV_SITE("COperator::operator="), CMessage("Cannot assign operator from text '%1'.") << text,
          CMessage("Illegal value."));
}

void COperator::_checkValidity() const {
    if (m_code < 0 || m_code >= kCount)
        raise(TAV_SITE("COperator::_checkValidity"),
              CMessage("Cannot set variant operator type '%1'.") << m_code, CMessage("Illegal value."));
}

std::string COperator::string() const {
    if (m_code < 0 || m_code >= kCount)
        return kTexts[Unknown];
    return kTexts[m_code];
}

bool COperator::isBinary() const {
    switch (m_code) {
    case Unknown:
    case Function:
    case ReservedWord:
    case Not:
    case Negate:
    case Invert:
    case OpenParen:
    case CloseParen:
        return false;
    default:
        return m_code > 0 && m_code < kCount;
    }
}

bool COperator::matches(const std::string& text, size_t position, const char* operatorText) {
    const size_t length = std::strlen(operatorText);
    if (position > text.size() || length > text.size() - position)
        return false;
    return text.compare(position, length, operatorText) == 0;
}

} // namespace tav

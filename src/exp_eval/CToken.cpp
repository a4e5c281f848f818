// CToken.cpp - one element of an expression's postfix form: an operand value or an operator.
#include "exp_eval/CToken.h"

bool CToken::operator==(const CToken& other) const {
    if (isOperator() != other.isOperator())
        return false;
    if (isOperator())
        return m_operator == other.m_operator;
    return m_operand == other.m_operand;
}

std::string CToken::string() const {
    if (isOperator())
        return m_operator.string();
    return m_operand.string();
}

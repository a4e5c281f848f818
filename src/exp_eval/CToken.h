// CToken.h - one element of an expression's postfix form: an operand value or an operator.
#pragma once

#include "exp_eval/COperator.h"
#include "standard/CVariant.h"

#include <cstdint>
#include <list>
#include <string>

/// One element of the postfix form that the parser produces and the tree builder consumes.
class CToken {
public:
    enum EKind : int32_t { Empty = 0, Operator = 1, Operand = 2 };

    CToken() = default;
    CToken(const tav::CVariant& operand) : m_kind(Operand), m_operand(operand) {}
    CToken(const tav::COperator& op) : m_kind(Operator), m_operator(op) {}
    CToken(const CToken&) = default;
    CToken& operator=(const CToken&) = default;
    virtual ~CToken() = default;

    int32_t kind() const { return m_kind; }
    bool isOperator() const { return m_kind == Operator; }
    const tav::CVariant& getOperand() const { return m_operand; }
    const tav::COperator& getOperator() const { return m_operator; }

    /// Operator tokens compare their codes, operand tokens their values (the right one converted to the
    /// left one's type, which can throw); an operator token never equals an operand token.
    bool operator==(const CToken& other) const;
    bool operator!=(const CToken& other) const { return !(*this == other); }

    /// The operator's text, or the operand's text.
    std::string string() const;

private:
    int32_t m_kind = Empty;
    tav::CVariant m_operand;
    tav::COperator m_operator;
};

/// The postfix form of an expression, appended at the back and walked from the front.
using CTokenList = std::list<CToken>;

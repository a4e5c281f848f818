// COperator.h - one operator code of the expression language, its text, arity and precedence.
#pragma once

#include <cstdint>
#include <string>

namespace tav {

/// An operator of the expression language. The code is at the same time the precedence (a lower code
/// binds tighter) and the selector of the syntax-tree node that the tree builder makes, so every way of
/// setting it checks it to lie in 0..26.
class COperator {
public:
    enum ECode : int32_t {
        Unknown = 0,
        Function = 1,
        ReservedWord = 2,
        Colon = 3,
        Not = 4,
        Negate = 5,
        Invert = 6,
        Multiply = 7,
        Divide = 8,
        Add = 9,
        Subtract = 10,
        Less = 11,
        LessEqual = 12,
        Greater = 13,
        GreaterEqual = 14,
        Equal = 15,
        NotEqual = 16,
        BitAnd = 17,
        BitXor = 18,
        BitOr = 19,
        And = 20,
        Or = 21,
        Conditional = 22,
        Assign = 23,
        Comma = 24,
        OpenParen = 25,
        CloseParen = 26,
    };

    static constexpr int32_t kCount = 27;

    COperator() = default;
    /// Throws unless 0 <= code <= 26.
    COperator(int32_t code);
    /// Keeps the low 8 bits of the argument, then checks them.
    COperator(uint8_t code);
    /// The code whose text equals the whole text ("-" gives subtraction); throws for any other text.
    explicit COperator(const std::string& text);

    COperator& operator=(uint8_t code);
    /// Sets the code whose text equals the whole text; a refused text keeps the previous code.
    COperator& operator=(const std::string& text);

    /// Throws unless the held code lies in 0..26.
    void _checkValidity() const;

    int32_t value() const { return m_code; }
    /// The code's text; "unknown" for code 0 and for any code outside the list.
    std::string string() const;
    /// Whether the operator takes two operands.
    bool isBinary() const;

    bool operator<(const COperator& other) const { return m_code < other.m_code; }
    bool operator<=(const COperator& other) const { return m_code <= other.m_code; }
    bool operator>(const COperator& other) const { return m_code > other.m_code; }
    bool operator>=(const COperator& other) const { return m_code >= other.m_code; }
    bool operator==(const COperator& other) const { return m_code == other.m_code; }
    bool operator!=(const COperator& other) const { return m_code != other.m_code; }

    /// Whether the text at the position starts with exactly the operator text; a shorter remainder at the
    /// end of the text never matches.
    static bool matches(const std::string& text, size_t position, const char* operatorText);

private:
    int32_t m_code = Unknown;
};

} // namespace tav

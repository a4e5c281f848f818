// CExpressionIO.h - codec of expression options: evaluated and encoded as the defined type on output.
#pragma once

#include "dhcp_base/CAbstractIO.h"
#include "exp_eval/CExpression.h"
#include "standard/CVariant.h"

#include <cstdint>
#include <string>
#include <vector>

namespace tav {

/// The codec of options whose value was given as a bracketed expression. The option keeps the
/// expression, never a value: each time it is written the expression is evaluated, every result is
/// converted to the data type of the option's definition and written exactly as an option of that type
/// holding the result would write its value. Results of unknown type write nothing; when no result is
/// written the whole option, header included, is left out. Expression options cannot be read from
/// binary data. Text: the expressions' source texts joined by ", "; JSON: each one quoted and escaped.
class CExpressionIO : public CAbstractIO {
public:
    using Values = std::vector<CExpression>;

    explicit CExpressionIO(CDHCPContext* context) : CAbstractIO(context) {}
    ~CExpressionIO() override = default;

    /// Always throws: an expression has no binary form.
    virtual const uint8_t* fullInput(const uint8_t* source, uint32_t available, uint32_t& tag, Values& values,
                                     COption* option, COptionInputContext* context);
    /// Always throws: an expression has no binary form.
    virtual const uint8_t* valueInput(const uint8_t* source, uint32_t length, Values& values, COption* option,
                                      COptionInputContext* context);
    virtual uint8_t* fullOutput(uint8_t* destination, uint32_t available, uint32_t tag, Values& values,
                                COption* option, COptionOutputContext* context);
    /// Sets the output context's skip flag and clears it after each result written, so that the caller
    /// can tell an option that wrote nothing.
    virtual uint8_t* valueOutput(uint8_t* destination, uint32_t available, Values& values, COption* option,
                                 COptionOutputContext* context);
    /// A nominal figure: 1 when there is an expression, else 0.
    virtual uint32_t valueLength(const Values& values, const COption* option) const;
    virtual std::string string(const Values& values, const COption* option, bool json) const;
    /// Appends one expression compiled from the whole text (the JSON form unquoted and unescaped first)
    /// and makes the option's own definition an expression one.
    virtual bool set(std::string text, Values& values, COption* option, COptionInputContext* context,
                     bool json);

    /// Converts the value in place to the value type that options of the type hold; a type without
    /// such a value type throws (severity warning).
    void coerceType(int32_t type, CVariant& value) const;
};

} // namespace tav

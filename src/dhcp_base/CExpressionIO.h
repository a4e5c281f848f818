// CExpressionIO.h - codec of expression options: evaluated and encoded as the defined type on output.
#pragma once

#include "dhcp_base/CValueIO.h"
#include "exp_eval/CExpression.h"
#include "standard/CGeneralPtr.h"
#include "standard/CVariant.h"

#include <cstdint>
#include <string>
#include <vector>

namespace tav {

/// The codec of options whose value was given as a bracketed expression. The option keeps the
/// expression, never a value: each time it is written the expression is evaluated, every result is
/// converted to the data type of the option's definition and written exactly as an option of that type
/// holding the result would write its value; a number is refused where its field cannot hold it, and an
/// address or endpoint, which keeps its own family, where its definition does not take that family.
/// Results of unknown type write nothing; when no result is written the whole option, header included,
/// is left out. Expression options cannot be read from binary data. Text: the expressions' source texts
/// joined by ", "; JSON: each one quoted and escaped.
class CExpressionIO : public CValueIO<CExpression> {
public:
    explicit CExpressionIO(CDHCPContext* context) : CValueIO(context) {}
    ~CExpressionIO() override = default;

    /// Always throws: an expression has no binary form.
    const uint8_t* fullInput(const uint8_t* source, uint32_t available, uint32_t& tag, Values& values,
                             COption* option, COptionInputContext* context) override;
    /// Always throws: an expression has no binary form.
    const uint8_t* valueInput(const uint8_t* source, uint32_t length, Values& values, COption* option,
                              COptionInputContext* context) override;
    /// The results written by the road a typed value of the definition takes (its header, its split, the
    /// form of its SNMP objects), worked out once; no TLV at all where no result is written.
    uint8_t* fullOutput(uint8_t* destination, uint32_t available, uint32_t tag, Values& values,
                        COption* option, COptionOutputContext* context) override;
    uint8_t* valueOutput(uint8_t* destination, uint32_t available, Values& values, COption* option,
                         COptionOutputContext* context) override;
    /// A nominal figure: 1 when there is an expression, else 0.
    uint32_t valueLength(const Values& values, const COption* option) const override;
    std::string string(const Values& values, const COption* option, bool json) const override;
    /// Appends one expression compiled from the whole text (the JSON form unquoted and unescaped first)
    /// and makes the option's own definition an expression one.
    bool set(std::string text, Values& values, COption* option, COptionInputContext* context,
             bool json) override;

    /// The results of the option's expressions in order, each converted to the type of the definition
    /// the option stands for (the lookup's, given back in defined); results of unknown type are left
    /// out. A result that does not convert throws ("Cannot evaluate expression '[x]' for option 3." /
    /// "Cannot coerce value 'x' to type 'ipaddress'."), and so does a number its field cannot hold,
    /// which cut to the field would be another number ("Cannot evaluate expression '[300]' for option
    /// 18." / "Result 300 does not fit the 1-byte field, which holds -128 to 255; MaxCPE takes 1 to 254.").
    /// A number the field holds outside the definition's range is the check's to list, as a typed one is.
    /// An address keeps its family, and is refused where the definition does not take it as the value's
    /// address of that place, as a typed one is ("Result 10.0.0.1 is an IPv4 address; ReceiverIpv6Address
    /// takes IPv6 addresses only.", "Result ::1 is a second address; X takes one address, IPv4 or IPv6.");
    /// so is an endpoint of the other family than the protocol's ("Result [::1]:80 is an IPv6 endpoint; X
    /// takes IPv4 endpoints only."), a text naming one as a typed one is read, a host name by its address
    /// of the protocol's family.
    std::vector<CVariant> results(Values& values, const COption* option,
                                  CGeneralPtr<COptionAttributes>& defined) const;
    /// The options that write what results() gave (the results and the definition), one per result in
    /// order: an option of the defined type holding the result, whose value bytes are the bytes the
    /// expression writes for it. The writer writes through them, one after another into the one value
    /// (writeValue()), so whoever measures what they write together measures what the file holds.
    std::vector<CGeneralPtr<COption>> writers(const std::vector<CVariant>& results, COption* option,
                                              const CGeneralPtr<COptionAttributes>& defined) const;
    /// Writes the writers' value bytes one after another: the option's one value, as valueOutput() writes
    /// it.
    static uint8_t* writeValue(const std::vector<CGeneralPtr<COption>>& writers, uint8_t* destination,
                               uint32_t available, COptionOutputContext* context);

    /// Converts the value in place to the value type that options of the type hold; a type without
    /// such a value type throws (severity warning).
    void coerceType(int32_t type, CVariant& value) const;
};

} // namespace tav

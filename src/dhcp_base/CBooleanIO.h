// CBooleanIO.h - codec of boolean options: one byte per truth value, "true" and "false" in text.
#pragma once

#include "dhcp_base/CAbstractIO.h"

#include <cstdint>
#include <string>
#include <vector>

namespace tav {

/// The codec of boolean options. On the wire each value is one byte, 01 or 00, preceded by the number 1
/// in "len_prefix_width" bytes when that setting is not 0; any byte other than 00 reads as true. Text:
/// "true" and "false" joined by ", ", quoted in the JSON form only; reading accepts any letter case.
class CBooleanIO : public CAbstractIO {
public:
    using Values = std::vector<bool>;

    explicit CBooleanIO(CDHCPContext* context) : CAbstractIO(context) {}
    ~CBooleanIO() override = default;

    virtual const uint8_t* fullInput(const uint8_t* source, uint32_t available, uint32_t& tag, Values& values,
                                     COption* option, COptionInputContext* context);
    /// A zero length throws; otherwise every whole item of the value is read.
    virtual const uint8_t* valueInput(const uint8_t* source, uint32_t length, Values& values, COption* option,
                                      COptionInputContext* context);
    virtual uint8_t* fullOutput(uint8_t* destination, uint32_t available, uint32_t tag, Values& values,
                                COption* option, COptionOutputContext* context);
    virtual uint8_t* valueOutput(uint8_t* destination, uint32_t available, Values& values, COption* option,
                                 COptionOutputContext* context);
    /// One byte plus the prefix per value.
    virtual uint32_t valueLength(const Values& values, const COption* option) const;
    virtual std::string string(const Values& values, const COption* option, bool json) const;
    /// Appends one value per piece; a piece other than true or false throws, the values before it
    /// staying.
    virtual bool set(std::string text, Values& values, COption* option, COptionInputContext* context,
                     bool json);
};

} // namespace tav

// CBooleanIO.h - codec of boolean options: one byte per truth value, "true" and "false" in text.
#pragma once

#include "dhcp_base/CValueIO.h"

#include <cstdint>
#include <string>

namespace tav {

/// The codec of boolean options. On the wire each value is one byte, 01 or 00, preceded by the number 1
/// in "len_prefix_width" bytes when that setting is not 0; any byte other than 00 reads as true. Text:
/// "true" and "false" joined by ", ", quoted in the JSON form only; reading accepts any letter case.
class CBooleanIO : public CValueIO<bool> {
public:
    explicit CBooleanIO(CDHCPContext* context) : CValueIO(context) {}
    ~CBooleanIO() override = default;

    /// A zero length throws; otherwise every whole item of the value is read.
    const uint8_t* valueInput(const uint8_t* source, uint32_t length, Values& values, COption* option,
                              COptionInputContext* context) override;
    uint8_t* valueOutput(uint8_t* destination, uint32_t available, Values& values, COption* option,
                         COptionOutputContext* context) override;
    /// One byte plus the prefix per value.
    uint32_t valueLength(const Values& values, const COption* option) const override;
    std::string string(const Values& values, const COption* option, bool json) const override;
    /// Appends one value per piece; a piece other than true or false throws, the values before it
    /// staying.
    bool set(std::string text, Values& values, COption* option, COptionInputContext* context,
             bool json) override;
};

} // namespace tav

// CTimeTIO.h - codec of time options: 32-bit big-endian seconds, "infinite" for -1.
#pragma once

#include "dhcp_base/CValueIO.h"
#include "standard/CTimeT.h"

#include <cstdint>
#include <string>

namespace tav {

/// The codec of time options (lease times, timeouts). Each value is 4 bytes of seconds, big-endian;
/// infinite (-1) is FF FF FF FF. Bytes read back as unsigned seconds, so FF FF FF FF is 4294967295
/// seconds and writes the same bytes again. The header of a time option never has a type field on
/// input. Text: "infinite" or signed decimal seconds joined by ", ", quoted in the JSON form only.
class CTimeTIO : public CValueIO<CTimeT> {
public:
    explicit CTimeTIO(CDHCPContext* context) : CValueIO(context) {}
    ~CTimeTIO() override = default;

    /// A value that is empty or no whole number of 4-byte fields throws.
    const uint8_t* valueInput(const uint8_t* source, uint32_t length, Values& values, COption* option,
                              COptionInputContext* context) override;
    /// A time outside -1..4294967295 throws, writing nothing: its low 32 bits would be another time.
    uint8_t* valueOutput(uint8_t* destination, uint32_t available, Values& values, COption* option,
                         COptionOutputContext* context) override;
    uint32_t valueLength(const Values& values, const COption* option) const override;
    std::string string(const Values& values, const COption* option, bool json) const override;
    /// Appends one time per piece: "infinite" gives -1, anything else is read whole as a signed number,
    /// as the integer kinds read theirs (0x hexadecimal, a leading 0 octal). A piece that is no number as
    /// a whole (no digit, characters after the digits, an 8 or 9 after a leading 0) is refused as "'%1'
    /// is not a number.", a time outside -1..4294967295 as "Time %1 does not fit 32 bits.": read in
    /// part or cut, either would silently change the document. A refusal appends none of the text's
    /// times.
    bool set(std::string text, Values& values, COption* option, COptionInputContext* context,
             bool json) override;

protected:
    /// The header of a time option never has a type field on input.
    bool _typeFieldOnInput() const override { return false; }
};

} // namespace tav

// CProtoControlIO.h - codec of control options: the tag alone (pad, end of data), no value.
#pragma once

#include "dhcp_base/CAbstractIO.h"

#include <cstdint>
#include <string>
#include <vector>

namespace tav {

/// The codec of control options such as the pad and the end-of-data marker: the option is its tag in
/// the protocol's tag width (also under a subencoded parent), followed by a zero length field when
/// "len_prefix_width" is not 0. It is written whenever it is reached, holds no values and prints the
/// empty text; the empty text is also the only text it accepts, which is how documents save it.
class CProtoControlIO : public CAbstractIO {
public:
    using Values = std::vector<unsigned char>;

    explicit CProtoControlIO(CDHCPContext* context) : CAbstractIO(context) {}
    ~CProtoControlIO() override = default;

    /// Reads the tag and, with a length field, the length, and returns the position after them. A length
    /// other than 0 is refused: a control option holds no value, and the bytes it announces would
    /// otherwise be either read as the next option or dropped unseen.
    virtual const uint8_t* fullInput(const uint8_t* source, uint32_t available, uint32_t& tag, Values& values,
                                     COption* option, COptionInputContext* context);
    /// Consumes nothing.
    virtual const uint8_t* valueInput(const uint8_t* source, uint32_t length, Values& values, COption* option,
                                      COptionInputContext* context);
    /// Writes the tag (and a zero length field); a tag that does not fit the tag field throws.
    virtual uint8_t* fullOutput(uint8_t* destination, uint32_t available, uint32_t tag, Values& values,
                                COption* option, COptionOutputContext* context);
    /// Writes nothing.
    virtual uint8_t* valueOutput(uint8_t* destination, uint32_t available, Values& values, COption* option,
                                 COptionOutputContext* context);
    virtual uint32_t valueLength(const Values& values, const COption* option) const;
    /// The bytes fullOutput writes although the value is empty: the tag and the zero length field.
    uint32_t fullLength(const COption* option) const;
    virtual std::string string(const Values& values, const COption* option, bool json) const;
    /// Accepts the empty text and changes nothing; any other text throws.
    virtual bool set(std::string text, Values& values, COption* option, COptionInputContext* context,
                     bool json);
};

} // namespace tav

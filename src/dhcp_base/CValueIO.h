// CValueIO.h - base of the codecs whose option holds a list of values of one type: the TLV around them.
#pragma once

#include "dhcp_base/CAbstractIO.h"

#include <cstdint>
#include <string>
#include <vector>

namespace tav {

/// The codec operations of an option kind whose values are T, and what most of those kinds share: the
/// whole TLV is read as its header followed by the value (valueInput on the bytes its length announces),
/// and written as the header, the value (valueOutput) and its length, split where one length field
/// cannot announce it. A kind whose TLV differs overrides fullInput or fullOutput.
template <class T> class CValueIO : public CAbstractIO {
public:
    using Values = std::vector<T>;

    explicit CValueIO(CDHCPContext* context) : CAbstractIO(context) {}
    ~CValueIO() override = default;

    /// Reads the header with the widths under the option's parent and hands the value to valueInput;
    /// returns the end of the TLV as its length announced it. A length beyond the bytes left throws
    /// "Cannot decode option %1." / "Payload length out of bounds.".
    virtual const uint8_t* fullInput(const uint8_t* source, uint32_t available, uint32_t& tag, Values& values,
                                     COption* option, COptionInputContext* context) {
        return _fullInput(source, available, tag, option, _typeFieldOnInput(), "CValueIO::fullInput",
                          [&](const uint8_t* value, uint32_t length) {
                              return valueInput(value, length, values, option, context);
                          });
    }
    /// Appends the values read from length bytes at the source; returns the position after them.
    virtual const uint8_t* valueInput(const uint8_t* source, uint32_t length, Values& values, COption* option,
                                      COptionInputContext* context) = 0;
    /// Writes the option's whole TLV; nothing when the value has no bytes.
    virtual uint8_t* fullOutput(uint8_t* destination, uint32_t available, uint32_t tag, Values& values,
                                COption* option, COptionOutputContext* context) {
        return _fullOutput(
            destination, available, tag, valueLength(values, option), option, context,
            [&](uint8_t* value, uint32_t room) { return valueOutput(value, room, values, option, context); });
    }
    /// Writes the value alone; returns the position after it.
    virtual uint8_t* valueOutput(uint8_t* destination, uint32_t available, Values& values, COption* option,
                                 COptionOutputContext* context) = 0;
    /// The bytes valueOutput writes, or a figure that reserves room for them.
    virtual uint32_t valueLength(const Values& values, const COption* option) const = 0;
    /// The text form, or with json the JSON form, of the values.
    virtual std::string string(const Values& values, const COption* option, bool json) const = 0;
    /// Appends the values the text (or JSON) form gives.
    virtual bool set(std::string text, Values& values, COption* option, COptionInputContext* context,
                     bool json) = 0;

protected:
    /// Whether a type field, where the definition asks for one, precedes the value on input.
    virtual bool _typeFieldOnInput() const { return true; }

    /// The values' texts joined by ", ", each as text(value) gives it.
    template <class Text> static std::string _joined(const Values& values, Text text) {
        std::string joined;
        for (size_t i = 0; i < values.size(); ++i) {
            if (i > 0)
                joined += ", ";
            joined += text(values[i]);
        }
        return joined;
    }
    /// A value's word as the text form writes it: bare, in double quotes in the JSON form.
    static std::string _quotedInJson(const std::string& word, bool json) {
        return json ? "\"" + word + "\"" : word;
    }
};

} // namespace tav

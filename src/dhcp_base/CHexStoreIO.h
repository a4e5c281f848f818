// CHexStoreIO.h - codec of byte-sequence options: raw bytes, optionally length-prefixed; hex text.
#pragma once

#include "dhcp_base/CAbstractIO.h"
#include "dhcp_base/COption.h"
#include "standard/CByteCursor.h"
#include "standard/CHexStore.h"
#include "standard/tav_text.h"

#include <cstdint>
#include <cstring>
#include <string>
#include <vector>

namespace tav {

/// The codec of byte-sequence options (MAC addresses, keys, digests, opaque data). With the element
/// setting "len_prefix_width" P = 0 the values' bytes follow each other and read back as one sequence;
/// with P of 1 to 4 each value is preceded by its byte count in P bytes. Text: each value as its hex
/// text, values joined by ", ", each in double quotes in the JSON form only.
template <class H> class CHexStoreIO final : public CAbstractIO {
public:
    using Values = std::vector<H>;

    explicit CHexStoreIO(CDHCPContext* context) : CAbstractIO(context) {}
    ~CHexStoreIO() override = default;

    virtual const uint8_t* fullInput(const uint8_t* source, uint32_t available, uint32_t& tag, Values& values,
                                     COption* option, COptionInputContext* context) {
        return _fullInput(source, available, tag, option, true, "CHexStoreIO::fullInput",
                          [&](const uint8_t* value, uint32_t length) {
                              return valueInput(value, length, values, option, context);
                          });
    }

    /// Without a prefix the value is its bytes, written back as they were read.
    const char* notHeldReason(COption& option, const COption::ReadTlv& read) const override {
        if (_prefixWidth(&option) == 0 && !_hasTypeFields(option))
            return nullptr;
        return CAbstractIO::notHeldReason(option, read);
    }

    /// With a prefix, items are read while they lie wholly within the value; an item that would reach
    /// past its end is not stored and ends the decoding. The result is always the end of the value.
    virtual const uint8_t* valueInput(const uint8_t* source, uint32_t length, Values& values, COption* option,
                                      COptionInputContext*) {
        const uint32_t prefix = _prefixWidth(option);
        if (prefix == 0) {
            values.push_back(H(source, length, "-"));
            return source + length;
        }
        CByteCursor cursor(source, length);
        while (cursor.remaining() > 0) {
            if (prefix > cursor.remaining())
                break;
            const uint32_t count = get32bitFromPtr(cursor.position(), prefix);
            cursor.trySkip(prefix);
            const uint8_t* bytes = cursor.position();
            if (!cursor.trySkip(count))
                break;
            values.push_back(H(bytes, count, "-"));
        }
        return source + length;
    }

    /// An option without value bytes is written as its tag with length 0.
    /// Inline where the option calls it: the whole way from an option to its TLV is one function.
    [[gnu::always_inline]] virtual uint8_t* fullOutput(uint8_t* destination, uint32_t available, uint32_t tag,
                                                       Values& values, COption* option,
                                                       COptionOutputContext* context) {
        const uint32_t length = valueLength(values, option);
        if (length == 0)
            return _emptyOutput(destination, available, tag, option);
        return _fullOutput(
            destination, available, tag, length, option, context,
            [&](uint8_t* value, uint32_t room) { return valueOutput(value, room, values, option, context); });
    }

    /// A value longer than its prefix can count throws rather than writing the count's low-order bytes.
    virtual uint8_t* valueOutput(uint8_t* destination, uint32_t available, Values& values, COption* option,
                                 COptionOutputContext*) {
        if (available < valueLength(values, option))
            _throwOutputTooSmall("CHexStoreIO::valueOutput", option, destination);
        const uint32_t prefix = _prefixWidth(option);
        uint8_t* position = destination;
        for (const H& value : values) {
            position = _writePrefix("CHexStoreIO::valueOutput", position, value.size(), prefix, option);
            if (value.size() > 0)
                std::memcpy(position, value.data(), value.size());
            position += value.size();
        }
        return position;
    }

    /// The byte counts plus one prefix per value; saturates where the sum would not fit 32 bits.
    virtual uint32_t valueLength(const Values& values, const COption* option) const {
        const uint64_t prefix = _prefixWidth(option);
        uint64_t length = 0;
        for (const H& value : values)
            length += value.size() + prefix;
        return length > 0xFFFFFFFFu ? 0xFFFFFFFFu : static_cast<uint32_t>(length);
    }

    virtual std::string string(const Values& values, const COption*, bool json) const {
        std::string text;
        for (size_t i = 0; i < values.size(); ++i) {
            if (i > 0)
                text += ", ";
            const std::string bytes = values[i].string();
            // An empty value among others is written in quotes: bare, it would be lost to the blanks
            // and the comma around it when the line is read again.
            text += json || (bytes.empty() && values.size() > 1) ? "\"" + bytes + "\"" : bytes;
        }
        return text;
    }

    /// Appends one value per comma-separated piece; a piece that is not hex text throws "Cannot set
    /// value '%1' for option %2." with the byte sequence's own reason, the values before it staying.
    virtual bool set(std::string text, Values& values, COption* option, COptionInputContext*, bool) {
        std::vector<std::string> pieces;
        split(text, pieces, ',', '"');
        for (const std::string& piece : pieces) {
            try {
                values.push_back(H(unquote(piece), "-"));
            } catch (CException& e) {
                refuseText(text, _typedName(option), e.reason(),
                           _site(__FILE__, __LINE__, "CHexStoreIO::set"));
            }
        }
        return true;
    }

private:
    static uint32_t _prefixWidth(const COption* option) {
        return option != nullptr ? option->attributes().elementAttributes().lenPrefixWidth() : 0;
    }
};

} // namespace tav

// CNumericIO.h - codec of the integer option kinds: W-byte big-endian numbers, decimal text.
#pragma once

#include "dhcp_base/CAbstractIO.h"
#include "dhcp_base/CIntegerRange.h"
#include "dhcp_base/COption.h"
#include "standard/CByteCursor.h"
#include "standard/CByteOrderConversion.h"
#include "standard/tav_text.h"

#include <cstdint>
#include <string>
#include <vector>

namespace tav {

/// What a piece of numeric text holds.
enum class NumericText {
    Number,     ///< a number that fits the field
    NotANumber, ///< no digits, or characters after them ("3x")
    OctalDigit, ///< a leading 0 (octal) followed by 8 or 9 ("09")
    OutOfRange, ///< a number the field cannot hold
};

/// Reads the whole text as an integer of a field of width bytes with CIntegerRange's reader, refusing a
/// value outside the field. A field holds its unsigned numbers and, negative, their two's complements
/// (-1 for all ones), so value receives the number's low-order width bytes.
NumericText readNumericText(const std::string& text, uint32_t width, uint64_t& value);

/// The low-order width bytes of a number the field of width bytes holds (-1 is all ones).
uint64_t fieldBits(const CIntegerRange::Number& n, uint32_t width);

/// The decimal text of a stored value of width bytes: values up to 4 bytes as 32-bit numbers, 8-byte
/// values as 64-bit ones, each two's-complement signed when isSigned is set.
std::string printNumericValue(uint64_t value, uint32_t width, bool isSigned);

/// The decimal text of a stored value of width bytes typed as a negative number: its two's complement.
std::string printNegative(uint64_t value, uint32_t width);

/// The codec of the integer kinds: T is the stored type, W the bytes of one value on the wire (a 3-byte
/// value is kept in 32 bits and written as its low-order three bytes). No prefixes, no count; the text
/// is the decimal numbers joined by ", ", never quoted. The element setting "signed" changes only the
/// text form. Final, so that its full output calls the value writer directly: it runs once per TLV.
template <class T, uint32_t W> class CNumericIO final : public CAbstractIO {
    static_assert(W >= 1 && W <= 8 && W <= sizeof(T), "a value's wire width fits its stored type");

public:
    using Values = std::vector<T>;

    explicit CNumericIO(CDHCPContext* context) : CAbstractIO(context) {}
    ~CNumericIO() override = default;

    uint32_t width() const { return W; }

    /// W bytes per value; saturates where the count would not fit 32 bits, so that no buffer holds it.
    uint32_t valueLength(const Values& values, const COption*) const {
        const uint64_t length = uint64_t{W} * values.size();
        return length > 0xFFFFFFFFu ? 0xFFFFFFFFu : static_cast<uint32_t>(length);
    }

    /// A reading that succeeds took whole values of W bytes each, which write back as they were read.
    const char* notHeldReason(COption& option, const COption::ReadTlv& read) const override {
        return _hasTypeFields(option) ? CAbstractIO::notHeldReason(option, read) : nullptr;
    }

    /// Numbers never read a type field, whatever the definition says.
    virtual const uint8_t* fullInput(const uint8_t* source, uint32_t available, uint32_t& tag, Values& values,
                                     COption* option, COptionInputContext* context) {
        return _fullInput(source, available, tag, option, false, "CNumericIO::fullInput",
                          [&](const uint8_t* value, uint32_t length) {
                              return valueInput(value, length, values, option, context);
                          });
    }

    /// Appends length / W values; a length that is not a positive multiple of W throws before anything
    /// is appended.
    virtual const uint8_t* valueInput(const uint8_t* source, uint32_t length, Values& values, COption* option,
                                      COptionInputContext*) {
        if (length < W || length % W != 0)
            _throwTooShort("CNumericIO::fullInput", option, _wholeElements(length, W), source, length);
        CByteCursor cursor(source, length);
        uint64_t value = 0;
        while (cursor.tryReadNumber(W, value))
            values.push_back(static_cast<T>(value));
        return source + length;
    }

    /// Inline where the option calls it: the whole way from an option to its TLV is one function.
    [[gnu::always_inline]] virtual uint8_t* fullOutput(uint8_t* destination, uint32_t available, uint32_t tag,
                                                       Values& values, COption* option,
                                                       COptionOutputContext* context) {
        return _fullOutput(
            destination, available, tag, valueLength(values, option), option, context,
            [&](uint8_t* value, uint32_t room) { return _writeValues(value, room, values, option); });
    }

    virtual uint8_t* valueOutput(uint8_t* destination, uint32_t available, Values& values, COption* option,
                                 COptionOutputContext*) {
        return _writeValues(destination, available, values, option);
    }

    /// A value typed as a negative number prints as typed; every other as the definition's signedness
    /// reads its bits.
    virtual std::string string(const Values& values, const COption* option, bool) const {
        const bool isSigned = option != nullptr && option->attributes().elementAttributes().isSigned();
        std::string text;
        auto negative = m_negative.begin();
        for (size_t i = 0; i < values.size(); ++i) {
            if (!text.empty())
                text += ", ";
            const uint64_t bits = static_cast<uint64_t>(values[i]);
            const bool typedNegative = negative != m_negative.end() && *negative == i;
            if (typedNegative)
                ++negative;
            text += typedNegative ? printNegative(bits, W) : printNumericValue(bits, W, isSigned);
        }
        return text;
    }

    /// Appends one value per comma-separated piece. A piece that is not wholly a number, or whose
    /// value the field cannot hold, would change the document without a word if it were cut or wrapped,
    /// so it is refused and nothing is appended. A value the field holds but the definition's range does
    /// not is kept, so that every document the program wrote opens again; the check before a boot file
    /// is written lists it. A negative number is written as its two's complement, and its text stays
    /// the number typed: -1 of a field without sign is listed as -1, not as the 255 its byte reads as.
    virtual bool set(std::string text, Values& values, COption* option, COptionInputContext*, bool) {
        std::vector<std::string> pieces;
        split(text, pieces, ',', '"');
        const CIntegerRange field = CIntegerRange::ofField(W);
        Values read;
        std::vector<uint32_t> negative;
        for (const std::string& piece : pieces) {
            const std::string number = unquote(piece);
            CIntegerRange::Number n;
            const CIntegerRange::Reading reading = CIntegerRange::read(number, n);
            if (reading != CIntegerRange::Reading::Number || !field.holds(n))
                _refuse(option, number, reading);
            if (n.negative)
                negative.push_back(static_cast<uint32_t>(values.size() + read.size()));
            read.push_back(static_cast<T>(fieldBits(n, W)));
        }
        values.insert(values.end(), read.begin(), read.end());
        m_negative.insert(m_negative.end(), negative.begin(), negative.end());
        return true;
    }

    /// The values typed as negative numbers go with the values they belong to.
    void forgetTypedForm() { m_negative.clear(); }
    void copyTypedForm(const CNumericIO& other) { m_negative = other.m_negative; }

private:
    [[noreturn]] void _refuse(const COption* option, const std::string& number,
                              CIntegerRange::Reading reading) const {
        const bool outside =
            reading == CIntegerRange::Reading::Number || reading == CIntegerRange::Reading::TooLarge;
        CMessage reason("'%1' is not a number.", "dhcp_base");
        if (reading == CIntegerRange::Reading::OctalDigit)
            reason = CMessage("'%1' is not a number: a leading 0 makes it octal.", "dhcp_base");
        reason << number;
        // A number the field holds opens whatever the definition takes, so the field is the reason; where
        // the definition narrows the range, its own range says what to write instead.
        if (outside) {
            const bool narrowed = option != nullptr && CIntegerRange::isNarrowed(option->attributes());
            reason = CIntegerRange::beyondField("Value '" + number + "'", W,
                                                narrowed ? &option->attributes() : nullptr);
        }
        raise(_site(__FILE__, __LINE__, "CNumericIO::set"),
              CMessage("Cannot set value of option %1.", "dhcp_base") << _typedName(option), reason);
    }

    /// The values big-endian, W bytes each. Inline in both writers: the full output runs it once per TLV.
    [[gnu::always_inline]] uint8_t* _writeValues(uint8_t* destination, uint32_t available,
                                                 const Values& values, const COption* option) const {
        if (available < valueLength(values, option))
            _throwOutputTooSmall("CNumericIO::valueOutput", option, destination);
        uint8_t* position = destination;
        for (const T& value : values)
            position = CByteOrderConversion::writeBigEndian(position, static_cast<uint64_t>(value), W);
        return position;
    }

    /// The positions of the values typed as negative numbers, ascending; empty in nearly every option.
    std::vector<uint32_t> m_negative;
};

} // namespace tav

// CIntegerRange.h - how an option's integer value is read and the range of values its definition takes.
#pragma once

#include "standard/CMessage.h"

#include <cstdint>
#include <string>

namespace tav {

class COptionAttributes;

/// Every place that reads an option's integer value the user or a document wrote (the codec, the value
/// editor's entry and its check, paste, open, and the check before a boot file is written) reads it here
/// and compares it with the range here, so that one text never means two numbers and one value is never
/// allowed by one screen and refused by another. The digits are read by the foundation's one integer
/// reader, in C's notation.
class CIntegerRange {
public:
    /// A whole number as a sign and a magnitude, so that the signed and the unsigned 64-bit ranges fit.
    struct Number {
        bool negative = false;
        uint64_t magnitude = 0;

        static Number of(int64_t value);
        /// The number in decimal.
        std::string string() const;
        bool operator<(const Number& other) const;
        bool operator==(const Number& other) const {
            return negative == other.negative && magnitude == other.magnitude;
        }
    };

    /// What a piece of integer text holds.
    enum class Reading {
        Number,     ///< a number, which may still lie outside a range
        NotANumber, ///< no digits, or characters after them ("3x", "0x", "")
        OctalDigit, ///< a leading 0 (octal) followed by 8 or 9 ("09")
        TooLarge,   ///< more than 64 bits of magnitude, which no range holds
    };

    /// Reads the whole text as one integer in the notation of the C library's strtol with base 0
    /// (CIntegerReader::kC): blanks around, one sign, "0x" hexadecimal, a leading 0 octal ("037" is 31,
    /// "010" is 8), else decimal. Unlike strtol it takes nothing in part: characters after the number
    /// make it no number.
    static Reading read(const std::string& text, Number& number);

    CIntegerRange() = default;
    CIntegerRange(Number lowest, Number highest) : m_lowest(lowest), m_highest(highest) {}

    /// The bytes an integer type of that number holds (8 for the 128-bit type, bounded as the 64-bit one).
    static uint32_t widthOf(int32_t type);
    /// The values of an integer of width bytes (up to 8) with the signedness given.
    static CIntegerRange ofWidth(uint32_t width, bool isSigned);
    /// What a wire field of width bytes can carry either way: its unsigned numbers and, negative, their
    /// two's complements ("-128 to 255" for one byte).
    static CIntegerRange ofField(uint32_t width);
    /// The values an integer definition takes: the range of its width and signedness, narrowed by its
    /// "min_value" and "max_value". A negative bound of an unsigned definition says nothing more than 0.
    static CIntegerRange of(const COptionAttributes& definition);
    /// Whether the definition sets "min_value" or "max_value" of its own.
    static bool isNarrowed(const COptionAttributes& definition);

    const Number& lowest() const { return m_lowest; }
    const Number& highest() const { return m_highest; }
    bool holds(const Number& number) const { return !(number < m_lowest) && !(m_highest < number); }
    /// "0 to 1", followed by a blank and the unit when there is one.
    std::string string(const std::string& unit = std::string()) const;

    /// Refuses a value text of the integer named name: "NetworkAccess needs a value." for a text
    /// without a value; "Value 30 is out of range for NetworkAccess." / "NetworkAccess takes 0 to 1."
    /// for a number outside the range (a number not in plain decimal shows what it reads as: "Value
    /// 0x10 (16) ..."); "'3x' is not a number for NetworkAccess." / "NetworkAccess takes 0 to 1." for
    /// anything else. The pieces between commas are read one by one, each may be in double quotes, and
    /// a comma at the end adds nothing, as the codec reads them. Expressions in square brackets are
    /// worked out when the file is made and are left alone.
    void check(const std::string& name, const std::string& unit, const std::string& text) const;
    /// Throws the refusal check() gives for one piece that read() took as reading.
    [[noreturn]] void refuse(const std::string& name, const std::string& unit, const std::string& piece,
                             Reading reading) const;

    /// Why a number is refused that a wire field of width bytes cannot hold: cut to the field it would be
    /// another number, whatever the definition takes. `number` names it as the caller read it ("Value
    /// '256'", "Result 300"): "Value '256' does not fit the 1-byte field, which holds -128 to 255.";
    /// with a definition, what that takes follows: "...255; MaxCPE takes 1 to 254.".
    static CMessage beyondField(const std::string& number, uint32_t width,
                                const COptionAttributes* definition = nullptr);

private:
    Number m_lowest;
    Number m_highest;
};

} // namespace tav

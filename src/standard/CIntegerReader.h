// CIntegerReader.h - the one reader of integer digits, with the notation (radix, sign, width) as a value.
#pragma once

#include <cstddef>
#include <cstdint>
#include <string_view>

namespace tav {

/// How an integer is written: the radix of its digits, the prefixes that change it, whether a sign and
/// blanks may stand around it and the largest magnitude that fits. Spelled with designated
/// initializers: `{.hexPrefix = true, .sign = true}`.
struct CIntegerNotation {
    /// The radix of digits without a prefix, 2 to 36; letters are digits from 10 on.
    uint8_t base = 10;
    /// "0x" or "0X" followed by a hexadecimal digit makes the digits hexadecimal; without such a digit
    /// the number is the 0 before the "x".
    bool hexPrefix = false;
    /// A leading 0 makes the digits octal ("010" is 8); without it "010" is 10.
    bool octalPrefix = false;
    /// One '+' or '-' may stand right before the digits (and their prefix).
    bool sign = false;
    /// White space may stand before the number (and after it, in a whole reading).
    bool blanks = false;
    /// The width of the number in bits (1 to 64): an unsigned one takes magnitudes up to 2^bits - 1
    /// either side of 0 (what a '-' means is left to the caller: the C library's strtoull negates
    /// modulo 2^bits); a signed one takes 2^(bits-1) - 1 and, negative, 2^(bits-1).
    uint8_t bits = 64;
    bool isSigned = false;

    /// The same notation for a number of another width.
    constexpr CIntegerNotation ofWidth(uint8_t widthBits, bool signedWidth = false) const {
        CIntegerNotation notation = *this;
        notation.bits = widthBits;
        notation.isSigned = signedWidth;
        return notation;
    }

    /// The largest magnitude of a number with that sign.
    uint64_t limit(bool negative) const;
};

/// Every integer that the program reads from text is read by this one digit loop; the callers differ
/// only in the notation they pass, so that two notations differ on purpose and nowhere by accident.
///
/// The lenient reading (readLeading) takes the longest number at the start of the text and says where
/// it stopped; the strict one (readWhole) is built on it and says why a text is no number. Neither
/// throws: the callers keep their own failure texts.
class CIntegerReader {
public:
    using Notation = CIntegerNotation;

    /// C's integer constants as strtol reads them with base 0: blanks, one sign, "0x" hexadecimal, a
    /// leading 0 octal ("010" is 8), else decimal. Option values are written so, and stored documents
    /// rely on it; numeric paths and vendor identifiers are read so too.
    static constexpr Notation kC{.hexPrefix = true, .octalPrefix = true, .sign = true, .blanks = true};
    /// Decimal only, as strtol reads base 10: blanks, one sign, digits ("010" is 10, "0x10" no number).
    /// The values of SNMP bindings are read so, as SNMP tools read them.
    static constexpr Notation kDecimal{.sign = true, .blanks = true};
    /// An arc of an object identifier: C's prefixes without sign or blanks, at most 32 bits.
    static constexpr Notation kOidArc{.hexPrefix = true, .octalPrefix = true, .bits = 32};
    /// A tag typed as a number: decimal, where a leading 0 is no prefix ("0048" is 48), or "0x"
    /// hexadecimal; no sign or blanks, at most 32 bits.
    static constexpr Notation kTag{.hexPrefix = true, .bits = 32};

    /// What one reading found. Positions count from the start of the text.
    struct Reading {
        /// The magnitude of the number; the limit of the notation when it overflowed.
        uint64_t magnitude = 0;
        /// A '-' stood before the digits (also before "0").
        bool negative = false;
        /// The digits went beyond the limit of the notation (the reading went on to the last digit).
        bool overflow = false;
        /// The radix the digits were read in.
        uint8_t base = 10;
        /// Where the digits (after blanks, sign and prefix) begin; a leading octal 0 is a digit.
        size_t begin = 0;
        /// One past the last digit: where the number stopped. Equal to begin when there were no digits.
        size_t end = 0;

        bool hasDigits() const { return end > begin; }
        /// The number in 64-bit two's complement: the magnitude, negated when negative.
        uint64_t twosComplement() const { return negative ? uint64_t{0} - magnitude : magnitude; }
    };

    /// Why a whole text is no number, in the order asked: no digits first, then what follows them,
    /// then their size.
    enum class Fault : uint8_t {
        None,
        NoDigits,     ///< nothing that is a digit of the radix ("", "-", "x1")
        BadDigit,     ///< the digits stop at a decimal digit that the radix lacks ("09" in octal)
        TrailingText, ///< the digits are followed by other text ("3x", "0x" in the C notation)
        Overflow,     ///< the digits are the whole number but go beyond the limit
    };

    /// The number at the start of the text: blanks and a sign where the notation takes them, a prefix,
    /// then digits of the radix up to the first character that is none.
    static Reading readLeading(std::string_view text, const Notation& notation);

    /// The whole text as one number (trailing blanks allowed where the notation takes blanks).
    static Fault readWhole(std::string_view text, const Notation& notation, Reading& reading);

    /// The value of a digit character in the radices up to 36, or 36 for a character that is no digit.
    static uint32_t digitValue(char c);

    /// True for the white space that a notation with blanks skips (C's isspace in the "C" locale).
    static bool isBlank(char c);
};

} // namespace tav

// CIntegerRange.cpp - how an option's integer value is read and the range of values its definition takes.
#include "dhcp_base/CIntegerRange.h"

#include "dhcp_base/COptionAttributes.h"
#include "dhcp_base/COptionType.h"
#include "standard/CIntegerReader.h"
#include "standard/CMessage.h"
#include "standard/CThrowSite.h"
#include "standard/tav_text.h"

#include <algorithm>
#include <limits>
#include <vector>

namespace tav {

namespace {

// Only space, tab, CR and LF are trimmed from both ends; the parameter is a copy, so the caller's
// text is untouched.
std::string trimmed(std::string text) {
    trim_left_set(text, " \t\r\n");
    trim_right_set(text, " \t\r\n");
    return text;
}

} // namespace

// Negation is done in unsigned arithmetic, so the lowest int64_t gives the magnitude 2^63 without
// overflow.
CIntegerRange::Number CIntegerRange::Number::of(int64_t value) {
    return value < 0 ? Number{true, uint64_t{0} - static_cast<uint64_t>(value)}
                     : Number{false, static_cast<uint64_t>(value)};
}

// A zero magnitude never gets a sign, so a negative zero prints as 0.
std::string CIntegerRange::Number::string() const {
    return (negative && magnitude != 0 ? "-" : "") + std::to_string(magnitude);
}

// Every negative number orders below every non-negative one. Among negatives, the larger magnitude
// is the smaller number: -5 < -2.
bool CIntegerRange::Number::operator<(const Number& other) const {
    if (negative != other.negative)
        return negative;
    return negative ? magnitude > other.magnitude : magnitude < other.magnitude;
}

// A BadDigit fault is reported as OctalDigit and an Overflow as TooLarge. Every other fault
// becomes NotANumber.
CIntegerRange::Reading CIntegerRange::read(const std::string& text, Number& number) {
    CIntegerReader::Reading reading;
    switch (CIntegerReader::readWhole(text, CIntegerReader::kC, reading)) {
    case CIntegerReader::Fault::None:
        // "-0" is stored with the sign cleared, so it compares equal to 0.
        number = Number{reading.negative && reading.magnitude != 0, reading.magnitude};
        return Reading::Number;
    case CIntegerReader::Fault::BadDigit:
        return Reading::OctalDigit;
    case CIntegerReader::Fault::Overflow:
        return Reading::TooLarge;
    default:
        return Reading::NotANumber;
    }
}

// Widths above 8 bytes are clamped to 8. Width 2 gives -32768 to 32767 signed and 0 to 65535
// unsigned. For 64 bits the maximum is taken directly, because shifting by 64 is not defined.
CIntegerRange CIntegerRange::ofWidth(uint32_t width, bool isSigned) {
    const uint32_t bits = 8 * std::min<uint32_t>(width, 8);
    if (isSigned)
        return CIntegerRange(Number{true, uint64_t{1} << (bits - 1)},
                             Number{false, (uint64_t{1} << (bits - 1)) - 1});
    const uint64_t largest = bits >= 64 ? std::numeric_limits<uint64_t>::max() : (uint64_t{1} << bits) - 1;
    return CIntegerRange(Number{}, Number{false, largest});
}

// The result spans both readings of the field: width 1 gives -128 to 255, any byte written as
// signed or unsigned.
CIntegerRange CIntegerRange::ofField(uint32_t width) {
    return CIntegerRange(ofWidth(width, true).lowest(), ofWidth(width, false).highest());
}

// A type of width 0 is bounded as 8 bytes too.
uint32_t CIntegerRange::widthOf(int32_t type) {
    const uint32_t width = COptionType(type).width();
    // Nothing holds more than 64 bits, so the 128-bit type is bounded as the 64-bit one.
    return width == 0 || width > 8 ? 8 : width;
}

// Bounds can only narrow the type's range. A 1-byte unsigned type with maximum 300 stays 0 to 255;
// with minimum 10 it becomes 10 to 255.
CIntegerRange CIntegerRange::of(const COptionAttributes& definition) {
    const CElementAttributes& element = definition.elementAttributes();
    const bool isSigned = element.isSigned();
    CIntegerRange range = ofWidth(widthOf(definition.type().type()), isSigned);
    if (element.minValue() != CElementAttributes::kNoMinimum)
        range.m_lowest = std::max(range.m_lowest, Number::of(element.minValue()));
    if (element.maxValue() != CElementAttributes::kNoMaximum)
        range.m_highest = std::min(range.m_highest, Number::of(element.maxValue()));
    // An unsigned value stays at 0 or above, whatever a negative bound says.
    if (!isSigned && range.m_lowest.negative)
        range.m_lowest = Number{};
    // A negative maximum on an unsigned value leaves the range 0 to 0.
    if (!isSigned && range.m_highest.negative)
        range.m_highest = Number{};
    return range;
}

// This is true whenever either bound is set, even if the bound does not narrow the type's own
// range.
bool CIntegerRange::isNarrowed(const COptionAttributes& definition) {
    const CElementAttributes& element = definition.elementAttributes();
    return element.minValue() != CElementAttributes::kNoMinimum ||
           element.maxValue() != CElementAttributes::kNoMaximum;
}

// For example, this gives "0 to 255 seconds".
std::string CIntegerRange::string(const std::string& unit) const {
    std::string text = m_lowest.string() + " to " + m_highest.string();
    if (!unit.empty())
        text += " " + unit;
    return text;
}

void CIntegerRange::check(const std::string& name, const std::string& unit, const std::string& text) const {
    // An expression is worked out when the file is made; its value is not known here.
    if (text.find('[') != std::string::npos)
        return;
    std::vector<std::string> pieces;
    split(text, pieces, ',', '"');
    // Only a text that is wholly blank is refused here; an empty piece among others goes on to
    // read and is refused as not a number.
    if (trimmed(text).empty())
        raise(TAV_STATIC_SITE("CIntegerRange::check"), CMessage("%1 needs a value.") << name);
    for (const std::string& piece : pieces) {
        const std::string number = unquote(piece);
        Number n;
        const Reading reading = read(number, n);
        // Pieces are checked in order, and the first failing one is refused; later pieces are not
        // read.
        if (reading != Reading::Number || !holds(n))
            refuse(name, unit, number, reading);
    }
}

CMessage CIntegerRange::beyondField(const std::string& number, uint32_t width,
                                    const COptionAttributes* definition) {
    // The field's range is the signed-or-unsigned span, so width 2 prints "-32768 to 65535"; the
    // definition's own range is added only when one is given.
    const std::string field = ofField(width).string();
    if (definition == nullptr)
        return CMessage("%1 does not fit the %2-byte field, which holds %3.") << number << width << field;
    return CMessage("%1 does not fit the %2-byte field, which holds %3; %4 takes %5.")
           << number << width << field << definition->name()
           << of(*definition).string(definition->elementAttributes().unit());
}

void CIntegerRange::refuse(const std::string& name, const std::string& unit, const std::string& piece,
                           Reading reading) const {
    const std::string typed = trimmed(piece);
    const CMessage takes = CMessage("%1 takes %2.") << name << string(unit);
    Number n;
    // The piece is read again because check hands over only the kind of reading, not the Number it
    // gave.
    if (reading == Reading::Number && read(typed, n) == Reading::Number) {
        // A number written otherwise than in plain decimal says what it reads as: 037 is 31, not 37.
        const std::string value = n.string() == typed ? typed : typed + " (" + n.string() + ")";
        raise(TAV_STATIC_SITE("CIntegerRange::check"),
              CMessage("Value %1 is out of range for %2.") << value << name, takes);
    }
    // A number too large to read at all has no decimal form, so it is shown as typed.
    if (reading == Reading::TooLarge)
        raise(TAV_STATIC_SITE("CIntegerRange::check"),
              CMessage("Value %1 is out of range for %2.") << typed << name, takes);
    if (reading == Reading::OctalDigit)
        raise(TAV_STATIC_SITE("CIntegerRange::check"),
              CMessage("'%1' is not a number for %2: a leading 0 makes it octal.") << typed << name, takes);
    // This is reached for NotANumber and any other reading, e.g. "abc" or an empty piece.
    raise(TAV_STATIC_SITE("CIntegerRange::check"), CMessage("'%1' is not a number for %2.") << typed << name,
          takes);
}

} // namespace tav

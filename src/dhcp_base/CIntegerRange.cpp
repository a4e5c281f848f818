// CIntegerRange.cpp - the one reader of integer text and the range of values an integer definition takes.
#include "dhcp_base/CIntegerRange.h"

#include "dhcp_base/COptionAttributes.h"
#include "dhcp_base/COptionType.h"
#include "standard/CMessage.h"
#include "standard/CThrowSite.h"
#include "standard/tav_text.h"

#include <algorithm>
#include <cctype>
#include <limits>
#include <vector>

namespace tav {

namespace {

uint32_t digitValue(char c) {
    if (c >= '0' && c <= '9')
        return static_cast<uint32_t>(c - '0');
    if (c >= 'a' && c <= 'f')
        return static_cast<uint32_t>(c - 'a' + 10);
    if (c >= 'A' && c <= 'F')
        return static_cast<uint32_t>(c - 'A' + 10);
    return 99;
}

std::string trimmed(std::string text) {
    trim_left_set(text, " \t\r\n");
    trim_right_set(text, " \t\r\n");
    return text;
}

} // namespace

CIntegerRange::Number CIntegerRange::Number::of(int64_t value) {
    return value < 0 ? Number{true, uint64_t{0} - static_cast<uint64_t>(value)}
                     : Number{false, static_cast<uint64_t>(value)};
}

std::string CIntegerRange::Number::string() const {
    return (negative && magnitude != 0 ? "-" : "") + std::to_string(magnitude);
}

bool CIntegerRange::Number::operator<(const Number& other) const {
    if (negative != other.negative)
        return negative;
    return negative ? magnitude > other.magnitude : magnitude < other.magnitude;
}

CIntegerRange::Reading CIntegerRange::read(const std::string& text, Number& number) {
    size_t at = 0;
    const auto skipBlanks = [&]() {
        while (at < text.size() && std::isspace(static_cast<unsigned char>(text[at])))
            ++at;
    };
    skipBlanks();
    bool negative = false;
    if (at < text.size() && (text[at] == '-' || text[at] == '+')) {
        negative = text[at] == '-';
        ++at;
    }
    uint32_t base = 10;
    if (at + 2 < text.size() && text[at] == '0' && (text[at + 1] == 'x' || text[at + 1] == 'X') &&
        digitValue(text[at + 2]) < 16) {
        base = 16;
        at += 2;
    } else if (at < text.size() && text[at] == '0') {
        base = 8;
    }
    const size_t firstDigit = at;
    // Beyond 64 bits nothing fits any range; counting on would wrap.
    bool tooLarge = false;
    uint64_t magnitude = 0;
    for (; at < text.size(); ++at) {
        const uint32_t digit = digitValue(text[at]);
        if (digit >= base)
            break;
        if (magnitude > (std::numeric_limits<uint64_t>::max() - digit) / base)
            tooLarge = true;
        magnitude = magnitude * base + digit;
    }
    const size_t lastDigit = at;
    skipBlanks();
    if (lastDigit == firstDigit || at != text.size())
        return base == 8 && lastDigit < text.size() &&
                       std::isdigit(static_cast<unsigned char>(text[lastDigit]))
                   ? Reading::OctalDigit
                   : Reading::NotANumber;
    if (tooLarge)
        return Reading::TooLarge;
    number = Number{negative && magnitude != 0, magnitude};
    return Reading::Number;
}

CIntegerRange CIntegerRange::ofWidth(uint32_t width, bool isSigned) {
    const uint32_t bits = 8 * std::min<uint32_t>(width, 8);
    if (isSigned)
        return CIntegerRange(Number{true, uint64_t{1} << (bits - 1)},
                             Number{false, (uint64_t{1} << (bits - 1)) - 1});
    const uint64_t largest = bits >= 64 ? std::numeric_limits<uint64_t>::max() : (uint64_t{1} << bits) - 1;
    return CIntegerRange(Number{}, Number{false, largest});
}

CIntegerRange CIntegerRange::ofField(uint32_t width) {
    return CIntegerRange(ofWidth(width, true).lowest(), ofWidth(width, false).highest());
}

uint32_t CIntegerRange::widthOf(int32_t type) {
    const uint32_t width = COptionType(type).width();
    // Nothing holds more than 64 bits, so the 128-bit type is bounded as the 64-bit one.
    return width == 0 || width > 8 ? 8 : width;
}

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
    if (!isSigned && range.m_highest.negative)
        range.m_highest = Number{};
    return range;
}

bool CIntegerRange::isNarrowed(const COptionAttributes& definition) {
    const CElementAttributes& element = definition.elementAttributes();
    return element.minValue() != CElementAttributes::kNoMinimum ||
           element.maxValue() != CElementAttributes::kNoMaximum;
}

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
    if (trimmed(text).empty())
        raise(TAV_STATIC_SITE("CIntegerRange::check"), CMessage("%1 needs a value.") << name);
    for (const std::string& piece : pieces) {
        const std::string number = unquote(piece);
        Number n;
        const Reading reading = read(number, n);
        if (reading != Reading::Number || !holds(n))
            refuse(name, unit, number, reading);
    }
}

void CIntegerRange::refuse(const std::string& name, const std::string& unit, const std::string& piece,
                           Reading reading) const {
    const std::string typed = trimmed(piece);
    const CMessage takes = CMessage("%1 takes %2.") << name << string(unit);
    Number n;
    if (reading == Reading::Number && read(typed, n) == Reading::Number) {
        // A number written otherwise than in plain decimal says what it reads as: 037 is 31, not 37.
        const std::string value = n.string() == typed ? typed : typed + " (" + n.string() + ")";
        raise(TAV_STATIC_SITE("CIntegerRange::check"),
              CMessage("Value %1 is out of range for %2.") << value << name, takes);
    }
    if (reading == Reading::TooLarge)
        raise(TAV_STATIC_SITE("CIntegerRange::check"),
              CMessage("Value %1 is out of range for %2.") << typed << name, takes);
    if (reading == Reading::OctalDigit)
        raise(TAV_STATIC_SITE("CIntegerRange::check"),
              CMessage("'%1' is not a number for %2: a leading 0 makes it octal.") << typed << name, takes);
    raise(TAV_STATIC_SITE("CIntegerRange::check"), CMessage("'%1' is not a number for %2.") << typed << name,
          takes);
}

} // namespace tav

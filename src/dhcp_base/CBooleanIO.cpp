// CBooleanIO.cpp - codec of boolean options: one byte per truth value, "true" and "false" in text.
#include "dhcp_base/CBooleanIO.h"

#include "dhcp_base/COption.h"
#include "standard/CByteCursor.h"
#include "standard/tav_text.h"

namespace tav {

namespace {

// The width of the byte-count prefix that leads each boolean element, taken from the option's
// element attributes; with no option it is 0, so every value is then one bare byte.
uint32_t prefixWidth(const COption* option) {
    return option != nullptr ? option->attributes().elementAttributes().lenPrefixWidth() : 0;
}

} // namespace

const uint8_t* CBooleanIO::valueInput(const uint8_t* source, uint32_t length, Values& values, COption* option,
                                      COptionInputContext*) {
    // An empty value throws, naming the bytes that one element needs: with a 2-byte prefix that is
    // 3.
    if (length == 0)
        _throwTooShort("CBooleanIO::fullInput", option, uint64_t{prefixWidth(option)} + 1, source, length);
    const uint32_t prefix = prefixWidth(option);
    CByteCursor cursor(source, length);
    uint64_t byte = 0;
    // Only whole elements are read, and the prefix is skipped without looking at the count it
    // holds. Any nonzero byte reads as true. Trailing bytes shorter than one element are left
    // unread, yet the result still points past all length bytes.
    while (cursor.remaining() >= uint64_t{prefix} + 1) {
        cursor.trySkip(prefix);
        cursor.tryReadNumber(1, byte);
        values.push_back(byte != 0);
    }
    return source + length;
}

uint8_t* CBooleanIO::valueOutput(uint8_t* destination, uint32_t available, Values& values, COption* option,
                                 COptionOutputContext*) {
    // The whole length is checked before the first byte is written, so a shortage leaves nothing
    // partly written.
    if (available < valueLength(values, option))
        _throwOutputTooSmall("CBooleanIO::valueOutput", option, destination);
    const uint32_t prefix = prefixWidth(option);
    uint8_t* position = destination;
    for (bool value : values) {
        position = _writePrefix("CBooleanIO::valueOutput", position, 1, prefix, option);
        *position++ = value ? 1 : 0;
    }
    return position;
}

uint32_t CBooleanIO::valueLength(const Values& values, const COption* option) const {
    // The product is formed in 64 bits: 3 values with a 2-byte prefix give 9 bytes. It saturates
    // at 0xFFFFFFFF rather than wrapping.
    const uint64_t length = values.size() * (uint64_t{prefixWidth(option)} + 1);
    return length > 0xFFFFFFFFu ? 0xFFFFFFFFu : static_cast<uint32_t>(length);
}

std::string CBooleanIO::string(const Values& values, const COption*, bool json) const {
    return _joined(values, [json](bool value) { return _quotedInJson(value ? "true" : "false", json); });
}

bool CBooleanIO::set(std::string text, Values& values, COption* option, COptionInputContext*, bool) {
    std::vector<std::string> pieces;
    // Commas inside double quotes do not split. Each piece is unquoted and then matched without
    // regard to case, so TRUE and "false" are both accepted.
    split(text, pieces, ',', '"');
    for (const std::string& piece : pieces) {
        const std::string word = unquote(piece);
        if (equals_nocase(word, "true")) {
            values.push_back(true);
            continue;
        }
        if (equals_nocase(word, "false")) {
            values.push_back(false);
            continue;
        }
        // Values pushed for earlier pieces stay in values when this throws.
        refuseText(text, _typedName(option), CMessage("A boolean value must be 'true' or 'false'."),
                   _site(__FILE__, __LINE__, "CBooleanIO::set"));
    }
    return true;
}

} // namespace tav

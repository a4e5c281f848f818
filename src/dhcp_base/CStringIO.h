// CStringIO.h - codec of string options: characters, optionally terminated and length-prefixed; quoted text.
#pragma once

#include "dhcp_base/CValueIO.h"

#include <cstdint>
#include <string>
#include <vector>

namespace tav {

/// The codec of string options. On the wire each string is its bytes, followed by a zero byte when the
/// element setting "null_terminated" is on, and preceded by its byte count (terminator included) in
/// "len_prefix_width" bytes when that setting is not 0. Without a prefix the value is one string of all
/// its bytes, zero bytes included, less the terminator where the definition adds one.
///
/// Text (and JSON) form: every value in double quotes with its special bytes escaped, values joined by
/// ", ". Reading splits the text at commas outside quotes (a backslash escapes the character after it,
/// quotes included), removes exactly one enclosing pair of quotes from each piece and only then resolves
/// the escapes, so that every string, whatever bytes it holds, reads back from the text it prints. An
/// escape the printer does not write is refused, not guessed at; a piece typed without quotes is taken
/// as it stands, so that a path such as C:\new\q keeps its backslashes.
class CStringIO : public CValueIO<std::string> {
public:
    explicit CStringIO(CDHCPContext* context) : CValueIO(context) {}
    ~CStringIO() override = default;

    /// With a prefix, items are read while a whole prefix and its bytes lie within the value; an item
    /// that would reach past the end is not stored and ends the decoding. The result is always the end
    /// of the value.
    const uint8_t* valueInput(const uint8_t* source, uint32_t length, Values& values, COption* option,
                              COptionInputContext* context) override;
    /// An option without value bytes is written as its tag with length 0.
    uint8_t* fullOutput(uint8_t* destination, uint32_t available, uint32_t tag, Values& values,
                        COption* option, COptionOutputContext* context) override;
    /// A string longer than its prefix can count throws rather than writing the count's low-order bytes.
    uint8_t* valueOutput(uint8_t* destination, uint32_t available, Values& values, COption* option,
                         COptionOutputContext* context) override;
    /// The bytes, terminators and prefixes of all strings; saturates where the sum would not fit 32 bits.
    uint32_t valueLength(const Values& values, const COption* option) const override;
    /// The quoted, escaped values; the same in the text and the JSON form.
    std::string string(const Values& values, const COption* option, bool json) const override;
    /// Appends one string per piece of the text (see readText); the empty text adds nothing. A failure
    /// adds nothing.
    bool set(std::string text, Values& values, COption* option, COptionInputContext* context,
             bool json) override;

    /// The strings of a value text, as set() reads it for the option of the name: a quote that is not
    /// closed throws "Cannot set value '%1' for option %2." / "A double quote is not closed.", an escape
    /// that is none the same message with the escape named. The value editor reads a typed text with it.
    static std::vector<std::string> readText(const std::string& text, const std::string& name);

    /// The pieces of a value text: split at commas outside double quotes (a backslash escapes the next
    /// character), each trimmed of blanks, stripped of one enclosing pair of quotes and unescaped (a
    /// piece without enclosing quotes only when unescapeBare is set). False when a quote is not closed;
    /// an escape that is none throws the escape reader's failure.
    static bool splitText(const std::string& text, std::vector<std::string>& pieces,
                          bool unescapeBare = true);

protected:
    static uint32_t _prefixWidth(const COption* option);
};

} // namespace tav

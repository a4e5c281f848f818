// CStringIO.cpp - codec of string options: characters, optionally terminated and length-prefixed; quoted
// text.
#include "dhcp_base/CStringIO.h"

#include "dhcp_base/COption.h"
#include "standard/CByteCursor.h"
#include "standard/tav_text.h"

#include <cstring>

namespace tav {

namespace {

bool nullTerminated(const COption* option) {
    return option != nullptr && option->attributes().elementAttributes().nullTerminated();
}

bool isBlank(char c) {
    return c == ' ' || c == '\t' || c == '\n' || c == '\r';
}

/// The piece without surrounding blanks and without one enclosing pair of quotes. A quoted piece has its
/// escapes resolved, and an escape that is none throws; a bare piece is taken as it stands, backslashes
/// included, unless asked to resolve its escapes as well.
std::string finishPiece(const std::string& raw, bool unescapeBare) {
    size_t begin = 0;
    size_t end = raw.size();
    while (begin < end && isBlank(raw[begin]))
        ++begin;
    // A trailing blank that a backslash escapes belongs to the value.
    while (end > begin && isBlank(raw[end - 1])) {
        size_t backslashes = 0;
        for (size_t i = end - 1; i > begin && raw[i - 1] == '\\'; --i)
            ++backslashes;
        if (backslashes % 2 == 1)
            break;
        --end;
    }
    std::string piece = raw.substr(begin, end - begin);
    if (piece.size() >= 2 && piece.front() == '"' && piece.back() == '"')
        return read_escapes(piece.substr(1, piece.size() - 2));
    return unescapeBare ? read_escapes(piece) : piece;
}

} // namespace

uint32_t CStringIO::_prefixWidth(const COption* option) {
    return option != nullptr ? option->attributes().elementAttributes().lenPrefixWidth() : 0;
}

const uint8_t* CStringIO::valueInput(const uint8_t* source, uint32_t length, Values& values, COption* option,
                                     COptionInputContext*) {
    const uint32_t prefix = _prefixWidth(option);
    const bool terminated = nullTerminated(option);
    if (prefix == 0) {
        // Every byte is the string's, zero bytes too (the text form shows them as escapes); only the
        // one terminator the definition adds on output is no character of it.
        const uint32_t count = terminated && length > 0 && source[length - 1] == 0 ? length - 1 : length;
        values.emplace_back(reinterpret_cast<const char*>(source), count);
        return source + length;
    }
    CByteCursor cursor(source, length);
    while (prefix <= cursor.remaining()) {
        if (cursor.remaining() == 0)
            break;
        const uint32_t count = get32bitFromPtr(cursor.position(), prefix);
        cursor.trySkip(prefix);
        const uint8_t* bytes = cursor.position();
        if (!cursor.trySkip(count))
            break;
        // The terminator is counted by the prefix but is no character of the string.
        const uint32_t characters = terminated && count > 0 && bytes[count - 1] == 0 ? count - 1 : count;
        values.emplace_back(reinterpret_cast<const char*>(bytes), characters);
    }
    return source + length;
}

uint8_t* CStringIO::fullOutput(uint8_t* destination, uint32_t available, uint32_t tag, Values& values,
                               COption* option, COptionOutputContext* context) {
    const uint32_t length = valueLength(values, option);
    if (length == 0)
        return _emptyOutput(destination, available, tag, option);
    return _fullOutput(
        destination, available, tag, length, option, context,
        [&](uint8_t* value, uint32_t room) { return valueOutput(value, room, values, option, context); });
}

uint8_t* CStringIO::valueOutput(uint8_t* destination, uint32_t available, Values& values, COption* option,
                                COptionOutputContext*) {
    if (available < valueLength(values, option))
        _throwOutputTooSmall("CStringIO::valueOutput", option, destination);
    const uint32_t prefix = _prefixWidth(option);
    const bool terminated = nullTerminated(option);
    uint8_t* position = destination;
    for (const std::string& value : values) {
        const uint64_t count = value.size() + (terminated ? 1 : 0);
        position = _writePrefix("CStringIO::valueOutput", position, count, prefix, option);
        if (!value.empty())
            std::memcpy(position, value.data(), value.size());
        position += value.size();
        if (terminated)
            *position++ = 0;
    }
    return position;
}

uint32_t CStringIO::valueLength(const Values& values, const COption* option) const {
    const uint64_t extra = uint64_t{_prefixWidth(option)} + (nullTerminated(option) ? 1 : 0);
    uint64_t length = 0;
    for (const std::string& value : values)
        length += value.size() + extra;
    return length > 0xFFFFFFFFu ? 0xFFFFFFFFu : static_cast<uint32_t>(length);
}

std::string CStringIO::string(const Values& values, const COption*, bool) const {
    std::string text;
    for (size_t i = 0; i < values.size(); ++i) {
        if (i > 0)
            text += ", ";
        text += "\"" + escape_control_chars(values[i]) + "\"";
    }
    return text;
}

bool CStringIO::splitText(const std::string& text, std::vector<std::string>& pieces, bool unescapeBare) {
    bool quoted = false;
    bool any = false;
    std::string raw;
    for (size_t i = 0; i < text.size(); ++i) {
        const char c = text[i];
        if (!isBlank(c))
            any = true;
        if (c == '\\' && i + 1 < text.size()) {
            raw += c;
            raw += text[++i];
            continue;
        }
        if (c == '"')
            quoted = !quoted;
        if (c == ',' && !quoted) {
            pieces.push_back(finishPiece(raw, unescapeBare));
            raw.clear();
            continue;
        }
        raw += c;
    }
    if (quoted)
        return false;
    // A trailing comma adds no empty string; the empty text adds nothing at all.
    const std::string last = finishPiece(raw, unescapeBare);
    if (any && !(last.empty() && raw.find('"') == std::string::npos && !pieces.empty()))
        pieces.push_back(last);
    return true;
}

std::vector<std::string> CStringIO::readText(const std::string& text, const std::string& name) {
    std::vector<std::string> pieces;
    // The refusal names its option apart, as every reader's does, so that whoever names the option
    // already tells only why.
    const auto refuse = [&](const CMessage& reason) {
        refuseText(text, name, reason, TAV_STATIC_SITE("CStringIO::set"));
    };
    bool closed = false;
    try {
        closed = splitText(text, pieces, false);
    } catch (CException& e) {
        // Only the escape reader throws here: its reason names the escape, the message is the option's.
        refuse(e.reason());
    }
    if (!closed)
        refuse(CMessage("A double quote is not closed."));
    return pieces;
}

bool CStringIO::set(std::string text, Values& values, COption* option, COptionInputContext*, bool) {
    const std::vector<std::string> pieces = readText(text, _typedName(option));
    values.insert(values.end(), pieces.begin(), pieces.end());
    return true;
}

} // namespace tav

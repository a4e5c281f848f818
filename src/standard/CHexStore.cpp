// CHexStore.cpp - a byte sequence value with a hex text form (two upper-case digits per byte, separated).
#include "standard/CHexStore.h"

#include "standard/CIPAddress.h"
#include "standard/CThrowSite.h"

#include <cstring>

namespace tav {

namespace {

bool isHexDigit(char c) {
    return (c >= '0' && c <= '9') || (c >= 'A' && c <= 'F') || (c >= 'a' && c <= 'f');
}

} // namespace

CHexStore::CHexStore(size_t capacity, std::string separator)
    : m_bytes(capacity), m_separator(std::move(separator)) {}

CHexStore::CHexStore(const void* bytes, size_t length, const char* separator, size_t capacity)
    : m_bytes(capacity), m_separator(separator == nullptr ? "-" : separator) {
    append(bytes, length);
}

CHexStore::CHexStore(const char* text, const char* separator, size_t capacity)
    : m_bytes(capacity), m_separator(separator == nullptr ? "-" : separator) {
    _set(text);
}

CHexStore::CHexStore(const std::string& text, const std::string& separator, size_t capacity)
    : m_bytes(capacity), m_separator(separator) {
    _parse(text.c_str(), text.size());
}

CHexStore::CHexStore(const CHexStore& other)
    : CObject(other), m_bytes(other.capacity()), m_separator(other.m_separator) {
    m_bytes.append(other.m_bytes.data(), other.m_bytes.size());
}

CHexStore& CHexStore::operator=(const CHexStore& other) {
    if (this == &other)
        return *this;
    CObject::operator=(other);
    m_separator = other.m_separator;
    m_bytes.clear();
    m_bytes.append(other.m_bytes.data(), other.m_bytes.size());
    return *this;
}

CHexStore& CHexStore::operator=(const char* text) {
    m_separator = "-";
    _set(text);
    return *this;
}

bool CHexStore::operator=(const std::string& text) {
    // The text interface changes the bytes only: a sequence keeps the separator it prints with.
    return string(text);
}

CHexStore& CHexStore::operator=(const CIPAddress& address) {
    m_bytes.clear();
    m_bytes.append(address.raw_addr(), address.length());
    return *this;
}

bool CHexStore::string(const std::string& text) {
    return _parse(text.c_str(), text.size());
}

std::string CHexStore::string() const {
    std::string text;
    if (m_bytes.empty())
        return text;
    text.reserve(m_bytes.size() * (2 + m_separator.size()));
    char pair[2];
    for (size_t i = 0; i < m_bytes.size(); ++i) {
        if (i > 0)
            text += m_separator;
        _byte2Hex(*m_bytes.at(i), pair);
        text.append(pair, 2);
    }
    return text;
}

void CHexStore::set(const void* bytes, size_t length) {
    m_bytes.clear();
    append(bytes, length);
}

void CHexStore::append(const void* bytes, size_t length) {
    if (bytes == nullptr || length == 0)
        return;
    m_bytes.append(static_cast<const unsigned char*>(bytes), length);
}

void CHexStore::insert(const iterator& position, unsigned char byte) {
    const size_t index = position == m_bytes.end() ? m_bytes.size() : position.index();
    m_bytes.insert(index, byte);
}

CHexStore& CHexStore::operator+=(const CHexStore& other) {
    m_bytes.append(other.m_bytes.data(), other.m_bytes.size());
    return *this;
}

CHexStore CHexStore::operator+(const CHexStore& other) const {
    CHexStore sum(*this);
    sum += other;
    return sum;
}

bool CHexStore::_set(const char* text) {
    return _parse(text, text == nullptr ? 0 : std::strlen(text));
}

bool CHexStore::_parse(const char* text, size_t length) {
    m_bytes.clear();
    // In a colon-separated text a single digit names a byte of its own (0:1:2:3:4:5 is six bytes, as a
    // MAC address is often written); any other text is read as pairs, and a lone digit is refused.
    const bool separated = length > 0 && std::memchr(text, ':', length) != nullptr;
    size_t at = 0;
    while (at < length) {
        const bool groupStart = at == 0 || !isHexDigit(text[at - 1]);
        if (separated && groupStart && isHexDigit(text[at]) &&
            (at + 1 == length || !isHexDigit(text[at + 1]))) {
            const char single[2] = {'0', text[at]};
            m_bytes.push_back(_hex2Byte(single));
            at += 1;
        } else {
            // A lone last digit is half a byte: taking it as one would make a byte the user never wrote.
            if (at + 1 == length && isHexDigit(text[at]))
                raise(TAV_SITE("CHexStore::_parse"), CMessage("Cannot convert character to nybble."),
                      CMessage("Hex digit '%1' at the end has no second digit; a byte is two hex digits.")
                          << std::string(1, text[at]));
            const char pair[2] = {text[at], at + 1 < length ? text[at + 1] : '\0'};
            m_bytes.push_back(_hex2Byte(pair));
            at += 2;
        }
        // The separator's characters are not compared with it (00:A0 reads like 00-A0), but a hex digit
        // is never taken for one: skipping it would silently drop half a byte.
        for (size_t skipped = 0; skipped < m_separator.size() && at < length && !isHexDigit(text[at]);
             ++skipped)
            ++at;
    }
    return true;
}

void CHexStore::_byte2Hex(unsigned char byte, char* out) const {
    static const char kDigits[] = "0123456789ABCDEF";
    out[0] = kDigits[byte >> 4];
    out[1] = kDigits[byte & 0x0F];
}

unsigned char CHexStore::_hex2Byte(const char* text) {
    const unsigned char high = _char2Nybble(text[0]);
    return static_cast<unsigned char>(high << 4 | _char2Nybble(text[1]));
}

unsigned char CHexStore::_char2Nybble(char c) {
    if (c >= '0' && c <= '9')
        return static_cast<unsigned char>(c - '0');
    if (c >= 'A' && c <= 'F')
        return static_cast<unsigned char>(c - 'A' + 10);
    if (c >= 'a' && c <= 'f')
        return static_cast<unsigned char>(c - 'a' + 10);
    raise(TAV_SITE("CHexStore::_char2Nybble"), CMessage("Cannot convert character to nybble."),
          CMessage("Invalid hexadecimal character '%1'.") << (c == '\0' ? std::string() : std::string(1, c)));
}

} // namespace tav

// CHexStore.h - a byte sequence value with a hex text form (two upper-case digits per byte, separated).
#pragma once

#include "standard/CBuffer.h"
#include "standard/CObject.h"

#include <cstddef>
#include <string>

namespace tav {

class CIPAddress;

/// The byte-sequence value: option values, digests, MAC addresses and the shared key. Up to 64 bytes live
/// inside the object. Its text form joins two-digit upper-case hex pairs with a separator ("-" unless set
/// otherwise, the empty text allowed); the separator is part of how the value prints, not of its value,
/// so it is never compared.
class CHexStore : public CObject {
public:
    using Bytes = CBuffer<unsigned char, 64>;
    using iterator = Bytes::iterator;
    using const_iterator = Bytes::const_iterator;
    using reverse_iterator = Bytes::reverse_iterator;
    using const_reverse_iterator = Bytes::const_reverse_iterator;

    explicit CHexStore(size_t capacity = 64, std::string separator = "-");
    /// The given bytes (none for a null pointer or length 0); a null separator means "-".
    CHexStore(const void* bytes, size_t length, const char* separator = nullptr, size_t capacity = 64);
    /// Sets the separator (null means "-"), then parses the hex text.
    explicit CHexStore(const char* text, const char* separator = nullptr, size_t capacity = 64);
    CHexStore(const std::string& text, const std::string& separator, size_t capacity = 64);
    CHexStore(const CHexStore& other);
    ~CHexStore() override = default;

    /// Takes the other's separator and bytes.
    CHexStore& operator=(const CHexStore& other);
    /// Resets the separator to "-", then parses the hex text.
    CHexStore& operator=(const char* text);
    /// The text interface's slot: parses the hex text as string(text) does, keeping the separator.
    bool operator=(const std::string& text) override;
    /// The bytes become the address's raw bytes in network order; an unknown address throws and leaves
    /// the sequence empty.
    CHexStore& operator=(const CIPAddress& address);

    /// Parses hex text, keeping the separator.
    bool string(const std::string& text) override;
    /// The hex pairs joined by the separator; the empty sequence gives the empty text.
    std::string string() const override;

    const std::string& separator() const { return m_separator; }
    void setSeparator(const std::string& separator) { m_separator = separator; }

    /// Clears the sequence, then appends the bytes.
    void set(const void* bytes, size_t length);

    size_t size() const { return m_bytes.size(); }
    size_t capacity() const { return m_bytes.capacity(); }
    bool empty() const { return m_bytes.empty(); }
    /// The first byte; null when the sequence is empty.
    unsigned char* data() { return empty() ? nullptr : m_bytes.data(); }
    const unsigned char* data() const { return empty() ? nullptr : m_bytes.data(); }
    /// Byte i; i is not tested against the size.
    unsigned char& operator[](size_t i) { return *m_bytes.at(i); }
    const unsigned char& operator[](size_t i) const { return *m_bytes.at(i); }

    /// Removes all bytes; the storage is zeroed, which matters for key material.
    void clear() { m_bytes.clear(); }
    size_t pop_back() { return m_bytes.pop_back(); }
    size_t push_back(unsigned char byte) { return m_bytes.push_back(byte); }
    /// Appends the bytes; nothing for a null pointer or length 0.
    void append(const void* bytes, size_t length);
    void append(unsigned char value, size_t count) { m_bytes.append(value, count); }
    void assign(size_t count, unsigned char value) { m_bytes.assign(count, value); }
    /// Inserts before the byte the iterator stands on; an iterator at the end appends.
    void insert(const iterator& position, unsigned char byte);

    /// Appends the other's bytes; its separator is ignored.
    CHexStore& operator+=(const CHexStore& other);
    CHexStore operator+(const CHexStore& other) const;

    bool operator==(const CHexStore& other) const { return m_bytes == other.m_bytes; }
    bool operator!=(const CHexStore& other) const { return m_bytes != other.m_bytes; }
    bool operator<(const CHexStore& other) const { return m_bytes < other.m_bytes; }
    bool operator>(const CHexStore& other) const { return m_bytes > other.m_bytes; }
    bool operator<=(const CHexStore& other) const { return m_bytes <= other.m_bytes; }
    bool operator>=(const CHexStore& other) const { return m_bytes >= other.m_bytes; }

    iterator begin() { return m_bytes.begin(); }
    const_iterator begin() const { return m_bytes.begin(); }
    const iterator& end() { return m_bytes.end(); }
    const const_iterator& end() const { return m_bytes.end(); }
    reverse_iterator rbegin() { return m_bytes.rbegin(); }
    const_reverse_iterator rbegin() const { return m_bytes.rbegin(); }
    const reverse_iterator& rend() { return m_bytes.rend(); }
    const const_reverse_iterator& rend() const { return m_bytes.rend(); }

protected:
    /// Clears the sequence and reads hex pairs. After each pair, up to as many characters as the
    /// separator has are skipped, but only characters that are no hex digit, so "00A0242F" reads as four
    /// bytes whatever the separator. A character that is no hex digit where a digit belongs throws, and
    /// so does a last digit without its second ("Hex digit 'A' at the end has no second digit; ..."); the
    /// bytes read before it stay.
    virtual bool _set(const char* text);
    /// Writes the byte's two upper-case hex digits to out[0] and out[1].
    virtual void _byte2Hex(unsigned char byte, char* out) const;
    /// The byte whose two hex digits are text[0] and text[1]; a character that is no hex digit throws.
    virtual unsigned char _hex2Byte(const char* text);
    /// The value of one hex digit; anything else throws "Cannot convert character to nybble.".
    unsigned char _char2Nybble(char c);

private:
    bool _parse(const char* text, size_t length);

    Bytes m_bytes;
    std::string m_separator;
};

} // namespace tav

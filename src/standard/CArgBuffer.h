// CArgBuffer.h - fixed-size buffer of the typed arguments that replace %1..%n in a message text.
#pragma once

#include "standard/CArgBufferErrors.h"
#include "standard/CIntegerReader.h"
#include "standard/CObject.h"

#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <new>
#include <string>

namespace tav {

/// The kind of an argument decides how it is stored and rendered.
enum class EArgKind : int32_t {
    Int8 = 0,
    UInt8 = 1,
    Int16 = 2,
    UInt16 = 3,
    Int32Long = 4,
    UInt32Long = 5,
    Hex32 = 6,
    Int32 = 7,
    UInt32 = 8,
    Double = 9,
    InlineString = 10,
    HeapString = 11,
    Int64 = 12, ///< 64-bit values print in full rather than being cut to their low 32 bits.
    UInt64 = 13,
};

/// Holds the typed arguments of a message inside the object: pushing numbers and strings shorter than
/// maxInline allocates nothing, longer strings are copied to the heap and owned by the buffer. A push
/// that fails throws before it writes anything, so the buffer stays as it was.
template <size_t maxArgs, size_t dataBytes, size_t maxInline> class CArgBuffer {
public:
    using ErrorFn = void (*)(const char*);
    using IndexErrorFn = void (*)(const char*, size_t);
    // The error callbacks are always the CArgBufferErrors throwers, which never return.

    CArgBuffer() { std::memset(m_data, 0, sizeof(m_data)); }

    CArgBuffer(const CArgBuffer& other) : CArgBuffer() { _copy(other); }

    CArgBuffer& operator=(const CArgBuffer& other) {
        if (this != &other) {
            clear();
            _copy(other);
        }
        return *this;
    }

    virtual ~CArgBuffer() { _freeHeapStrings(); }

    /// Frees the heap strings and empties the buffer.
    virtual void clear() {
        _freeHeapStrings();
        std::memset(m_data, 0, sizeof(m_data));
        std::memset(m_entries, 0, sizeof(m_entries));
        m_cursor = 0;
        m_count = 0;
    }

    size_t count() const { return m_count; }

    /// Bytes of the data area still free.
    size_t freeSpace() const { return dataBytes - m_cursor; }

    /// The kind of argument index; the index must be below count().
    EArgKind kind(size_t index) const {
        if (index >= m_count)
            m_throwOutOfBounds("CArgBuffer::kind", index);
        return m_entries[index].kind;
    }

    CArgBuffer& push(signed char v) { return _pushValue(v, EArgKind::Int8); }
    CArgBuffer& push(char v) { return _pushValue(static_cast<signed char>(v), EArgKind::Int8); }
    CArgBuffer& push(unsigned char v) { return _pushValue(v, EArgKind::UInt8); }
    CArgBuffer& push(short v) { return _pushValue(v, EArgKind::Int16); }
    CArgBuffer& push(unsigned short v) { return _pushValue(v, EArgKind::UInt16); }
    CArgBuffer& push(int v) { return _pushValue(v, EArgKind::Int32); }
    CArgBuffer& push(unsigned int v) { return _pushValue(v, EArgKind::UInt32); }
    CArgBuffer& push(long v) { return _pushValue(static_cast<int64_t>(v), EArgKind::Int64); }
    CArgBuffer& push(unsigned long v) { return _pushValue(static_cast<uint64_t>(v), EArgKind::UInt64); }
    CArgBuffer& push(long long v) { return _pushValue(static_cast<int64_t>(v), EArgKind::Int64); }
    CArgBuffer& push(unsigned long long v) { return _pushValue(static_cast<uint64_t>(v), EArgKind::UInt64); }
    CArgBuffer& push(double v) { return _pushValue(v, EArgKind::Double); }
    CArgBuffer& push(bool v) { return pushs(v ? "true" : "false"); }
    CArgBuffer& push(const char* v) { return pushs(v); }
    CArgBuffer& push(const std::string& v) { return pushs(v.c_str()); }
    CArgBuffer& push(const CObject& v) { return push(v.string()); }

    /// Pushes a 32-bit number that renders in hexadecimal ("0xff"; zero renders as "0").
    CArgBuffer& pushx(uint32_t v) { return _pushValue(v, EArgKind::Hex32); }

    /// Pushes a string: inline when it fits maxInline with its terminating zero, on the heap otherwise.
    CArgBuffer& pushs(const char* text) {
        if (text == nullptr)
            _fail(m_throwInvalidPointer, "CArgBuffer::pushs");
        const size_t n = std::strlen(text) + 1;
        if (n > maxInline)
            return _push(text, n);
        _checkSpace(n);
        std::memcpy(m_data + m_cursor, text, n);
        _addEntry(EArgKind::InlineString, n);
        return *this;
    }

    /// Pushes a heap copy of length bytes of text (length counts the terminating zero).
    CArgBuffer& _push(const char* text, size_t length) {
        if (text == nullptr)
            _fail(m_throwInvalidPointer, "CArgBuffer::_push");
        _checkSpace(2 * sizeof(uint64_t));
        // A length without room for the terminating zero still stores an empty text.
        if (length == 0)
            length = 1;
        char* copy = new (std::nothrow) char[length];
        if (copy == nullptr)
            _fail(m_throwNoMemory, "CArgBuffer::_push");
        std::memcpy(copy, text, length - 1);
        copy[length - 1] = '\0';
        const uint64_t words[2] = {length, reinterpret_cast<uintptr_t>(copy)};
        std::memcpy(m_data + m_cursor, words, sizeof(words));
        _addEntry(EArgKind::HeapString, sizeof(words));
        return *this;
    }

    /// Throws unless one more argument of that many bytes fits.
    virtual void _checkSpace(size_t bytes) {
        if (m_count >= maxArgs)
            _fail(m_throwTooManyArguments, "CArgBuffer::_checkSpace");
        if (bytes > dataBytes - m_cursor)
            _fail(m_throwNoBufferSpace, "CArgBuffer::_checkSpace");
    }

    /// The text of argument index (counted from 0).
    std::string arg(size_t index) const {
        if (index >= m_count)
            m_throwOutOfBounds("CArgBuffer::arg", index);
        const char* at = m_data + m_entries[index].offset;
        char text[64];
        switch (m_entries[index].kind) {
        case EArgKind::Int8:
            return std::to_string(_read<int8_t>(at));
        case EArgKind::UInt8:
            return std::to_string(_read<uint8_t>(at));
        case EArgKind::Int16:
            return std::to_string(_read<int16_t>(at));
        case EArgKind::UInt16:
            return std::to_string(_read<uint16_t>(at));
        case EArgKind::Int32Long:
        case EArgKind::Int32:
            return std::to_string(_read<int32_t>(at));
        case EArgKind::UInt32Long:
        case EArgKind::UInt32:
            return std::to_string(_read<uint32_t>(at));
        case EArgKind::Hex32:
            std::snprintf(text, sizeof(text), "%#x", static_cast<unsigned>(_read<uint32_t>(at)));
            return text;
        case EArgKind::Double:
            std::snprintf(text, sizeof(text), "%g", _read<double>(at));
            return text;
        case EArgKind::InlineString:
            return std::string(at);
        case EArgKind::HeapString: {
            const uint64_t length = _read<uint64_t>(at);
            const char* copy = reinterpret_cast<const char*>(_read<uint64_t>(at + sizeof(uint64_t)));
            return std::string(copy, length - 1);
        }
        case EArgKind::Int64:
            return std::to_string(_read<int64_t>(at));
        case EArgKind::UInt64:
            return std::to_string(_read<uint64_t>(at));
        }
        return std::string();
    }

    /// Replaces every placeholder "%n" (n from 1 to count, read as the whole number after '%') with the
    /// text of argument n, in one left-to-right pass: inserted text is never searched again, so a value
    /// that itself contains "%2" reaches the text unchanged. Other placeholders stay as they are.
    void substitute(std::string& text) const {
        std::string out;
        out.reserve(text.size());
        size_t i = 0;
        while (i < text.size()) {
            if (text[i] != '%') {
                out += text[i++];
                continue;
            }
            size_t end = i + 1;
            while (end < text.size() && text[end] >= '0' && text[end] <= '9')
                ++end;
            const size_t digits = end - (i + 1);
            size_t n = 0;
            if (digits > 0 && digits <= 9)
                n = CIntegerReader::readLeading(std::string_view(text).substr(i + 1, digits),
                                                CIntegerNotation{})
                        .magnitude;
            if (n >= 1 && n <= m_count)
                out += arg(n - 1);
            else
                out.append(text, i, end - i);
            i = end;
        }
        text.swap(out);
    }

private:
    struct Entry {
        size_t offset;
        EArgKind kind;
    };

    /// Calls an error callback; they all throw, so control never comes back.
    [[noreturn]] static void _fail(ErrorFn thrower, const char* origin) {
        thrower(origin);
        std::abort();
    }

    template <class T> static T _read(const char* at) {
        T value;
        std::memcpy(&value, at, sizeof(T));
        return value;
    }

    template <class T> CArgBuffer& _pushValue(T value, EArgKind kind) {
        _checkSpace(sizeof(T));
        std::memcpy(m_data + m_cursor, &value, sizeof(T));
        _addEntry(kind, sizeof(T));
        return *this;
    }

    void _addEntry(EArgKind kind, size_t width) {
        m_entries[m_count] = Entry{m_cursor, kind};
        ++m_count;
        m_cursor += width;
    }

    void _freeHeapStrings() {
        for (size_t i = 0; i < m_count; ++i) {
            if (m_entries[i].kind != EArgKind::HeapString)
                continue;
            char* copy =
                reinterpret_cast<char*>(_read<uint64_t>(m_data + m_entries[i].offset + sizeof(uint64_t)));
            delete[] copy;
        }
    }

    /// Copies other into this empty buffer, duplicating every heap string.
    void _copy(const CArgBuffer& other) {
        std::memcpy(m_data, other.m_data, sizeof(m_data));
        std::memcpy(m_entries, other.m_entries, sizeof(m_entries));
        m_cursor = other.m_cursor;
        m_count = other.m_count;
        m_throwTooManyArguments = other.m_throwTooManyArguments;
        m_throwNoBufferSpace = other.m_throwNoBufferSpace;
        m_throwNoMemory = other.m_throwNoMemory;
        m_throwInvalidPointer = other.m_throwInvalidPointer;
        m_throwOutOfBounds = other.m_throwOutOfBounds;
        for (size_t i = 0; i < m_count; ++i) {
            if (m_entries[i].kind != EArgKind::HeapString)
                continue;
            char* at = m_data + m_entries[i].offset;
            const uint64_t length = _read<uint64_t>(at);
            const char* source = reinterpret_cast<const char*>(_read<uint64_t>(at + sizeof(uint64_t)));
            char* copy = new char[length];
            std::memcpy(copy, source, length);
            const uint64_t address = reinterpret_cast<uintptr_t>(copy);
            std::memcpy(at + sizeof(uint64_t), &address, sizeof(address));
        }
    }

    char m_data[dataBytes];
    size_t m_cursor = 0;
    Entry m_entries[maxArgs] = {};
    size_t m_count = 0;
    ErrorFn m_throwTooManyArguments = &CArgBufferErrors::throwTooManyArguments;
    ErrorFn m_throwNoBufferSpace = &CArgBufferErrors::throwNoBufferSpace;
    ErrorFn m_throwNoMemory = &CArgBufferErrors::throwNoMemory;
    ErrorFn m_throwInvalidPointer = &CArgBufferErrors::throwInvalidPointer;
    IndexErrorFn m_throwOutOfBounds = &CArgBufferErrors::throwOutOfBounds;
};

} // namespace tav

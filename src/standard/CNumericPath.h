// CNumericPath.h - path of at most 100 numbers with a text form joined by one separator character.
#pragma once

#include "standard/CIntegerReader.h"
#include "standard/CMessage.h"
#include "standard/CObject.h"
#include "standard/CThrowSite.h"
#include "standard/tav_text.h"

#include <algorithm>
#include <cstddef>
#include <cstdint>
#include <cstdio>
#include <memory>
#include <string>
#include <type_traits>

/// A path of 32-bit numbers: option tag paths (unsigned), vendor identifiers (signed) and SNMP object
/// identifiers (unsigned, separator '.') are built on it. Every option of a document carries paths, so
/// a path is small: the first kInlineDepth elements live inline (copies and comparisons of such paths
/// never allocate), and a path that grows beyond them moves to one heap block of all 100 entries.
///
/// Logically a path always has 100 entries, those never written being 0. Entries behind the depth stay
/// readable through operator[]: the object identifier decoder fills them through the non-const data(),
/// which gives all 100 writable entries, before it sets the depth; the const data() covers the depth.
///
/// The text form writes elements up to 65535 in decimal and larger ones as lower-case "0x" hexadecimal,
/// and reads decimal, "0x" hexadecimal, leading-0 octal and 'quoted' characters back. Failures carry the
/// module name that the using class sets (setModule), "standard" unless it does: the template is compiled
/// into every library that uses it, so it cannot take the name from the library that compiles it.
///
/// A copy made by the copy constructor (and so by parent(), operator+ and relativePath()) has the
/// separator '/'; copy assignment takes the source's separator.
template <class T> class CNumericPath : public tav::CObject {
    static_assert(std::is_integral_v<T> && sizeof(T) == 4, "path elements are 32-bit integers");

public:
    using value_type = T;
    static constexpr size_t kMaxDepth = 100;
    /// Elements held without a heap block: deeper than any definition path or vendor identifier.
    static constexpr size_t kInlineDepth = 8;

    CNumericPath() = default;

    /// The path of the one element.
    explicit CNumericPath(T element) : m_depth(1) { m_inline[0] = element; }

    /// The first count values of the array; count 0 reads nothing. The module names the path's user.
    CNumericPath(const T* elements, size_t count, const char* module = "standard") : m_module(module) {
        if (count > kMaxDepth)
            tav::raise(TAV_MODULE_SITE(m_module, "CNumericPath::CNumericPath"),
                       tav::CMessage("Cannot create numeric path.", m_module), _depthReason(count));
        _reserve(count);
        if (count > 0)
            std::copy(elements, elements + count, _elements());
        m_depth = static_cast<uint32_t>(count);
    }

    /// The text parsed with the given separator. The module names the path's user.
    explicit CNumericPath(const std::string& text, char separator = '/', const char* module = "standard")
        : m_module(module), m_separator(separator) {
        string(text.c_str());
    }

    /// Takes all 100 entries and the depth; the separator is '/', not the source's.
    CNumericPath(const CNumericPath& other)
        : tav::CObject(other), m_module(other.m_module), m_depth(other.m_depth) {
        _copyEntries(other);
    }

    /// Takes all 100 entries, the depth and the separator; the module stays the one of this path's user.
    CNumericPath& operator=(const CNumericPath& other) {
        if (this == &other)
            return *this;
        tav::CObject::operator=(other);
        _copyEntries(other);
        m_depth = other.m_depth;
        m_separator = other.m_separator;
        return *this;
    }
    using tav::CObject::operator=;

    ~CNumericPath() override = default;

    /// All entries 0, depth 0; the separator stays.
    void clear() {
        std::fill_n(_elements(), _capacity(), T(0));
        m_depth = 0;
    }

    size_t size() const { return m_depth; }

    /// Sets the depth without touching the entries.
    void size(size_t depth) {
        if (depth > kMaxDepth)
            tav::raise(TAV_MODULE_SITE(m_module, "CNumericPath::size"),
                       tav::CMessage("Cannot set numeric path size.", m_module),
                       tav::CMessage("Depth %1 is too large.", m_module) << depth);
        _reserve(depth);
        m_depth = static_cast<uint32_t>(depth);
    }

    static size_t maxDepth() { return kMaxDepth; }
    bool empty() const { return m_depth == 0; }

    /// All 100 entries, writable; the path takes its heap block if it had none.
    T* data() {
        _reserve(kMaxDepth);
        return _elements();
    }
    /// The entries up to the depth.
    const T* data() const { return _elements(); }

    char separator() const { return m_separator; }
    void setSeparator(char separator) { m_separator = separator; }

    /// The module name that this path's failures carry; a copy made by the copy constructor keeps it.
    const char* module() const { return m_module; }
    /// Sets the module name of the failures; the text must outlive the path (a string literal).
    void setModule(const char* module) { m_module = module; }

    /// Appends the element and returns it; a full path throws and stays unchanged.
    T& push_back(const T& element) {
        if (m_depth >= kMaxDepth)
            tav::raise(TAV_MODULE_SITE(m_module, "CNumericPath::push_back"),
                       tav::CMessage("Cannot append to numeric path.", m_module), _depthReason(m_depth + 1));
        _reserve(m_depth + 1);
        T* elements = _elements();
        elements[m_depth] = element;
        return elements[m_depth++];
    }

    /// Drops the last element when there is one (its entry keeps its value); returns the new depth.
    size_t pop_back() {
        if (m_depth > 0)
            --m_depth;
        return m_depth;
    }

    /// The last element; an empty path throws.
    T& back() { return _elements()[_lastIndex()]; }
    const T& back() const { return _elements()[_lastIndex()]; }

    /// A copy without the last element; the parent of the empty path is the empty path.
    CNumericPath parent() const {
        CNumericPath result(*this);
        result.pop_back();
        return result;
    }

    /// True when this path is deeper than the other and begins with it; the empty path is the parent of
    /// every other one.
    bool isChildOf(const CNumericPath& other) const {
        return m_depth > other.m_depth &&
               std::equal(other._elements(), other._elements() + other.m_depth, _elements());
    }

    /// This path's elements behind the ancestor's depth.
    CNumericPath relativePath(const CNumericPath& ancestor) const {
        if (!isChildOf(ancestor))
            tav::raise(TAV_MODULE_SITE(m_module, "CNumericPath::relativePath"),
                       tav::CMessage("Cannot determine relative path.", m_module),
                       tav::CMessage("Path '%1' is not a child of path '%2'.", m_module)
                           << string() << ancestor.string());
        return CNumericPath(_elements() + ancestor.m_depth, m_depth - ancestor.m_depth);
    }

    /// Entry i of all 100, whatever the depth; writable access to an entry behind the inline ones takes
    /// the heap block.
    T& operator[](size_t i) {
        _checkIndex(i);
        return _reserve(i + 1)[i];
    }
    const T& operator[](size_t i) const {
        _checkIndex(i);
        return i < _capacity() ? _elements()[i] : kZero;
    }

    /// Appends the other path (which may be this one); beyond 100 elements it throws and changes nothing.
    CNumericPath& operator+=(const CNumericPath& other) {
        if (m_depth + other.m_depth > kMaxDepth)
            tav::raise(TAV_MODULE_SITE(m_module, "CNumericPath::operator+="),
                       tav::CMessage("Cannot concatenate two numeric paths.", m_module),
                       tav::CMessage("Maximum path depth of %1 exceeded.", m_module) << kMaxDepth);
        const uint32_t count = other.m_depth;
        _reserve(m_depth + count);
        // other may be this path: its elements are read from where they are after the reserve.
        std::copy_n(other._elements(), count, _elements() + m_depth);
        m_depth += count;
        return *this;
    }

    /// Appends one element as a one-element path, so a full path fails as a concatenation.
    CNumericPath& operator+=(const T& element) { return *this += CNumericPath(element); }

    CNumericPath operator+(const CNumericPath& other) const {
        CNumericPath result(*this);
        result += other;
        return result;
    }

    CNumericPath operator+(const T& element) const {
        CNumericPath result(*this);
        result += element;
        return result;
    }

    /// Equal depths and elements; separators are not compared.
    bool operator==(const CNumericPath& other) const {
        return m_depth == other.m_depth && std::equal(_elements(), _elements() + m_depth, other._elements());
    }
    bool operator!=(const CNumericPath& other) const { return !(*this == other); }

    /// Element-wise order, a prefix before its extensions: 1/2 < 1/2/0 < 1/3.
    bool operator<(const CNumericPath& other) const {
        for (size_t depth : {m_depth, other.m_depth})
            if (depth > kMaxDepth)
                tav::raise(TAV_MODULE_SITE(m_module, "CNumericPath::operator<"),
                           tav::CMessage("Cannot copy numeric path.", m_module), _depthReason(depth));
        return std::lexicographical_compare(_elements(), _elements() + m_depth, other._elements(),
                                            other._elements() + other.m_depth);
    }

    /// The elements joined by the separator; empty for the empty path.
    std::string string() const override {
        if (m_depth > kMaxDepth)
            tav::raise(TAV_MODULE_SITE(m_module, "CNumericPath::string"),
                       tav::CMessage("Cannot serialize numeric path.", m_module), _depthReason(m_depth));
        std::string text;
        const T* elements = _elements();
        for (size_t i = 0; i < m_depth; ++i) {
            if (i > 0)
                text += m_separator;
            _appendElement(text, elements[i]);
        }
        return text;
    }

    /// Clears the path and reads the text with the path's separator; true.
    bool string(const std::string& text) override { return string(text.c_str()); }

    /// Clears the path and reads the text: tokens between separators (a separator inside single quotes
    /// does not split), each trimmed and stripped of double quotes; empty tokens are skipped; a 'quoted'
    /// token gives one element per character (its code as a signed byte); any other token is read as
    /// an unsigned number of base 0 without reporting errors. A 101st element throws.
    bool string(const char* text) {
        clear();
        std::string rest = text != nullptr ? text : "";
        std::string token;
        while (tav::next_token(rest, m_separator, token, '\'')) {
            token = tav::unquote(token);
            if (token.empty())
                continue;
            if (token.front() == '\'' && token.back() == '\'') {
                tav::trim_right(token, '\'');
                tav::trim_left(token, '\'');
                for (char c : token)
                    push_back(static_cast<T>(static_cast<int32_t>(static_cast<signed char>(c))));
                continue;
            }
            push_back(static_cast<T>(_readNumber(token)));
        }
        return true;
    }

private:
    tav::CMessage _depthReason(size_t depth) const {
        return tav::CMessage("Depth %1 is larger than the maximum allowed depth of %2.", m_module)
               << depth << kMaxDepth;
    }

    size_t _checkIndex(size_t i) const {
        if (i >= kMaxDepth)
            tav::raise(TAV_MODULE_SITE(m_module, "CNumericPath::operator[]"),
                       tav::CMessage("Cannot reference numeric path element.", m_module),
                       tav::CMessage("Path index %1 exceeds maximum path elements of %2.", m_module)
                           << i << kMaxDepth - 1);
        return i;
    }

    /// Asked for every option's tag: the test stays inline, the refusal apart from it.
    size_t _lastIndex() const {
        if (m_depth == 0)
            _throwEmpty();
        return m_depth - 1;
    }

    [[noreturn]] __attribute__((noinline, cold)) void _throwEmpty() const {
        tav::raise(TAV_MODULE_SITE(m_module, "CNumericPath::back"),
                   tav::CMessage("Cannot reference numeric path element.", m_module),
                   tav::CMessage("Path is empty.", m_module));
    }

    static void _appendElement(std::string& text, T element) {
        if (element <= static_cast<T>(0xFFFF)) {
            text += std::to_string(element);
            return;
        }
        char hex[16];
        std::snprintf(hex, sizeof hex, "0x%x", static_cast<unsigned>(element));
        text += hex;
    }

    T* _elements() { return m_heap != nullptr ? m_heap.get() : m_inline; }
    const T* _elements() const { return m_heap != nullptr ? m_heap.get() : m_inline; }
    size_t _capacity() const { return m_heap != nullptr ? kMaxDepth : kInlineDepth; }

    /// Makes room for count entries (at most 100, checked by the callers): beyond the inline ones the
    /// path moves to a zeroed heap block of all 100 and takes its inline entries along. Returns where the
    /// entries now live, so that a caller indexes the block it just made.
    T* _reserve(size_t count) {
        if (m_heap != nullptr)
            return m_heap.get();
        if (count <= kInlineDepth)
            return m_inline;
        m_heap.reset(new T[kMaxDepth]());
        std::copy_n(m_inline, kInlineDepth, m_heap.get());
        return m_heap.get();
    }

    /// Takes the other's 100 entries: a path without a heap block has 0 behind its inline entries.
    void _copyEntries(const CNumericPath& other) {
        if (other.m_heap == nullptr) {
            m_heap.reset();
            std::copy_n(other.m_inline, kInlineDepth, m_inline);
            return;
        }
        _reserve(kMaxDepth);
        std::copy_n(other.m_heap.get(), kMaxDepth, m_heap.get());
    }

    /// Reads a number as strtoul of a 32-bit platform does with base 0: leading white space and one
    /// sign, "0x" hexadecimal, leading-0 octal, decimal; text without digits gives 0, characters after
    /// the digits are ignored, a minus sign negates modulo 2^32 and a value beyond 32 bits gives
    /// 4294967295.
    static uint32_t _readNumber(const std::string& token) {
        const tav::CIntegerReader::Reading reading =
            tav::CIntegerReader::readLeading(token, tav::CIntegerReader::kC.ofWidth(32));
        if (reading.overflow)
            return 0xFFFFFFFFu;
        return static_cast<uint32_t>(reading.twosComplement());
    }

    static constexpr T kZero = 0;

    std::unique_ptr<T[]> m_heap;
    const char* m_module = "standard";
    uint32_t m_depth = 0;
    char m_separator = '/';
    T m_inline[kInlineDepth]{};
};

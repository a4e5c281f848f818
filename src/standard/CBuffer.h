// CBuffer.h - growable array that keeps its first N elements inside the object and doubles on the heap.
#pragma once

#include "standard/CBufferIterator.h"
#include "standard/CMessage.h"
#include "standard/CThrowSite.h"

#include <algorithm>
#include <cstddef>
#include <cstring>
#include <limits>
#include <type_traits>

namespace tav {

/// A growable array of plain elements with room for N of them inside the object, so short sequences
/// (digests, addresses) are made, copied and destroyed without touching the heap. Beyond N it takes a
/// heap block and doubles it as it grows; it never shrinks. The storage is not initialised: elements
/// behind the size hold whatever was last written there, except after clear(), which zeroes them.
template <class T, size_t N> class CBuffer {
    static_assert(N > 0, "a buffer keeps at least one element inline");
    static_assert(std::is_trivially_copyable_v<T>, "a buffer copies its elements as bytes");

public:
    using iterator = CBufferIterator<T, N>;
    using const_iterator = CBufferConstIterator<T, N>;
    using reverse_iterator = CBufferReverseIterator<T, N>;
    using const_reverse_iterator = CBufferConstReverseIterator<T, N>;

    /// An empty buffer; a capacity up to N uses the inline storage, a larger one a heap block of exactly
    /// that many elements.
    explicit CBuffer(size_t capacity = N) {
        if (capacity > N)
            _switchTo(capacity);
    }

    CBuffer(const CBuffer& other) { *this = other; }

    /// Takes at least the source's capacity (not only its size), then its elements and size.
    CBuffer& operator=(const CBuffer& other) {
        if (this == &other)
            return *this;
        if (m_capacity < other.m_capacity)
            _grow(other.m_capacity);
        std::copy(other.m_data, other.m_data + other.m_size, m_data);
        m_size = other.m_size;
        return *this;
    }

    virtual ~CBuffer() {
        if (_onHeap())
            delete[] m_data;
    }

    size_t size() const { return m_size; }
    size_t capacity() const { return m_capacity; }
    bool empty() const { return m_size == 0; }

    T* data() { return m_data; }
    const T* data() const { return m_data; }

    /// Element i; the index is not tested, callers pass one below the size.
    T* at(size_t i) { return m_data + i; }
    const T* at(size_t i) const { return m_data + i; }

    /// Zeroes the whole storage (not only the used part) and empties the buffer; the capacity stays.
    void clear() {
        std::fill(m_data, m_data + m_capacity, T());
        m_size = 0;
    }

    /// Drops the last element when there is one; returns the new size.
    size_t pop_back() {
        if (m_size > 0)
            --m_size;
        return m_size;
    }

    /// Stores v behind the last element; returns its index.
    size_t push_back(T v) {
        reserve(_sizePlus(1));
        m_data[m_size] = v;
        return m_size++;
    }

    /// Copies n elements behind the last one; the source may lie inside this buffer.
    void append(const T* src, size_t n) {
        if (n == 0)
            return;
        const size_t total = _sizePlus(n);
        if (total > m_capacity && src >= m_data && src < m_data + m_capacity) {
            // Growing frees the storage the source lies in: copy from the new block instead.
            const size_t offset = static_cast<size_t>(src - m_data);
            _grow(total);
            src = m_data + offset;
        }
        reserve(total);
        std::copy(src, src + n, m_data + m_size);
        m_size = total;
    }

    /// Writes n copies of v behind the last element.
    void append(T v, size_t n) {
        const size_t total = _sizePlus(n);
        reserve(total);
        std::fill(m_data + m_size, m_data + total, v);
        m_size = total;
    }

    /// Writes v at pos, moving the elements from pos up by one; pos equal to the size appends.
    void insert(size_t pos, T v) {
        if (pos > m_size)
            raise(TAV_MODULE_SITE("standard", "CBuffer::insert"),
                  CMessage("Cannot insert into buffer.", "standard"),
                  CMessage("Position %1 is beyond the size %2.", "standard") << pos << m_size);
        reserve(_sizePlus(1));
        std::copy_backward(m_data + pos, m_data + m_size, m_data + m_size + 1);
        m_data[pos] = v;
        ++m_size;
    }

    /// Makes the buffer n copies of v.
    void assign(size_t n, T v) {
        reserve(n);
        std::fill(m_data, m_data + n, v);
        m_size = n;
    }

    /// Grows, by doubling the capacity, until it holds n elements; never shrinks.
    void reserve(size_t n) {
        if (n > m_capacity)
            _grow(n);
    }

    bool operator==(const CBuffer& other) const {
        return m_size == other.m_size && std::equal(m_data, m_data + m_size, other.m_data);
    }
    bool operator!=(const CBuffer& other) const { return !(*this == other); }

    /// Byte-wise order over the common length; when that is equal the shorter buffer is less.
    bool operator<(const CBuffer& other) const { return _compare(other) < 0; }
    bool operator>(const CBuffer& other) const { return _compare(other) > 0; }
    bool operator<=(const CBuffer& other) const { return _compare(other) <= 0; }
    bool operator>=(const CBuffer& other) const { return _compare(other) >= 0; }

    iterator begin() { return iterator(this, 0, empty()); }
    const_iterator begin() const { return const_iterator(this, 0, empty()); }
    const iterator& end() { return iterator::sharedEnd(); }
    const const_iterator& end() const { return const_iterator::sharedEnd(); }

    reverse_iterator rbegin() { return reverse_iterator(this, m_size, empty()); }
    const_reverse_iterator rbegin() const { return const_reverse_iterator(this, m_size, empty()); }
    const reverse_iterator& rend() { return reverse_iterator::sharedEnd(); }
    const const_reverse_iterator& rend() const { return const_reverse_iterator::sharedEnd(); }

private:
    static constexpr size_t kMaxElements = std::numeric_limits<size_t>::max() / 2 / sizeof(T);

    bool _onHeap() const { return m_data != m_inline; }

    /// The size plus n, refused when the buffer could never hold it.
    size_t _sizePlus(size_t n) const {
        if (n > kMaxElements || m_size > kMaxElements - n)
            raise(TAV_MODULE_SITE("standard", "CBuffer::_sizePlus"),
                  CMessage("Cannot grow buffer.", "standard"),
                  CMessage("%1 more elements exceed the largest size %2.", "standard") << n << kMaxElements);
        return m_size + n;
    }

    void _grow(size_t n) {
        if (n > kMaxElements)
            raise(TAV_MODULE_SITE("standard", "CBuffer::_grow"), CMessage("Cannot grow buffer.", "standard"),
                  CMessage("%1 elements exceed the largest size %2.", "standard") << n << kMaxElements);
        size_t capacity = m_capacity;
        while (capacity < n)
            capacity *= 2;
        _switchTo(capacity);
    }

    /// Moves the used elements into a new heap block of the given capacity.
    void _switchTo(size_t capacity) {
        T* block = new T[capacity];
        std::copy(m_data, m_data + m_size, block);
        if (_onHeap())
            delete[] m_data;
        m_data = block;
        m_capacity = capacity;
    }

    int _compare(const CBuffer& other) const {
        const size_t common = std::min(m_size, other.m_size);
        if (common > 0) {
            const int order = std::memcmp(m_data, other.m_data, common * sizeof(T));
            if (order != 0)
                return order;
        }
        if (m_size == other.m_size)
            return 0;
        return m_size < other.m_size ? -1 : 1;
    }

    T m_inline[N];
    T* m_data = m_inline;
    size_t m_size = 0;
    size_t m_capacity = N;
};

} // namespace tav

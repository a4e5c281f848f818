// CBufferIterator.h - forward, constant and reverse iterators over a CBuffer, with shared end iterators.
#pragma once

#include <cstddef>

namespace tav {

template <class T, size_t N> class CBuffer;

namespace detail {

/// What the four buffer iterators share: a buffer, an index and an at-end flag. `Derived` is the concrete
/// iterator class (for its shared end iterator and its return types), `Buffer` the possibly constant
/// buffer type, `Element` the possibly constant element type; `Reverse` walks from the back.
///
/// A reverse iterator starts at the index equal to the size and refers to the element before its index,
/// so rbegin() names the last element and stepping runs down to the first.
template <class Derived, class Buffer, class Element, bool Reverse> class CBufferIteratorBase {
public:
    CBufferIteratorBase() = default;
    CBufferIteratorBase(Buffer* buffer, size_t index, bool atEnd)
        : m_buffer(buffer), m_index(index), m_atEnd(atEnd) {}
    CBufferIteratorBase(const CBufferIteratorBase&) = default;
    CBufferIteratorBase& operator=(const CBufferIteratorBase&) = default;
    virtual ~CBufferIteratorBase() = default;

    /// Any two iterators that have run off their buffers are equal, so every finished walk equals end().
    bool operator==(const CBufferIteratorBase& other) const {
        if (m_atEnd && other.m_atEnd)
            return true;
        return m_atEnd == other.m_atEnd && m_index == other.m_index && m_buffer == other.m_buffer;
    }
    bool operator!=(const CBufferIteratorBase& other) const { return !(*this == other); }

    /// The element the iterator stands on; the iterator must not be at the end.
    Element& operator*() const { return *m_buffer->at(Reverse ? m_index - 1 : m_index); }

    Derived& operator++() {
        if (m_atEnd)
            return self();
        if constexpr (Reverse) {
            --m_index;
            m_atEnd = m_index == 0;
        } else {
            ++m_index;
            m_atEnd = m_index >= m_buffer->size();
        }
        return self();
    }

    Derived operator++(int) {
        Derived copy(self());
        ++*this;
        return copy;
    }

    size_t index() const { return m_index; }

    /// The iterator every walk of this class ends at: no buffer, index 0, at the end. One per class, made
    /// on first use, so end() allocates nothing.
    static const Derived& sharedEnd() {
        static const Derived end(nullptr, 0, true);
        return end;
    }

private:
    Derived& self() { return static_cast<Derived&>(*this); }

    Buffer* m_buffer = nullptr;
    size_t m_index = 0;
    bool m_atEnd = true;
};

} // namespace detail

/// Walks a buffer from the front, giving its elements for change.
template <class T, size_t N>
class CBufferIterator : public detail::CBufferIteratorBase<CBufferIterator<T, N>, CBuffer<T, N>, T, false> {
    using Base = detail::CBufferIteratorBase<CBufferIterator<T, N>, CBuffer<T, N>, T, false>;

public:
    using Base::Base;
};

/// Walks a constant buffer from the front.
template <class T, size_t N>
class CBufferConstIterator
    : public detail::CBufferIteratorBase<CBufferConstIterator<T, N>, const CBuffer<T, N>, const T, false> {
    using Base = detail::CBufferIteratorBase<CBufferConstIterator<T, N>, const CBuffer<T, N>, const T, false>;

public:
    using Base::Base;
};

/// Walks a buffer from the back, giving its elements for change.
template <class T, size_t N>
class CBufferReverseIterator
    : public detail::CBufferIteratorBase<CBufferReverseIterator<T, N>, CBuffer<T, N>, T, true> {
    using Base = detail::CBufferIteratorBase<CBufferReverseIterator<T, N>, CBuffer<T, N>, T, true>;

public:
    using Base::Base;
};

/// Walks a constant buffer from the back.
template <class T, size_t N>
class CBufferConstReverseIterator : public detail::CBufferIteratorBase<CBufferConstReverseIterator<T, N>,
                                                                       const CBuffer<T, N>, const T, true> {
    using Base =
        detail::CBufferIteratorBase<CBufferConstReverseIterator<T, N>, const CBuffer<T, N>, const T, true>;

public:
    using Base::Base;
};

} // namespace tav

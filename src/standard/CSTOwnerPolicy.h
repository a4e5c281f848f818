// CSTOwnerPolicy.h - single-thread ownership of a smart pointer: a plain shared count, always the owner.
#pragma once

#include "standard/CCountCells.h"

#include <cstdint>

namespace tav {

/// Counts the pointers of a family in a cell of its own (from CCountCells), without any lock: all pointers of
/// one family belong to one thread at a time. The last pointer deletes the object. The policy never frees the
/// cell by itself; the pointer's release does, through destroyCounter.
template <class T> class CSTOwnerPolicy {
public:
    CSTOwnerPolicy() = default;
    /// A cell at count 0 for a non-null pointer (the pointer's attach step raises it to 1).
    explicit CSTOwnerPolicy(T* raw) : m_raw(raw), m_counter(raw != nullptr ? CCountCells::take() : nullptr) {}
    CSTOwnerPolicy(const CSTOwnerPolicy&) = default;
    CSTOwnerPolicy& operator=(const CSTOwnerPolicy&) = default;
    virtual ~CSTOwnerPolicy() = default;

    /// Starts afresh on a raw pointer; the old cell has been released before.
    void reset(T* raw) { *this = CSTOwnerPolicy(raw); }

    void increment() { ++*m_counter; }
    int32_t decrement() { return --*m_counter; }
    bool isOwner() const { return true; }

    void destroyCounter() {
        if (m_counter != nullptr)
            CCountCells::give(m_counter);
        m_counter = nullptr;
    }

    /// The count; 0 without a counter.
    int32_t count() const { return m_counter != nullptr ? *m_counter : 0; }

private:
    T* m_raw = nullptr;
    int32_t* m_counter = nullptr;
};

} // namespace tav

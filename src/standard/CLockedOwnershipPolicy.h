// CLockedOwnershipPolicy.h - multi-thread ownership: a count that changes only under its own mutex.
#pragma once

#include "standard/CGuard.h"
#include "standard/CNRMutex.h"

#include <cstdint>

namespace tav {

/// Keeps a pointer family's count in a heap block together with a CNRMutex, so that copies made and
/// dropped on several threads keep the count exact and only one release sees it reach 0. The mutex is
/// held only around the single change: nothing else is called under it, and it may be taken while the
/// family's access mutex is held (never the reverse). `Owner` says whether the last pointer deletes the
/// object.
template <class T, bool Owner> class CLockedOwnershipPolicy {
public:
    CLockedOwnershipPolicy() = default;
    /// A block at count 0 for a non-null pointer (the pointer's attach step raises it to 1).
    explicit CLockedOwnershipPolicy(T* raw) : m_raw(raw), m_block(raw != nullptr ? new Block : nullptr) {}
    CLockedOwnershipPolicy(const CLockedOwnershipPolicy&) = default;
    CLockedOwnershipPolicy& operator=(const CLockedOwnershipPolicy&) = default;
    virtual ~CLockedOwnershipPolicy() = default;

    /// Starts afresh on a raw pointer; the old block has been released before.
    void reset(T* raw) { *this = CLockedOwnershipPolicy(raw); }

    void increment() {
        CGuard<CNRMutex> hold(m_block->mutex);
        ++m_block->count;
    }

    /// The new count, read while still holding the mutex.
    int32_t decrement() {
        CGuard<CNRMutex> hold(m_block->mutex);
        return --m_block->count;
    }

    bool isOwner() const { return Owner; }

    /// Frees the block without locking: the releasing pointer was the family's last.
    void destroyCounter() {
        delete m_block;
        m_block = nullptr;
    }

    /// The count; 0 without a block.
    int32_t count() const {
        if (m_block == nullptr)
            return 0;
        CGuard<CNRMutex> hold(m_block->mutex);
        return m_block->count;
    }

private:
    struct Block {
        int32_t count = 0;
        CNRMutex mutex;
    };

    T* m_raw = nullptr;
    Block* m_block = nullptr;
};

} // namespace tav

// CMethodLockPolicy.h - method-lock policy of shared pointers: every access holds the family's mutex.
#pragma once

#include "standard/CLockProxy.h"
#include "standard/CMutex.h"

namespace tav {

/// Gives every pointer family one access mutex, made with the family and shared by its copies, that
/// each access through the pointer holds from the proxy's making to the end of its full expression. The
/// mutex is re-entrant, so a nested access on the thread that already holds it does not block. It
/// belongs to the family, not to the object: two families made from one raw pointer would not exclude
/// each other.
template <class T> class CMethodLockPolicy {
public:
    using Proxy = CLockProxy<T, CMethodLockPolicy<T>>;

    CMethodLockPolicy() = default;
    explicit CMethodLockPolicy(T* raw) : m_mutex(raw != nullptr ? new CMutex : nullptr), m_raw(raw) {}
    CMethodLockPolicy(const CMethodLockPolicy&) = default;
    CMethodLockPolicy& operator=(const CMethodLockPolicy&) = default;
    virtual ~CMethodLockPolicy() = default;

    /// Starts afresh on a raw pointer; the old mutex has been released before.
    void reset(T* raw) { *this = CMethodLockPolicy(raw); }

    Proxy proxy() const { return Proxy(m_raw, *this); }

    /// Waits without time-out for the family's access mutex.
    void lock() const { m_mutex->acquire(); }
    void unlock() const { m_mutex->release(); }

    void destroyMutex() {
        delete m_mutex;
        m_mutex = nullptr;
    }

private:
    CMutex* m_mutex = nullptr;
    T* m_raw = nullptr;
};

} // namespace tav

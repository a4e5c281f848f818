// CMethodLockPolicy.h - method-lock policy of shared pointers: every access holds the family's mutex.
#pragma once

#include "standard/CLockProxy.h"
#include "standard/CMutex.h"

#include <memory>

namespace tav {

/// Gives every pointer family one access mutex, made with the family and shared by its copies, that
/// each access through the pointer holds from the proxy's making to the end of its full expression. The
/// mutex is re-entrant, so a nested access on the thread that already holds it does not block. It
/// belongs to the family, not to the object: two families made from one raw pointer would not exclude
/// each other.
///
/// The mutex is shared by count between the family's pointers and the access proxies made from them:
/// an access such as `head = head->next` drops the family's last pointer while its proxy still holds the
/// mutex, and the proxy must still be able to release it. The last holder, pointer or proxy, frees it.
template <class T> class CMethodLockPolicy {
public:
    using Proxy = CLockProxy<T, CMethodLockPolicy<T>>;

    CMethodLockPolicy() = default;
    explicit CMethodLockPolicy(T* raw)
        : m_mutex(raw != nullptr ? std::make_shared<CMutex>() : nullptr), m_raw(raw) {}
    CMethodLockPolicy(const CMethodLockPolicy&) = default;
    CMethodLockPolicy& operator=(const CMethodLockPolicy&) = default;
    virtual ~CMethodLockPolicy() = default;

    /// Starts afresh on a raw pointer; the old mutex has been released before.
    void reset(T* raw) { *this = CMethodLockPolicy(raw); }

    Proxy proxy() const { return Proxy(m_raw, *this); }

    /// Waits without time-out for the family's access mutex.
    void lock() const { m_mutex->acquire(); }
    void unlock() const { m_mutex->release(); }

    /// Drops the family's hold on the mutex; a proxy that still holds it frees it when it ends.
    void destroyMutex() { m_mutex.reset(); }

private:
    std::shared_ptr<CMutex> m_mutex;
    T* m_raw = nullptr;
};

} // namespace tav

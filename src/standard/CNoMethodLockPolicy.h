// CNoMethodLockPolicy.h - method-lock policy of single-thread pointers: accesses lock nothing.
#pragma once

#include "standard/CLockProxy.h"

namespace tav {

/// Gives a smart pointer proxies that lock nothing: an access costs a null test and a proxy made in
/// place, no lock and no allocation.
template <class T> class CNoMethodLockPolicy {
public:
    using Proxy = CLockProxy<T, CNoMethodLockPolicy<T>>;

    CNoMethodLockPolicy() = default;
    explicit CNoMethodLockPolicy(T* raw) : m_raw(raw) {}
    CNoMethodLockPolicy(const CNoMethodLockPolicy&) = default;
    CNoMethodLockPolicy& operator=(const CNoMethodLockPolicy&) = default;
    virtual ~CNoMethodLockPolicy() = default;

    void reset(T* raw) { m_raw = raw; }

    Proxy proxy() const { return Proxy(m_raw, *this); }
    void lock() const {}
    void unlock() const {}
    void destroyMutex() {}

private:
    T* m_raw = nullptr;
};

} // namespace tav

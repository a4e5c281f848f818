// CLockProxy.h - short-lived access object that holds a pointer family's access lock for one expression.
#pragma once

namespace tav {

/// What a CGeneralPtr's operator* and operator-> return. Its constructor takes the method-lock policy's
/// lock and its destructor gives it back, so a member call written `ptr->call()` runs entirely under the
/// lock, which is released at the end of the full expression. `->` drills through the proxy to the
/// pointee. The proxy is made in place as the operator's result and is never copied or moved, so one
/// access locks exactly once and unlocks exactly once.
///
/// The proxy keeps its own copy of the policy (for a locking policy: a counted hold on the family's
/// access mutex), not a reference to the pointer's: a member call may destroy the pointer object it was
/// reached through (a container of pointers that reallocates), or the expression may drop the family's
/// last pointer (`head = head->next`), and the lock must still be released.
///
/// Constness is shallow, as for the raw pointer it wraps: the constant overloads give the same pointee.
template <class T, class MethodLockPolicy> class CLockProxy {
public:
    CLockProxy(T* pointee, const MethodLockPolicy& policy) : m_pointee(pointee), m_policy(policy) {
        m_policy.lock();
    }
    CLockProxy(const CLockProxy&) = delete;
    CLockProxy& operator=(const CLockProxy&) = delete;

    virtual T& operator*() const { return *m_pointee; }
    virtual T& operator*() { return *m_pointee; }
    virtual T* operator->() const { return m_pointee; }
    virtual T* operator->() { return m_pointee; }

    virtual ~CLockProxy() {
        m_policy.unlock();
        m_pointee = nullptr;
    }

    /// The pointee, so that `*ptr` can be passed where a T& is taken; the lock ends with the expression.
    operator T&() const { return *m_pointee; }

private:
    T* m_pointee;
    const MethodLockPolicy m_policy;
};

} // namespace tav

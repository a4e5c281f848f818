// CGuard.h - holds a CMutex or CNRMutex for the life of a block, also on the way out by an exception.
#pragma once

namespace tav {

/// A scoped hold of any lock with acquire() and release(); guards are local variables and nest in the
/// order of their blocks.
template <class Lock> class CGuard {
public:
    explicit CGuard(Lock& lock) : m_lock(&lock) { m_lock->acquire(); }
    CGuard(const CGuard&) = delete;
    CGuard& operator=(const CGuard&) = delete;
    virtual ~CGuard() { m_lock->release(); }

private:
    Lock* m_lock;
};

} // namespace tav

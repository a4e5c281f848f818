// CMutex.h - process-local mutex that its owner thread may take again without blocking.
#pragma once

#include <mutex>

namespace tav {

/// The access mutex of locking smart pointers and the lock of the synchronous log. It is re-entrant
/// for its owner thread: a member function reached through a locked pointer may reach the same object
/// again through another copy of the pointer without deadlocking. Every acquire needs one release.
class CMutex {
public:
    CMutex() = default;
    CMutex(const CMutex&) = delete;
    CMutex& operator=(const CMutex&) = delete;
    virtual ~CMutex() = default;

    /// Waits without time-out until this thread holds the mutex.
    void acquire() { m_mutex.lock(); }

    /// Gives up one hold; other threads can take it after the last one.
    void release() { m_mutex.unlock(); }

private:
    std::recursive_mutex m_mutex;
};

} // namespace tav

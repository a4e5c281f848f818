// CNRMutex.h - plain mutex for short sections that never nest on one thread.
#pragma once

#include <mutex>

namespace tav {

/// Guards short sections that call nothing that could take it again: the counter of a multi-thread
/// pointer family, the per-thread object map, the controller's own state. Taking it twice on one thread
/// deadlocks, so it is cheaper than CMutex.
class CNRMutex {
public:
    CNRMutex() = default;
    CNRMutex(const CNRMutex&) = delete;
    CNRMutex& operator=(const CNRMutex&) = delete;
    virtual ~CNRMutex() = default;

    /// Waits without time-out until this thread holds the mutex.
    void acquire() { m_mutex.lock(); }

    void release() { m_mutex.unlock(); }

private:
    std::mutex m_mutex;
};

} // namespace tav

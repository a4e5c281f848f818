// CEvent.h - manual-reset event: stays signalled until reset, waits with a relative time-out.
#pragma once

#include <condition_variable>
#include <cstdint>
#include <mutex>

namespace tav {

/// An event that, once signalled, releases every waiter until it is reset. Results follow the system's
/// convention for events: 0 on success, -1 when the time runs out.
class CEvent {
public:
    CEvent() = default;
    CEvent(const CEvent&) = delete;
    CEvent& operator=(const CEvent&) = delete;
    virtual ~CEvent() = default;

    /// Sets the event and wakes every waiter; 0.
    int signal();

    /// Clears the event; 0.
    int reset();

    /// Waits at most the given time (microseconds may exceed a second, either may be negative; a total
    /// below zero waits not at all). 0 when the event is or becomes signalled in time; -1 with the last
    /// error ETIME when the time runs out.
    int wait(int32_t seconds, int32_t microseconds);

private:
    std::mutex m_mutex;
    std::condition_variable m_changed;
    bool m_signalled = false;
};

} // namespace tav

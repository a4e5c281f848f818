// CEvent.cpp - manual-reset event: stays signalled until reset, waits with a relative time-out.
#include "standard/CEvent.h"

#include "standard/Platform.h"

#include <cerrno>
#include <chrono>

namespace tav {

int CEvent::signal() {
    {
        std::lock_guard<std::mutex> hold(m_mutex);
        m_signalled = true;
    }
    m_changed.notify_all();
    return 0;
}

int CEvent::reset() {
    std::lock_guard<std::mutex> hold(m_mutex);
    m_signalled = false;
    return 0;
}

int CEvent::wait(int32_t seconds, int32_t microseconds) {
    // 64 bits: seconds * 1000000 overflows 32 bits from 2148 seconds on.
    int64_t total = static_cast<int64_t>(seconds) * 1000000 + microseconds;
    if (total < 0)
        total = 0;
    std::unique_lock<std::mutex> hold(m_mutex);
    if (m_changed.wait_for(hold, std::chrono::microseconds(total), [this] { return m_signalled; }))
        return 0;
    sys::setLastError(ETIME);
    return -1;
}

} // namespace tav

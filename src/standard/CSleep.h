// CSleep.h - suspends the calling thread for a time in seconds, milliseconds, microseconds or nanoseconds.
#pragma once

#include <cstdint>

namespace tav {

/// Sleeps in whole milliseconds: every form converts to milliseconds with truncating 32-bit division
/// and drops any rest below one millisecond. A total of 0 gives up the rest of the time slice. Totals
/// below zero or beyond 2147483647 milliseconds (a user's expression can ask for them) wait 0 rather
/// than for ever. Each operation returns the milliseconds it waited.
class CSleep {
public:
    virtual ~CSleep() = default;

    /// seconds * 1000 + nanoseconds / 1000000 milliseconds.
    static int32_t sleep(int32_t seconds, int32_t nanoseconds);
    static int32_t sleep(int32_t seconds);
    static int32_t msleep(int32_t milliseconds);
    static int32_t usleep(int32_t microseconds);
    static int32_t nsleep(int32_t nanoseconds);
};

} // namespace tav

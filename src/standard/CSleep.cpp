// CSleep.cpp - suspends the calling thread for a time in seconds, milliseconds, microseconds or nanoseconds.
#include "standard/CSleep.h"

#include <chrono>
#include <limits>
#include <thread>

namespace tav {

int32_t CSleep::sleep(int32_t seconds, int32_t nanoseconds) {
    // 64 bits, so that a large number of seconds cannot wrap into a plausible duration.
    const int64_t total = static_cast<int64_t>(seconds) * 1000 + nanoseconds / 1000000;
    const int32_t milliseconds =
        total < 0 || total > std::numeric_limits<int32_t>::max() ? 0 : static_cast<int32_t>(total);
    if (milliseconds == 0)
        std::this_thread::yield();
    else
        std::this_thread::sleep_for(std::chrono::milliseconds(milliseconds));
    return milliseconds;
}

int32_t CSleep::sleep(int32_t seconds) {
    return sleep(seconds, 0);
}

int32_t CSleep::msleep(int32_t milliseconds) {
    return sleep(milliseconds / 1000, (milliseconds % 1000) * 1000000);
}

int32_t CSleep::usleep(int32_t microseconds) {
    return sleep(microseconds / 1000000, (microseconds % 1000000) * 1000);
}

int32_t CSleep::nsleep(int32_t nanoseconds) {
    return sleep(0, nanoseconds);
}

} // namespace tav

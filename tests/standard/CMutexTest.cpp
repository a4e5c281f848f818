// CMutexTest.cpp - re-entrance of CMutex, guards released by exceptions, events and sleep arithmetic.
#include "standard/CMutex.h"

#include "standard/CEvent.h"
#include "standard/CGuard.h"
#include "standard/CNRMutex.h"
#include "standard/CSleep.h"

#include "support/CaseName.h"

#include <gtest/gtest.h>

#include <atomic>
#include <chrono>
#include <stdexcept>
#include <string>
#include <thread>

// CMutex counts nested acquisitions by its owner. After two acquires and one release, the other
// thread must still be blocked; only the second release lets it in. The 50 ms sleep gives the
// other thread time to try.
TEST(CMutex, OwnerMayAcquireAgainAndMustReleaseAsOften) {
    tav::CMutex mutex;
    mutex.acquire();
    mutex.acquire();
    mutex.release();

    std::atomic<bool> acquired{false};
    std::thread other([&] {
        mutex.acquire();
        acquired = true;
        mutex.release();
    });
    std::this_thread::sleep_for(std::chrono::milliseconds(50));
    EXPECT_FALSE(acquired.load()) << "one release of two must keep the mutex";
    mutex.release();
    other.join();
    EXPECT_TRUE(acquired.load());
}

// The guard's destructor releases the non-recursive mutex as the exception unwinds the block. If
// it did not, the other thread's guard would block for ever and join would hang.
TEST(CGuard, ExceptionLeavingBlockReleasesLock) {
    tav::CNRMutex mutex;
    try {
        tav::CGuard<tav::CNRMutex> hold(mutex);
        throw std::runtime_error("leave");
    } catch (const std::runtime_error&) {
    }
    std::atomic<bool> acquired{false};
    std::thread other([&] {
        tav::CGuard<tav::CNRMutex> hold(mutex);
        acquired = true;
    });
    other.join();
    EXPECT_TRUE(acquired.load());
}

// wait takes seconds and microseconds and returns -1 on timeout or 0 when signalled. A
// 200000-microsecond wait must last at least 190 ms, which leaves slack for the clock. The event
// stays signalled across waits until reset, and a negative seconds value returns -1 at once.
TEST(CEvent, TimesOutThenPassesOnceSignalledUntilReset) {
    tav::CEvent event;
    const auto start = std::chrono::steady_clock::now();
    EXPECT_EQ(event.wait(0, 200000), -1);
    EXPECT_GE(std::chrono::steady_clock::now() - start, std::chrono::milliseconds(190));

    EXPECT_EQ(event.signal(), 0);
    EXPECT_EQ(event.wait(0, 0), 0);
    EXPECT_EQ(event.wait(5, 0), 0) << "manual reset: stays signalled";
    EXPECT_EQ(event.reset(), 0);
    EXPECT_EQ(event.wait(0, 1000), -1);
    EXPECT_EQ(event.wait(-1, 0), -1) << "negative time waits not at all";
}

// A waiter with a 10-second limit returns 0 as soon as the other thread signals after 20 ms.
TEST(CEvent, WakesWaiterOnAnotherThread) {
    tav::CEvent event;
    std::thread signaller([&] {
        std::this_thread::sleep_for(std::chrono::milliseconds(20));
        event.signal();
    });
    EXPECT_EQ(event.wait(10, 0), 0);
    signaller.join();
}

// One CSleep case: the function to call, its argument, and the whole milliseconds it must report.
struct SleepCase {
    std::string name;
    int32_t (*sleep)(int32_t);
    int32_t argument;
    int32_t milliseconds;
};

class CSleepMilliseconds : public testing::TestWithParam<SleepCase> {};

// Reported milliseconds are truncated, not rounded: usleep(1999) reports 1 and nsleep(1500000)
// reports 1.
TEST_P(CSleepMilliseconds, DropsRestBelowOneMillisecond) {
    const SleepCase& c = GetParam();
    EXPECT_EQ(c.sleep(c.argument), c.milliseconds);
}

// Negative times report 0, as does a seconds count whose milliseconds do not fit in 32 bits. For
// example, 2147484 seconds is 2147484000 ms, which is above 2147483647.
const SleepCase kSleepCases[] = {
    {"SecondsZero", &tav::CSleep::sleep, 0, 0},
    {"MsleepZero", &tav::CSleep::msleep, 0, 0},
    {"UsleepZero", &tav::CSleep::usleep, 0, 0},
    {"NsleepZero", &tav::CSleep::nsleep, 0, 0},
    {"Msleep", &tav::CSleep::msleep, 3, 3},
    {"UsleepBelowOneMs", &tav::CSleep::usleep, 999, 0},
    {"UsleepTruncates", &tav::CSleep::usleep, 1999, 1},
    {"UsleepTwoAndAHalf", &tav::CSleep::usleep, 2500, 2},
    {"NsleepBelowOneMs", &tav::CSleep::nsleep, 999999, 0},
    {"NsleepOneAndAHalf", &tav::CSleep::nsleep, 1500000, 1},
    {"NegativeMsleepWaitsZero", &tav::CSleep::msleep, -5000, 0},
    {"NegativeUsleepWaitsZero", &tav::CSleep::usleep, -2147483647 - 1, 0},
    {"SecondsBeyond32BitsWaitZero", &tav::CSleep::sleep, 2147484, 0},
    {"NegativeSecondsWaitZero", &tav::CSleep::sleep, -2147483647 - 1, 0},
};

INSTANTIATE_TEST_SUITE_P(Cases, CSleepMilliseconds, testing::ValuesIn(kSleepCases), tav::test::CaseName());

// sleep(seconds, nanoseconds) adds both parts, so 0 s plus 2500000 ns reports 2 ms. msleep(30)
// must report 30 and also really take at least 30 ms.
TEST(CSleep, SecondsAndNanosecondsAddUp) {
    EXPECT_EQ(tav::CSleep::sleep(0, 2500000), 2);
    const auto start = std::chrono::steady_clock::now();
    EXPECT_EQ(tav::CSleep::msleep(30), 30);
    EXPECT_GE(std::chrono::steady_clock::now() - start, std::chrono::milliseconds(30));
}

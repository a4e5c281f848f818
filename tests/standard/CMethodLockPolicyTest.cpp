// CMethodLockPolicyTest.cpp - the access lock of multi-thread pointer families under real contention.
#include "standard/CGeneralPtr.h"

#include "standard/CEvent.h"

#include <gtest/gtest.h>

#include <atomic>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <functional>
#include <future>
#include <thread>
#include <vector>

namespace {

/// A counter whose increment is deliberately not atomic: only the family's access lock keeps it exact.
struct Counter {
    virtual ~Counter() { ++*deaths; }
    explicit Counter(std::atomic<int>* deaths) : deaths(deaths) {}

    void bump() {
        const long seen = value;
        inside.fetch_add(1);
        if (inside.load() > 1)
            overlapped = true;
        // A short spin widens the window another thread could step into. A yield would hand the core to
        // whatever else a busy machine runs while every other thread waits for this one.
        for (int i = 0; i < 256; ++i)
            spins.fetch_add(1, std::memory_order_relaxed);
        value = seen + 1;
        inside.fetch_sub(1);
    }

    std::atomic<int>* deaths;
    long value = 0;
    std::atomic<int> inside{0};
    std::atomic<bool> overlapped{false};
    std::atomic<long> spins{0};
};

using SharedCounter = tav::CGeneralPtr<Counter, tav::CMTOwnerPolicy, tav::CMethodLockPolicy>;

/// Runs the work on another thread and says whether it finished within the time. A deadlock would
/// leave the thread blocked for ever, so the run ends at once instead of hanging.
template <class Work> bool finishesWithin(std::chrono::milliseconds limit, Work work) {
    auto done = std::async(std::launch::async, work);
    if (done.wait_for(limit) == std::future_status::ready)
        return true;
    std::fprintf(stderr, "deadlock: work did not finish within %lld ms\n",
                 static_cast<long long>(limit.count()));
    std::abort();
}

} // namespace

TEST(CMethodLockPolicy, ContendedFamilyKeepsCountsAndValuesExact) {
    constexpr int kThreads = 8;
    constexpr int kRounds = 2000;
    std::atomic<int> deaths{0};
    long finalValue = 0;
    bool overlapped = true;

    const bool finished = finishesWithin(std::chrono::seconds(60), [&] {
        SharedCounter family(new Counter(&deaths));
        std::vector<std::thread> threads;
        for (int t = 0; t < kThreads; ++t) {
            threads.emplace_back([family] { // each thread holds its own copy of the family
                for (int i = 0; i < kRounds; ++i) {
                    SharedCounter copy(family);
                    copy->bump();
                    SharedCounter other;
                    other = copy;
                }
            });
        }
        for (std::thread& thread : threads)
            thread.join();
        finalValue = family->value;
        overlapped = family->overlapped;
        EXPECT_EQ(family.count(), 1);
    });

    ASSERT_TRUE(finished) << "threads deadlocked";
    EXPECT_EQ(finalValue, long(kThreads) * kRounds);
    EXPECT_FALSE(overlapped);
    EXPECT_EQ(deaths.load(), 1);
}

TEST(CMethodLockPolicy, NestedAccessOnOneThreadDoesNotBlock) {
    std::atomic<int> deaths{0};
    SharedCounter family(new Counter(&deaths));
    const SharedCounter copy(family);
    const bool finished = finishesWithin(std::chrono::seconds(10), [&] {
        family->value = copy->value + 1; // two proxies of one family in one expression
    });
    ASSERT_TRUE(finished);
    EXPECT_EQ(family->value, 1);
}

TEST(CMethodLockPolicy, HeldProxyMakesOtherThreadsWaitUntilItEnds) {
    std::atomic<int> deaths{0};
    SharedCounter family(new Counter(&deaths));
    SharedCounter other(new Counter(&deaths));
    std::atomic<bool> accessed{false};
    std::thread waiter;
    {
        const SharedCounter::ProxyType outer = family.operator->();
        const SharedCounter::ProxyType inner = family.operator->(); // nested hold, released in turn
        waiter = std::thread([&] {
            SharedCounter mine(family);
            mine->bump();
            accessed = true;
        });
        EXPECT_TRUE(finishesWithin(std::chrono::seconds(10), [&] { other->bump(); }))
            << "another family must not wait";
        std::this_thread::sleep_for(std::chrono::milliseconds(50));
        EXPECT_FALSE(accessed.load());
    }
    waiter.join();
    EXPECT_TRUE(accessed.load());
    EXPECT_EQ(family->value, 1);
}

TEST(CMethodLockPolicy, UnlockedInstanceAllowsConcurrentReaders) {
    // An exception-record style family: counts locked, accesses not.
    using Record = tav::CGeneralPtr<Counter, tav::CMTOwnerPolicy, tav::CNoMethodLockPolicy>;
    std::atomic<int> deaths{0};
    Record record(new Counter(&deaths));
    tav::CEvent inside;
    std::thread holder([&] {
        const Record::ProxyType held = record.operator->();
        inside.signal();
        std::this_thread::sleep_for(std::chrono::milliseconds(20));
    });
    ASSERT_EQ(inside.wait(10, 0), 0);
    EXPECT_TRUE(finishesWithin(std::chrono::seconds(5), [&] { return record->value; }));
    holder.join();
}

TEST(CMethodLockPolicy, AccessSurvivesItsPointerMovingAway) {
    // The member call makes the vector reallocate, destroying the very pointer object the access went
    // through; the family lives on in the moved copies, and the proxy must still release its lock.
    struct Grower {
        virtual ~Grower() = default;
        void run(const std::function<void()>& work) { work(); }
    };
    using SharedGrower = tav::CGeneralPtr<Grower, tav::CMTOwnerPolicy, tav::CMethodLockPolicy>;
    std::vector<SharedGrower> pointers;
    pointers.emplace_back(new Grower);
    pointers[0]->run([&] { pointers.reserve(pointers.capacity() * 8); });
    std::atomic<bool> accessed{false};
    std::thread other([&] {
        SharedGrower mine(pointers[0]);
        mine->run([&] { accessed = true; });
    });
    other.join();
    EXPECT_TRUE(accessed.load());
}

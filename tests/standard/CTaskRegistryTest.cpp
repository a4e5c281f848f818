// CTaskRegistryTest.cpp - task names per thread: registration, look-up and failures.
#include "standard/CTaskRegistry.h"

#include "standard/CGeneralPtr.h"
#include "standard/Platform.h"
#include "support/ExpectException.h"

#include <gtest/gtest.h>

#include <string>
#include <thread>
#include <vector>

namespace {

// Decimal text of the calling thread's id, built once when statics are initialised; it matches the
// ids in the failure messages below only while those failures are raised on that same thread.
const std::string kMe = std::to_string(tav::sys::currentThreadId());

} // namespace

TEST(CTaskRegistry, UnknownThreadIsUnregistered) {
    const CTaskRegistry registry;
    EXPECT_EQ(registry.taskName(tav::sys::currentThreadId()), "unregistered-task");
    // An id of zero is looked up like any other id with no entry and gives the same fallback name.
    EXPECT_EQ(registry.taskName(0), "unregistered-task");
}

TEST(CTaskRegistry, RegistersOncePerThread) {
    CTaskRegistry registry;
    const uint32_t me = tav::sys::currentThreadId();
    registry.registerTask("gui");
    EXPECT_EQ(registry.taskName(me), "gui");
    // A second registration from the same thread throws, and the check that follows shows the
    // first name is kept.
    EXPECT_THROW_TEXT(registry.registerTask("other"),
                      "Failed to register thread " + kMe + " with name other in the task registry.",
                      "Task already registered.");
    EXPECT_EQ(registry.taskName(me), "gui");

    registry.deregisterTask();
    EXPECT_EQ(registry.taskName(me), "unregistered-task");
    // After deregistering, the thread may register again, and an empty name is stored as given
    // rather than read as no entry.
    registry.registerTask("");
    EXPECT_EQ(registry.taskName(me), "");
}

TEST(CTaskRegistry, DeregisteringAnUnknownThreadFails) {
    CTaskRegistry registry;
    tav::CException e = tav::test::catchException([&] { registry.deregisterTask(); });
    EXPECT_EQ(e.message().text(), "Failed to de-register thread " + kMe + " from the task registry.");
    EXPECT_EQ(e.origin(), "CTaskRegistry::deregisterTask");
    // The exception carries the address of the registry that raised it, so a failure can be told
    // apart among several registries.
    EXPECT_EQ(e.object(), &registry);
}

TEST(CTaskRegistry, ThreadsKeepTheirOwnEntries) {
    CTaskRegistry registry;
    registry.registerTask("worker");
    uint32_t other = 0;
    std::thread([&] {
        other = tav::sys::currentThreadId();
        // Entries are keyed by thread id, so a second thread may register the same name without
        // the duplicate error.
        registry.registerTask("worker");
    }).join();
    EXPECT_EQ(registry.taskName(other), "worker");
    // Deregistering removes only the calling thread's entry; the other thread's entry outlives
    // that thread.
    registry.deregisterTask();
    EXPECT_EQ(registry.taskName(other), "worker");
}

TEST(CTaskRegistry, SharedThroughALockingPointerServesEveryThread) {
    using SharedRegistry = tav::CGeneralPtr<CTaskRegistry, tav::CMTOwnerPolicy, tav::CMethodLockPolicy>;
    // Each worker captures its own copy of the pointer by value, so all of them reach the one
    // registry created here.
    const SharedRegistry shared(new CTaskRegistry);
    constexpr int kThreads = 4;
    std::vector<std::string> seen(kThreads);
    std::vector<std::thread> threads;
    for (int t = 0; t < kThreads; ++t) {
        threads.emplace_back([&, t, registry = shared] {
            const std::string name = "task" + std::to_string(t);
            for (int round = 0; round < 50; ++round) {
                registry->registerTask(name);
                // seen[t] is written only by thread t; every round stores the same name, so the
                // value left after the last round is what gets checked.
                seen[t] = registry->taskName(tav::sys::currentThreadId());
                registry->deregisterTask();
            }
        });
    }
    for (std::thread& thread : threads)
        thread.join();
    for (int t = 0; t < kThreads; ++t)
        EXPECT_EQ(seen[t], "task" + std::to_string(t));
    // Every worker deregistered before it ended and the main thread never registered, so its
    // look-up falls back.
    EXPECT_EQ(shared->taskName(tav::sys::currentThreadId()), "unregistered-task");
}

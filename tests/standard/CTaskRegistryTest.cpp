// CTaskRegistryTest.cpp - task names per thread: registration, look-up and failures.
#include "standard/CTaskRegistry.h"

#include "standard/Platform.h"
#include "support/ExpectException.h"

#include <gtest/gtest.h>

#include <string>
#include <thread>

namespace {

const std::string kMe = std::to_string(tav::sys::currentThreadId());

} // namespace

TEST(CTaskRegistry, UnknownThreadIsUnregistered) {
    const CTaskRegistry registry;
    EXPECT_EQ(registry.taskName(tav::sys::currentThreadId()), "unregistered-task");
    EXPECT_EQ(registry.taskName(0), "unregistered-task");
}

TEST(CTaskRegistry, RegistersOncePerThread) {
    CTaskRegistry registry;
    const uint32_t me = tav::sys::currentThreadId();
    registry.registerTask("gui");
    EXPECT_EQ(registry.taskName(me), "gui");
    EXPECT_THROW_TEXT(registry.registerTask("other"),
                      "Failed to register thread " + kMe + " with name other in the task registry.",
                      "Task already registered.");
    EXPECT_EQ(registry.taskName(me), "gui");

    registry.deregisterTask();
    EXPECT_EQ(registry.taskName(me), "unregistered-task");
    registry.registerTask("");
    EXPECT_EQ(registry.taskName(me), "");
}

TEST(CTaskRegistry, DeregisteringAnUnknownThreadFails) {
    CTaskRegistry registry;
    tav::CException e = tav::test::catchException([&] { registry.deregisterTask(); });
    EXPECT_EQ(e.message().text(),
              "Failed to de-register thread " + kMe + " from the task registry.");
    EXPECT_EQ(e.origin(), "CTaskRegistry::deregisterTask");
    EXPECT_EQ(e.object(), &registry);
}

TEST(CTaskRegistry, ThreadsKeepTheirOwnEntries) {
    CTaskRegistry registry;
    registry.registerTask("worker");
    uint32_t other = 0;
    std::thread([&] {
        other = tav::sys::currentThreadId();
        registry.registerTask("worker");
    }).join();
    EXPECT_EQ(registry.taskName(other), "worker");
    registry.deregisterTask();
    EXPECT_EQ(registry.taskName(other), "worker");
}

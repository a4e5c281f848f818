// PlatformTest.cpp - the operating-system layer: error texts, thread ids and paths.
#include "standard/Platform.h"

#include <gtest/gtest.h>

#include <cerrno>
#include <sys/wait.h>
#include <thread>
#include <unistd.h>

namespace sys = tav::sys;

TEST(Platform, ErrorTexts) {
    EXPECT_EQ(sys::errorText(ENOENT), "No such file or directory");
    EXPECT_EQ(sys::errorText(100000), "Unknown error code 100000");
    sys::setLastError(EACCES);
    EXPECT_EQ(sys::lastError(), EACCES);
}

TEST(Platform, ThreadIdsDiffer) {
    const uint32_t mine = sys::currentThreadId();
    uint32_t other = mine;
    std::thread([&] { other = sys::currentThreadId(); }).join();
    EXPECT_NE(mine, 0u);
    EXPECT_NE(mine, other);
}

TEST(Platform, ThreadIdIsTheKernelsEvenInAForkedChild) {
    EXPECT_EQ(sys::currentThreadId(), static_cast<uint32_t>(::gettid()));
    // The parent has asked before the fork: the child must not answer with the parent's id.
    const pid_t child = ::fork();
    ASSERT_NE(child, -1);
    if (child == 0)
        ::_exit(sys::currentThreadId() == static_cast<uint32_t>(::gettid()) ? 0 : 1);
    int status = 0;
    ASSERT_EQ(::waitpid(child, &status, 0), child);
    ASSERT_TRUE(WIFEXITED(status));
    EXPECT_EQ(WEXITSTATUS(status), 0);
}

TEST(Platform, JoinPath) {
    EXPECT_EQ(sys::joinPath("a", "b"), "a/b");
    EXPECT_EQ(sys::joinPath("a/", "b"), "a/b");
    EXPECT_EQ(sys::joinPath("a", "/abs"), "/abs");
    EXPECT_EQ(sys::joinPath("", "b"), "b");
}

// PlatformTest.cpp - the operating-system layer: error texts, thread ids, paths, writing and reading
// files.
#include "standard/Platform.h"

#include "support/TempDir.h"

#include <gtest/gtest.h>

#include <cerrno>
#include <fcntl.h>
#include <sys/stat.h>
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

// A full disk takes no byte and says so: the error is the system's, not one made up for a short write.
TEST(Platform, WriteFileNamesTheErrorThatStoppedIt) {
    const int full = ::open("/dev/full", O_WRONLY | O_CLOEXEC);
    ASSERT_GE(full, 0);
    const std::string bytes(100, 'x');
    EXPECT_EQ(sys::writeFile(full, bytes.data(), bytes.size()), 0u);
    EXPECT_EQ(sys::errorText(sys::lastError()), "No space left on device");
    ::close(full);

    // A pipe of one page that never waits takes a page, then refuses the rest on the next call.
    int ends[2];
    ASSERT_EQ(::pipe2(ends, O_NONBLOCK | O_CLOEXEC), 0);
    const int page = ::fcntl(ends[1], F_SETPIPE_SZ, 4096);
    ASSERT_GT(page, 0);
    const std::string many(3 * static_cast<size_t>(page), 'y');
    EXPECT_EQ(sys::writeFile(ends[1], many.data(), many.size()), static_cast<size_t>(page));
    EXPECT_EQ(sys::lastError(), EAGAIN);
    ::close(ends[0]);
    ::close(ends[1]);
}

// A file is read whole, or one byte past the limit so that the caller can tell it is too long.
TEST(Platform, ReadsARegularFileUpToOneBytePastTheLimit) {
    const tav::test::TempDir dir("platform");
    const std::string path = dir.write("five", "12345");
    for (const auto& [limit, expected] : {std::pair<size_t, std::string>{5, "12345"},
                                          {4, "12345"},
                                          {3, "1234"},
                                          {0, "1"},
                                          {SIZE_MAX, "12345"}}) {
        const int handle = sys::openRegularFile(path);
        ASSERT_GE(handle, 0);
        std::string content = "old";
        EXPECT_TRUE(sys::readFile(handle, limit, content));
        EXPECT_EQ(content, expected) << limit;
        EXPECT_TRUE(sys::closeFile(handle));
    }
}

// Only a regular file opens: a pipe without a writer is refused at once rather than waited on, a device
// and a directory are refused too.
TEST(Platform, OpensNothingButARegularFile) {
    const tav::test::TempDir dir("platform");
    const std::string pipe = dir.path() + "/pipe";
    ASSERT_EQ(::mkfifo(pipe.c_str(), 0600), 0);
    for (const std::string& path : {pipe, std::string("/dev/zero")}) {
        sys::setLastError(EINVAL);
        EXPECT_EQ(sys::openRegularFile(path), -1) << path;
        EXPECT_EQ(sys::lastError(), 0) << path;
    }
    EXPECT_EQ(sys::openRegularFile(dir.path()), -1);
    EXPECT_EQ(sys::lastError(), EISDIR);
    EXPECT_EQ(sys::openRegularFile(dir.path() + "/absent"), -1);
    EXPECT_EQ(sys::lastError(), ENOENT);
}

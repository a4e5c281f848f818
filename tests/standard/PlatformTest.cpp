// PlatformTest.cpp - the operating-system layer: error texts, thread ids, paths, writing and reading
// files.
#include "standard/Platform.h"

#include "support/CaseName.h"
#include "support/TempDir.h"

#include <gtest/gtest.h>

#include <atomic>
#include <cerrno>
#include <chrono>
#include <csignal>
#include <fcntl.h>
#include <filesystem>
#include <fstream>
#include <functional>
#include <ostream>
#include <pthread.h>
#include <string>
#include <sys/ioctl.h>
#include <sys/stat.h>
#include <sys/syscall.h>
#include <sys/wait.h>
#include <thread>
#include <unistd.h>

namespace sys = tav::sys;

TEST(Platform, ErrorTexts) {
    EXPECT_EQ(sys::errorText(ENOENT), "No such file or directory.");
    EXPECT_EQ(sys::errorText(100000), "Unknown error code 100000.");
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

struct ReachedPathCase {
    const char* name;
    /// Below the test's directory, which holds real/sub, a link lnk to real/sub and a file plain.txt.
    const char* path;
    /// "@" stands for the test's directory.
    const char* reached;
};

void PrintTo(const ReachedPathCase& c, std::ostream* out) {
    *out << c.name;
}

class PlatformReachedPath : public testing::TestWithParam<ReachedPathCase> {};

// The place the system looked in: a ".." after a link leads out of where the link points.
TEST_P(PlatformReachedPath, FollowsTheLinksOfThePartThatExists) {
    const ReachedPathCase& c = GetParam();
    const tav::test::TempDir dir("reached");
    dir.mkdir("real");
    dir.mkdir("real/sub");
    dir.write("plain.txt", "text");
    std::filesystem::create_directory_symlink("real/sub", dir.path() + "/lnk");
    std::string reached = c.reached;
    reached.replace(reached.find('@'), 1, dir.path());
    EXPECT_EQ(sys::reachedPath(dir.path() + "/" + c.path), reached);
}

const ReachedPathCase kReachedPathCases[] = {
    {"Directory", "real/sub", "@/real/sub"},
    {"Link", "lnk", "@/real/sub"},
    {"MissingPastALinksTarget", "lnk/../nodir", "@/real/nodir"},
    {"DotStepsAndSeparatorsAtTheEnd", "./real//./sub/", "@/real/sub"},
    {"BelowAFile", "plain.txt/x", "@/plain.txt/x"},
    // The system never got past the missing name, so what follows it stands as given.
    {"StepsPastAMissingName", "nodir/../real/./sub", "@/nodir/../real/sub"},
};
INSTANTIATE_TEST_SUITE_P(Paths, PlatformReachedPath, testing::ValuesIn(kReachedPathCases),
                         tav::test::CaseName());

// A name relative to the working directory is named from it.
TEST(Platform, ReachedPathOfARelativeNameStartsFromTheWorkingDirectory) {
    const std::string missing = "vornalix-missing-" + std::to_string(::getpid());
    EXPECT_EQ(sys::reachedPath(missing + "/./x"),
              std::filesystem::current_path().string() + "/" + missing + "/x");
    EXPECT_EQ(sys::reachedPath("/"), "/");
}

// A full disk takes no byte and says so: the error is the system's, not one made up for a short write.
TEST(Platform, WriteFileNamesTheErrorThatStoppedIt) {
    const int full = ::open("/dev/full", O_WRONLY | O_CLOEXEC);
    ASSERT_GE(full, 0);
    const std::string bytes(100, 'x');
    EXPECT_EQ(sys::writeFile(full, bytes.data(), bytes.size()), 0u);
    EXPECT_EQ(sys::errorText(sys::lastError()), "No space left on device.");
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

namespace {

std::atomic<int> g_alarms{0};

extern "C" void countAlarm(int) {
    ++g_alarms;
}

/// Counts SIGALRM for as long as it lives, without SA_RESTART, so that a call the signal interrupts
/// returns: with what it has done, or with EINTR where it has done nothing. The handler before is put
/// back at the end.
class AlarmCounter {
public:
    AlarmCounter() {
        g_alarms = 0;
        struct sigaction action {};
        action.sa_handler = &countAlarm;
        sigemptyset(&action.sa_mask);
        action.sa_flags = 0;
        m_installed = ::sigaction(SIGALRM, &action, &m_before) == 0;
    }
    AlarmCounter(const AlarmCounter&) = delete;
    AlarmCounter& operator=(const AlarmCounter&) = delete;
    ~AlarmCounter() {
        if (m_installed)
            ::sigaction(SIGALRM, &m_before, nullptr);
    }
    bool installed() const { return m_installed; }

private:
    struct sigaction m_before {};
    bool m_installed = false;
};

/// Polls until the condition holds, for ten seconds at most: a wait for another thread that never ends
/// fails instead of hanging the run.
bool eventually(const std::function<bool()>& condition) {
    const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(10);
    while (!condition()) {
        if (std::chrono::steady_clock::now() > deadline)
            return false;
        std::this_thread::sleep_for(std::chrono::milliseconds(1));
    }
    return true;
}

/// The system call the thread sleeps in: the first field of its syscall file, "running" while it runs.
std::string sleepingIn(pid_t thread) {
    std::ifstream file("/proc/self/task/" + std::to_string(thread) + "/syscall");
    std::string call;
    file >> call;
    return call;
}

/// Interrupts the thread once it sleeps in the system call, and waits until its handler has run.
bool interruptIn(std::thread& thread, const std::atomic<pid_t>& id, long call,
                 const std::function<bool()>& ready) {
    const int before = g_alarms;
    return eventually([&] { return id != 0 && ready() && sleepingIn(id) == std::to_string(call); }) &&
           ::pthread_kill(thread.native_handle(), SIGALRM) == 0 &&
           eventually([&] { return g_alarms > before; });
}

/// How many bytes wait in the pipe.
int queued(int readEnd) {
    int count = -1;
    return ::ioctl(readEnd, FIONREAD, &count) == 0 ? count : -1;
}

} // namespace

// A signal that stops a write into a pipe whose reader is slow returns the part written, or nothing with
// EINTR: the write goes on from the first byte not yet written, and gives up on neither.
TEST(Platform, WriteFileGoesOnWhereASignalStoppedIt) {
    if (sleepingIn(::gettid()).empty())
        GTEST_SKIP() << "the system does not tell what call a thread sleeps in";
    int ends[2];
    ASSERT_EQ(::pipe2(ends, O_CLOEXEC), 0);
    const int page = ::fcntl(ends[1], F_SETPIPE_SZ, 4096);
    ASSERT_GT(page, 0);
    std::string bytes(3 * static_cast<size_t>(page), '\0');
    for (size_t i = 0; i < bytes.size(); ++i)
        bytes[i] = static_cast<char>(i % 251);

    const AlarmCounter alarms;
    ASSERT_TRUE(alarms.installed());
    std::atomic<pid_t> id{0};
    size_t written = 0;
    int error = 0;
    std::thread writer([&] {
        id = ::gettid();
        written = sys::writeFile(ends[1], bytes.data(), bytes.size());
        error = sys::lastError();
        ::close(ends[1]);
    });
    // The first write fills the pipe and waits for room: interrupted, it returns the page it wrote.
    const bool shortWrite = interruptIn(writer, id, SYS_write, [&] { return queued(ends[0]) == page; });
    // The next write waits with nothing written: interrupted, it fails with EINTR.
    const bool interrupted = shortWrite && interruptIn(writer, id, SYS_write, [] { return true; });
    // The reader takes everything, so that the writer ends however it went.
    std::string received;
    char buffer[4096];
    for (ssize_t count; (count = ::read(ends[0], buffer, sizeof(buffer))) != 0;) {
        if (count < 0 && errno == EINTR)
            continue;
        if (count < 0)
            break;
        received.append(buffer, static_cast<size_t>(count));
    }
    writer.join();
    ::close(ends[0]);
    EXPECT_TRUE(shortWrite);
    EXPECT_TRUE(interrupted);
    EXPECT_EQ(written, bytes.size()) << sys::errorText(error);
    EXPECT_EQ(received.size(), bytes.size());
    EXPECT_TRUE(received == bytes) << "the bytes read differ from those written";
}

// A signal that stops a read from a pipe whose writer is slow fails it with EINTR: the file is read on,
// up to its end.
TEST(Platform, ReadFileGoesOnAfterASignal) {
    if (sleepingIn(::gettid()).empty())
        GTEST_SKIP() << "the system does not tell what call a thread sleeps in";
    int ends[2];
    ASSERT_EQ(::pipe2(ends, O_CLOEXEC), 0);
    const AlarmCounter alarms;
    ASSERT_TRUE(alarms.installed());
    std::atomic<pid_t> id{0};
    bool read = false;
    int error = 0;
    std::string content = "old";
    std::thread reader([&] {
        id = ::gettid();
        read = sys::readFile(ends[0], 100, content);
        error = sys::lastError();
    });
    const auto empty = [&] { return queued(ends[0]) == 0; };
    bool interrupted = interruptIn(reader, id, SYS_read, empty);
    interrupted = interrupted && ::write(ends[1], "abc", 3) == 3 && interruptIn(reader, id, SYS_read, empty);
    EXPECT_EQ(::write(ends[1], "def", 3), 3);
    ::close(ends[1]);
    reader.join();
    ::close(ends[0]);
    EXPECT_TRUE(interrupted);
    EXPECT_TRUE(read) << sys::errorText(error);
    EXPECT_EQ(content, "abcdef");
}

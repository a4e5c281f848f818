// CFileReplacerTest.cpp - writing a whole file through a temporary file beside it: the new content or the
// old one, never a part, no temporary left behind, the failing step and the system's reason.
#include "standard/CFileReplacer.h"

#include "standard/Platform.h"
#include "support/CaseName.h"
#include "support/ExpectException.h"
#include "support/TempDir.h"

#include <gtest/gtest.h>

#include <fcntl.h>
#include <sys/syscall.h>
#include <unistd.h>

#include <atomic>
#include <cerrno>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>
#include <vector>

namespace {

/// The error the device answers the next flushes with; 0 lets the system answer.
std::atomic<int> g_syncError{0};

/// The error the next questions whether a file may be written are answered with; 0 lets the system answer.
std::atomic<int> g_writeAccessError{0};

} // namespace

// A failing disk is made here rather than found: the program's own fsync takes the C library's place for
// every caller in it, and passes the call on to the system unless a case asks for a failure.
extern "C" int fsync(int handle) {
    const int error = g_syncError.load();
    if (error == 0)
        return static_cast<int>(::syscall(SYS_fsync, handle));
    errno = error;
    return -1;
}

// A file the user may not write is made here as well: the tests run as root, whom the system lets write
// every file whatever its permission bits.
extern "C" int access(const char* path, int mode) {
    const int error = g_writeAccessError.load();
    if (error == 0 || (mode & W_OK) == 0)
        return static_cast<int>(::syscall(SYS_faccessat, AT_FDCWD, path, mode));
    errno = error;
    return -1;
}

namespace tav::test {
namespace {

/// While it lives, every flush to the device fails with the error (none for 0).
class FailingSync {
public:
    explicit FailingSync(int error) { g_syncError.store(error); }
    FailingSync(const FailingSync&) = delete;
    FailingSync& operator=(const FailingSync&) = delete;
    ~FailingSync() { g_syncError.store(0); }
};

/// While it lives, the user may write no file: the system's check answers with the error (none for 0).
class WriteProtected {
public:
    explicit WriteProtected(int error) { g_writeAccessError.store(error); }
    WriteProtected(const WriteProtected&) = delete;
    WriteProtected& operator=(const WriteProtected&) = delete;
    ~WriteProtected() { g_writeAccessError.store(0); }
};

std::string content(const std::string& path) {
    std::ifstream in(path, std::ios::binary);
    return std::string(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
}

/// The names in the directory, sorted.
std::vector<std::string> names(const std::string& directory) {
    std::vector<std::string> out;
    for (const auto& entry : std::filesystem::directory_iterator(directory))
        out.push_back(entry.path().filename().string());
    std::sort(out.begin(), out.end());
    return out;
}

CFileReplacer::Result write(const std::string& path, const std::string& bytes) {
    return CFileReplacer::write(path, bytes.data(), bytes.size());
}

TEST(CFileReplacer, WritesANewFileWithTheModeAndReplacesAnOldOneKeepingItsMode) {
    const TempDir dir("replacer");
    const std::string path = dir.path() + "/doc.cfg";
    const CFileReplacer::Result first = write(path, std::string("a\0b", 3));
    EXPECT_TRUE(first.ok());
    EXPECT_EQ(first.size, 3u);
    EXPECT_EQ(content(path), std::string("a\0b", 3));
    EXPECT_EQ(sys::fileStatus(path).mode, 0644u);

    std::filesystem::permissions(path, std::filesystem::perms(0600));
    EXPECT_TRUE(write(path, "new").ok());
    EXPECT_EQ(content(path), "new");
    EXPECT_EQ(sys::fileStatus(path).mode, 0600u);
    EXPECT_EQ(names(dir.path()), std::vector<std::string>{"doc.cfg"});
}

TEST(CFileReplacer, WritesWhereALinkPointsAndKeepsTheLink) {
    const TempDir dir("replacer");
    dir.mkdir("real");
    dir.write("real/doc.cfg", "old");
    std::filesystem::create_symlink("real/doc.cfg", dir.path() + "/link.cfg");
    EXPECT_TRUE(write(dir.path() + "/link.cfg", "new").ok());
    EXPECT_TRUE(std::filesystem::is_symlink(dir.path() + "/link.cfg"));
    EXPECT_EQ(content(dir.path() + "/real/doc.cfg"), "new");
    EXPECT_EQ(names(dir.path() + "/real"), std::vector<std::string>{"doc.cfg"});
}

TEST(CFileReplacer, NothingFailedRaisesNothing) {
    const TempDir dir("replacer");
    const CFileReplacer::Result result = write(dir.path() + "/doc.cfg", "new");
    EXPECT_NO_THROW(CFileReplacer::raiseFailure(dir.path() + "/doc.cfg", result));
}

// A directory named relative to where the program runs is named as the absolute path it stands for.
TEST(CFileReplacer, NamesTheDirectoryOfARelativeNameAbsolutely) {
    const std::string missing = "vornalix-missing-" + std::to_string(::getpid());
    const CFileReplacer::Result result = write(missing + "/doc.cfg", "new");
    ASSERT_EQ(result.step, CFileReplacer::Step::Create);
    EXPECT_THROW_TEXT(CFileReplacer::raiseFailure(missing + "/doc.cfg", result),
                      "Cannot create a file in directory '" +
                          (std::filesystem::current_path() / missing).string() + "'.",
                      "No such file or directory.");
}

// The new file is made where the link leads, so that is the directory a failure to make it names.
TEST(CFileReplacer, NamesTheDirectoryALinkLeadsInto) {
    const TempDir dir("replacer");
    std::filesystem::create_symlink("missing/doc.cfg", dir.path() + "/link.cfg");
    const CFileReplacer::Result result = write(dir.path() + "/link.cfg", "new");
    EXPECT_EQ(result.step, CFileReplacer::Step::Create);
    EXPECT_EQ(sys::errorText(result.error), "No such file or directory.");
    EXPECT_EQ(result.directory, dir.path() + "/missing");
    EXPECT_EQ(names(dir.path()), std::vector<std::string>{"link.cfg"});
}

struct FailureCase {
    std::string name;
    /// The target below the test's directory.
    std::string target;
    /// The error the device gives when the bytes are flushed to it; 0 for none.
    int syncError;
    /// The error the system gives when asked whether the user may write a file; 0 for none.
    int writeAccessError;
    CFileReplacer::Step step;
    std::string reason;
    /// The failure as every writer tells it; "@" stands for the test's directory.
    std::string text;
};

void PrintTo(const FailureCase& c, std::ostream* out) {
    *out << c.name;
}

class CFileReplacerFailure : public testing::TestWithParam<FailureCase> {};

// The failing step and the system's reason for it; the directory holds what it held before.
TEST_P(CFileReplacerFailure, NamesTheStepAndLeavesNothingBehind) {
    const FailureCase& c = GetParam();
    const TempDir dir("replacer");
    dir.write("plain.txt", "text");
    dir.mkdir("taken");
    dir.write("taken/inside", "x");
    dir.mkdir("real");
    dir.mkdir("real/sub");
    std::filesystem::create_directory_symlink("real/sub", dir.path() + "/lnk");
    const std::vector<std::string> before = names(dir.path());
    const FailingSync failing(c.syncError);
    const WriteProtected protectedFiles(c.writeAccessError);
    const CFileReplacer::Result result = write(dir.path() + "/" + c.target, "bytes");
    EXPECT_EQ(result.step, c.step);
    EXPECT_EQ(sys::errorText(result.error), c.reason);
    EXPECT_EQ(result.size, 0u);
    EXPECT_EQ(names(dir.path()), before);
    EXPECT_EQ(content(dir.path() + "/plain.txt"), "text");
    CException failure =
        catchException([&] { CFileReplacer::raiseFailure(dir.path() + "/" + c.target, result); });
    std::string text = c.text;
    text.replace(text.find('@'), 1, dir.path());
    EXPECT_EQ(failure.text(), text);
}

const FailureCase kFailures[] = {
    {"MissingDirectory", "missing/doc.cfg", 0, 0, CFileReplacer::Step::Create, "No such file or directory.",
     "Cannot create a file in directory '@/missing'. (No such file or directory.)"},
    {"BelowAFile", "plain.txt/doc.cfg", 0, 0, CFileReplacer::Step::Create, "Not a directory.",
     "Cannot create a file in directory '@/plain.txt'. (Not a directory.)"},
    {"OverADirectory", "taken", 0, 0, CFileReplacer::Step::Write, "Is a directory.",
     "Cannot write file '@/taken'. (Is a directory.)"},
    // Bytes the device may not hold are no new file: the old one stays.
    {"DeviceFailsTheFlush", "plain.txt", EIO, 0, CFileReplacer::Step::Write, "Input/output error.",
     "Cannot write file '@/plain.txt'. (Input/output error.)"},
    // A file its user may not write stays, though its directory would let a new file take its place.
    {"FileTheUserMayNotWrite", "plain.txt", 0, EACCES, CFileReplacer::Step::Access, "Permission denied.",
     "Cannot write file '@/plain.txt'. (The existing file is not writable.)"},
    // A new file is what the user may write: the check is of an existing one.
    {"NewFileBesideFilesTheUserMayNotWrite", "missing/doc.cfg", 0, EACCES, CFileReplacer::Step::Create,
     "No such file or directory.",
     "Cannot create a file in directory '@/missing'. (No such file or directory.)"},
    // The directory is named as the absolute path it stands for.
    {"MissingDirectoryNamedWithSteps", "taken/../missing/./doc.cfg", 0, 0, CFileReplacer::Step::Create,
     "No such file or directory.",
     "Cannot create a file in directory '@/missing'. (No such file or directory.)"},
    // ".." after a link leads out of where the link points: the system looked in real, not beside lnk.
    {"MissingDirectoryPastALinksTarget", "lnk/../nodir/out.bin", 0, 0, CFileReplacer::Step::Create,
     "No such file or directory.",
     "Cannot create a file in directory '@/real/nodir'. (No such file or directory.)"},
    // The system never got past the missing directory, so the steps after it stand as given.
    {"StepsPastAMissingDirectory", "missing/../taken/doc.cfg", 0, 0, CFileReplacer::Step::Create,
     "No such file or directory.",
     "Cannot create a file in directory '@/missing/../taken'. (No such file or directory.)"},
};
INSTANTIATE_TEST_SUITE_P(Steps, CFileReplacerFailure, testing::ValuesIn(kFailures), CaseName());

} // namespace
} // namespace tav::test

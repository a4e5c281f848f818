// CFileLoaderTest.cpp - reading a whole regular file up to a limit: the bytes as they are, a longer file
// refused rather than cut, and each failure in its one wording with the system's reason.
#include "standard/CFileLoader.h"

#include "support/CaseName.h"
#include "support/ExpectException.h"
#include "support/TempDir.h"

#include <gtest/gtest.h>

#include <sys/stat.h>

#include <cstddef>
#include <filesystem>
#include <iterator>
#include <limits>
#include <string>

namespace tav::test {
namespace {

/// The files this process holds open.
size_t openFiles() {
    const std::filesystem::directory_iterator entries("/proc/self/fd");
    return static_cast<size_t>(std::distance(entries, std::filesystem::directory_iterator()));
}

struct LoadCase {
    std::string name;
    std::string content;
    size_t limit;
};

void PrintTo(const LoadCase& c, std::ostream* out) {
    *out << c.name;
}

class CFileLoaderLoad : public testing::TestWithParam<LoadCase> {};

// A file of up to the limit comes back byte for byte, zero bytes included.
TEST_P(CFileLoaderLoad, ReadsTheWholeFile) {
    const LoadCase& c = GetParam();
    const TempDir dir("loader");
    const std::string path = dir.write("file.bin", c.content);
    EXPECT_EQ(CFileLoader::load(path, c.limit), c.content);
}

const LoadCase kLoads[] = {
    {"Empty", "", 0},
    {"BytesWithZeros", std::string("a\0b\xff", 4), 100},
    {"ExactlyTheLimit", std::string(65535, '\x03'), 65535},
    // Larger than one read of the system's at a time.
    {"NoLimit", std::string(200000, 'x'), std::numeric_limits<size_t>::max()},
};
INSTANTIATE_TEST_SUITE_P(Files, CFileLoaderLoad, testing::ValuesIn(kLoads), CaseName());

struct FailureCase {
    std::string name;
    /// Makes what is to be read in the directory and answers its path.
    std::string (*make)(const TempDir& dir);
    size_t limit;
    /// "@" stands for the path.
    std::string message;
    std::string reason;
};

void PrintTo(const FailureCase& c, std::ostream* out) {
    *out << c.name;
}

class CFileLoaderFailure : public testing::TestWithParam<FailureCase> {};

// Each failure names the file and why, and leaves no file open.
TEST_P(CFileLoaderFailure, NamesTheFileAndWhy) {
    const FailureCase& c = GetParam();
    const TempDir dir("loader");
    const std::string path = c.make(dir);
    const size_t before = openFiles();
    std::string message = c.message;
    message.replace(message.find('@'), 1, path);
    EXPECT_THROW_TEXT(CFileLoader::load(path, c.limit), message, c.reason);
    EXPECT_EQ(openFiles(), before);
}

const FailureCase kFailures[] = {
    {"MissingFile", [](const TempDir& dir) { return dir.path() + "/absent.bin"; }, 100,
     "Cannot open file '@' for reading.", "No such file or directory."},
    {"Directory", [](const TempDir& dir) { return dir.mkdir("taken"); }, 100,
     "Cannot open file '@' for reading.", "Is a directory."},
    // A pipe that nothing writes to would hold the reader until something did.
    {"PipeNothingWritesTo",
     [](const TempDir& dir) {
         const std::string path = dir.path() + "/pipe";
         EXPECT_EQ(::mkfifo(path.c_str(), 0600), 0);
         return path;
     },
     100, "Cannot open file '@' for reading.", "Not a regular file."},
    // A device may be read without end.
    {"Device", [](const TempDir&) { return std::string("/dev/zero"); }, 100,
     "Cannot open file '@' for reading.", "Not a regular file."},
    // A regular file whose every read fails: the memory of this process from address 0, which no page holds.
    {"ReadFails", [](const TempDir&) { return std::string("/proc/self/mem"); }, 100, "Cannot read file '@'.",
     "Input/output error."},
    // One byte past the limit is too long: the file is refused rather than cut.
    {"OneBytePastTheLimit", [](const TempDir& dir) { return dir.write("big.bin", std::string(65536, 'x')); },
     65535, "Cannot read file '@'.", "The file is larger than 65535 bytes."},
    {"AnyByteOfANothingLimit", [](const TempDir& dir) { return dir.write("one.bin", "x"); }, 0,
     "Cannot read file '@'.", "The file is larger than 0 bytes."},
};
INSTANTIATE_TEST_SUITE_P(Files, CFileLoaderFailure, testing::ValuesIn(kFailures), CaseName());

} // namespace
} // namespace tav::test

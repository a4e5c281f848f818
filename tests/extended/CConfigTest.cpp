// CConfigTest.cpp - the configuration store: loading, saving, the merge file and overrides.
#include "extended/CConfig.h"

#include "extended/CMasterController.h"

#include "support/CaseName.h"
#include "support/ExpectException.h"
#include "support/TempDir.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>

using tav::CConfig;
using tav::test::TempDir;

namespace {

// Exercises CConfig against real files in a temporary directory: load replaces the entries from a
// key=value file, save rewrites an existing file in key order through a temporary ".saving" file,
// merge applies set, add and del commands from merge.conf and then saves, and overrides rename
// keys as they are loaded. readFile returns a file's bytes unchanged, so saved output, line
// endings included, can be compared exactly. The constructor's third argument is the default path
// that load("") and save("") use.
std::string readFile(const std::string& path) {
    std::ifstream in(path, std::ios::binary);
    std::ostringstream text;
    text << in.rdbuf();
    return text.str();
}

} // namespace

TEST(CConfig, LoadsLinesWithoutCommentSyntax) {
    TempDir dir;
    // Spaces around "=" are dropped, a line without "=" yields a key with an empty value, "#"
    // starts no comment and the blank line adds nothing, giving three entries.
    CConfig config("1.0", nullptr, dir.write("app.conf", "a = 1\nb\n#x=2\n\n"));
    config.set("old", "gone");
    ASSERT_TRUE(config.load(""));
    EXPECT_EQ(config.size(), 3u);
    EXPECT_EQ(config.get("a"), "1");
    EXPECT_TRUE(config.exists("b"));
    EXPECT_EQ(config.get("b"), "");
    EXPECT_EQ(config.get("#x"), "2");
    // A successful load drops entries set before it instead of merging with them.
    EXPECT_FALSE(config.exists("old"));
    EXPECT_EQ(config.version(), "1.0");
    // The first constructor argument becomes the version; the build text is empty when its
    // argument is null.
    EXPECT_EQ(config.build(), "");
}

TEST(CConfig, LoadReadsCrlfFilesLikeLfFiles) {
    TempDir dir;
    CConfig config(nullptr, nullptr, dir.write("app.conf", "a=1\r\nb=2\r\n"));
    ASSERT_TRUE(config.load(""));
    EXPECT_EQ(config.get("a"), "1");
    EXPECT_EQ(config.get("b"), "2");
}

TEST(CConfig, FailedLoadKeepsEntries) {
    TempDir dir;
    CConfig config(nullptr, nullptr, "");
    config.set("kept", "1");
    // An empty default path fails to load.
    EXPECT_FALSE(config.load(""));
    EXPECT_FALSE(config.load(dir.path() + "/missing.conf"));
    // The path given to load is remembered even when loading from it fails.
    EXPECT_EQ(config.path(), dir.path() + "/missing.conf");
    // A directory opens as a stream on this system; it must not load as an empty configuration.
    EXPECT_FALSE(config.load(dir.path()));
    // None of the failed loads touched the entry set beforehand.
    EXPECT_EQ(config.get("kept"), "1");
}

TEST(CConfig, SaveRewritesAnExistingFileSortedByKey) {
    TempDir dir;
    const std::string path = dir.write("app.conf", "old=1\n");
    CConfig config(nullptr, nullptr, path);
    config.set("b", "2");
    config.set("a", "1");
    config.add("a", "3");
    ASSERT_TRUE(config.save(""));
    // Both values of key a are written as separate lines in the order added, and the old content
    // is replaced as a whole.
    EXPECT_EQ(readFile(path), "a=1\na=3\nb=2\n");
    EXPECT_FALSE(std::filesystem::exists(path + ".saving"));
}

TEST(CConfig, SaveNeverCreatesAFile) {
    TempDir dir;
    CConfig config(nullptr, nullptr, dir.path() + "/new.conf");
    config.set("a", "1");
    // Save refuses a path that does not exist yet, and a directory path, instead of creating a
    // file.
    EXPECT_FALSE(config.save(""));
    EXPECT_FALSE(std::filesystem::exists(dir.path() + "/new.conf"));
    EXPECT_FALSE(config.save(dir.path()));
}

TEST(CConfig, SaveReportsAFailedWriteAndKeepsTheOldFile) {
    TempDir dir;
    const std::string path = dir.write("app.conf", "a=1\n");
    // The temporary file cannot be made where a directory of its name stands.
    std::filesystem::create_directory(path + ".saving");
    std::filesystem::create_directory(path + ".saving/blocker");
    CConfig config(nullptr, nullptr, path);
    config.set("a", "2");
    EXPECT_FALSE(config.save(""));
    // The failed save leaves the original file's content in place.
    EXPECT_EQ(readFile(path), "a=1\n");
}

TEST(CConfig, MergeAppliesCommandsSavesAndDeletesTheMergeFile) {
    TempDir dir;
    const std::string path = dir.write("app.conf", "c=old\n");
    // The expected file below shows a single value for a, no c, d cut to "x" at its second "=",
    // and no e from the upper-case command.
    dir.write("merge.conf", "set a=1\nadd a=2\nadd b=3\ndel c\nset d=x=y\n\nSET e=1\ndelete a\nset =1\n");
    CConfig config(nullptr, nullptr, path);
    ASSERT_TRUE(config.load(""));
    EXPECT_TRUE(config.merge(dir.path()));
    EXPECT_EQ(readFile(path), "a=1\nb=3\nd=x\n");
    // Once the merged result is saved the merge file is deleted, so its commands apply once.
    EXPECT_FALSE(std::filesystem::exists(dir.path() + "/merge.conf"));
}

TEST(CConfig, MergeLinesAreNotTrimmed) {
    TempDir dir;
    dir.write("merge.conf", "set  a=1\nset a = 1\n");
    CConfig config(nullptr, nullptr, "");
    config.merge(dir.path());
    // The text after "set " is split at "=" only, so the extra space and the spaces around "="
    // stay in the key and the value.
    EXPECT_EQ(config.get(" a"), "1");
    EXPECT_EQ(config.get("a "), " 1");
    EXPECT_FALSE(config.exists("a"));
}

TEST(CConfig, MergeWithoutConfigurationFileKeepsTheMergeFile) {
    TempDir dir;
    dir.write("merge.conf", "set a=1\n");
    CConfig config(nullptr, nullptr, dir.path() + "/missing.conf");
    // With no configuration file to save to, merge returns false, yet the commands still changed
    // the entries in memory and the merge file stays on disk.
    EXPECT_FALSE(config.merge(dir.path()));
    EXPECT_EQ(config.get("a"), "1");
    EXPECT_TRUE(std::filesystem::exists(dir.path() + "/merge.conf"));
}

TEST(CConfig, MissingMergeFileChangesNothing) {
    TempDir dir;
    CConfig config(nullptr, nullptr, "");
    config.set("a", "1");
    // No merge file means false and no change to the existing entries.
    EXPECT_FALSE(config.merge(dir.path()));
    EXPECT_EQ(config.size(), 1u);
}

TEST(CConfig, OverridesMoveValuesAndEndOnCycles) {
    TempDir dir;
    CConfig config(nullptr, nullptr, dir.write("app.conf", "a=1\nb=2\nold=3\n"));
    config.setOverride("old", "new");
    config.setOverride("a", "b");
    config.setOverride("b", "a");
    ASSERT_TRUE(config.load(""));
    // Overrides are set before load and applied during it: the value read for "old" ends up under
    // "new".
    EXPECT_EQ(config.get("new"), "3");
    EXPECT_FALSE(config.exists("old"));
    // a moves onto b, then b moves back onto a: the pass ends with one of them.
    EXPECT_EQ(config.size(), 2u);
    EXPECT_EQ(config.get("a"), "1");
}

TEST(CConfig, EmptySharedConfigurationPointerNamesTheFramework) {
    // Dereferencing an empty shared configuration pointer throws a CException whose module is
    // "extended".
    tav::CException e = tav::test::catchException([] { CConfigPtr()->version(); });
    EXPECT_EQ(e.message().text(), "Cannot dereference pointer.");
    EXPECT_EQ(e.reason().text(), "Pointee is null.");
    EXPECT_EQ(e.module(), "extended");
}

// CStatTest.cpp - file-system helpers: tests, removals, listings and the upward directory search.
#include "standard/CStat.h"

#include "support/ExpectException.h"
#include "support/TempDir.h"

#include <gtest/gtest.h>

#include <cerrno>
#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

using tav::CDirEnt;
using tav::CStat;

namespace fs = std::filesystem;

namespace {

// Each test gets its own temporary directory; touch and mkdir create entries there and return
// their full paths.
class CStatTest : public ::testing::Test {
protected:
    std::string touch(const std::string& name) { return m_temp.write(name, "x"); }
    std::string mkdir(const std::string& name) { return m_temp.mkdir(name); }
    std::vector<std::string> names(const std::string& pattern, CStat::FindKind kind) {
        // The stale entry lets the expected lists show that findFiles clears the vector before
        // filling it.
        std::vector<CDirEnt> entries{CDirEnt("stale", "stale", false)};
        CStat::findFiles(m_dir, pattern, entries, kind);
        std::vector<std::string> result;
        for (const CDirEnt& entry : entries)
            result.push_back(entry.name());
        return result;
    }

    tav::test::TempDir m_temp{"cstat"};
    // Declared after m_temp, so the directory already exists when its path is taken.
    const std::string m_dir = m_temp.path();
};

using Names = std::vector<std::string>;

} // namespace

TEST_F(CStatTest, TestsTellFilesFromDirectories) {
    const std::string file = touch("a.cfg");
    // An empty path does not exist, and a missing path is neither a file nor a directory.
    EXPECT_FALSE(CStat::exists(""));
    EXPECT_TRUE(CStat::exists(file));
    EXPECT_TRUE(CStat::isFile(file));
    EXPECT_FALSE(CStat::isDirectory(file));
    EXPECT_TRUE(CStat::exists(m_dir));
    EXPECT_TRUE(CStat::isDirectory(m_dir));
    EXPECT_FALSE(CStat::isFile(m_dir));
    EXPECT_FALSE(CStat::exists(m_dir + "/missing"));
    EXPECT_FALSE(CStat::isDirectory(m_dir + "/missing"));
    EXPECT_FALSE(CStat::isFile(m_dir + "/missing"));
}

TEST_F(CStatTest, RemovesFilesAndReportsMissingOnes) {
    const std::string file = touch("a.cfg");
    CStat::rm(file);
    EXPECT_FALSE(CStat::exists(file));

    // The second removal fails with ENOENT; the exception keeps the unformatted message with its
    // %1 slot, the origin "CStat::rm" and the class name "static".
    const tav::CException e = tav::test::catchException([&] { CStat::rm(file); });
    EXPECT_EQ(e.message().format(), "Failed to remove file '%1'.");
    EXPECT_EQ(e.errorCode(), ENOENT);
    EXPECT_EQ(e.origin(), "CStat::rm");
    EXPECT_EQ(e.className(), "static");
}

TEST_F(CStatTest, RmdirRemovesOnlyEmptyDirectories) {
    // A missing directory is no error; a file is refused, a non-empty directory fails with
    // ENOTEMPTY and stays, and an empty one is removed.
    CStat::rmdir(m_dir + "/missing");

    const std::string file = touch("f");
    EXPECT_THROW_TEXT(CStat::rmdir(file), "Cannot remove directory '" + file + "'.",
                      "Path specification is a file.");

    const std::string full = mkdir("full");
    touch("full/x");
    const tav::CException e = tav::test::catchException([&] { CStat::rmdir(full); });
    EXPECT_EQ(e.message().format(), "Cannot remove directory '%1'.");
    EXPECT_EQ(e.errorCode(), ENOTEMPTY);
    EXPECT_TRUE(CStat::isDirectory(full));

    const std::string empty = mkdir("empty");
    CStat::rmdir(empty);
    EXPECT_FALSE(CStat::exists(empty));
}

TEST_F(CStatTest, FindFilesListsMatchingNamesSortedByKind) {
    touch("b.dll");
    touch("a.dll");
    touch("B.dll");
    touch("c.txt");
    mkdir("x.dll");
    touch("x.dll/inner.dll");

    // Matching is case-sensitive and names sort byte-wise, so "B.dll" comes before "a.dll"; only
    // the top level is listed, so inner.dll never shows, and the unknown kind 7 finds nothing.
    EXPECT_EQ(names("*.dll", CStat::FIND_FILES), (Names{"B.dll", "a.dll", "b.dll"}));
    EXPECT_EQ(names("*.dll", CStat::FIND_DIRECTORIES), (Names{"x.dll"}));
    EXPECT_EQ(names("*.dll", CStat::FIND_ALL), (Names{"B.dll", "a.dll", "b.dll", "x.dll"}));
    EXPECT_EQ(names("*.DLL", CStat::FIND_ALL), (Names{}));
    EXPECT_EQ(names("*", static_cast<CStat::FindKind>(7)), (Names{}));

    std::vector<CDirEnt> entries;
    CStat::findFiles(m_dir, "a.*", entries);
    ASSERT_EQ(entries.size(), 1u);
    // Each entry's path joins the searched directory and the name with '/'.
    EXPECT_EQ(entries[0].path(), m_dir + "/a.dll");
    EXPECT_FALSE(entries[0].isDirectory());
}

TEST_F(CStatTest, FindFilesRefusesWhatIsNotADirectory) {
    const std::string file = touch("f");
    std::vector<CDirEnt> entries;
    // A file and a missing path both fail with "Not a directory."
    EXPECT_THROW_TEXT(CStat::findFiles(file, "*", entries), "Cannot stat '" + file + "'.",
                      "Not a directory.");
    EXPECT_THROW_TEXT(CStat::findFiles(m_dir + "/none", "*", entries), "Cannot stat '" + m_dir + "/none'.",
                      "Not a directory.");
}

TEST_F(CStatTest, RmFilesRemovesMatchingFilesOnly) {
    touch("a.tmp");
    touch("b.tmp");
    touch("keep.cfg");
    mkdir("d.tmp");
    // Only matching files are removed; the directory d.tmp matches the pattern but stays.
    CStat::rmFiles(m_dir, "*.tmp");
    EXPECT_EQ(names("*", CStat::FIND_ALL), (Names{"d.tmp", "keep.cfg"}));
}

TEST_F(CStatTest, FindDirectoryUpWalksToParents) {
    mkdir("defs");
    const std::string deep = mkdir("one") + "/two";
    fs::create_directory(deep);
    const fs::path previous = fs::current_path();
    // The search runs from one/two, two levels below the temporary root that holds defs.
    fs::current_path(deep);

    std::string path = "defs";
    // Two levels are not enough and the path is left as given; three find ../../defs and rewrite
    // the path to it.
    EXPECT_FALSE(CStat::findDirectoryUp(path, 2));
    EXPECT_EQ(path, "defs");
    EXPECT_TRUE(CStat::findDirectoryUp(path, 3));
    EXPECT_EQ(path, "../../defs");

    std::string here = ".";
    // "." is found even with a limit of 0.
    EXPECT_TRUE(CStat::findDirectoryUp(here, 0));
    // Restores the working directory; the checks above are EXPECTs, which do not return early.
    fs::current_path(previous);
}

// Equality and ordering use the path alone, ignoring name and directory flag; a default entry has
// an empty path and is not a directory.
TEST(CDirEnt, ComparesByPathAlone) {
    const CDirEnt a("/d/a", "a", false);
    EXPECT_EQ(a, CDirEnt("/d/a", "other", true));
    EXPECT_NE(a, CDirEnt("/d/b", "a", false));
    EXPECT_LT(a, CDirEnt("/d/b", "a", false));
    const CDirEnt empty;
    EXPECT_EQ(empty.path(), "");
    EXPECT_FALSE(empty.isDirectory());
}

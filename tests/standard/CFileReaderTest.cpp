// CFileReaderTest.cpp - record files: cutting into records, line counts, hooks, stop, failures, paths.
#include "standard/CFileReader.h"

#include "standard/CParseException.h"
#include "standard/CThrowSite.h"
#include "support/CaseName.h"
#include "support/ExpectException.h"
#include "support/TempDir.h"

#include <gtest/gtest.h>

#include <cerrno>
#include <string>
#include <utility>
#include <vector>

namespace {

/// Records every hook and record; can stop after, or throw on, a given record.
class CRecordingReader : public CFileReader {
public:
    using CFileReader::_joinPath;

    // Hook names in the order the reader called them, so a test can tell a run that ended from one
    // that aborted.
    std::vector<std::string> events;
    // Each record's text with the line number the reader passed along. It is appended before any
    // stop or throw, so the record that triggers either one is counted too.
    std::vector<std::pair<std::string, unsigned>> records;
    // Compared with the record count after the append, which is at least 1 by then, so the default
    // 0 never stops and never throws.
    size_t stopAfter = 0;
    size_t throwOn = 0;

protected:
    // The throw is checked before the stop, so a record that meets both thresholds fails rather
    // than stopping.
    void _processRecord(const std::string& record, unsigned line) override {
        records.emplace_back(record, line);
        if (records.size() == throwOn)
            tav::raise(TAV_SITE("CRecordingReader::_processRecord"), tav::CMessage("Bad record."));
        if (records.size() == stopAfter)
            stop(true);
    }
    void _begin() override { events.push_back("begin"); }
    void _end() override { events.push_back("end"); }
    void _abort() override { events.push_back("abort"); }
};

using Records = std::vector<std::pair<std::string, unsigned>>;
using Events = std::vector<std::string>;

class CFileReaderTest : public ::testing::Test {
protected:
    // The directory and the name reach execute separately, so path() and directory() show how the
    // reader joined them.
    void read(const std::string& content) {
        m_temp.write("f.txt", content);
        reader.execute(m_dir, "f.txt");
    }

    // Declared before m_dir because members are initialized in declaration order, and m_dir reads
    // the path of m_temp.
    tav::test::TempDir m_temp{"cfilereader"};
    const std::string m_dir = m_temp.path();
    CRecordingReader reader;
};

} // namespace

TEST_F(CFileReaderTest, RecordsCarryTheLineThatEndedThem) {
    read("a=1\nb=2\n\nc=3\n");
    EXPECT_EQ(reader.records, (Records{{"a=1\nb=2\n", 3}, {"c=3\n", 5}}));
    EXPECT_EQ(reader.events, (Events{"begin", "end"}));
    EXPECT_EQ(reader.path(), m_dir + "/f.txt");
    EXPECT_EQ(reader.directory(), m_dir);
}

// Without the final line feed the file has only 4 lines, yet the record text still gets its line
// feed.
TEST_F(CFileReaderTest, LastRecordWithoutLineFeedEndsAtItsLastLine) {
    read("a=1\nb=2\n\nc=3");
    EXPECT_EQ(reader.records, (Records{{"a=1\nb=2\n", 3}, {"c=3\n", 4}}));
}

TEST_F(CFileReaderTest, BlankRunsAndCommentsOnlyAdvanceTheCount) {
    read("\n \t\n  # note\na=1\n  # inside\nb=2\n\n\n\nc=3\n");
    EXPECT_EQ(reader.records, (Records{{"a=1\nb=2\n", 7}, {"c=3\n", 11}}));
}

TEST_F(CFileReaderTest, LinesAreTrimmedAndCrlfEndsAreCut) {
    read("  key = value \r\n\tx=1\t\r\n \r\ny=2\r\n");
    EXPECT_EQ(reader.records, (Records{{"key = value\nx=1\n", 3}, {"y=2\n", 5}}));
}

// The added character joins the default one rather than replacing it, and a comment line may start
// with blanks.
TEST_F(CFileReaderTest, AddedCommentCharactersSkipLines) {
    reader.addCommentCharacter(';');
    EXPECT_EQ(reader.commentCharacters(), "#;");
    read("a=1\n ;x\n#y\nb=2\n");
    EXPECT_EQ(reader.records, (Records{{"a=1\nb=2\n", 5}}));
}

TEST_F(CFileReaderTest, EmptyFileRunsOnlyBeginAndEnd) {
    read("");
    EXPECT_TRUE(reader.records.empty());
    EXPECT_EQ(reader.events, (Events{"begin", "end"}));
}

// Stopping from the record hook skips b=2 and ends the run with abort instead of end. The reader
// stays marked as stopped afterwards.
TEST_F(CFileReaderTest, StopEndsAfterTheCurrentRecordWithAbort) {
    reader.stopAfter = 1;
    read("a=1\n\nb=2\n");
    EXPECT_EQ(reader.records.size(), 1u);
    EXPECT_TRUE(reader.isStopped());
    EXPECT_EQ(reader.events, (Events{"begin", "abort"}));
}

// The third record is never read. Abort runs once before the exception leaves execute, and the
// exception carries no reason text.
TEST_F(CFileReaderTest, RecordFailureAbortsOnceAndPropagates) {
    reader.throwOn = 2;
    EXPECT_THROW_TEXT(read("a=1\n\nb=2\n\nc=3\n"), "Bad record.", "");
    EXPECT_EQ(reader.records.size(), 2u);
    EXPECT_EQ(reader.events, (Events{"begin", "abort"}));
}

// The joined path is kept even though opening failed, and begin never ran.
TEST_F(CFileReaderTest, MissingFileFailsBeforeAnyHook) {
    tav::CException e = tav::test::catchException([&] { reader.execute(m_dir, "none.txt"); });
    EXPECT_EQ(e.message().text(), "Cannot open file '" + m_dir + "/none.txt'.");
    EXPECT_EQ(e.errorCode(), ENOENT);
    EXPECT_EQ(e.origin(), "CFileReader::execute");
    EXPECT_EQ(reader.path(), m_dir + "/none.txt");
    EXPECT_TRUE(reader.events.empty());
}

TEST_F(CFileReaderTest, DirectoryIsNeverOpenedAsAFile) {
    m_temp.mkdir("sub");
    tav::CException e = tav::test::catchException([&] { reader.execute(m_dir, "sub"); });
    EXPECT_EQ(e.message().text(), "Cannot open file '" + m_dir + "/sub'.");
    EXPECT_EQ(e.errorCode(), EISDIR);
    EXPECT_TRUE(reader.events.empty());
}

namespace {

struct JoinCase {
    const char* name;
    const char* directory;
    const char* fileName;
    const char* expected;
};

// Trailing blanks and separators of either kind are cut from the directory, and a leading blank
// from the name. A name starting with a separator stands alone, and an empty directory adds no
// separator.
const JoinCase kJoinCases[] = {
    {"Plain", "defs", "a.spec", "defs/a.spec"},
    {"TrailingSeparatorsAndBlanks", "defs/ \\", "a.spec", "defs/a.spec"},
    {"LeadingBlankOfName", "defs", " a.spec", "defs/a.spec"},
    {"AbsoluteName", "defs", "/etc/a.spec", "/etc/a.spec"},
    {"NetworkName", "defs", "\\\\host\\a.spec", "\\\\host\\a.spec"},
    {"SlashAloneGivesDirectory", "defs", "/", "defs/"},
    {"RootDirectory", "/", "a.spec", "/a.spec"},
    {"EmptyDirectoryKeepsNameRelative", "", "a.spec", "a.spec"},
};

class CFileReaderJoin : public ::testing::TestWithParam<JoinCase> {};

} // namespace

// _joinPath is protected; the test reaches it through the using declaration in CRecordingReader.
TEST_P(CFileReaderJoin, JoinsDirectoryAndName) {
    CRecordingReader reader;
    EXPECT_EQ(reader._joinPath(GetParam().directory, GetParam().fileName), GetParam().expected);
}

INSTANTIATE_TEST_SUITE_P(Cases, CFileReaderJoin, ::testing::ValuesIn(kJoinCases), tav::test::CaseName());

// A CParseException built from a CException keeps its origin, but clone answers a plain CException
// rather than a CParseException.
TEST(CParseException, CopiesAnExceptionAndClonesAsPlainException) {
    tav::CException e;
    e.setMessage(tav::CMessage("Cannot parse '%1'.") << "x");
    e.setOrigin("CJson::parse");
    const tav::CParseException parse(e);
    EXPECT_EQ(parse.origin(), "CJson::parse");
    EXPECT_FALSE(parse.isPushed());
    std::unique_ptr<tav::CException> clone(parse.clone());
    EXPECT_EQ(dynamic_cast<tav::CParseException*>(clone.get()), nullptr);
    EXPECT_EQ(clone->origin(), "CJson::parse");
}

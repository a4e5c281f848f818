// CSpecFileReaderTest.cpp - spec files: header, records, line numbers, includes and their failures.
#include "extended/CSpecFileReader.h"

#include "TestController.h"
#include "support/ExpectException.h"
#include "support/TempDir.h"

#include <gtest/gtest.h>

#include <string>
#include <utility>
#include <vector>

using tav::test::TempDir;
using tav::test::TestController;

namespace {

/// Keeps every record with its line and rejects records that hold the word "bad".
class RecordReader : public CSpecFileReader {
public:
    // The "*.inc" pattern chooses which files are read when an include names a directory. The
    // include test expects c.inc and e.inc but not d.INC, so matching is case-sensitive.
    explicit RecordReader(CMasterController* controller) : CSpecFileReader(controller, "*.inc") {}

    // Each record's text with the line number the base reader passes in, in the order processed.
    std::vector<std::pair<std::string, unsigned>> records;

protected:
    // An exception thrown here is wrapped by the reader into "Error processing spec file … at line
    // N". This message then stays on the facade as the inner record.
    void _processRecord(const std::string& record, unsigned line) override {
        if (record.find("bad") != std::string::npos)
            tav::raise(TAV_SITE("RecordReader::_processRecord"), tav::CMessage("Cannot read definition."),
                       tav::CMessage("Unknown key 'bad'."));
        records.emplace_back(record, line);
    }
};

// Every severity goes to the "null" target, and the recorder collects the include notices for
// comparison.
class CSpecFileReaderTest : public testing::Test {
protected:
    void SetUp() override {
        controller.config()->set("system.log.targets", "null");
        controller.config()->set("system.log.levels", "*");
        controller.configureLog();
        controller.attachRecorder();
    }

    // Only the record texts, so tests can compare processing order without line numbers.
    std::vector<std::string> texts() const {
        std::vector<std::string> result;
        for (const auto& record : reader.records)
            result.push_back(record.first);
        return result;
    }

    TempDir dir;
    TestController controller;
    // Declared after controller because it takes the controller's address, so it is built after it
    // and destroyed before it.
    RecordReader reader{&controller};
};

} // namespace

// The header ends at the first blank line, and spaces around '=' are trimmed. In records, leading
// whitespace is stripped and '#' lines are dropped.
TEST_F(CSpecFileReaderTest, ReadsHeaderAndRecordsWithTheirLines) {
    dir.write("a.spec",
              "spec_name = Test\nspec_generator=docsis-generic\n\n  tag=1\n# a comment\n\tname=x\n\n\n"
              "tag=2\n");
    reader.execute(dir.path(), "a.spec");
    EXPECT_EQ(reader.header().get("spec_name"), "Test");
    EXPECT_EQ(reader.header().get("spec_generator"), "docsis-generic");
    ASSERT_EQ(reader.records.size(), 2u);
    EXPECT_EQ(reader.records[0].first, "tag=1\nname=x\n");
    EXPECT_EQ(reader.records[0].second, 7u);
    // The file ends with a line break, which counts as one more line.
    EXPECT_EQ(reader.records[1].first, "tag=2\n");
    EXPECT_EQ(reader.records[1].second, 10u);
}

TEST_F(CSpecFileReaderTest, FileWithoutSpecNameIsRefused) {
    const std::string path = dir.write("a.spec", "\nspec_name=Test\n");
    EXPECT_THROW_TEXT(reader.execute(dir.path(), "a.spec"), "File " + path + " is not a valid spec file.",
                      "Missing header key 'spec_name'.");
    EXPECT_TRUE(reader.header().exists("") || reader.header().empty());
}

// Included records come before the file's own, in include order. The quoted " b.inc " has its
// spaces trimmed, and the defs directory expands to c.inc then e.inc. The second include line
// ("never.inc") is never opened.
TEST_F(CSpecFileReaderTest, IncludesFilesAndDirectoriesBeforeOwnRecords) {
    dir.mkdir("defs");
    dir.write("defs/c.inc", "\ntag=c\n");
    dir.write("defs/d.INC", "\ntag=upper\n");
    dir.write("defs/e.inc", "include=x.def\nlost=1\n\ntag=e\n");
    // Includes of a file read from a directory resolve against that directory.
    dir.write("defs/x.def", "\ntag=x\n");
    // a.inc includes itself. That is only logged and skipped, and "tag=lost" sits in a.inc's
    // header block, so it never becomes a record.
    dir.write("a.inc", "include=a.inc\ntag=lost\n\ntag=a\n");
    dir.write("b.inc", "\ntag=b\n");
    const std::string path = dir.write(
        "top.spec", "spec_name=Top\ninclude=a.inc, \" b.inc \" ,defs\ninclude=never.inc\n\ntag=own\n");
    reader.execute(dir.path(), "top.spec");
    EXPECT_EQ(texts(),
              (std::vector<std::string>{"tag=a\n", "tag=b\n", "tag=c\n", "tag=x\n", "tag=e\n", "tag=own\n"}));
    const std::vector<std::string> lines = controller.recorder.texts();
    EXPECT_EQ(lines,
              (std::vector<std::string>{
                  "Including file a.inc in spec file " + path + ".",
                  "Include directive for file a.inc in spec file " + dir.path() + "/a.inc is recursive.",
                  "Including file b.inc in spec file " + path + ".",
                  "Including file c.inc in spec file " + path + ".",
                  "Including file e.inc in spec file " + path + ".",
                  "Including file x.def in spec file " + dir.path() + "/defs/e.inc.",
              }));
}

// A cycle through two files (a → b → a) throws "Recursive include" instead of being skipped. The
// header is left empty after the failure.
TEST_F(CSpecFileReaderTest, IncludeCycleThroughSeveralFilesIsReported) {
    dir.write("a.inc", "include=b.inc\n\ntag=a\n");
    dir.write("b.inc", "include=a.inc\n\ntag=b\n");
    dir.write("top.spec", "spec_name=Top\ninclude=a.inc\n");
    EXPECT_THROW_TEXT(reader.execute(dir.path(), "top.spec"),
                      "Cannot open spec file '" + dir.path() + "/a.inc'.", "Recursive include.");
    EXPECT_TRUE(reader.header().empty());
}

// The include is resolved against the spec file's directory, and that full path appears in the
// error.
TEST_F(CSpecFileReaderTest, MissingIncludedFileNamesItsPath) {
    dir.write("top.spec", "spec_name=Top\ninclude=gone.inc\n");
    EXPECT_THROW_TEXT(reader.execute(dir.path(), "top.spec"),
                      "Cannot open spec file '" + dir.path() + "/gone.inc'.", "No such file or directory.");
}

TEST_F(CSpecFileReaderTest, ADirectoryIsNoSpecFile) {
    dir.mkdir("top.spec");
    EXPECT_THROW_TEXT(reader.execute(dir.path(), "top.spec"),
                      "Cannot open spec file '" + dir.path() + "/top.spec'.", "Is a directory.");
}

TEST_F(CSpecFileReaderTest, RejectedRecordNamesTheIncludedFileAndLine) {
    const std::string inc = dir.write("a.inc", "\ntag=1\n\n# c\n\n\n\n\n\n\n\nbad=1\n\ntag=2\n");
    dir.write("top.spec", "spec_name=Top\ninclude=a.inc\n");
    EXPECT_THROW_TEXT(reader.execute(dir.path(), "top.spec"),
                      "Error processing spec file " + inc + " at line 13.", "Invalid record format.");
    const CExceptionFacade* facade = controller.exceptionFacade();
    ASSERT_EQ(facade->size(), 1u);
    tav::CException inner(facade->inner());
    EXPECT_EQ(inner.message().text(), "Cannot read definition.");
}

TEST_F(CSpecFileReaderTest, LastLineIsCountedOnceMoreWhenTheFileEndsWithALineBreak) {
    dir.write("lf.spec", "spec_name=T\n\nbad=1\n");
    dir.write("nolf.spec", "spec_name=T\n\nbad=1");
    EXPECT_THROW_TEXT(reader.execute(dir.path(), "lf.spec"),
                      "Error processing spec file " + dir.path() + "/lf.spec at line 4.",
                      "Invalid record format.");
    EXPECT_THROW_TEXT(reader.execute(dir.path(), "nolf.spec"),
                      "Error processing spec file " + dir.path() + "/nolf.spec at line 3.",
                      "Invalid record format.");
}

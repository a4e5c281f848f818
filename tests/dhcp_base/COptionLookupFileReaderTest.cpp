// COptionLookupFileReaderTest.cpp - spec file trees read into a lookup: headers, includes, later records
// winning, and failures that leave only the built-ins.
#include "dhcp_base/COptionLookupFileReader.h"

#include "extended/TestController.h"
#include "support/CaseName.h"
#include "support/ExpectException.h"
#include "support/TempDir.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

using tav::CGeneralPtr;
using tav::COptionLookup;
using tav::COptionLookupFileReader;
using tav::CTagPath;
using tav::CVendorID;
using tav::test::TempDir;

namespace {

class COptionLookupFileReaderTest : public testing::Test {
protected:
    void SetUp() override {
        controller.config()->set("system.log.targets", "null");
        controller.config()->set("system.log.levels", "*");
        controller.configureLog();
        controller.attachRecorder();
    }

    /// Every key of the lookup as "tagpath|vendor|name", in key order.
    std::vector<std::string> keys() const {
        std::vector<std::string> result;
        for (const auto& [key, definition] : *lookup.get())
            result.push_back(key.tagPath().string() + "|" + key.vendorId().string() + "|" +
                             definition->name());
        return result;
    }

    /// Reads the spec file of the temporary directory into the lookup.
    void read(const std::string& fileName) {
        // The reader merges into the fixture's shared lookup. The header is copied only after
        // execute returns, so when execute throws, `header` keeps its earlier value.
        COptionLookupFileReader reader(lookup);
        reader.execute(dir.path(), fileName);
        header = reader.header().string();
    }

    TempDir dir;
    tav::test::TestController controller;
    // The lookup starts with a single built-in entry, "Option Store" at tag path 0xfffffffe. That
    // is why every expected key list below ends with it.
    CGeneralPtr<COptionLookup> lookup{new COptionLookup(&controller)};
    std::string header;
};

// Blank lines split records, and the first record is the header. The "#" line is skipped. The
// header comes back with its keys sorted ("spec_generator" before "spec_name") even though the
// file lists spec_name first.
TEST_F(COptionLookupFileReaderTest, ReadsDefinitionsAfterTheHeader) {
    dir.write("a.spec", "spec_name=Test\nspec_generator=docsis-generic\n\n"
                        "tagpath=0\ntype=control\nname=Pad\n\n"
                        "# a comment line\ntagpath=3\ntype=8bit\nname=Network Access\n\n"
                        "tagpath=43/1\ntype=32bit\nname=Id\nvendor_id=4491\n");
    read("a.spec");
    EXPECT_EQ(keys(), (std::vector<std::string>{"0|0|Pad", "3|0|Network Access", "43/1|4491|Id",
                                                "0xfffffffe|0|Option Store"}));
    EXPECT_EQ(header, "spec_generator=docsis-generic\nspec_name=Test\n");
    // The stored definition keeps its type, so a lookup by tag 3 and vendor 0 gives back the
    // "8bit" type from the file.
    EXPECT_EQ(lookup->locate(CTagPath(3), CVendorID(0), true)->type().string(), "8bit");
}

TEST_F(COptionLookupFileReaderTest, DefinitionsInTheFirstRecordAreTheHeader) {
    // With no blank line, every line belongs to one record. That record is the header, so
    // tagpath=3 never becomes a definition.
    dir.write("a.spec", "spec_name=Test\ntagpath=3\ntype=8bit\nname=X\n");
    read("a.spec");
    EXPECT_EQ(keys(), std::vector<std::string>{"0xfffffffe|0|Option Store"});
}

// Only .inc files are read from an included directory, so skipped.txt adds nothing. Each included
// file loses its first record as a header, which drops tag 9. The spec's own records are read
// after the includes, so its tag 3 replaces "From include". Vendor -1 sorts before vendor 0. The
// spec's 0xfffffffe record replaces the built-in store's name.
TEST_F(COptionLookupFileReaderTest, IncludesComeFirstAndLaterRecordsWin) {
    const std::string defs = dir.mkdir("defs");
    dir.write("defs/a.inc", "tagpath=9\ntype=8bit\nname=Lost as header\n\n"
                            "tagpath=3\ntype=8bit\nname=From include\n\n"
                            "tagpath=4\ntype=16bit\nname=Only included\n");
    dir.write("defs/skipped.txt", "header\n\ntagpath=5\ntype=8bit\nname=Not an inc file\n");
    dir.write("one.def", "header=1\n\ntagpath=6\ntype=string\nname=Named file\n");
    dir.write("a.spec", "spec_name=Test\ninclude=defs, \"one.def\"\n\n"
                        "tagpath=3\ntype=8bit\nname=From spec\n\n"
                        "tagpath=3\ntype=8bit\nname=Vendor variant\nvendor_id=-1\n\n"
                        "tagpath=0xfffffffe\ntype=topencoded\nname=Root\n");
    read("a.spec");
    EXPECT_EQ(keys(), (std::vector<std::string>{"3|-1|Vendor variant", "3|0|From spec", "4|0|Only included",
                                                "6|0|Named file", "0xfffffffe|0|Root"}));
}

// Each case appends `spec` after one good record. `line` is the line the outer error reports, and
// `cause` is the text of the inner exception.
struct FailureCase {
    std::string name;
    std::string spec;
    unsigned line;
    std::string cause;
};

const FailureCase kFailures[] = {
    {"MissingName", "tagpath=3\ntype=8bit\n", 9,
     "Invalid data for option 3. (An option type definition must include a 'name' setting.)"},
    {"OnlyIgnoredKeys", "colour=blue\n", 8,
     "Invalid option attribute data. (An option type definition must include a 'tagpath' setting.)"},
    {"UserDefinableMaybe", "tagpath=3\ntype=8bit\nname=X\nuser_definable=maybe\n", 11,
     "Invalid data for option 3. (Illegal value.)"},
    {"NegativeFixedOffset", "tagpath=9\ntype=fixed_offset\nname=X\nfixed_offsets=\"1,-4,2\"\n", 11,
     "Invalid data for option 9. (The offset '-4' is not between 0 and 2147483647.)"},
};

class COptionLookupFileReaderFailures : public COptionLookupFileReaderTest,
                                        public testing::WithParamInterface<FailureCase> {};

// A bad record stops the whole file. Even the good tag 1 record read before it is not merged.
TEST_P(COptionLookupFileReaderFailures, LeaveOnlyTheBuiltIns) {
    const FailureCase& c = GetParam();
    const std::string path =
        dir.write("a.spec", "spec_name=Test\n\ntagpath=1\ntype=8bit\nname=Good\n\n" + c.spec);
    EXPECT_THROW_TEXT(read("a.spec"),
                      "Error processing spec file " + path + " at line " + std::to_string(c.line) + ".",
                      "Invalid record format.");
    // The definition's own failure stays on the thread's exception list for the report.
    EXPECT_EQ(tav::CException(controller.exceptionFacade()->inner()).text(), c.cause);
    EXPECT_EQ(keys(), std::vector<std::string>{"0xfffffffe|0|Option Store"});
}

INSTANTIATE_TEST_SUITE_P(Table, COptionLookupFileReaderFailures, testing::ValuesIn(kFailures),
                         tav::test::CaseName());

// A header without spec_name rejects the file before anything is merged.
TEST_F(COptionLookupFileReaderTest, SpecWithoutNameMergesNothing) {
    const std::string path = dir.write("a.spec", "title=Test\n\ntagpath=1\ntype=8bit\nname=Good\n");
    EXPECT_THROW_TEXT(read("a.spec"), "File " + path + " is not a valid spec file.",
                      "Missing header key 'spec_name'.");
    EXPECT_EQ(keys(), std::vector<std::string>{"0xfffffffe|0|Option Store"});
}

TEST_F(COptionLookupFileReaderTest, FailedIncludeMergesNothing) {
    // The include cannot be read, so the read throws and the good tag 1 record is never merged.
    dir.write("a.spec", "spec_name=Test\ninclude=missing.inc\n\ntagpath=1\ntype=8bit\nname=Good\n");
    EXPECT_ANY_THROW(read("a.spec"));
    EXPECT_EQ(keys(), std::vector<std::string>{"0xfffffffe|0|Option Store"});
}

} // namespace

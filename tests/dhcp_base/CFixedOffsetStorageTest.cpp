// CFixedOffsetStorageTest.cpp - fixed offset lists read and printed, missing fields and negative values.
#include "dhcp_base/CFixedOffsetStorage.h"

#include "support/CaseName.h"
#include "support/ExpectException.h"

#include <gtest/gtest.h>

using tav::CFixedOffsetStorage;
using tav::CFixedRawOffset;

namespace {

// One row of the list table: the text given to string() and what string() prints once it has read
// it; the name becomes the case name.
struct ListCase {
    std::string name;
    std::string text;
    std::string printed;
};

// Each entry is a quoted "tag,offset,length" triple read as decimal. The printed list is sorted by
// tag and keeps one entry per tag, the later one. Empty trailing items and fourth fields add
// nothing, and text that is no number reads as 0. For example, "010,010,0x10" prints "10,10,0".
const ListCase kLists[] = {
    {"TwoQuotedEntries", R"("1,0,4","2,4,2")", R"("1,0,4","2,4,2")"},
    {"SortedByTag", R"("9,4,2","1,0,4")", R"("1,0,4","9,4,2")"},
    {"LaterEntryWins", R"("1,0,4","1,8,1")", R"("1,8,1")"},
    {"TrailingCommaAddsNothing", R"("1,0,4",)", R"("1,0,4")"},
    {"FourthFieldIgnored", R"("1,2,3,4")", R"("1,2,3")"},
    {"BlanksInsideFields", R"( " 1, 2, 3" )", R"("1,2,3")"},
    {"NotANumberReadsZero", R"("x,y,z")", R"("0,0,0")"},
    // Decimal, unlike a tag path: a leading 0 is no octal prefix, and "0x" ends the number at its 0.
    {"DecimalWithLeadingZeros", R"("010,010,0x10")", R"("10,10,0")"},
    {"SignAndBlanksBeforeDigits", R"(" +7, +0, 12abc")", R"("7,0,12")"},
    {"LargestTag", R"("4294967295,0,1")", R"("4294967295,0,1")"},
    {"Empty", "", ""},
};

class CFixedOffsetStorageLists : public testing::TestWithParam<ListCase> {};

TEST_P(CFixedOffsetStorageLists, ReadAndPrint) {
    CFixedOffsetStorage storage;
    storage.string(R"("7,7,7")"); // replaced, not added to
    storage.string(GetParam().text);
    EXPECT_EQ(storage.string(), GetParam().printed);
    // Reading the printed form into a fresh storage must give an equal storage, so every printed
    // list, the empty one included, is itself a valid list.
    CFixedOffsetStorage again;
    again.string(storage.string());
    EXPECT_TRUE(again == storage);
}

INSTANTIATE_TEST_SUITE_P(Table, CFixedOffsetStorageLists, testing::ValuesIn(kLists), tav::test::CaseName());

struct BadEntryCase {
    std::string name;
    std::string text;
    std::string entry;
    std::string reason;
};

// The message names the bad entry as it stands after the list is split at its commas. An unquoted
// list is cut at its first comma, so only "1" is named, and an item left empty between two commas
// is named as ''. Offsets and lengths must lie between 0 and 2147483647, so 4294967295 is refused
// as an offset though LargestTag takes it as a tag.
const BadEntryCase kBadEntries[] = {
    {"UnquotedListCutsAtFirstComma", "1,0,4", "1", "Cannot locate an 'offset' definition."},
    {"TagOnly", R"("5")", R"("5")", "Cannot locate an 'offset' definition."},
    {"NoLength", R"("5,2")", R"("5,2")", "Cannot locate a 'length' definition."},
    {"EmptyOffset", R"("5,,2")", R"("5,,2")", "Cannot locate an 'offset' definition."},
    {"EmptyItem", R"("1,0,4",,"2,4,2")", "", "Cannot locate a 'tag' definition."},
    {"NegativeOffset", R"("5,-1,2")", R"("5,-1,2")", "The offset '-1' is not between 0 and 2147483647."},
    {"NegativeLength", R"("5,1,-2")", R"("5,1,-2")", "The length '-2' is not between 0 and 2147483647."},
    {"OffsetBeyond31Bits", R"("5,4294967295,2")", R"("5,4294967295,2")",
     "The offset '4294967295' is not between 0 and 2147483647."},
};

class CFixedOffsetStorageBadEntries : public testing::TestWithParam<BadEntryCase> {};

TEST_P(CFixedOffsetStorageBadEntries, ThrowNamingTheEntry) {
    const BadEntryCase& c = GetParam();
    CFixedOffsetStorage storage;
    EXPECT_THROW_TEXT(storage.string(c.text),
                      "Format '" + c.entry + "' does not describe a valid fixed offset.", c.reason);
}

INSTANTIATE_TEST_SUITE_P(Table, CFixedOffsetStorageBadEntries, testing::ValuesIn(kBadEntries),
                         tav::test::CaseName());

// Reading stops at the first bad entry and does not undo the entries before it: "1,0,4" stays
// after "2,-4,2" throws.
TEST(CFixedOffsetStorage, EntriesBeforeABadOneStay) {
    CFixedOffsetStorage storage;
    EXPECT_ANY_THROW(storage.string(R"("1,0,4","2,-4,2")"));
    EXPECT_EQ(storage.string(), R"("1,0,4")");
}

// A default entry prints its tag as the unsigned 4294967295, with offset and length 0.
TEST(CFixedRawOffset, DefaultTagPrintsUnsigned) {
    EXPECT_EQ(CFixedRawOffset().string(), "4294967295,0,0");
    EXPECT_EQ(CFixedRawOffset(3, 0, 4).string(), "3,0,4");
}

} // namespace

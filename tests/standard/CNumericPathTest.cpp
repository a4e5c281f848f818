// CNumericPathTest.cpp - text form, depth limits, order, ancestry and failure texts of CNumericPath.
#include "standard/CNumericPath.h"

#include "support/CaseName.h"
#include "support/ExpectException.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

using UPath = CNumericPath<uint32_t>;
using SPath = CNumericPath<int32_t>;

namespace {

// Copies the first size() entries from data() into a vector so they can be compared with an
// expected list.
template <class Path> std::vector<typename Path::value_type> elements(const Path& path) {
    return {path.data(), path.data() + path.size()};
}

// Builds a path of the given depth whose entries are 0, 1 and so on up to depth-1.
UPath pathOfDepth(size_t depth) {
    UPath path;
    for (size_t i = 0; i < depth; ++i)
        path.push_back(static_cast<uint32_t>(i));
    return path;
}

} // namespace

// One text and how it reads: the unsigned elements, plus the texts the unsigned and signed paths
// print back.
struct ParseCase {
    std::string name;
    std::string text;
    std::vector<uint32_t> unsignedElements;
    std::string unsignedText;
    std::string signedText;
};

class CNumericPathParse : public testing::TestWithParam<ParseCase> {};

// Unsigned elements up to 65535 print in decimal and larger ones in hexadecimal, and the printed
// text must parse back to an equal path. string(text) returns true when the signed path reads the
// same text.
TEST_P(CNumericPathParse, ReadsAndPrints) {
    const ParseCase& c = GetParam();
    const UPath u(c.text);
    EXPECT_EQ(elements(u), c.unsignedElements);
    EXPECT_EQ(u.string(), c.unsignedText);
    EXPECT_EQ(UPath(u.string()), u) << "the text form reads back";

    SPath s;
    EXPECT_TRUE(s.string(c.text));
    EXPECT_EQ(s.string(), c.signedText);
}

// Tokens accept 0x and 0 prefixes for hex and octal. A quoted run adds one element per character,
// the separator included. Empty tokens, surrounding blanks and double quotes are skipped. Text
// after the digits is ignored, and a token with no digits gives 0. Out-of-range values become all
// ones, which the signed path prints as -1, the same as -1 wrapping to 0xffffffff. A quoted high
// byte is read as signed and wraps the same way.
const ParseCase kParseCases[] = {
    {"DecimalAndHexAbove65535", "1/65535/65536", {1, 65535, 65536}, "1/65535/0x10000", "1/65535/0x10000"},
    {"HexAndOctalInput", "0x1F/010/0X10", {31, 8, 16}, "31/8/16", "31/8/16"},
    {"QuotedCharactersKeepSeparator", "'a/b'/5", {97, 47, 98, 5}, "97/47/98/5", "97/47/98/5"},
    {"EmptyTokensSkipped", "1//2/", {1, 2}, "1/2", "1/2"},
    {"BlanksAndDoubleQuotesAround", " 7 /\t\"8\"\n", {7, 8}, "7/8", "7/8"},
    {"NoDigitsGivesZero", "x", {0}, "0", "0"},
    {"TrailingGarbageIgnored", "12abc/3", {12, 3}, "12/3", "12/3"},
    {"MinusOneWrapsModulo32Bits", "-1/2", {4294967295u, 2}, "0xffffffff/2", "-1/2"},
    {"BeyondRangeClamps",
     "99999999999/4294967296",
     {4294967295u, 4294967295u},
     "0xffffffff/0xffffffff",
     "-1/-1"},
    {"HighByteIsSigned", "'\xE9'", {4294967273u}, "0xffffffe9", "-23"},
    {"OnlySingleQuotesAddNothing", "''/4/'", {4}, "4", "4"},
    {"EmptyText", "", {}, "", ""},
};

INSTANTIATE_TEST_SUITE_P(Cases, CNumericPathParse, testing::ValuesIn(kParseCases), tav::test::CaseName());

// Depth is capped at 100. The 100th push succeeds, and the 101st throws with the depth it would
// have reached, leaves the size at 100 and names this path as the exception's object.
TEST(CNumericPath, PushBackStopsAtHundred) {
    UPath path = pathOfDepth(99);
    path.push_back(99);
    EXPECT_EQ(path.size(), 100u);
    EXPECT_THROW_TEXT(path.push_back(1), "Cannot append to numeric path.",
                      "Depth 101 is larger than the maximum allowed depth of 100.");
    EXPECT_EQ(path.size(), 100u);

    const tav::CException e = tav::test::catchException([&] { path.push_back(1); });
    EXPECT_EQ(e.origin(), "CNumericPath::push_back");
    EXPECT_EQ(e.module(), "standard");
    EXPECT_EQ(e.object(), &path);
}

// Parsing fails on the 101st token but keeps the 100 elements already appended, so a failed parse
// leaves a partly filled path.
TEST(CNumericPath, ParsingA101stElementThrowsKeepingHundred) {
    std::string text;
    for (int i = 0; i < 101; ++i)
        text += "1/";
    UPath path;
    EXPECT_THROW_TEXT(path.string(text), "Cannot append to numeric path.",
                      "Depth 101 is larger than the maximum allowed depth of 100.");
    EXPECT_EQ(path.size(), 100u);
}

// The array constructor checks the count against 100. A null array with count 0 gives an empty
// path.
TEST(CNumericPath, ConstructionFromArrayChecksCount) {
    const uint32_t values[] = {4, 5, 6};
    EXPECT_EQ(UPath(values, 3).string(), "4/5/6");
    EXPECT_TRUE(UPath(nullptr, 0).empty());
    EXPECT_THROW_TEXT(UPath(values, 101), "Cannot create numeric path.",
                      "Depth 101 is larger than the maximum allowed depth of 100.");
}

// Concatenation checks the combined depth: 60 plus 40 fits, but 60 plus 41 throws and leaves the
// left path at 60. Appending one element to a full path fails with the same texts. Appending a
// path to itself doubles it, giving 1/2/1/2.
TEST(CNumericPath, ConcatenationUpToHundred) {
    UPath path = pathOfDepth(60);
    EXPECT_EQ((path + pathOfDepth(40)).size(), 100u);
    EXPECT_THROW_TEXT(path += pathOfDepth(41), "Cannot concatenate two numeric paths.",
                      "Maximum path depth of 100 exceeded.");
    EXPECT_EQ(path.size(), 60u);

    UPath full = pathOfDepth(100);
    EXPECT_THROW_TEXT(full += 7u, "Cannot concatenate two numeric paths.",
                      "Maximum path depth of 100 exceeded.");

    UPath self("1/2");
    self += self;
    EXPECT_EQ(self.string(), "1/2/1/2");
    EXPECT_EQ((UPath("3") + 4u).string(), "3/4");
}

// pop_back on 1/2/3 returns 2, and the dropped 3 stays readable at index 2. Indices 0 to 99 are
// valid on any path and unused entries read 0; index 100 throws. pop_back on an empty path returns
// 0.
TEST(CNumericPath, IndexReachesAllEntriesUpToNinetyNine) {
    UPath path("1/2/3");
    EXPECT_EQ(path.pop_back(), 2u);
    EXPECT_EQ(path[2], 3u) << "a dropped element stays readable";
    EXPECT_EQ(UPath()[99], 0u);
    EXPECT_THROW_TEXT(path[100], "Cannot reference numeric path element.",
                      "Path index 100 exceeds maximum path elements of 99.");
    UPath empty;
    EXPECT_EQ(empty.pop_back(), 0u);
}

// Copy and assignment take all 100 entries, not just the first size(): the copy of a depth-3 path
// still reads 11 at index 11, and assigning 7/8 over a depth-12 path zeroes index 9. Equality
// looks only up to the depth. Writing index 40 and then setting depth 41 gives 41 numbers and 40
// slashes, so 81 characters.
TEST(CNumericPath, DeepPathsKeepEveryEntryThroughCopiesAndAssignment) {
    UPath deep = pathOfDepth(12);
    deep.size(3);
    const UPath copy(deep);
    EXPECT_EQ(copy.string(), "0/1/2");
    EXPECT_EQ(copy[11], 11u) << "entries behind the depth are copied too";
    EXPECT_EQ(copy[12], 0u);

    UPath assigned = pathOfDepth(12);
    assigned = UPath("7/8");
    EXPECT_EQ(assigned[9], 0u) << "assignment takes all entries of the source";
    assigned = copy;
    EXPECT_EQ(assigned[11], 11u);
    EXPECT_TRUE(assigned == UPath("0/1/2"));

    UPath self("1/2/3/4/5/6");
    self += self;
    EXPECT_EQ(self.string(), "1/2/3/4/5/6/1/2/3/4/5/6");
    EXPECT_TRUE(self.isChildOf(UPath("1/2/3/4/5/6/1/2/3")));
    EXPECT_TRUE(UPath("1/2/3/4/5/6/1/2/3") < self);

    UPath written;
    written[40] = 5;
    written.size(41);
    EXPECT_EQ(written[39], 0u);
    EXPECT_EQ(written.back(), 5u);
    EXPECT_EQ(written.string().size(), 2u * 41 - 1) << "forty zeros and the five";
}

// back() returns a writable reference to the last element and throws on an empty path.
TEST(CNumericPath, BackIsLastElementAndFailsOnEmptyPath) {
    UPath path("1/2/3");
    EXPECT_EQ(path.back(), 3u);
    path.back() = 9;
    EXPECT_EQ(path.string(), "1/2/9");
    EXPECT_THROW_TEXT(UPath().back(), "Cannot reference numeric path element.", "Path is empty.");
}

// size(n) only sets the depth over the stored entries, so values written through data() become
// visible. A depth of 100 is allowed; 101 throws and keeps the old size.
TEST(CNumericPath, SizeSetsDepthWithoutTouchingEntries) {
    UPath path;
    path.data()[0] = 1;
    path.data()[1] = 3;
    path.size(2);
    EXPECT_EQ(path.string(), "1/3");
    path.size(100);
    EXPECT_EQ(path.size(), 100u);
    EXPECT_THROW_TEXT(path.size(101), "Cannot set numeric path size.", "Depth 101 is too large.");
    EXPECT_EQ(path.size(), 100u);
}

// Assignment keeps the separator given at construction, but copy construction and parent() do not
// and print with '/'. Comparison ignores the separator.
TEST(CNumericPath, CopyResetsSeparatorAssignmentKeepsIt) {
    const UPath dotted("1.3.6", '.');
    EXPECT_EQ(dotted.string(), "1.3.6");
    EXPECT_EQ(UPath(dotted).string(), "1/3/6");
    UPath assigned;
    assigned = dotted;
    EXPECT_EQ(assigned.string(), "1.3.6");
    EXPECT_EQ(dotted.parent().string(), "1/3");
    EXPECT_EQ(dotted, UPath("1/3/6")) << "separators are not compared";
}

// Paths compare element by element, and a prefix sorts before its extensions, so a parent comes
// just before its children. The element type decides whether the order is signed or unsigned.
TEST(CNumericPath, OrderPutsParentBeforeChildren) {
    EXPECT_TRUE(UPath("1/2") < UPath("1/2/0"));
    EXPECT_TRUE(UPath("1/2/0") < UPath("1/3"));
    EXPECT_FALSE(UPath("1/2") < UPath("1/2"));
    EXPECT_TRUE(UPath("1") < UPath("0xffffffff")) << "unsigned paths compare unsigned";
    EXPECT_TRUE(SPath("-1") < SPath("1")) << "signed paths compare signed";
}

// isChildOf is strict: a path is not its own child, and every non-empty path is a child of the
// empty path. relativePath removes the parent's elements and throws when the argument is not a
// strict ancestor. The error quotes both paths, each with its own separator.
TEST(CNumericPath, RelativePathOfChild) {
    const UPath child("1/2/3");
    EXPECT_TRUE(child.isChildOf(UPath("1")));
    EXPECT_TRUE(child.isChildOf(UPath()));
    EXPECT_FALSE(child.isChildOf(child));
    EXPECT_EQ(child.relativePath(UPath("1")).string(), "2/3");
    EXPECT_THROW_TEXT(UPath("1").relativePath(UPath("1")), "Cannot determine relative path.",
                      "Path '1' is not a child of path '1'.");
    EXPECT_THROW_TEXT(UPath("1.2", '.').relativePath(UPath("3")), "Cannot determine relative path.",
                      "Path '1.2' is not a child of path '3'.");
}

// CHexStoreTest.cpp - byte sequences: hex text form and parsing, separators, byte access and order.
#include "standard/CHexStore.h"
#include "standard/CIPAddress.h"

#include "support/CaseName.h"
#include "support/ExpectException.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

using tav::CHexStore;

namespace {

// Copies size() bytes starting at data() into a vector so that a whole store can be compared in
// one EXPECT_EQ. For an empty store whose data() is null, the range runs from null to null and
// yields an empty vector.
std::vector<unsigned char> bytesOf(const CHexStore& store) {
    return std::vector<unsigned char>(store.data(), store.data() + store.size());
}

// One row of the parse table: the separator given to the constructor, the text to parse, and the
// bytes that must result.
struct ParseCase {
    const char* name;
    const char* separator;
    const char* text;
    std::vector<unsigned char> bytes;
};

// The rows show that parsing accepts upper and lower case, a separator character other than the
// configured one, separators left out or mixed, and a trailing separator. In "0:1:2:3:4:a" each
// lone digit between colons becomes a byte of its own, which gives six bytes.
const ParseCase kParseCases[] = {
    {"Empty", "-", "", {}},
    {"LowerAndUpperCase", "-", "ab-CD", {0xAB, 0xCD}},
    {"OtherSeparatorCharacter", "-", "00:A0", {0x00, 0xA0}},
    {"NoSeparatorWithEmptySeparator", "", "00A0242F", {0x00, 0xA0, 0x24, 0x2F}},
    {"NoSeparatorWithDashSeparator", "-", "00A0242F", {0x00, 0xA0, 0x24, 0x2F}},
    {"MixedSeparators", "-", "00A0-242F", {0x00, 0xA0, 0x24, 0x2F}},
    {"TwoCharacterSeparator", ", ", "00, A0, 24", {0x00, 0xA0, 0x24}},
    {"TwoCharacterSeparatorOmitted", ", ", "00A024", {0x00, 0xA0, 0x24}},
    {"TrailingSeparator", "-", "01-02-", {0x01, 0x02}},
    {"TextEndsInsideLongSeparator", ", ", "01,", {0x01}},
    {"SingleByte", "-", "0a", {0x0A}},
    {"SingleDigitsBetweenColons", "-", "0:1:2:3:4:a", {0x00, 0x01, 0x02, 0x03, 0x04, 0x0A}},
    {"SingleAndPairedBetweenColons", "-", "0:1a:2", {0x00, 0x1A, 0x02}},
};

class CHexStoreParse : public ::testing::TestWithParam<ParseCase> {};

} // namespace

TEST_P(CHexStoreParse, ReadsBytes) {
    const ParseCase& c = GetParam();
    CHexStore store(64, c.separator);
    // Parsing through string(std::string) must succeed and, as the last check shows, keep the
    // separator from the constructor rather than take one from the text.
    EXPECT_TRUE(store.string(std::string(c.text)));
    EXPECT_EQ(bytesOf(store), c.bytes);
    EXPECT_EQ(store.separator(), c.separator);
}

INSTANTIATE_TEST_SUITE_P(CHexStore, CHexStoreParse, ::testing::ValuesIn(kParseCases), tav::test::CaseName());

TEST(CHexStore, RejectsNonHexCharacters) {
    CHexStore store;
    EXPECT_THROW_TEXT(store = "0g", "Cannot convert character to nybble.",
                      "Invalid hexadecimal character 'g'.");
    // catchException hands back the thrown exception so that its reason and origin can be checked.
    // The byte parsed before the bad tail stays in the store, as the bytesOf check shows.
    tav::CException e = tav::test::catchException([&] { store = "00-A"; });
    EXPECT_EQ(e.reason().text(), "Hex digit 'A' at the end has no second digit; a byte is two hex digits.");
    EXPECT_EQ(e.origin(), "CHexStore::_parse");
    EXPECT_EQ(bytesOf(store), std::vector<unsigned char>{0x00});
    EXPECT_THROW_TEXT(store = "1", "Cannot convert character to nybble.",
                      "Hex digit '1' at the end has no second digit; a byte is two hex digits.");
    EXPECT_THROW_TEXT(store = "0x1", "Cannot convert character to nybble.",
                      "Invalid hexadecimal character 'x'.");
    EXPECT_THROW_TEXT(store = "00-g", "Cannot convert character to nybble.",
                      "Invalid hexadecimal character 'g'.");
    // Two separators in a row fail on the second one, so only one separator character is skipped
    // between bytes.
    EXPECT_THROW_TEXT(store = "00--A0", "Cannot convert character to nybble.",
                      "Invalid hexadecimal character '-'.");
    // A single digit is a byte of its own only where a group starts, and only in a text with a colon.
    EXPECT_THROW_TEXT(store = "123:4", "Cannot convert character to nybble.",
                      "Invalid hexadecimal character ':'.");
    // The text has no colon, so the lone leading "F" is not taken as a byte and the dash is read
    // as its second digit.
    EXPECT_THROW_TEXT(store = "F-FF", "Cannot convert character to nybble.",
                      "Invalid hexadecimal character '-'.");
    // With an empty separator a dash is not skipped, so it counts as a bad digit.
    EXPECT_THROW_TEXT(CHexStore("00-A0", ""), "Cannot convert character to nybble.",
                      "Invalid hexadecimal character '-'.");
    // The embedded NUL makes the string two characters long, so it reaches the parser and is
    // reported as a bad character.
    EXPECT_THROW_TEXT(store.string(std::string("0\0", 2)), "Cannot convert character to nybble.",
                      "Invalid hexadecimal character ''.");
}

// Each byte prints as two upper-case digits joined by the current separator. A store built from
// bytes alone uses a dash, and an empty store prints as nothing.
TEST(CHexStore, PrintsWithSeparator) {
    EXPECT_EQ(CHexStore().string(), "");
    const unsigned char bytes[] = {0x00, 0xA0, 0x24, 0x2F};
    CHexStore store(bytes, sizeof(bytes));
    EXPECT_EQ(store.string(), "00-A0-24-2F");
    store.setSeparator("");
    EXPECT_EQ(store.string(), "00A0242F");
    store.setSeparator(", ");
    EXPECT_EQ(store.string(), "00, A0, 24, 2F");
    // Parsed text keeps no case: "ab-CD" prints as "AB-CD".
    CHexStore parsed("ab-CD");
    EXPECT_EQ(parsed.string(), "AB-CD");
    parsed.setSeparator("");
    EXPECT_EQ(parsed.string(), "ABCD");
    EXPECT_EQ(CHexStore("0a").string(), "0A");
}

// Assignment from a character string resets the separator to a dash. Assignment through the
// CObject base and string(std::string) keep the separator given at construction.
TEST(CHexStore, CharacterAssignmentResetsSeparatorTextInterfaceKeepsIt) {
    CHexStore assigned(64, ":");
    assigned = "01:02";
    EXPECT_EQ(assigned.string(), "01-02");
    CHexStore viaString(64, ":");
    tav::CObject& object = viaString;
    object = std::string("01:02");
    EXPECT_EQ(viaString.string(), "01:02");
    EXPECT_EQ(viaString.separator(), ":");
    CHexStore set(64, ":");
    set.string(std::string("01:02"));
    EXPECT_EQ(set.string(), "01:02");
}

// Comparison looks only at bytes. The same bytes with different separators are equal, a proper
// prefix sorts first (so an empty store is below "00"), and otherwise the first differing byte
// decides: 0x42 sorts below 0x43.
TEST(CHexStore, EqualityIgnoresSeparatorAndOrdersBytes) {
    EXPECT_EQ(CHexStore("01-02"), CHexStore("0102", ""));
    EXPECT_LT(CHexStore("41-42"), CHexStore("41-42-43"));
    EXPECT_LT(CHexStore("41-42-43"), CHexStore("41-43"));
    EXPECT_LT(CHexStore(), CHexStore("00"));
    EXPECT_FALSE(CHexStore("41") < CHexStore("41"));
    EXPECT_GE(CHexStore("41"), CHexStore("41"));
}

// A copy takes the bytes, the separator and the capacity, and owns its own buffer. Writing the
// copy's first byte leaves the original's 0x5A in place.
TEST(CHexStore, CopiesAreIndependent) {
    CHexStore big(100, ":");
    big.append(static_cast<unsigned char>(0x5A), 100);
    CHexStore copy(big);
    EXPECT_EQ(copy, big);
    EXPECT_EQ(copy.separator(), ":");
    EXPECT_EQ(copy.capacity(), 100u);
    copy[0] = 0x00;
    EXPECT_EQ(big[0], 0x5A);
    CHexStore assigned;
    assigned = big;
    EXPECT_EQ(assigned.string(), big.string());
}

// A requested capacity of 16 is reported as 64 here. No buffer exists before the first byte is
// stored, so data() is null.
TEST(CHexStore, ByteAccess) {
    CHexStore store(16, "-");
    EXPECT_EQ(store.capacity(), 64u);
    EXPECT_EQ(store.data(), nullptr);
    // Popping an empty store returns 0. The later pop, made on six bytes, returns 5, the count
    // left after BB is removed.
    EXPECT_EQ(store.pop_back(), 0u);
    EXPECT_EQ(store.push_back(0x02), 0u);
    store.insert(store.begin(), 0x01);
    store.insert(store.end(), 0x04);
    // Two steps from begin() reach the slot between 0x02 and 0x04, so the insert there gives
    // 01-02-03-04.
    auto third = store.begin();
    ++third;
    ++third;
    store.insert(third, 0x03);
    EXPECT_EQ(store.string(), "01-02-03-04");
    store.append("\xAA\xBB", 2);
    // Appending from a null pointer adds nothing even with a length of 5, as the next print shows.
    store.append(nullptr, 5);
    EXPECT_EQ(store.string(), "01-02-03-04-AA-BB");
    EXPECT_EQ(store.pop_back(), 5u);
    // += appends the right side's bytes. Its empty separator does not carry over, as the dashes in
    // the next print show.
    store += CHexStore("CC", "");
    EXPECT_EQ((store + CHexStore("DD")).string(), "01-02-03-04-AA-CC-DD");
    // assign replaces the whole content with three copies of 0x7F. set then replaces it with the
    // given single byte.
    store.assign(3, 0x7F);
    EXPECT_EQ(store.string(), "7F-7F-7F");
    store.set("\x01", 1);
    EXPECT_EQ(store.string(), "01");
    store.clear();
    EXPECT_TRUE(store.empty());
    // Once the store is cleared, begin() equals end(), so the loop body never runs.
    int count = 0;
    for (auto it = store.begin(); it != store.end(); ++it)
        ++count;
    EXPECT_EQ(count, 0);
}

TEST(CHexStore, TakesAddressBytes) {
    CHexStore store("01-02");
    store = tav::CIPAddress("10.0.0.1");
    EXPECT_EQ(store.string(), "0A-00-00-01");
    store = tav::CIPAddress("::1");
    EXPECT_EQ(store.size(), 16u);
    // An address of unknown type throws when its raw bytes are asked for. The store is then left
    // empty rather than keeping the previous 16 bytes.
    EXPECT_THROW_TEXT(store = tav::CIPAddress(), "Illegal operation.",
                      "Unknown address types cannot provide raw address values.");
    EXPECT_TRUE(store.empty());
}

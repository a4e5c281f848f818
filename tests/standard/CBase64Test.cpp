// CBase64Test.cpp - Base64 encoding and strict decoding: RFC 4648 vectors, padding and refused texts.
#include "standard/CBase64.h"

#include "support/CaseName.h"
#include "support/ExpectException.h"

#include <gtest/gtest.h>

#include <string>

namespace {

using tav::CHexStore;

// Passes the size explicitly so zero bytes, like the one ending the HighBytes vector, reach the
// store instead of ending the text.
CHexStore bytesOf(const std::string& text) {
    return CHexStore(text.data(), text.size());
}

// The bytes field is a std::string so it can carry zero bytes, and text is the exact encoding
// expected. In HighBytes, 0xFB 0xFF 0xBF split into the six-bit groups 62, 63, 62, 63, which are
// the last two alphabet characters.
struct Base64Case {
    const char* name;
    std::string bytes;
    const char* text;
};

// RFC 4648 section 10, and bytes that use the last two alphabet characters.
const Base64Case kCases[] = {
    {"Empty", "", ""},
    {"OneByte", "f", "Zg=="},
    {"TwoBytes", "fo", "Zm8="},
    {"ThreeBytes", "foo", "Zm9v"},
    {"FourBytes", "foob", "Zm9vYg=="},
    {"FiveBytes", "fooba", "Zm9vYmE="},
    {"SixBytes", "foobar", "Zm9vYmFy"},
    {"HighBytes", std::string("\xfb\xff\xbf\x00", 4), "+/+/AA=="},
};

class Base64Vectors : public ::testing::TestWithParam<Base64Case> {};

// Each vector is checked in both directions, and the decoded store must also report "-" as its
// separator.
TEST_P(Base64Vectors, EncodeAndDecode) {
    EXPECT_EQ(CBase64::encode(bytesOf(GetParam().bytes)), GetParam().text);
    const CHexStore decoded = CBase64::decode(GetParam().text);
    EXPECT_EQ(decoded, bytesOf(GetParam().bytes));
    EXPECT_EQ(decoded.separator(), "-");
}

INSTANTIATE_TEST_SUITE_P(CBase64, Base64Vectors, ::testing::ValuesIn(kCases), tav::test::CaseName());

// The 256 bytes are 85 full groups of three plus one left over, so 86 quads of four characters
// give 344. No line breaks or blanks may be inserted.
TEST(CBase64, EveryByteValueRoundTrips) {
    CHexStore all;
    for (int i = 0; i < 256; ++i)
        all.push_back(static_cast<unsigned char>(i));
    const std::string text = CBase64::encode(all);
    EXPECT_EQ(text.size(), 344u);
    EXPECT_EQ(text.find_first_of("\r\n "), std::string::npos);
    EXPECT_EQ(CBase64::decode(text), all);
}

TEST(CBase64, PaddingRemovesBytesOnlyAtTheEndOfAQuad) {
    // "=" in third place alone removes nothing; padded quads may follow each other.
    EXPECT_EQ(CBase64::decode("Zm=v").size(), 3u);
    // "Zg==" yields "f" and "Zm8=" yields "fo", so padding inside the text ends only its own quad.
    EXPECT_EQ(CBase64::decode("Zg==Zm8="), bytesOf("ffo"));
}

struct Refused {
    const char* name;
    std::string text;
    std::string message;
    const char* reason;
};

// A text whose length is not a multiple of four fails first, with the input quoted. A text of
// valid length fails on its characters instead, so the blank makes "Zm 9" invalid data but "ab de"
// an invalid length.
const Refused kRefused[] = {
    {"FiveCharacters", "abcde", "Cannot decode input 'abcde' from base 64.", "Invalid length."},
    {"LengthBeforeData", "ab de", "Cannot decode input 'ab de' from base 64.", "Invalid length."},
    {"Blank", "Zm9v Zm8=", "Cannot decode input 'Zm9v Zm8=' from base 64.", "Invalid length."},
    {"BlankInQuad", "Zm 9", "Error decoding base 64.", "Invalid data."},
    {"LineBreakBetweenQuads", "Zm9v\nZm8=...", "Error decoding base 64.", "Invalid data."},
    {"HighByte", "Zm9\xe9", "Error decoding base 64.", "Invalid data."},
    {"PaddingOnly", "====", "Error decoding base 64.", "Invalid data."},
    {"OneCharacterAndPadding", "R===", "Error decoding base 64.", "Invalid data."},
    {"PaddingOnlyAfterData", "Zm9v====", "Error decoding base 64.", "Invalid data."},
};

class Base64Refused : public ::testing::TestWithParam<Refused> {};

TEST_P(Base64Refused, Throws) {
    EXPECT_THROW_TEXT(CBase64::decode(GetParam().text), GetParam().message, GetParam().reason);
    // A second decode is caught so the thrown object can be inspected: it must name the decoder as
    // origin and "static" as class.
    const auto e = tav::test::catchException([&] { CBase64::decode(GetParam().text); });
    EXPECT_EQ(e.origin(), "CBase64::decode");
    EXPECT_EQ(e.className(), "static");
}

INSTANTIATE_TEST_SUITE_P(CBase64, Base64Refused, ::testing::ValuesIn(kRefused), tav::test::CaseName());

} // namespace

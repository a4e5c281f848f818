// CDigestTest.cpp - MD5 and SHA-1 against the published test vectors, fed whole and in pieces.
#include "security/CMD5.h"
#include "security/CSHA1.h"

#include "support/CaseName.h"
#include "support/HexBytes.h"

#include <gtest/gtest.h>

#include <string>

namespace {

using tav::test::hexText;

// repeat says how many times input is fed to update, so the million-byte vector needs no
// million-byte string.
struct DigestCase {
    const char* name;
    std::string input;
    int repeat;
    const char* md5;
    const char* sha1;
};

const std::string kAlphabet = "abcdefghijklmnopqrstuvwxyz";
// Eighty digits, that is eight repeats of "1234567890".
const std::string kDigits =
    "12345678901234567890123456789012345678901234567890123456789012345678901234567890";

// RFC 1321 appendix A.5 and FIPS 180-1 appendix A and B; the vectors that only one standard lists
// carry the other digest of the same input.
const DigestCase kDigestCases[] = {
    {"Empty", "", 1, "D41D8CD98F00B204E9800998ECF8427E", "DA39A3EE5E6B4B0D3255BFEF95601890AFD80709"},
    {"A", "a", 1, "0CC175B9C0F1B6A831C399E269772661", "86F7E437FAA5A7FCE15D1DDCB9EAEAEA377667B8"},
    {"Abc", "abc", 1, "900150983CD24FB0D6963F7D28E17F72", "A9993E364706816ABA3E25717850C26C9CD0D89D"},
    {"MessageDigest", "message digest", 1, "F96B697D7CB7938D525A2F31AAF161D0",
     "C12252CEDA8BE8994D5FA0290A47231C1D16AAE3"},
    {"Alphabet", kAlphabet, 1, "C3FCD3D76192E4007DFB496CCA67E13B",
     "32D10C7B8CF96570CA04CE37F2A19D84240D3A89"},
    {"AlphaNumeric", "ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz0123456789", 1,
     "D174AB98D277D9F5A5611C2C9F419D9F", "761C457BF73B14D27E9E9265C46F4B4DDA11F940"},
    {"Digits", kDigits, 1, "57EDF4A22BE3C955AC49DA2E2107B67A", "50ABF5706A150990A08B2C5EA40FA0E585554732"},
    {"TwoBlocks", "abcdbcdecdefdefgefghfghighijhijkijkljklmklmnlmnomnopnopq", 1,
     "8215EF0796A20BCAAAE116D3876C664A", "84983E441C3BD26EBAAE4AA1F95129E5E54670F1"},
    {"MillionA", "a", 1000000, "7707D6AE4E027C70EEA2A935C2296F21",
     "34AA973CD4C4DAA4F61EEB2BDBAD27316534016F"},
};

// Drops spaces and upper-cases, so a vector can be written grouped or in lower case and still
// compare with hexText's upper-case output.
std::string upper(std::string text) {
    std::string result;
    for (char c : text)
        if (c != ' ')
            result += static_cast<char>(std::toupper(static_cast<unsigned char>(c)));
    return result;
}

// Hashes the case's input repeat times with a fresh H and returns the digest as upper-case hex; H
// must provide update, digest and kDigestSize.
template <class H> std::string digestOf(const DigestCase& c) {
    H hash;
    for (int i = 0; i < c.repeat; ++i)
        hash.update(c.input.data(), static_cast<uint32_t>(c.input.size()));
    uint8_t out[H::kDigestSize];
    hash.digest(out);
    return hexText(out, sizeof out);
}

class DigestVectors : public ::testing::TestWithParam<DigestCase> {};

TEST_P(DigestVectors, MatchPublishedDigests) {
    EXPECT_EQ(digestOf<tav::CMD5>(GetParam()), upper(GetParam().md5));
    EXPECT_EQ(digestOf<tav::CSHA1>(GetParam()), upper(GetParam().sha1));
}

INSTANTIATE_TEST_SUITE_P(CDigest, DigestVectors, ::testing::ValuesIn(kDigestCases), tav::test::CaseName());

// Feeding a message in any pieces gives the digest of the whole; the lengths straddle the block and
// padding boundaries (55 bytes fit padding and length in one block, 56 to 63 need two).
template <class H> void expectPiecesMatchWhole() {
    std::string message;
    for (int i = 0; i < 200; ++i)
        message += static_cast<char>('A' + i % 26);
    // The message cycles through 'A' to 'Z', so every length takes a different prefix of it.
    for (size_t length : {55u, 56u, 63u, 64u, 129u}) {
        H whole;
        whole.update(message.data(), static_cast<uint32_t>(length));
        uint8_t expected[H::kDigestSize];
        whole.digest(expected);
        // Pieces of 63 never line up with the 64-byte block; for length 129 the feed is 63, 63,
        // then 3 bytes.
        for (size_t piece : {1u, 63u, 64u}) {
            H pieces;
            for (size_t at = 0; at < length; at += piece)
                pieces.update(message.data() + at, static_cast<uint32_t>(std::min(piece, length - at)));
            // A zero-length update at the end must leave the state unchanged.
            pieces.update(message.data(), 0);
            uint8_t got[H::kDigestSize];
            pieces.digest(got);
            EXPECT_EQ(hexText(got, sizeof got), hexText(expected, sizeof expected))
                << "length " << length << " in pieces of " << piece;
        }
    }
}

TEST(CMD5, PiecesGiveTheDigestOfTheWhole) {
    expectPiecesMatchWhole<tav::CMD5>();
}

TEST(CSHA1, PiecesGiveTheDigestOfTheWhole) {
    expectPiecesMatchWhole<tav::CSHA1>();
}

// The first digest matches the Abc vector; the second, with nothing fed in between, matches the
// Empty entry of the table, so digest leaves the object ready for a new message.
TEST(CMD5, DigestStartsTheNextMessage) {
    tav::CMD5 md5;
    md5.update("abc", 3);
    uint8_t first[16];
    md5.digest(first);
    uint8_t second[16];
    md5.digest(second);
    EXPECT_EQ(hexText(first, 16), "900150983CD24FB0D6963F7D28E17F72");
    EXPECT_EQ(hexText(second, 16), "D41D8CD98F00B204E9800998ECF8427E");
}

TEST(CMD5, DigestIsAByteSequenceWithDashes) {
    tav::CMD5 md5;
    // An empty store is a valid, empty message.
    md5.update(tav::CHexStore());
    // The CHexStore overloads of update and digest render the result as upper-case byte pairs
    // joined by dashes.
    const tav::CHexStore digest = md5.digest();
    EXPECT_EQ(digest.string(), "D4-1D-8C-D9-8F-00-B2-04-E9-80-09-98-EC-F8-42-7E");
    // These three bytes and the expected result are the Abc entry of the table in dashed form, fed
    // through the second message after the first digest.
    md5.update(tav::CHexStore("61-62-63"));
    EXPECT_EQ(md5.digest().string(), "90-01-50-98-3C-D2-4F-B0-D6-96-3F-7D-28-E1-7F-72");
}

TEST(CSHA1, DigestIsAByteSequenceWithDashes) {
    tav::CSHA1 sha1;
    sha1.update(tav::CHexStore("61-62-63"));
    EXPECT_EQ(sha1.digest().string(), "A9-99-3E-36-47-06-81-6A-BA-3E-25-71-78-50-C2-6C-9C-D0-D8-9D");
}

// Calling reset right after digest must not disturb the fresh state that digest left.
TEST(CSHA1, ResetAfterDigestHashesAgain) {
    tav::CSHA1 sha1;
    sha1.update("abc", 3);
    uint8_t first[20];
    sha1.digest(first);
    sha1.reset();
    sha1.update("abc", 3);
    uint8_t second[20];
    sha1.digest(second);
    EXPECT_EQ(hexText(second, 20), hexText(first, 20));
}

// The four bytes fed before reset must leave no trace, so the result is the Abc vector.
TEST(CSHA1, ResetForgetsWhatWasFed) {
    tav::CSHA1 sha1;
    sha1.update("junk", 4);
    sha1.reset();
    sha1.update("abc", 3);
    uint8_t out[20];
    sha1.digest(out);
    EXPECT_EQ(hexText(out, 20), "A9993E364706816ABA3E25717850C26C9CD0D89D");
}

} // namespace

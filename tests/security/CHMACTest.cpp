// CHMACTest.cpp - HMAC-MD5 against the RFC 2202 test vectors, key normalisation and message boundaries.
#include "security/CHMAC.h"
#include "security/CMD5.h"

#include "support/CaseName.h"

#include <gtest/gtest.h>

#include <string>

namespace {

using tav::CHexStore;

// Copies the string's bytes as they are, including bytes above 0x7F, into a store used as a key or
// a message.
CHexStore bytesOf(const std::string& text) {
    return CHexStore(text.data(), text.size());
}

struct HmacCase {
    const char* name;
    CHexStore key;
    CHexStore data;
    const char* mac;
};

// Case 1 builds its 16 bytes with an explicit size, and Case 4's key is 25 bytes given as dashed
// hex; both long-key cases use 80 bytes, more than MD5's 64-byte block, so that key is hashed
// first.
const HmacCase kRfc2202[] = {
    {"Case1", CHexStore(std::string(16, '\x0b').data(), 16), bytesOf("Hi There"),
     "92-94-72-7A-36-38-BB-1C-13-F4-8E-F8-15-8B-FC-9D"},
    {"Case2", bytesOf("Jefe"), bytesOf("what do ya want for nothing?"),
     "75-0C-78-3E-6A-B0-B5-03-EA-A8-6E-31-0A-5D-B7-38"},
    {"Case3", bytesOf(std::string(16, '\xaa')), bytesOf(std::string(50, '\xdd')),
     "56-BE-34-52-1D-14-4C-88-DB-B8-C7-33-F0-E8-B3-F6"},
    {"Case4", CHexStore("01-02-03-04-05-06-07-08-09-0A-0B-0C-0D-0E-0F-10-11-12-13-14-15-16-17-18-19"),
     bytesOf(std::string(50, '\xcd')), "69-7E-AF-0A-CA-3A-3A-EA-3A-75-16-47-46-FF-AA-79"},
    {"Case5", bytesOf(std::string(16, '\x0c')), bytesOf("Test With Truncation"),
     "56-46-1E-F2-34-2E-DC-00-F9-BA-B9-95-69-0E-FD-4C"},
    {"LongKey", bytesOf(std::string(80, '\xaa')),
     bytesOf("Test Using Larger Than Block-Size Key - Hash Key First"),
     "6B-1A-B7-FE-4B-D7-BF-8F-0B-62-E6-CE-61-B9-D0-CD"},
    {"LongKeyLongData", bytesOf(std::string(80, '\xaa')),
     bytesOf("Test Using Larger Than Block-Size Key and Larger Than One Block-Size Data"),
     "6F-63-0F-AD-67-CD-A0-EE-1F-B1-F5-62-DB-3A-A5-3E"},
};

class HmacVectors : public ::testing::TestWithParam<HmacCase> {};

TEST_P(HmacVectors, MatchRfc2202) {
    // The key is given at construction, so update and digest see only the message.
    CHMAC<tav::CMD5> hmac(GetParam().key);
    hmac.update(GetParam().data.data(), static_cast<uint32_t>(GetParam().data.size()));
    EXPECT_EQ(hmac.digest().string(), GetParam().mac);
}

INSTANTIATE_TEST_SUITE_P(CHMAC, HmacVectors, ::testing::ValuesIn(kRfc2202), tav::test::CaseName());

TEST(CHMAC, PiecesAndRepeatedMessagesGiveTheSameMac) {
    CHMAC<tav::CMD5> hmac(bytesOf("Jefe"));
    const std::string message = "what do ya want for nothing?";
    hmac.update(message.data(), 10);
    // A zero-length piece between the others must not change the MAC.
    hmac.update(message.data() + 10, 0);
    hmac.update(message.data() + 10, static_cast<uint32_t>(message.size() - 10));
    EXPECT_EQ(hmac.digest().string(), "75-0C-78-3E-6A-B0-B5-03-EA-A8-6E-31-0A-5D-B7-38");
    // After a digest the object starts the next message under the same key, so feeding the whole
    // message again gives the same MAC.
    hmac.update(message.data(), static_cast<uint32_t>(message.size()));
    EXPECT_EQ(hmac.digest().string(), "75-0C-78-3E-6A-B0-B5-03-EA-A8-6E-31-0A-5D-B7-38");
}

TEST(CHMAC, EmptyMessageTwiceInARow) {
    // Built with an empty key, and digest is called without any update.
    CHMAC<tav::CMD5> hmac(CHexStore{});
    // HMAC-MD5 with an empty key over the empty message.
    EXPECT_EQ(hmac.digest().string(), "74-E6-F7-29-8A-9C-2D-16-89-35-F5-8C-00-1B-AD-88");
    // A second digest with nothing fed must match the first, so digest leaves the object ready for
    // a new message.
    EXPECT_EQ(hmac.digest().string(), "74-E6-F7-29-8A-9C-2D-16-89-35-F5-8C-00-1B-AD-88");
}

TEST(CHMAC, PadsComeFromTheNormalisedKey) {
    CHMAC<tav::CMD5> empty(CHexStore{});
    // An empty key is padded with zeros to 64 bytes, so the pads hold nothing but the HMAC
    // constants 0x36 and 0x5c.
    EXPECT_EQ(empty.innerPad(), bytesOf(std::string(64, '\x36')));
    EXPECT_EQ(empty.outerPad(), bytesOf(std::string(64, '\x5c')));

    // A key of exactly one block is used as it is; one byte more and it is hashed first.
    CHMAC<tav::CMD5> block(bytesOf(std::string(64, '\x01')));
    // Each pad byte is key XOR 0x36: 0x01 XOR 0x36 gives 0x37, so the 64-byte key was used
    // unhashed.
    EXPECT_EQ(block.innerPad(), bytesOf(std::string(64, '\x37')));
    const std::string longKey(65, '\x01');
    tav::CMD5 md5;
    md5.update(longKey.data(), 65);
    CHexStore hashedKey = md5.digest();
    // MD5 of the 65-byte key is 16 bytes; 48 zeros bring it to the 64-byte block, which is the key
    // the hashing CHMAC must end up using.
    hashedKey.append(static_cast<unsigned char>(0), 48);
    CHMAC<tav::CMD5> hashed(bytesOf(longKey));
    CHMAC<tav::CMD5> direct(hashedKey);
    EXPECT_EQ(hashed.innerPad(), direct.innerPad());
    EXPECT_EQ(hashed.outerPad(), direct.outerPad());
}

} // namespace

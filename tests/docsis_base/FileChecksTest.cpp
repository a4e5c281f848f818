// FileChecksTest.cpp - the file check the generation tests rely on refuses a generated file with one byte
// changed, each integrity check with its own message, so that a check that accepts anything is seen.
#include "FileChecks.h"
#include "DocsisFixture.h"
#include "support/CaseName.h"
#include "support/HexBytes.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

namespace tav::test {
namespace {

struct FlipCase {
    std::string name;
    bool packetCable;
    /// The first top-level TLV of this tag has the last byte of its value flipped; none when negative.
    int tag;
    /// The key the file is checked with; the file is generated with "secret".
    std::string key;
    std::string fault;
};

class FileChecksFlip : public testing::TestWithParam<FlipCase> {};

TEST_P(FileChecksFlip, RefusesTheFileWithThatChecksOwnMessage) {
    const FlipCase& c = GetParam();
    DocsisWorld world;
    Document document(c.packetCable ? world.packetCable() : world.docsis(),
                      "option NetworkAccess = 1\noption Capabilities = 01-02\n");
    CHexStore file = document.generate("secret");
    const FileLayout layout{c.packetCable};
    const CHexStore key(c.key.data(), c.key.size(), "-");
    const CHexStore secret("secret", 6, "-");
    ASSERT_EQ(verifyFile(file, layout, secret), "");

    std::vector<FileTlv> tlvs;
    size_t end = 0;
    ASSERT_EQ(readFileTlvs(file, layout, tlvs, end), "");
    if (c.tag >= 0) {
        const auto flipped =
            std::find_if(tlvs.begin(), tlvs.end(), [&c](const FileTlv& tlv) { return tlv.tag == c.tag; });
        ASSERT_NE(flipped, tlvs.end());
        ASSERT_GT(flipped->end, flipped->value);
        file.data()[flipped->end - 1] ^= 0x01;
    }
    EXPECT_EQ(verifyFile(file, layout, key), c.fault);
}

const FlipCase kFlipCases[] = {
    {"DocsisOption", false, 5, "secret", "the CM MIC is not the MD5 of the options"},
    {"CmMic", false, 6, "secret", "the CM MIC is not the MD5 of the options"},
    {"CmtsMic", false, 7, "secret", "the CMTS MIC is not the HMAC-MD5 of the covered TLVs"},
    // The file as generated, checked under another key: only the CMTS MIC depends on the key.
    {"OtherKey", false, -1, "Secret", "the CMTS MIC is not the HMAC-MD5 of the covered TLVs"},
    {"PacketCableOption", true, 5, "", "the configuration hash is not the SHA-1 of the file"},
    {"PacketCableHash", true, 11, "", "the configuration hash is not the SHA-1 of the file"},
};
INSTANTIATE_TEST_SUITE_P(Files, FileChecksFlip, testing::ValuesIn(kFlipCases), CaseName());

// A terminal adapter may check the first hash object it finds: one before the last is refused.
TEST(FileChecks, RefusesASecondHashObject) {
    DocsisWorld world;
    Document document(world.packetCable(), "option NetworkAccess = 1\n");
    const CHexStore file = document.generate();
    std::vector<FileTlv> tlvs;
    size_t end = 0;
    ASSERT_EQ(readFileTlvs(file, FileLayout{true}, tlvs, end), "");
    ASSERT_EQ(tlvs.size(), 4u);
    std::vector<uint8_t> bytes(file.data(), file.data() + file.size());
    bytes.insert(bytes.begin() + 3, file.data() + tlvs[2].start, file.data() + tlvs[2].end);
    EXPECT_EQ(verifyFile(CHexStore(bytes.data(), bytes.size(), "-"), FileLayout{true}, CHexStore()),
              "a stale configuration hash object at byte 3");
}

struct HashObjectCase {
    std::string name;
    std::string value;
    bool holds;
};

class FileChecksHashObject : public testing::TestWithParam<HashObjectCase> {};

// A stale hash object is one a terminal adapter could take for the hash: not one inside another object.
TEST_P(FileChecksHashObject, FindsOnlyAHashObjectThatNoObjectHolds) {
    const std::vector<uint8_t> value = hexBytes(GetParam().value);
    EXPECT_EQ(holdsHashObject(value.data(), value.data() + value.size()), GetParam().holds);
}

/// A hash object of 40 bytes whose digest is 20 bytes 11, and an SNMP object of 15 bytes.
const std::string kHashObject =
    "30 26 06 0E 2B 06 01 04 01 A3 0B 02 02 01 01 02 07 00 04 14 11 11 11 11 11 11 "
    "11 11 11 11 11 11 11 11 11 11 11 11 11 11";
const std::string kIntegerObject = "30 0D 06 08 2B 06 01 02 01 01 05 00 02 01 05";

const HashObjectCase kHashObjectCases[] = {
    {"Alone", kHashObject, true},
    {"AfterAnObject", kIntegerObject + " " + kHashObject, true},
    {"AfterAByteOfNoObject", "00 " + kHashObject, true},
    {"AfterAHighTagNumber", "3F " + kHashObject, true},
    {"AfterAHighTagNumberAndAShortLength", "3F 05 " + kHashObject, true},
    {"InsideASequenceOfIndefiniteLength", "30 80 " + kHashObject + " 00 00", true},
    {"CutShort", "30 26 06 0E 2B 06 01 04 01 A3 0B 02 02 01 01 02 07 00 04", true},
    {"EuroHashOfIndefiniteLength", "30 80 06 0C 2B 06 01 04 01 BA 08 01 01 02 09 00 04 01 00 00 00", true},
    {"InsideASequence", "30 28 " + kHashObject, false},
    {"InsideASequenceAfterAByteOfNoObject", "00 30 28 " + kHashObject, false},
    {"StartingInsideAnOctetString", "04 03 AA " + kHashObject, false},
    {"SequenceEndingBeforeTheIdentifier", "30 02 06 0E 2B 06 01 04 01 A3 0B 02 02 01 01 02 07 00 04 01 00",
     false},
    {"IdentifierAlone", "06 0E 2B 06 01 04 01 A3 0B 02 02 01 01 02 07 00", false},
};
INSTANTIATE_TEST_SUITE_P(Values, FileChecksHashObject, testing::ValuesIn(kHashObjectCases), CaseName());

} // namespace
} // namespace tav::test

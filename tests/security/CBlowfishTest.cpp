// CBlowfishTest.cpp - Blowfish against the published known-answer vectors, its modes, and key files.
#include "security/CBlowfish.h"

#include "support/CaseName.h"
#include "support/ExpectException.h"
#include "support/HexBytes.h"

#include <gtest/gtest.h>

#include <cstdio>
#include <filesystem>
#include <fstream>
#include <string>
#include <sys/stat.h>

namespace {

using tav::CBlowfish;
using tav::test::hexBytes;
using tav::test::hexText;

// One known-answer vector; the name becomes the test case's name through CaseName.
struct BlockCase {
    const char* name;
    const char* key;
    const char* plain;
    const char* cipher;
};

// Eric Young's published ECB vectors. A single block in CBC mode from the all-zero chaining block is
// exactly one ECB block.
const BlockCase kBlockCases[] = {
    {"ZeroKey", "0000000000000000", "0000000000000000", "4EF997456198DD78"},
    {"OnesKey", "FFFFFFFFFFFFFFFF", "FFFFFFFFFFFFFFFF", "51866FD5B85ECB8A"},
    {"Key30", "3000000000000000", "1000000000000001", "7D856F9A613063F2"},
    {"Key11", "1111111111111111", "1111111111111111", "2466DD878B963C9D"},
    {"Key01", "0123456789ABCDEF", "1111111111111111", "61F9C3802281B096"},
    {"KeyFE", "FEDCBA9876543210", "0123456789ABCDEF", "0ACEAB0FC6A0A28D"},
    {"Key7C", "7CA110454A1A6E57", "01A1D6D039776742", "59C68245EB05282B"},
    // Key-length vectors: prefixes of one key, plain text FEDCBA9876543210.
    {"KeyLength1", "F0", "FEDCBA9876543210", "F9AD597C49DB005E"},
    {"KeyLength2", "F0E1", "FEDCBA9876543210", "E91D21C1D961A6D6"},
    {"KeyLength8", "F0E1D2C3B4A59687", "FEDCBA9876543210", "E87A244E2CC85E82"},
    {"KeyLength24", "F0E1D2C3B4A5968778695A4B3C2D1E0F0011223344556677", "FEDCBA9876543210",
     "05044B62FA52D080"},
};

class BlowfishVectors : public ::testing::TestWithParam<BlockCase> {};

// Checks one block both ways with the same object, which also shows that decipher needs no fresh
// init after encipher.
TEST_P(BlowfishVectors, EncipherAndDecipherOneBlock) {
    const auto key = hexBytes(GetParam().key);
    auto block = hexBytes(GetParam().plain);
    CBlowfish cipher;
    // The key is the byte form of the hex text, so the KeyLength cases key the cipher with 1, 2, 8
    // and 24 bytes.
    cipher.init(key.data(), key.size());
    cipher.encipher(block.data(), block.size(), CBlowfish::kModeCBC);
    EXPECT_EQ(hexText(block.data(), block.size()), GetParam().cipher);
    // Deciphers in place, so getting the plain hex back proves the round trip on the very buffer
    // that was enciphered.
    cipher.decipher(block.data(), block.size(), CBlowfish::kModeCBC);
    EXPECT_EQ(hexText(block.data(), block.size()), GetParam().plain);
}

INSTANTIATE_TEST_SUITE_P(CBlowfish, BlowfishVectors, ::testing::ValuesIn(kBlockCases), tav::test::CaseName());

// Takes data by value and enciphers the copy in place, so the caller's string stays plain and can
// be reused as the input for other calls.
std::string enciphered(CBlowfish& cipher, std::string data, int mode) {
    cipher.encipher(data.data(), data.size(), mode);
    return data;
}

// Keys the cipher with the string's raw bytes; the length comes from size(), so embedded zero
// bytes count as part of the key.
CBlowfish keyed(const std::string& key) {
    CBlowfish cipher;
    cipher.init(key.data(), key.size());
    return cipher;
}

TEST(CBlowfish, CbcChainsBlocksWithinOneCallOnly) {
    CBlowfish cipher = keyed("secret");
    const std::string plain(16, 'x');
    const std::string whole = enciphered(cipher, plain, CBlowfish::kModeCBC);
    // Sixteen identical bytes give two different cipher blocks only if the first block is chained
    // into the second.
    EXPECT_NE(whole.substr(0, 8), whole.substr(8, 8));
    // Every call starts again from the zero chaining block.
    EXPECT_EQ(enciphered(cipher, plain, CBlowfish::kModeCBC), whole);
    const std::string half = enciphered(cipher, plain.substr(0, 8), CBlowfish::kModeCBC);
    EXPECT_EQ(half, whole.substr(0, 8));
    // Enciphering the second half on its own gives the same bytes as the first half, because it
    // starts from the zero chaining block again and holds the same 'x' bytes.
    EXPECT_EQ(enciphered(cipher, plain.substr(8, 8), CBlowfish::kModeCBC), half);
}

// With a zero plain text, the CFB output is the enciphered chaining block itself, so the expected
// bytes are the cipher text of the ZeroKey entry above, which enciphers the same block under the
// same key.
TEST(CBlowfish, CfbFirstBlockIsPlainXorEncipheredZero) {
    CBlowfish cipher = keyed(std::string(8, '\0'));
    std::string data(8, '\0');
    cipher.encipher(data.data(), 8, CBlowfish::kModeCFB64);
    EXPECT_EQ(hexText(reinterpret_cast<const uint8_t*>(data.data()), 8), "4EF997456198DD78");
}

TEST(CBlowfish, BothModesRoundTrip) {
    CBlowfish cipher = keyed("another key");
    // The text is 48 bytes, six whole blocks, because the in-place and _to calls accept only whole
    // blocks.
    const std::string plain = "The quick brown fox jumps over the lazy dog.....";
    for (int mode : {CBlowfish::kModeCBC, CBlowfish::kModeCFB64}) {
        std::string data = enciphered(cipher, plain, mode);
        EXPECT_NE(data, plain);
        std::string back(data.size(), '\0');
        // decipher_to writes into a separate buffer and leaves data as it is, so data can still be
        // deciphered in place afterwards.
        cipher.decipher_to(data.data(), back.data(), data.size(), mode);
        EXPECT_EQ(back, plain) << "mode " << mode;
        std::string separate(plain.size(), '\0');
        // The separate-buffer encipher must produce exactly the in-place result, since both start
        // from the same chaining block.
        cipher.encipher_to(plain.data(), separate.data(), plain.size(), mode);
        EXPECT_EQ(separate, data) << "mode " << mode;
        cipher.decipher(data.data(), data.size(), mode);
        EXPECT_EQ(data, plain) << "mode " << mode;
    }
}

TEST(CBlowfish, KeysAreCutAtFiftySixBytes) {
    std::string longKey;
    // Builds a 60-byte key from consecutive characters starting at 'A', so every prefix length
    // gives a different key.
    for (char c = 'A'; longKey.size() < 60; ++c)
        longKey += c;
    CBlowfish cut = keyed(longKey);
    CBlowfish exact = keyed(longKey.substr(0, 56));
    CBlowfish shorter = keyed(longKey.substr(0, 55));
    const std::string plain(8, 'p');
    // A 60-byte key and its first 56 bytes give the same cipher, so bytes past 56 are ignored; the
    // 55-byte prefix differs, so the 56th byte still counts.
    EXPECT_EQ(enciphered(cut, plain, 1), enciphered(exact, plain, 1));
    EXPECT_NE(enciphered(shorter, plain, 1), enciphered(exact, plain, 1));
}

TEST(CBlowfish, KeysFromAStore) {
    CBlowfish fromStore;
    fromStore.init_from_store(tav::CHexStore("01-23-45-67-89-AB-CD-EF"));
    const std::string block(8, '\x11');
    EXPECT_EQ(tav::CHexStore(enciphered(fromStore, block, 1).data(), 8).string(), "61-F9-C3-80-22-81-B0-96");
    // An empty store fails as a key of invalid length rather than keying the cipher with nothing.
    EXPECT_THROW_TEXT(fromStore.init_from_store(tav::CHexStore()), "Cannot decipher blowfish buffer.",
                      "Invalid key length.");
}

// cipherLength is the expected size of encrypt_string's output for that text.
struct TextCase {
    const char* name;
    std::string text;
    size_t cipherLength;
};

// The lengths follow text length plus one, rounded up to 8: 0 gives 8, 7 gives 8, 8 gives 16, and
// the 29-character sentence gives 32.
const TextCase kTexts[] = {
    {"Empty", "", 8},
    {"SevenCharacters", "1234567", 8},
    {"EightCharacters", "12345678", 16},
    {"Sentence", "The shared secret of the CMTS", 32},
};

class BlowfishTexts : public ::testing::TestWithParam<TextCase> {};

TEST_P(BlowfishTexts, EncryptPadsToBlocksAndDecryptGivesTheTextBack) {
    CBlowfish cipher = keyed("text key");
    // The store starts with one byte in it, so an output size equal to cipherLength shows that
    // encrypt_string replaces the store rather than appending to it.
    tav::CHexStore cipherText("FF");
    cipher.encrypt_string(GetParam().text, cipherText);
    EXPECT_EQ(cipherText.size(), GetParam().cipherLength);
    std::string plain = GetParam().text;
    // Zero-padding the text to the cipher length and enciphering it directly in mode 1 must give
    // the same bytes, which shows how encrypt_string pads.
    plain.resize(GetParam().cipherLength, '\0');
    EXPECT_EQ(cipherText, tav::CHexStore(enciphered(cipher, plain, 1).data(), plain.size()));
    // The old content must be replaced, and the trailing zero padding must be dropped on the way
    // back.
    std::string back = "old";
    cipher.decrypt_string(cipherText, back);
    EXPECT_EQ(back, GetParam().text);
}

INSTANTIATE_TEST_SUITE_P(CBlowfish, BlowfishTexts, ::testing::ValuesIn(kTexts), tav::test::CaseName());

TEST(CBlowfish, DecryptsAnEmptyStoreToTheEmptyText) {
    CBlowfish unkeyed;
    std::string text = "old";
    // An empty store decrypts to the empty text even on a cipher that was never keyed.
    unkeyed.decrypt_string(tav::CHexStore(), text);
    EXPECT_EQ(text, "");
    CBlowfish cipher = keyed("k");
    // Three bytes are not a whole block, so the length check fails before any deciphering.
    EXPECT_THROW_TEXT(cipher.decrypt_string(tav::CHexStore("01-02-03"), text),
                      "Cannot decipher blowfish buffer.", "Invalid buffer length.");
}

TEST(CBlowfish, RefusesEmptyKey) {
    CBlowfish cipher;
    // catchException hands back the thrown exception so that its origin and module can be checked,
    // which EXPECT_THROW_TEXT does not do.
    const auto e = tav::test::catchException([&] { cipher.init("", 0); });
    EXPECT_EQ(e.origin(), "CBlowfish::init");
    EXPECT_EQ(e.module(), "security");
    EXPECT_THROW_TEXT(cipher.init("", 0), "Cannot decipher blowfish buffer.", "Invalid key length.");
}

struct BufferCase {
    const char* name;
    size_t length;
    int mode;
    const char* reason;
};

const BufferCase kBadBuffers[] = {
    {"Empty", 0, 1, "Invalid buffer length."},
    {"NotWholeBlocks", 12, 2, "Invalid buffer length."},
    {"ModeZero", 16, 0, "Unsupported cipher mode 0."},
    {"ModeThree", 8, 3, "Unsupported cipher mode 3."},
};

class BlowfishBadBuffers : public ::testing::TestWithParam<BufferCase> {};

// A mode other than CBC and CFB-64 must not hand the plain text back as if it were ciphered.
TEST_P(BlowfishBadBuffers, ThrowAndLeaveTheDataAlone) {
    const BufferCase& c = GetParam();
    CBlowfish cipher = keyed("key");
    std::string data(c.length, 'd');
    std::string out(c.length, 'o');
    EXPECT_THROW_TEXT(cipher.encipher(data.data(), c.length, c.mode), "Cannot decipher blowfish buffer.",
                      c.reason);
    EXPECT_THROW_TEXT(cipher.decipher(data.data(), c.length, c.mode), "Cannot decipher blowfish buffer.",
                      c.reason);
    // The output buffer is checked as well, so a failed _to call must not write part of its
    // result.
    EXPECT_THROW_TEXT(cipher.encipher_to(data.data(), out.data(), c.length, c.mode),
                      "Cannot decipher blowfish buffer.", c.reason);
    EXPECT_THROW_TEXT(cipher.decipher_to(data.data(), out.data(), c.length, c.mode),
                      "Cannot decipher buffer.", c.reason);
    EXPECT_EQ(data, std::string(c.length, 'd'));
    EXPECT_EQ(out, std::string(c.length, 'o'));
}

INSTANTIATE_TEST_SUITE_P(CBlowfish, BlowfishBadBuffers, ::testing::ValuesIn(kBadBuffers),
                         tav::test::CaseName());

class BlowfishKeyFile : public ::testing::Test {
protected:
    // The directory name joins the run's random seed and the test's name, so tests and runs do not
    // share key files; remove_all first clears leftovers from an earlier run that used the same
    // name.
    void SetUp() override {
        m_dir = std::filesystem::temp_directory_path() /
                ("blowfish-" + std::to_string(::testing::UnitTest::GetInstance()->random_seed()) + "-" +
                 ::testing::UnitTest::GetInstance()->current_test_info()->name());
        std::filesystem::remove_all(m_dir);
        std::filesystem::create_directories(m_dir);
    }
    void TearDown() override { std::filesystem::remove_all(m_dir); }
    std::string dir() const { return m_dir.string(); }
    std::string path(const char* name) const { return (m_dir / name).string(); }

    std::filesystem::path m_dir;
};

TEST_F(BlowfishKeyFile, MakesAnOwnerOnlyFileOfRandomBytes) {
    CBlowfish cipher;
    cipher.make_key_file(dir(), "key.bin");
    struct stat info {};
    ASSERT_EQ(::stat(path("key.bin").c_str(), &info), 0);
    // Only the permission bits are compared: read and write for the owner, nothing for group and
    // others.
    EXPECT_EQ(info.st_mode & 0777, 0600u);
    EXPECT_EQ(info.st_size, 1024);

    uint8_t key[64] = {};
    // create_key_file fills the caller's buffer and writes the same bytes to the file, so the file
    // must equal the buffer, and the buffer must no longer hold only its starting zeros.
    cipher.create_key_file(dir(), "other.bin", key, sizeof key);
    std::ifstream in(path("other.bin"), std::ios::binary);
    std::string written((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
    EXPECT_EQ(written, std::string(reinterpret_cast<const char*>(key), sizeof key));
    EXPECT_NE(written, std::string(64, '\0'));
}

TEST_F(BlowfishKeyFile, LeavesAnExistingFileUntouched) {
    std::ofstream(path("key.bin")) << "mine";
    uint8_t key[8] = {};
    CBlowfish cipher;
    cipher.create_key_file(dir(), "key.bin", key, sizeof key);
    std::ifstream in(path("key.bin"));
    std::string text;
    in >> text;
    EXPECT_EQ(text, "mine");
    EXPECT_EQ(hexText(key, 8), "0000000000000000");
}

TEST_F(BlowfishKeyFile, ReportsAFileThatCannotBeCreated) {
    uint8_t key[8];
    CBlowfish cipher;
    const auto e =
        tav::test::catchException([&] { cipher.create_key_file(dir() + "/missing", "k", key, 8); });
    // The format is compared before substitution, so the test does not depend on the temporary
    // path.
    EXPECT_EQ(e.message().format(), "Failed to create blowfish key file '%1'.");
    // The parent directory does not exist, so the error code carried is ENOENT.
    EXPECT_EQ(e.errorCode(), ENOENT);
    EXPECT_EQ(e.origin(), "CBlowfish::create_key_file");
}

TEST_F(BlowfishKeyFile, KeysTheCipherFromTheFile) {
    std::ofstream(path("key.bin"), std::ios::binary) << std::string(60, 'k');
    CBlowfish fromFile;
    fromFile.init_from_file(dir(), "key.bin", 60);
    CBlowfish direct = keyed(std::string(56, 'k'));
    EXPECT_EQ(enciphered(fromFile, "12345678", 1), enciphered(direct, "12345678", 1));
}

TEST_F(BlowfishKeyFile, ReadsAReadOnlyFile) {
    std::ofstream(path("key.bin"), std::ios::binary) << std::string(16, 'r');
    // With the file made read-only, init_from_file must still succeed, which shows that it only
    // opens the file for reading.
    std::filesystem::permissions(path("key.bin"), std::filesystem::perms::owner_read);
    CBlowfish cipher;
    cipher.init_from_file(dir(), "key.bin", 16);
    CBlowfish direct = keyed(std::string(16, 'r'));
    EXPECT_EQ(enciphered(cipher, "abcdefgh", 1), enciphered(direct, "abcdefgh", 1));
}

TEST_F(BlowfishKeyFile, RefusesShortMissingAndEmptyKeys) {
    std::ofstream(path("key.bin"), std::ios::binary) << std::string(100, 's');
    CBlowfish cipher;
    // Asking for more bytes than the file holds (101 of 100) fails as an invalid key file rather
    // than using a shorter key.
    EXPECT_THROW_TEXT(cipher.init_from_file(dir(), "key.bin", 101),
                      "Cannot initialize blowfish cipher from key file '" + path("key.bin") + "'.",
                      "Key file is invalid.");
    // A zero length is refused with its own message before the key is used.
    EXPECT_THROW_TEXT(cipher.init_from_file(dir(), "key.bin", 0),
                      "Cannot initialize blowfish cipher with key length 0.", "Key cannot be empty.");
    // A missing file is reported with the open error's code, ENOENT.
    const auto e = tav::test::catchException([&] { cipher.init_from_file(dir(), "none.bin", 8); });
    EXPECT_EQ(e.message().format(), "Cannot open blowfish key file '%1'.");
    EXPECT_EQ(e.errorCode(), ENOENT);
}

} // namespace

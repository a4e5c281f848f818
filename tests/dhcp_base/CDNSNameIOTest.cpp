// CDNSNameIOTest.cpp - DNS-name options: label form, limits of labels and names, the plain FQDN form.
#include "dhcp_base/CDNSNameIO.h"

#include "FakeProtocol.h"
#include "dhcp_base/CFindHelper.h"
#include "dhcp_base/COptionKinds.h"
#include "support/CaseName.h"
#include "support/ExpectException.h"
#include "support/HexBytes.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace tav {
namespace {

using test::decodeHex;
using test::encodeHex;
using test::FakeContext;
using test::makeOption;
using Strings = std::vector<std::string>;

// Builds a dnsname option from a settings text. Extra keys such as len_prefix_width are appended
// after the fixed tagpath, type and name lines. Decode errors name the option by its tag path
// (12), while encode errors name it by its name (N).
CGeneralPtr<COption> makeName(CDHCPContext* context, const std::string& settings = "",
                              COption* parent = nullptr, const std::string& tagPath = "12") {
    return makeOption<CDNSNameOption>(context, "tagpath=" + tagPath + "\ntype=dnsname\nname=N\n" + settings,
                                      parent);
}

// text is what string() is given. bytes is the whole expected TLV in hex. decoded is what string()
// gives back after reading those bytes, which can differ from text when dots or empty names are
// dropped.
struct NameCase {
    std::string name;
    std::string settings;
    std::string text;
    std::string bytes;
    std::string decoded;
};

class CDNSNameIOTable : public testing::TestWithParam<NameCase> {};

// Round trip: set the text, check the encoded TLV, then read the bytes into a fresh option built
// with the same settings and compare its text.
TEST_P(CDNSNameIOTable, TextBytesText) {
    const NameCase& c = GetParam();
    FakeContext context;
    CGeneralPtr<COption> option = makeName(&context, c.settings);
    option->string(c.text);

    EXPECT_EQ(encodeHex(*option), c.bytes);

    CGeneralPtr<COption> decoded = makeName(&context, c.settings);
    // decodeHex returns the bytes consumed, so matching the full hex length shows the tag, the
    // length and every value byte were read.
    EXPECT_EQ(decodeHex(*decoded, c.bytes), test::hexBytes(c.bytes).size());
    EXPECT_EQ(decoded->string(), c.decoded);
}

// For "ab.cde" each label is its length byte and its letters, closed by a zero byte: 02 61 62, 03
// 63 64 65, 00, which is 8 bytes after tag 0C and length 08. With len_prefix_width=1 each name
// gets its own prefix: 03 01 61 00 and 04 02 62 63 00, 9 bytes in all.
const NameCase kNameCases[] = {
    {"Labels", "", "\"ab.cde\"", "0C 08 02 61 62 03 63 64 65 00", "\"ab.cde\""},
    {"DotsAtTheEndsAreNoLabels", "", "\".ab.cde.\"", "0C 08 02 61 62 03 63 64 65 00", "\"ab.cde\""},
    {"TwoNames", "", "\"abc\", \"d\"", "0C 08 03 61 62 63 00 01 64 00", "\"abc\", \"d\""},
    {"EmptyNameIsSkipped", "", "\"\", \"a\"", "0C 03 01 61 00", "\"a\""},
    {"PrefixedNames", "len_prefix_width=1", "\"a\", \"bc\"", "0C 09 03 01 61 00 04 02 62 63 00",
     "\"a\", \"bc\""},
};

INSTANTIATE_TEST_SUITE_P(Values, CDNSNameIOTable, testing::ValuesIn(kNameCases), test::CaseName());

TEST(CDNSNameIO, NameWithoutClosingZeroAtTheEndIsAccepted) {
    FakeContext context;
    CGeneralPtr<COption> option = makeName(&context);

    // Length 05 covers the labels a and bc with no closing zero. The return value 7 is the tag,
    // the length and those 5 bytes.
    EXPECT_EQ(decodeHex(*option, "0C 05 01 61 02 62 63"), 7u);
    EXPECT_EQ(option->storage<Strings>(), Strings{"a.bc"});
}

struct BadBytesCase {
    std::string name;
    std::string settings;
    std::string bytes;
    std::string reason;
};

class CDNSNameIOBadBytes : public testing::TestWithParam<BadBytesCase> {};

TEST_P(CDNSNameIOBadBytes, DecodingFails) {
    const BadBytesCase& c = GetParam();
    FakeContext context;
    CGeneralPtr<COption> option = makeName(&context, c.settings);

    // Every case fails with the same outer message; only the reason tells the cases apart.
    EXPECT_THROW_TEXT(decodeHex(*option, c.bytes), "Cannot decode value for option 12.", c.reason);
}

// C0 has both top bits set, which marks a compression pointer. In LabelPastTheEnd a label of 5
// bytes sits in a 3-byte value. In PrefixPastTheEnd the prefix 00 03 covers 01 61 00, leaving one
// byte where a 2-byte prefix is needed.
const BadBytesCase kBadBytes[] = {
    {"Compression", "", "0C 02 C0 0C", "Compressed DNS names are not supported."},
    {"LabelPastTheEnd", "", "0C 03 05 61 62", "Option is malformed."},
    {"PrefixPastTheEnd", "len_prefix_width=2", "0C 06 00 03 01 61 00 00", "Option is malformed."},
};

INSTANTIATE_TEST_SUITE_P(Bytes, CDNSNameIOBadBytes, testing::ValuesIn(kBadBytes), test::CaseName());

TEST(CDNSNameIO, EncodedNameLongerThan255BytesFailsDecoding) {
    // Four labels of 63 bytes and a fifth of 1 byte: 258 bytes under a 2-byte length field.
    std::vector<uint8_t> bytes = {0x0C, 0x01, 0x02};
    for (int i = 0; i < 4; ++i) {
        bytes.push_back(63);
        bytes.insert(bytes.end(), 63, 'a');
    }
    bytes.push_back(1);
    bytes.push_back('b');
    FakeContext context;
    // The length is read as two bytes (01 02 = 258), which a one-byte field could not carry.
    context.m_attributes.m_lengthWidth = 2;
    CGeneralPtr<COption> option = makeName(&context);

    // fullInput is given the raw vector directly, so the two-byte length header built above is
    // what gets parsed.
    EXPECT_THROW_TEXT(option->fullInput(bytes.data(), static_cast<uint32_t>(bytes.size()), nullptr),
                      "Cannot decode value for option 12.", "The name is longer than 255 bytes.");
}

struct BadNameCase {
    std::string name;
    std::string value;
    std::string reason;
};

class CDNSNameIOBadNames : public testing::TestWithParam<BadNameCase> {};

// Such names used to be written with wrapped or empty length bytes that read back as other names.
TEST_P(CDNSNameIOBadNames, RefusedWhenSetAndWhenWritten) {
    // The name must be refused twice: by string(), which leaves the storage empty, and by
    // fullOutput.
    const BadNameCase& c = GetParam();
    FakeContext context;
    CGeneralPtr<COption> option = makeName(&context);
    const std::string message = "Cannot encode DNS name '" + c.value + "' for option N.";

    EXPECT_THROW_TEXT(option->string("\"" + c.value + "\""), message, c.reason);
    EXPECT_TRUE(option->storage<Strings>().empty());
    // Pushing straight into storage skips the check in string(), so this shows the writer checks
    // on its own.
    option->storage<Strings>().push_back(c.value);
    std::vector<uint8_t> buffer(1000);
    EXPECT_THROW_TEXT(option->fullOutput(buffer.data(), 1000, nullptr), message, c.reason);
}

// NameOver255Bytes encodes to 4 × 64 + 1 = 257 bytes. The dots of OnlyDots are dropped like dots
// at the ends, leaving no label at all.
const BadNameCase kBadNames[] = {
    {"LabelOf64Bytes", "x." + std::string(64, 'a'),
     "Label '" + std::string(64, 'a') + "' is longer than 63 bytes."},
    {"NameOver255Bytes",
     std::string(63, 'a') + "." + std::string(63, 'b') + "." + std::string(63, 'c') + "." +
         std::string(63, 'd'),
     "The encoded name is longer than 255 bytes."},
    {"EmptyLabel", "a..b", "The name has an empty label."},
    {"OnlyDots", "..", "The name has no label."},
};

INSTANTIATE_TEST_SUITE_P(Names, CDNSNameIOBadNames, testing::ValuesIn(kBadNames), test::CaseName());

TEST(CDNSNameIO, LongestNameFits) {
    // Three labels of 63 and one of 61 bytes: 64 * 3 + 62 + 1 = 255 bytes.
    const std::string name = std::string(63, 'a') + "." + std::string(63, 'b') + "." + std::string(63, 'c') +
                             "." + std::string(61, 'd');
    FakeContext context;
    CGeneralPtr<COption> option = makeName(&context);
    option->storage<Strings>().push_back(name);

    // length() counts only the value, with no tag or length byte, and valueOutput returns the end
    // of exactly those 255 bytes.
    EXPECT_EQ(option->length(), 255u);
    std::vector<uint8_t> buffer(300);
    EXPECT_EQ(option->valueOutput(buffer.data(), 300, nullptr), buffer.data() + 255);
    CGeneralPtr<COption> decoded = makeName(&context);
    decoded->valueInput(buffer.data(), 255, nullptr);
    EXPECT_EQ(decoded->storage<Strings>(), Strings{name});
}

/// A container that only holds children, enough for the client FQDN option under test.
class HolderIO : public CAbstractIO {
public:
    using Values = COptionChildren;
    explicit HolderIO(CDHCPContext* context) : CAbstractIO(context) {}
    // Each method consumes and writes nothing. The holder only gives the name option a parent
    // whose children it can search.
    const uint8_t* fullInput(const uint8_t* s, uint32_t, uint32_t&, Values&, COption*, COptionInputContext*) {
        return s;
    }
    const uint8_t* valueInput(const uint8_t* s, uint32_t, Values&, COption*, COptionInputContext*) {
        return s;
    }
    uint8_t* fullOutput(uint8_t* d, uint32_t, uint32_t, Values&, COption*, COptionOutputContext*) {
        return d;
    }
    uint8_t* valueOutput(uint8_t* d, uint32_t, Values&, COption*, COptionOutputContext*) { return d; }
    uint32_t valueLength(const Values&, const COption*) const { return 0; }
    std::string string(const Values&, const COption*, bool) const { return std::string(); }
    bool set(std::string, Values&, COption*, COptionInputContext*, bool) { return true; }
};
using CHolderOption = CStorageOption<CGeneralPtr<COption>, HolderIO, OPTION_SUBENCODED>;

// family is passed to FakeContext. flags is the text of sub-option 1 of option 81. value is the
// expected value bytes of sub-option 3.
struct FqdnCase {
    std::string name;
    int family;
    std::string flags;
    std::string value; // the value bytes of the name ab.cde
};

class CDNSNameIOFqdn : public testing::TestWithParam<FqdnCase> {};

TEST_P(CDNSNameIOFqdn, PlainCharactersOnlyWhenTheEncodedFlagIsClear) {
    const FqdnCase& c = GetParam();
    FakeContext context(c.family);
    CGeneralPtr<COption> fqdn = makeOption<CHolderOption>(&context, "tagpath=81\ntype=subencoded\nname=F");
    CGeneralPtr<COption> flags =
        makeOption<C8bitOption>(&context, "tagpath=81/1\ntype=8bit\nname=Flags", fqdn.get());
    flags->string(c.flags);
    // The flags sub-option must already be among the parent's children before the name writes,
    // because the name reads it from there.
    fqdn->storage<COptionChildren>().push_back(flags);
    CGeneralPtr<COption> name = makeName(&context, "", fqdn.get(), "81/3");
    name->string("\"ab.cde\"");

    std::vector<uint8_t> buffer(100);
    // Only the value is written, so the expected hex has no tag or length.
    const uint8_t* end = name->valueOutput(buffer.data(), 100, nullptr);
    EXPECT_EQ(test::hexText(buffer.data(), static_cast<size_t>(end - buffer.data()), " "), c.value);
    CGeneralPtr<COption> decoded = makeName(&context, "", fqdn.get(), "81/3");
    decoded->valueInput(buffer.data(), static_cast<uint32_t>(end - buffer.data()), nullptr);
    EXPECT_EQ(decoded->storage<Strings>(), Strings{"ab.cde"});
}

// With the flag value 4 clear, the name is written as plain characters: 61 62 2E 63 64 65, six
// bytes with the dot kept and no closing zero. With the flag set, or with family 6, it takes label
// form.
const FqdnCase kFqdnCases[] = {
    {"EncodedFlagClear", 4, "0", "61 62 2E 63 64 65"},
    {"EncodedFlagSet", 4, "4", "02 61 62 03 63 64 65 00"},
    {"NotAnIPv4Protocol", 6, "0", "02 61 62 03 63 64 65 00"},
};

INSTANTIATE_TEST_SUITE_P(Flags, CDNSNameIOFqdn, testing::ValuesIn(kFqdnCases), test::CaseName());

TEST(CDNSNameIO, FqdnWithoutFlagsCannotBeWritten) {
    FakeContext context;
    CGeneralPtr<COption> fqdn = makeOption<CHolderOption>(&context, "tagpath=81\ntype=subencoded\nname=F");
    CGeneralPtr<COption> name = makeName(&context, "", fqdn.get(), "81/3");
    name->string("\"ab\"");
    std::vector<uint8_t> buffer(100);

    // The name needs the flags sub-option to choose its form, so writing fails when option 81
    // holds no sub-option 1.
    EXPECT_THROW_TEXT(name->valueOutput(buffer.data(), 100, nullptr), "Cannot read the flags of option 81.",
                      "Sub-option 1 holds no value.");
}

} // namespace
} // namespace tav

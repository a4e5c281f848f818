// CProtoControlIOTest.cpp - control options: the tag alone on the wire, the empty text in documents.
#include "dhcp_base/CProtoControlIO.h"

#include "FakeProtocol.h"
#include "dhcp_base/COptionKinds.h"
#include "support/CaseName.h"
#include "support/ExpectException.h"

#include <gtest/gtest.h>

#include <string>

namespace tav {
namespace {

using test::decodeHex;
using test::encodeHex;
using test::FakeContext;
using test::makeOption;

// Builds a control option with the given tag and a length field of prefix bytes; makeControl(ctx,
// 255, 1) defines tag 255 with a 1-byte length field.
CGeneralPtr<COption> makeControl(CDHCPContext* context, uint32_t tag, uint32_t prefix = 0) {
    return makeOption<CControlOption>(
        context, "tagpath=" + std::to_string(tag) +
                     "\ntype=control\nname=C\nlen_prefix_width=" + std::to_string(prefix));
}

// A tag, a length field width, and the hex bytes its empty control option must encode to.
struct ControlCase {
    std::string name;
    uint32_t tag;
    uint32_t prefix;
    std::string bytes;
};

class CProtoControlIOTable : public testing::TestWithParam<ControlCase> {};

// The empty text gives no value and length 0; encoding yields the expected bytes, and decoding
// them into a new option consumes every byte and adds no value.
TEST_P(CProtoControlIOTable, TextBytesText) {
    const ControlCase& c = GetParam();
    FakeContext context;
    CGeneralPtr<COption> option = makeControl(&context, c.tag, c.prefix);
    option->string("");

    EXPECT_EQ(option->string(), "");
    EXPECT_EQ(option->length(), 0u);
    EXPECT_EQ(encodeHex(*option), c.bytes);
    CGeneralPtr<COption> decoded = makeControl(&context, c.tag, c.prefix);
    EXPECT_EQ(decodeHex(*decoded, c.bytes), test::hexBytes(c.bytes).size());
    EXPECT_EQ(decoded->size(), 0u);
}

// Without a length field only the tag byte is written; with a 1-byte field a zero length follows
// it.
const ControlCase kControlCases[] = {
    {"Pad", 0, 0, "00"},
    {"EndOfData", 255, 0, "FF"},
    {"EndOfDataWithLengthField", 255, 1, "FF 00"},
};

INSTANTIATE_TEST_SUITE_P(Values, CProtoControlIOTable, testing::ValuesIn(kControlCases), test::CaseName());

// Tag 255 with a 1-byte length field needs exactly two bytes: fullOutput returns buffer + 2, and a
// one-byte buffer is too small.
TEST(CProtoControlIO, NeedsExactlyTagAndLengthField) {
    FakeContext context;
    CGeneralPtr<COption> option = makeControl(&context, 255, 1);
    uint8_t buffer[2] = {};

    EXPECT_EQ(option->fullOutput(buffer, 2, nullptr), buffer + 2);
    EXPECT_THROW_TEXT(option->fullOutput(buffer, 1, nullptr), "Cannot output binary data for option 255.",
                      "Output buffer is too small.");
}

// decodeHex returns the bytes consumed: with length 00 only C8 and 00 are taken and 03 01 07 are
// left for the next option. Lengths of 2 and 1 are refused rather than skipped, and a length of 5
// with one byte after it fails in the length field check itself.
TEST(CProtoControlIO, AnnouncedBytesAreRefusedNeitherSkippedNorReadAsTheNextOption) {
    FakeContext context;
    CGeneralPtr<COption> option = makeControl(&context, 200, 1);

    EXPECT_EQ(decodeHex(*option, "C8 00 03 01 07"), 2u);
    EXPECT_THROW_TEXT(decodeHex(*option, "C8 02 03 01 07"), "Cannot decode option 200.",
                      "A control option has no value, but its length field announces 2 bytes.");
    EXPECT_THROW_TEXT(decodeHex(*option, "C8 01 03"), "Cannot decode option 200.",
                      "A control option has no value, but its length field announces 1 byte.");
    EXPECT_THROW_TEXT(decodeHex(*option, "C8 05 03"), "Failed to read the 'length' field for this option.",
                      "The 'length' field value is too large.");
}

// Inside a container the caller gives the value length: zero returns the input pointer unchanged,
// and any other length is refused.
TEST(CProtoControlIO, AnnouncedBytesInsideAContainerAreRefused) {
    FakeContext context;
    CGeneralPtr<COption> option = makeControl(&context, 200, 1);
    const uint8_t value[] = {0xAB, 0xCD};

    EXPECT_EQ(option->valueInput(value, 0, nullptr), value);
    EXPECT_THROW_TEXT(option->valueInput(value, 2, nullptr), "Cannot decode option 200.",
                      "A control option has no value, but its length field announces 2 bytes.");
    EXPECT_THROW_TEXT(option->valueInput(value, 1, nullptr), "Cannot decode option 200.",
                      "A control option has no value, but its length field announces 1 byte.");
}

// A tag field width, a tag one past what it holds, the tag path as the message writes it, and the
// reason.
struct TagFieldCase {
    std::string name;
    uint32_t tagWidth;
    uint32_t tag;
    /// The tag path as the message names it: in hex above 0xFFFF.
    std::string path;
    std::string reason;
};

class CProtoControlIOTagField : public testing::TestWithParam<TagFieldCase> {};

// The context's tag width is set before the option is made; the first byte still reads 0xEE, so
// nothing is written before the throw.
TEST_P(CProtoControlIOTagField, TagAboveTheTagFieldThrows) {
    const TagFieldCase& c = GetParam();
    FakeContext context;
    context.m_attributes.m_tagWidth = c.tagWidth;
    CGeneralPtr<COption> option = makeControl(&context, c.tag);
    uint8_t buffer[4] = {0xEE, 0xEE, 0xEE, 0xEE};

    EXPECT_THROW_TEXT(option->fullOutput(buffer, 4, nullptr),
                      "Cannot write header for option " + c.path + ".", c.reason);
    EXPECT_EQ(buffer[0], 0xEE);
}

// 256 is one past 255, the largest tag of a 1-byte field, and 65536 one past 65535, the largest of
// a 2-byte field.
const TagFieldCase kTagFieldCases[] = {
    {"OneByteField", 1, 256, "256", "Tag 256 does not fit a tag field of 1 byte."},
    {"TwoByteField", 2, 65536, "0x10000", "Tag 65536 does not fit a tag field of 2 bytes."},
};

INSTANTIATE_TEST_SUITE_P(Widths, CProtoControlIOTagField, testing::ValuesIn(kTagFieldCases),
                         test::CaseName());

// Any nonempty text is refused with the option's tag in the message, while the empty one is
// accepted and returns true.
TEST(CProtoControlIO, RefusesEveryTextButTheEmptyOne) {
    FakeContext context;
    CGeneralPtr<COption> option = makeControl(&context, 0);

    EXPECT_THROW_TEXT(option->string("1"), "Cannot set value '1' for control option 0.",
                      "Control options cannot be assigned a value.");
    EXPECT_TRUE(option->string(""));
}

} // namespace
} // namespace tav

// CAbstractIOTest.cpp - TLV headers: widths, writing and splitting long values, reading header fields.
#include "dhcp_base/CAbstractIO.h"

#include "FakeProtocol.h"
#include "TreeProtocol.h"
#include "dhcp_base/COptionKinds.h"
#include "dhcp_base/COptionTextException.h"
#include "dhcp_base/CPktIOException.h"
#include "support/CaseName.h"
#include "support/ExpectException.h"
#include "support/HexBytes.h"

#include <gtest/gtest.h>

#include <ostream>
#include <string>
#include <vector>

namespace tav {
namespace {

using test::FakeContext;
using test::hexBytes;
using test::hexText;
using test::makeOption;

// Tag 5's byte-sequence definition; tests append lines such as len_width=2 or
// output_type_encoding_value=7 to it to change one option's header.
const std::string kBytes5 = "tagpath=5\ntype=byte_sequence\nname=Blob";

/// A byte-sequence value of n bytes counting 0, 1, 2, ...
CHexStore countingBytes(size_t n) {
    CHexStore bytes;
    for (size_t i = 0; i < n; ++i)
        bytes.push_back(static_cast<unsigned char>(i));
    return bytes;
}

// Prefills the buffer with 0xEE so unwritten bytes stand out, then trims it to the end pointer
// fullOutput returns, so only written bytes remain; available is also the limit passed, so a small
// value drives the too-small paths.
std::vector<uint8_t> encode(COption& option, uint32_t available) {
    std::vector<uint8_t> buffer(available, 0xEE);
    uint8_t* end = option.fullOutput(buffer.data(), available, nullptr);
    buffer.resize(static_cast<size_t>(end - buffer.data()));
    return buffer;
}

// valueBytes is the stored value's length; pieces lists the value lengths the writer must emit, in
// order, each under its own header.
struct SplitCase {
    std::string name;
    size_t valueBytes;
    std::vector<size_t> pieces;
};

class CAbstractIOSplit : public testing::TestWithParam<SplitCase> {};

// The expected stream is, per piece, tag 5, the piece length, then the next counting bytes, so the
// value runs on across pieces with no gap; 2000 bytes leave room for the largest case (600 value
// bytes plus three 2-byte headers).
TEST_P(CAbstractIOSplit, RepeatsTheHeaderForEveryPieceOfAtMost254Bytes) {
    FakeContext context;
    CGeneralPtr<COption> option = makeOption<CByteSequenceOption>(&context, kBytes5);
    option->storage<std::vector<CHexStore>>().push_back(countingBytes(GetParam().valueBytes));

    const std::vector<uint8_t> bytes = encode(*option, 2000);

    std::vector<uint8_t> expected;
    size_t next = 0;
    for (size_t piece : GetParam().pieces) {
        expected.push_back(5);
        expected.push_back(static_cast<uint8_t>(piece));
        for (size_t i = 0; i < piece; ++i)
            expected.push_back(static_cast<uint8_t>(next++));
    }
    EXPECT_EQ(hexText(bytes.data(), bytes.size()), hexText(expected.data(), expected.size()));
}

// With a one-byte length a piece holds at most 254 bytes, not 255: 600 splits as 254 + 254 + 92.
const SplitCase kSplitCases[] = {
    {"OnePieceOf254", 254, {254}},
    {"TwoPiecesFor255", 255, {254, 1}},
    {"TwoPiecesFor300", 300, {254, 46}},
    {"ThreePiecesFor600", 600, {254, 254, 92}},
};

INSTANTIATE_TEST_SUITE_P(Values, CAbstractIOSplit, testing::ValuesIn(kSplitCases), test::CaseName());

// 300 bytes give 05 FE plus bytes 00..FD (256 bytes), then at offset 256 the header 05 2E (46)
// followed by value byte 254 (FE); total 2 + 254 + 2 + 46 = 304, ending with 299 mod 256 = 0x2B.
TEST(CAbstractIO, SplitsThreeHundredBytesUnderTagFiveExactly) {
    FakeContext context;
    CGeneralPtr<COption> option = makeOption<CByteSequenceOption>(&context, kBytes5);
    option->storage<std::vector<CHexStore>>().push_back(countingBytes(300));

    const std::vector<uint8_t> bytes = encode(*option, 400);

    ASSERT_EQ(bytes.size(), 304u);
    EXPECT_EQ(hexText(bytes.data(), 3), "05FE00");
    EXPECT_EQ(hexText(bytes.data() + 256, 3), "052EFE");
    EXPECT_EQ(bytes.back(), 0x2B);
}

// A two-byte length caps a piece at 65534 (FF FE); 65535 bytes split as 65534 + 1 under two 3-byte
// headers, and the second header 05 00 01 is followed by byte 65534 mod 256 = FE.
TEST(CAbstractIO, TwoByteLengthFieldsHoldPiecesOfUpTo65534Bytes) {
    FakeContext context;
    context.m_attributes.m_lengthWidth = 2;
    CGeneralPtr<COption> option = makeOption<CByteSequenceOption>(&context, kBytes5);
    option->storage<std::vector<CHexStore>>().push_back(countingBytes(65535));

    const std::vector<uint8_t> bytes = encode(*option, 70000);

    ASSERT_EQ(bytes.size(), 65535u + 6);
    EXPECT_EQ(hexText(bytes.data(), 3), "05FFFE");
    EXPECT_EQ(hexText(bytes.data() + 3 + 65534, 4), "050001FE");
}

// Only the option whose definition says len_width=2 gets the wide length; the narrow one in the
// same context still writes 05 FE. Reading the first 65537 bytes (3-byte header plus 65534)
// consumes exactly that piece.
TEST(CAbstractIO, AnOptionsOwnLengthWidthAppliesToItAloneOnWriteReadAndSplit) {
    FakeContext context;
    CGeneralPtr<COption> wide = makeOption<CByteSequenceOption>(&context, kBytes5 + "\nlen_width=2");
    wide->storage<std::vector<CHexStore>>().push_back(countingBytes(65535));
    CGeneralPtr<COption> narrow = makeOption<CByteSequenceOption>(&context, kBytes5);
    narrow->storage<std::vector<CHexStore>>().push_back(countingBytes(300));

    const std::vector<uint8_t> bytes = encode(*wide, 70000);
    ASSERT_EQ(bytes.size(), 65535u + 6);
    EXPECT_EQ(hexText(bytes.data(), 3), "05FFFE");
    EXPECT_EQ(hexText(bytes.data() + 3 + 65534, 4), "050001FE");
    EXPECT_EQ(hexText(encode(*narrow, 400).data(), 2), "05FE");

    CGeneralPtr<COption> read = makeOption<CByteSequenceOption>(&context, kBytes5 + "\nlen_width=2");
    EXPECT_EQ(read->fullInput(bytes.data(), 65537, nullptr), bytes.data() + 65537);
    EXPECT_EQ(read->length(), 65534u);
}

// The byte sequence with nothing stored still writes tag and zero length, the wide one a two-byte
// zero, and the empty string a length of 1 that counts only its type byte 07.
TEST(CAbstractIO, EmptyValuesAreWrittenAsTheirHeaderAlone) {
    FakeContext context;
    CGeneralPtr<COption> bytes = makeOption<CByteSequenceOption>(&context, kBytes5);
    CGeneralPtr<COption> wide = makeOption<CByteSequenceOption>(&context, kBytes5 + "\nlen_width=2");
    CGeneralPtr<COption> typed =
        makeOption<CStringOption>(&context, "tagpath=9\ntype=string\nname=S\noutput_type_encoding_value=7");
    typed->string("\"\"");

    EXPECT_EQ(hexText(encode(*bytes, 4).data(), 2), "0500");
    EXPECT_EQ(encode(*wide, 4), hexBytes("05 00 00"));
    EXPECT_EQ(encode(*typed, 4), hexBytes("09 01 07"));
    // The two-byte header needs one byte more than the single byte offered.
    EXPECT_THROW_TEXT(encode(*bytes, 1), "Cannot write header for option 5.",
                      "The output buffer is too small by 1 byte.");
}

// Writing the 300 bytes whole takes 304 bytes; after the first piece's 256 only 46 of the 302
// remain, short of the second piece's header and 46 value bytes.
TEST(CAbstractIO, SplitWithoutRoomForTheSecondHeaderThrows) {
    FakeContext context;
    CGeneralPtr<COption> option = makeOption<CByteSequenceOption>(&context, kBytes5);
    option->storage<std::vector<CHexStore>>().push_back(countingBytes(300));
    std::vector<uint8_t> buffer(302);

    EXPECT_THROW_TEXT(option->fullOutput(buffer.data(), 302, nullptr), "Cannot split option 5.",
                      "The output buffer is too small.");
}

// A 32-bit value needs a 2-byte header and 4 value bytes, 6 in all, so 3 bytes fall short by 3;
// the exception points at the buffer's start and all three bytes stay EE.
TEST(CAbstractIO, HeaderThatDoesNotFitWritesNothing) {
    FakeContext context;
    CGeneralPtr<COption> option = makeOption<C32bitOption>(&context, "tagpath=3\ntype=32bit\nname=X");
    option->string("7");
    std::vector<uint8_t> buffer(3, 0xEE);

    // Default-constructed so the checks below still run, and fail, when nothing was thrown.
    CPktIOException caught;
    try {
        option->fullOutput(buffer.data(), 3, nullptr);
        ADD_FAILURE() << "threw nothing";
    } catch (const CPktIOException& e) {
        caught = e;
    }
    EXPECT_EQ(caught.message().text(), "Cannot write header for option 3.");
    EXPECT_EQ(caught.reason().text(), "The output buffer is too small by 3 bytes.");
    EXPECT_EQ(caught.position(), buffer.data());
    EXPECT_EQ(hexText(buffer.data(), buffer.size()), "EEEEEE");
}

// Length 02 counts the type byte 07 as well as the value byte 09.
TEST(CAbstractIO, TypeFieldFollowsTheLengthAndIsCountedInIt) {
    FakeContext context;
    CGeneralPtr<COption> option =
        makeOption<C8bitOption>(&context, "tagpath=3\ntype=8bit\nname=X\noutput_type_encoding_value=7");
    option->string("9");

    const std::vector<uint8_t> bytes = encode(*option, 10);

    EXPECT_EQ(hexText(bytes.data(), bytes.size()), "03020709");
}

TEST(CAbstractIO, SplitPiecesRepeatTheTypeField) {
    FakeContext context;
    CGeneralPtr<COption> option =
        makeOption<CByteSequenceOption>(&context, kBytes5 + "\noutput_type_encoding_value=7");
    option->storage<std::vector<CHexStore>>().push_back(countingBytes(260));

    const std::vector<uint8_t> bytes = encode(*option, 400);

    // 261 bytes after the first length: 254 of them in the first piece (the type byte and 253 value
    // bytes), then the rest, 7 bytes, under a header with its own type byte.
    ASSERT_EQ(bytes.size(), 2u + 254 + 3 + 7);
    EXPECT_EQ(hexText(bytes.data(), 3), "05FE07");
    // The second length 08 counts the repeated type byte with the 7 remaining value bytes; FD is
    // value byte 253, the first the first piece left out.
    EXPECT_EQ(hexText(bytes.data() + 256, 4), "050807FD");
}

// path and reason are the expected header message's tag path and the reason text.
struct FieldOverflowCase {
    std::string name;
    /// The protocol's tag and type field widths.
    uint32_t tagWidth;
    uint32_t typeWidth;
    uint32_t tag;
    /// The definition's type value on output, or none (-1).
    int64_t typeValue;
    /// The tag path as the message names it: in hex above 0xFFFF.
    std::string path;
    std::string reason;
};

class CAbstractIOFieldOverflow : public testing::TestWithParam<FieldOverflowCase> {};

// Widths are set on the context's attributes, and the type line is added only for a non-negative
// typeValue; the first bytes staying EE shows nothing of the header was written before the throw.
TEST_P(CAbstractIOFieldOverflow, ThrowsInsteadOfWritingTheLowBytes) {
    const FieldOverflowCase& c = GetParam();
    FakeContext context;
    context.m_attributes.m_tagWidth = c.tagWidth;
    context.m_attributes.m_typeWidth = c.typeWidth;
    std::string definition = "tagpath=" + std::to_string(c.tag) + "\ntype=8bit\nname=Wide";
    if (c.typeValue >= 0)
        definition += "\noutput_type_encoding_value=" + std::to_string(c.typeValue);
    CGeneralPtr<COption> option = makeOption<C8bitOption>(&context, definition);
    option->string("1");
    std::vector<uint8_t> buffer(16, 0xEE);

    EXPECT_THROW_TEXT(option->fullOutput(buffer.data(), 16, nullptr),
                      "Cannot write header for option " + c.path + ".", c.reason);
    EXPECT_EQ(hexText(buffer.data(), 4), "EEEEEEEE");
}

// Each value is just past its field: 300 above 255, 70000 above 65535; 70000 appears in the path
// as 0x11170 since it exceeds 0xFFFF.
const FieldOverflowCase kFieldOverflowCases[] = {
    {"TagBeyondAOneByteField", 1, 1, 300, -1, "300", "Tag 300 does not fit a tag field of 1 byte."},
    {"TagBeyondATwoByteField", 2, 1, 70000, -1, "0x11170", "Tag 70000 does not fit a tag field of 2 bytes."},
    {"TypeBeyondAOneByteField", 1, 1, 3, 300, "3", "Type value 300 does not fit a type field of 1 byte."},
    {"TypeBeyondATwoByteField", 1, 2, 3, 70000, "3",
     "Type value 70000 does not fit a type field of 2 bytes."},
};

INSTANTIATE_TEST_SUITE_P(Widths, CAbstractIOFieldOverflow, testing::ValuesIn(kFieldOverflowCases),
                         test::CaseName());

// A field is written whole or not at all: its low-order bytes would put another number on the wire.
TEST(CAbstractIO, WriteFieldRefusesAValueWiderThanItsField) {
    FakeContext context;
    CNumericIO<unsigned char, 1> io(&context);
    uint8_t buffer[4] = {0xEE, 0xEE, 0xEE, 0xEE};

    // The third argument is the field width in bytes; 256 and 65536 are each one past the largest
    // value of their width.
    EXPECT_THROW_TEXT(io.writeField(buffer, 256, 1), "Cannot write wire-format option data.",
                      "Value 256 does not fit 1 byte.");
    EXPECT_THROW_TEXT(io.writeField(buffer, 65536, 2), "Cannot write wire-format option data.",
                      "Value 65536 does not fit 2 bytes.");
    EXPECT_EQ(hexText(buffer, 4), "EEEEEEEE");
}

// With no value set, an 8-bit option writes not even a header: the returned end equals the start.
TEST(CAbstractIO, OptionWithoutValueBytesWritesNothing) {
    FakeContext context;
    CGeneralPtr<COption> option = makeOption<C8bitOption>(&context, "tagpath=3\ntype=8bit\nname=X");
    uint8_t buffer[4] = {};

    EXPECT_EQ(option->fullOutput(buffer, 4, nullptr), buffer);
}

struct SubWidthCase {
    std::string name;
    /// The container's width lines.
    std::string widths;
    /// The child's TLV.
    std::string bytes;
};

// Lets GoogleTest print a case as its name alone.
void PrintTo(const SubWidthCase& c, std::ostream* out) {
    *out << c.name;
}

class CAbstractIOSubWidths : public testing::TestWithParam<SubWidthCase> {};

// Each width the container sets is the one its children's headers take, on writing and on reading.
TEST_P(CAbstractIOSubWidths, SubencodedParentWidthsApplyToItsChildrenOnly) {
    const SubWidthCase& c = GetParam();
    FakeContext context;
    // The parent only carries the width lines; giving it to the child below makes the child's
    // header use them.
    CGeneralPtr<COption> parent =
        makeOption<C8bitOption>(&context, "tagpath=43\ntype=subencoded\nname=Vendor\n" + c.widths);
    const std::string childDefinition = "tagpath=43/1\ntype=8bit\nname=Child";
    CGeneralPtr<COption> child = makeOption<C8bitOption>(&context, childDefinition, parent.get());
    child->string("1");

    // With both widths 2, child tag 1 holding 1 is 00 01 00 01 01; only the fields whose width is
    // 2 grow.
    const std::vector<uint8_t> bytes = encode(*child, 8);

    EXPECT_EQ(hexText(bytes.data(), bytes.size(), " "), c.bytes);
    CGeneralPtr<COption> read = makeOption<C8bitOption>(&context, childDefinition, parent.get());
    // decodeHex returning the whole byte count shows the reader took the same widths and consumed
    // the entire TLV.
    EXPECT_EQ(test::decodeHex(*read, c.bytes), hexBytes(c.bytes).size());
    EXPECT_EQ(read->string(), "1");
}

const SubWidthCase kSubWidthCases[] = {
    {"TwoByteTagAndLength", "subtag_width=2\nsublen_width=2", "00 01 00 01 01"},
    {"OneByteTagTwoByteLength", "subtag_width=1\nsublen_width=2", "01 00 01 01"},
    {"TwoByteTagOneByteLength", "subtag_width=2\nsublen_width=1", "00 01 01 01"},
};
INSTANTIATE_TEST_SUITE_P(Widths, CAbstractIOSubWidths, testing::ValuesIn(kSubWidthCases), test::CaseName());

TEST(CAbstractIO, ReadingHeaderFieldsChecksWhatIsLeft) {
    FakeContext context;
    CNumericIO<unsigned char, 1> io(&context);
    uint32_t tag = 0;
    uint32_t length = 0;
    uint32_t remaining = 0;
    const std::vector<uint8_t> bytes = hexBytes("03 0A 00 00 00 00");

    // With 0 bytes left, neither the tag nor the length can be read.
    EXPECT_THROW_TEXT(io.readTag(tag, remaining, bytes.data(), 0, nullptr), "Cannot read option tag.",
                      "Malformed buffer (no terminator found).");
    EXPECT_THROW_TEXT(io.readLen(length, remaining, bytes.data() + 1, 0, nullptr),
                      "Cannot read option length.", "Malformed buffer (no terminator found).");
    // The length byte 0A asks for 10 bytes where only 5 are given.
    EXPECT_THROW_TEXT(io.readLen(length, remaining, bytes.data() + 1, 5, nullptr),
                      "Failed to read the 'length' field for this option.",
                      "The 'length' field value is too large.");
    // Widths other than those supported, here 3, are refused rather than read.
    EXPECT_THROW_TEXT(CAbstractIO::get32bitFromPtr(bytes.data(), 3), "Cannot read wire-format option data.",
                      "Data width 3 is not supported.");
}

// json picks the JSON reader over the text one; option is the name or tag path the exception's
// option() must return.
struct RefusedTextCase {
    std::string name;
    uint32_t tag;
    std::string text;
    bool json;
    std::string message;
    std::string reason;
    /// The option the refusal names, as a document's reader lists it.
    std::string option;
};

/// An address Server (21), a boolean On (5) and a container V (43) of an address Address and a number N
/// that takes 1 to 254.
class CAbstractIORefusedText : public testing::TestWithParam<RefusedTextCase> {
protected:
    // Each definition is registered with the tree context, so create(tag) below builds a top-level
    // option whose sub-options resolve by name.
    CAbstractIORefusedText() {
        context.define("tagpath=21\ntype=ipaddress\nname=Server");
        context.define("tagpath=5\ntype=boolean\nname=On");
        context.define("tagpath=43\ntype=subencoded\nname=V");
        context.define("tagpath=43/1\ntype=ipaddress\nname=Address");
        context.define("tagpath=43/2\ntype=8bit\nname=N\nmin_value=1\nmax_value=254");
    }

    test::TreeContext context;
};

// Whichever reader refuses a value, the refusal names the option refused: the innermost one, whose
// name a reader below the codecs does not know.
TEST_P(CAbstractIORefusedText, NamesTheOptionWhicheverReaderFailed) {
    const RefusedTextCase& c = GetParam();
    CGeneralPtr<COption> option = context.create(c.tag);
    // A COptionTextException is checked field by field; any other CException counts as a failure.
    try {
        if (c.json)
            option->json(c.text);
        else
            option->string(c.text);
        ADD_FAILURE() << "threw nothing";
    } catch (COptionTextException& e) {
        EXPECT_EQ(e.message().text(), c.message);
        EXPECT_EQ(e.reason().text(), c.reason);
        EXPECT_EQ(e.option(), c.option);
    } catch (CException& e) {
        ADD_FAILURE() << "names no option: " << e.text();
    }
}

// The message quotes the whole text given at top level, but for a sub-option only that
// sub-option's value; raw sub-options named by number, like 256 or 7, are named by tag path
// because they have no name.
const RefusedTextCase kRefusedTexts[] = {
    {"AddressReaderKnowsNoOption", 21, "10.0.0.1, 10.0.0.300", false,
     "Cannot set value '10.0.0.1, 10.0.0.300' for option Server.",
     "Text '10.0.0.300' is not a valid IP address.", "Server"},
    {"AddressReaderInTheJsonForm", 21, "\"10.0.0.300\"", true,
     "Cannot set value '\"10.0.0.300\"' for option Server.", "Text '10.0.0.300' is not a valid IP address.",
     "Server"},
    {"CodecWithoutTheOptionsName", 5, "maybe", false, "Cannot set value 'maybe' for option On.",
     "A boolean value must be 'true' or 'false'.", "On"},
    {"SubOptionsAddress", 43, "{ N = 1 }, { Address = 10.0.0.300 }", false,
     "Cannot set value '10.0.0.300' for option Address.", "Text '10.0.0.300' is not a valid IP address.",
     "Address"},
    {"SubOptionsOwnRefusalKeepsItsTexts", 43, "{ N = 256 }", false, "Cannot set value of option N.",
     "Value '256' does not fit the 1-byte field, which holds -128 to 255; N takes 1 to 254.", "N"},
    // The container's own refusal of a group names it by its tag path; the refusal still names it by name.
    {"ValueThatIsNoSubOption", 43, "{ N = 1 }, 5", false, "Cannot set value '{ N = 1 }, 5' for option 43.",
     "'5' is no sub-option; a container holds sub-options written { name = value }.", "V"},
    {"NameThatNoSubOptionHas", 43, "{ Nope = 1 }", false,
     "Cannot find option named 'Nope', vendor id 0 in tagpath 43.",
     "No option named 'Nope' exists under tag path 43.", "V"},
    // A sub-option typed as a tag has no name: its tag path names it, not its container.
    {"RawSubOptionsTagBeyondItsField", 43, "{ Address = 10.0.0.1 }, { 256 = AB }", false,
     "Cannot create option 43/256.", "Tag 256 does not fit the 1-byte tag field.", "43/256"},
    {"RawSubOptionsTagBeyondItsFieldInTheJsonForm", 43,
     "{\"tagpath\": \"43/256\", \"type\": \"raw\", \"value\": [\"AB\"]}", true,
     "Cannot create option 43/256.", "Tag 256 does not fit the 1-byte tag field.", "43/256"},
    {"RawSubOptionsValue", 43, "{ 7 = 0x1 }", false, "Cannot set value '0x1' for option 43/7.",
     "Invalid hexadecimal character 'x'.", "43/7"},
};
INSTANTIATE_TEST_SUITE_P(Texts, CAbstractIORefusedText, testing::ValuesIn(kRefusedTexts), test::CaseName());

} // namespace
} // namespace tav

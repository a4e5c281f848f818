// CEncodedIOTest.cpp - containers in binary, text and JSON: golden bytes, pads, end tag, children kept
// as their bytes, length prefixes, vendor contexts and the depth of the vendor stack.
#include "dhcp_base/CEncodedIO.h"

#include "TreeProtocol.h"
#include "dhcp_base/COptionInputContext.h"
#include "dhcp_base/COptionOutputContext.h"
#include "dhcp_base/COptionPlaces.h"
#include "dhcp_base/COptionStore.h"
#include "support/CaseName.h"
#include "support/ExpectException.h"
#include "support/HexBytes.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace tav {
namespace {

using test::TreeContext;

/// A protocol with pad 0, an 8-bit option A (3), a 16-bit option W under 43, a nested container V (43)
/// holding an 8-bit B, a container P (50) with a two-byte length prefix, a vendor container S (60)
/// whose children are defined for vendor 4491 only, a container E (44) whose identifier Id (44/8)
/// selects the vendor of its siblings (G, 44/1, is defined for FF-FF-FF only), and a repeatable
/// container F (24) of repeatable byte sequences Data.
class CEncodedIOTest : public testing::Test {
protected:
    // The store is built over the fixture's context and named like a file of "option " lines. Each
    // define adds one record by tagpath; some tests define more records before reading or writing.
    CEncodedIOTest() : store(new COptionStore(&context, "docsis-options", "option ")) {
        context.define("tagpath=0\ntype=control\nname=Pad");
        context.define("tagpath=3\ntype=8bit\nname=A");
        context.define("tagpath=43\ntype=subencoded\nname=V");
        context.define("tagpath=43/1\ntype=8bit\nname=B");
        context.define("tagpath=43/2\ntype=16bit\nname=W");
        context.define("tagpath=43/6\ntype=control\nname=Mark\nlen_prefix_width=1");
        context.define("tagpath=43/7\ntype=control\nname=Flag");
        context.define("tagpath=50\ntype=subencoded\nname=P\nlen_prefix_width=2");
        context.define("tagpath=50/1\ntype=8bit\nname=C");
        context.define("tagpath=60\ntype=subencoded\nname=S\ncontext_vendor_id=4491");
        context.define("tagpath=60/1\ntype=16bit\nname=Level\nvendor_id=4491");
        // max_instances=0 lets E repeat. context_vendor_id points at the child 44/8, so Id's bytes
        // set the vendor for E's other children. G exists only for vendor 0xffffff.
        context.define("tagpath=44\ntype=subencoded\nname=E\nmax_instances=0\ncontext_vendor_id=<44/8,,>");
        context.define("tagpath=44/8\ntype=byte_sequence\nname=Id");
        context.define("tagpath=44/1\ntype=16bit\nname=G\nvendor_id=0xffffff");
        context.define("tagpath=24\ntype=subencoded\nname=F\nmax_instances=0");
        context.define("tagpath=24/1\ntype=byte_sequence\nname=Data\nmax_instances=0");
        // len_width=2 gives Long a two-byte length field in place of the protocol's one-byte
        // length.
        context.define("tagpath=64\ntype=byte_sequence\nname=Long\nlen_width=2");
        context.define("tagpath=43/9\ntype=string\nname=Text");
        context.define("tagpath=43/10\ntype=boolean\nname=On");
        context.define("tagpath=43/11\ntype=dnsname\nname=Host");
        context.define("tagpath=43/12\ntype=string\nname=Names\nlen_prefix_width=1");
        context.define("tagpath=43/13\ntype=byte_sequence\nname=Blobs\nlen_prefix_width=1");
    }

    /// Decodes the bytes into the store as an import does; the vendor stack must be back at one.
    void import(const std::string& hex, bool framed = true) {
        // The input context gets the buffer's start and the store. framed decides whether pads and
        // the end tag are honoured at the top level.
        const std::vector<uint8_t> bytes = test::hexBytes(hex);
        COptionInputContext input(bytes.data(), store.get());
        input.setFramedTopLevel(framed);
        store->valueInput(bytes.data(), static_cast<uint32_t>(bytes.size()), &input);
        EXPECT_EQ(input.vendorStack().size(), 1u);
    }

    // Writes into a 1000-byte buffer with no output context. valueOutput returns the end of what
    // it wrote, so the hex covers only the written bytes, joined by spaces.
    std::string encode() {
        std::vector<uint8_t> buffer(1000);
        uint8_t* end = store->valueOutput(buffer.data(), static_cast<uint32_t>(buffer.size()), nullptr);
        return test::hexText(buffer.data(), static_cast<size_t>(end - buffer.data()), " ");
    }

    TreeContext context;
    CGeneralPtr<COption> store;
};

// 00 00 are pads and are skipped. 03 01 05 is A = 5, and 2B 03 01 01 07 is V (0x2B = 43) holding B
// = 7. FF ends the reading, so 03 01 09 after it is neither read nor written back.
TEST_F(CEncodedIOTest, ImportSkipsPadsAndStopsAtTheEndTag) {
    import("00 00 03 01 05 2B 03 01 01 07 FF 03 01 09");

    EXPECT_EQ(store->string(), "option A = 5\noption V = { B = 7 }\n");
    EXPECT_EQ(encode(), "03 01 05 2B 03 01 01 07");
}

// Tag 9 has no record, so its two value bytes come back as "option 9" and are written unchanged.
TEST_F(CEncodedIOTest, AChildWithoutDefinitionIsKeptAsItsRawBytes) {
    import("09 02 AA BB 03 01 05");

    EXPECT_EQ(store->string(), "option 9 = AA-BB\noption A = 5\n");
    EXPECT_EQ(encode(), "09 02 AA BB 03 01 05");
}

// Inside V, 00 01 AA and FF 01 BB are read as tags with lengths, not as a pad and an end. B (tag
// 1) with length zero cannot be decoded as 8-bit, so it stays raw as "1".
TEST_F(CEncodedIOTest, PadAndEndTagsAreChildrenLikeAnyOtherInsideAContainer) {
    import("2B 08 00 01 AA FF 01 BB 01 00 03 01 05");

    EXPECT_EQ(store->string(), "option V = { 0 = AA }, { 255 = BB }, { 1 =  }\noption A = 5\n");
    EXPECT_EQ(encode(), "2B 08 00 01 AA FF 01 BB 01 00 03 01 05");
}

// With framed false, top-level FF 01 BB and 00 00 (tag 0, length 0) are ordinary raw options.
TEST_F(CEncodedIOTest, AnUnframedTopLevelHasNeitherPadsNorAnEndTag) {
    import("FF 01 BB 00 00 03 01 05", false);

    EXPECT_EQ(store->string(), "option 255 = BB\noption 0 = \noption A = 5\n");
    EXPECT_EQ(encode(), "FF 01 BB 00 00 03 01 05");
}

// The recorder gathers logged lines. W is 16-bit, so its three-byte value fails and is kept as raw
// tag 2, yet B after it is still read; exactly one line is logged.
TEST_F(CEncodedIOTest, AChildThatFailsToDecodeIsKeptAsItsBytesAndItsSiblingsAreRead) {
    context.attachRecorder();
    import("2B 08 02 03 AA BB CC 01 01 07 03 01 05");

    EXPECT_EQ(store->string(), "option V = { 2 = AA-BB-CC }, { B = 7 }\noption A = 5\n");
    EXPECT_EQ(encode(), "2B 08 02 03 AA BB CC 01 01 07 03 01 05");
    ASSERT_EQ(context.controller.recorder.lines.size(), 1u);
    EXPECT_NE(context.controller.recorder.lines[0].text.find("Cannot decode option 43/2."),
              std::string::npos);
}

// Blob holds 300 bytes, more than a one-byte length can count, so the value must be written as
// several TLVs of tag 0A.
TEST_F(CEncodedIOTest, AValueSplitIntoPiecesIsReadBackAsOneOption) {
    context.define("tagpath=10\ntype=byte_sequence\nname=Blob");
    std::string blob = "00";
    for (int i = 1; i < 300; ++i)
        blob += "-" + test::hexText(std::vector<uint8_t>{static_cast<uint8_t>(i)}.data(), 1);
    store->string("option Blob = " + blob + "\noption A = 5\n");
    const std::string bytes = encode();
    // The first piece carries FE, that is 254 bytes.
    ASSERT_EQ(bytes.substr(0, 5), "0A FE");
    // Each byte takes three characters in the hex text. The second piece starts after 2 header
    // bytes and 254 value bytes: (256) * 3 = 768 = 254 * 3 + 6. Its length 2E is 46, the 300 - 254
    // bytes left.
    ASSERT_EQ(bytes.substr(254 * 3 + 6, 5), "0A 2E");

    // written keeps the old store alive while store is replaced by an empty one for reading.
    CGeneralPtr<COption> written = store;
    store = new COptionStore(&context, "docsis-options", "option ");
    import(bytes);
    // Reading the pieces back joins them into one Blob, so the text and the bytes match the
    // written ones.
    EXPECT_EQ(store->string(), written->string());
    EXPECT_EQ(encode(), bytes);
}

/// The places noted of the container's children, "begin-end" each, in order.
std::string placesOf(const COptionPlaces& places, const COption& container) {
    // find gives null when no places were noted for that container.
    const COptionPlaces::Level* level = places.find(container);
    if (level == nullptr)
        return "none";
    std::string text;
    for (const COptionPlaces::Place& place : *level)
        text += (text.empty() ? "" : " ") + std::to_string(place.begin) + "-" + std::to_string(place.end);
    return text;
}

// Where a context carries a record of places, writing and reading note where each child's TLVs lie in its
// container's value, every piece included: the same places on both sides, inside a container that is split
// into pieces and joined again too.
TEST_F(CEncodedIOTest, WritingAndReadingNoteTheSamePlacesOfEveryChild) {
    // The 300-character Text needs two pieces. That pushes V's own value past 255 bytes, so V is
    // split into pieces as well.
    store->string("option V = { B = 7 }, { Text = \"" + std::string(300, 't') + "\" }\noption A = 5\n");
    std::vector<uint8_t> buffer(1000);
    COptionPlaces written;
    COptionOutputContext output;
    output.setPlaces(&written);
    const uint8_t* end = store->valueOutput(buffer.data(), static_cast<uint32_t>(buffer.size()), &output);
    const COption& vendor = *store->storage<COptionChildren>().front().get();
    // V: 2 + 254 + 2 + 53 bytes, its value of 3 + (2 + 254 + 2 + 46) bytes; A: 3 bytes.
    EXPECT_EQ(placesOf(written, *store.get()), "0-311 311-314");
    // Inside V's joined value, B's TLV takes 0-3 and both Text pieces together take 3-307.
    EXPECT_EQ(placesOf(written, vendor), "0-3 3-307");

    // A fresh store reads the written bytes with its own place record. It must note the very same
    // spans at both levels.
    CGeneralPtr<COption> read(new COptionStore(&context, "docsis-options", "option "));
    COptionPlaces noted;
    COptionInputContext input(buffer.data(), read.get());
    input.setPlaces(&noted);
    read->valueInput(buffer.data(), static_cast<uint32_t>(end - buffer.data()), &input);
    ASSERT_EQ(read->string(), store->string());
    EXPECT_EQ(placesOf(noted, *read.get()), "0-311 311-314");
    EXPECT_EQ(placesOf(noted, *read->storage<COptionChildren>().front().get()), "0-3 3-307");
}

// The Blob TLVs of length 2 and 1 stay apart because neither is a full piece. The 254-byte one is
// full, but A follows it, so the final 0A 01 04 becomes its own Blob after A.
TEST_F(CEncodedIOTest, OnlyAPieceOfTheLargestLengthIsContinued) {
    context.define("tagpath=10\ntype=byte_sequence\nname=Blob");
    import("0A 02 01 02 0A 01 03 0A FE " + test::hexText(std::vector<uint8_t>(254, 0x11).data(), 254, " ") +
           " 03 01 05 0A 01 04");

    EXPECT_EQ(store->string(), "option Blob = 01-02\noption Blob = 03\noption Blob = " +
                                   test::hexText(std::vector<uint8_t>(254, 0x11).data(), 254, "-") +
                                   "\noption A = 5\noption Blob = 04\n");
}

TEST_F(CEncodedIOTest, AContainerThatCannotBeReadToItsEndIsKeptAsItsBytes) {
    // Inside V the end tag is a child whose length is missing; after P's counted children a byte is left.
    import("2B 04 01 01 07 FF 03 01 05 32 06 00 03 01 01 01 EE");

    // Both containers that fail are kept as raw tag numbers with all their value bytes, and A
    // between them is still read. In P, the prefix 00 03 counts only 01 01 01 (C = 1), which
    // leaves EE over.
    EXPECT_EQ(store->string(), "option 43 = 01-01-07-FF\noption A = 5\noption 50 = 00-03-01-01-01-EE\n");
    EXPECT_EQ(encode(), "2B 04 01 01 07 FF 03 01 05 32 06 00 03 01 01 01 EE");
}

// The container from context.create is decoded directly. Its child 01 05 announces five bytes, but
// only 07 follows.
TEST_F(CEncodedIOTest, AChildLongerThanItsContainerFailsTheContainer) {
    CGeneralPtr<COption> container = context.create(43);
    const std::vector<uint8_t> bytes = test::hexBytes("01 05 07");
    COptionInputContext input(nullptr, container.get());

    EXPECT_THROW_TEXT(container->valueInput(bytes.data(), 3, &input), "Cannot decode option 43.",
                      "Payload length out of bounds. 5 bytes announced, 1 left.");
    // After the throw the vendor stack is back at one and no child was added.
    EXPECT_EQ(input.vendorStack().size(), 1u);
    EXPECT_EQ(container->size(), 0u);
}

// P's prefix 00 06 counts the six child bytes 01 01 01 01 01 02. The TLV length 08 adds the two
// prefix bytes.
TEST_F(CEncodedIOTest, ALengthPrefixCountsTheChildBytes) {
    store->string("option P = { C = 1 }, { C = 2 }");

    EXPECT_EQ(encode(), "32 08 00 06 01 01 01 01 01 02");

    CGeneralPtr<COption> copy(new COptionStore(&context, "copy", "option "));
    const std::vector<uint8_t> bytes = test::hexBytes("32 08 00 06 01 01 01 01 01 02");
    // Decoding with a null input context reads the same children.
    copy->valueInput(bytes.data(), static_cast<uint32_t>(bytes.size()), nullptr);
    EXPECT_EQ(copy->string(), "option P = { C = 1 }, { C = 2 }\n");
}

// The prefix 00 07 announces seven bytes, but only three follow. Given a single byte, even the
// two-byte prefix field cannot be read.
TEST_F(CEncodedIOTest, APrefixCountBeyondTheValueFailsTheContainer) {
    CGeneralPtr<COption> container = context.create(50);
    const std::vector<uint8_t> bytes = test::hexBytes("00 07 01 01 01");

    EXPECT_THROW_TEXT(container->valueInput(bytes.data(), 5, nullptr), "Cannot decode option 50.",
                      "Payload length out of bounds. 7 bytes announced, 3 left.");
    EXPECT_THROW_TEXT(container->valueInput(bytes.data(), 1, nullptr), "Cannot decode option 50.",
                      "Width of the length field is larger than the payload.");
}

// Empty braces give V no children. Its text is then empty and it is written as 2B 00.
TEST_F(CEncodedIOTest, AnEmptyContainerIsWrittenAsItsTagWithLengthZero) {
    store->string("option V = { }");

    EXPECT_EQ(store->string(), "option V = \n");
    EXPECT_EQ(encode(), "2B 00");
}

TEST_F(CEncodedIOTest, EmptyOptionsComeBackFromTheBytesTheyAreWrittenAs) {
    import("2B 00 03 01 05 2B 02 09 00 40 00 00");

    // Each empty form comes back from its bytes: V with length 0, V holding an empty Text (09 00),
    // and Long with its two-byte length 00 00.
    const std::string document = "option V = \noption A = 5\noption V = { Text = \"\" }\noption Long = \n";
    EXPECT_EQ(store->string(), document);
    EXPECT_EQ(encode(), "2B 00 03 01 05 2B 02 09 00 40 00 00");
}

TEST_F(CEncodedIOTest, AnOptionWithItsOwnLengthWidthTakesOnlyItsOwnTLV) {
    // 300 value bytes after a two-byte length: read with the protocol's one-byte length, the TLV would
    // end after one byte and the rest would be read as options.
    const std::string value = test::hexText(std::vector<uint8_t>(300, 0x03).data(), 300, " ");
    import("03 01 05 40 01 2C " + value + " 03 01 06 2B 03 01 01 07");

    // The four options are A, Long, A and V. Long's length 01 2C is 300 bytes, all taken as its
    // value.
    ASSERT_EQ(store->size(), 4u);
    EXPECT_EQ(store->find(CTagPath(64), OPTION_UNKNOWN, 0)->length(), 300u);
    const std::string document = store->string();
    EXPECT_EQ(document.substr(0, 32), "option A = 5\noption Long = 03-03");
    EXPECT_EQ(document.substr(document.size() - 34), "option A = 6\noption V = { B = 7 }\n");
    EXPECT_EQ(encode(), "03 01 05 40 01 2C " + value + " 03 01 06 2B 03 01 01 07");
}

// A control child is written though it has no value. Mark, with a one-byte prefix, is written as
// 06 00, and Flag as its bare tag 07, so V's length is 2 and then 1.
TEST_F(CEncodedIOTest, AContainerWhoseOnlyChildIsAControlOptionIsWritten) {
    import("2B 02 06 00");

    EXPECT_EQ(store->string(), "option V = { Mark =  }\n");
    EXPECT_EQ(encode(), "2B 02 06 00");
    store->erase(CTagPath(43), 0);
    store->string("option V = { Flag =  }");
    EXPECT_EQ(encode(), "2B 01 07");
}

// S's context vendor 4491 makes Level a known child. 01 02 01 2C decodes as Level = 300 (0x012C),
// and the same text writes the same bytes.
TEST_F(CEncodedIOTest, ChildrenOfAVendorContainerAreCreatedUnderItsVendor) {
    import("3C 04 01 02 01 2C");

    EXPECT_EQ(store->string(), "option S = { Level = 300 }\n");
    store->erase(CTagPath(60), 0);
    store->string("option S = { Level = 300 }");
    EXPECT_EQ(encode(), "3C 04 01 02 01 2C");
}

// A group without braces, or quoted whole, is read as one child. A value inside braces may be
// quoted too.
TEST_F(CEncodedIOTest, GroupsMayOmitBracesOrBeQuotedWhole) {
    store->string("option V = B = 7\noption V = \"B = 8\", { B = \"9\" }");

    EXPECT_EQ(store->string(), "option V = { B = 7 }\noption V = { B = 8 }, { B = 9 }\n");
}

// The first group adds Level before the second fails. B is defined under 43, not under 60 for
// vendor 4491. The child already added stays, and the vendor stack is back at one.
TEST_F(CEncodedIOTest, AnUnknownNameFailsTheGroupAndLeavesTheVendorStackAsItWas) {
    CGeneralPtr<COption> container = context.create(60);
    COptionInputContext input(nullptr, container.get());

    EXPECT_THROW_TEXT(container->string("{ Level = 1 }, { B = 2 }", &input),
                      "Cannot find option named 'B', vendor id 4491 in tagpath 60.",
                      "No option named 'B' exists under tag path 60.");
    EXPECT_EQ(input.vendorStack().size(), 1u);
    EXPECT_EQ(container->size(), 1u);
}

// A container's JSON lists each child with its tagpath, name, type, arrayed flag, vendorid and an
// array of values. Reading that JSON into a new 43 gives the same children.
TEST_F(CEncodedIOTest, JSONFormNamesEveryChild) {
    store->string("option V = { B = 7 }, { W = 1, 2 }");
    CGeneralPtr<COption> container = store->find(CTagPath(43), OPTION_UNKNOWN, 0);

    const std::string json = container->json();
    EXPECT_EQ(json,
              "{\"tagpath\": \"43/1\", \"name\": \"B\", \"type\": \"8bit\", \"arrayed\": \"false\", "
              "\"vendorid\": \"0\", \"value\": [7]}, {\"tagpath\": \"43/2\", \"name\": \"W\", \"type\": "
              "\"16bit\", \"arrayed\": \"false\", \"vendorid\": \"0\", \"value\": [1, 2]}");
    CGeneralPtr<COption> copy = context.create(43);
    copy->json(json);
    EXPECT_EQ(copy->string(), "{ B = 7 }, { W = 1, 2 }");
}

/// count bytes of the value, as hex pairs joined by the separator.
std::string repeated(const char* pair, size_t count, const char* separator) {
    // Builds hex texts such as 252 bytes of 11 joined by spaces, or by dashes for the text form.
    std::string text;
    for (size_t i = 0; i < count; ++i)
        text += (i == 0 ? "" : separator) + std::string(pair);
    return text;
}

struct RoundTripCase {
    std::string name;
    std::string bytes;
    std::string text;
};

class CEncodedIORoundTrip : public CEncodedIOTest, public testing::WithParamInterface<RoundTripCase> {};

TEST_P(CEncodedIORoundTrip, BytesAndTextGiveEachOtherBack) {
    // Each row must give its text from the bytes and the same bytes back. The text and the JSON
    // must also each read back into the same options.
    const RoundTripCase& c = GetParam();
    import(c.bytes);
    EXPECT_EQ(store->string(), c.text);
    EXPECT_EQ(encode(), c.bytes);

    // The text reads back into the same options, and so does the JSON form.
    const std::string json = store->json();
    store = new COptionStore(&context, "docsis-options", "option ");
    store->string(c.text);
    EXPECT_EQ(encode(), c.bytes);
    store = new COptionStore(&context, "docsis-options", "option ");
    store->json(json);
    EXPECT_EQ(store->string(), c.text);
}

// 0x30 (48) and 0x24 (36) have no record. 0x2C (44) is E: an Id of FF-FF-FF lets G decode wherever
// the Id stands, while 00-00-CA leaves tag 1 raw, as does a missing Id. F (0x18) shows two whole
// option TLVs staying apart, and a split value joining.
const RoundTripCase kRoundTripCases[] = {
    {"UndefinedTopLevelOption", "03 01 01 30 02 AB CD", "option A = 1\noption 48 = AB-CD\n"},
    {"UndefinedEmptyOption", "30 00 03 01 05", "option 48 = \noption A = 5\n"},
    {"UndefinedSubOption", "2B 06 01 01 07 24 01 09", "option V = { B = 7 }, { 36 = 09 }\n"},
    {"UndefinedUnderAVendor", "3C 04 02 02 AA BB", "option S = { 2 = AA-BB }\n"},
    {"GeneralExtension", "2C 09 08 03 FF FF FF 01 02 01 2C", "option E = { Id = FF-FF-FF }, { G = 300 }\n"},
    {"AnotherVendorsSubOptionsStayRaw", "2C 09 08 03 00 00 CA 01 02 01 2C",
     "option E = { Id = 00-00-CA }, { 1 = 01-2C }\n"},
    {"IdentifierAfterItsSiblings", "2C 09 01 02 01 2C 08 03 FF FF FF",
     "option E = { G = 300 }, { Id = FF-FF-FF }\n"},
    {"WithoutIdentifierTheVendorInForceStays", "2C 04 01 02 01 2C", "option E = { 1 = 01-2C }\n"},
    // Two options of the tag, the first exactly one piece long: each decodes whole, so both stay.
    {"SameTagOptionsWhoseFirstFillsAPiece", "18 FE 01 FC " + repeated("11", 252, " ") + " 18 03 01 01 05",
     "option F = { Data = " + repeated("11", 252, "-") + " }\noption F = { Data = 05 }\n"},
    // One option split where a sub-option is cut: the first piece cannot stand alone.
    {"SplitValueCuttingASubOption",
     "18 FE 01 FA " + repeated("22", 250, " ") + " 01 10 18 10 " + repeated("33", 16, " "),
     "option F = { Data = " + repeated("22", 250, "-") + " }, { Data = " + repeated("33", 16, "-") + " }\n"},
    {"RawPiecesStayApart", "30 FE " + repeated("44", 254, " ") + " 30 01 05",
     "option 48 = " + repeated("44", 254, "-") + "\noption 48 = 05\n"},
};

INSTANTIATE_TEST_SUITE_P(Files, CEncodedIORoundTrip, testing::ValuesIn(kRoundTripCases), test::CaseName());

// FF after the raw option 48 still ends the reading and is not written back.
TEST_F(CEncodedIOTest, TheEndTagAfterAnUndefinedOptionEndsTheFile) {
    import("03 01 01 30 02 AB CD FF");

    EXPECT_EQ(store->string(), "option A = 1\noption 48 = AB-CD\n");
    EXPECT_EQ(encode(), "03 01 01 30 02 AB CD");
}

TEST_F(CEncodedIOTest, ANumberNamesARawOptionWhateverTheProfileDefinesForIt) {
    // A number in the text names a raw option even where a record exists, so 3 stays "option 3"
    // and is not shown as A. 0x7F is read as 127.
    store->string("option 3 = 05\noption 0x7F = 01-02\n-option 48\noption V = { 1 = 0A }");

    EXPECT_EQ(store->string(), "option 3 = 05\noption 127 = 01-02\noption V = { 1 = 0A }\n");
    // The clone keeps its own options after option 3 is erased from the store. The raw 43/1 it
    // holds reports its full tagpath.
    CGeneralPtr<COption> copy = store->clone(&context, nullptr);
    store->erase(CTagPath(3), 0);
    EXPECT_EQ(copy->string(), "option 3 = 05\noption 127 = 01-02\noption V = { 1 = 0A }\n");
    EXPECT_EQ(COption::tagPath(copy->find(CTagPath("43/1"), OPTION_RAW, 0).get()).string(), "43/1");
}

struct FailureCase {
    std::string name;
    std::string bytes;
    std::string text;     // what was read
    std::string failures; // "path: reason" of every TLV not read as defined, one per line
};

class CEncodedIOFailures : public CEncodedIOTest, public testing::WithParamInterface<FailureCase> {};

TEST_P(CEncodedIOFailures, AreNotedWithTheTLVsOwnPathAndKeepWhatWasRead) {
    const FailureCase& c = GetParam();
    const std::vector<uint8_t> bytes = test::hexBytes(c.bytes);
    COptionInputContext input(bytes.data(), store.get());
    // A top-level length failure throws, so it is caught here. What was read and the noted
    // failures are then checked.
    try {
        store->valueInput(bytes.data(), static_cast<uint32_t>(bytes.size()), &input);
    } catch (CException&) {
        // A top-level length failure ends the reading; it is noted like the others.
    }
    EXPECT_EQ(store->string(), c.text);
    std::string failures;
    for (const COptionInputContext::Failure& failure : input.failures())
        failures +=
            failure.path.string() + (failure.kept ? ": kept as bytes: " : ": ") + failure.reason + "\n";
    EXPECT_EQ(failures, c.failures);
}

// When a container fails as a whole, only the container is noted, not its child. A boolean FF and
// items whose length prefix overruns the value would not be written back as read, so they are kept
// raw.
const FailureCase kFailureCases[] = {
    {"UndecodableSubOption", "2B 08 02 03 AA BB CC 01 01 07 03 01 05",
     "option V = { 2 = AA-BB-CC }, { B = 7 }\noption A = 5\n",
     "43/2: kept as bytes: Cannot decode option 43/2. (Buffer is too short to represent this option. 4 bytes "
     "expected, 3 found.)\n"},
    {"ContainerFailingAsAWholeCountsOnce", "2B 08 02 03 AA BB CC 01 05 07 03 01 05",
     "option 43 = 02-03-AA-BB-CC-01-05-07\noption A = 5\n",
     "43: kept as bytes: Cannot decode option 43. (Payload length out of bounds. 5 bytes announced, 1 "
     "left.)\n"},
    {"BooleanOtherThanZeroOrOne", "2B 06 0A 01 FF 0A 01 01", "option V = { 10 = FF }, { On = true }\n",
     "43/10: kept as bytes: The value would not be written back as it was read.\n"},
    {"CompressedDnsName", "2B 06 0B 04 01 61 C0 0C", "option V = { 11 = 01-61-C0-0C }\n",
     "43/11: kept as bytes: Cannot decode value for option 43/11. (Compressed DNS names are not "
     "supported.)\n"},
    {"LengthPrefixedItemOverrunningTheValue", "2B 06 0C 04 02 61 62 05", "option V = { 12 = 02-61-62-05 }\n",
     "43/12: kept as bytes: The value would not be written back as it was read.\n"},
    {"LengthPrefixedBytesOverrunningTheValue", "2B 06 0D 04 01 BB 02 AA", "option V = { 13 = 01-BB-02-AA }\n",
     "43/13: kept as bytes: The value would not be written back as it was read.\n"},
    {"ControlOptionWithAValue", "2B 03 06 01 AA", "option V = { 6 = AA }\n",
     "43/6: kept as bytes: Cannot decode option 43/6. (A control option has no value, but its length field "
     "announces 1 byte.)\n"},
    {"TruncatedTopLevelOption", "03 01 05 30 05 01", "option A = 5\n",
     "48: Payload length out of bounds. 5 bytes announced, 1 left.\n"},
    {"LengthFieldMissing", "03 01 05 30", "option A = 5\n",
     "48: Cannot read option length. (Malformed buffer (no terminator found).)\n"},
};

INSTANTIATE_TEST_SUITE_P(Files, CEncodedIOFailures, testing::ValuesIn(kFailureCases), test::CaseName());

} // namespace
} // namespace tav

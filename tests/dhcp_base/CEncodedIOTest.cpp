// CEncodedIOTest.cpp - containers in binary, text and JSON: golden bytes, pads, end tag, skipped and
// dropped children, length prefixes, vendor contexts and the depth of the vendor stack.
#include "dhcp_base/CEncodedIO.h"

#include "TreeProtocol.h"
#include "dhcp_base/COptionInputContext.h"
#include "dhcp_base/COptionStore.h"
#include "support/ExpectException.h"
#include "support/HexBytes.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace tav {
namespace {

using test::TreeContext;

/// A protocol with pad 0, an 8-bit option A (3), a 16-bit option W under 43, a nested container V (43)
/// holding an 8-bit B, a container P (50) with a two-byte length prefix, and a vendor container S (60)
/// whose children are defined for vendor 4491 only.
class CEncodedIOTest : public testing::Test {
protected:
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
        context.define("tagpath=64\ntype=byte_sequence\nname=Long\nlen_width=2");
        context.define("tagpath=43/9\ntype=string\nname=Text");
    }

    /// Decodes the bytes into the store as an import does; the vendor stack must be back at one.
    void import(const std::string& hex) {
        const std::vector<uint8_t> bytes = test::hexBytes(hex);
        COptionInputContext input(bytes.data(), store.get());
        store->valueInput(bytes.data(), static_cast<uint32_t>(bytes.size()), &input);
        EXPECT_EQ(input.vendorStack().size(), 1u);
    }

    std::string encode() {
        std::vector<uint8_t> buffer(1000);
        uint8_t* end = store->valueOutput(buffer.data(), static_cast<uint32_t>(buffer.size()), nullptr);
        return test::hexText(buffer.data(), static_cast<size_t>(end - buffer.data()), " ");
    }

    TreeContext context;
    CGeneralPtr<COption> store;
};

TEST_F(CEncodedIOTest, ImportSkipsPadsAndStopsAtTheEndTag) {
    import("00 00 03 01 05 2B 03 01 01 07 FF 03 01 09");

    EXPECT_EQ(store->string(), "option A = 5\noption V = { B = 7 }\n");
    EXPECT_EQ(encode(), "03 01 05 2B 03 01 01 07");
}

TEST_F(CEncodedIOTest, AChildWithoutDefinitionIsSkippedByItsLength) {
    import("09 02 AA BB 03 01 05");

    EXPECT_EQ(store->string(), "option A = 5\n");
}

TEST_F(CEncodedIOTest, AChildThatFailsToDecodeIsLeftOutAndItsSiblingsAreRead) {
    context.attachRecorder();
    import("2B 08 02 03 AA BB CC 01 01 07 03 01 05");

    EXPECT_EQ(store->string(), "option V = { B = 7 }\noption A = 5\n");
    ASSERT_EQ(context.controller.recorder.lines.size(), 1u);
    EXPECT_NE(context.controller.recorder.lines[0].text.find("Cannot decode option 43/2."),
              std::string::npos);
}

TEST_F(CEncodedIOTest, AValueSplitIntoPiecesIsReadBackAsOneOption) {
    context.define("tagpath=10\ntype=byte_sequence\nname=Blob");
    std::string blob = "00";
    for (int i = 1; i < 300; ++i)
        blob += "-" + test::hexText(std::vector<uint8_t>{static_cast<uint8_t>(i)}.data(), 1);
    store->string("option Blob = " + blob + "\noption A = 5\n");
    const std::string bytes = encode();
    ASSERT_EQ(bytes.substr(0, 5), "0A FE");
    ASSERT_EQ(bytes.substr(254 * 3 + 6, 5), "0A 2E");

    CGeneralPtr<COption> written = store;
    store = new COptionStore(&context, "docsis-options", "option ");
    import(bytes);
    EXPECT_EQ(store->string(), written->string());
    EXPECT_EQ(encode(), bytes);
}

TEST_F(CEncodedIOTest, OnlyAPieceOfTheLargestLengthIsContinued) {
    context.define("tagpath=10\ntype=byte_sequence\nname=Blob");
    import("0A 02 01 02 0A 01 03 0A FE " + test::hexText(std::vector<uint8_t>(254, 0x11).data(), 254, " ") +
           " 03 01 05 0A 01 04");

    EXPECT_EQ(store->string(), "option Blob = 01-02\noption Blob = 03\noption Blob = " +
                                   test::hexText(std::vector<uint8_t>(254, 0x11).data(), 254, "-") +
                                   "\noption A = 5\noption Blob = 04\n");
}

TEST_F(CEncodedIOTest, TheAnnouncedLengthOfANestedContainerDecidesWhereTheParentGoesOn) {
    // V announces 4 bytes but its child B ends at the end tag after 3: the parent resumes after the 4.
    import("2B 04 01 01 07 FF 03 01 05");

    EXPECT_EQ(store->string(), "option V = { B = 7 }\noption A = 5\n");
}

TEST_F(CEncodedIOTest, AChildLongerThanItsContainerFailsTheContainer) {
    CGeneralPtr<COption> container = context.create(43);
    const std::vector<uint8_t> bytes = test::hexBytes("01 05 07");
    COptionInputContext input(nullptr, container.get());

    EXPECT_THROW_TEXT(container->valueInput(bytes.data(), 3, &input), "Cannot decode option 43.",
                      "Payload length out of bounds.");
    EXPECT_EQ(input.vendorStack().size(), 1u);
    EXPECT_EQ(container->size(), 0u);
}

TEST_F(CEncodedIOTest, ALengthPrefixCountsTheChildBytes) {
    store->string("option P = { C = 1 }, { C = 2 }");

    EXPECT_EQ(encode(), "32 08 00 06 01 01 01 01 01 02");

    CGeneralPtr<COption> copy(new COptionStore(&context, "copy", "option "));
    const std::vector<uint8_t> bytes = test::hexBytes("32 08 00 06 01 01 01 01 01 02");
    copy->valueInput(bytes.data(), static_cast<uint32_t>(bytes.size()), nullptr);
    EXPECT_EQ(copy->string(), "option P = { C = 1 }, { C = 2 }\n");
}

TEST_F(CEncodedIOTest, APrefixCountBeyondTheValueFailsTheContainer) {
    CGeneralPtr<COption> container = context.create(50);
    const std::vector<uint8_t> bytes = test::hexBytes("00 07 01 01 01");

    EXPECT_THROW_TEXT(container->valueInput(bytes.data(), 5, nullptr), "Cannot decode option 50.",
                      "Payload length out of bounds.");
    EXPECT_THROW_TEXT(container->valueInput(bytes.data(), 1, nullptr), "Cannot decode option 50.",
                      "Width of the length field is larger than the payload.");
}

TEST_F(CEncodedIOTest, AnEmptyContainerIsWrittenAsItsTagWithLengthZero) {
    store->string("option V = { }");

    EXPECT_EQ(store->string(), "option V = \n");
    EXPECT_EQ(encode(), "2B 00");
}

TEST_F(CEncodedIOTest, EmptyOptionsComeBackFromTheBytesTheyAreWrittenAs) {
    import("2B 00 03 01 05 2B 02 09 00 40 00 00");

    const std::string document = "option V = \noption A = 5\noption V = { Text = \"\" }\noption Long = \n";
    EXPECT_EQ(store->string(), document);
    EXPECT_EQ(encode(), "2B 00 03 01 05 2B 02 09 00 40 00 00");
}

TEST_F(CEncodedIOTest, AnOptionWithItsOwnLengthWidthTakesOnlyItsOwnTLV) {
    // 300 value bytes after a two-byte length: read with the protocol's one-byte length, the TLV would
    // end after one byte and the rest would be read as options.
    const std::string value = test::hexText(std::vector<uint8_t>(300, 0x03).data(), 300, " ");
    import("03 01 05 40 01 2C " + value + " 03 01 06 2B 03 01 01 07");

    ASSERT_EQ(store->size(), 4u);
    EXPECT_EQ(store->find(CTagPath(64), OPTION_UNKNOWN, 0)->length(), 300u);
    const std::string document = store->string();
    EXPECT_EQ(document.substr(0, 32), "option A = 5\noption Long = 03-03");
    EXPECT_EQ(document.substr(document.size() - 34), "option A = 6\noption V = { B = 7 }\n");
    EXPECT_EQ(encode(), "03 01 05 40 01 2C " + value + " 03 01 06 2B 03 01 01 07");
}

TEST_F(CEncodedIOTest, AContainerWhoseOnlyChildIsAControlOptionIsWritten) {
    import("2B 02 06 00");

    EXPECT_EQ(store->string(), "option V = { Mark =  }\n");
    EXPECT_EQ(encode(), "2B 02 06 00");
    store->erase(CTagPath(43), 0);
    store->string("option V = { Flag =  }");
    EXPECT_EQ(encode(), "2B 01 07");
}

TEST_F(CEncodedIOTest, ChildrenOfAVendorContainerAreCreatedUnderItsVendor) {
    import("3C 04 01 02 01 2C");

    EXPECT_EQ(store->string(), "option S = { Level = 300 }\n");
    store->erase(CTagPath(60), 0);
    store->string("option S = { Level = 300 }");
    EXPECT_EQ(encode(), "3C 04 01 02 01 2C");
}

TEST_F(CEncodedIOTest, GroupsMayOmitBracesOrBeQuotedWhole) {
    store->string("option V = B = 7\noption V = \"B = 8\", { B = \"9\" }");

    EXPECT_EQ(store->string(), "option V = { B = 7 }\noption V = { B = 8 }, { B = 9 }\n");
}

TEST_F(CEncodedIOTest, AnUnknownNameFailsTheGroupAndLeavesTheVendorStackAsItWas) {
    CGeneralPtr<COption> container = context.create(60);
    COptionInputContext input(nullptr, container.get());

    EXPECT_THROW_TEXT(container->string("{ Level = 1 }, { B = 2 }", &input),
                      "Cannot find option named 'B', vendor id 4491 in tagpath 60.",
                      "No option with this name/id exists at that path.");
    EXPECT_EQ(input.vendorStack().size(), 1u);
    EXPECT_EQ(container->size(), 1u);
}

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

} // namespace
} // namespace tav

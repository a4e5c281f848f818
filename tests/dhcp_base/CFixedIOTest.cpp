// CFixedIOTest.cpp - fixed-offset containers: golden bytes, gaps, fields of the rest, records, vendor
// contexts, fields beyond the value or the space, and the text and JSON forms.
#include "dhcp_base/CFixedIO.h"

#include "TreeProtocol.h"
#include "dhcp_base/COptionInputContext.h"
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

/// F (70): Id in bytes 0-3 and Port in 4-5, listed out of tag order, and Extra without a field; G (71):
/// a one-byte gap between X and Y; R (72): a byte and a field that takes the rest; A (73): records of a
/// byte and a 16-bit number; S (74): a field of a child defined for vendor 4491 only.
class CFixedIOTest : public testing::Test {
protected:
    CFixedIOTest() : store(new COptionStore(&context, "docsis-options", "option ")) {
        context.define("tagpath=70\ntype=fixed_offset\nname=F\nfixed_offsets=\"2,4,2\",\"1,0,4\"");
        context.define("tagpath=70/1\ntype=32bit\nname=Id");
        context.define("tagpath=70/2\ntype=16bit\nname=Port");
        context.define("tagpath=70/9\ntype=8bit\nname=Extra");
        context.define("tagpath=71\ntype=fixed_offset\nname=G\nfixed_offsets=\"1,0,1\",\"2,2,2\"");
        context.define("tagpath=71/1\ntype=8bit\nname=X");
        context.define("tagpath=71/2\ntype=16bit\nname=Y");
        context.define("tagpath=72\ntype=fixed_offset\nname=R\nfixed_offsets=\"1,0,1\",\"2,1,0\"");
        context.define("tagpath=72/1\ntype=8bit\nname=K");
        context.define("tagpath=72/2\ntype=byte_sequence\nname=Rest");
        context.define(
            "tagpath=73\ntype=fixed_offset\nname=A\narrayed=true\nfixed_offsets=\"1,0,1\",\"2,1,2\"");
        context.define("tagpath=73/1\ntype=8bit\nname=Key");
        context.define("tagpath=73/2\ntype=16bit\nname=Value");
        context.define(
            "tagpath=74\ntype=fixed_offset\nname=S\ncontext_vendor_id=4491\nfixed_offsets=\"1,0,2\"");
        context.define("tagpath=74/1\ntype=16bit\nname=Level\nvendor_id=4491");
    }

    /// Decodes the bytes into the store as an import does; the vendor stack must be back at one.
    void import(const std::string& hex) {
        const std::vector<uint8_t> bytes = test::hexBytes(hex);
        COptionInputContext input(bytes.data(), store.get());
        store->valueInput(bytes.data(), static_cast<uint32_t>(bytes.size()), &input);
        EXPECT_EQ(input.vendorStack().size(), 1u);
    }

    /// The store's bytes, written into a buffer that held 0xEE everywhere.
    std::string encode() {
        std::vector<uint8_t> buffer(1000, 0xEE);
        uint8_t* end = store->valueOutput(buffer.data(), static_cast<uint32_t>(buffer.size()), nullptr);
        return test::hexText(buffer.data(), static_cast<size_t>(end - buffer.data()), " ");
    }

    TreeContext context;
    CGeneralPtr<COption> store;
};

struct GoldenCase {
    std::string name;
    std::string text;
    std::string bytes;
};

class CFixedIOGolden : public CFixedIOTest, public testing::WithParamInterface<GoldenCase> {};

TEST_P(CFixedIOGolden, BytesAndTextReadBackToEachOther) {
    const GoldenCase& c = GetParam();
    store->string(c.text);
    EXPECT_EQ(encode(), c.bytes);

    store->clear();
    import(c.bytes);
    EXPECT_EQ(store->string(), c.text + "\n");
    EXPECT_EQ(encode(), c.bytes);
}

const GoldenCase kGoldenCases[] = {
    // Children come in ascending tag order, whatever order the layout lists them in.
    {"FieldsAtTheirOffsets", "option F = { Id = 1 }, { Port = 80 }", "46 06 00 00 00 01 00 50"},
    // The gap is zero, not what the buffer held before.
    {"GapIsZero", "option G = { X = 1 }, { Y = 2 }", "47 04 01 00 00 02"},
    {"LastFieldTakesTheRest", "option R = { K = 7 }, { Rest = AA-BB-CC }", "48 04 07 AA BB CC"},
    // Every record is written after the one before it, as it was read.
    {"RecordsFollowEachOther", "option A = { Key = 1 }, { Value = 5 }, { Key = 2 }, { Value = 6 }",
     "49 06 01 00 05 02 00 06"},
    {"ChildrenUnderTheContainersVendor", "option S = { Level = 300 }", "4A 02 01 2C"},
};
INSTANTIATE_TEST_SUITE_P(Layouts, CFixedIOGolden, testing::ValuesIn(kGoldenCases), test::CaseName());

TEST_F(CFixedIOTest, ANonArrayedValueReadsOneRecordAndStopsAtTheFurthestField) {
    CGeneralPtr<COption> container = context.create(70);
    const std::vector<uint8_t> bytes = test::hexBytes("00 00 00 01 00 50 FF FF");

    const uint8_t* end = container->valueInput(bytes.data(), 8, nullptr);

    EXPECT_EQ(end, bytes.data() + 6);
    EXPECT_EQ(container->string(), "{ Id = 1 }, { Port = 80 }");
}

TEST_F(CFixedIOTest, AFieldBeyondTheValueFailsTheWholeValue) {
    CGeneralPtr<COption> container = context.create(70);
    const std::vector<uint8_t> bytes = test::hexBytes("00 00 00 01 00");
    COptionInputContext input(nullptr, container.get());

    EXPECT_THROW_TEXT(container->valueInput(bytes.data(), 5, &input), "Cannot decode option 70.",
                      "Buffer is too short to represent this option. 6 bytes expected, 5 found.");
    EXPECT_EQ(input.vendorStack().size(), 1u);
    EXPECT_EQ(container->size(), 0u);
    // The count of a record cut off takes in the records before it.
    CGeneralPtr<COption> records = context.create(73);
    const std::vector<uint8_t> cut = test::hexBytes("01 00 02 03 00");
    EXPECT_THROW_TEXT(records->valueInput(cut.data(), 5, nullptr), "Cannot decode option 73.",
                      "Buffer is too short to represent this option. 6 bytes expected, 5 found.");
}

TEST_F(CFixedIOTest, ATruncatedFieldInAnImportIsKeptAsItsBytesAndItsSiblingsAreRead) {
    context.attachRecorder();
    import("46 05 00 00 00 01 00 47 04 01 00 00 02");

    EXPECT_EQ(store->string(), "option 70 = 00-00-00-01-00\noption G = { X = 1 }, { Y = 2 }\n");
    ASSERT_EQ(context.controller.recorder.lines.size(), 1u);
    EXPECT_NE(context.controller.recorder.lines[0].text.find("Cannot decode option 70."), std::string::npos);
}

TEST_F(CFixedIOTest, AValueTheFieldsDoNotCoverExactlyIsKeptAsItsBytes) {
    // Bytes after the furthest field, and a gap that is not zero, would not be written back.
    import("47 04 01 00 00 02 47 05 01 00 00 02 AA 47 04 01 BB 00 02");

    EXPECT_EQ(store->string(),
              "option G = { X = 1 }, { Y = 2 }\noption 71 = 01-00-00-02-AA\noption 71 = 01-BB-00-02\n");
    EXPECT_EQ(encode(), "47 04 01 00 00 02 47 05 01 00 00 02 AA 47 04 01 BB 00 02");
}

TEST_F(CFixedIOTest, AFieldBeyondTheSpaceIsRefusedBeforeAByteIsWritten) {
    CGeneralPtr<COption> container = context.create(70);
    container->string("{ Id = 1 }, { Port = 80 }");
    std::vector<uint8_t> buffer(8, 0xEE);

    EXPECT_THROW_TEXT(container->valueOutput(buffer.data(), 5, nullptr),
                      "Cannot output binary data for option 70.", "Output buffer is too small.");
    EXPECT_EQ(test::hexText(buffer.data(), buffer.size(), " "), "EE EE EE EE EE EE EE EE");
}

TEST_F(CFixedIOTest, AFieldOfTheRestBeyondTheSpaceIsRefused) {
    CGeneralPtr<COption> container = context.create(72);
    container->string("{ Rest = AA }");
    std::vector<uint8_t> buffer(4, 0xEE);

    EXPECT_THROW_TEXT(container->valueOutput(buffer.data(), 1, nullptr),
                      "Cannot output binary data for option 72.", "Output buffer is too small.");
    EXPECT_EQ(test::hexText(buffer.data(), buffer.size(), " "), "EE EE EE EE");
}

// A generator writes again in a larger buffer only what failed for lack of room: a value longer than its
// declared field fails whatever room follows.
TEST_F(CFixedIOTest, AValueLongerThanItsFieldIsNoLackOfRoom) {
    context.define("tagpath=75\ntype=fixed_offset\nname=N\nfixed_offsets=\"1,0,2\"");
    context.define("tagpath=75/1\ntype=32bit\nname=Wide");
    CGeneralPtr<COption> container = context.create(75);
    container->string("{ Wide = 1 }");
    std::vector<uint8_t> buffer(100);

    try {
        container->valueOutput(buffer.data(), static_cast<uint32_t>(buffer.size()), nullptr);
        ADD_FAILURE() << "written";
    } catch (CPktIOException& e) {
        EXPECT_EQ(e.message().text(), "Cannot output binary data for option 75/1.");
        EXPECT_FALSE(e.shortOfRoom());
    }
}

TEST_F(CFixedIOTest, AChildWithoutAFieldCannotBeWritten) {
    store->string("option F = { Id = 1 }, { Extra = 2 }");

    EXPECT_THROW_TEXT(encode(), "Cannot output option 70/9.", "No fixed offset for this option is defined.");
}

TEST_F(CFixedIOTest, ABracketedValueIsNoExpressionButTheFieldsOwnText) {
    EXPECT_THROW_TEXT(store->string("option F = { Port = 80 }, { Id = [1+2] }"),
                      "Cannot set value of option Id.", "'[1+2]' is not a number.");
    EXPECT_EQ(store->size(), 0u);
}

TEST_F(CFixedIOTest, AContainerWithoutChildrenWritesNothing) {
    store->string("option F = { }");

    EXPECT_EQ(store->string(), "option F = \n");
    EXPECT_EQ(encode(), "");
}

TEST_F(CFixedIOTest, JSONFormReadsBackToTheSameChildrenAndBytes) {
    store->string("option F = { Id = 1 }, { Port = 80 }");
    CGeneralPtr<COption> container = store->find(CTagPath(70), OPTION_UNKNOWN, 0);

    const std::string json = container->json();
    EXPECT_EQ(json,
              "{\"tagpath\": \"70/1\", \"name\": \"Id\", \"type\": \"32bit\", \"arrayed\": \"false\", "
              "\"vendorid\": \"0\", \"value\": [1]}, {\"tagpath\": \"70/2\", \"name\": \"Port\", \"type\": "
              "\"16bit\", \"arrayed\": \"false\", \"vendorid\": \"0\", \"value\": [80]}");
    CGeneralPtr<COption> copy = context.create(70);
    copy->json(json);
    EXPECT_EQ(copy->string(), "{ Id = 1 }, { Port = 80 }");
    std::vector<uint8_t> buffer(6);
    EXPECT_EQ(copy->valueOutput(buffer.data(), 6, nullptr), buffer.data() + 6);
    EXPECT_EQ(test::hexText(buffer.data(), buffer.size(), " "), "00 00 00 01 00 50");
}

} // namespace
} // namespace tav

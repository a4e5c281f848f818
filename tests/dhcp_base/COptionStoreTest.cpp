// COptionStoreTest.cpp - the document forms of the option store: text lines with removal and blocking,
// JSON, failures, and the round trip of a nested document through bytes, text and JSON.
#include "dhcp_base/COptionStore.h"

#include "TreeProtocol.h"
#include "dhcp_base/COptionInputContext.h"
#include "support/CaseName.h"
#include "support/ExpectException.h"
#include "support/HexBytes.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace tav {
namespace {

using test::TreeContext;

// Fixture whose context defines the option tree every test reads: top-level tags 0, 3, 4, 10, 18
// and 26, the container 24 with children down to 24/3/1, and container 43 whose children carry
// vendor id 4491.
class COptionStoreTest : public testing::Test {
protected:
    COptionStoreTest() {
        context.define("tagpath=0\ntype=control\nname=Pad");
        context.define("tagpath=3\ntype=8bit\nname=A");
        // Flags is arrayed, so one line can hold several values, as in "option Flags = 1, 2".
        context.define("tagpath=4\ntype=16bit\nname=Flags\narrayed=true");
        context.define("tagpath=10\ntype=byte_sequence\nname=Mac");
        context.define("tagpath=18\ntype=boolean\nname=On");
        // Flow and its subtree give the nested documents: 24/3 is itself a container, so Deep lies
        // two levels below the top at 24/3/1.
        context.define("tagpath=24\ntype=subencoded\nname=Flow");
        context.define("tagpath=24/1\ntype=8bit\nname=Ref");
        context.define("tagpath=24/2\ntype=32bit\nname=Max");
        context.define("tagpath=24/3\ntype=subencoded\nname=Nested");
        context.define("tagpath=24/3/1\ntype=64bit\nname=Deep");
        context.define("tagpath=24/4\ntype=string\nname=Label");
        context.define("tagpath=26\ntype=string\nname=Text");
        // The container names vendor 4491 as the context for its children, and each child is
        // defined under that vendor id; the round trip below reads and writes V with Level and
        // Blob inside it.
        context.define("tagpath=43\ntype=subencoded\nname=V\ncontext_vendor_id=4491");
        context.define("tagpath=43/1\ntype=16bit\nname=Level\nvendor_id=4491");
        context.define("tagpath=43/2\ntype=byte_sequence\nname=Blob\nvendor_id=4491");
    }

    // Each call gives a new, empty store named "docsis-options" whose text lines start with the
    // prefix "option ", owned by the returned pointer.
    CGeneralPtr<COption> fresh() {
        return CGeneralPtr<COption>(new COptionStore(&context, "docsis-options", "option "));
    }

    // Writes the store's values into a 65535-byte buffer and returns them as space-separated hex;
    // valueOutput returns the end of what it wrote, so end minus start is the byte count.
    std::string encode(COption& store) {
        std::vector<uint8_t> buffer(65535);
        uint8_t* end = store.valueOutput(buffer.data(), static_cast<uint32_t>(buffer.size()), nullptr);
        return test::hexText(buffer.data(), static_cast<size_t>(end - buffer.data()), " ");
    }

    // Turns the hex text into bytes and reads them into the store through an input context built
    // on the same buffer and store.
    void decode(COption& store, const std::string& hex) {
        const std::vector<uint8_t> bytes = test::hexBytes(hex);
        COptionInputContext input(bytes.data(), &store);
        store.valueInput(bytes.data(), static_cast<uint32_t>(bytes.size()), &input);
    }

    TreeContext context;
};

// removed reads A = 1, then "-option A" drops it and the later A = 2 is refused, leaving nothing.
// blocked has the removal first, so A = 2 is refused too, but "option a = 3" differs in case from
// the blocked name part, is still matched to A and is kept.
TEST_F(COptionStoreTest, ARemovalLineRemovesWhatWasReadAndBlocksTheSameNamePart) {
    CGeneralPtr<COption> removed = fresh();
    removed->string("option A = 1\n-option A\noption A = 2\n");
    CGeneralPtr<COption> blocked = fresh();
    blocked->string("-option A\noption A = 2\noption a = 3\n");

    EXPECT_EQ(removed->string(), "");
    EXPECT_EQ(blocked->string(), "option A = 3\n");
}

// Carriage returns, empty lines, leading blanks, blanks around '=' and a trailing tab all vanish,
// and the last line is read without a line end. Its first seven characters stand where the
// seven-character prefix "option " would be, so the name read is A.
TEST_F(COptionStoreTest, LinesReadAlikeWhateverTheirBlanksAndLineEnds) {
    CGeneralPtr<COption> store = fresh();
    store->string("option A=5\r\n\r\n   option Flags  =  1, 2\t\r\noption On = true\r\nxxxxxxxA = 6");

    EXPECT_EQ(store->string(), "option A = 5\noption Flags = 1, 2\noption On = true\noption A = 6\n");
}

// The reader stops at the first unknown name: A = 1 stays, and the A = 2 after Nope is never read.
TEST_F(COptionStoreTest, AnUnknownNameStopsTheReadingAndKeepsTheLinesBefore) {
    CGeneralPtr<COption> store = fresh();

    EXPECT_THROW_TEXT(store->string("option A = 1\noption Nope = 1\noption A = 2"),
                      "Cannot find tag for option named 'Nope', vendor id 0.",
                      "No option with this name/id exists.");
    EXPECT_EQ(store->string(), "option A = 1\n");
}

// With "option = 5" and "-option" nothing follows the prefix, so the whole text 'option' is taken
// as the name and refused like any unknown one.
TEST_F(COptionStoreTest, ANamePartNoLongerThanThePrefixIsACleanFailure) {
    CGeneralPtr<COption> store = fresh();

    EXPECT_THROW_TEXT(store->string("option = 5"), "Cannot find tag for option named 'option', vendor id 0.",
                      "No option with this name/id exists.");
    EXPECT_THROW_TEXT(store->string("-option"), "Cannot find tag for option named 'option', vendor id 0.",
                      "No option with this name/id exists.");
}

// The assignment operator returns false on failure and hands the error to the recorder as one
// logged line; the lines read before the failure stay in the store.
TEST_F(COptionStoreTest, AssignmentFromTextLogsItsFailureInsteadOfThrowing) {
    context.attachRecorder();
    CGeneralPtr<COption> store = fresh();

    EXPECT_FALSE(*store.get() = std::string("option A = 1\noption Nope = 1"));
    EXPECT_EQ(store->string(), "option A = 1\n");
    ASSERT_EQ(context.controller.recorder.lines.size(), 1u);
    EXPECT_NE(context.controller.recorder.lines[0].text.find("Cannot find tag for option named 'Nope'"),
              std::string::npos);
}

// Written JSON carries the protocol number and, for each option, its tag path, name, type, arrayed
// flag, vendor id and a value list.
TEST_F(COptionStoreTest, JSONFormIsExact) {
    CGeneralPtr<COption> store = fresh();
    store->string("option A = 5");

    EXPECT_EQ(store->json(),
              "{\"protocol\":4,\"data\":[{\"tagpath\": \"3\", \"name\": \"A\", \"type\": \"8bit\", "
              "\"arrayed\": \"false\", \"vendorid\": \"0\", \"value\": [5]}]}");
}

// A top-level entry may only carry vendor id 0, and a document without "data" is refused; an empty
// text reads without a throw and leaves the store empty.
TEST_F(COptionStoreTest, JSONRefusesTopLevelVendorsAndDocumentsWithoutData) {
    CGeneralPtr<COption> store = fresh();

    EXPECT_THROW_TEXT(store->json("{\"protocol\":4,\"data\":[{\"tagpath\": \"3\", \"vendorid\": \"4491\", "
                                  "\"value\": [5]}]}"),
                      "Cannot deserialize option 3 from json format.", "A top level vendor id must be '0'.");
    EXPECT_THROW_TEXT(store->json("{\"protocol\":4}"), "Cannot deserialize option store from json format.",
                      "No 'data' field is defined.");
    store->json("");
    EXPECT_EQ(store->size(), 0u);
}

// One JSON document with a tag path in the wrong place, and the message and reason its refusal
// must carry.
struct MisplacedPathCase {
    std::string name;
    std::string json;
    std::string message;
    std::string reason;
};

class COptionStoreMisplacedPath : public COptionStoreTest,
                                  public testing::WithParamInterface<MisplacedPathCase> {};

// A refused path must not be read as some other option: the store is still empty after the throw.
TEST_P(COptionStoreMisplacedPath, IsRefusedInsteadOfBecomingAnotherOption) {
    const MisplacedPathCase& c = GetParam();
    CGeneralPtr<COption> store = fresh();

    EXPECT_THROW_TEXT(store->json(c.json), c.message, c.reason);
    EXPECT_EQ(store->size(), 0u);
}

// Two cases put a two-tag path at the top, even one defined as 24/1; two put a path under
// container 24 that is not one of its direct children, the grandchild 24/3/1 or the top-level 3.
const MisplacedPathCase kMisplacedPaths[] = {
    {"ChildPathAtTheTop", R"({"data":[{"tagpath":"4/6","value":[0]}]})",
     "Cannot deserialize option 4/6 from json format.", "A top level tag path must hold exactly one tag."},
    {"DefinedChildPathAtTheTop", R"({"data":[{"tagpath":"24/1","value":[7]}]})",
     "Cannot deserialize option 24/1 from json format.", "A top level tag path must hold exactly one tag."},
    {"GrandchildInAContainer", R"({"data":[{"tagpath":"24","value":[{"tagpath":"24/3/1","value":[1]}]}]})",
     "Cannot deserialize option 24/3/1 from json format.",
     "The tag path does not lie directly below option 24."},
    {"TopLevelPathInAContainer", R"({"data":[{"tagpath":"24","value":[{"tagpath":"3","value":[1]}]}]})",
     "Cannot deserialize option 3 from json format.", "The tag path does not lie directly below option 24."},
};

INSTANTIATE_TEST_SUITE_P(Paths, COptionStoreMisplacedPath, testing::ValuesIn(kMisplacedPaths),
                         test::CaseName());

// One JSON document the reader must refuse, with the expected message and reason.
struct UnwritableCase {
    std::string name;
    std::string json;
    std::string message;
    std::string reason;
};

class COptionStoreUnwritableJSON : public COptionStoreTest,
                                   public testing::WithParamInterface<UnwritableCase> {};

// What the JSON reader accepts is written back the same; what would not be is refused on the first read
// and leaves the store as it was.
TEST_P(COptionStoreUnwritableJSON, IsRefusedOnTheFirstRead) {
    // The store holds A = 1 before the read so the test can see that it is unchanged after the
    // refused one.
    const UnwritableCase& c = GetParam();
    CGeneralPtr<COption> store = fresh();
    store->string("option A = 1");

    EXPECT_THROW_TEXT(store->json(c.json), c.message, c.reason);
    EXPECT_EQ(store->string(), "option A = 1\n");
}

// NUL bytes are refused inside an expression and inside a string; a value for control option 0 is
// refused; a missing tag path is named as '', and paths that are no plain number, such as x and
// 3x, fail as not being one tag.
const UnwritableCase kUnwritable[] = {
    {"NulInAnExpression",
     std::string(R"({"data":[{"tagpath":"3","value":["[$INT('555)") + '\0' + R"(')]"]}]})",
     "Cannot deserialize option 3 from json format.", "The value holds a NUL byte."},
    {"NulInAString", std::string(R"({"data":[{"tagpath":"26","value":["a)") + '\0' + R"(b"]}]})",
     "Cannot deserialize option 26 from json format.", "The value holds a NUL byte."},
    {"ValueForAControlOption", R"({"data":[{"tagpath":"0","value":[5]}]})",
     "Cannot set value '5' for control option 0.", "Control options cannot be assigned a value."},
    {"NoTagPath", R"({"data":[{"value":[5]}]})", "Cannot deserialize option '' from json format.",
     "A top level tag path must hold exactly one tag."},
    {"TagPathThatIsNoNumber", R"({"data":[{"tagpath":"x","value":[5]}]})",
     "Cannot deserialize option x from json format.", "A top level tag path must hold exactly one tag."},
    {"TagPathWithDigitsAndAWord", R"({"data":[{"tagpath":"3x","value":[5]}]})",
     "Cannot deserialize option 3x from json format.", "A top level tag path must hold exactly one tag."},
};
INSTANTIATE_TEST_SUITE_P(Values, COptionStoreUnwritableJSON, testing::ValuesIn(kUnwritable),
                         test::CaseName());

// One second line of a document and how the reader must list it when refused.
struct RefusedLineCase {
    std::string name;
    std::string line;
    /// The refused line as a document's reader lists it, "<option>: <reason>".
    std::string listed;
};

class COptionStoreRefusedLine : public COptionStoreTest,
                                public testing::WithParamInterface<RefusedLineCase> {};

// A name that names no option is listed as typed and in quotes, the prefix left out only where the line
// starts with it: the name the reader took, cut by the prefix's length, would read as a known option that
// does not exist. A refused tag is named as typed, a refused value by the option it was typed for.
TEST_P(COptionStoreRefusedLine, IsListedWithTheNameAsTyped) {
    const RefusedLineCase& c = GetParam();
    CGeneralPtr<COption> owner = fresh();
    // readDocument is called on the concrete store type, so the pointer is cast down first and the
    // test stops if the cast fails.
    auto* store = dynamic_cast<COptionStore*>(owner.get());
    ASSERT_NE(store, nullptr);

    EXPECT_THROW_TEXT(store->readDocument("option A = 1\n" + c.line, 1),
                      "Cannot read 1 line of the document:\nLine 2: " + c.listed, "");
    EXPECT_EQ(store->string(), "option A = 1\n");
}

// "option  Flags" keeps one blank after the prefix, so ' Flags' is the name; 0x100 is 256, one
// past what a 1-byte tag field holds; 4294967296 is 2^32, one above the largest 32-bit tag;
// "xxxxxxxA" loses seven characters to the prefix's length and names A, so its refused value is
// listed under A.
const RefusedLineCase kRefusedLines[] = {
    {"ShorterPrefix", "opt Flags = 1", "'opt Flags': No option with this name/id exists."},
    {"PrefixBehindAMark", "#option Flags = 1", "'#option Flags': No option with this name/id exists."},
    {"BlankAfterThePrefix", "option  Flags = 1", "' Flags': No option with this name/id exists."},
    {"UnknownName", "option Nope = 1", "'Nope': No option with this name/id exists."},
    {"NoLongerThanThePrefix", "option = 1", "'option': No option with this name/id exists."},
    {"RemovalOfAShorterPrefix", "-opt Flags", "'opt Flags': No option with this name/id exists."},
    {"TagBeyondItsField", "option 0x100 = AB", "0x100: Tag 256 does not fit the 1-byte tag field."},
    {"TagBeyondThirtyTwoBits", "option 4294967296 = AB",
     "4294967296: A tag is at most 4294967295 (0xFFFFFFFF)."},
    {"ValueOfANameCutByThePrefixsLength", "xxxxxxxA = x", "A: 'x' is not a number."},
};
INSTANTIATE_TEST_SUITE_P(Lines, COptionStoreRefusedLine, testing::ValuesIn(kRefusedLines), test::CaseName());

// Every kind of the document, in each of its notations, read from JSON writes the same JSON again.
TEST_F(COptionStoreTest, JSONReadWritesTheSameJSON) {
    // Eight entries in different notations: hex value 0x10, hex tag 0x4, a dashed byte sequence,
    // an escaped quote, an expression in brackets, a control option with an empty list, an
    // undefined tag 77 given type raw, and tag 3 twice.
    const std::string json =
        R"({"protocol":4,"data":[{"tagpath": "3", "value": [0x10]}, {"tagpath": "0x4", "value": [1, 65535]}, )"
        R"({"tagpath": "10", "value": [00-11-22]}, {"tagpath": "18", "value": [true]}, )"
        R"({"tagpath": "26", "value": ["a\"b"]}, {"tagpath": "3", "value": ["[1 + 2]"]}, )"
        R"({"tagpath": "0", "value": []}, {"tagpath": "77", "type": "raw", "value": [AB-CD]}]})";
    CGeneralPtr<COption> store = fresh();
    store->json(json);
    // Both entries for tag 3 are kept as separate options, so the count is 8.
    ASSERT_EQ(store->size(), 8u);

    // A second store reads the first one's JSON; equal JSON and equal text show that the written
    // form reads back unchanged.
    CGeneralPtr<COption> again = fresh();
    again->json(store->json());
    EXPECT_EQ(again->json(), store->json());
    EXPECT_EQ(again->string(), store->string());
}

TEST_F(COptionStoreTest, JSONOfTextsWithQuotesBracesAndBackslashesReadsBack) {
    // Strings hold escaped quotes, braces, brackets, backslashes and commas, at the top and inside
    // the container Flow, and none of these may be taken as a list or block delimiter.
    const std::string text = "option Text = \"a\\\"}\", \"{b]\", \"c\\\\d, e\"\n"
                             "option Flow = { Label = \"x\\\"}, {\\\"y\" }, { Ref = 1 }\n";
    CGeneralPtr<COption> store = fresh();
    store->string(text);
    // The text form must reproduce itself before JSON is tried.
    ASSERT_EQ(store->string(), text);

    CGeneralPtr<COption> fromJSON = fresh();
    fromJSON->json(store->json());
    EXPECT_EQ(fromJSON->string(), text);
    EXPECT_EQ(fromJSON->json(), store->json());
}

TEST_F(COptionStoreTest, NestedDocumentRoundTripsThroughBytesTextAndJSON) {
    // Covers 8-bit, arrayed 16-bit, byte sequence, boolean, the nested container Flow with the
    // 64-bit Deep two levels down, and the vendor container V.
    const std::string text =
        "option A = 5\n"
        "option Flags = 1, 65535\n"
        "option Mac = 00-11-22-AA-BB-CC\n"
        "option On = false\n"
        "option Flow = { Ref = 1 }, { Max = 4294967295 }, { Nested = { Deep = 81985529216486895 } }\n"
        "option V = { Level = 300 }, { Blob = 01-02 }\n";
    CGeneralPtr<COption> store = fresh();
    store->string(text);
    ASSERT_EQ(store->string(), text);

    const std::string bytes = encode(*store.get());
    // The expected encoding is fixed, so any change in the wire form of these options shows here.
    EXPECT_EQ(bytes, "03 01 05 04 04 00 01 FF FF 0A 06 00 11 22 AA BB CC 12 01 00 "
                     "18 15 01 01 01 02 04 FF FF FF FF 03 0A 01 08 01 23 45 67 89 AB CD EF "
                     "2B 08 01 02 01 2C 02 02 01 02");
    CGeneralPtr<COption> imported = fresh();
    // The extra bytes put before and after the encoding leave no trace in the text read back.
    decode(*imported.get(), "00 00 " + bytes + " FF 00 00");
    EXPECT_EQ(imported->string(), text);

    CGeneralPtr<COption> fromJSON = fresh();
    // JSON written from the decoded store is read into a third store, whose text and bytes must
    // match the originals.
    fromJSON->json(imported->json());
    EXPECT_EQ(fromJSON->string(), text);
    EXPECT_EQ(encode(*fromJSON.get()), bytes);
}

TEST_F(COptionStoreTest, ACloneIsADeepCopyUnderTheSameNameAndPrefix) {
    // This store is made through the context's option factory rather than fresh(), so the clone is
    // checked on a factory-made store.
    CGeneralPtr<COption> store = context.m_mediator.optionFactory()->createStore("docsis-options", "option ");
    store->string("option A = 5\noption Flow = { Nested = { Deep = 1 } }");

    // The clone is taken before the original loses tag 3, so the copy must still show A = 5
    // afterwards.
    CGeneralPtr<COption> copy = store->clone(&context, nullptr);
    store->erase(CTagPath(3), 0);

    EXPECT_EQ(copy->storeName(), "docsis-options");
    EXPECT_EQ(copy->attributes().name(), "Option Store");
    EXPECT_EQ(copy->string(), "option A = 5\noption Flow = { Nested = { Deep = 1 } }\n");
    // Finding the deep node in both stores and comparing addresses shows that the nested options
    // were copied, not shared.
    CGeneralPtr<COption> deep = copy->find(CTagPath("24/3/1"), OPTION_UNKNOWN, 0);
    EXPECT_EQ(COption::tagPath(deep.get()).string(), "24/3/1");
    EXPECT_NE(deep.get(), store->find(CTagPath("24/3/1"), OPTION_UNKNOWN, 0).get());
}

} // namespace
} // namespace tav

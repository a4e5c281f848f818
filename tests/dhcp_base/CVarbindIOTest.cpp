// CVarbindIOTest.cpp - SNMP binding options: BER bytes, every binding of a value, text and JSON forms.
#include "dhcp_base/CVarbindIO.h"

#include "FakeProtocol.h"
#include "dhcp_base/COptionKinds.h"
#include "dhcp_base/COptionOutputContext.h"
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

using test::decodeHex;
using test::encodeHex;
using test::FakeContext;
using test::makeOption;

CGeneralPtr<COption> makeVarbind(CDHCPContext* context) {
    return makeOption<CVarbindOption>(context, "tagpath=11\ntype=snmp_oid\nname=V");
}

const char kRouter[] = "1.3.6.1.2.1.1.5.0;string=router";
const char kRouterBer[] = "30 82 00 12 06 08 2B 06 01 02 01 01 05 00 04 06 72 6F 75 74 65 72";
const char kInteger[] = "1.3.6.1;integer=5";
const char kIntegerBer[] = "30 82 00 08 06 03 2B 06 01 02 01 05";

TEST(CVarbindIO, TextToBerAndBack) {
    FakeContext context;
    CGeneralPtr<COption> option = makeVarbind(&context);
    option->string(std::string(kRouter) + ", " + kInteger);

    const std::string bytes = std::string("0B 22 ") + kRouterBer + " " + kIntegerBer;
    EXPECT_EQ(encodeHex(*option), bytes);

    // Every binding of the value is read, not only the first.
    CGeneralPtr<COption> decoded = makeVarbind(&context);
    EXPECT_EQ(decodeHex(*decoded, bytes), test::hexBytes(bytes).size());
    EXPECT_EQ(decoded->string(), std::string(kRouter) + ", " + kInteger);
}

TEST(CVarbindIO, OptionWithoutBindingsIsAnEmptyTlv) {
    FakeContext context;
    CGeneralPtr<COption> option = makeVarbind(&context);

    EXPECT_EQ(encodeHex(*option), "0B 00");
}

TEST(CVarbindIO, TruncatedSecondBindingFailsKeepingTheFirst) {
    FakeContext context;
    CGeneralPtr<COption> option = makeVarbind(&context);
    const std::string bytes = std::string("0B 1C ") + kRouterBer + " 30 82 00 08 06 03";

    EXPECT_THROW(decodeHex(*option, bytes), CException);
    EXPECT_EQ(option->string(), kRouter);
}

TEST(CVarbindIO, JsonObjectsReadBack) {
    FakeContext context;
    CGeneralPtr<COption> option = makeVarbind(&context);
    option->string(kRouter);

    EXPECT_EQ(option->json(),
              "{\"oid\": \"1.3.6.1.2.1.1.5.0\", \"type\": \"string\", \"value\": \"router\"}");
    CGeneralPtr<COption> parsed = makeVarbind(&context);
    parsed->json(option->json() + ", " + option->json());
    EXPECT_EQ(parsed->string(), std::string(kRouter) + ", " + kRouter);
}

struct TextCase {
    std::string name;
    std::string value; // a string value
    std::string printed;
};

class CVarbindIOText : public testing::TestWithParam<TextCase> {};

// A value with a comma used to print a text that read back as two pieces, the second no binding.
TEST_P(CVarbindIOText, BindingReadsBackFromItsText) {
    const TextCase& c = GetParam();
    FakeContext context;
    CGeneralPtr<COption> option = makeVarbind(&context);
    option->storage<std::vector<CVarbind>>().push_back(
        CVarbind(CSnmpOid("1.3.6.1", '.'), CASNType("string"), CVariant(CVariantType::String, c.value)));

    EXPECT_EQ(option->string(), c.printed);
    CGeneralPtr<COption> parsed = makeVarbind(&context);
    parsed->string(option->string());
    ASSERT_EQ(parsed->size(), 1u);
    EXPECT_EQ(parsed->storage<std::vector<CVarbind>>()[0].value().string(), c.value);
    CGeneralPtr<COption> fromJson = makeVarbind(&context);
    fromJson->json(option->json());
    ASSERT_EQ(fromJson->size(), 1u);
    EXPECT_EQ(fromJson->storage<std::vector<CVarbind>>()[0].value().string(), c.value);
}

const TextCase kTextCases[] = {
    {"Plain", "router", "1.3.6.1;string=router"},
    {"Comma", "a,b", "\"1.3.6.1;string=a,b\""},
    // The value holds the bytes themselves; the quoted text escapes each backslash once.
    {"QuoteAndBackslash", "say \"hi\" \\\\o/", "\"1.3.6.1;string=say \\\"hi\\\" \\\\\\\\o/\""},
    {"Backslash", "C:\\dir", "\"1.3.6.1;string=C:\\\\dir\""},
    {"LineFeed", "a\nb", "\"1.3.6.1;string=a\\nb\""},
    // A brace would open or close a container's group, so the binding stands in quotes.
    {"OpeningBrace", "{", "\"1.3.6.1;string={\""},
    {"ClosingBrace", "}", "\"1.3.6.1;string=}\""},
    {"ClosingBraceLast", "a}", "\"1.3.6.1;string=a}\""},
    {"BraceInside", "x{y", "\"1.3.6.1;string=x{y\""},
    // Quotes and blanks at the ends are the value's own.
    {"UnpairedDoubleQuote", "5\"", "\"1.3.6.1;string=\\\"5\\\"\\\"\""},
    {"InDoubleQuotes", "\"a\"", "\"1.3.6.1;string=\\\"\\\"a\\\"\\\"\""},
    {"DoubledSingleQuotes", "''a''", "\"1.3.6.1;string=\\\"''a''\\\"\""},
    {"BlanksAtTheEnds", " a ", "\"1.3.6.1;string=\\\" a \\\"\""},
};

INSTANTIATE_TEST_SUITE_P(Values, CVarbindIOText, testing::ValuesIn(kTextCases), test::CaseName());

struct TypedCase {
    std::string name;
    std::string text;
    /// The string's BER bytes after the binding's object identifier 1.3.6.1.
    std::string value;
    /// The text the option prints, which reads back to the same bytes.
    std::string saved;
};

void PrintTo(const TypedCase& c, std::ostream* out) {
    *out << c.name;
}

class CVarbindIOTyped : public testing::TestWithParam<TypedCase> {};

// A quoted binding has its escapes resolved once, a bare one is taken as it stands; either way the
// string is written byte for byte, and the text the option saves opens as the same bytes.
TEST_P(CVarbindIOTyped, WritesTheStringExactlyAndSavesItSo) {
    const TypedCase& c = GetParam();
    FakeContext context;
    CGeneralPtr<COption> option = makeVarbind(&context);
    option->string(c.text);
    // The TLV, the binding's SEQUENCE and its object identifier ahead of the string.
    const auto count = static_cast<uint8_t>(test::hexBytes(c.value).size());
    const uint8_t lengths[] = {static_cast<uint8_t>(count + 9), static_cast<uint8_t>(count + 5)};
    EXPECT_EQ(encodeHex(*option), "0B " + test::hexText(lengths, 1) + " 30 82 00 " +
                                      test::hexText(lengths + 1, 1) + " 06 03 2B 06 01 " + c.value);
    EXPECT_EQ(option->string(), c.saved);
    CGeneralPtr<COption> reopened = makeVarbind(&context);
    reopened->string(option->string());
    EXPECT_EQ(encodeHex(*reopened), encodeHex(*option));
}

const TypedCase kTypedCases[] = {
    {"EscapedZeroByte", "\"1.3.6.1;string=a\\x00b\"", "04 03 61 00 62", "\"1.3.6.1;string=a\\x00b\""},
    {"EscapedZeroByteFirst", "\"1.3.6.1;string=\\x00abc\"", "04 04 00 61 62 63",
     "\"1.3.6.1;string=\\x00abc\""},
    {"EscapedZeroByteLast", "\"1.3.6.1;string=a\\x00\"", "04 02 61 00", "\"1.3.6.1;string=a\\x00\""},
    {"TrailingSingleQuote", "1.3.6.1;string=it'", "04 03 69 74 27", "\"1.3.6.1;string=\\\"it'\\\"\""},
    {"LeadingSingleQuote", "1.3.6.1;string='a", "04 02 27 61", "\"1.3.6.1;string=\\\"'a\\\"\""},
    {"DoubledSingleQuotes", "1.3.6.1;string=''a''", "04 05 27 27 61 27 27",
     "\"1.3.6.1;string=\\\"''a''\\\"\""},
    {"EscapedDoubleQuoteLast", "\"1.3.6.1;string=5\\\"\"", "04 02 35 22", "\"1.3.6.1;string=\\\"5\\\"\\\"\""},
    {"QuotedBlanks", "\"1.3.6.1;string= a \"", "04 03 20 61 20", "\"1.3.6.1;string=\\\" a \\\"\""},
    {"BareBackslash", "1.3.6.1;string=C:\\dir", "04 06 43 3A 5C 64 69 72", "\"1.3.6.1;string=C:\\\\dir\""},
    {"BareEscapeAsItStands", "1.3.6.1;string=a\\x41b", "04 06 61 5C 78 34 31 62",
     "\"1.3.6.1;string=a\\\\x41b\""},
    {"QuotedEscapeReadOnce", "\"1.3.6.1;string=a\\x5Cnb\"", "04 04 61 5C 6E 62",
     "\"1.3.6.1;string=a\\\\nb\""},
    {"QuotedBrace", "\"1.3.6.1;string=}\"", "04 01 7D", "\"1.3.6.1;string=}\""},
    {"BareBraces", "1.3.6.1;string=x{y", "04 03 78 7B 79", "\"1.3.6.1;string=x{y\""},
    {"HighByte", "\"1.3.6.1;string=\\xC3\\xA9\"", "04 02 C3 A9", "\"1.3.6.1;string=\\xC3\\xA9\""},
};
INSTANTIATE_TEST_SUITE_P(Texts, CVarbindIOTyped, testing::ValuesIn(kTypedCases), test::CaseName());

// An escape is read once, in quotes only: one that is none is refused there, naming itself.
TEST(CVarbindIO, QuotedEscapeThatIsNoneIsRefused) {
    FakeContext context;
    CGeneralPtr<COption> option = makeVarbind(&context);
    EXPECT_THROW_TEXT(
        option->string("\"1.3.6.1;string=a\\qb\""),
        "Cannot set varbind option V with text '\"1.3.6.1;string=a\\qb\"'.",
        "Escape '\\q' is not valid; the escapes are \\\\, \\\", \\n, \\r and \\x with two hex digits.");
    EXPECT_EQ(option->size(), 0u);
}

struct FormCase {
    std::string name;
    std::string text;
    /// The width of the option's own length field.
    uint32_t lengthWidth;
    /// Further definition lines.
    std::string extra;
    /// Whether the output context asks for the shortest form (as a file that does not fit otherwise).
    bool shortest;
    /// The room the TLV is written in.
    uint32_t room;
    std::string bytes;
};

void PrintTo(const FormCase& c, std::ostream* out) {
    *out << c.name;
}

class CVarbindIOForm : public testing::TestWithParam<FormCase> {};

// A binding keeps its long form unless that makes its TLV longer than one piece of its length field, or
// the output context asks for the shortest form; only what no form keeps in one piece is split, in the
// shortest form.
TEST_P(CVarbindIOForm, LongUnlessOnlyTheShortestFitsOnePiece) {
    const FormCase& c = GetParam();
    FakeContext context;
    CGeneralPtr<COption> option = makeOption<CVarbindOption>(
        &context, "tagpath=11\ntype=snmp_oid\nname=V\nlen_width=" + std::to_string(c.lengthWidth) + c.extra);
    option->string(c.text);
    COptionOutputContext output(option.get());
    output.setShortestSnmpForms(c.shortest);
    std::vector<uint8_t> buffer(c.room);
    const uint8_t* end = option->fullOutput(buffer.data(), c.room, &output);
    EXPECT_EQ(test::hexText(buffer.data(), static_cast<size_t>(end - buffer.data()), " "), c.bytes);
}

std::string letters(size_t count) {
    return test::hexText(std::vector<uint8_t>(count, 0x61).data(), count, " ");
}

const std::string kSysName = "1.3.6.1.2.1.1.5.0;string=";
const std::string kSysNameBer = "06 08 2B 06 01 02 01 01 05 00";
const FormCase kFormCases[] = {
    {"LongWhereItFits", kRouter, 1, "", false, 100, std::string("0B 16 ") + kRouterBer},
    {"ShortestWhereTheContextAsks", std::string(kRouter) + ", " + kInteger, 1, "", true, 100,
     "0B 1E 30 12 06 08 2B 06 01 02 01 01 05 00 04 06 72 6F 75 74 65 72 30 08 06 03 2B 06 01 02 01 05"},
    // The writer needs the room of the long form first; the shortest form needs only its own.
    {"ShortestInTheRoomItNeeds", kRouter, 1, "", true, 2 + 20,
     "0B 14 30 12 06 08 2B 06 01 02 01 01 05 00 04 06 72 6F 75 74 65 72"},
    {"ShortestWhereOnlyItFitsOnePiece", kSysName + std::string(238, 'a'), 1, "", false, 600,
     "0B FE 30 81 FB " + kSysNameBer + " 04 81 EE " + letters(238)},
    {"ShortestAndSplitWhereNoFormFitsOnePiece", kSysName + std::string(239, 'a'), 1, "", false, 600,
     "0B FE 30 81 FC " + kSysNameBer + " 04 81 EF " + letters(238) + " 0B 01 61"},
    {"LongUnderATwoByteLength", kSysName + std::string(238, 'a'), 2, "", false, 600,
     "0B 00 FF 30 82 00 FB " + kSysNameBer + " 04 81 EE " + letters(238)},
    // The long form fits one piece of the length alone, not beside the type field.
    {"ShortestWhereOnlyItFitsBesideTheTypeField", kSysName + std::string(237, 'a'), 1,
     "\noutput_type_encoding_value=7", false, 600,
     "0B FE 07 30 81 FA " + kSysNameBer + " 04 81 ED " + letters(237)},
};
INSTANTIATE_TEST_SUITE_P(Forms, CVarbindIOForm, testing::ValuesIn(kFormCases), test::CaseName());

struct RoomCase {
    std::string name;
    std::string text;
    uint32_t room;
    std::string reason;
};

void PrintTo(const RoomCase& c, std::ostream* out) {
    *out << c.name;
}

class CVarbindIORoom : public testing::TestWithParam<RoomCase> {};

// A binding that does not fit the room left (a file that would outgrow its size), or that no BER length
// can hold, is refused by the option, which names itself; the BER writer alone said "Invalid length."
TEST_P(CVarbindIORoom, BindingThatCannotBeWrittenNamesTheOption) {
    FakeContext context;
    CGeneralPtr<COption> option = makeVarbind(&context);
    option->string(GetParam().text);

    EXPECT_THROW_TEXT(encodeHex(*option, GetParam().room), "Cannot output binary data for option 11.",
                      GetParam().reason);
    // A generator tells a file that outgrows its size from a value it cannot write by this mark.
    try {
        encodeHex(*option, GetParam().room);
        ADD_FAILURE() << "written";
    } catch (CPktIOException& e) {
        EXPECT_TRUE(e.shortOfRoom());
    } catch (CException&) {
        ADD_FAILURE() << "not a codec failure";
    }
}

const char kTooSmall[] = "Output buffer is too small.";
const RoomCase kRoomCases[] = {
    {"ShortOfItsHeader", kRouter, 10, kTooSmall},
    {"OneByteShort", kRouter, 2 + 21, kTooSmall},
    {"SecondBindingShort", std::string(kRouter) + ", " + kInteger, 2 + 22 + 6, kTooSmall},
    {"LongValueShortOfItsLengthField", "1.3.6.1;string=" + std::string(300, 'x'), 2 + 4 + 5 + 2, kTooSmall},
};
INSTANTIATE_TEST_SUITE_P(Rooms, CVarbindIORoom, testing::ValuesIn(kRoomCases), test::CaseName());

TEST(CVarbindIO, PieceThatIsNoBindingThrowsKeepingTheBindingsBefore) {
    FakeContext context;
    CGeneralPtr<COption> option = makeVarbind(&context);

    // Among several bindings the refusal names the piece: a comma in a string typed without quotes
    // starts another binding, which the whole text would not show.
    EXPECT_THROW_TEXT(option->string(std::string(kRouter) + ", 1.3.6.1;nosuchtype=1"),
                      "Cannot set varbind option V with text '1.3.6.1;nosuchtype=1'.",
                      "Varbind '1.3.6.1;nosuchtype=1' is not valid; use the format 'oid;type=value' (a comma "
                      "starts another binding: one whose value holds a comma goes in double quotes).");
    EXPECT_THROW_TEXT(option->string("1.3.6.1=0x10"), "Cannot set varbind option V with text '1.3.6.1=0x10'.",
                      "Varbind is not valid; use the format 'oid;type=value'.");
    EXPECT_THROW_TEXT(option->string("1.3.6.1;integer"),
                      "Cannot set varbind option V with text '1.3.6.1;integer'.",
                      "Varbind is not valid; use the format 'oid;type=value'.");
    EXPECT_EQ(option->string(), kRouter);

    CGeneralPtr<COption> rack = makeVarbind(&context);
    EXPECT_THROW_TEXT(rack->string("1.3.6.1;string=Rack 4, Shelf 2"),
                      "Cannot set varbind option V with text 'Shelf 2'.",
                      "Varbind 'Shelf 2' is not valid; use the format 'oid;type=value' (a comma starts "
                      "another binding: one whose value holds a comma goes in double quotes).");
    EXPECT_EQ(rack->string(), "1.3.6.1;string=Rack 4");
}

// A piece of the form is refused for its own reason, the reader's, not for the form it has.
TEST(CVarbindIO, PieceOfTheFormGivesItsReadersReason) {
    FakeContext context;
    CGeneralPtr<COption> option = makeVarbind(&context);
    std::string arcs = "1.3";
    for (int i = 2; i < 101; ++i)
        arcs += ".1";
    const std::string deep = arcs + ";integer=1";
    EXPECT_THROW_TEXT(option->string(std::string(kRouter) + ", " + deep),
                      "Cannot set varbind option V with text '" + deep + "'.",
                      "Object identifier '" + arcs + "' has 101 arcs; at most 100 are written.");
    EXPECT_THROW_TEXT(option->string("1.3.6.1;integer=0x10"),
                      "Cannot set varbind option V with text '1.3.6.1;integer=0x10'.",
                      "Value '0x10' is not a decimal number: SNMP values are read in decimal.");
    EXPECT_THROW_TEXT(option->string("1.3.6.1;ipaddress=10.0.0.300"),
                      "Cannot set varbind option V with text '1.3.6.1;ipaddress=10.0.0.300'.",
                      "Value '10.0.0.300' is not an ip address.");
    // A number beyond 64 bits is one its type cannot hold; a type without a written form is refused as
    // such, before its value.
    EXPECT_THROW_TEXT(
        option->string("1.3.6.1;integer=-18446744073709551616"),
        "Cannot set varbind option V with text '1.3.6.1;integer=-18446744073709551616'.",
        "Value -18446744073709551616 does not fit SNMP type 'integer', which holds -2147483648 to "
        "2147483647.");
    EXPECT_THROW_TEXT(option->string("1.3.6.1;counter64=18446744073709551616"),
                      "Cannot set varbind option V with text '1.3.6.1;counter64=18446744073709551616'.",
                      "Cannot encode varbind. SNMP variable type 'counter64' is not supported.");
    // The identifier is read first, as it is written first.
    EXPECT_THROW_TEXT(option->string("iso.3;integer=0x10"),
                      "Cannot set varbind option V with text 'iso.3;integer=0x10'.",
                      "Arc 'iso' of object identifier 'iso.3' is not a number.");
    EXPECT_EQ(option->string(), kRouter);
}

struct UnwrittenTypeCase {
    std::string name;
    std::string text;
    /// The type as the refusal names it.
    std::string typed;
};

class CVarbindIOUnwrittenType : public testing::TestWithParam<UnwrittenTypeCase> {};

// A type without a written form is refused by the name it was typed as, whether its value reads or not:
// an alias or another letter case names the same tag, and the user looks for the word they wrote.
TEST_P(CVarbindIOUnwrittenType, IsRefusedByTheNameTyped) {
    const UnwrittenTypeCase& c = GetParam();
    FakeContext context;
    CGeneralPtr<COption> option = makeVarbind(&context);
    EXPECT_THROW_TEXT(option->string(c.text), "Cannot set varbind option V with text '" + c.text + "'.",
                      "Cannot encode varbind. SNMP variable type '" + c.typed + "' is not supported.");
    EXPECT_EQ(option->size(), 0u);
}

const UnwrittenTypeCase kUnwrittenTypeCases[] = {
    {"AliasWithAValueOfItsType", "1.3.6.1;8bit=05", "8bit"},
    {"AliasWithAValueThatIsNone", "1.3.6.1;8bit=5", "8bit"},
    {"OtherAliasOfTheSameTag", "1.3.6.1;long_len=01", "long_len"},
    {"TheTagsOwnName", "1.3.6.1;context=01", "context"},
    {"AliasOfTheUniversalTag", "1.3.6.1;primitive=01", "primitive"},
    {"NameInCapitals", "1.3.6.1;COUNTER64=1", "COUNTER64"},
    {"NameInCapitalsWithANumberBeyond64Bits", "1.3.6.1;Counter64=18446744073709551616", "Counter64"},
};

INSTANTIATE_TEST_SUITE_P(Types, CVarbindIOUnwrittenType, testing::ValuesIn(kUnwrittenTypeCases),
                         test::CaseName());

// What the writer would change or could not write is refused when the text is read, in either form.
TEST(CVarbindIO, BindingTheWriterCannotWriteAsReadIsRefused) {
    FakeContext context;
    CGeneralPtr<COption> option = makeVarbind(&context);
    EXPECT_THROW_TEXT(
        option->json("{\"oid\": \"1.3.6.1.4294967296\", \"type\": \"integer\", \"value\": \"1\"}"),
        "Cannot set varbind option V with text '1'.",
        "Arc 4294967296 of object identifier '1.3.6.1.4294967296' is beyond 4294967295.");
    EXPECT_THROW_TEXT(option->json("{\"oid\": \"1.3.6.1\", \"type\": \"counter64\", \"value\": \"1\"}"),
                      "Cannot set varbind option V with text '1'.",
                      "Cannot encode varbind. SNMP variable type 'counter64' is not supported.");
    EXPECT_THROW_TEXT(option->json("{\"oid\": \"1.3.6.1\", \"type\": \"8bit\", \"value\": \"05\"}"),
                      "Cannot set varbind option V with text '05'.",
                      "Cannot encode varbind. SNMP variable type '8bit' is not supported.");
    const std::string longValue = "1.3.6.1;string=" + std::string(65536, 'x');
    EXPECT_THROW_TEXT(option->string(longValue), "Cannot set varbind option V with text '" + longValue + "'.",
                      "Failed to encode ASN.1 header length. Invalid length.");
    EXPECT_EQ(option->size(), 0u);
}

struct SameBindingsCase {
    std::string name;
    std::string first;
    std::string second;
    bool same;
};

void PrintTo(const SameBindingsCase& c, std::ostream* out) {
    *out << c.name;
}

class CVarbindIOSameBindings : public testing::TestWithParam<SameBindingsCase> {};

TEST_P(CVarbindIOSameBindings, CompareObjectsTypesAndValuesNotTheirBerForm) {
    const std::vector<uint8_t> first = test::hexBytes(GetParam().first);
    const std::vector<uint8_t> second = test::hexBytes(GetParam().second);
    EXPECT_EQ(CVarbindIO::sameBindings(first.data(), static_cast<uint32_t>(first.size()), second.data(),
                                       static_cast<uint32_t>(second.size())),
              GetParam().same);
    EXPECT_EQ(CVarbindIO::sameBindings(second.data(), static_cast<uint32_t>(second.size()), first.data(),
                                       static_cast<uint32_t>(first.size())),
              GetParam().same);
}

const SameBindingsCase kSameBindingsCases[] = {
    {"ShortAndLongLengthForms", "30 12 06 08 2B 06 01 02 01 01 05 00 04 06 72 6F 75 74 65 72", kRouterBer,
     true},
    {"PaddedInteger", "30 0E 06 08 2B 06 01 02 01 01 05 00 02 02 00 05",
     "30 82 00 0D 06 08 2B 06 01 02 01 01 05 00 02 01 05", true},
    {"PaddedNegativeInteger", "30 0E 06 08 2B 06 01 02 01 01 05 00 02 02 FF FB",
     "30 0D 06 08 2B 06 01 02 01 01 05 00 02 01 FB", true},
    {"UnsignedWithLeadingZeros", "30 10 06 08 2B 06 01 02 01 01 05 00 42 04 00 00 00 80",
     "30 0E 06 08 2B 06 01 02 01 01 05 00 42 02 00 80", true},
    {"OtherValue", "30 0D 06 08 2B 06 01 02 01 01 05 00 02 01 05",
     "30 0D 06 08 2B 06 01 02 01 01 05 00 02 01 06", false},
    {"OtherType", "30 0D 06 08 2B 06 01 02 01 01 05 00 02 01 05",
     "30 0D 06 08 2B 06 01 02 01 01 05 00 41 01 05", false},
    {"OtherObject", "30 0D 06 08 2B 06 01 02 01 01 05 00 02 01 05",
     "30 0D 06 08 2B 06 01 02 01 01 06 00 02 01 05", false},
    {"BytesAfterTheValueInsideTheBinding", "30 0E 06 08 2B 06 01 02 01 01 05 00 02 01 05 AA",
     "30 0D 06 08 2B 06 01 02 01 01 05 00 02 01 05", false},
    {"BytesAfterTheBinding", "30 0D 06 08 2B 06 01 02 01 01 05 00 02 01 05 AA",
     "30 0D 06 08 2B 06 01 02 01 01 05 00 02 01 05", false},
    {"LengthBeyondTheBytes", "30 0E 06 08 2B 06 01 02 01 01 05 00 02 01 05",
     "30 0E 06 08 2B 06 01 02 01 01 05 00 02 01 05", false},
};
INSTANTIATE_TEST_SUITE_P(Bindings, CVarbindIOSameBindings, testing::ValuesIn(kSameBindingsCases),
                         test::CaseName());

} // namespace
} // namespace tav

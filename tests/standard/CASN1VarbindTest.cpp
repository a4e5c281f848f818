// CASN1VarbindTest.cpp - the varbind codec of CASN1: golden bindings, round trips and refused input.
#include "standard/CASN1.h"
#include "standard/CVarbind.h"

#include "support/CaseName.h"
#include "support/ExpectException.h"
#include "support/HexBytes.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {

using tav::CASN1;
using tav::CVarbind;
using tav::test::hexBytes;
using tav::test::hexText;

// Checks the varbind codec of CASN1 in both directions. encode writes a CVarbind through
// CASN1::output into a 2048-octet buffer and turns the written span into spaced hex. decode turns
// hex into a heap vector, reads it with CASN1::input and expects the whole input to be consumed.
// The binding table drives a round trip from text to octets, back to text and to octets again. The
// refusal tables and the single tests check what input, output and snmp_build_var_op throw,
// matching message and reason with EXPECT_THROW_TEXT. Each golden binding here is a SEQUENCE whose
// length is written in the two-octet long form, 30 82 followed by the count.
std::string encode(const CVarbind& varbind) {
    CASN1 asn;
    uint8_t buffer[2048];
    uint8_t* end = asn.output(buffer, sizeof buffer, varbind);
    return hexText(buffer, static_cast<size_t>(end - buffer), " ");
}

CVarbind decode(const std::string& hex) {
    CASN1 asn;
    // Exactly the input's size on the heap, so a read past its end is caught.
    const std::vector<uint8_t> bytes = hexBytes(hex);
    CVarbind varbind;
    const uint8_t* end = asn.input(bytes.data(), bytes.size(), varbind);
    // The returned pointer must sit just past the last octet, so a decoder that stops early fails
    // here, and so does one that leaves trailing octets unread.
    EXPECT_EQ(end, bytes.data() + bytes.size());
    return varbind;
}

// One golden case. text is the binding as CVarbind parses it, octets is the encoder's exact
// output, and readBack is the text form of the decoded binding, which may name another type than
// text did.
struct BindingCase {
    const char* name;
    std::string text;
    std::string octets;
    std::string readBack;
};

// Worked layout of the first case: 30 82 00 0D is a SEQUENCE of 13 octets. 06 08 and eight octets
// are the name, where 2B packs the first two arcs as 1*40+3. 02 01 FF is INTEGER -1 in one octet,
// and 2+8+3 gives the 13. A uinteger is written under tag 42, the one gauge reads back as. A
// string with a zero octet and an IPv6 address both read back as byte_sequence.
const BindingCase kBindings[] = {
    {"IntegerMinusOne", "1.3.6.1.2.1.1.5.0;integer=-1", "30 82 00 0D 06 08 2B 06 01 02 01 01 05 00 02 01 FF",
     "1.3.6.1.2.1.1.5.0;integer=-1"},
    {"UIntegerReadsAsGauge", "1.3.6.1;uinteger=7", "30 82 00 08 06 03 2B 06 01 42 01 07", "1.3.6.1;gauge=7"},
    // Counter32 and Gauge32 of 2^31 and more take five octets and read back unsigned.
    {"GaugeMax", "1.3.6.1;gauge=4294967295", "30 82 00 0C 06 03 2B 06 01 42 05 00 FF FF FF FF",
     "1.3.6.1;gauge=4294967295"},
    {"CounterMax", "1.3.6.1;counter=4294967295", "30 82 00 0C 06 03 2B 06 01 41 05 00 FF FF FF FF",
     "1.3.6.1;counter=4294967295"},
    {"CounterHalf", "1.3.6.1;counter=2147483648", "30 82 00 0C 06 03 2B 06 01 41 05 00 80 00 00 00",
     "1.3.6.1;counter=2147483648"},
    {"TimeTicks", "1.3.6.1;timeticks=100", "30 82 00 08 06 03 2B 06 01 43 01 64", "1.3.6.1;timeticks=100"},
    {"String", "1.3.6.1;string=ab", "30 82 00 09 06 03 2B 06 01 04 02 61 62", "1.3.6.1;string=ab"},
    // The text form of a binding has no escapes: a backslash is the octet 5C, whatever follows it.
    {"Backslash", "1.3.6.1;string=a\\b", "30 82 00 0A 06 03 2B 06 01 04 03 61 5C 62", "1.3.6.1;string=a\\b"},
    {"TwoBackslashes", "1.3.6.1;string=a\\\\b", "30 82 00 0B 06 03 2B 06 01 04 04 61 5C 5C 62",
     "1.3.6.1;string=a\\\\b"},
    {"HexEscapeIsText", "1.3.6.1;string=a\\x41b", "30 82 00 0D 06 03 2B 06 01 04 06 61 5C 78 34 31 62",
     "1.3.6.1;string=a\\x41b"},
    {"ZeroByte", std::string("1.3.6.1;string=a\0b", 18), "30 82 00 0A 06 03 2B 06 01 04 03 61 00 62",
     "1.3.6.1;byte_sequence=61-00-62"},
    {"ZeroByteFirst", std::string("1.3.6.1;string=\0abc", 19), "30 82 00 0B 06 03 2B 06 01 04 04 00 61 62 63",
     "1.3.6.1;byte_sequence=00-61-62-63"},
    // Blanks and quotes at the ends are data, read and decoded alike; the text form quotes them.
    {"BlanksAndQuotesAreData", "1.3.6.1;string= ''x'' ",
     "30 82 00 0E 06 03 2B 06 01 04 07 20 27 27 78 27 27 20", "1.3.6.1;string=\" ''x'' \""},
    {"TrailingQuoteIsData", "1.3.6.1;string=it'", "30 82 00 0A 06 03 2B 06 01 04 03 69 74 27",
     "1.3.6.1;string=\"it'\""},
    {"LeadingQuoteIsData", "1.3.6.1;string='a", "30 82 00 09 06 03 2B 06 01 04 02 27 61",
     "1.3.6.1;string=\"'a\""},
    {"DoubledSingleQuotesAreData", "1.3.6.1;string=''a''", "30 82 00 0C 06 03 2B 06 01 04 05 27 27 61 27 27",
     "1.3.6.1;string=\"''a''\""},
    {"UnpairedDoubleQuoteIsData", "1.3.6.1;string=5\"", "30 82 00 09 06 03 2B 06 01 04 02 35 22",
     "1.3.6.1;string=\"5\"\""},
    {"Braces", "1.3.6.1;string=x{y}", "30 82 00 0B 06 03 2B 06 01 04 04 78 7B 79 7D", "1.3.6.1;string=x{y}"},
    {"LeadingBlank", "1.3.6.1;string=\" router\"", "30 82 00 0E 06 03 2B 06 01 04 07 20 72 6F 75 74 65 72",
     "1.3.6.1;string=\" router\""},
    {"QuotesAtBothEnds", "1.3.6.1;string=\"\"a\"\"", "30 82 00 0A 06 03 2B 06 01 04 03 22 61 22",
     "1.3.6.1;string=\"\"a\"\""},
    {"TrailingSingleQuote", "1.3.6.1;string=\"ab'\"", "30 82 00 0A 06 03 2B 06 01 04 03 61 62 27",
     "1.3.6.1;string=\"ab'\""},
    {"EmptyString", "1.3.6.1;string=", "30 82 00 07 06 03 2B 06 01 04 00", "1.3.6.1;string="},
    {"OneByteSequence", "1.3.6.1.2.1.1.5.0;byte_sequence=01",
     "30 82 00 0D 06 08 2B 06 01 02 01 01 05 00 04 01 01", "1.3.6.1.2.1.1.5.0;byte_sequence=01"},
    {"LineFeed", "1.3.6.1;string=a\nb", "30 82 00 0A 06 03 2B 06 01 04 03 61 0A 62", "1.3.6.1;string=a\nb"},
    {"ByteSequence", "1.3.6.1;byte_sequence=01-02", "30 82 00 09 06 03 2B 06 01 04 02 01 02",
     "1.3.6.1;byte_sequence=01-02"},
    {"ObjectId", "1.3.6.1;object_id=1.3.6.1.4.1.4491",
     "30 82 00 0E 06 03 2B 06 01 06 07 2B 06 01 04 01 A3 0B", "1.3.6.1;object_id=1.3.6.1.4.1.4491"},
    {"IpV4", "1.3.6.1;ipaddress=10.0.0.1", "30 82 00 0B 06 03 2B 06 01 40 04 0A 00 00 01",
     "1.3.6.1;ipaddress=10.0.0.1"},
    {"IpV6ReadsAsOctetString", "1.3.6.1;ipaddress=::1",
     "30 82 00 17 06 03 2B 06 01 04 10 00 00 00 00 00 00 00 00 00 00 00 00 00 00 00 01",
     "1.3.6.1;byte_sequence=00-00-00-00-00-00-00-00-00-00-00-00-00-00-00-01"},
};

// Parameterised over kBindings; CaseName is passed as the generator of the instance names.
class VarbindBindings : public ::testing::TestWithParam<BindingCase> {};

// Also the property a saved boot file relies on: decode -> text -> parse -> encode gives the same octets.
TEST_P(VarbindBindings, EncodeDecodeAndEncodeAgain) {
    const CVarbind varbind(GetParam().text);
    EXPECT_EQ(encode(varbind), GetParam().octets);
    const CVarbind back = decode(GetParam().octets);
    EXPECT_EQ(back.string(), GetParam().readBack);
    // Re-encoding the decoded binding proves decoding kept both value and type; a five-octet gauge
    // 00 FF FF FF FF, for example, comes back with its leading zero.
    EXPECT_EQ(encode(back), GetParam().octets);
    // Parsing the read-back text must give the same text and the same octets, so every quoted or
    // byte_sequence form that string() chooses is one the parser reads back unchanged.
    const CVarbind reopened(back.string());
    EXPECT_EQ(reopened.string(), back.string());
    EXPECT_EQ(encode(reopened), GetParam().octets);
}

INSTANTIATE_TEST_SUITE_P(CASN1, VarbindBindings, ::testing::ValuesIn(kBindings), tav::test::CaseName());

TEST(CASN1, WritesThePacketCableHashBinding) {
    tav::CHexStore digest;
    digest.append(static_cast<unsigned char>(0xAB), 20);
    // Arc 4491 is written as A3 0B in base 128 (35*128+11 = 4491), so the name takes 13 octets (06
    // 0D). The 20-octet value adds 04 14, the SEQUENCE holds 2+13+2+20 = 37 = 0x25 octets, and the
    // header brings the total to 41.
    const CVarbind varbind(tav::CSnmpOid("1.3.6.1.4.1.4491.2.2.1.1.2.7", '.'), tav::CASNType(4),
                           tav::CVariant(digest));
    const std::string octets = encode(varbind);
    // 62 characters are the first 21 octets in spaced hex (21*3-1); the digest octets themselves
    // are checked only through the total size.
    EXPECT_EQ(octets.substr(0, 62), "30 82 00 25 06 0D 2B 06 01 04 01 A3 0B 02 02 01 01 02 07 04 14");
    EXPECT_EQ(hexBytes(octets).size(), 41u);
}

TEST(CASN1, DecodesFromIntegerTypesAndNames) {
    // The empty name 06 00 prints as 0, and FF 7F is the two's complement of -129, which needs two
    // octets because it lies below -128.
    EXPECT_EQ(decode("30 82 00 06 06 00 02 02 FF 7F").string(), "0;integer=-129");
    // A Gauge32 in the minimal signed form of an earlier writer still reads as its unsigned value.
    EXPECT_EQ(decode("30 82 00 07 06 01 2B 42 02 00 FF").string(), "1.3;gauge=255");
}

// A digit map of several kilobytes is an ordinary value: the binding's length bounds a string, no
// buffer of the decoder does.
TEST(CASN1, ReadsOctetStringsAsLongAsTheBindingHolds) {
    // 0x2009 = 8201 octets of SEQUENCE: five for the name 06 03 2B 06 01, four for the string
    // header 04 82 20 00 (long-form length 0x2000), and 8192 for the data.
    std::string ok = "30 82 20 09 06 03 2B 06 01 04 82 20 00";
    for (int i = 0; i < 8192; ++i)
        ok += " 41";
    EXPECT_EQ(decode(ok).value().string().size(), 8192u);
    // This SEQUENCE of 0x409 = 1033 octets matches the input, but the string claims 0x401 = 1025
    // octets where only 1024 follow, so the string overruns its binding.
    std::string cutOff = "30 82 04 09 06 03 2B 06 01 04 82 04 01";
    for (int i = 0; i < 1024; ++i)
        cutOff += " 41";
    EXPECT_THROW_TEXT(decode(cutOff), "Failed to decode ASN.1 object of type 'header'.", "Malformed buffer.");
}

// A decode that must throw; message and reason are the two texts EXPECT_THROW_TEXT compares.
struct Refused {
    const char* name;
    std::string octets;
    const char* message;
    const char* reason;
};

// The cases fail at different layers. Counter64 (46) is a known type the decoder refuses, and 07
// is refused by CASNType itself. 31 is a SET where a SEQUENCE is required, 04 puts an OCTET STRING
// where the name must be an OID, and five octets match no address length.
const Refused kRefusedInput[] = {
    {"Counter64", "30 82 00 08 06 01 2B 46 03 01 02 03", "Cannot decode varbind.",
     "ASN variable type 'counter64' is not supported."},
    {"TypeOutsideTable", "30 82 00 06 06 01 2B 07 01 00", "Cannot set snmp value type.",
     "Invalid or unknown value '7'."},
    {"NotASequence", "31 82 00 06 06 01 2B 02 01 00", "Failed to decode ASN.1 header.", "Unexpected type."},
    {"NameNotAnOid", "30 82 00 06 04 01 2B 02 01 00", "Failed to decode SNMP variable binding.",
     "Unsupported type."},
    // The value may not reach beyond the SEQUENCE, even when the input goes on.
    {"ValueBeyondSequence", "30 82 00 05 06 01 2B 02 02 00 01 FF",
     "Failed to decode ASN.1 object of type 'header'.", "Malformed buffer."},
    {"SequenceBeyondInput", "30 82 00 09 06 01 2B 02 01 00",
     "Failed to decode ASN.1 object of type 'header'.", "Malformed buffer."},
    {"IpAddressOfFiveOctets", "30 82 00 0A 06 01 2B 40 05 01 02 03 04 05", "Illegal operation.",
     "Address length does not match any known address type."},
};

class VarbindRefusedInput : public ::testing::TestWithParam<Refused> {};

TEST_P(VarbindRefusedInput, Throws) {
    EXPECT_THROW_TEXT(decode(GetParam().octets), GetParam().message, GetParam().reason);
}

INSTANTIATE_TEST_SUITE_P(CASN1, VarbindRefusedInput, ::testing::ValuesIn(kRefusedInput),
                         tav::test::CaseName());

TEST(CASN1, EveryTruncationOfABindingIsRefused) {
    const std::vector<uint8_t> whole = hexBytes("30 82 00 0E 06 03 2B 06 01 06 07 2B 06 01 04 01 A3 0B");
    // Each prefix of 1 to 17 of the 18 octets is cut inside a header, a length or the content, and
    // every one must give the same reason; starting at 1 leaves out the empty input.
    for (size_t length = 1; length < whole.size(); ++length) {
        // A separate vector of exactly length octets, so the decoder has no octet past the cut to
        // fall back on.
        const std::vector<uint8_t> prefix(whole.begin(), whole.begin() + static_cast<long>(length));
        CASN1 asn;
        CVarbind varbind;
        auto e = tav::test::catchException([&] { asn.input(prefix.data(), prefix.size(), varbind); });
        EXPECT_EQ(e.reason().format(), "Malformed buffer.") << "prefix of " << length << " octets";
    }
}

TEST(CASN1, BuildingWithoutSpaceThrows) {
    CASN1 asn;
    uint8_t buffer[64];
    const CVarbind varbind("1.3.6.1.2.1.1.5.0;integer=-1");
    // The integer=-1 binding needs 17 octets, 4 of SEQUENCE header and 13 of content. With 3 the
    // SEQUENCE header does not fit; with 16 only the INTEGER's last octet is missing; 17 fits
    // exactly. The message therefore tells which part ran out of space.
    EXPECT_THROW_TEXT(asn.output(buffer, 3, varbind), "Failed to encode SNMP variable binding.",
                      "Malformed buffer.");
    EXPECT_THROW_TEXT(asn.output(buffer, 16, varbind), "Failed to encode ASN.1 object of type 'integer'.",
                      "Malformed buffer.");
    EXPECT_EQ(asn.output(buffer, 17, varbind) - buffer, 17);
}

struct FormCase {
    const char* name;
    int tag;
    /// A binding of the type in the text form, for a type the encoder writes; empty for one it refuses.
    std::string written;
};

class VarbindTypeForm : public ::testing::TestWithParam<FormCase> {};

// writes() answers for output: a type it names is written, every other is refused whatever the value,
// so that a reader can refuse the type before it reads the value.
TEST_P(VarbindTypeForm, WritesIsWhatOutputWrites) {
    const FormCase& c = GetParam();
    // writes() must be true exactly for the tags that have a written text in kForms: 2, 4, 6, 64
    // to 67 and 71.
    EXPECT_EQ(CASN1::writes(static_cast<uint8_t>(c.tag)), !c.written.empty());
    if (!c.written.empty()) {
        EXPECT_FALSE(encode(CVarbind(c.written)).empty());
        return;
    }
    const tav::CASNType type(c.tag);
    // 5LL makes an integer variant; for a tag outside writes() any value is refused, and the
    // reason carries the type's printed name.
    EXPECT_THROW_TEXT(encode(CVarbind(tav::CSnmpOid("1.3.6.1", '.'), type, tav::CVariant(5LL))),
                      "Cannot encode varbind.",
                      "SNMP variable type '" + type.string() + "' is not supported.");
}

// Tags 72 and 75 have no name, yet building the CASNType for them succeeds, so the refusal tested
// for them comes from the encoder.
const FormCase kForms[] = {
    {"Universal", 0, ""},
    {"Boolean", 1, ""},
    {"Integer", 2, "1.3.6.1;integer=5"},
    {"BitString", 3, ""},
    {"OctetString", 4, "1.3.6.1;string=a"},
    {"Null", 5, ""},
    {"ObjectId", 6, "1.3.6.1;object_id=1.3.6"},
    {"Sequence", 16, ""},
    {"Set", 17, ""},
    {"ExtensionId", 31, ""},
    {"Constructor", 32, ""},
    {"IpAddress", 64, "1.3.6.1;ipaddress=10.0.0.1"},
    {"Counter", 65, "1.3.6.1;counter=5"},
    {"Gauge", 66, "1.3.6.1;gauge=5"},
    {"TimeTicks", 67, "1.3.6.1;timeticks=5"},
    {"Opaque", 68, ""},
    {"Nsap", 69, ""},
    {"Counter64", 70, ""},
    {"UInteger", 71, "1.3.6.1;uinteger=5"},
    {"Tag72", 72, ""},
    {"Tag75", 75, ""},
    {"Context", 128, ""},
    {"Private", 192, ""},
};

INSTANTIATE_TEST_SUITE_P(CASN1, VarbindTypeForm, ::testing::ValuesIn(kForms), tav::test::CaseName());

TEST(CASN1, RefusesValuesItCannotEncode) {
    const tav::CSnmpOid oid("1.3.6.1", '.');
    // Tag 4 with an integer variant: the OCTET STRING writer takes only string or byte sequence
    // variants.
    EXPECT_THROW_TEXT(encode(CVarbind(oid, tav::CASNType(4), tav::CVariant(5LL))),
                      "Cannot encode octet_string varbind from variant type 'integer'.",
                      "Data type must be 'string' or 'byte sequence'.");
    // output refuses NULL (5) even with an empty variant, while snmp_build_var_op below writes a
    // NULL value.
    EXPECT_THROW_TEXT(encode(CVarbind(oid, tav::CASNType(5), tav::CVariant())), "Cannot encode varbind.",
                      "SNMP variable type 'null' is not supported.");
    const CVariantType text(CVariantType::String);
    // For tag 64 a text variant is read as an address; text that is no address is refused.
    EXPECT_THROW_TEXT(encode(CVarbind(oid, tav::CASNType(64), tav::CVariant(text, "router"))),
                      "Cannot encode variant type 'string' as an ip address.",
                      "Address type cannot be deduced from value 'router'.");
    // An address held as text is still written as an address.
    EXPECT_EQ(encode(CVarbind(oid, tav::CASNType(64), tav::CVariant(text, "10.0.0.1"))),
              "30 82 00 0B 06 03 2B 06 01 40 04 0A 00 00 01");
}

struct BuildValueCase {
    const char* name;
    uint8_t type;
    size_t valueLength; // the caller's buffer is exactly this long; 0 passes no buffer at all
    const char* message;
    const char* reason;
};

class VarbindBuildValueChecked : public testing::TestWithParam<BuildValueCase> {};

// The value length is checked before the value is read: the buffer is exactly as long as the caller
// says, on the heap, so any read past it is caught.
TEST_P(VarbindBuildValueChecked, RefusesBeforeReading) {
    const BuildValueCase& c = GetParam();
    CASN1 asn;
    uint8_t out[64];
    size_t space = sizeof out;
    const uint32_t name[] = {1, 3, 6, 1};
    const size_t nameLength = 4;
    // Filled with 01 octets; shrink_to_fit asks that the capacity not exceed the length, so no
    // spare heap lies past the value.
    std::vector<uint8_t> value(c.valueLength, 0x01);
    value.shrink_to_fit();
    const void* data = c.valueLength == 0 ? nullptr : value.data();
    // The four-arc name is valid and its length is passed by pointer; only the value's size is
    // wrong, so the throw names the value's encoder and the width it needs.
    EXPECT_THROW_TEXT(asn.snmp_build_var_op(out, name, &nameLength, c.type, c.valueLength, data, space),
                      c.message, c.reason);
}

// Each fixed-width type needs its exact width: 4 octets for integer, gauge and float, 8 for the
// 64-bit types and double. A zero length with no buffer gives the same size message, not an
// invalid value.
const BuildValueCase kBuildValueCases[] = {
    {"IntegerFromOneOctet", 0x02, 1, "Failed to encode ASN.1 signed integer.",
     "Source type 'integer' has size is 1, should be 4."},
    {"GaugeFromTwoOctets", 0x42, 2, "Failed to encode ASN.1 unsigned integer.",
     "Source type 'integer' has size is 2, should be 4."},
    {"Counter64FromFourOctets", 0x46, 4, "Failed to encode ASN.1 unsigned 64 bit integer.",
     "Source type 'integer' has size is 4, should be 8."},
    {"Integer64FromOneOctet", 0x7A, 1, "Failed to encode ASN.1 signed 64 bit integer.",
     "Source type 'integer' has size is 1, should be 8."},
    {"DoubleFromFourOctets", 0x79, 4, "Failed to encode ASN.1 double.",
     "Source type 'double' has size is 4, should be 8."},
    {"IntegerWithoutValue", 0x02, 0, "Failed to encode ASN.1 signed integer.",
     "Source type 'integer' has size is 0, should be 4."},
    {"FloatWithoutValue", 0x78, 0, "Failed to encode ASN.1 float.",
     "Source type 'float' has size is 0, should be 4."},
};

INSTANTIATE_TEST_SUITE_P(CASN1, VarbindBuildValueChecked, testing::ValuesIn(kBuildValueCases),
                         tav::test::CaseName());

TEST(CASN1, BuildingALengthWithoutValueThrows) {
    CASN1 asn;
    uint8_t out[64];
    size_t space = sizeof out;
    const uint32_t name[] = {1, 3};
    const size_t nameLength = 2;
    // A nonzero length with a null value is refused as an invalid value, both for a string (3) and
    // for an integer of the right width (4). So this check is separate from the width check.
    EXPECT_THROW_TEXT(asn.snmp_build_var_op(out, name, &nameLength, 0x04, 3, nullptr, space),
                      "Failed to encode SNMP variable binding.", "Invalid value.");
    EXPECT_THROW_TEXT(asn.snmp_build_var_op(out, name, &nameLength, 0x02, 4, nullptr, space),
                      "Failed to encode SNMP variable binding.", "Invalid value.");
    // NULL takes length 0 and no buffer: 05 00 follows the name 06 01 2B, five octets in all, in a
    // SEQUENCE written as 30 82 00 05.
    EXPECT_EQ(hexText(out,
                      static_cast<size_t>(
                          asn.snmp_build_var_op(out, name, &nameLength, 0x05, 0, nullptr, space) - out),
                      " "),
              "30 82 00 05 06 01 2B 05 00");
}

} // namespace

// CASN1Test.cpp - BER encoders and decoders: golden octets, round trips, and malformed input refused.
#include "standard/CASN1.h"

#include "support/CaseName.h"
#include "support/ExpectException.h"
#include "support/HexBytes.h"

#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

namespace {

using tav::CASN1;
using tav::test::hexBytes;
using tav::test::hexText;

using Builder = std::function<uint8_t*(CASN1&, uint8_t*, size_t&)>;

// One golden encoding. name becomes the test name through CaseName, build writes into the given
// buffer and reduces the given space, and octets is the expected output as spaced hex.
struct EncodeCase {
    const char* name;
    Builder build;
    const char* octets;
};

// Each helper passes a pointer to its value together with the value's size. The encoder checks
// that size against the type it expects, which is how IntWrongSize fails.
uint8_t* buildInt(CASN1& a, uint8_t* d, size_t& s, uint8_t type, int32_t v) {
    return a.asn_build_int(d, s, type, &v, sizeof v);
}
uint8_t* buildUnsigned(CASN1& a, uint8_t* d, size_t& s, uint8_t type, uint32_t v) {
    return a.asn_build_unsigned_int(d, s, type, &v, sizeof v);
}
// The arcs are taken by value so a braced list from the case table stays alive for the whole call.
uint8_t* buildOid(CASN1& a, uint8_t* d, size_t& s, std::vector<uint32_t> arcs) {
    return a.asn_build_objid(d, s, CASN1::kObjectId, arcs.data(), arcs.size());
}
uint8_t* buildLength(CASN1& a, uint8_t* d, size_t& s, uint32_t length) {
    return a.asn_build_length(d, s, length);
}

// Integers use the shortest two's complement form. 128 has its top bit set, so it needs a leading
// 00 (02 02 00 80), and -129 becomes FF 7F. Unsigned gauges get a leading 00 whenever the top bit
// is set, so 255 takes two octets and 0xFFFFFFFF takes five. Lengths up to 127 take one octet; 128
// to 255 take 81 plus one octet; up to 65535 take 82 plus two. An empty OID still writes a single
// 00, and the lone arc 2 encodes as 2*40 = 0x50.
const EncodeCase kEncodeCases[] = {
    {"IntZero", [](CASN1& a, uint8_t* d, size_t& s) { return buildInt(a, d, s, 2, 0); }, "02 01 00"},
    {"Int127", [](CASN1& a, uint8_t* d, size_t& s) { return buildInt(a, d, s, 2, 127); }, "02 01 7F"},
    {"Int128", [](CASN1& a, uint8_t* d, size_t& s) { return buildInt(a, d, s, 2, 128); }, "02 02 00 80"},
    {"IntMinusOne", [](CASN1& a, uint8_t* d, size_t& s) { return buildInt(a, d, s, 2, -1); }, "02 01 FF"},
    {"IntMinus129", [](CASN1& a, uint8_t* d, size_t& s) { return buildInt(a, d, s, 2, -129); },
     "02 02 FF 7F"},
    {"IntMin", [](CASN1& a, uint8_t* d, size_t& s) { return buildInt(a, d, s, 2, INT32_MIN); },
     "02 04 80 00 00 00"},
    {"GaugeZero", [](CASN1& a, uint8_t* d, size_t& s) { return buildUnsigned(a, d, s, 0x42, 0); },
     "42 01 00"},
    {"Gauge255", [](CASN1& a, uint8_t* d, size_t& s) { return buildUnsigned(a, d, s, 0x42, 255); },
     "42 02 00 FF"},
    {"GaugeMax", [](CASN1& a, uint8_t* d, size_t& s) { return buildUnsigned(a, d, s, 0x42, 0xFFFFFFFFu); },
     "42 05 00 FF FF FF FF"},
    {"Length127", [](CASN1& a, uint8_t* d, size_t& s) { return buildLength(a, d, s, 127); }, "7F"},
    {"Length128", [](CASN1& a, uint8_t* d, size_t& s) { return buildLength(a, d, s, 128); }, "81 80"},
    {"Length255", [](CASN1& a, uint8_t* d, size_t& s) { return buildLength(a, d, s, 255); }, "81 FF"},
    {"Length256", [](CASN1& a, uint8_t* d, size_t& s) { return buildLength(a, d, s, 256); }, "82 01 00"},
    {"Length65535", [](CASN1& a, uint8_t* d, size_t& s) { return buildLength(a, d, s, 65535); }, "82 FF FF"},
    {"Sequence", [](CASN1& a, uint8_t* d, size_t& s) { return a.asn_build_sequence(d, s, 0x30, 5); },
     "30 82 00 05"},
    // A SEQUENCE header is always written long, where the shortest form would be 81 C8.
    {"SequenceLongForm",
     [](CASN1& a, uint8_t* d, size_t& s) { return a.asn_build_sequence(d, s, 0x30, 200); }, "30 82 00 C8"},
    {"Null", [](CASN1& a, uint8_t* d, size_t& s) { return a.asn_build_null(d, s, 5); }, "05 00"},
    {"OidEmpty", [](CASN1& a, uint8_t* d, size_t& s) { return buildOid(a, d, s, {}); }, "06 01 00"},
    {"OidOneArc", [](CASN1& a, uint8_t* d, size_t& s) { return buildOid(a, d, s, {2}); }, "06 01 50"},
    {"Oid0Dot39",
     [](CASN1& a, uint8_t* d, size_t& s) {
         // The first two arcs share one octet as first*40+second: 0*40+39 = 39 = 0x27.
         return buildOid(a, d, s, {0, 39});
     },
     "06 01 27"},
    {"Oid2Dot40",
     [](CASN1& a, uint8_t* d, size_t& s) {
         // With first arc 2 the second may exceed 39: 2*40+40 = 120 = 0x78.
         return buildOid(a, d, s, {2, 40});
     },
     "06 01 78"},
    {"OidEnterprise",
     [](CASN1& a, uint8_t* d, size_t& s) {
         // 1.3 packs to 43 = 0x2B. 4491 is 35*128+11, so it becomes base-128 groups with the
         // continuation bit set on every group but the last: 0xA3 0x0B.
         return buildOid(a, d, s, {1, 3, 6, 1, 4, 1, 4491});
     },
     "06 07 2B 06 01 04 01 A3 0B"},
    {"OidLargestArc",
     [](CASN1& a, uint8_t* d, size_t& s) {
         // 0xFFFFFFFF splits into five 7-bit groups: the top four bits give 0x8F, three full
         // groups give FF, and the last group is 7F.
         return buildOid(a, d, s, {1, 3, 4294967295u});
     },
     "06 06 2B 8F FF FF FF 7F"},
    {"String",
     [](CASN1& a, uint8_t* d, size_t& s) { return a.asn_build_string(d, s, 4, (const uint8_t*)"ab", 2); },
     "04 02 61 62"},
    {"StringWithoutSource",
     [](CASN1& a, uint8_t* d, size_t& s) { return a.asn_build_string(d, s, 4, nullptr, 2); }, "04 02 00 00"},
    {"BitString",
     [](CASN1& a, uint8_t* d, size_t& s) {
         // The source octets are copied as given, including the leading 04.
         return a.asn_build_bitstring(d, s, 3, (const uint8_t*)"\x04\xF0", 2);
     },
     "03 02 04 F0"},
    {"Float",
     [](CASN1& a, uint8_t* d, size_t& s) {
         // A float is wrapped in Opaque (0x44). The inner header is 9F followed by the type
         // argument 0x78, then the inner length 4, then the big-endian IEEE octets of 1.0. The
         // outer length 7 is 3 header octets plus 4.
         float v = 1.0f;
         return a.asn_build_float(d, s, 0x78, &v, sizeof v);
     },
     "44 07 9F 78 04 3F 80 00 00"},
    {"Double",
     [](CASN1& a, uint8_t* d, size_t& s) {
         // -2.0 as a big-endian double is C0 followed by seven 00. The outer length 0x0B is 3
         // inner header octets plus 8.
         double v = -2.0;
         return a.asn_build_double(d, s, 0x79, &v, sizeof v);
     },
     "44 0B 9F 79 08 C0 00 00 00 00 00 00 00"},
    {"Counter64Plain",
     [](CASN1& a, uint8_t* d, size_t& s) {
         // Counter64 holds the high half first. Under tag 0x46 the value is written plainly, and
         // all ones needs a leading 00, giving 9 content octets.
         CASN1::Counter64 v{0xFFFFFFFFu, 0xFFFFFFFFu};
         return a.asn_build_unsigned_int64(d, s, 0x46, &v, sizeof v);
     },
     "46 09 00 FF FF FF FF FF FF FF FF"},
    {"UInteger64Wrapped",
     [](CASN1& a, uint8_t* d, size_t& s) {
         // Under tag 0x7B the value goes inside an Opaque. high=1, low=0 is 2^32, which takes five
         // octets (01 00 00 00 00), so the outer length is 3+5 = 8.
         CASN1::Counter64 v{1, 0};
         return a.asn_build_unsigned_int64(d, s, 0x7B, &v, sizeof v);
     },
     "44 08 9F 7B 05 01 00 00 00 00"},
    {"Integer64MinusOne",
     [](CASN1& a, uint8_t* d, size_t& s) {
         // The type argument 0 still produces the inner type 7A. All ones is -1, which shrinks to
         // the single octet FF.
         CASN1::Counter64 v{0xFFFFFFFFu, 0xFFFFFFFFu};
         return a.asn_build_signed_int64(d, s, 0, &v, sizeof v);
     },
     "44 04 9F 7A 01 FF"},
};

class ASN1Encoding : public ::testing::TestWithParam<EncodeCase> {};

TEST_P(ASN1Encoding, WritesGoldenOctets) {
    CASN1 asn;
    uint8_t buffer[64] = {};
    size_t space = sizeof buffer;
    // build returns the end of what it wrote. The space left must have dropped by exactly that
    // many octets.
    uint8_t* end = GetParam().build(asn, buffer, space);
    const size_t written = static_cast<size_t>(end - buffer);
    EXPECT_EQ(hexText(buffer, written, " "), GetParam().octets);
    EXPECT_EQ(space, sizeof buffer - written);
}

INSTANTIATE_TEST_SUITE_P(CASN1, ASN1Encoding, ::testing::ValuesIn(kEncodeCases), tav::test::CaseName());

// space is the room the encoder is told it has. The real buffer in the test is always larger, so
// any refusal comes from the encoder's own checks.
struct EncodeFailure {
    const char* name;
    Builder build;
    size_t space;
    const char* message;
    const char* reason;
};

// In this table, 128 needs four octets but only 3 are allowed; a zero space cannot hold a header;
// length 256 needs three octets; 65536 is refused even with ample room because it would need more
// than two length octets; and a sequence header always takes four octets, so 3 is too few.
const EncodeFailure kEncodeFailures[] = {
    {"IntWrongSize",
     [](CASN1& a, uint8_t* d, size_t& s) {
         int32_t v = 0;
         // The size 8 announced here does not match the 4-byte int32_t, so the encoder refuses
         // with both sizes in the reason.
         return a.asn_build_int(d, s, 2, &v, 8);
     },
     64, "Failed to encode ASN.1 signed integer.", "Source type 'integer' has size is 8, should be 4."},
    {"IntNoRoomForContents", [](CASN1& a, uint8_t* d, size_t& s) { return buildInt(a, d, s, 2, 128); }, 3,
     "Failed to encode ASN.1 object of type 'integer'.", "Malformed buffer."},
    {"HeaderNoRoom", [](CASN1& a, uint8_t* d, size_t& s) { return buildInt(a, d, s, 2, 1); }, 0,
     "Failed to encode ASN.1 header.", "Invalid length."},
    {"LengthNoRoom", [](CASN1& a, uint8_t* d, size_t& s) { return buildLength(a, d, s, 256); }, 2,
     "Failed to encode ASN.1 header length.", "Invalid length."},
    {"LengthTooLarge", [](CASN1& a, uint8_t* d, size_t& s) { return buildLength(a, d, s, 65536); }, 64,
     "Failed to encode ASN.1 header length.", "Invalid length."},
    {"SequenceNoRoom", [](CASN1& a, uint8_t* d, size_t& s) { return a.asn_build_sequence(d, s, 0x30, 1); }, 3,
     "Failed to encode ASN.1 sequence header.", "Invalid length."},
    {"OidFirstArcThree",
     [](CASN1& a, uint8_t* d, size_t& s) {
         // A first arc above 2 has no packed form.
         return buildOid(a, d, s, {3, 1});
     },
     64, "Failed to encode ASN.1 object id.", "Invalid sub-identifier."},
    {"Oid0Dot40",
     [](CASN1& a, uint8_t* d, size_t& s) {
         // With a first arc of 0 or 1 the second must stay below 40, as 0.39 in the golden table
         // does; 0.40 and 1.40 are refused.
         return buildOid(a, d, s, {0, 40});
     },
     64, "Failed to encode ASN.1 object id.", "Invalid sub-identifier."},
    {"Oid1Dot40",
     [](CASN1& a, uint8_t* d, size_t& s) {
         return buildOid(a, d, s, {1, 40});
     },
     64, "Failed to encode ASN.1 object id.", "Invalid sub-identifier."},
    {"OidFirstPairOverflows",
     [](CASN1& a, uint8_t* d, size_t& s) {
         // 2*40 plus 0xFFFFFFFF does not fit in 32 bits, so the packed first pair is refused.
         return buildOid(a, d, s, {2, 4294967295u});
     },
     64, "Failed to encode ASN.1 object id.", "Invalid sub-identifier."},
    {"Oid101Arcs",
     [](CASN1& a, uint8_t* d, size_t& s) { return buildOid(a, d, s, std::vector<uint32_t>(101, 1)); }, 512,
     "Failed to encode ASN.1 object id.", "Source object id length 101 is greater than max length 100."},
    {"OidNoRoom",
     [](CASN1& a, uint8_t* d, size_t& s) {
         return buildOid(a, d, s, {1, 3, 6, 1});
     },
     4, "Failed to encode ASN.1 object of type 'object_id'.", "Malformed buffer."},
    {"BitStringEmpty",
     [](CASN1& a, uint8_t* d, size_t& s) { return a.asn_build_bitstring(d, s, 3, (const uint8_t*)"", 0); },
     64, "Failed to encode ASN.1 object of type 'bitstring'.", "Invalid length."},
    {"BitStringNoSource",
     [](CASN1& a, uint8_t* d, size_t& s) { return a.asn_build_bitstring(d, s, 3, nullptr, 2); }, 64,
     "Failed to encode ASN.1 bitstring.", "Invalid value."},
    {"FloatNoRoom",
     [](CASN1& a, uint8_t* d, size_t& s) {
         // The wrapped float needs 9 octets and only 8 are allowed.
         float v = 1.0f;
         return a.asn_build_float(d, s, 0x78, &v, sizeof v);
     },
     8, "Failed to encode ASN.1 object of type 'float'.", "Malformed buffer."},
};

class ASN1EncodeFailures : public ::testing::TestWithParam<EncodeFailure> {};

TEST_P(ASN1EncodeFailures, Throw) {
    CASN1 asn;
    // 512 octets covers the largest space any failure case claims, including the 101-arc case.
    std::vector<uint8_t> buffer(512);
    size_t space = GetParam().space;
    EXPECT_THROW_TEXT(GetParam().build(asn, buffer.data(), space), GetParam().message, GetParam().reason);
}

INSTANTIATE_TEST_SUITE_P(CASN1, ASN1EncodeFailures, ::testing::ValuesIn(kEncodeFailures),
                         tav::test::CaseName());

// 100 arcs is the limit and is still accepted. The pair 1.1 packs into one octet and the other 98
// arcs take one octet each, so 99 content octets plus 06 and the length octet gives 101.
TEST(CASN1, OidOfHundredArcsEncodes) {
    CASN1 asn;
    std::vector<uint32_t> arcs(100, 1);
    uint8_t buffer[128];
    size_t space = sizeof buffer;
    EXPECT_EQ(asn.asn_build_objid(buffer, space, 6, arcs.data(), arcs.size()) - buffer, 101);
}

// 300 needs four octets in total (02 02 01 2C) but the space is only 2. The header check throws,
// and the exception names that check together with this instance.
TEST(CASN1, ReportsTheThrowingOperation) {
    CASN1 asn;
    uint8_t buffer[4];
    size_t space = 2;
    int32_t v = 300;
    const auto e = tav::test::catchException([&] { asn.asn_build_int(buffer, space, 2, &v, sizeof v); });
    EXPECT_EQ(e.origin(), "CASN1::_asn_build_header_check");
    EXPECT_EQ(e.module(), "standard");
    EXPECT_EQ(e.object(), &asn);
}

// The growable-buffer check takes the address of a buffer pointer and of a size. It needs both
// pointers non-null and the size at least the requested count: 8 fits, while 9 is refused as a
// malformed buffer.
TEST(CASN1, GrowableBufferCheckNeedsABufferOfTheNeededSize) {
    CASN1 asn;
    uint8_t storage[8];
    uint8_t* buffer = storage;
    uint8_t* missing = nullptr;
    const size_t size = sizeof storage;

    asn._asn_realloc_header_check("INTEGER", &buffer, &size, 8);
    EXPECT_THROW_TEXT(asn._asn_realloc_header_check("INTEGER", &missing, &size, 1),
                      "Failed to create ASN.1 header for object of type 'INTEGER'.", "Invalid buffer.");
    EXPECT_THROW_TEXT(asn._asn_realloc_header_check("INTEGER", nullptr, &size, 1),
                      "Failed to create ASN.1 header for object of type 'INTEGER'.", "Invalid buffer.");
    EXPECT_THROW_TEXT(asn._asn_realloc_header_check("INTEGER", &buffer, &size, 9),
                      "Failed to create ASN.1 header for object of type 'INTEGER'.", "Malformed buffer.");
}

// ---- Decoding ----

struct DecodeCase {
    const char* name;
    const char* input;
    std::function<std::string(CASN1&, const uint8_t*, size_t&)> decode;
    const char* expected;
    // For cases whose names start with Header or Packet this is the contents length left in the
    // remaining count; for every other case it is the number of octets consumed, as chosen in
    // ReadsGoldenOctets.
    size_t consumed;
};

// The decode helpers turn the value into text so every case can be compared as a string. The
// decoder reduces r by the octets it reads.
std::string decodeInt(CASN1& a, const uint8_t* d, size_t& r) {
    uint8_t type = 0;
    int32_t v = 0;
    a.asn_parse_int(d, r, &type, &v, sizeof v);
    return std::to_string(v);
}
std::string decodeUnsigned(CASN1& a, const uint8_t* d, size_t& r) {
    uint8_t type = 0;
    uint32_t v = 0;
    a.asn_parse_unsigned_int(d, r, &type, &v, sizeof v);
    return std::to_string(v);
}
// count goes in as the capacity of arcs and comes back as the number of arcs decoded; only those
// are printed, dot-separated.
std::string decodeOid(CASN1& a, const uint8_t* d, size_t& r, size_t capacity) {
    uint8_t type = 0;
    std::vector<uint32_t> arcs(capacity);
    size_t count = capacity;
    a.asn_parse_objid(d, r, &type, arcs.data(), &count);
    std::string text;
    for (size_t i = 0; i < count; ++i)
        text += (i ? "." : "") + std::to_string(arcs[i]);
    return text;
}
std::string decodeOid100(CASN1& a, const uint8_t* d, size_t& r) {
    return decodeOid(a, d, r, 100);
}
std::string decodeLength(CASN1& a, const uint8_t* d, size_t& r) {
    uint32_t length = 0;
    // The returned pointer marks the end of the length octets, and the helper subtracts their
    // number from r itself so the consumed count covers them.
    const uint8_t* end = a.asn_parse_length(d, r, &length);
    r -= static_cast<size_t>(end - d);
    return std::to_string(length);
}
// The result is formatted as type@offset+length. The offset is where the contents start, and the
// length is what the parser leaves in r. For an Opaque that begins with 9F, the type and offset
// reported are those of the inner element.
std::string decodeHeader(CASN1& a, const uint8_t* d, size_t& r) {
    uint8_t type = 0;
    const uint8_t* contents = a._asn_parse_header(d, r, &type);
    return hexText(&type, 1) + "@" + std::to_string(contents - d) + "+" + std::to_string(r);
}
std::string decodeSigned64(CASN1& a, const uint8_t* d, size_t& r) {
    uint8_t type = 0;
    CASN1::Counter64 v;
    a.asn_parse_signed_int64(d, r, &type, &v, sizeof v);
    // The high half is shifted up and joined with the low half, then read as signed, so all ones
    // prints as -1.
    return std::to_string(static_cast<int64_t>((uint64_t{v.high} << 32) | v.low));
}
std::string decodeUnsigned64(CASN1& a, const uint8_t* d, size_t& r) {
    uint8_t type = 0;
    CASN1::Counter64 v;
    a.asn_parse_unsigned_int64(d, r, &type, &v, sizeof v);
    return hexText(&type, 1) + ":" + std::to_string((uint64_t{v.high} << 32) | v.low);
}
std::string decodeFloat(CASN1& a, const uint8_t* d, size_t& r) {
    uint8_t type = 0;
    float v = 0;
    a.asn_parse_float(d, r, &type, &v, sizeof v);
    return hexText(&type, 1) + ":" + std::to_string(v);
}
std::string decodeDouble(CASN1& a, const uint8_t* d, size_t& r) {
    uint8_t type = 0;
    double v = 0;
    a.asn_parse_double(d, r, &type, &v, sizeof v);
    return hexText(&type, 1) + ":" + std::to_string(v);
}
std::string decodeString(CASN1& a, const uint8_t* d, size_t& r, size_t capacity) {
    uint8_t type = 0;
    // One spare octet past the capacity is allocated, and everything is prefilled with 0xEE. Only
    // the size octets the decoder reports are printed.
    std::vector<uint8_t> target(capacity + 1, 0xEE);
    size_t size = capacity;
    a.asn_parse_string(d, r, &type, target.data(), &size);
    return hexText(target.data(), size, " ");
}
std::string decodeString4(CASN1& a, const uint8_t* d, size_t& r) {
    return decodeString(a, d, r, 4);
}
std::string decodeBitString(CASN1& a, const uint8_t* d, size_t& r) {
    uint8_t type = 0;
    uint8_t target[4];
    size_t size = sizeof target;
    a.asn_parse_bitstring(d, r, &type, target, &size);
    return hexText(target, size, " ");
}
std::string decodeNull(CASN1& a, const uint8_t* d, size_t& r) {
    uint8_t type = 0;
    a.asn_parse_null(d, r, &type);
    return hexText(&type, 1);
}
std::string checkPacket(CASN1& a, const uint8_t* d, size_t& r) {
    // The result is the full element size: 30 05 gives 2+5 = 7, and 30 82 01 00 gives 4+256 = 260.
    return std::to_string(a.asn_check_packet(d, r));
}

// In this table, a single FF read as unsigned prints 4294967295, because the sign is extended
// across all 32 bits. An empty INTEGER reads as 0. A first OID octet splits at 40 and 80: 0x27 is
// 0.39, 0x28 is 1.0, 0x50 is 2.0 and 0x78 is 2.40. An empty OID yields the single arc 0, and a
// capacity of exactly four arcs still fits 1.3.6.1.
const DecodeCase kDecodeCases[] = {
    {"LengthShort", "7F", decodeLength, "127", 1},
    {"LengthFourOctets", "84 7F FF FF FF", decodeLength, "2147483647", 5},
    {"IntMinusOne", "02 01 FF", decodeInt, "-1", 3},
    {"Int128", "02 02 00 80", decodeInt, "128", 4},
    {"IntEmptyIsZero", "02 00", decodeInt, "0", 2},
    {"UnsignedFiveOctets", "42 05 00 FF FF FF FF", decodeUnsigned, "4294967295", 7},
    {"UnsignedOneOctetFF", "41 01 FF", decodeUnsigned, "4294967295", 3},
    {"OidEnterprise", "06 03 2B 06 01", decodeOid100, "1.3.6.1", 5},
    {"OidFirst0x50", "06 01 50", decodeOid100, "2.0", 3},
    {"OidFirst0x27", "06 01 27", decodeOid100, "0.39", 3},
    {"OidFirst0x28", "06 01 28", decodeOid100, "1.0", 3},
    {"Oid2Dot40", "06 01 78", decodeOid100, "2.40", 3},
    {"OidEmpty", "06 00", decodeOid100, "0", 2},
    {"OidLargestArc", "06 06 2B 8F FF FF FF 7F", decodeOid100, "1.3.4294967295", 8},
    {"OidCapacityFour", "06 03 2B 06 01",
     [](CASN1& a, const uint8_t* d, size_t& r) { return decodeOid(a, d, r, 4); }, "1.3.6.1", 5},
    {"HeaderPlain", "04 02 61 62 99", decodeHeader, "04@2+2", 2},
    {"HeaderOpaqueFloat", "44 07 9F 78 04 3F 80 00 00", decodeHeader, "78@5+4", 4},
    {"HeaderOtherOpaque", "44 02 01 02", decodeHeader, "44@2+2", 2},
    {"Signed64MinusOne", "44 04 9F 7A 01 FF", decodeSigned64, "-1", 6},
    {"Signed64Min", "44 0B 9F 7A 08 80 00 00 00 00 00 00 00", decodeSigned64, "-9223372036854775808", 13},
    {"Unsigned64Plain", "46 09 00 FF FF FF FF FF FF FF FF", decodeUnsigned64, "46:18446744073709551615", 11},
    {"Unsigned64Wrapped", "44 08 9F 7B 05 01 00 00 00 00", decodeUnsigned64, "7B:4294967296", 10},
    {"FloatWrapped", "44 07 9F 78 04 3F 80 00 00", decodeFloat, "78:1.000000", 9},
    {"FloatPlain", "78 04 C0 00 00 00", decodeFloat, "78:-2.000000", 6},
    {"DoubleWrapped", "44 0B 9F 79 08 C0 00 00 00 00 00 00 00", decodeDouble, "79:-2.000000", 13},
    {"StringAddsZero", "04 02 61 62", decodeString4, "61 62", 4},
    {"StringFillsTarget", "04 04 61 62 63 64", decodeString4, "61 62 63 64", 6},
    {"BitString", "03 02 04 F0", decodeBitString, "04 F0", 4},
    {"Null", "05 00", decodeNull, "05", 2},
    {"PacketShortForm", "30 05", checkPacket, "7", 2},
    {"PacketLongForm", "30 82 01 00", checkPacket, "260", 4},
};

class ASN1Decoding : public ::testing::TestWithParam<DecodeCase> {};

TEST_P(ASN1Decoding, ReadsGoldenOctets) {
    CASN1 asn;
    const auto bytes = hexBytes(GetParam().input);
    size_t remaining = bytes.size();
    EXPECT_EQ(GetParam().decode(asn, bytes.data(), remaining), GetParam().expected);
    // rfind with position 0 tests whether the name starts with the given prefix. This decides
    // whether consumed means the contents length left or the octets read.
    if (std::string(GetParam().name).rfind("Header", 0) == 0 ||
        std::string(GetParam().name).rfind("Packet", 0) == 0)
        EXPECT_EQ(remaining, GetParam().consumed) << "contents length";
    else
        EXPECT_EQ(bytes.size() - remaining, GetParam().consumed) << "octets consumed";
}

INSTANTIATE_TEST_SUITE_P(CASN1, ASN1Decoding, ::testing::ValuesIn(kDecodeCases), tav::test::CaseName());

struct DecodeFailure {
    const char* name;
    const char* input;
    std::function<std::string(CASN1&, const uint8_t*, size_t&)> decode;
    const char* message;
    const char* reason;
};

// In this table, a four-octet length with its top bit set is rejected as negative; five length
// octets and the indefinite form 80 are rejected; and a plain INTEGER (02) is refused where a
// wrapped signed 64-bit value is required.
const DecodeFailure kDecodeFailures[] = {
    {"LengthNegative", "84 80 00 00 00", decodeLength, "Failed to decode ASN.1 object length.",
     "Data length is negative."},
    {"LengthFiveOctets", "85 00 00 00 00 01", decodeLength, "Failed to decode ASN.1 object length.",
     "Data length larger than 4 is not supported."},
    {"LengthIndefinite", "80", decodeLength, "Failed to decode ASN.1 object length.",
     "Indefinite length is not supported."},
    // Length octets announced beyond the end of the data are never read.
    {"LengthOctetsMissing", "82 01", decodeLength, "Failed to decode ASN.1 object length.",
     "Malformed buffer."},
    {"LengthNothingLeft", "", decodeLength, "Failed to decode ASN.1 object length.", "Malformed buffer."},
    {"IntNothingLeft", "", decodeInt, "Failed to decode ASN.1 object of type 'integer'.",
     "Malformed buffer."},
    {"IntLengthMissing", "02", decodeInt, "Failed to decode ASN.1 object length.", "Malformed buffer."},
    {"IntContentsMissing", "02 04 01 02", decodeInt, "Failed to decode ASN.1 object of type 'integer'.",
     "Malformed buffer."},
    {"IntTooLong", "02 05 00 01 02 03 04", decodeInt, "Failed to decode ASN.1 signed integer.",
     "ASN.1 integer length 5 is greater than target integer length 4."},
    {"UnsignedFiveOctetsNotZero", "41 05 01 00 00 00 00", decodeUnsigned,
     "Failed to decode ASN.1 unsigned integer.",
     "ASN.1 integer length 5 is greater than target integer length 4."},
    {"OidCapacityThree", "06 03 2B 06 01",
     [](CASN1& a, const uint8_t* d, size_t& r) { return decodeOid(a, d, r, 3); },
     "Failed to decode ASN.1 object id.", "OID is too long."},
    {"OidUnfinished", "06 02 2B 86", decodeOid100, "Failed to decode ASN.1 object id.", "Syntax error."},
    {"OidArcAbove32Bits", "06 06 2B 90 80 80 80 00", decodeOid100, "Failed to decode ASN.1 object id.",
     "Invalid sub-identifier."},
    {"OidContentsMissing", "06 05 2B 06", decodeOid100, "Failed to decode ASN.1 object of type 'object_id'.",
     "Malformed buffer."},
    {"HeaderExtension", "1F 01 00", decodeHeader, "Failed to decode ASN.1 object id and length.",
     "ASN extension octets are not supported."},
    {"HeaderNothingLeft", "", decodeHeader, "Failed to decode ASN.1 object id and length.",
     "Malformed buffer."},
    {"HeaderContentsMissing", "04 03 61", decodeHeader, "Failed to decode ASN.1 object of type 'header'.",
     "Malformed buffer."},
    // The inner length of an Opaque must lie inside the Opaque's contents.
    {"HeaderOpaqueInnerLengthMissing", "44 02 9F 78", decodeHeader, "Failed to decode ASN.1 object length.",
     "Malformed buffer."},
    {"HeaderOpaqueInnerTooLong", "44 04 9F 78 05 00", decodeHeader,
     "Failed to decode ASN.1 object of type 'opaque header'.", "Malformed buffer."},
    {"StringTooLong", "04 05 61 62 63 64 65", decodeString4, "Failed to decode ASN.1 string.",
     "ASN.1 string length 5 is larger than target buffer length 4."},
    {"StringContentsMissing", "04 05 61", decodeString4, "Failed to decode ASN.1 object of type 'string'.",
     "Malformed buffer."},
    {"BitStringEmpty", "03 00", decodeBitString, "Failed to encode ASN.1 object of type 'bitstring'.",
     "Invalid length."},
    {"NullWithContents", "05 01 00", decodeNull, "Failed to decode ASN.1 null value.", "Value is malformed."},
    // The NULL's own check answers before the general length check; nothing past the end is read.
    {"NullLengthOneNothingPresent", "05 01", decodeNull, "Failed to decode ASN.1 null value.",
     "Value is malformed."},
    {"NullLengthFiveNothingPresent", "05 05", decodeNull, "Failed to decode ASN.1 null value.",
     "Value is malformed."},
    {"NullLongFormLengthNothingPresent", "05 81 7F", decodeNull, "Failed to decode ASN.1 null value.",
     "Value is malformed."},
    {"NullLengthMissing", "05", decodeNull, "Failed to decode ASN.1 object length.", "Malformed buffer."},
    {"FloatWrongLength", "44 07 01 02 03 04 05 06 07", decodeFloat, "Failed to decode ASN.1 float.",
     "ASN.1 float length 7 is larger than target float length 4."},
    {"FloatContentsMissing", "44 07 9F 78 04 3F", decodeFloat,
     "Failed to decode ASN.1 object of type 'float'.", "Malformed buffer."},
    {"DoubleWrongLength", "79 04 00 00 00 00", decodeDouble, "Failed to decode ASN.1 double.",
     "ASN.1 double length 4 is larger than target double length 8."},
    {"Signed64NotWrapped", "02 01 01", decodeSigned64, "Failed to decode ASN.1 signed 64 bit integer.",
     "Invalid type."},
    {"Unsigned64TooLong", "46 09 01 00 00 00 00 00 00 00 00", decodeUnsigned64,
     "Failed to decode ASN.1 unsigned 64 bit integer.",
     "ASN.1 integer length 9 is greater than target integer length 9."},
    {"PacketTooShort", "30", checkPacket, "Failed to parse ASN buffer.", "Invalid length."},
    {"PacketWrongType", "31 00", checkPacket, "Failed to parse ASN buffer.", "Wrong type."},
    {"PacketLengthOctetsMissing", "30 82 01", checkPacket, "Failed to parse ASN buffer.", "Invalid length."},
};

class ASN1DecodeFailures : public ::testing::TestWithParam<DecodeFailure> {};

TEST_P(ASN1DecodeFailures, Throw) {
    CASN1 asn;
    const auto bytes = hexBytes(GetParam().input);
    // A copy on the heap of exactly the input's size, so the sanitizer catches any read past its end.
    std::vector<uint8_t> exact(bytes);
    exact.shrink_to_fit();
    size_t remaining = exact.size();
    // An empty vector may return a null data(), so the empty cases pass a non-null pointer
    // together with a remaining count of zero.
    const uint8_t* data = exact.empty() ? reinterpret_cast<const uint8_t*>("") : exact.data();
    EXPECT_THROW_TEXT(GetParam().decode(asn, data, remaining), GetParam().message, GetParam().reason);
    // Even when decoding fails partway through, the caller's count must come back unchanged.
    EXPECT_EQ(remaining, exact.size()) << "a failing decoder leaves the count as it was";
}

INSTANTIATE_TEST_SUITE_P(CASN1, ASN1DecodeFailures, ::testing::ValuesIn(kDecodeFailures),
                         tav::test::CaseName());

// ---- Element headers, strict and lenient ----

struct HeaderCase {
    const char* name;
    const char* input;
    // Strict or Lenient, controlling whether contents may run past the bytes and whether an
    // indefinite length is accepted.
    CASN1::Headers mode;
    /// "identifier length after consumed", "identifier indefinite after consumed", or "refused".
    const char* expected;
};

// In this table, Strict refuses contents that run past the bytes and refuses the indefinite form.
// Lenient accepts both, but only for a constructed identifier such as 30; the primitive 04 with 80
// is refused. More than four length octets are refused in both modes, and so are lengths cut
// short.
const HeaderCase kHeaderCases[] = {
    {"ShortForm", "30 03 02 01 05", CASN1::Headers::Strict, "30 3 after 2"},
    {"LongFormOneOctet", "04 81 80", CASN1::Headers::Lenient, "04 128 after 3"},
    {"LongFormTwoOctets", "30 82 00 01 05", CASN1::Headers::Strict, "30 1 after 4"},
    {"LongFormThreeOctets", "30 83 00 00 01 05", CASN1::Headers::Strict, "30 1 after 5"},
    {"LongFormFourOctets", "30 84 00 00 00 01 05", CASN1::Headers::Strict, "30 1 after 6"},
    {"LongFormFiveOctetsStrict", "30 85 00 00 00 00 01 05", CASN1::Headers::Strict, "refused"},
    {"LongFormFiveOctetsLenient", "30 85 00 00 00 00 01 05", CASN1::Headers::Lenient, "refused"},
    {"LengthOctetsCutShort", "30 82 00", CASN1::Headers::Lenient, "refused"},
    {"NoLengthOctet", "30", CASN1::Headers::Lenient, "refused"},
    // A damaged object is recognised by its header alone: its contents may be missing or unbounded.
    {"ContentsBeyondTheBytesStrict", "30 05 06 01", CASN1::Headers::Strict, "refused"},
    {"ContentsBeyondTheBytesLenient", "30 05 06 01", CASN1::Headers::Lenient, "30 5 after 2"},
    {"IndefiniteStrict", "30 80 00 00", CASN1::Headers::Strict, "refused"},
    {"IndefiniteLenient", "30 80 00 00", CASN1::Headers::Lenient, "30 indefinite after 2"},
    {"IndefinitePrimitive", "04 80 00 00", CASN1::Headers::Lenient, "refused"},
    // The decoder takes no high tag number, so no element starts at one in either mode: 3F 30 02 is no
    // element of two octets, and 1F 01 none of one.
    {"HighTagNumberLenient", "3F 30 02 05 00", CASN1::Headers::Lenient, "refused"},
    {"HighTagNumberOfFourOctets", "1F 81 81 81 01 00", CASN1::Headers::Lenient, "refused"},
    {"HighTagNumberOfFiveOctets", "1F 81 81 81 81 01 00", CASN1::Headers::Lenient, "refused"},
    {"HighTagNumberStrict", "1F 01 00", CASN1::Headers::Strict, "refused"},
};

class ASN1Headers : public testing::TestWithParam<HeaderCase> {};

TEST_P(ASN1Headers, ReadsWhatTheModeTakes) {
    const auto bytes = hexBytes(GetParam().input);
    // After a successful read, the cursor's offset is the number of header octets, reported as
    // "after".
    tav::CByteCursor cursor(bytes.data(), bytes.size());
    CASN1::Header header;
    std::string read = "refused";
    if (CASN1::readHeader(cursor, header, GetParam().mode))
        read = hexText(&header.identifier, 1) + " " +
               (header.indefinite ? std::string("indefinite") : std::to_string(header.length)) + " after " +
               std::to_string(cursor.offset());
    EXPECT_EQ(read, GetParam().expected);
}

INSTANTIATE_TEST_SUITE_P(CASN1, ASN1Headers, ::testing::ValuesIn(kHeaderCases), tav::test::CaseName());

// What a strict read takes for an element, the decoder reads as one, with the same contents: every
// identifier octet before every length form.
TEST(CASN1, StrictHeadersAreTheElementsTheDecoderReads) {
    const char* const lengths[] = {"",
                                   "00",
                                   "02 AA BB",
                                   "03 AA BB",
                                   "81 02 AA BB",
                                   "84 00 00 00 02 AA BB",
                                   "85 00 00 00 00 02 AA BB",
                                   "80 AA 00 00",
                                   "82 00"};
    // Every one of the 256 identifier octets is tried with each length form, covering an empty
    // length, short form, contents that are short by one octet, long form, five length octets, the
    // indefinite form and truncated length octets.
    for (int identifier = 0; identifier <= 0xFF; ++identifier) {
        for (const char* length : lengths) {
            std::vector<uint8_t> bytes = hexBytes(length);
            bytes.insert(bytes.begin(), static_cast<uint8_t>(identifier));
            // Shrinking makes the buffer end exactly at the element's last octet, so nothing past
            // it is readable.
            bytes.shrink_to_fit();
            SCOPED_TRACE(hexText(bytes.data(), bytes.size(), " "));
            tav::CByteCursor cursor(bytes.data(), bytes.size());
            CASN1::Header header;
            const bool read = CASN1::readHeader(cursor, header, CASN1::Headers::Strict);
            size_t remaining = bytes.size();
            uint8_t type = 0;
            const uint8_t* contents = nullptr;
            try {
                // A fresh decoder handles each input. A throw is swallowed and leaves contents
                // null, which counts as a refusal.
                contents = CASN1()._asn_parse_header(bytes.data(), remaining, &type);
            } catch (tav::CException&) {
            }
            // Strict readHeader must succeed exactly when the decoder accepts the header. When
            // both accept, the cursor must stop where the decoder's contents begin, with the same
            // length.
            ASSERT_EQ(read, contents != nullptr);
            if (read) {
                EXPECT_EQ(cursor.position(), contents);
                EXPECT_EQ(header.length, remaining);
            }
        }
    }
}

TEST(CASN1, SequenceHeaderMustCarryTheExpectedType) {
    CASN1 asn;
    // 31 is a valid header but not the 30 the caller expects, so the sequence parse refuses it.
    const auto bytes = hexBytes("31 82 00 00");
    size_t remaining = bytes.size();
    uint8_t type = 0;
    EXPECT_THROW_TEXT(asn._asn_parse_sequence(bytes.data(), remaining, &type, 0x30),
                      "Failed to decode ASN.1 header.", "Unexpected type.");
}

TEST(CASN1, SixtyFourBitValuesRoundTrip) {
    CASN1 asn;
    // The values cover zero, one-octet boundaries both ways, a value needing six octets, and both
    // 64-bit extremes.
    for (int64_t value :
         {int64_t{0}, int64_t{-1}, int64_t{127}, int64_t{-128}, int64_t{1} << 40, INT64_MIN, INT64_MAX}) {
        uint8_t buffer[32];
        size_t space = sizeof buffer;
        // Shifting as uint64_t moves the upper 32 bits down without shifting a negative signed
        // value, and the truncating cast keeps the lower 32 bits.
        const CASN1::Counter64 in{static_cast<uint32_t>(static_cast<uint64_t>(value) >> 32),
                                  static_cast<uint32_t>(value)};
        uint8_t* end = asn.asn_build_signed_int64(buffer, space, 0, &in, sizeof in);
        size_t remaining = static_cast<size_t>(end - buffer);
        EXPECT_EQ(decodeSigned64(asn, buffer, remaining), std::to_string(value));
        // A zero count left over shows the decoder read back exactly the octets the encoder wrote.
        EXPECT_EQ(remaining, 0u);
    }
}

} // namespace

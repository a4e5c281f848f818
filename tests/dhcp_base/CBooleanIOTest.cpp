// CBooleanIOTest.cpp - boolean options: one byte per value, optional prefixes, true and false in text.
#include "dhcp_base/CBooleanIO.h"

#include "FakeProtocol.h"
#include "dhcp_base/COptionKinds.h"
#include "support/ExpectException.h"

#include <gtest/gtest.h>

#include <string>

namespace tav {
namespace {

using test::decodeHex;
using test::encodeHex;
using test::FakeContext;
using test::makeOption;

// A prefix width of 0, the default, writes each value as a bare byte, as 04 02 01 00 shows.
CGeneralPtr<COption> makeBoolean(CDHCPContext* context, uint32_t prefix = 0) {
    return makeOption<CBooleanOption>(context, "tagpath=4\ntype=boolean\nname=Flag\nlen_prefix_width=" +
                                                   std::to_string(prefix));
}

TEST(CBooleanIO, TextBytesText) {
    FakeContext context;
    CGeneralPtr<COption> option = makeBoolean(&context);
    option->string("TRUE, false");

    EXPECT_EQ(option->string(), "true, false");
    EXPECT_EQ(option->json(), "\"true\", \"false\"");
    EXPECT_EQ(option->size(), 2u);
    EXPECT_EQ(encodeHex(*option), "04 02 01 00");
}

// With a one-byte prefix each value becomes 01 then its byte, so two values take a length of 4.
TEST(CBooleanIO, PrefixedValues) {
    FakeContext context;
    CGeneralPtr<COption> option = makeBoolean(&context, 1);
    option->string("true, false");

    EXPECT_EQ(encodeHex(*option), "04 04 01 01 01 00");
    CGeneralPtr<COption> decoded = makeBoolean(&context, 1);
    decodeHex(*decoded, "04 04 01 01 01 00");
    EXPECT_EQ(decoded->string(), "true, false");
}

// The return of 5 is the bytes consumed: the 2-byte header and the three value bytes 00, 02, FF.
TEST(CBooleanIO, AnyByteButZeroReadsAsTrue) {
    FakeContext context;
    CGeneralPtr<COption> option = makeBoolean(&context);

    EXPECT_EQ(decodeHex(*option, "04 03 00 02 FF"), 5u);
    EXPECT_EQ(option->string(), "false, true, true");
}

TEST(CBooleanIO, ZeroLengthFails) {
    FakeContext context;
    CGeneralPtr<COption> option = makeBoolean(&context);

    EXPECT_THROW_TEXT(decodeHex(*option, "04 00"), "Cannot decode option 4.",
                      "Buffer is too short to represent this option. 1 byte expected, 0 found.");
    // A prefixed value needs its prefix before its byte.
    CGeneralPtr<COption> prefixed = makeBoolean(&context, 1);
    // One prefix byte plus one value byte makes 2 expected where 0 are found.
    EXPECT_THROW_TEXT(decodeHex(*prefixed, "04 00"), "Cannot decode option 4.",
                      "Buffer is too short to represent this option. 2 bytes expected, 0 found.");
}

TEST(CBooleanIO, OtherWordsFailAfterTheValuesBefore) {
    FakeContext context;
    CGeneralPtr<COption> option = makeBoolean(&context);

    // The values read before the refused word are kept: "true" stays stored.
    EXPECT_THROW_TEXT(option->string("true, maybe"), "Cannot set value 'true, maybe' for option Flag.",
                      "A boolean value must be 'true' or 'false'.");
    EXPECT_EQ(option->string(), "true");
    // An empty text leaves the stored value as it is, so the size stays 1.
    option->string("");
    EXPECT_EQ(option->size(), 1u);
}

} // namespace
} // namespace tav

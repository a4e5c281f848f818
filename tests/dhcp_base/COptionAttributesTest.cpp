// COptionAttributesTest.cpp - definition records read, printed in key order, read back; refused records.
#include "dhcp_base/COptionAttributes.h"

#include "support/CaseName.h"
#include "support/ExpectException.h"

#include <gtest/gtest.h>

using tav::CFixedOffsetStorage;
using tav::COptionAttributes;
using tav::CTagPath;

namespace {

// Every key is printed, even when unset. The keys run in two alphabetical groups: class to
// vendor_oro, then arrayed to unit. Unset text keys print empty, the encoding values print -1,
// max_instances prints 1, user_definable prints allowed and vendor_id prints 0.
const char* const kMinimalPrinted =
    "class=\ncontext_vendor_id=\ndefault_value=\ndescription=\nfixed_offsets=\ninput_type_encoding_value=-1\n"
    "max_instances=1\nname=X\noutput_type_encoding_value=-1\ntagpath=3\ntype=8bit\nuser_definable=allowed\n"
    "vendor_id=0\nvendor_oro=false\narrayed=false\nlen_prefix_width=0\nmax_value=\nmin_value=\n"
    "null_terminated=false\nsigned=false\nsublen_width=0\nsubtag_width=0\nsubtype_width=0\nunit=\n";

// Reads a record through string(text), which throws on a refused record, so the table tests below
// call string() directly.
COptionAttributes read(const std::string& text) {
    COptionAttributes attributes;
    attributes.string(text);
    return attributes;
}

TEST(COptionAttributes, MinimalRecordPrintsEveryDefault) {
    const COptionAttributes attributes = read("tagpath=3\ntype=8bit\nname=X");
    EXPECT_EQ(attributes.string(), kMinimalPrinted);
    EXPECT_EQ(attributes.maxInstances(), 1);
    // Reading a record sets user_definable to allowed, which has state 0. A default-constructed
    // object holds DISALLOWED instead, as the next test shows.
    EXPECT_EQ(attributes.userDefinable().state(), 0);
    EXPECT_EQ(attributes.vendorId(), tav::CVendorID(0));
    EXPECT_EQ(attributes.tag(), 3u);
    EXPECT_TRUE(attributes.fixedOffsets().empty());
}

TEST(COptionAttributes, DefaultConstructedIsTheNotSetDefinition) {
    const COptionAttributes attributes;
    // The tag path that is not set prints as 0xffffffff, and the type that is not set is
    // OPTION_UNKNOWN.
    EXPECT_EQ(attributes.tagPath().string(), "0xffffffff");
    EXPECT_EQ(attributes.type().type(), tav::OPTION_UNKNOWN);
    EXPECT_EQ(attributes.userDefinable().state(), tav::CUserDefinable::DISALLOWED);
    EXPECT_EQ(attributes.vendorId().string(), "0");
    EXPECT_EQ(attributes.inputTypeEncodingValue(), -1);
}

TEST(COptionAttributes, FullRecordReadsBackEqual) {
    const std::string record =
        "tagpath=43/0x10000\ntype=subenc\nname=Vendor Thing\nclass=c1\ndescription=d e\n"
        "default_value=7\nmax_instances=0\nuser_definable=Required\nvendor_id=4491/-1\n"
        "vendor_oro=True\ncontext_vendor_id=43/8\ninput_type_encoding_value=5\n"
        "output_type_encoding_value=-7\nfixed_offsets=\"2,4,2\",\"1,0,4\"\n"
        "arrayed=true\nsubtag_width=2\nunit=s\nmin_value=-5\nextra=ignored";
    // Keys may come in any order, and the unknown key "extra" is dropped. On printing, "subenc"
    // becomes "subencoded", "Required" and "True" become lower case, and the fixed offsets are
    // sorted by their first number, so "2,4,2","1,0,4" becomes "1,0,4","2,4,2".
    const COptionAttributes attributes = read(record);
    const std::string printed = attributes.string();
    EXPECT_EQ(printed,
              "class=c1\ncontext_vendor_id=43/8\ndefault_value=7\ndescription=d e\n"
              "fixed_offsets=\"1,0,4\",\"2,4,2\"\ninput_type_encoding_value=5\nmax_instances=0\n"
              "name=Vendor Thing\noutput_type_encoding_value=-7\ntagpath=43/0x10000\ntype=subencoded\n"
              "user_definable=required\nvendor_id=4491/-1\nvendor_oro=true\narrayed=true\n"
              "len_prefix_width=0\nmax_value=\nmin_value=-5\nnull_terminated=false\nsigned=false\n"
              "sublen_width=0\nsubtag_width=2\nsubtype_width=0\nunit=s\n");
    // Reading the printed text again must give the very same text, so the printout is a fixed
    // point.
    EXPECT_EQ(read(printed).string(), printed);
}

TEST(COptionAttributes, FirstOfRepeatedKeysAndOnlyExactKeysCount) {
    const COptionAttributes attributes =
        read("tagpath=3\ntype=8bit\nname=First\nname=Second\nvendor_oro=yes");
    EXPECT_EQ(attributes.name(), "First");
    EXPECT_FALSE(attributes.vendorOro());
    EXPECT_TRUE(read("tagpath=\ntype=8bit\nname=").tagPath().empty());
}

TEST(COptionAttributes, AssigningToItselfChangesNothing) {
    COptionAttributes attributes = read("tagpath=3\ntype=8bit\nname=X\nfixed_offsets=\"1,0,4\"");
    const COptionAttributes& self = attributes;
    // Assigning the object to itself must not clear the fixed offsets it copies from.
    attributes = self;
    EXPECT_EQ(attributes.string(), read("tagpath=3\ntype=8bit\nname=X\nfixed_offsets=\"1,0,4\"").string());
}

TEST(COptionAttributes, SettingFixedOffsetsReplacesTheWholeLayout) {
    COptionAttributes attributes =
        read("tagpath=3\ntype=fixed_offset\nname=X\nfixed_offsets=\"1,0,4\",\"3,4,1\"");
    CFixedOffsetStorage layout;
    layout.string("\"2,0,2\"");

    // setFixedOffsets replaces the whole layout, so the old entry keyed 1 is gone and count(1) is
    // 0.
    attributes.setFixedOffsets(layout);
    EXPECT_EQ(attributes.fixedOffsets().string(), "\"2,0,2\"");
    EXPECT_EQ(attributes.fixedOffsets().count(1), 0u);
}

struct BadRecordCase {
    std::string name;
    std::string record;
    std::string message;
    std::string reason;
};

// Until the tag path is read, the message can only say "Invalid option attribute data."; after
// that it names the option, such as 24/1. Key names are matched in exact case. max_instances
// allows 31 bits, so 2147483648 (2^31) overflows. output_type_encoding_value is signed 32 bits, so
// the same number overflows there too. len_width takes one of 1, 2 or 4. address_width takes 4 or
// 16.
const BadRecordCase kBadRecords[] = {
    {"NoTagPath", "type=8bit\nname=X", "Invalid option attribute data.",
     "An option type definition must include a 'tagpath' setting."},
    {"NoType", "tagpath=24/1\nname=X", "Invalid data for option 24/1.",
     "An option type definition must include a 'type' setting."},
    {"CapitalNameIsNotName", "tagpath=3\ntype=8bit\nName=X", "Invalid data for option 3.",
     "An option type definition must include a 'name' setting."},
    {"UnknownType", "tagpath=3\ntype=9bit\nname=X", "Cannot serialize option type.",
     "Unknown option type '9bit'."},
    {"UserDefinableMaybe", "tagpath=3\ntype=8bit\nname=X\nuser_definable=maybe", "Invalid data for option 3.",
     "Illegal value."},
    {"MaxInstancesSigned", "tagpath=3\ntype=8bit\nname=X\nmax_instances=-1", "Invalid data for option 3.",
     "Invalid format '-1' appears signed."},
    {"MaxInstancesNotANumber", "tagpath=3\ntype=8bit\nname=X\nmax_instances=abc",
     "Invalid data for option 3.", "Cannot deserialize number 'abc' from text."},
    {"MaxInstancesBeyond31Bits", "tagpath=3\ntype=8bit\nname=X\nmax_instances=2147483648",
     "Invalid data for option 3.", "Value '2147483648' overflows 31 bits."},
    {"EncodingValueBeyond32Bits", "tagpath=3\ntype=8bit\nname=X\noutput_type_encoding_value=2147483648",
     "Invalid data for option 3.", "Value '2147483648' overflows 32 bits."},
    {"NegativeFixedOffset", "tagpath=9\ntype=fixed_offset\nname=X\nfixed_offsets=\"1,-4,2\"",
     "Invalid data for option 9.", "The offset '-4' is not between 0 and 2147483647."},
    {"NegativeFixedLength", "tagpath=9\ntype=fixed_offset\nname=X\nfixed_offsets=\"1,4,-2\"",
     "Invalid data for option 9.", "The length '-2' is not between 0 and 2147483647."},
    {"BadElementWidth", "tagpath=3\ntype=8bit\nname=X\nsubtag_width=-1", "Invalid data for option 3.",
     "Invalid format '-1' appears signed."},
    {"LengthWidthThree", "tagpath=64\ntype=snmp_oid\nname=X\nlen_width=3", "Invalid data for option 64.",
     "Setting 'len_width' takes the widths 1, 2, 4, not '3'."},
    {"LengthWidthTwice", "tagpath=64\ntype=snmp_oid\nname=X\nlen_width=1, 2", "Invalid data for option 64.",
     "Setting 'len_width' takes one width, not '1, 2'."},
    {"AddressWidthSix", "tagpath=59\ntype=ipaddress\nname=X\naddress_width=4, 6",
     "Invalid data for option 59.", "Setting 'address_width' takes the widths 4, 16, not '6'."},
    {"AddressWidthNotANumber", "tagpath=59\ntype=ipaddress\nname=X\naddress_width=v6",
     "Invalid data for option 59.", "Setting 'address_width' takes the widths 4, 16, not 'v6'."},
};

class COptionAttributesBadRecords : public testing::TestWithParam<BadRecordCase> {};

TEST_P(COptionAttributesBadRecords, ThrowNamingTheOption) {
    const BadRecordCase& c = GetParam();
    // Each bad record is read into a fresh default object, so no earlier setting can satisfy a
    // missing key.
    COptionAttributes attributes;
    EXPECT_THROW_TEXT(attributes.string(c.record), c.message, c.reason);
}

INSTANTIATE_TEST_SUITE_P(Table, COptionAttributesBadRecords, testing::ValuesIn(kBadRecords),
                         tav::test::CaseName());

TEST(COptionAttributes, WidthSettingsAreReadPrintedOnlyWhenSetAndCopied) {
    // " 16 ,4,16" is read with its blanks trimmed and the repeated 16 dropped, giving 4, 16 in
    // ascending order.
    const COptionAttributes attributes =
        read("tagpath=64\ntype=ipaddress\nname=X\nlen_width=2\naddress_width= 16 ,4,16");
    EXPECT_EQ(attributes.lengthWidth(), 2u);
    EXPECT_EQ(attributes.addressWidths(), (std::vector<uint32_t>{4, 16}));
    const std::string printed = attributes.string();
    // address_width sorts before class, so it opens the printout. The 20 characters compared are
    // exactly "address_width=4, 16" and its newline.
    EXPECT_EQ(printed.substr(0, 20), "address_width=4, 16\n") << printed;
    EXPECT_NE(printed.find("\nlen_width=2\n"), std::string::npos) << printed;
    EXPECT_EQ(read(printed).string(), printed);
    COptionAttributes copy;
    // Assignment must carry both width settings to the copy.
    copy = attributes;
    EXPECT_EQ(copy.lengthWidth(), 2u);
    EXPECT_EQ(copy.addressWidths(), attributes.addressWidths());

    // Empty width values count as not set, so the printout equals the minimal one, with neither
    // key shown.
    const COptionAttributes plain = read("tagpath=3\ntype=8bit\nname=X\nlen_width=\naddress_width=");
    EXPECT_EQ(plain.lengthWidth(), 0u);
    EXPECT_TRUE(plain.addressWidths().empty());
    EXPECT_EQ(plain.string(), kMinimalPrinted);
}

TEST(COptionAttributes, LargestInstanceLimitIsKept) {
    // 2147483647 is 2^31 - 1, the largest value that fits 31 bits.
    EXPECT_EQ(read("tagpath=3\ntype=8bit\nname=X\nmax_instances=2147483647").maxInstances(), 2147483647);
}

TEST(COptionAttributes, MissingTagPathEmptiesOnlyTheFixedOffsets) {
    COptionAttributes attributes = read("tagpath=3\ntype=8bit\nname=X\nfixed_offsets=\"1,0,4\"");
    // A record without a tag path is refused, yet the failed read still empties the fixed offsets,
    // while the name X and tag path 3 from before stay.
    EXPECT_ANY_THROW(attributes.string("name=Y"));
    EXPECT_TRUE(attributes.fixedOffsets().empty());
    EXPECT_EQ(attributes.name(), "X");
    EXPECT_EQ(attributes.tagPath().string(), "3");
}

// A list of tag paths is read once, when it is set: its entries in order, the identifiers among its own
// sub-options, and whether it names one elsewhere in the tree.
TEST(COptionAttributes, AVendorListIsReadOnceIntoItsIdentifiers) {
    // "<43/8,,>" gives two entries: 43/8 and an empty one. 43/8 lies one level under the
    // definition's own tag 43, so its identifier tag is 8 and nothing is named outside.
    COptionAttributes definition = read("tagpath=43\ntype=subencoded\nname=V\ncontext_vendor_id=<43/8,,>");
    ASSERT_TRUE(definition.listsVendorEntries());
    ASSERT_EQ(definition.vendorEntries().size(), 2u);
    EXPECT_TRUE(definition.vendorEntries()[1].path.empty());
    EXPECT_EQ(definition.vendorIdentifierTags(), std::vector<uint32_t>{8});
    EXPECT_FALSE(definition.namesVendorOutside());

    // A path deeper than any path may go is no tag path: kept as written, to be refused where reached.
    std::string deep = "1";
    for (int i = 0; i < 100; ++i)
        deep += "/1";
    // 2 lies outside tag 43 and 43/8/1 lies two levels down, so only 43/7 contributes an
    // identifier tag, 7. All three valid paths are listed as identifiers, 2 makes
    // namesVendorOutside true, and the too-deep path is kept in invalid with its leading blank.
    definition.setContextVendorId("<2, 43/7, 43/8/1, " + deep + ">");
    const COptionAttributes copy = definition;
    ASSERT_EQ(copy.vendorEntries().size(), 4u);
    EXPECT_EQ(copy.vendorEntries()[3].invalid, " " + deep);
    EXPECT_EQ(copy.vendorIdentifiers(),
              (std::vector<CTagPath>{CTagPath("2"), CTagPath("43/7"), CTagPath("43/8/1")}));
    EXPECT_EQ(copy.vendorIdentifierTags(), std::vector<uint32_t>{7});
    EXPECT_TRUE(copy.namesVendorOutside());

    // A plain vendor id is not a list, so setting it clears the entries and the identifiers read
    // from the previous list.
    definition.setContextVendorId("4491");
    EXPECT_FALSE(definition.listsVendorEntries());
    EXPECT_TRUE(definition.vendorIdentifiers().empty());
}

} // namespace

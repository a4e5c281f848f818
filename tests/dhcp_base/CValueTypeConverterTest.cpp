// CValueTypeConverterTest.cpp - reading option values as other value types: stored, through the
// variant, cut to width, and the refusals.
#include "dhcp_base/CValueTypeConverter.h"

#include "TreeProtocol.h"
#include "dhcp_base/COptionKinds.h"
#include "exp_eval/CExpression.h"
#include "standard/CVarbind.h"
#include "support/ExpectException.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace tav {
namespace {

using test::HeldValuesIO;
using test::makeOption;
using test::TreeContext;

using StringOption = CStorageOption<std::string, HeldValuesIO<std::string>, OPTION_STRING>;
using DnsNameOption = CStorageOption<std::string, HeldValuesIO<std::string>, OPTION_DNSNAME>;
using ExpressionOption = CStorageOption<CExpression, HeldValuesIO<CExpression>, OPTION_EXPRESSION>;
using VarbindOption = CStorageOption<CVarbind, HeldValuesIO<CVarbind>, OPTION_SNMP_OID>;

// Tests the conversion getters that read one element of an option as another value type. Stored
// types come back unchanged; other types go through a variant and are cut to the width asked for.
// It also covers text kinds and varbinds as text, four bytes as an address, expressions evaluated
// when read, and refusals for an empty expression result, an index past the values and control
// options. Options are built in a TreeContext from a record naming tag, type and name.
std::string record(uint32_t tag, const std::string& type) {
    return "tagpath=" + std::to_string(tag) + "\ntype=" + type + "\nname=O" + std::to_string(tag);
}

// Builds an option of kind K under tag 3 and sets its values from text.
template <class K>
CGeneralPtr<COption> numbers(TreeContext& context, const std::string& type, const std::string& values) {
    CGeneralPtr<COption> option = makeOption<K>(&context, record(3, type));
    option->string(values);
    return option;
}

TEST(CValueTypeConverter, StoredTypesComeBackAsStored) {
    TreeContext context;
    EXPECT_EQ(asUInt8(numbers<C8bitOption>(context, "8bit", "5"), 0), 5u);
    EXPECT_EQ(asUInt32(numbers<C24bitOption>(context, "24bit", "70000"), 0), 70000u);
    EXPECT_EQ(asUInt64(numbers<C64bitOption>(context, "64bit", "0x1122334455667788"), 0),
              0x1122334455667788ull);
    // Index 1 reads the second value.
    EXPECT_EQ(asUInt16(numbers<C16bitOption>(context, "16bit", "1, 65535"), 1), 65535u);
    EXPECT_TRUE(asBool(numbers<CBooleanOption>(context, "boolean", "false, true"), 1));
}

TEST(CValueTypeConverter, OtherTypesGoThroughTheVariantAndAreCutToWidth) {
    TreeContext context;
    CGeneralPtr<COption> wide = numbers<C64bitOption>(context, "64bit", "0x1122334455667788");
    CGeneralPtr<COption> bits16 = numbers<C16bitOption>(context, "16bit", "300");
    CGeneralPtr<COption> byte = numbers<C8bitOption>(context, "8bit", "255");
    CGeneralPtr<COption> text = makeOption<StringOption>(&context, record(6, "string"));
    text->storage<std::vector<std::string>>().push_back("12");

    // 0x1122334455667788 cut to 8 bits keeps the low byte 0x88.
    EXPECT_EQ(asUInt8(wide, 0), 0x88u);
    // 300 is 0x12C; its low byte 0x2C is 44.
    EXPECT_EQ(asUInt8(bits16, 0), 44u);
    // The byte 255 read as signed 8-bit is -1.
    EXPECT_EQ(asInt8(byte, 0), -1);
    EXPECT_EQ(asUInt8(byte, 0), 255u);
    // 0xFFFFFFFE read as signed 32-bit is -2.
    EXPECT_EQ(asInt32(numbers<C32bitOption>(context, "32bit", "0xFFFFFFFE"), 0), -2);
    // The string "12" is converted to the number 12.
    EXPECT_EQ(asUInt32(text, 0), 12u);
    EXPECT_EQ(asString(numbers<C32bitOption>(context, "32bit", "7"), 0), "7");
    // Boolean true reads as 1.
    EXPECT_EQ(asUInt32(numbers<CBooleanOption>(context, "boolean", "true"), 0), 1u);
}

TEST(CValueTypeConverter, TextKindsGiveTheirTextAndVarbindsTheirTextForm) {
    TreeContext context;
    CGeneralPtr<COption> name = makeOption<DnsNameOption>(&context, record(13, "dnsname"));
    name->storage<std::vector<std::string>>().push_back("cm.example.net");
    CGeneralPtr<COption> varbind = makeOption<VarbindOption>(&context, record(11, "snmp_oid"));
    // The varbind is placed in storage directly from its text form.
    varbind->storage<std::vector<CVarbind>>().push_back(CVarbind("1.3.6.1.2.1.1.5.0;string=router"));

    EXPECT_EQ(asString(name, 0), "cm.example.net");
    const CVariant value = asVariant(varbind, 0);
    // A varbind element yields a String variant holding the varbind's own text form.
    EXPECT_EQ(value.type().value(), CVariantType::String);
    EXPECT_EQ(value.string(), CVarbind("1.3.6.1.2.1.1.5.0;string=router").string());
}

TEST(CValueTypeConverter, FourBytesReadAsAnAddressOfTheProtocolFamily) {
    TreeContext context;
    CGeneralPtr<COption> bytes = makeOption<CByteSequenceOption>(&context, record(10, "byte_sequence"));
    // Four bytes 0A 01 02 03.
    bytes->string("0A-01-02-03");

    // These four bytes read as the address 10.1.2.3.
    EXPECT_EQ(asIPAddress(bytes, 0).string(), "10.1.2.3");
}

TEST(CValueTypeConverter, ExpressionsAreEvaluatedOnEveryRead) {
    TreeContext context;
    CGeneralPtr<COption> option = makeOption<ExpressionOption>(&context, record(14, "32bit"));
    // The attribute type is switched to expression so the getters evaluate the stored expression.
    option->attributes().setType(COptionType(OPTION_EXPRESSION));
    // The expression yields the list [4492, 7]; index 0 of the option reads its first result.
    option->storage<std::vector<CExpression>>().emplace_back(context.evaluator(), "[4491 + 1, 7]");

    EXPECT_EQ(asUInt32(option, 0), 4492u);
    // A second read evaluates again and gives the same result as text.
    EXPECT_EQ(asString(option, 0), "4492");
}

TEST(CValueTypeConverter, AnExpressionWithoutResultsIsRefusedRatherThanReadPastItsList) {
    TreeContext context;
    CGeneralPtr<COption> option = makeOption<ExpressionOption>(&context, record(14, "expression"));
    option->storage<std::vector<CExpression>>().emplace_back(context.evaluator(), "[]");

    // An expression yielding an empty list is refused rather than read past its end.
    EXPECT_THROW_TEXT(asUInt32(option, 0), "Cannot execute expression '[]'.",
                      "Expression does not evaluate.");
}

TEST(CValueTypeConverter, AnIndexPastTheValuesIsRefusedByEveryGetter) {
    TreeContext context;
    CGeneralPtr<COption> empty = makeOption<C8bitOption>(&context, record(3, "8bit"));
    CGeneralPtr<COption> one = numbers<C8bitOption>(context, "8bit", "1");

    // An empty option has no element 0; the message names the index and the tag.
    EXPECT_THROW_TEXT(asUInt8(empty, 0), "Cannot access element 0 in option 3.", "Index out of range.");
    // Index 1 of a one-value option is refused by asVariant and asString alike.
    EXPECT_THROW_TEXT(asVariant(one, 1), "Cannot access element 1 in option 3.", "Index out of range.");
    EXPECT_THROW_TEXT(asString(one, 7), "Cannot access element 7 in option 3.", "Index out of range.");
}

TEST(CValueTypeConverter, ControlOptionsHaveNoVariantForAnyGetter) {
    TreeContext context;
    CGeneralPtr<COption> control = makeOption<CControlOption>(&context, record(0, "control"));
    control->storage<std::vector<unsigned char>>().push_back(9);

    // A control option has no variant form.
    EXPECT_THROW_TEXT(asVariant(control, 0), "Cannot convert protocol control data type to a variant.",
                      "Invalid conversion.");
    // asUInt16 also goes through the variant, so it fails with the same texts.
    EXPECT_THROW_TEXT(asUInt16(control, 0), "Cannot convert protocol control data type to a variant.",
                      "Invalid conversion.");
}

} // namespace
} // namespace tav

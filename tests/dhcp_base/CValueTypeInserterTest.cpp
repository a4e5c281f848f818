// CValueTypeInserterTest.cpp - typed values into options: which value types each option type takes,
// the refusal texts, replacing by index.
#include "dhcp_base/CValueTypeInserter.h"

#include "FactoryProtocol.h"
#include "support/CaseName.h"
#include "support/ExpectException.h"

#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

namespace tav {
namespace {

using test::defines;
using test::FactoryContext;

/// An option of the type's kind under tag 3 (top level) whose definition names the type.
CGeneralPtr<COption> optionOf(FactoryContext& context, int32_t type) {
    // Tests CValueTypeInserter: push_back takes only the value type matching the option type, and
    // refuses any other with a fixed message, reason, origin, class name and warning severity
    // while adding nothing. replace checks the type before the index, replaces by index, and makes
    // a container share the new sub-option. Empty option pointers are refused. Options come from
    // the factory of a FactoryContext built from three definitions, under tag 3 and vendor id 0,
    // with their type attribute set to the type under test.
    CGeneralPtr<COption> option = context.factory().create(3, CVendorID(0), type, nullptr);
    // The refusal messages name this type, so it is set whatever kind the factory made.
    option->attributes().setType(COptionType(type));
    return option;
}

// Tag 3 is 8bit at top level; 24 is subencoded and 24/3 is its 8bit sub-option, which subOption
// builds.
FactoryContext inserterContext() {
    return FactoryContext({defines("3", "8bit"), defines("24", "subencoded"), defines("24/3", "8bit")});
}

struct InsertCase {
    std::string name;
    int32_t type;
    // Receives the option under test and the context, for cases that build a sub-option.
    std::function<void(CGeneralPtr<COption>, FactoryContext&)> insert;
    /// Empty when the option takes the value.
    std::string message;
};

class CValueTypeInserterTypes : public testing::TestWithParam<InsertCase> {};

TEST_P(CValueTypeInserterTypes, TakesOnlyItsOwnValueType) {
    const InsertCase& c = GetParam();
    FactoryContext context = inserterContext();
    CGeneralPtr<COption> option = optionOf(context, c.type);

    // An empty message marks a case the option must take: exactly one value is then held.
    if (c.message.empty()) {
        c.insert(option, context);
        EXPECT_EQ(option->size(), 1u);
        return;
    }
    CException e = test::catchException([&] { c.insert(option, context); });
    EXPECT_EQ(e.message().text(), c.message);
    EXPECT_EQ(e.reason().text(), "Type mismatch.");
    EXPECT_EQ(e.origin(), "CValueTypeInserter::push_back");
    EXPECT_EQ(e.className(), "static");
    EXPECT_EQ(e.severity(), SEVERITY_WARNING);
    // A refused insert adds nothing.
    EXPECT_EQ(option->size(), 0u);
}

CGeneralPtr<COption> subOption(FactoryContext& context) {
    // Creates option 24 and then option 3 under it, so the sub-option's path is 24/3, as the
    // byte_sequence refusal shows.
    return context.factory().create(3, CVendorID(0),
                                    context.factory().create(24, CVendorID(0), nullptr, true).get(), true);
}

// The 24bit option takes a uint32_t value, and the 32bit option refuses a uint16_t, so widths must
// match exactly. For 4294967297, which is 2^32 + 1, the message shows only the low 32 bits, '1'. A
// CExpression built with a null evaluator prints as ''. Only subencoded, topencoded and
// fixed_offset take a sub-option.
const InsertCase kInsertCases[] = {
    {"EightBitIntoEightBit", OPTION_8BIT, [](auto o, auto&) { CValueTypeInserter::push_back(uint8_t{1}, o); },
     ""},
    {"EightBitIntoSixteenBit", OPTION_16BIT,
     [](auto o, auto&) { CValueTypeInserter::push_back(uint8_t{1}, o); },
     "Cannot insert value '1' into option 3, type '16bit'."},
    {"EightBitIntoControl", OPTION_CONTROL,
     [](auto o, auto&) { CValueTypeInserter::push_back(uint8_t{1}, o); },
     "Cannot insert value '1' into option 3, type 'control'."},
    {"SixteenBitIntoSixteenBit", OPTION_16BIT,
     [](auto o, auto&) { CValueTypeInserter::push_back(uint16_t{513}, o); }, ""},
    {"SixteenBitIntoThirtyTwoBit", OPTION_32BIT,
     [](auto o, auto&) { CValueTypeInserter::push_back(uint16_t{513}, o); },
     "Cannot insert value '513' into option 3, type '32bit'."},
    {"ThirtyTwoBitIntoTwentyFourBit", OPTION_24BIT,
     [](auto o, auto&) { CValueTypeInserter::push_back(uint32_t{0x1000000}, o); }, ""},
    {"ThirtyTwoBitIntoThirtyTwoBit", OPTION_32BIT,
     [](auto o, auto&) { CValueTypeInserter::push_back(uint32_t{7}, o); }, ""},
    {"SixtyFourBitShowsItsLowBits", OPTION_32BIT,
     [](auto o, auto&) { CValueTypeInserter::push_back(uint64_t{4294967297}, o); },
     "Cannot insert value '1' into option 3, type '32bit'."},
    {"SixtyFourBitIntoSixtyFourBit", OPTION_64BIT,
     [](auto o, auto&) { CValueTypeInserter::push_back(uint64_t{4294967297}, o); }, ""},
    {"TextIntoString", OPTION_STRING,
     [](auto o, auto&) { CValueTypeInserter::push_back(std::string("abc"), o); }, ""},
    {"TextIntoDnsName", OPTION_DNSNAME,
     [](auto o, auto&) { CValueTypeInserter::push_back(std::string("a.b"), o); }, ""},
    {"TextIntoBytes", OPTION_BYTE_SEQUENCE,
     [](auto o, auto&) { CValueTypeInserter::push_back(std::string("abc"), o); },
     "Cannot insert value 'abc' into option 3, type 'byte_sequence'."},
    {"BooleanIntoEightBit", OPTION_8BIT, [](auto o, auto&) { CValueTypeInserter::push_back(true, o); },
     "Cannot insert value 'true' into option 3, type '8bit'."},
    {"BooleanIntoBoolean", OPTION_BOOLEAN, [](auto o, auto&) { CValueTypeInserter::push_back(false, o); },
     ""},
    {"AddressIntoAddress", OPTION_IPADDRESS,
     [](auto o, auto&) { CValueTypeInserter::push_back(CIPAddress("10.0.0.1"), o); }, ""},
    {"AddressIntoString", OPTION_STRING,
     [](auto o, auto&) { CValueTypeInserter::push_back(CIPAddress("10.0.0.1"), o); },
     "Cannot insert value '10.0.0.1' into option 3, type 'string'."},
    {"BytesIntoBytes", OPTION_BYTE_SEQUENCE,
     [](auto o, auto&) { CValueTypeInserter::push_back(CHexStore("01-02"), o); }, ""},
    {"TimeIntoTime", OPTION_TIME, [](auto o, auto&) { CValueTypeInserter::push_back(CTimeT(60), o); }, ""},
    {"EndpointIntoEndpoint", OPTION_IP_ENDPOINT,
     [](auto o, auto&) { CValueTypeInserter::push_back(CEndpoint("10.0.0.1:69"), o); }, ""},
    {"VarbindIntoVarbind", OPTION_SNMP_OID,
     [](auto o, auto&) { CValueTypeInserter::push_back(CVarbind(), o); }, ""},
    {"ExpressionIntoEightBit", OPTION_8BIT,
     [](auto o, auto&) { CValueTypeInserter::push_back(CExpression(nullptr), o); },
     "Cannot insert expression '' into option 3, type '8bit'."},
    {"SubOptionIntoSubencoded", OPTION_SUBENCODED,
     [](auto o, auto& c) { CValueTypeInserter::push_back(subOption(c), o); }, ""},
    {"SubOptionIntoTopencoded", OPTION_TOPENCODED,
     [](auto o, auto& c) { CValueTypeInserter::push_back(subOption(c), o); }, ""},
    {"SubOptionIntoFixedOffset", OPTION_FIXED_OFFSET,
     [](auto o, auto& c) { CValueTypeInserter::push_back(subOption(c), o); }, ""},
    {"SubOptionIntoBytes", OPTION_BYTE_SEQUENCE,
     [](auto o, auto& c) { CValueTypeInserter::push_back(subOption(c), o); },
     "Cannot insert option '24/3' into option 3, type 'byte_sequence'."},
};
INSTANTIATE_TEST_SUITE_P(Types, CValueTypeInserterTypes, testing::ValuesIn(kInsertCases), test::CaseName());

TEST(CValueTypeInserter, PushBackAppendsAfterTheValuesHeld) {
    FactoryContext context = inserterContext();
    CGeneralPtr<COption> option = optionOf(context, OPTION_8BIT);
    option->string("5");
    // push_back appends after the value set from text.
    CValueTypeInserter::push_back(uint8_t{255}, option);
    EXPECT_EQ(option->string(), "5, 255");
}

TEST(CValueTypeInserter, ReplaceChecksTheTypeBeforeTheIndex) {
    FactoryContext context = inserterContext();
    CGeneralPtr<COption> option = optionOf(context, OPTION_8BIT);
    option->string("5, 6");

    // Index 2 of a two-value option is out of range; the origin is _throwSize.
    CException e = test::catchException([&] { CValueTypeInserter::replace(uint8_t{9}, option, 2); });
    EXPECT_EQ(e.message().text(), "Cannot access element 2 in option 3.");
    EXPECT_EQ(e.reason().text(), "Index out of range.");
    EXPECT_EQ(e.origin(), "CValueTypeInserter::_throwSize");
    // With a wrong type and a bad index together, the type mismatch is reported, with origin
    // replace.
    EXPECT_THROW_TEXT(CValueTypeInserter::replace(uint16_t{9}, option, 2),
                      "Cannot insert value '9' into option 3, type '8bit'.", "Type mismatch.");
    EXPECT_EQ(test::catchException([&] { CValueTypeInserter::replace(uint16_t{9}, option, 2); }).origin(),
              "CValueTypeInserter::replace");
    // The failed replaces changed nothing.
    EXPECT_EQ(option->string(), "5, 6");

    CValueTypeInserter::replace(uint8_t{9}, option, 1);
    // replace without an index replaces element 0, giving "7, 9".
    CValueTypeInserter::replace(uint8_t{7}, option);
    EXPECT_EQ(option->string(), "7, 9");
}

TEST(CValueTypeInserter, ReplaceMakesTheContainerShareTheNewSubOption) {
    FactoryContext context = inserterContext();
    CGeneralPtr<COption> container = optionOf(context, OPTION_SUBENCODED);
    CValueTypeInserter::push_back(subOption(context), container);
    CGeneralPtr<COption> replacement = subOption(context);

    CValueTypeInserter::replace(replacement, container, 0);
    // The container holds the very same object afterwards, not a copy.
    EXPECT_EQ(container->storage<test::Children>()[0].get(), replacement.get());
}

TEST(CValueTypeInserter, EmptyPointersAreRefused) {
    FactoryContext context = inserterContext();
    CGeneralPtr<COption> container = optionOf(context, OPTION_SUBENCODED);

    // An empty target option is refused.
    EXPECT_THROW_TEXT(CValueTypeInserter::push_back(uint8_t{1}, CGeneralPtr<COption>()),
                      "Cannot dereference pointer.", "Pointee is null.");
    // An empty sub-option is refused, and the container stays empty.
    EXPECT_THROW_TEXT(CValueTypeInserter::push_back(CGeneralPtr<COption>(), container),
                      "Cannot dereference pointer.", "Pointee is null.");
    EXPECT_EQ(container->size(), 0u);
}

} // namespace
} // namespace tav

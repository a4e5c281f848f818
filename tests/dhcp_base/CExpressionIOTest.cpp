// CExpressionIOTest.cpp - expression options: evaluated, converted to the defined type and written by it.
#include "dhcp_base/CExpressionIO.h"

#include "FactoryProtocol.h"
#include "dhcp_base/COptionKinds.h"
#include "dhcp_base/COptionOutputContext.h"
#include "exp_eval/FakeExpEvalHost.h"
#include "standard/FakeNameService.h"
#include "support/CaseName.h"
#include "support/ExpectException.h"
#include "support/HexBytes.h"

#include <gtest/gtest.h>

#include <string>

namespace tav {
namespace {

using test::defines;
using test::encodeHex;

/// The factory protocol with the library's own kinds and a real evaluator.
class EvalMediator : public test::FactoryMediator {
public:
    using FactoryMediator::FactoryMediator;
    CGeneralPtr<CExpEval> expressionEvaluator() override { return m_evaluator; }
    CGeneralPtr<CExpEval> m_evaluator;
};

class EvalContext : public CDHCPContext {
public:
    /// A context of the protocol family (4 or 6) that defines the records.
    explicit EvalContext(std::initializer_list<std::string> records, int family = 4)
        : CDHCPContext(nullptr, "test"), m_attributes(family), m_mediator(this, &m_attributes) {
        COptionLookup::Definitions definitions;
        for (const std::string& record : records) {
            CGeneralPtr<COptionAttributes> definition(new COptionAttributes());
            definition->string(record);
            definitions.emplace(COptionLookupHelper(definition->tagPath(), definition->vendorId()),
                                definition);
        }
        m_mediator.optionLookup()->merge(definitions);
        for (int32_t type = OPTION_8BIT; type < OPTION_UNKNOWN; ++type)
            if (optionKindMaker(type) != nullptr)
                m_mediator.optionFactory()->setKindMaker(type, optionKindMaker(type));
        m_mediator.m_withPools = false;
        m_mediator.m_evaluator = CGeneralPtr<CExpEval>(new CExpEval(&m_host));
    }
    CDHCPMediator* mediator() const override { return const_cast<EvalMediator*>(&m_mediator); }

    /// An expression option of the tag with the definition the lookup holds, set from the text.
    CGeneralPtr<COption> expression(uint32_t tag, const std::string& text) {
        CGeneralPtr<COption> option(new CExpressionOption(this, tag));
        option->attributes() = *m_mediator.optionLookup()->locate(CTagPath(tag), CVendorID(0), true).get();
        option->string(text);
        return option;
    }
    /// An option of the tag, of the type its definition names, typed as the text.
    CGeneralPtr<COption> typed(uint32_t tag, const std::string& text) {
        CGeneralPtr<COption> option = m_mediator.optionFactory()->create(tag, CVendorID(0), nullptr, true);
        option->string(text);
        return option;
    }

    test::FakeExpEvalHost m_host;
    test::FakeAttributes m_attributes;
    EvalMediator m_mediator;
};

struct ExpressionCase {
    std::string name;
    std::string type;
    std::string text;
    std::string bytes;
};

class CExpressionIOTable : public testing::TestWithParam<ExpressionCase> {};

TEST_P(CExpressionIOTable, WrittenAsTheDefinedType) {
    const ExpressionCase& c = GetParam();
    EvalContext context({defines("3", c.type)});
    CGeneralPtr<COption> option = context.expression(3, c.text);

    EXPECT_EQ(encodeHex(*option), c.bytes);
    EXPECT_EQ(option->string(), c.text);
    EXPECT_EQ(option->attributes().type().type(), OPTION_EXPRESSION);
}

const ExpressionCase kExpressionCases[] = {
    {"Sum", "32bit", "[1+2]", "03 04 00 00 00 03"},
    {"TwoResults", "16bit", "[1, 2]", "03 04 00 01 00 02"},
    {"Address", "ipaddress", "['10.0.0.1']", "03 04 0A 00 00 01"},
    // A text result is one string, commas and quotes included.
    {"TextWithComma", "string", "['a,\"b']", "03 04 61 2C 22 62"},
    {"Constant", "string", "abc", "03 03 61 62 63"},
    // A number its field holds is written as a typed one is, a negative one as its two's complement.
    {"EightBitTop", "8bit", "[255]", "03 01 FF"},
    {"EightBitMinusOne", "8bit", "[0-1]", "03 01 FF"},
    {"EightBitMostNegative", "8bit", "[-128]", "03 01 80"},
    {"ThirtyTwoBitTop", "32bit", "[4294967295]", "03 04 FF FF FF FF"},
};

INSTANTIATE_TEST_SUITE_P(Values, CExpressionIOTable, testing::ValuesIn(kExpressionCases), test::CaseName());

TEST(CExpressionIO, ResultThatDoesNotConvertFailsNamingTheExpression) {
    EvalContext context({defines("3", "ipaddress")});
    CGeneralPtr<COption> option = context.expression(3, "['nowhere']");
    std::vector<uint8_t> buffer(100);

    EXPECT_THROW_TEXT(option->fullOutput(buffer.data(), 100, nullptr),
                      "Cannot evaluate expression '['nowhere']' for option 3.",
                      "Cannot coerce value 'nowhere' to type 'ipaddress'.");
}

struct FieldCase {
    std::string name;
    std::string type;
    std::string extra; // further definition lines
    std::string text;
    std::string reason;
};

class CExpressionIOField : public testing::TestWithParam<FieldCase> {};

// Cut to its field, a number would be another one in the file: it is refused, naming the option, the
// result, the field's range and the definition's.
TEST_P(CExpressionIOField, RefusesANumberItsFieldCannotHold) {
    const FieldCase& c = GetParam();
    EvalContext context({defines("3", c.type, c.extra)});
    CGeneralPtr<COption> option = context.expression(3, c.text);
    std::vector<uint8_t> buffer(100);

    EXPECT_THROW_TEXT(option->fullOutput(buffer.data(), 100, nullptr),
                      "Cannot evaluate expression '" + c.text + "' for option 3.", c.reason);
}

const FieldCase kFieldCases[] = {
    {"EightBitNarrowed", "8bit", "min_value=1\nmax_value=254", "[300]",
     "Result 300 does not fit the 1-byte field, which holds -128 to 255; O3 takes 1 to 254."},
    // The field, not the definition, is why: 255 fits it and is the check's to list.
    {"EightBitNarrowedOneAboveTheField", "8bit", "min_value=1\nmax_value=254", "[255, 256]",
     "Result 256 does not fit the 1-byte field, which holds -128 to 255; O3 takes 1 to 254."},
    {"EightBitOneAbove", "8bit", "", "[256]",
     "Result 256 does not fit the 1-byte field, which holds -128 to 255; O3 takes 0 to 255."},
    {"EightBitOneBelow", "8bit", "", "[-129]",
     "Result -129 does not fit the 1-byte field, which holds -128 to 255; O3 takes 0 to 255."},
    {"SixteenBit", "16bit", "", "[70000]",
     "Result 70000 does not fit the 2-byte field, which holds -32768 to 65535; O3 takes 0 to 65535."},
    {"ThirtyTwoBitWithUnit", "32bit", "unit=Hz", "[5000000000]",
     "Result 5000000000 does not fit the 4-byte field, which holds -2147483648 to 4294967295; O3 takes 0 to "
     "4294967295 Hz."},
    {"SignedEightBit", "8bit", "signed=true", "[128, 300]",
     "Result 300 does not fit the 1-byte field, which holds -128 to 255; O3 takes -128 to 127."},
    {"SecondOfTwoResults", "16bit", "", "[1, 65536]",
     "Result 65536 does not fit the 2-byte field, which holds -32768 to 65535; O3 takes 0 to 65535."},
};
INSTANTIATE_TEST_SUITE_P(Values, CExpressionIOField, testing::ValuesIn(kFieldCases), test::CaseName());

struct FamilyCase {
    std::string name;
    int family; // the protocol's
    std::string type;
    std::string extra; // further definition lines
    std::string text;
    /// The same value typed, which writes the bytes; empty where the expression is refused.
    std::string typed;
    std::string bytes;
    std::string reason;
};

class CExpressionIOFamily : public testing::TestWithParam<FamilyCase> {
protected:
    CExpressionIOFamily() {
        names.hosts["dual.example"] = {"dual.example", {CIPAddress("2001:db8::5"), CIPAddress("192.0.2.5")}};
        names.hosts["six.example"] = {"six.example", {CIPAddress("2001:db8::6")}};
    }
    test::FakeNameService names;
    test::InstalledNameService installed{names};
};

// An address or endpoint keeps the family its result has: where the definition takes it, its bytes are the
// ones the same value typed writes; where not, it is refused before anything is written, naming the
// result and what the definition takes, as the value typed is refused.
TEST_P(CExpressionIOFamily, WritesTheTypedBytesOrRefusesTheOtherFamily) {
    const FamilyCase& c = GetParam();
    EvalContext context({defines("3", c.type, c.extra)}, c.family);
    CGeneralPtr<COption> option = context.expression(3, c.text);
    if (!c.typed.empty()) {
        EXPECT_EQ(encodeHex(*option), c.bytes);
        EXPECT_EQ(encodeHex(*context.typed(3, c.typed)), c.bytes);
        return;
    }
    std::vector<uint8_t> buffer(100);
    EXPECT_THROW_TEXT(option->fullOutput(buffer.data(), 100, nullptr),
                      "Cannot evaluate expression '" + c.text + "' for option 3.", c.reason);
    // The results Generate's check works out refuse it alike, before anything is written.
    auto& expression = dynamic_cast<CExpressionOption&>(*option.get());
    CGeneralPtr<COptionAttributes> defined;
    EXPECT_THROW_TEXT(expression.codec().results(expression, option.get(), defined),
                      "Cannot evaluate expression '" + c.text + "' for option 3.", c.reason);
}

const std::string kLoopback6 = "00 00 00 00 00 00 00 00 00 00 00 00 00 00 00 01";
const std::string kDocumentation6 = "20 01 0D B8 00 00 00 00 00 00 00 00 00 00 00 01";

const FamilyCase kFamilyCases[] = {
    {"Ipv6ResultOfAnIpv6Definition", 4, "ipaddress", "address_width=16", "['2001:db8::1']", "2001:db8::1",
     "03 10 " + kDocumentation6, ""},
    {"MappedResultOfAnIpv6Definition", 4, "ipaddress", "address_width=16", "[$IP('10.0.0.1', 6)]",
     "::ffff:10.0.0.1", "03 10 00 00 00 00 00 00 00 00 00 00 FF FF 0A 00 00 01", ""},
    {"Ipv6ResultUnderAnIpv6Protocol", 6, "ipaddress", "", "['::1']", "::1", "03 10 " + kLoopback6, ""},
    {"Ipv6ResultOfEitherFamily", 4, "ipaddress", "address_width=4, 16", "['::1']", "::1",
     "03 10 " + kLoopback6, ""},
    {"Ipv4ResultOfEitherFamily", 4, "ipaddress", "address_width=4, 16", "['10.0.0.1']", "10.0.0.1",
     "03 04 0A 00 00 01", ""},
    {"PrefixedResultsOfBothFamilies", 4, "ipaddress", "len_prefix_width=1", "['10.0.0.1', '::1']",
     "10.0.0.1, ::1", "03 16 04 0A 00 00 01 10 " + kLoopback6, ""},
    {"EndpointOfTheProtocolsFamily", 4, "ip_endpoint", "", "['10.0.0.1:80']", "10.0.0.1:80",
     "03 06 0A 00 00 01 00 50", ""},
    {"Ipv6EndpointUnderAnIpv6Protocol", 6, "ip_endpoint", "", "['[2001:db8::1]:53']", "[2001:db8::1]:53",
     "03 12 " + kDocumentation6 + " 00 35", ""},
    // A name of both families takes its address of the protocol's, whichever the name service gives first.
    {"HostNameTakesTheProtocolsFamily", 4, "ip_endpoint", "", "['dual.example:67']", "dual.example:67",
     "03 06 C0 00 02 05 00 43", ""},
    {"Ipv4ResultOfAnIpv6Definition", 4, "ipaddress", "address_width=16", "['10.0.0.1']", "", "",
     "Result 10.0.0.1 is an IPv4 address; O3 takes IPv6 addresses only."},
    {"Ipv6ResultUnderAnIpv4Protocol", 4, "ipaddress", "", "['::1']", "", "",
     "Result ::1 is an IPv6 address; O3 takes IPv4 addresses only."},
    {"MappedResultUnderAnIpv4Protocol", 4, "ipaddress", "", "['::ffff:10.0.0.1']", "", "",
     "Result ::ffff:10.0.0.1 is an IPv6 address; O3 takes IPv4 addresses only."},
    {"Ipv4ResultUnderAnIpv6Protocol", 6, "ipaddress", "", "['10.0.0.1']", "", "",
     "Result 10.0.0.1 is an IPv4 address; O3 takes IPv6 addresses only."},
    {"SecondResultOfEitherFamily", 4, "ipaddress", "address_width=4, 16", "['10.0.0.1', '::1']", "", "",
     "Result ::1 is a second address; O3 takes one address, IPv4 or IPv6."},
    {"Ipv6EndpointUnderAnIpv4Protocol", 4, "ip_endpoint", "", "['[::1]:80']", "", "",
     "Result [::1]:80 is an IPv6 endpoint; O3 takes IPv4 endpoints only."},
    {"Ipv4EndpointUnderAnIpv6Protocol", 6, "ip_endpoint", "", "['10.0.0.1:80']", "", "",
     "Result 10.0.0.1:80 is an IPv4 endpoint; O3 takes IPv6 endpoints only."},
    {"AddressOfTheOtherFamilyAsAnEndpoint", 4, "ip_endpoint", "", "[$IP('::1')]", "", "",
     "Result [::1]:0 is an IPv6 endpoint; O3 takes IPv4 endpoints only."},
    {"HostNameWithoutAnAddressOfTheProtocolsFamily", 4, "ip_endpoint", "", "['six.example:67']", "", "",
     "Cannot coerce value 'six.example:67' to type 'ip_endpoint'."},
};
INSTANTIATE_TEST_SUITE_P(Values, CExpressionIOFamily, testing::ValuesIn(kFamilyCases), test::CaseName());

struct TypedCase {
    std::string name;
    std::string type;
    std::string extra; // further definition lines
    std::string typed;
    std::string text;
    /// The first bytes of the TLV both write: the form of its length fields.
    std::string head;
};

class CExpressionIOTyped : public testing::TestWithParam<TypedCase> {};

// What an expression makes is written by the road of the same value typed, at every boundary of a length
// form: a BER length of one, two or three bytes, a TLV of one piece or split, one object or several.
TEST_P(CExpressionIOTyped, WritesTheBytesOfTheSameValueTyped) {
    const TypedCase& c = GetParam();
    EvalContext context({defines("3", c.type, c.extra)});
    const std::string typed = encodeHex(*context.typed(3, c.typed), 2000);

    EXPECT_EQ(encodeHex(*context.expression(3, c.text), 2000), typed);
    EXPECT_EQ(typed.substr(0, c.head.size()), c.head);
}

const std::string kSysName = "1.3.6.1.2.1.1.5.0;string=";

/// An SNMP object of that many letters, typed, and as the text an expression gives.
TypedCase object(const std::string& name, size_t letters, const std::string& head,
                 const std::string& extra = "") {
    const std::string typed = kSysName + std::string(letters, 'x');
    return {name, "snmp_oid", extra, typed, "['" + typed + "']", head};
}

/// A string or bytes definition's value of that many letters or bytes, typed and made by an expression.
TypedCase value(const std::string& name, const std::string& type, size_t count, const std::string& head) {
    if (type == "string")
        return {name, type, "", "\"" + std::string(count, 'x') + "\"", "['" + std::string(count, 'x') + "']",
                head};
    std::string hex;
    for (size_t i = 0; i < count; ++i)
        hex += (i == 0 ? "" : "-") + std::string("AB");
    return {name, type, "", hex, "['" + hex + "']", head};
}

const TypedCase kTypedCases[] = {
    // The long SEQUENCE header while the TLV fits one piece; the shortest where only that fits; split in the
    // shortest where none does.
    object("ObjectOf100Letters", 100, "03 74 30 82 00 70"),
    object("ObjectOf127Letters", 127, "03 8F 30 82 00 8B 06 08 2B 06 01 02 01 01 05 00 04 7F"),
    object("ObjectOf128Letters", 128, "03 91 30 82 00 8D 06 08 2B 06 01 02 01 01 05 00 04 81 80"),
    object("ObjectOf200Letters", 200, "03 D9 30 82 00 D5"),
    object("ObjectOf237Letters", 237, "03 FE 30 82 00 FA"),
    object("ObjectOf238Letters", 238, "03 FE 30 81 FB"),
    object("ObjectOf240Letters", 240, "03 FE 30 81 FD"),
    object("ObjectOf242Letters", 242, "03 FE 30 81 FF"),
    object("ObjectOf243Letters", 243, "03 FE 30 82 01 00"),
    object("ObjectOf255Letters", 255, "03 FE 30 82 01 0C 06 08 2B 06 01 02 01 01 05 00 04 81 FF"),
    object("ObjectOf256Letters", 256, "03 FE 30 82 01 0E 06 08 2B 06 01 02 01 01 05 00 04 82 01 00"),
    object("ObjectOf238LettersUnderATwoByteLength", 238, "03 00 FF 30 82 00 FB", "len_width=2"),
    // Two objects that fit one piece only in the shortest form, typed as two and given by two results.
    {"TwoObjectsThatFitOnlyInTheShortestForm", "snmp_oid", "",
     kSysName + std::string(113, 'x') + ", " + kSysName + std::string(113, 'y'),
     "['" + kSysName + std::string(113, 'x') + "', '" + kSysName + std::string(113, 'y') + "']",
     "03 FE 30 7D"},
    {"TwoObjectsInOneResult", "snmp_oid", "",
     kSysName + std::string(113, 'x') + ", " + kSysName + std::string(113, 'y'),
     "['" + kSysName + std::string(113, 'x') + ", " + kSysName + std::string(113, 'y') + "']", "03 FE 30 7D"},
    value("StringOf127Letters", "string", 127, "03 7F"),
    value("StringOf128Letters", "string", 128, "03 80"),
    value("StringOf254Letters", "string", 254, "03 FE"),
    value("StringOf255Letters", "string", 255, "03 FE"),
    value("StringOf256Letters", "string", 256, "03 FE"),
    value("BytesOf254", "byte_sequence", 254, "03 FE"),
    value("BytesOf255", "byte_sequence", 255, "03 FE"),
    value("BytesOf256", "byte_sequence", 256, "03 FE"),
};
INSTANTIATE_TEST_SUITE_P(Values, CExpressionIOTyped, testing::ValuesIn(kTypedCases), test::CaseName());

// A value written again in the shortest SNMP forms is the one worked out for the first form: an expression
// with an effect ($LOG) or a result that moves (the clock, a file) is worked out once a write.
TEST(CExpressionIO, AValueWrittenAgainInTheShortestFormsIsWorkedOutOnce) {
    EvalContext context({defines("3", "snmp_oid")});
    const std::string typed = kSysName + std::string(238, 'x');
    EXPECT_EQ(encodeHex(*context.expression(3, "[$LOG('" + typed + "')]"), 2000),
              encodeHex(*context.typed(3, typed), 2000));
    ASSERT_EQ(context.m_host.lines.size(), 1u);
    EXPECT_EQ(context.m_host.lines[0].text, typed);
}

TEST(CExpressionIO, TypeWithoutValueTypeIsRefused) {
    EvalContext context({defines("3", "subencoded")});
    CExpressionIO io(&context);
    CVariant value(static_cast<long long>(1));

    EXPECT_THROW_TEXT(io.coerceType(OPTION_SUBENCODED, value), "Cannot coerce data type.",
                      "Cannot convert from data type <integer> to <subencoded>.");
}

TEST(CExpressionIO, CannotBeReadFromBytes) {
    EvalContext context({defines("3", "32bit")});
    CGeneralPtr<COption> option = context.expression(3, "[1]");
    const std::vector<uint8_t> bytes = test::hexBytes("03 01 01");

    EXPECT_THROW_TEXT(option->fullInput(bytes.data(), 3, nullptr), "Illegal operation.",
                      "Cannot define an expression option from TLD format.");
    EXPECT_THROW_TEXT(option->valueInput(bytes.data() + 2, 1, nullptr), "Illegal operation.",
                      "Cannot define an expression option from raw binary format.");
}

TEST(CExpressionIO, JsonFormReadsBack) {
    EvalContext context({defines("3", "string")});
    CGeneralPtr<COption> option = context.expression(3, "['a\\tb']");

    CGeneralPtr<COption> parsed(new CExpressionOption(&context, 3));
    parsed->attributes() = option->attributes();
    parsed->json(option->json());
    EXPECT_EQ(parsed->string(), option->string());
}

TEST(CExpressionIO, OptionWithoutValuesWritesNothing) {
    EvalContext context({defines("3", "32bit")});
    CGeneralPtr<COption> option(new CExpressionOption(&context, 3));
    COptionOutputContext output;
    std::vector<uint8_t> buffer(10);

    EXPECT_EQ(option->fullOutput(buffer.data(), 10, &output), buffer.data());
}

TEST(CExpressionIO, OptionWhoseResultsAreAllUnknownDisappears) {
    EvalContext context({defines("3", "32bit")});
    CGeneralPtr<COption> option = context.expression(3, "[$UNKNOWN()]");
    COptionOutputContext output;
    std::vector<uint8_t> buffer(10);

    EXPECT_EQ(option->fullOutput(buffer.data(), 10, &output), buffer.data());
}

} // namespace
} // namespace tav

// CVarbindTest.cpp - the varbind text form "oid;type=value": reading, printing and refused texts.
#include "standard/CVarbind.h"

#include "support/CaseName.h"
#include "support/ExpectException.h"

#include <gtest/gtest.h>

#include <string>

namespace {

using tav::CVarbind;

// One row per text: the OID as printed, the ASN tag number, whether the type is printable, the
// value text, and the text the varbind prints back.
struct TextCase {
    const char* name;
    std::string text;
    const char* oid;
    int tag;
    bool printable;
    const char* value;
    std::string printed;
};

// The text splits at the first ';' and the first '=' after it, so later separators belong to the
// value; type names are read in any case. A printable value with blanks or quotes at its ends
// prints inside double quotes, and one enclosing pair of double quotes is removed on reading.
// string and byte_sequence share tag 4 and differ only in printability. Arc 65536 prints as
// 0x10000.
const TextCase kTexts[] = {
    {"PrintableString", "1.3.6.1.2.1.1.5.0;string=router", "1.3.6.1.2.1.1.5.0", 4, true, "router",
     "1.3.6.1.2.1.1.5.0;string=router"},
    {"ByteSequence", "1.3.6.1.4.1.4491.2.2.1.1.2.7;byte_sequence=01-02-03", "1.3.6.1.4.1.4491.2.2.1.1.2.7", 4,
     false, "01-02-03", "1.3.6.1.4.1.4491.2.2.1.1.2.7;byte_sequence=01-02-03"},
    {"OnlyFirstSeparatorsCount", "1.3.6.1;string=a=b;c", "1.3.6.1", 4, true, "a=b;c", "1.3.6.1;string=a=b;c"},
    // A string value is the text as it stands: blanks, single quotes and backslashes at its ends are data.
    {"SingleQuotesAreData", "1.3.6.1;STRING='  x  '", "1.3.6.1", 4, true, "'  x  '",
     "1.3.6.1;string=\"'  x  '\""},
    {"BlanksAreData", "1.3.6.1;string=  x ", "1.3.6.1", 4, true, "  x ", "1.3.6.1;string=\"  x \""},
    {"UnpairedDoubleQuoteIsData", "1.3.6.1;string=5\"", "1.3.6.1", 4, true, "5\"", "1.3.6.1;string=\"5\"\""},
    {"BackslashesAsTheyStand", "1.3.6.1;string=C:\\dir\\x41\\", "1.3.6.1", 4, true, "C:\\dir\\x41\\",
     "1.3.6.1;string=C:\\dir\\x41\\"},
    {"DoubleQuotesLoseOnePair", "1.3.6.1;string=\"\"x\" \"", "1.3.6.1", 4, true, "\"x\" ",
     "1.3.6.1;string=\"\"x\" \""},
    {"OneByteSequence", "1.3.6.1.2.1.1.5.0;byte_sequence=01", "1.3.6.1.2.1.1.5.0", 4, false, "01",
     "1.3.6.1.2.1.1.5.0;byte_sequence=01"},
    {"Null", "1.3;null=", "1.3", 5, false, "", "1.3;null="},
    {"OpaqueCarriesBytes", "1.3;opaque=05", "1.3", 68, false, "05", "1.3;opaque=05"},
    {"Integer", "1.3.6.1.2.1.1.5.0;integer=-1", "1.3.6.1.2.1.1.5.0", 2, false, "-1",
     "1.3.6.1.2.1.1.5.0;integer=-1"},
    {"LargeArc", "1.3.65536;gauge=7", "1.3.0x10000", 66, false, "7", "1.3.0x10000;gauge=7"},
    {"IpAddress", "1.3.6.1;ipaddress=10.0.0.1", "1.3.6.1", 64, false, "10.0.0.1",
     "1.3.6.1;ipaddress=10.0.0.1"},
};

class VarbindTexts : public ::testing::TestWithParam<TextCase> {};

TEST_P(VarbindTexts, ReadAndPrint) {
    // Each row is read through the text constructor, every part is checked, and the printed text
    // closes the round trip.
    const CVarbind varbind(GetParam().text);
    EXPECT_EQ(varbind.oid().string(), GetParam().oid);
    EXPECT_EQ(varbind.type().value(), GetParam().tag);
    EXPECT_EQ(varbind.type().printable(), GetParam().printable);
    EXPECT_EQ(varbind.value().string(), GetParam().value);
    EXPECT_EQ(varbind.string(), GetParam().printed);
}

INSTANTIATE_TEST_SUITE_P(CVarbind, VarbindTexts, ::testing::ValuesIn(kTexts), tav::test::CaseName());

TEST(CVarbind, RefusesAMissingTypeAndKeepsItsValue) {
    CVarbind varbind("1.3.6.1;integer=5");
    // A text with no ';' has an empty type and is refused by naming it; the unknown "int" in the
    // assignment is refused the same way.
    EXPECT_THROW_TEXT(varbind.string("1.3.6.1=5"), "Cannot set snmp value type.",
                      "Invalid or unknown value ''.");
    EXPECT_THROW_TEXT(varbind = std::string("1.3.6.2;int=5"), "Cannot set snmp value type.",
                      "Invalid or unknown value 'int'.");
    // A type failure leaves the OID unchanged too, so the varbind prints as before; the value
    // failure further on keeps the new OID and type instead.
    EXPECT_EQ(varbind.string(), "1.3.6.1;integer=5");
}

TEST(CVarbind, UnnamedTypePrintsItsNumberButDoesNotReadBack) {
    // Tag 72 has no name, so string() prints its number in the type position, and the reader,
    // which accepts only names, refuses that text.
    const CVarbind varbind(tav::CSnmpOid("1.3", '.'), tav::CASNType(72), tav::CVariant());
    EXPECT_EQ(varbind.string(), "1.3;72=");
    EXPECT_THROW_TEXT(CVarbind(varbind.string()), "Cannot set snmp value type.",
                      "Invalid or unknown value '72'.");
}

TEST(CVarbind, NamedTypeReadsItsValueWithoutGuessing) {
    const CVarbind opaque("1.3;opaque=05");
    // The type name decides how the value is read, so "05" becomes a byte sequence instead of
    // being guessed as a number.
    EXPECT_EQ(opaque.value().type().value(), CVariantType::ByteSequence);
    // A null type accepts only an empty value, and byte_sequence needs dash-separated hex pairs.
    EXPECT_THROW_TEXT(CVarbind("1.3;null=0"), "Cannot assign variant from text.", "Value '0' is not empty.");
    EXPECT_THROW_TEXT(CVarbind("1.3;byte_sequence=0x"), "Cannot assign variant from text.",
                      "Value '0x' is not a byte sequence.");
}

// SNMP tools read the values in decimal: a number in another of C's notations is named for that.
TEST(CVarbind, IntegerValuesAreDecimalOnly) {
    // A leading zero does not make octal here: "010" reads as ten, not eight.
    EXPECT_EQ(CVarbind("1.3;integer=010").value().string(), "10");
    // A hexadecimal prefix in either case gets the decimal-only reason, while other trailing
    // letters get the plain not-an-integer reason.
    EXPECT_THROW_TEXT(CVarbind("1.3;integer=0x10"), "Cannot assign variant from text.",
                      "Value '0x10' is not a decimal number: SNMP values are read in decimal.");
    EXPECT_THROW_TEXT(CVarbind("1.3;gauge=0X1f"), "Cannot assign variant from text.",
                      "Value '0X1f' is not a decimal number: SNMP values are read in decimal.");
    EXPECT_THROW_TEXT(CVarbind("1.3;integer=1x"), "Cannot assign variant from text.",
                      "Value '1x' is not an integer.");
    // Text that is no number in either notation is no decimal question.
    EXPECT_THROW_TEXT(CVarbind("1.3;integer=09x"), "Cannot assign variant from text.",
                      "Value '09x' is not an integer.");
}

// name is a std::string here, unlike the char pointers of the other case tables.
struct FormCase {
    std::string name;
    std::string text;
    bool form;
    /// The type part as typed.
    std::string type;
};

class CVarbindForm : public testing::TestWithParam<FormCase> {};

TEST_P(CVarbindForm, HasTheFormsPartsWithAKnownType) {
    // hasForm needs both separators and a known type name, but does not check the value ("0x10"
    // passes) or the OID (an empty one passes). typeText returns the part after the first ';', up
    // to an '=' outside quotes or to the end, as typed in case and alias, and empty when no ';'
    // comes before the first '='.
    EXPECT_EQ(CVarbind::hasForm(GetParam().text), GetParam().form);
    EXPECT_EQ(CVarbind::typeText(GetParam().text), GetParam().type);
}

const FormCase kForms[] = {
    {"Whole", "1.3.6.1;integer=5", true, "integer"},
    {"ValueThatIsNoNumber", "1.3.6.1;integer=0x10", true, "integer"},
    {"EmptyValue", "1.3;null=", true, "null"},
    {"EmptyIdentifier", ";integer=1", true, "integer"},
    {"TypeInCapitals", "1.3;INTEGER=1", true, "INTEGER"},
    {"AliasOfATag", "1.3;8bit=05", true, "8bit"},
    {"NoType", "1.3.6.1=5", false, ""},
    {"NoValue", "1.3.6.1;integer", false, "integer"},
    {"UnknownType", "1.3.6.1;int=5", false, "int"},
    {"Word", "garbage", false, ""},
    {"SemicolonOnlyInTheValue", "1.3=a;b", false, ""},
    {"EqualsInQuotes", "1.3;'x=y'", false, "'x=y'"},
};
INSTANTIATE_TEST_SUITE_P(Texts, CVarbindForm, testing::ValuesIn(kForms), tav::test::CaseName());

TEST(CVarbind, ValueFailureKeepsTheNewTypeAndOid) {
    CVarbind varbind("1.3.6.1;string=old");
    // The value "abc" fails after the type and the OID were stored, so the varbind is left mixed:
    // new type and OID, old value.
    tav::test::catchException([&] { varbind.string("1.2.3;integer=abc"); });
    EXPECT_EQ(varbind.type().string(), "integer");
    EXPECT_EQ(varbind.oid().string(), "1.2.3");
    EXPECT_EQ(varbind.value().string(), "old");
}

TEST(CVarbind, CopiesAreWhole) {
    const CVarbind original("1.3.6.1;string=x");
    // A copy prints the same text, and the assignment below also carries the printable flag of the
    // type.
    CVarbind copy(original);
    EXPECT_EQ(copy.string(), original.string());
    CVarbind assigned;
    assigned = original;
    EXPECT_EQ(assigned.string(), "1.3.6.1;string=x");
    EXPECT_TRUE(assigned.type().printable());
}

} // namespace

// CDocumentRulesTest.cpp - the rules of an edited document: vendor scope of a child, where an option may
// go and how often, and the values a definition allows.
#include "dhcp_base/CDocumentRules.h"

#include "RulesFixture.h"
#include "dhcp_base/COptionInputContext.h"
#include "dhcp_base/COptionStore.h"
#include "dhcp_base/CVendorFollow.h"
#include "support/CaseName.h"
#include "support/ExpectException.h"

#include <gtest/gtest.h>

#include <string>
#include <utility>
#include <vector>

namespace tav {
namespace {

/// The rules over documents of the fixture's profile.
class CDocumentRulesTest : public test::RulesFixture {};

TEST_F(CDocumentRulesTest, AVendorContainersChildrenAreDefinedUnderTheVendorItsIdentifierNames) {
    const CGeneralPtr<COption> root = document("option Vendor = { VendorId = FF-FF-FF }, { Policy = 5 }\n");
    root->storage<std::vector<CGeneralPtr<COption>>>().push_back(context.create(43));
    const CDocumentRules r = rules(root);
    COption* general = child(root, 0);
    COption* bare = child(root, 1);

    EXPECT_EQ(r.childVendor(root.get()), CVendorID(0));
    EXPECT_EQ(r.childVendor(general), CVendorID(0xffffff));
    // The identifier itself stays under the vendor in force outside the container.
    EXPECT_EQ(r.vendorOf(general, 8), CVendorID(0));
    EXPECT_EQ(r.childDefinition(general, 1)->name(), "Policy");
    EXPECT_EQ(r.childDefinition(general, 8)->name(), "VendorId");
    EXPECT_FALSE(r.childDefinition(general, 9).isValid());
    EXPECT_EQ(names(r.childDefinitions(general)),
              (std::vector<std::string>{"Policy", "Level", "Note", "Box", "VendorId"}));
    // Without an identifier the vendor in force stays: only the identifier can be added.
    EXPECT_EQ(r.childVendor(bare), CVendorID(0));
    EXPECT_FALSE(r.childDefinition(bare, 1).isValid());
    EXPECT_EQ(names(r.childDefinitions(bare)), (std::vector<std::string>{"VendorId"}));
    EXPECT_EQ(names(r.definitionsBelow(CTagPath(std::string("43")), CVendorID(0xffffff))),
              (std::vector<std::string>{"Policy", "Level", "Note", "Box"}));
    EXPECT_EQ(names(r.childDefinitions(root.get())),
              (std::vector<std::string>{"NetworkAccess", "Flow", "Vendor"}));
}

TEST_F(CDocumentRulesTest, InstancesAreCountedInTheContainerTheOptionGoesInto) {
    const CGeneralPtr<COption> root = document(
        "option NetworkAccess = 1\noption Flow = { Ref = 1 }\noption Flow = { Rate = 2 }\n"
        "option Vendor = { VendorId = FF-FF-FF }, { Level = 1 }\noption Vendor = { VendorId = FF-FF-FF }\n");
    const CDocumentRules r = rules(root);
    COption* first = child(root, 1);
    COption* second = child(root, 2);

    EXPECT_FALSE(r.mayAdd(first, definition("24/1")));
    EXPECT_TRUE(r.mayAdd(second, definition("24/1")));
    EXPECT_EQ(r.count(first, 1), 1u);
    EXPECT_EQ(r.count(second, 1), 0u);
    EXPECT_TRUE(r.isFull(first, definition("24/1")));
    EXPECT_FALSE(r.mayAdd(child(root, 3), definition("43/2", 0xffffff)));
    EXPECT_TRUE(r.mayAdd(child(root, 4), definition("43/2", 0xffffff)));

    EXPECT_FALSE(r.mayAdd(root.get(), definition("3")));
    EXPECT_TRUE(r.mayAdd(root.get(), definition("24")));
    // Not at that level, forbidden, or defined for another vendor.
    EXPECT_FALSE(r.mayAdd(root.get(), definition("24/1")));
    EXPECT_FALSE(r.mayAdd(second, definition("3")));
    EXPECT_FALSE(r.mayAdd(root.get(), definition("18")));
    EXPECT_FALSE(r.mayAdd(child(root, 4), definition("43/9", 4491)));
}

TEST_F(CDocumentRulesTest, TheChoicesOfAContainerAreWhatItMayTakeWithWhatItHoldsAsOftenAsAllowed) {
    const CGeneralPtr<COption> root = document(
        "option NetworkAccess = 1\noption Flow = { Ref = 1 }, { Pair = 1 }, { Floor = 2 }, { Pair = 2 }\n"
        "option Flow = { Pair = 1 }, { Rate = 2 }\n");
    const CDocumentRules r = rules(root);
    const auto shown = [&r](const COption* container) {
        std::vector<std::string> out;
        for (const CDocumentRules::Choice& c : r.choices(container)) {
            out.push_back(c.definition->name() + (c.full ? " (full)" : ""));
            EXPECT_EQ(c.full, r.isFull(container, *c.definition.get())) << c.definition->name();
        }
        return out;
    };

    EXPECT_EQ(shown(root.get()), (std::vector<std::string>{"NetworkAccess (full)", "Flow", "Vendor"}));
    // One of a kind, two of a kind that takes two, and one of the kinds that take one each.
    EXPECT_EQ(shown(child(root, 1)), (std::vector<std::string>{"Ref (full)", "Rate", "Floor (full)", "Tilt",
                                                               "Span", "Band", "Pair (full)"}));
    EXPECT_EQ(shown(child(root, 2)),
              (std::vector<std::string>{"Ref", "Rate (full)", "Floor", "Tilt", "Span", "Band", "Pair"}));
}

TEST_F(CDocumentRulesTest, AnAddedVendorIdentifierGoesFirstAndEveryOtherOptionLast) {
    const CGeneralPtr<COption> root = document("option Vendor = { 1 = 00-00-00-07 }, { 5 = 01 }\n");
    const CDocumentRules r = rules(root);
    COption* vendor = child(root, 0);
    const auto made = [this](uint32_t tag, int32_t vendorId, COption* parent, const std::string& text) {
        CGeneralPtr<COption> option =
            context.mediator()->optionFactory()->create(tag, CVendorID(vendorId), parent, true);
        option->string(text);
        return option;
    };

    EXPECT_EQ(r.add(vendor, made(8, 0, vendor, "FF-FF-FF")), 0u);
    EXPECT_EQ(CVendorFollow(r, nullptr).follow(vendor).read,
              (std::vector<CTagPath>{CTagPath(std::string("43/1"))}));
    EXPECT_EQ(r.add(vendor, made(2, 0xffffff, vendor, "3")), 3u);
    EXPECT_EQ(r.add(root.get(), made(3, 0, nullptr, "1")), 1u);
    EXPECT_EQ(root->string(),
              "option Vendor = { VendorId = FF-FF-FF }, { Policy = 7 }, { 5 = 01 }, { Level = 3 }\n"
              "option NetworkAccess = 1\n");
}

struct TextCase {
    const char* name;
    const char* path;
    int32_t vendor;
    const char* text;
    /// Empty when the text is taken.
    const char* message;
    const char* reason;
};

class CDocumentRulesText : public CDocumentRulesTest, public testing::WithParamInterface<TextCase> {};

TEST_P(CDocumentRulesText, RefusesWhatTheDefinitionDoesNotTake) {
    const TextCase& c = GetParam();
    const COptionAttributes& d = definition(c.path, c.vendor);
    if (std::string(c.message).empty()) {
        EXPECT_NO_THROW(CDocumentRules::checkText(d, c.text));
        return;
    }
    EXPECT_THROW_TEXT(CDocumentRules::checkText(d, c.text), c.message, c.reason);
}

const TextCase kTexts[] = {
    {"InRange", "3", 0, "1", "", ""},
    {"AboveTheDefinitionsMaximum", "3", 0, "30", "Value 30 is out of range for NetworkAccess.",
     "NetworkAccess takes 0 to 1."},
    {"HexAboveTheMaximum", "3", 0, "0x10", "Value 0x10 (16) is out of range for NetworkAccess.",
     "NetworkAccess takes 0 to 1."},
    {"EmptyNeedsAValue", "3", 0, " ", "NetworkAccess needs a value.", ""},
    {"TwentyThreeNinesAsTyped", "3", 0, "99999999999999999999999",
     "Value 99999999999999999999999 is out of range for NetworkAccess.", "NetworkAccess takes 0 to 1."},
    {"OneBelowAMinimumAboveTheTypes", "24/3", 0, "1", "Value 1 is out of range for Floor.",
     "Floor takes 2 to 255."},
    {"MinimumAboveTheTypes", "24/3", 0, "2", "", ""},
    {"SignedEightBitBottom", "24/4", 0, "-128", "", ""},
    {"SignedEightBitOneBelow", "24/4", 0, "-129", "Value -129 is out of range for Tilt.",
     "Tilt takes -128 to 127."},
    {"TwentyFourBitTop", "24/5", 0, "16777215", "", ""},
    {"TwentyFourBitOneAbove", "24/5", 0, "16777216", "Value 16777216 is out of range for Span.",
     "Span takes 0 to 16777215."},
    {"LeadingZeroIsOctal", "24/6", 0, "037", "Value 037 (31) is out of range for Band.",
     "Band takes 32 to 255."},
    {"OctalInRange", "24/6", 0, "040", "", ""},
    {"NegativeUnsigned", "24/1", 0, "-1", "Value -1 is out of range for Ref.", "Ref takes 0 to 65535."},
    {"MinusZeroUnsigned", "24/1", 0, "-0", "", ""},
    {"AboveTheWidthWithUnit", "24/2", 0, "4294967296", "Value 4294967296 is out of range for Rate.",
     "Rate takes 0 to 4294967295 bit/s."},
    {"ExpressionLeftToTheReader", "3", 0, "[1+29]", "", ""},
    {"WordIsNoNumber", "3", 0, "yes", "'yes' is not a number for NetworkAccess.",
     "NetworkAccess takes 0 to 1."},
    {"BytesOfTheLength", "43/8", 0, "FF-FF-FF", "", ""},
    {"BytesTooLong", "43/8", 0, "FF-FF-FF-FF", "Value FF-FF-FF-FF has 4 bytes, which VendorId does not take.",
     "VendorId takes 3 bytes."},
    {"BytesOfOneTooFew", "43/8", 0, "FF", "Value FF has 1 byte, which VendorId does not take.",
     "VendorId takes 3 bytes."},
    {"BytesTooShort", "43/8", 0, " 00-10 ", "Value 00-10 has 2 bytes, which VendorId does not take.",
     "VendorId takes 3 bytes."},
    {"BytesOfOneByte", "43/6/3", 0xffffff, "01-02", "Value 01-02 has 2 bytes, which Flag does not take.",
     "Flag takes 1 byte."},
    {"BytesOfAMinimumAlone", "43/6/4", 0xffffff, "01-02-03",
     "Value 01-02-03 has 3 bytes, which Key does not take.", "Key takes at least 4 bytes."},
    {"EmptyBelowAMinimumOfOneByte", "43/6/5", 0xffffff, "", "Seed needs a value.",
     "Seed takes at least 1 byte."},
    // Without a colon a lone digit is half a byte, which the byte sequence refuses with its own message.
    {"LoneDigitLeftToTheByteSequence", "43/8", 0, "F", "", ""},
    {"LoneDigitsBetweenColonsAreBytes", "43/8", 0, "F:F",
     "Value F:F has 2 bytes, which VendorId does not take.", "VendorId takes 3 bytes."},
    // A string counts the zero byte its definition ends it with: 15 characters fit 16 bytes, 16 do not.
    {"StringOfTheMostCharacters", "43/6/6", 0xffffff, "\"abcdefghijklmno\"", "", ""},
    {"StringOfOneCharacterTooMany", "43/6/6", 0xffffff, "\"abcdefghijklmnop\"",
     "Value \"abcdefghijklmnop\" has 17 bytes, which Label does not take.",
     "Label takes 2 to 16 bytes, the closing zero byte included."},
    {"StringOfNoCharacters", "43/6/6", 0xffffff, "\"\"", "Value \"\" has 1 byte, which Label does not take.",
     "Label takes 2 to 16 bytes, the closing zero byte included."},
    {"EmptyStringNeedsAValue", "43/6/6", 0xffffff, " ", "Label needs a value.",
     "Label takes 2 to 16 bytes, the closing zero byte included."},
    {"StringWithoutZeroByte", "43/6/7", 0xffffff, "abcd", "", ""},
    {"StringWithoutZeroByteTooLong", "43/6/7", 0xffffff, "abcde",
     "Value \"abcde\" has 5 bytes, which Word does not take.", "Word takes 1 to 4 bytes."},
    // Bytes as the file holds them: an escape is one byte, a letter of two bytes in UTF-8 two, shown as
    // the program writes the string.
    {"StringEscapeIsOneByte", "43/6/7", 0xffffff, "\"a\\x00bc\"", "", ""},
    // Typed without quotes, a string keeps its backslashes as typed: "\t" is two bytes there.
    {"BackslashOfAStringWithoutQuotesIsItsOwnByte", "43/6/6", 0xffffff, "abcdefghijklmn\\t",
     R"(Value "abcdefghijklmn\\t" has 17 bytes, which Label does not take.)",
     "Label takes 2 to 16 bytes, the closing zero byte included."},
    {"StringOfLettersOfTwoBytes", "43/6/7", 0xffffff, "\"\xc3\xa9\xc3\xa9\xc3\xa9\"",
     R"(Value "\xC3\xA9\xC3\xA9\xC3\xA9" has 6 bytes, which Word does not take.)",
     "Word takes 1 to 4 bytes."},
    // Several values are the one value the file holds, as Generate's check measures them.
    {"StringsMeasuredTogether", "43/6/7", 0xffffff, "ab, \"abc\"",
     "Value \"ab\", \"abc\" has 5 bytes, which Word does not take.", "Word takes 1 to 4 bytes."},
    {"StringsOfTheLengthTogether", "43/6/7", 0xffffff, "ab, \"cd\"", "", ""},
    {"BytesOfTheLengthTogether", "43/8", 0, "FF-FF, FF", "", ""},
    // A length prefix keeps each value apart in the file: each is measured alone.
    {"StringsWithALengthPrefixMeasuredApart", "43/6/14", 0xffffff, "ab, \"abc\"", "", ""},
    {"AStringWithALengthPrefixTooLongAlone", "43/6/14", 0xffffff, "ab, \"abcde\"",
     "Value \"abcde\" has 5 bytes, which Tag does not take.", "Tag takes 0 to 4 bytes."},
    // A bracket is a character of a string; only a text in brackets is an expression there.
    {"StringWithABracket", "43/6/7", 0xffffff, "ab[cd",
     "Value \"ab[cd\" has 5 bytes, which Word does not take.", "Word takes 1 to 4 bytes."},
    {"StringExpressionLeftToTheReader", "43/6/7", 0xffffff, "[\"abcde\"]", "", ""},
    {"StringQuoteNotClosedLeftToTheReader", "43/6/7", 0xffffff, "\"abcde", "", ""},
    {"StringEscapeThatIsNoneLeftToTheReader", "43/6/7", 0xffffff, "\"\\q\"", "", ""},
    {"StringWithoutLimit", "43/3", 0xffffff, "\"abcdefghijklmnopqrstuvwxyz\"", "", ""},
};
INSTANTIATE_TEST_SUITE_P(Texts, CDocumentRulesText, testing::ValuesIn(kTexts), test::CaseName());

TEST_F(CDocumentRulesTest, OffencesListEveryValueOutsideItsDefinitionInDocumentOrder) {
    const CGeneralPtr<COption> root =
        document("option NetworkAccess = 30\noption Flow = { Ref = 7 }, { Floor = 1 }, { Tilt = -128 }\n"
                 "option Vendor = { VendorId = FF-FF-FF-FF }\n");
    const std::vector<CDocumentRules::Offence> found = rules(root).offences();

    ASSERT_EQ(found.size(), 3u);
    EXPECT_EQ(found[0].path.string(), "3");
    EXPECT_EQ(found[0].name, "NetworkAccess");
    EXPECT_EQ(found[0].value, "30");
    EXPECT_EQ(found[0].allowed, "0 to 1");
    // One below the definition's minimum; the most negative signed value is no offence.
    EXPECT_EQ(found[1].path.string(), "24/3");
    EXPECT_EQ(found[1].value, "1");
    EXPECT_EQ(found[1].allowed, "2 to 255");
    EXPECT_EQ(found[2].path.string(), "43/8");
    EXPECT_EQ(found[2].value, "FF-FF-FF-FF");
    EXPECT_EQ(found[2].allowed, "3 bytes");
    EXPECT_TRUE(rules(document("option NetworkAccess = 1\noption Flow = { Ref = 7 }\n")).offences().empty());
}

TEST_F(CDocumentRulesTest, OffencesListASecondValueAndAVendorIdentifierAfterItsSiblings) {
    const CGeneralPtr<COption> root =
        document("option NetworkAccess = 1, 0\noption Flow = { Rate = 7, 8 }, { Ref = 1 }\n"
                 "option Vendor = { VendorId = FF-FF-FF }, { Policy = 5 }\n");
    // Read from a file, the identifier may come after the sub-options it names the vendor of.
    COption* vendor = child(root, 2);
    auto& children = vendor->storage<std::vector<CGeneralPtr<COption>>>();
    std::swap(children[0], children[1]);
    std::vector<std::string> found;
    for (const CDocumentRules::Offence& o : rules(root).offences())
        found.push_back(o.path.string() + " " + o.name + " = " + o.value + " (" + o.allowed + ")");
    EXPECT_EQ(found,
              (std::vector<std::string>{
                  "3 NetworkAccess = 1, 0 (one value)", "24/2 Rate = 7, 8 (one value)",
                  "43 Vendor = { Policy = 5 }, { VendorId = FF-FF-FF } (VendorId as the first sub-option)"}));
}

struct OffenceCase {
    const char* name;
    const char* document;
    /// The check's list, one "path name = value (allowed)" a line.
    std::vector<std::string> offences;
};

class CDocumentRulesOffences : public CDocumentRulesTest, public testing::WithParamInterface<OffenceCase> {};

TEST_P(CDocumentRulesOffences, ListsWhatTheDefinitionsDoNotAllow) {
    const OffenceCase& c = GetParam();
    std::vector<std::string> found;
    for (const CDocumentRules::Offence& o : rules(document(c.document)).offences())
        found.push_back(o.path.string() + " " + o.name + " = " + o.value + " (" + o.allowed + ")");
    EXPECT_EQ(found, c.offences);
}

const OffenceCase kOffences[] = {
    // A negative number is written as its two's complement and listed as typed, not as its bytes read.
    {"NegativeNumbersInFieldsWithoutSign",
     "option NetworkAccess = -1\noption Flow = { Band = -128 }, { Span = -1 }, { Ref = -2 }, { Rate = 5 }",
     {"3 NetworkAccess = -1 (0 to 1)", "24/6 Band = -128 (32 to 255)", "24/5 Span = -1 (0 to 16777215)",
      "24/1 Ref = -2 (0 to 65535)"}},
    {"NegativeNumbersOfASignedField",
     "option Flow = { Tilt = -1 }\noption Flow = { Tilt = -128 }\noption Flow = { Tilt = 255 }",
     {}},
    // A signed 24-bit -1 read from its bytes prints as 16777215.
    {"NegativeNumbersOfASignedTwentyFourBitField",
     "option Vendor = { VendorId = FF-FF-FF }, { Box = { Skew = 16777215 }, { Skew = -1 }, { Skew = -8388608 "
     "} }",
     {}},
    // An expression is listed with its results; one beyond its field is Generate's to refuse.
    {"ExpressionsOutsideTheirDefinitions",
     "option NetworkAccess = [1+1]\noption Flow = { Floor = [1, 5] }, { Tilt = [0-1] }, { Band = [32] }, "
     "{ Ref = [0-1] }",
     {"3 NetworkAccess = [1+1] (2) (0 to 1)", "24/3 Floor = [1, 5] (1, 5) (2 to 255)",
      "24/1 Ref = [0-1] (-1) (0 to 65535)"}},
    {"ExpressionBeyondItsField", "option NetworkAccess = [300]", {}},
    // A result in a signed field stands for what its bits do, as the same number typed plain does.
    {"ExpressionsOfASignedFieldAsTheirPlainNumbers",
     "option Flow = { Tilt = [255] }\noption Flow = { Tilt = 255 }\noption Flow = { Tilt = [128] }",
     {}},
    // More options of a tag than the definition allows, in any container, listed once at the first.
    {"MoreInstancesThanAllowed",
     "option NetworkAccess = 1\noption NetworkAccess = 1\noption NetworkAccess = 0\n"
     "option Flow = { Ref = 1 }, { Rate = 2 }, { Ref = 2 }\noption Flow = { Ref = 3 }\n"
     "option Vendor = { VendorId = FF-FF-FF }, { Level = 1 }, { Level = 2 }",
     {"3 NetworkAccess = 3 instances (at most 1 instance)", "24/1 Ref = 2 instances (at most 1 instance)",
      "43/2 Level = 2 instances (at most 1 instance)"}},
    {"ASecondInstanceAsRawBytes",
     "option 3 = 01\noption NetworkAccess = 30",
     {"3 NetworkAccess = 2 instances (at most 1 instance)", "3 NetworkAccess = 30 (0 to 1)"}},
    {"InstancesWithoutALimit", "option Flow = { Rate = 1 }\noption Flow = { Rate = 2 }", {}},
    // What the user may not insert the generator writes once itself.
    {"InstancesTheUserMayNotInsert", "option Forbidden = 1\noption Forbidden = 2", {}},
    // With no identifier there is none to be out of place.
    {"AVendorContainerWithoutIdentifier", "option Vendor = { 1 = 00-00-00-07 }", {}},
    {"BytesShorterThanTheMinimum",
     "option Vendor = { VendorId = FF-FF }",
     {"43/8 VendorId = FF-FF (3 bytes)"}},
    // No value is a value of no bytes: the option writes its empty TLV, which reads back as one empty value.
    {"ByteSequencesWithoutBytes",
     "option Vendor = { VendorId = FF-FF-FF }, { Box = { Flag = }, { Key = \"\" } }",
     {"43/6/3 Flag =  (1 byte)", "43/6/4 Key =  (at least 4 bytes)"}},
    // A string is measured as the file holds it, with the zero byte that ends it where it has one.
    {"StringsOutsideTheirLength",
     "option Vendor = { VendorId = FF-FF-FF }, { Box = { Label = \"abcdefghijklmnop\" }, "
     "{ Label = \"abcdefghijklmno\" }, { Label = \"\" }, { Word = \"abcde\" }, { Word = \"abcd\" }, "
     "{ Word = \"\" }, { Word = } }",
     {"43/6/6 Label = \"abcdefghijklmnop\" (2 to 16 bytes, the closing zero byte included)",
      "43/6/6 Label = \"\" (2 to 16 bytes, the closing zero byte included)",
      "43/6/7 Word = \"abcde\" (1 to 4 bytes)", "43/6/7 Word = \"\" (1 to 4 bytes)",
      "43/6/7 Word =  (1 to 4 bytes)"}},
    // What an expression makes is measured as the bytes Generate writes for it, every result of it.
    {"StringsAsExpressionsAndWithoutLimit",
     "option Vendor = { VendorId = FF-FF-FF }, { Note = \"abcdefghijklmnopqrstuvwxyz\" }\n"
     "option Vendor = { VendorId = FF-FF-FF }, { Note = [\"abcdefghijklmnopqrstuvwxyz\"] }, { Box = { Word = "
     "[\"abcde\"] }, { Word = [\"abcd\"] }, "
     "{ Word = [\"ab\", \"abcdef\"] }, { Label = [\"abcdefghijklmnop\"] }, { Label = [\"a\"] } }",
     {"43/6/7 Word = [\"abcde\"] (\"abcde\") (1 to 4 bytes)",
      "43/6/7 Word = [\"ab\", \"abcdef\"] (\"ab\", \"abcdef\") (1 to 4 bytes)",
      "43/6/6 Label = [\"abcdefghijklmnop\"] (\"abcdefghijklmnop\") (2 to 16 bytes, the closing zero byte "
      "included)"}},
    {"BytesAsExpressions",
     "option Vendor = { VendorId = FF-FF-FF }, { Box = { Flag = [\"a\"] }, { Key = [\"abc\"] } }\n"
     "option Vendor = { VendorId = FF-FF-FF }, { Box = { Key = [\"01-02-03-04\"] }, { Flag = [1] } }",
     {"43/6/4 Key = [\"abc\"] (61-62-63) (at least 4 bytes)",
      "43/6/3 Flag = [1] (00-00-00-00-00-00-00-01) (1 byte)"}},
    // Every result of an expression is part of the option's one value: they are measured together, as the
    // file holds them, neither the first nor the last alone; a string counts its closing zero byte each.
    {"ResultsMeasuredTogether",
     "option Vendor = { VendorId = FF-FF-FF }, { Box = { Word = [\"ab\", \"cd\"] }, "
     "{ Word = [\"abcd\", \"a\"] }, { Word = [\"a\", \"abcd\"] }, { Label = [\"abcdefgh\", \"ijklmnop\"] }, "
     "{ Label = [\"abcdefg\", \"ijklmno\"] }, { Key = [\"ab\", \"cd\"] }, { Flag = [\"a\", \"b\"] } }\n"
     "option Vendor = { VendorId = FF-FF-FF }, { Box = { Key = [\"a\", \"b\", \"c\"] } }",
     {"43/6/7 Word = [\"abcd\", \"a\"] (\"abcd\", \"a\") (1 to 4 bytes)",
      "43/6/7 Word = [\"a\", \"abcd\"] (\"a\", \"abcd\") (1 to 4 bytes)",
      "43/6/6 Label = [\"abcdefgh\", \"ijklmnop\"] (\"abcdefgh\", \"ijklmnop\") (2 to 16 bytes, the closing "
      "zero byte included)",
      "43/6/3 Flag = [\"a\", \"b\"] (61, 62) (1 byte)",
      "43/6/4 Key = [\"a\", \"b\", \"c\"] (61, 62, 63) (at least 4 bytes)"}},
    // Typed values are measured and counted as the file holds them too: without a length prefix several
    // strings or byte sequences are one value there, each string with its closing zero byte.
    {"TypedValuesMeasuredTogether",
     "option Vendor = { VendorId = FF-FF-FF }, { Box = { Word = \"ab\", \"cd\" }, "
     "{ Word = \"abcd\", \"a\" }, { Label = \"abcdefgh\", \"ijklmnop\" }, "
     "{ Label = \"abcdefg\", \"ijklmno\" }, { Key = 01-02, 03-04 }, { Flag = 01, 02 }, "
     "{ Alias = \"ab\", \"cd\" } }",
     {"43/6/7 Word = \"abcd\", \"a\" (1 to 4 bytes)",
      "43/6/6 Label = \"abcdefgh\", \"ijklmnop\" (2 to 16 bytes, the closing zero byte included)",
      "43/6/3 Flag = 01, 02 (1 byte)", "43/6/10 Alias = \"ab\", \"cd\" (one value)"}},
    // Several results are several values where the file holds each as one: counted as a typed option's
    // values are, of every type that holds a list, and listed where the definition takes one.
    {"ResultsCountedAsTheValuesTheFileHolds",
     "option Vendor = { VendorId = FF-FF-FF }, { Box = { Alpha = [1, 2] }, { Skew = [-1, 2] }, "
     "{ Gate = [\"10.0.0.1\", \"10.0.0.2\"] }, { Gate = 10.0.0.1, 10.0.0.2 }, { Gate = [\"10.0.0.1\"] }, "
     "{ Alias = [\"ab\", \"cd\"] }, { Alias = [\"ab\"] }, { Domain = [\"a.example\", \"b.example\"] }, "
     "{ Moment = [100, 200] }, { Peer = [\"10.0.0.1:80\", \"10.0.0.2:81\"] }, { Group = [1, 2] } }",
     {"43/6/1 Alpha = [1, 2] (1, 2) (one value)", "43/6/2 Skew = [-1, 2] (-1, 2) (one value)",
      "43/6/8 Gate = [\"10.0.0.1\", \"10.0.0.2\"] (10.0.0.1, 10.0.0.2) (one value)",
      "43/6/8 Gate = 10.0.0.1, 10.0.0.2 (one value)",
      "43/6/10 Alias = [\"ab\", \"cd\"] (\"ab\", \"cd\") (one value)",
      "43/6/11 Domain = [\"a.example\", \"b.example\"] (\"a.example\", \"b.example\") (one value)",
      "43/6/12 Moment = [100, 200] (100, 200) (one value)",
      "43/6/13 Peer = [\"10.0.0.1:80\", \"10.0.0.2:81\"] (10.0.0.1:80, 10.0.0.2:81) (one value)"}},
};
INSTANTIATE_TEST_SUITE_P(Documents, CDocumentRulesOffences, testing::ValuesIn(kOffences), test::CaseName());

// A value its writer refuses (a string of 300 letters under a length prefix of one byte) is measured as it
// stands, not as the file would hold it: listed, never thrown, so that Generate's check lists the rest too.
TEST_F(CDocumentRulesTest, AValueItsWriterRefusesIsListedNotThrown) {
    const std::string letters(300, 'a');
    const CGeneralPtr<COption> root = document(
        "option Vendor = { VendorId = FF-FF-FF }, { Box = { Alias = \"" + letters + "\", \"b\" } }\n");
    std::vector<CDocumentRules::Offence> found;
    ASSERT_NO_THROW(found = rules(root).offences());
    ASSERT_EQ(found.size(), 1u);
    EXPECT_EQ(found[0].path.string(), "43/6/10");
    EXPECT_EQ(found[0].value, "\"" + letters + "\", \"b\"");
    EXPECT_EQ(found[0].allowed, "one value");
}

struct RefusalCase {
    const char* name;
    const char* document;
    /// The refusals, one "path name = value: reason" a line.
    std::vector<std::string> refusals;
};

class CDocumentRulesRefusals : public CDocumentRulesTest, public testing::WithParamInterface<RefusalCase> {};

TEST_P(CDocumentRulesRefusals, ListsWhatNoBootFileCanHoldWithTheWritersReason) {
    const RefusalCase& c = GetParam();
    std::vector<std::string> found;
    for (const CDocumentRules::Refusal& r : rules(document(c.document)).refusals())
        found.push_back(r.path.string() + " " + r.name + " = " + r.value + ": " + r.reason);
    EXPECT_EQ(found, c.refusals);
}

const RefusalCase kRefusals[] = {
    {"ExpressionBeyondItsField",
     "option NetworkAccess = [300]",
     {"3 NetworkAccess = [300]: Result 300 does not fit the 1-byte field, which holds -128 to 255; "
      "NetworkAccess takes 0 to 1."}},
    {"ExpressionsAtEveryLevel",
     "option Flow = { Ref = [70000] }, { Band = [255] }\n"
     "option Vendor = { VendorId = FF-FF-FF }, { Box = { Alpha = [256] } }",
     {"24/1 Ref = [70000]: Result 70000 does not fit the 2-byte field, which holds -32768 to 65535; Ref "
      "takes 0 to 65535.",
      "43/6/1 Alpha = [256]: Result 256 does not fit the 1-byte field, which holds -128 to 255; Alpha "
      "takes 0 to 255."}},
    {"ResultOfAnotherType",
     "option Flow = { Rate = [\"abc\"] }",
     {"24/2 Rate = [\"abc\"]: Cannot coerce value 'abc' to type '32bit'."}},
    // An address or an endpoint keeps its family, which the definition takes or refuses as typed.
    {"AddressesAndEndpointsOfTheOtherFamily",
     "option Vendor = { VendorId = FF-FF-FF }, { Box = { Gate = [\"::1\"] }, { Gate = [\"10.0.0.1\"] }, "
     "{ Peer = [\"[2001:db8::1]:80\"] }, { Peer = [\"10.0.0.1:80\"] } }",
     {"43/6/8 Gate = [\"::1\"]: Result ::1 is an IPv6 address; Gate takes IPv4 addresses only.",
      "43/6/13 Peer = [\"[2001:db8::1]:80\"]: Result [2001:db8::1]:80 is an IPv6 endpoint; Peer takes IPv4 "
      "endpoints only."}},
    // What the field holds is written; outside the definition it is the check's to list and ask about.
    {"ValuesTheFieldHolds",
     "option NetworkAccess = [1+1]\noption Flow = { Tilt = [0-1] }, { Rate = 300 }",
     {}},
};
INSTANTIATE_TEST_SUITE_P(Documents, CDocumentRulesRefusals, testing::ValuesIn(kRefusals), test::CaseName());

TEST_F(CDocumentRulesTest, PasteTakesTheSameDefinitionOrRawBytesRightBelowTheContainer) {
    const CGeneralPtr<COption> root =
        document("option Flow = { Ref = 1 }\noption Vendor = { VendorId = FF-FF-FF }\noption Vendor = { }\n");
    const CDocumentRules r = rules(root);
    COption* flow = child(root, 0);
    COption* general = child(root, 1);
    COption* bare = child(root, 2);
    const CTagPath policy(std::string("43/1"));

    EXPECT_TRUE(r.mayPaste(root.get(), CTagPath(std::string("24")), "Flow"));
    EXPECT_TRUE(r.mayPaste(flow, CTagPath(std::string("24/2")), "Rate"));
    // Full, another level, another name, or another vendor's definition.
    EXPECT_FALSE(r.mayPaste(flow, CTagPath(std::string("24/1")), "Ref"));
    EXPECT_FALSE(r.mayPaste(root.get(), CTagPath(std::string("24/2")), "Rate"));
    EXPECT_FALSE(r.mayPaste(flow, CTagPath(std::string("24/2")), "Ref"));
    EXPECT_TRUE(r.mayPaste(general, policy, "Policy"));
    EXPECT_FALSE(r.mayPaste(bare, policy, "Policy"));
    // Raw bytes go where their tag path lies, defined there or not, as Open takes them, while the
    // definition of their tag takes one more TLV of it; never to another level.
    EXPECT_TRUE(r.mayPaste(bare, policy, "1"));
    EXPECT_TRUE(r.mayPaste(general, policy, "1"));
    EXPECT_TRUE(r.mayPaste(flow, CTagPath(std::string("24/7")), "7"));
    EXPECT_FALSE(r.mayPaste(flow, CTagPath(std::string("24/1")), "1"));
    EXPECT_FALSE(r.mayPaste(root.get(), policy, "1"));
}

} // namespace
} // namespace tav

// CJSONTest.cpp - the flat JSON reader: objects into maps of texts, splitting, escapes and refused texts.
#include "standard/CJSON.h"

#include "standard/CParseException.h"
#include "support/CaseName.h"
#include "support/ExpectException.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {

using tav::CJSON;
using tav::CStringMap;

struct ObjectCase {
    const char* name;
    std::string text;
    std::vector<std::pair<std::string, std::string>> pairs;
};

const ObjectCase kObjects[] = {
    {"ValuesStayTexts",
     R"({"a": "x", "b": [1, 2], "c": 3, "d": true})",
     {{"a", "\"x\""}, {"b", "1, 2"}, {"c", "3"}, {"d", "true"}}},
    {"ColonInsideQuotes", R"({"a:b": "c:d:e"})", {{"a:b", "\"c:d:e\""}}},
    {"CommaInsideStringAndArray",
     R"({"s": "x, y", "v": ["p", "q"]})",
     {{"s", "\"x, y\""}, {"v", "\"p\", \"q\""}}},
    // A nested object is no attribute of its own: its first comma ends the attribute.
    {"CommaInsideNestedObject", R"({"a": {"x": 1, "y": 2}})", {{"a", "{\"x\": 1"}, {"y", "2"}}},
    {"EscapesInValuesOnly", "{\"x\\\\n\": \"1\\n2\"}", {{"x\\\\n", "\"1\n2\""}}},
    // An escaped quote neither ends the string while scanning nor keeps its backslash.
    {"EscapedQuote", R"({"s": "say \"hi\", ok", "t": 1})", {{"s", "\"say \"hi\", ok\""}, {"t", "1"}}},
    {"EscapedBackslashBeforeQuote", R"({"p": "C:\\", "q": 2})", {{"p", "\"C:\\\""}, {"q", "2"}}},
    // An array is read again by its own reader, which resolves the escapes of its strings once.
    {"EscapesStayInArrays",
     R"({"v": ["a\"}", "b\\c"], "s": "a\"}"})",
     {{"v", R"("a\"}", "b\\c")"}, {"s", "\"a\"}\""}}},
    {"NameWithoutValue", R"({"flag"})", {{"flag", ""}}},
    {"LaterValueWins", R"({"k": 1, "k": 2})", {{"k", "2"}}},
    {"EmptyObject", "{}", {}},
};

class JSONObjects : public ::testing::TestWithParam<ObjectCase> {};

TEST_P(JSONObjects, ReadIntoMap) {
    CJSON json(GetParam().text);
    CStringMap map;
    map["stale"] = "entry";
    ASSERT_TRUE(json.nextObject(map));
    CStringMap expected;
    for (const auto& [key, value] : GetParam().pairs)
        expected[key] = value;
    EXPECT_EQ(map.string(), expected.string());
    EXPECT_FALSE(json.nextObject(map));
}

INSTANTIATE_TEST_SUITE_P(CJSON, JSONObjects, ::testing::ValuesIn(kObjects), tav::test::CaseName());

TEST(CJSON, ReadsObjectsInTurn) {
    CJSON json(" {\"a\": 1},\n {\"b\": 2} ");
    CStringMap map;
    ASSERT_TRUE(json.nextObject(map));
    EXPECT_EQ(map.string(), "a=1\n");
    ASSERT_TRUE(json.nextObject(map));
    EXPECT_EQ(map.string(), "b=2\n");
    EXPECT_FALSE(json.nextObject(map));
    EXPECT_TRUE(map.empty());
    json = "{\"c\": 3}";
    ASSERT_TRUE(json.nextObject(map));
    EXPECT_EQ(map.string(), "c=3\n");
}

TEST(CJSON, NewTextIsReadFromItsStart) {
    CJSON json(R"({"a": 1}, {"b": 2})");
    CStringMap map;
    ASSERT_TRUE(json.nextObject(map));
    json = R"({"c": 3})";
    ASSERT_TRUE(json.nextObject(map));
    EXPECT_EQ(map.string(), "c=3\n");
    EXPECT_FALSE(json.nextObject(map));
}

TEST(CJSON, AStringIsReadButIsNoObject) {
    CStringMap map;
    EXPECT_FALSE(CJSON(R"("x")").nextObject(map));
    EXPECT_THROW(CJSON("{ x, y").nextObject(map), tav::CParseException);
}

TEST(CJSON, ExtractFieldCutsWhatItRead) {
    std::string text = " {\"a\": [1, 2]},\t[3, {4}] , \"x, y\"\n\t";
    std::string field;
    ASSERT_TRUE(CJSON::_extractField(text, field, '{', '}'));
    EXPECT_EQ(field, R"({"a": [1, 2]})");
    // The comma goes with the field; the text has lost the blanks at its ends.
    EXPECT_EQ(text, "\t[3, {4}] , \"x, y\"");
    ASSERT_TRUE(CJSON::_extractAttribute(text, field));
    EXPECT_EQ(field, "[3, {4}]");
    EXPECT_EQ(text, R"( "x, y")");
    // A string is read but is no object; its comma is quoted.
    EXPECT_FALSE(CJSON::_extractObject(text, field));
    EXPECT_EQ(field, R"("x, y")");
    EXPECT_EQ(text, "");
    text = " \n\t ";
    EXPECT_FALSE(CJSON::_extractField(text, field, '{', '}'));
    EXPECT_EQ(text, "");
}

TEST(CJSON, ExtractObjectTakesOffEveryOuterBrace) {
    std::string text = R"({"a": {"b": 1}}, {}, {"c"} x)";
    std::string field;
    ASSERT_TRUE(CJSON::_extractObject(text, field));
    // The nested object's brace goes as well: nextObject reads such a value up to its first comma.
    EXPECT_EQ(field, R"("a": {"b": 1)");
    ASSERT_TRUE(CJSON::_extractObject(text, field));
    EXPECT_EQ(field, "");
    // No object, as it does not end in a brace; its leading brace goes all the same.
    EXPECT_FALSE(CJSON::_extractObject(text, field));
    EXPECT_EQ(field, R"("c"} x)");
}

TEST(CJSON, ExtractAttributeEndsAtACommaInsideBraces) {
    std::string text = R"("a": {"x": 1, "y": [2, 3]})";
    std::string field;
    ASSERT_TRUE(CJSON::_extractAttribute(text, field));
    EXPECT_EQ(field, R"("a": {"x": 1)");
    ASSERT_TRUE(CJSON::_extractAttribute(text, field));
    EXPECT_EQ(field, R"("y": [2, 3]})");
    EXPECT_EQ(text, "");
}

struct UnbalancedField {
    const char* name;
    std::string text;
    char open;
    char close;
    std::string message;
    const char* reason;
};

const UnbalancedField kUnbalanced[] = {
    {"ObjectNotClosed", " { x, y \n", '{', '}', "Cannot parse text '{ x, y.", "Missing a closing brace."},
    {"ArrayNotOpened", "a], b", '[', ']', "Cannot parse text 'a], b.", "Missing an opening brace."},
    // A comma below depth 0 ends no field; the depth is looked at only at the end of the text.
    {"ClosedTwice", "{a}}, b", '{', '}', "Cannot parse text '{a}}, b.", "Missing an opening brace."},
};

class ExtractUnbalanced : public ::testing::TestWithParam<UnbalancedField> {};

TEST_P(ExtractUnbalanced, ThrowsAndUsesUpTheText) {
    std::string text = GetParam().text;
    std::string field = "kept";
    tav::CException e = tav::test::catchException(
        [&] { CJSON::_extractField(text, field, GetParam().open, GetParam().close); });
    EXPECT_EQ(e.message().text(), GetParam().message);
    EXPECT_EQ(e.reason().text(), GetParam().reason);
    EXPECT_EQ(e.origin(), "CJSON::_extractField");
    EXPECT_EQ(text, "");
    std::string again = GetParam().text;
    EXPECT_THROW(CJSON::_extractField(again, field, GetParam().open, GetParam().close), tav::CParseException);
}

INSTANTIATE_TEST_SUITE_P(CJSON, ExtractUnbalanced, ::testing::ValuesIn(kUnbalanced), tav::test::CaseName());

TEST(CJSON, BlankTextHasNoObject) {
    CStringMap map;
    EXPECT_FALSE(CJSON("").nextObject(map));
    EXPECT_FALSE(CJSON(" \n\t ").nextObject(map));
}

TEST(CJSON, SplitsAtTopLevelCommas) {
    std::vector<std::string> fields{"kept"};
    CJSON::split(R"( {"a": 1, "b": 2}, {"c": 3} )", fields);
    EXPECT_EQ(fields, (std::vector<std::string>{"kept", R"({"a": 1, "b": 2})", R"({"c": 3})"}));
    fields.clear();
    CJSON::split(R"("x, y", "z \"q\", w")", fields);
    EXPECT_EQ(fields, (std::vector<std::string>{R"("x, y")", R"("z \"q\", w")"}));
}

struct SplitCase {
    const char* name;
    std::string text;
    /// The fields; none when the text is refused.
    std::vector<std::string> fields;
    /// The reason of the refusal, whose message names the field.
    std::string reason;
    std::string field;
};

void PrintTo(const SplitCase& c, std::ostream* out) {
    *out << c.name;
}

// A field is one group: a sub-option after a missing comma would be read into the value before it.
const SplitCase kSplits[] = {
    {"BracesInAString", R"({ A = "a } { b" }, { B = 1 })", {R"({ A = "a } { b" })", "{ B = 1 }"}, "", ""},
    {"EscapedQuoteBeforeABrace", R"({ A = "a \" } { b" })", {R"({ A = "a \" } { b" })"}, "", ""},
    {"NestedGroups",
     "{ A = { B = 1 }, { C = 2 } }, { D = 3 }",
     {"{ A = { B = 1 }, { C = 2 } }", "{ D = 3 }"},
     "",
     ""},
    {"BracesInAnExpression",
     R"({ A = [$LEN("} {") + $LEN('}{')] })",
     {R"({ A = [$LEN("} {") + $LEN('}{')] })"},
     "",
     ""},
    {"EmptyGroups", "{ }, {}", {"{ }", "{}"}, "", ""},
    {"SnmpObjectWithBracesInQuotes",
     R"({ S = 1.3.6.1;String="a}{b" })",
     {R"({ S = 1.3.6.1;String="a}{b" })"},
     "",
     ""},
    {"BlanksAfterTheGroup", "{ A = 1 }\t, { B = 2 }\n", {"{ A = 1 }\t", "{ B = 2 }"}, "", ""},
    {"BracketThatOpensNoValue", "{ A = a[b }", {"{ A = a[b }"}, "", ""},
    // An expression is the value itself: right after its ']' the group may close, and blanks or tabs may
    // stand before its '['.
    {"BraceRightAfterAnExpression", "{ A = [1+1]}, { B = 2 }", {"{ A = [1+1]}", "{ B = 2 }"}, "", ""},
    {"TabBeforeAnExpression", "{ A =\t[$LEN('}{')] }", {"{ A =\t[$LEN('}{')] }"}, "", ""},
    {"UnclosedBracketBeforeAnExpression",
     "{ A = [ }, { B = ['}'] }, { C = 1 }",
     {"{ A = [ }", "{ B = ['}'] }", "{ C = 1 }"},
     "",
     ""},
    {"BraceOfAnExpressionInAGroup",
     "{ A = ['}'] }, { B = ['{'] }",
     {"{ A = ['}'] }", "{ B = ['{'] }"},
     "",
     ""},
    // Every '{' begins a group whose first '=' may begin an expression, however deep it stands.
    {"BraceOfAnExpressionTwoLevelsDown",
     "{ A = { B = [$LEN('}')] } }, { C = 1 }",
     {"{ A = { B = [$LEN('}')] } }", "{ C = 1 }"},
     "",
     ""},
    // Only a comma between groups begins a group's value again: one inside a group's value is the value's,
    // and an '=' after it begins no expression that would take in the next group.
    {"CommaInsideAGroup", "{ S = a, y=[b }, { C = d] }", {"{ S = a, y=[b }", "{ C = d] }"}, "", ""},
    // A line end before an expression is a blank like a tab.
    {"LineEndBeforeAnExpression",
     "{ A =\n[$LEN('}{')] }, { B = 2 }",
     {"{ A =\n[$LEN('}{')] }", "{ B = 2 }"},
     "",
     ""},
    // Only an expression's quotes are single ones.
    {"ApostropheInABareValue", "{ A = it's }, { B = 'x' }", {"{ A = it's }", "{ B = 'x' }"}, "", ""},
    // An '=' inside a value begins no expression: an SNMP object's string stays its own.
    {"BracketsOfTwoSnmpStrings",
     "{ S = 1.3.6.1;string=[a }, { S = 1.3.6.1;string=b] }",
     {"{ S = 1.3.6.1;string=[a }", "{ S = 1.3.6.1;string=b] }"},
     "",
     ""},
    {"MissingComma",
     "{ ServiceClassName = ab } { ServiceFlowReference = 1 }",
     {},
     "Missing a comma between '{ ServiceClassName = ab }' and '{ ServiceFlowReference = 1 }'.",
     "{ ServiceClassName = ab } { ServiceFlowReference = 1 }"},
    {"MissingCommaAfterBracketsThatOpenNoValue",
     "{ A = a[b } { C = d]e }",
     {},
     "Missing a comma between '{ A = a[b }' and '{ C = d]e }'.",
     "{ A = a[b } { C = d]e }"},
    {"MissingCommaAfterExpressions",
     "{ A = { B = [1+1] } } { C = [2+2] }, { D = 2 }",
     {},
     "Missing a comma between '{ A = { B = [1+1] } }' and '{ C = [2+2] }'.",
     "{ A = { B = [1+1] } } { C = [2+2] }"},
    {"MissingCommaNamesTheNextGroupOnly",
     "{ A = 1 } { B = 2 } { C = 3 }",
     {},
     "Missing a comma between '{ A = 1 }' and '{ B = 2 }'.",
     "{ A = 1 } { B = 2 } { C = 3 }"},
    {"MissingCommaAfterAQuotedString",
     R"({ A = "x" }{ B = "}" })",
     {},
     R"(Missing a comma between '{ A = "x" }' and '{ B = "}" }'.)",
     R"({ A = "x" }{ B = "}" })"},
    // Inside a group as between the groups, an '=' after a comma of the group's value begins no expression.
    {"MissingCommaAfterACommaInsideAGroup",
     "{ S = a, y=[} { ] }",
     {},
     "Missing a comma between '{ S = a, y=[}' and '{ ] }'.",
     "{ S = a, y=[} { ] }"},
    {"TextAfterTheGroup", "{ A = 1 } x", {}, "'x' stands outside the braces of '{ A = 1 }'.", "{ A = 1 } x"},
    // A '}' too many, made up for by a '{' too many later, pairs no brace.
    {"ClosedTwiceOpenedTwice",
     "{ A = x } } { { B = 2 }",
     {},
     "Missing an opening brace before '} { { B = 2 }'.",
     "{ A = x } } { { B = 2 }"},
    {"ClosingBraceFirst", "} {", {}, "Missing an opening brace before '} {'.", "} {"},
    {"ClosingBraceInABareValue",
     "A = x } { B = 2",
     {},
     "Missing an opening brace before '} { B = 2'.",
     "A = x } { B = 2"},
    // Braces too many at the end are named with the group before them.
    {"BraceTooManyAtTheEnd",
     "{ A = 1 } }",
     {},
     "Missing an opening brace before '}' after '{ A = 1 }'.",
     "{ A = 1 } }"},
    {"BracesTooManyAtTheEnd",
     "{ A = 1 } } }",
     {},
     "Missing an opening brace before '} }' after '{ A = 1 }'.",
     "{ A = 1 } } }"},
    // The group named is the field's own, however many groups stand before it.
    {"BraceTooManyAfterSeveralGroups",
     "{ A = { B = 1 } }, { C = 2 }, { D = ['}'] } }",
     {},
     "Missing an opening brace before '}' after '{ D = ['}'] }'.",
     "{ D = ['}'] } }"},
    {"BraceOfAnExpressionClosesNothing",
     "{ A = ['{'] } }",
     {},
     "Missing an opening brace before '}' after '{ A = ['{'] }'.",
     "{ A = ['{'] } }"},
    {"BraceOfAnExpressionOpensNothing", "{ A = ['}'] { }", {}, "Missing a closing brace.", "{ A = ['}'] { }"},
};

class JSONSplit : public ::testing::TestWithParam<SplitCase> {};

TEST_P(JSONSplit, ReadsOneGroupAField) {
    const SplitCase& c = GetParam();
    std::vector<std::string> fields;
    if (c.reason.empty()) {
        CJSON::split(c.text, fields);
        EXPECT_EQ(fields, c.fields);
        return;
    }
    tav::CException e = tav::test::catchException([&] { CJSON::split(c.text, fields); });
    EXPECT_EQ(e.message().text(), "Cannot parse text '" + c.field + "'.");
    EXPECT_EQ(e.reason().text(), c.reason);
    EXPECT_EQ(e.origin(), "CJSON::split");
    EXPECT_THROW(CJSON::split(c.text, fields), tav::CParseException);
}

INSTANTIATE_TEST_SUITE_P(CJSON, JSONSplit, ::testing::ValuesIn(kSplits), tav::test::CaseName());

// Brackets that close nowhere are no expressions, and an expression after a long line of them is still one.
TEST(CJSON, SplitsALongLineOfBracketsThatCloseNowhere) {
    std::string text;
    for (int i = 0; i < 20000; ++i)
        text += "{ A = [ }, ";
    text += "{ B = ['}'] }, { C = 1 }";
    std::vector<std::string> fields;
    CJSON::split(text, fields);
    ASSERT_EQ(fields.size(), 20002u);
    EXPECT_EQ(fields.front(), "{ A = [ }");
    EXPECT_EQ(fields[20000], "{ B = ['}'] }");
}

struct Refused {
    const char* name;
    std::string text;
    std::string message;
    const char* reason;
    bool isParseException;
    const char* origin;
};

// An unbalanced text is refused by the field reader, whichever reading met it.
const Refused kRefused[] = {
    {"LoneOpeningBrace", "{", "Cannot parse text '{.", "Missing a closing brace.", true,
     "CJSON::_extractField"},
    {"LoneClosingBrace", "}", "Cannot parse text '}.", "Missing an opening brace.", true,
     "CJSON::_extractField"},
    {"EmptyAttribute", R"({"a": 1,, "b": 2})", "Cannot parse JSON format.",
     "Text '' does not name an attribute.", false, "CJSON::nextObject"},
    {"BadEscape", R"({"a": \x4})", "Cannot process control characters in text '\\x4'.",
     "Insufficient digits for a hex escape sequence.", false, "::process_control_chars"},
};

class JSONRefused : public ::testing::TestWithParam<Refused> {};

TEST_P(JSONRefused, Throws) {
    CStringMap map;
    EXPECT_THROW_TEXT(CJSON(GetParam().text).nextObject(map), GetParam().message, GetParam().reason);
    bool parseException = false;
    try {
        CJSON(GetParam().text).nextObject(map);
    } catch (const tav::CParseException&) {
        parseException = true;
    } catch (const tav::CException&) {
    }
    EXPECT_EQ(parseException, GetParam().isParseException);
    EXPECT_EQ(tav::test::catchException([&] { CJSON(GetParam().text).nextObject(map); }).origin(),
              GetParam().origin);
}

INSTANTIATE_TEST_SUITE_P(CJSON, JSONRefused, ::testing::ValuesIn(kRefused), tav::test::CaseName());

} // namespace

// CExpEvalTest.cpp - parsing to postfix, and a table of expressions run through CExpEval and CExpression.
#include "exp_eval/CExpEval.h"
#include "exp_eval/CExpression.h"

#include "FakeExpEvalHost.h"
#include "support/CaseName.h"
#include "support/ExpectException.h"

#include <gtest/gtest.h>

#include <string>

namespace {

using tav::CException;
using tav::CExpEval;
using tav::CExpression;
using tav::CMultiVariant;
using tav::CSyntaxTreePtr;
using tav::CVariant;
using tav::test::CaseName;
using tav::test::FakeExpEvalHost;

// Tests parsing to postfix and a table of expressions run two ways: directly through CExpEval
// compile and execute, and through a CExpression, which wraps a failure in a message naming its
// text. postfixOf joins the tokens that parse leaves in a CTokenList with single blanks, and the
// parse table compares that string. Each evaluation case gives the expected type name and text of
// the last value, or "error" and the full failure text. Both table tests give the host the same
// fixed key before evaluating, so cipher cases that depend on the host key meet the same expected
// values in both tests. The CExpression test also checks the inner failure that the evaluator left
// on the host facade.
std::string postfixOf(CExpEval& eval, const std::string& text) {
    CTokenList postfix;
    eval.parse(text, postfix);
    std::string joined;
    for (const CToken& token : postfix)
        joined += (joined.empty() ? "" : " ") + token.string();
    return joined;
}

struct ParseCase {
    std::string name;
    std::string text;
    // Tokens joined by single blanks; the string is empty when nothing is parsed.
    std::string postfix;
};

// The cases show these rules. Operators with equal codes group to the right, so "8-4-2" gives "8 4
// 2 - -", meaning 8-(4-2). Only brackets around the whole text are stripped, which is why "[a] +
// [b]" keeps "a]" and "[b". Quotes are removed from operands, and a quote of either kind closes
// the one that is open. A ':' is never output, and '?' follows both branches.
const ParseCase kParseCases[] = {
    {"Empty", "", ""},
    {"EmptyBrackets", "[]", ""},
    {"BlankBrackets", "[ ]", ""},
    {"TimesBeforePlus", "2*3+4", "2 3 * 4 +"},
    {"PlusBeforeTimes", "2+3*4", "2 3 4 * +"},
    {"EqualCodesGroupRight", "8-4-2", "8 4 2 - -"},
    {"PlusDoesNotPopMinus", "a-b+c", "a b c + -"},
    {"AllBracketsStripped", "[[1+2]]", "1 2 +"},
    {"InnerBracketsStay", "[a] + [b]", "a] [b +"},
    {"QuotedOperand", "'a+b'", "a+b"},
    {"EitherQuoteCloses", "\"a+b'+c", "\"a+b c +"},
    {"InnerBlanksStay", "1 2", "1 2"},
    {"UnmatchedCloseIgnored", "1+2)", "1 2 +"},
    {"FunctionCall", "$LEN('abc')", "LEN abc $"},
    {"CallThenPlus", "$NAME(1,2)+3", "NAME 1 2 $ 3 +"},
    {"BareName", "$NAME + 1", "NAME $ 1 +"},
    {"TopLevelList", "a, b, c", "a b c"},
    {"Assignment", "x = 1", "x 1 ="},
    {"ColonNeverOutput", "[10.0.0.1:69]", "10.0.0.1 69"},
    {"Conditional", "c ? a : b+1", "c a b 1 + ?"},
    {"UnaryAtStart", "-1", "1 -"},
    {"UnaryAfterOperator", "2--3", "2 3 - -"},
    {"BinaryAfterBlank", "2 - -3", "2 3 - -"},
    {"NestedCalls", "$F($G(1), 2)", "F G 1 $ 2 $"},
};

class CExpEvalParse : public ::testing::TestWithParam<ParseCase> {};

TEST_P(CExpEvalParse, GivesPostfix) {
    FakeExpEvalHost host;
    CExpEval eval(&host);
    // An empty text and empty brackets both give an empty postfix string.
    EXPECT_EQ(postfixOf(eval, GetParam().text), GetParam().postfix);
}

INSTANTIATE_TEST_SUITE_P(CExpEval, CExpEvalParse, ::testing::ValuesIn(kParseCases), CaseName());

TEST(CExpEval, MarksUnaryMinusAndFunctionNames) {
    FakeExpEvalHost host;
    CExpEval eval(&host);
    CTokenList postfix;
    eval.parse("2--3", postfix);
    // The postfix of "2--3" is "2 3 - -": the third token is the unary minus and the last is the
    // binary one, and the two carry different operator values.
    EXPECT_EQ(postfix.back().getOperator().value(), 10);
    EXPECT_EQ(std::next(postfix.begin(), 2)->getOperator().value(), 5);
    // parse replaces the list's contents, since the front token is now the function name and no
    // longer "2".
    eval.parse("$len('abc')", postfix);
    // A name after '$' becomes an operand of subtype FunctionName, and its case is kept.
    EXPECT_EQ(postfix.front().getOperand().subtype().value(), tav::CVariantSubType::FunctionName);
    EXPECT_EQ(postfix.front().getOperand().string(), "len");
}

TEST(CExpEval, RefusesAnOpenParenthesisButKeepsTheTokensSoFar) {
    FakeExpEvalHost host;
    CExpEval eval(&host);
    CTokenList postfix;
    EXPECT_THROW_TEXT(eval.parse(" (1+2", postfix), "Cannot parse expression ' (1+2'.",
                      "Mismatched parentheses.");
    // The tokens emitted before the refusal, "1 2 +", stay in the list: three of them.
    EXPECT_EQ(postfix.size(), 3u);
}

// What a user gets for an expression: the type and text of its value, or the full failure text.
struct EvalCase {
    std::string name;
    std::string text;
    std::string type;
    // For an "error" case this holds the failure text as "message (reason)".
    std::string value;
};

// Some worked values. [16/4/2] is 16/(4/2) = 8, and [10-4+1] is 10-(4+1) = 5. ~0 is 2^64-1. In
// MidNegativePosition, -1 shows up as the position 4294967295. The ENCRYPT cases give 16, 32, 32
// and 48 hex digits for 7, 8, 15 and 16 input bytes, that is 8, 16, 16 and 24 bytes. A case whose
// left operand of && or || is unknown yields false, and a branch that is not taken is never
// called, so $NOSUCH does not fail there.
const EvalCase kEvalCases[] = {
    {"Addition", "[1+2]", "uinteger", "3"},
    {"TimesThenPlus", "[2*3+4]", "uinteger", "10"},
    {"MinusGroupsRight", "[8-4-2]", "uinteger", "6"},
    {"DivisionGroupsRight", "[16/4/2]", "uinteger", "8"},
    {"MinusThenPlus", "[10-4+1]", "uinteger", "5"},
    {"MinusMinus", "[2--3]", "uinteger", "5"},
    {"Parentheses", "[(10-4)+1]", "uinteger", "7"},
    {"UnaryMinus", "[-1]", "integer", "-1"},
    {"Equal", "[1==1]", "boolean", "true"},
    {"AndFalse", "[1<2 && 2<1]", "boolean", "false"},
    {"AndShortCircuit", "[0 && $NOSUCH()]", "boolean", "false"},
    {"OrShortCircuit", "[1 || $NOSUCH()]", "boolean", "true"},
    {"AndUnknownLeft", "[$UNKNOWN() && 1]", "boolean", "false"},
    {"OrUnknownLeft", "[$UNKNOWN() || 1]", "boolean", "false"},
    {"ConditionalTrue", "[1 ? 'a' : $NOSUCH()]", "string", "a"},
    {"ConditionalFalse", "[0 ? $NOSUCH() : 'b']", "string", "b"},
    {"Not", "[!0]", "boolean", "true"},
    {"Invert", "[~0]", "uinteger", "18446744073709551615"},
    {"BitOr", "[5 | 2]", "uinteger", "7"},
    {"Concatenation", "['ab' + 'cd']", "string", "abcd"},
    {"LastOfList", "[1, 2, 3]", "uinteger", "3"},
    {"AssignToOperator", "[(1+2) = 3]", "unknown", ""},
    {"BlanksAroundBrackets", " [1] ", "uinteger", "1"},
    {"Cond", "[$COND(0, 5, 7)]", "uinteger", "5"},
    {"CondNone", "[$COND()]", "unknown", ""},
    {"CondAllFalse", "[$COND(0, 'false')]", "unknown", ""},
    {"Unknown", "[$UNKNOWN(1, 2, 3)]", "unknown", ""},
    {"Default", "[$DEFAULT(1,2,3)]", "uinteger", "1"},
    {"DefaultNone", "[$DEFAULT()]", "unknown", ""},
    {"IfTrue", "[$IF(1, 'a', $UNKNOWN())]", "string", "a"},
    {"IfFalse", "[$IF(0, 'a', 'b')]", "string", "b"},
    {"IpMapped", "[$IP('10.0.0.1', 6)]", "ip address", "::ffff:10.0.0.1"},
    {"IpUnmapped", "[$IP.UNMAP($IP('10.0.0.1', 6))]", "ip address", "10.0.0.1"},
    {"IpMapLast", "[$IP.MAP('10.0.0.1', '10.0.0.2')]", "ip address", "::ffff:10.0.0.2"},
    {"Bool", "[$BOOL('false')]", "boolean", "false"},
    {"BoolOfText", "[$BOOL('no')]", "boolean", "true"},
    {"Int", "[$INT('7')]", "integer", "7"},
    {"IntegerAlias", "[$INTEGER(7)]", "integer", "7"},
    {"Bytes", "[$BYTES('01-02-0A')]", "byte sequence", "01-02-0A"},
    {"StrSeparator", "[$STR($BYTES('01-02-0A'), '-')]", "string", "01-02-0A"},
    {"StrNoSeparator", "[$STR($BYTES('01-02-0A'), \"\")]", "string", "01020A"},
    {"StrPlain", "[$STR($BYTES('01-02-0A'))]", "string", "01-02-0A"},
    {"StrIgnoresFormat", "[$STR(12, 'x')]", "string", "12"},
    {"TextStopsAtZero", "[$TEXT($BYTES('41-42-00-43'))]", "string", "AB"},
    {"TextLeadingZero", "[$TEXT($BYTES('00-41'))]", "string", ""},
    {"TextOfNumber", "[$TEXT(12)]", "string", "12"},
    {"EvalExpression", "[$EVAL('[1+2]')]", "uinteger", "3"},
    {"EvalConstant", "[$EVAL('1+2')]", "string", "1+2"},
    {"EvalLast", "[$EVAL('[1]', '[2]')]", "uinteger", "2"},
    // A single-quoted literal is a byte sequence only when all of it reads as one.
    {"QuotedBytes", "['ab-cd']", "byte sequence", "AB-CD"},
    {"QuotedBytesThreePairs", "['0a-1b-2c']", "byte sequence", "0A-1B-2C"},
    {"QuotedDashedWords", "['a-b']", "string", "a-b"},
    {"QuotedSet", "['[a-c][0-9]']", "string", "[a-c][0-9]"},
    {"QuotedFormat", "['%Y-%m-%d']", "string", "%Y-%m-%d"},
    {"QuotedHalfByte", "['00-0A-9']", "string", "00-0A-9"},
    {"QuotedTrailingDash", "['ab-']", "byte sequence", "AB"},
    {"DashedWordsAsArgument", "[$LEN('ab-cd-x')]", "integer", "7"},
    // Text.
    {"LenTrimmed", "[$LEN(' ab ')]", "integer", "2"},
    {"LenLast", "[$LEN('a', 'bcd')]", "integer", "3"},
    {"LenOfEmpty", "[$LEN($LEFT('a', 0))]", "integer", "0"},
    {"Instr", "[$INSTR('abcabc','ca')]", "integer", "2"},
    {"InstrMissing", "[$INSTR('abc', 'x')]", "integer", "-1"},
    {"InstrLonger", "[$INSTR('ab', 'abc')]", "integer", "-1"},
    {"InstrEmpty", "[$INSTR(\"\", \"\")]", "integer", "0"},
    {"StartsWith", "[$STARTSWITH('abcdef', 'abc')]", "string", "abc"},
    {"StartsWithNumber", "[$STARTSWITH('12345', '12')]", "uinteger", "12"},
    {"StartsWithLonger", "[$STARTSWITH('ab', 'abc')]", "unknown", ""},
    {"StartsWithEmpty", "[$STARTSWITH('ab', \"\")]", "error",
     "Cannot interpret variant. (Type cannot be deduced from an empty value.)"},
    {"Match", "[$MATCH('modem-17', 'modem-*')]", "string", "modem-17"},
    {"MatchCase", "[$MATCH('abc', 'A*')]", "unknown", ""},
    {"MatchOne", "[$MATCH('abc', 'a?c')]", "string", "abc"},
    {"MatchSet", "[$MATCH('b7', '[a-c][0-9]')]", "string", "b7"},
    {"MatchNegatedSet", "[$MATCH('b7', '[^a-c]7')]", "unknown", ""},
    {"MatchUnclosedSet", "[$MATCH('a', '[a')]", "unknown", ""},
    {"MatchStarEmpty", "[$MATCH(\"\", '*')]", "string", ""},
    {"UcaseLast", "[$UCASE('abc', 5)]", "uinteger", "5"},
    {"Ucase", "[$UCASE('abc')]", "string", "ABC"},
    {"Lcase", "[$LCASE('AbC')]", "string", "abc"},
    {"Left", "[$LEFT('abcdef', 3)]", "string", "abc"},
    {"LeftPast", "[$LEFT('abc', 10)]", "string", "abc"},
    {"LeftNegative", "[$LEFT('abc',-1)]", "string", "abc"},
    {"LeftZero", "[$LEFT('abc', 0)]", "string", ""},
    {"LeftTrimsAgain", "[$LEFT('ab cd', 3)]", "string", "ab"},
    {"Right", "[$RIGHT('abcdef', 2)]", "string", "ef"},
    {"RightPast", "[$RIGHT('abc', 10)]", "string", "abc"},
    {"RightZero", "[$RIGHT('abc', 0)]", "string", ""},
    {"RightNegative", "[$RIGHT('abc',-1)]", "string", "abc"},
    {"Mid", "[$MID('abcdef', 2, 3)]", "string", "cde"},
    {"MidToEnd", "[$MID('abcdef', 4,-1)]", "string", "ef"},
    {"MidPastEnd", "[$MID('abcdef', 5, 10)]", "string", "f"},
    {"MidEmpty", "[$MID(\"\", 0, 1)]", "string", ""},
    {"MidOutOfBounds", "[$MID('abcdef', 6, 1)]", "error",
     "Failed to execute function $MID(). (Position 6 is out of bounds in string abcdef.)"},
    {"MidNegativePosition", "[$MID('abc',-1, 1)]", "error",
     "Failed to execute function $MID(). (Position 4294967295 is out of bounds in string abc.)"},
    {"MidEmptyOutOfBounds", "[$MID(\"\", 1, 1)]", "error",
     "Failed to execute function $MID(). (Position 1 is out of bounds in string .)"},
    {"MidTooMany", "[$MID('a', 0, 1, 2)]", "error",
     "Failed to execute function $MID(). (Too many arguments.)"},
    {"LeftOneArg", "[$LEFT('a')]", "error", "Failed to execute function $LEFT(). (Not enough arguments.)"},
    {"LenNoArgs", "[$LEN()]", "error", "Failed to execute function $LEN(). (Not enough arguments.)"},
    {"MatchNoArgs", "[$MATCH()]", "error", "Failed to execute function $MATCH(). (Not enough arguments.)"},
    // Digests, Base64 and cipher (keyed by the table's host).
    {"Md5", "[$MD5('abc')]", "byte sequence", "90-01-50-98-3C-D2-4F-B0-D6-96-3F-7D-28-E1-7F-72"},
    {"Md5Last", "[$MD5('x', 'abc')]", "byte sequence", "90-01-50-98-3C-D2-4F-B0-D6-96-3F-7D-28-E1-7F-72"},
    {"Sha1", "[$SHA1('abc')]", "byte sequence",
     "A9-99-3E-36-47-06-81-6A-BA-3E-25-71-78-50-C2-6C-9C-D0-D8-9D"},
    {"Base64Encode", "[$BASE64.ENCODE('abc')]", "string", "YWJj"},
    {"Base64Decode", "[$BASE64.DECODE('YWJj')]", "byte sequence", "61-62-63"},
    {"Base64NoArgs", "[$BASE64.ENCODE()]", "error",
     "Failed to execute function $BASE64.ENCODE(). (Not enough arguments.)"},
    {"EncryptRoundTrip", "[$DECRYPT($ENCRYPT('ab', 'cd'))]", "byte sequence", "61-62-63-64"},
    {"EncryptJoinsArguments", "[$ENCRYPT('ab', 'cd') == $ENCRYPT('abcd')]", "boolean", "true"},
    {"Encrypt7Bytes", "[$LEN($STR($ENCRYPT('abcdefg'), \"\"))]", "integer", "16"},
    {"Encrypt8Bytes", "[$LEN($STR($ENCRYPT('abcdefgh'), \"\"))]", "integer", "32"},
    {"Encrypt15Bytes", "[$LEN($STR($ENCRYPT('abcdefghijklmno'), \"\"))]", "integer", "32"},
    {"Encrypt16Bytes", "[$LEN($STR($ENCRYPT('abcdefghijklmnop'), \"\"))]", "integer", "48"},
    {"StringRoundTrip", "[$SDECRYPT($SENCRYPT('hello'))]", "string", "hello"},
    {"SencryptEmpty", "[$LEN($STR($SENCRYPT(\"\"), \"\"))]", "integer", "16"},
    {"SdecryptOfEmptyEncryption", "[$SDECRYPT($SENCRYPT(\"\"))]", "string", ""},
    {"DecryptShort", "[$DECRYPT($BYTES('01-02-03-04'))]", "error",
     "Failed to execute function $DECRYPT(). (Argument '01-02-03-04' must be exactly eight (8) bytes long.)"},
    {"DecryptTwelve", "[$DECRYPT($BYTES('01-02-03-04-05-06-07-08-09-0A-0B-0C'))]", "error",
     "Failed to execute function $DECRYPT(). (Argument '01-02-03-04-05-06-07-08-09-0A-0B-0C' must be exactly "
     "eight (8) bytes long.)"},
    {"SdecryptBadLength", "[$SDECRYPT($BYTES('01-02-03'))]", "error",
     "Cannot decipher blowfish buffer. (Invalid buffer length.)"},
    {"EncryptNoArgs", "[$ENCRYPT()]", "error",
     "Failed to execute function $ENCRYPT(). (Not enough arguments.)"},
    // Date, time and output.
    {"TimeFormatUTC", "[$TIME.FORMAT.UTC(0, '%d.%m.%Y')]", "string", "01.01.1970"},
    {"TimeFormatWithDashes", "[$TIME.FORMAT.UTC(0, '%Y-%m-%d')]", "string", "1970-01-01"},
    {"TimeFormatEmpty", "[$TIME.FORMAT.UTC(0, \"\")]", "string", ""},
    {"TimeFormatNegative", "[$TIME.FORMAT.UTC(-1, '%Y')]", "error",
     "Cannot format time string. (Invalid time.)"},
    {"DateTooMany", "[$DATE('a', 'b')]", "error",
     "Failed to execute function $DATE(). (Too many arguments.)"},
    {"TimeUTCTooMany", "[$TIME.UTC(1)]", "error",
     "Failed to execute function $TIME.UTC(). (Too many arguments.)"},
    {"YearInteger", "[$YEAR('integer') > 2000]", "boolean", "true"},
    {"Usleep", "[$USLEEP(1500)]", "boolean", "true"},
    {"UsleepNegative", "[$USLEEP(-5)]", "boolean", "true"},
    {"FileExistsMissing", "[$FILE.EXISTS('/nonexistent/vornalix')]", "boolean", "false"},
    {"FileExistsDirectory", "[$FILE.EXISTS('/')]", "boolean", "false"},
    {"LogFirst", "[$LOG('a', 1, 'b')]", "string", "a"},
    {"LogNone", "[$LOG()]", "unknown", ""},
    {"ValueMissingFile", "[$VALUE('/nonexistent/vornalix', 'k')]", "error",
     "Failed to open file '/nonexistent/vornalix' when executing function $VALUE(). (No such file or "
     "directory.)"},
    // Failures: message (reason).
    {"BlankMinusMinus", "[2 - -3]", "error", "Left operand not defined. (Parse fail.)"},
    {"OnePlusMinusTwo", "[1 + -2]", "error", "Left operand not defined. (Parse fail.)"},
    {"MissingOperand", "[1+]", "error", "Left operand not defined. (Parse fail.)"},
    {"AssignToLiteral", "[a = 3]", "error", "Cannot execute expression assignment. (Invalid node.)"},
    {"CaseSensitiveName", "[$len('abc')]", "error", "Runtime error. (Unknown function 'len'.)"},
    {"EmptyExpression", "[]", "error", "No result calculated. (Expression evaluates to nothing.)"},
    {"CallWithoutName", "[$]", "error", "Left operand not defined. (Parse fail.)"},
    {"ConditionalNoBranches", "[1 ?]", "error", "Left operand not defined. (Parse fail.)"},
    {"IntegerNoArgs", "[$INTEGER()]", "error", "Failed to execute function $INT(). (Not enough arguments.)"},
    {"IntTooMany", "[$INT(1, 2)]", "error", "Failed to execute function $INT(). (Too many arguments.)"},
    {"MacNoArgs", "[$MAC()]", "error", "Failed to execute function $BYTES(). (Not enough arguments.)"},
    {"IfTwoArgs", "[$IF(1, 2)]", "error", "Failed to execute function $IF(). (Not enough arguments.)"},
    {"IfFourArgs", "[$IF(1, 2, 3, 4)]", "error", "Failed to execute function $IF(). (Too many arguments.)"},
    {"IpNoArgs", "[$IP()]", "error", "Failed to execute function $IP(). (Not enough arguments.)"},
    {"IpBadFamily", "[$IP('10.0.0.1', 5)]", "error",
     "Cannot determine variant subtype from ip address type. (Unknown ip address type.)"},
    {"IpBadFamilyFirst", "[$IP('10.0.0.1', 5, 1)]", "error",
     "Cannot determine variant subtype from ip address type. (Unknown ip address type.)"},
    {"IpTooMany", "[$IP('10.0.0.1', 4, 1)]", "error",
     "Failed to execute function $IP(). (Too many arguments.)"},
    {"UnmapNative", "[$IP.UNMAP('2001:db8::1')]", "error",
     "Cannot map address 2001:db8::1 to ipv4. (Address is not a v6-mapped-v4 address.)"},
    {"StrNoArgs", "[$STRING()]", "error", "Failed to execute function $STR(). (Not enough arguments.)"},
    {"StrTooMany", "[$STR(1, 2, 3)]", "error", "Failed to execute function $STR(). (Too many arguments.)"},
    {"TextTooMany", "[$TEXT(1, 2)]", "error", "Failed to execute function $TEXT(). (Too many arguments.)"},
    {"EvalNoArgs", "[$EVAL()]", "error", "Failed to execute function $EVAL(). (Not enough arguments.)"},
    {"EvalBadExpression", "[$EVAL('[1+]')]", "error",
     "Cannot execute expression '[1+]'. (Expression does not evaluate.)"},
    {"MapNoArgs", "[$IP.MAP()]", "error", "Failed to execute function $IP.MAP(). (Not enough arguments.)"},
    {"DivisionByZero", "[1/0]", "error",
     "Cannot perform 'division' (/) on uinteger values. (Division by zero.)"},
    {"QuotesOnlyOperand", "[$BOOL('')]", "error",
     "Cannot interpret variant. (Type cannot be deduced from an empty value.)"},
    {"OpenParenthesis", "[(1]", "error", "Cannot parse expression '[(1]'. (Mismatched parentheses.)"},
};

// Takes the exception by value and returns its combined "message (reason)" text, the form the
// table stores.
std::string failureText(CException e) {
    return e.text();
}

class CExpEvalTable : public ::testing::TestWithParam<EvalCase> {};

TEST_P(CExpEvalTable, EvaluatesThroughTheEvaluator) {
    const EvalCase& c = GetParam();
    FakeExpEvalHost host;
    // A fixed eight-byte key makes the cipher cases reproducible.
    host.key = tav::CHexStore("0A-1B-2C-3D-4E-5F-60-71", "-");
    CExpEval eval(&host);
    try {
        CVariant value;
        // The value keeps only the last result of a list.
        eval.execute(value, eval.compile(c.text));
        EXPECT_EQ(value.type().string(), c.type);
        EXPECT_EQ(value.string(), c.value);
    } catch (const CException& e) {
        EXPECT_EQ("error", c.type);
        EXPECT_EQ(failureText(e), c.value);
    }
}

TEST_P(CExpEvalTable, EvaluatesThroughAnExpressionValue) {
    const EvalCase& c = GetParam();
    FakeExpEvalHost host;
    host.key = tav::CHexStore("0A-1B-2C-3D-4E-5F-60-71", "-");
    CExpEval eval(&host);
    // The expected outer message starts as the parse failure and is switched to the execute
    // failure once the constructor succeeds. This way it names the stage that threw.
    std::string outer = "Cannot parse expression '" + c.text + "'. (Expression does not evaluate.)";
    try {
        CExpression expression(&eval, c.text);
        outer = "Cannot execute expression '" + c.text + "'. (Expression does not evaluate.)";
        // Dereferencing is what evaluates the expression and may throw.
        const CMultiVariant& results = *expression;
        ASSERT_FALSE(results.empty());
        // The last result is compared, matching what the direct execute keeps.
        EXPECT_EQ(results.back().type().string(), c.type);
        EXPECT_EQ(results.back().string(), c.value);
    } catch (const CException& e) {
        EXPECT_EQ("error", c.type);
        EXPECT_EQ(failureText(e), outer);
        // The evaluator's own failure is the last one pushed before the expression threw its wider one.
        ASSERT_GE(host.facade.size(), 1u);
        EXPECT_EQ(failureText(host.facade.inner()), c.value);
    }
}

INSTANTIATE_TEST_SUITE_P(CExpEval, CExpEvalTable, ::testing::ValuesIn(kEvalCases), CaseName());

/// Pointers of syntax trees and evaluators are compiled into every library above the evaluator; their
/// failures still name it.
TEST(CExpEval, EmptyPointersOfTheEvaluatorNameIt) {
    for (CException e :
         {tav::test::catchException([] { static_cast<void>(tav::CSyntaxTreePtr()->size()); }),
          tav::test::catchException([] { static_cast<void>(tav::CGeneralPtr<CExpEval>().operator*()); })}) {
        // Both null pointers fail the same way, with the same message and reason.
        EXPECT_EQ(e.message().text(), "Cannot dereference pointer.");
        EXPECT_EQ(e.reason().text(), "Pointee is null.");
        EXPECT_EQ(e.module(), "exp_eval");
    }
}

} // namespace

// CArgParserTest.cpp - argument forms, positional parameters, failures and usage text of CArgParser.
#include "standard/CArgParser.h"

#include "support/CaseName.h"
#include "support/ExpectException.h"

#include <gtest/gtest.h>

#include <ostream>
#include <string>
#include <vector>

using tav::CArgParser;

namespace {

/// The desktop program's two parameters.
void registerProgramParams(CArgParser& parser) {
    // Checks how CArgParser reads a command line. Parameters are registered with addParam:
    // description, long name, optional short letter, argument mode, and position or -1. They are
    // given as --name or -letter, with the value after = or in the next argument, or filled in
    // turn by bare values when positional. parse() here prepends a program name as argv[0] and
    // points argv into the argument strings, which live until the call returns. Values are stored
    // under the long name and looked up without regard to case. Failures throw from
    // CArgParser::parse, and usage() lays the parameters out in columns.
    parser.addParam("The directory containing spec files", "definitions", 'd', CArgParser::REQUIRES_ARGUMENT,
                    -1);
    parser.addParam("Show this help text", "help", 'h', CArgParser::OPTIONAL_ARGUMENT, -1);
}

void parse(CArgParser& parser, std::vector<std::string> arguments) {
    arguments.insert(arguments.begin(), "program");
    std::vector<const char*> argv;
    for (const std::string& a : arguments)
        argv.push_back(a.c_str());
    parser.parse(static_cast<int>(argv.size()), argv.data());
}

} // namespace

struct ValueCase {
    std::string name;
    std::vector<std::string> arguments;
    std::string key;
    std::string value;
    // The expected size(), which counts stored values, so a parameter given twice in separate form
    // counts twice.
    size_t entries;
};

class CArgParserValues : public testing::TestWithParam<ValueCase> {};

TEST_P(CArgParserValues, StoresValueUnderParameterName) {
    const ValueCase& c = GetParam();
    CArgParser parser;
    registerProgramParams(parser);
    parse(parser, c.arguments);
    EXPECT_TRUE(parser.exists(c.key));
    EXPECT_EQ(parser.get(c.key), c.value);
    EXPECT_EQ(parser.size(), c.entries);
}

// An = value replaces an earlier one, while a value in the next argument adds an entry and get
// returns the first. The next argument is taken even when it starts with a dash. A short letter
// followed by text reads as the letter alone and takes the next argument.
const ValueCase kValueCases[] = {
    {"LongFormNextArgument", {"--definitions", "/specs"}, "definitions", "/specs", 1},
    {"ShortFormNextArgument", {"-d", "/specs"}, "definitions", "/specs", 1},
    {"LongFormWithEquals", {"--definitions=/specs"}, "definitions", "/specs", 1},
    {"ShortFormWithEquals", {"-d=/specs"}, "definitions", "/specs", 1},
    {"EqualsWithEmptyValue", {"--definitions="}, "definitions", "", 1},
    {"FurtherEqualsStayInValue", {"-d=a=b"}, "definitions", "a=b", 1},
    {"EqualsFormReplaces", {"-d=a", "--definitions=b"}, "definitions", "b", 1},
    {"SeparateFormAdds", {"-d", "a", "-d", "b"}, "definitions", "a", 2},
    {"OptionalArgumentAtEndIsEmpty", {"-h"}, "help", "", 1},
    {"NextArgumentConsumedEvenWithDash", {"--help", "--definitions"}, "help", "--definitions", 1},
    {"ShortLetterIgnoresRest", {"-dC:\\specs", "x"}, "definitions", "x", 1},
    {"LookupIgnoresCase", {"--definitions", "/specs"}, "DEFINITIONS", "/specs", 1},
};

INSTANTIATE_TEST_SUITE_P(Cases, CArgParserValues, testing::ValuesIn(kValueCases), tav::test::CaseName());

struct FailureCase {
    std::string name;
    std::vector<std::string> arguments;
    std::string reason;
};

class CArgParserFailures : public testing::TestWithParam<FailureCase> {};

TEST_P(CArgParserFailures, NamesTheArgument) {
    const FailureCase& c = GetParam();
    CArgParser parser;
    registerProgramParams(parser);
    parser.addParam("Quiet", "quiet", 'q', CArgParser::NO_ARGUMENT, -1);
    EXPECT_THROW_TEXT(parse(parser, c.arguments), "Error parsing command line arguments.", c.reason);
    tav::CException e = tav::test::catchException([&] { parse(parser, c.arguments); });
    EXPECT_EQ(e.origin(), "CArgParser::parse");
    // text() joins message and reason as "message (reason)".
    EXPECT_EQ(e.text(), "Error parsing command line arguments. (" + c.reason + ")");
}

// Names in arguments match case-sensitively, unlike lookups. A name=value without dashes is
// reported by the part before =. x is stray because --help already took --definitions as its
// value.
const FailureCase kFailureCases[] = {
    {"RequiredArgumentMissing", {"--definitions"}, "Missing argument for parameter '--definitions'."},
    {"ShortRequiredArgumentMissing", {"-d"}, "Missing argument for parameter '-d'."},
    {"NameWithoutDashes", {"definitions=/specs"}, "Unrecognized parameter 'definitions'."},
    {"NamesMatchCaseSensitively", {"--DEFINITIONS", "x"}, "Unrecognized parameter '--DEFINITIONS'."},
    {"UnknownAfterConsumedValue", {"--help", "--definitions", "x"}, "Unrecognized parameter 'x'."},
    {"LoneDash", {"-"}, "Unrecognized parameter '-'."},
    {"DoubleDashAlone", {"--"}, "Unrecognized parameter '--'."},
    {"FlagGivenValue", {"--quiet=yes"}, "Parameter '--quiet' does not accept arguments."},
};

INSTANTIATE_TEST_SUITE_P(Cases, CArgParserFailures, testing::ValuesIn(kFailureCases), tav::test::CaseName());

struct JoinedCase {
    std::string name;
    std::vector<std::string> arguments;
    /// The first name of a parameter given as its short letter with text joined to it.
    std::string joined;
};

// Lets gtest print a case by its name rather than by its raw bytes.
void PrintTo(const JoinedCase& c, std::ostream* out) {
    *out << c.name;
}

class CArgParserJoinedShortForm : public testing::TestWithParam<JoinedCase> {};

// The parser reads "-dx" as "-d"; a program learns which argument it read so, also of a parse that failed.
TEST_P(CArgParserJoinedShortForm, IsTheFirstNameWithTextAfterTheLetter) {
    const JoinedCase& c = GetParam();
    CArgParser parser;
    registerProgramParams(parser);
    // A failed parse is swallowed, because the joined form must be reported even then, as
    // ParseFailedAfterIt requires.
    try {
        parse(parser, c.arguments);
    } catch (tav::CException&) {
    }
    EXPECT_EQ(parser.joinedShortForm(), c.joined);
}

// The joined form stops at =. It is empty for a letter alone or with =, for -dx taken as the value
// of --definitions, and for an unregistered letter.
const JoinedCase kJoinedCases[] = {
    {"TextAfterTheLetter", {"-dC:\\specs", "x"}, "-dC:\\specs"},
    {"TextBeforeEquals", {"-dx=y"}, "-dx"},
    {"FirstOfTwo", {"-da", "x", "-hb"}, "-da"},
    {"ParseFailedAfterIt", {"-dx"}, "-dx"},
    {"LetterAlone", {"-d", "x"}, ""},
    {"LetterWithEquals", {"-d=x"}, ""},
    {"LongForm", {"--definitions", "-dx"}, ""},
    {"UnknownLetter", {"-xyz"}, ""},
};

INSTANTIATE_TEST_SUITE_P(Cases, CArgParserJoinedShortForm, testing::ValuesIn(kJoinedCases),
                         tav::test::CaseName());

// A parser parsed again tells the joined short form of that parse alone, none where it had none.
TEST(CArgParser, JoinedShortFormIsOfTheLastParseOnly) {
    CArgParser parser;
    registerProgramParams(parser);
    parse(parser, {"-dx", "y"});
    ASSERT_EQ(parser.joinedShortForm(), "-dx");
    parse(parser, {"-hz"});
    EXPECT_EQ(parser.joinedShortForm(), "-hz");
    parse(parser, {"-d", "y"});
    // Each parse replaces the joined form, so a parse without one clears what the earlier parses
    // left.
    EXPECT_EQ(parser.joinedShortForm(), "");
}

TEST(CArgParser, ValuesBeforeFailureStay) {
    CArgParser parser;
    registerProgramParams(parser);
    // stray is no registered name and no positional parameter exists, so parse throws, but only
    // after -d has stored its value.
    EXPECT_THROW(parse(parser, {"-d", "/specs", "stray"}), tav::CException);
    EXPECT_EQ(parser.get("definitions"), "/specs");
}

TEST(CArgParser, FlagTakesNoValueAndNextArgumentStandsAlone) {
    CArgParser parser;
    registerProgramParams(parser);
    parser.addParam("Quiet", "quiet", 'q', CArgParser::NO_ARGUMENT, -1);
    parse(parser, {"-q", "-d", "x"});
    EXPECT_TRUE(parser.exists("quiet"));
    // A flag stores an empty value, and the -d after it is read as a parameter, not as the flag's
    // value.
    EXPECT_EQ(parser.get("quiet"), "");
    EXPECT_EQ(parser.get("definitions"), "x");
}

TEST(CArgParser, PositionalParametersFillInTurn) {
    CArgParser parser;
    parser.addParam("Input", "input", CArgParser::REQUIRES_ARGUMENT, 0);
    parser.addParam("Output", "output", 'o', CArgParser::REQUIRES_ARGUMENT, 1);
    parser.addParam("Verbose", "verbose", 'v', CArgParser::NO_ARGUMENT, -1);
    // in.cfg fills position 0 and key=value fills position 1; the flag between them takes no
    // position. In the second parse, the third bare value finds no position left.
    parse(parser, {"in.cfg", "-v", "key=value"});
    EXPECT_EQ(parser.get("input"), "in.cfg");
    EXPECT_EQ(parser.get("output"), "key=value") << "an unknown name=value is a positional value, whole";
    EXPECT_THROW_TEXT(parse(parser, {"a", "b", "c"}), "Error parsing command line arguments.",
                      "Unrecognized parameter 'c'.");

    CArgParser named;
    named.addParam("Input", "input", CArgParser::REQUIRES_ARGUMENT, 0);
    named.addParam("Output", "output", 'o', CArgParser::REQUIRES_ARGUMENT, 1);
    parse(named, {"-o", "out.bin", "second"});
    EXPECT_EQ(named.get("output"), "out.bin");
    EXPECT_FALSE(named.exists("input")) << "naming position 1 moved the counter past position 0";
    EXPECT_TRUE(named.exists("output"));
}

TEST(CArgParser, NothingToParse) {
    CArgParser parser;
    registerProgramParams(parser);
    char program[] = "program";
    char* argv[] = {program, nullptr}; // as main() receives it
    parser.parse(1, argv);
    // Neither argc 1 with only the program name nor argc 0 with a null argv stores anything.
    parser.parse(0, nullptr);
    EXPECT_TRUE(parser.empty());
}

TEST(CArgParser, RegistrationKeepsFirstAndRefusesPositionalFlag) {
    CArgParser parser;
    registerProgramParams(parser);
    // Registering definitions again is ignored: usage still shows the first description and
    // letter.
    parser.addParam("Other text", "definitions", 'x', CArgParser::NO_ARGUMENT, -1);
    // Usage pads the names to 20 columns and the description to 50, and each line ends with a
    // newline.
    EXPECT_EQ(parser.usage(), "--definitions, -d   The directory containing spec files               \n"
                              "--help, -h          Show this help text                               \n");
    EXPECT_THROW_TEXT(parser.addParam("Flag", "flag", 'f', CArgParser::NO_ARGUMENT, 0),
                      "Cannot register parameter 'flag'.", "Parameter has contradictory properties.");
    EXPECT_EQ(parser.usage().find("flag"), std::string::npos);
}

TEST(CArgParser, UsageKeepsLongTextsWhole) {
    CArgParser parser;
    parser.addParam(std::string(60, 'x'), "a-very-long-parameter-name", CArgParser::OPTIONAL_ARGUMENT, -1);
    // This parameter is registered without a short letter. Its name exceeds 20 columns and its
    // text exceeds 50, so nothing is padded or cut and the two are joined directly.
    EXPECT_EQ(parser.usage(), "--a-very-long-parameter-name" + std::string(60, 'x') + "\n");
}

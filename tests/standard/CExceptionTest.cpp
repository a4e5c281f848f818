// CExceptionTest.cpp - exception texts, system error texts, severity masks and throw sites.
#include "standard/CException.h"

#include "standard/CThrowSite.h"
#include "support/CaseName.h"
#include "support/ExpectException.h"

#include <gtest/gtest.h>

#include <cerrno>
#include <string>

using tav::CException;
using tav::CMessage;

namespace {

// An error code of 0 means no code, as the tests below use it.
CException make(const std::string& message, const std::string& reason, int code) {
    CException e;
    e.setMessage(CMessage(message));
    e.setReason(CMessage(reason));
    e.setErrorCode(code);
    return e;
}

} // namespace

TEST(CException, TextIsMessageAndReasonInParentheses) {
    // A reason follows the message in parentheses. Without one the text is the message alone, with
    // %1 filled from the streamed argument.
    EXPECT_EQ(make("Cannot dereference pointer.", "Pointee is null.", 0).text(),
              "Cannot dereference pointer. (Pointee is null.)");

    CException e;
    e.setMessage(CMessage("Cannot open file '%1'.") << "x.cfg");
    EXPECT_EQ(e.text(), "Cannot open file 'x.cfg'.");
}

TEST(CException, ErrorCodeWithoutReasonShowsSystemText) {
    CException e = make("Cannot open file.", "", ENOENT);
    // With no reason, the system's text for the code takes the reason's place, ending in a period,
    // and reason() reports that text too.
    EXPECT_EQ(e.text(), "Cannot open file. (No such file or directory.)");
    EXPECT_EQ(e.reason().format(), "No such file or directory.");

    CException unknown = make("m", "", 987654);
    // Codes without system text read "Unknown error code" and the number, negative ones included.
    // Code 0 gives no text.
    EXPECT_EQ(unknown.text(), "m (Unknown error code 987654.)");
    EXPECT_EQ(CException::systemErrorText(-3), "Unknown error code -3.");
    EXPECT_EQ(CException::systemErrorText(0), "");
}

TEST(CException, ExplicitReasonWinsOverErrorCode) {
    EXPECT_EQ(make("m", "Not a directory.", ENOENT).text(), "m (Not a directory.)");
}

TEST(CException, CopyIsNotPushedAndKeepsFields) {
    CException e = make("m", "r", 5);
    e.setSeverity(tav::SEVERITY_WARNING);
    e.setOrigin("X::y");
    const CException copy(e);
    // A copy is never marked pushed, yet keeps severity, origin and code, and clone keeps the
    // texts.
    EXPECT_FALSE(copy.isPushed());
    EXPECT_EQ(copy.severity(), tav::SEVERITY_WARNING);
    EXPECT_EQ(copy.origin(), "X::y");
    EXPECT_EQ(copy.errorCode(), 5);
    std::unique_ptr<CException> clone(e.clone());
    EXPECT_EQ(clone->text(), "m (r)");
}

TEST(CException, StaticThrowSiteFillsEveryField) {
    // The static site has no object, so object() is null and the class reads "static". where()
    // joins class, file and line with commas.
    CException e = tav::test::catchException([] {
        tav::raise(TAV_STATIC_SITE("Test::thrower"), CMessage("What %1.") << 1, CMessage("Why."), 0,
                   tav::SEVERITY_DEBUG);
    });
    EXPECT_EQ(e.className(), "static");
    EXPECT_EQ(e.origin(), "Test::thrower");
    EXPECT_EQ(e.module(), "standard");
    EXPECT_EQ(e.severity(), tav::SEVERITY_DEBUG);
    EXPECT_EQ(e.object(), nullptr);
    EXPECT_NE(e.time(), 0);
    EXPECT_EQ(e.where(), "static, " + e.file() + ", " + std::to_string(e.line()));
    EXPECT_NE(e.file().find("CExceptionTest.cpp"), std::string::npos);
}

struct Thrower {
    // Raised from a member, the site records this object and a class name containing Thrower.
    void fail() const { tav::raise(TAV_SITE("Thrower::fail"), CMessage("Failed.")); }
};

TEST(CException, MemberThrowSiteNamesTheObject) {
    Thrower t;
    CException e = tav::test::catchException([&] { t.fail(); });
    EXPECT_EQ(e.object(), &t);
    EXPECT_NE(e.className().find("Thrower"), std::string::npos);
    EXPECT_EQ(e.text(), "Failed.");
}

struct MaskCase {
    const char* name;
    const char* text;
    int32_t mask;
};

class CExceptionSeverityMask : public testing::TestWithParam<MaskCase> {};

TEST_P(CExceptionSeverityMask, Parses) {
    EXPECT_EQ(CException::severityMask(GetParam().text), GetParam().mask);
}

// The cases show these bits: info 1, warning 2, error 4, debug 8, audit 16, verbose 32. So
// "error,warning" is 4+2 = 6 and "verbose,debug,info" is 32+8+1 = 41. Spaces around names and a
// trailing comma are ignored, and "*" or "all" anywhere gives -1.
const MaskCase kMaskCases[] = {
    {"Pair", "error,warning", 6},
    {"Blanks", " error , audit ", 20},
    {"Star", "*", -1},
    {"All", "all", -1},
    {"Empty", "", 0},
    {"TrailingComma", "error,", 4},
    {"AllThenMore", "all,info", -1},
    {"Verbose", "verbose,debug,info", 41},
};

INSTANTIATE_TEST_SUITE_P(Cases, CExceptionSeverityMask, testing::ValuesIn(kMaskCases), tav::test::CaseName());

TEST(CException, SeverityMaskRefusesUnknownNames) {
    // Names are case sensitive and the failing item is quoted. An empty item between commas shows
    // as '', and a tab, unlike a space, stays part of the name.
    EXPECT_THROW_TEXT(CException::severityMask("Error"), "Cannot parse severity mask 'Error'.",
                      "Invalid value.");
    EXPECT_THROW_TEXT(CException::severityMask("error,,info"), "Cannot parse severity mask ''.",
                      "Invalid value.");
    EXPECT_THROW_TEXT(CException::severityMask("error,\twarning"), "Cannot parse severity mask '\twarning'.",
                      "Invalid value.");
}

TEST(CException, SeverityNames) {
    // Names come in the fixed order error, warning, info, audit, debug, verbose, whatever the bit
    // values. 64 has no named bit and yields an empty text.
    EXPECT_EQ(CException::severityNames(63), "error,warning,info,audit,debug,verbose");
    EXPECT_EQ(CException::severityNames(5), "error,info");
    EXPECT_EQ(CException::severityNames(0), "");
    EXPECT_EQ(CException::severityNames(64), "");
}

// CLogTargetTest.cpp - the log targets' lines and settings, and the syslog facilities.
#include "standard/CFileTarget.h"
#include "standard/CLocalSyslogTarget.h"
#include "standard/CLogFacility.h"
#include "standard/CRemoteSyslogTarget.h"
#include "standard/CStdOutTarget.h"

#include "support/CaseName.h"
#include "support/ExpectException.h"
#include "support/TempDir.h"

#include <gtest/gtest.h>

#include <syslog.h>

#include <chrono>
#include <fstream>
#include <regex>
#include <sstream>
#include <string>

using tav::CRemoteSyslogTarget;
using tav::CStdOutTarget;

// The line is expected as severity, a bracketed field matched loosely, the task, the third
// argument in hex with a 0x prefix (0x1a4 prints as [0x1a4]), the module, then the message and a
// newline.
TEST(CStdOutTarget, WritesTheFormattedLine) {
    std::ostringstream out;
    CStdOutTarget target(out);
    target.reconfigure("");
    target.output("host", "prog", 0x1a4, "unregistered-task", "extended", 3, tav::SEVERITY_ERROR, -1, 0,
                  "Disk full");
    EXPECT_TRUE(
        std::regex_match(out.str(), std::regex(R"(\[error\] \[[^\]]+\] \[unregistered-task\] \[0x1a4\] )"
                                               R"(\[extended\] Disk full\n)")))
        << out.str();
    std::ostringstream zero;
    CStdOutTarget zeroTarget(zero);
    // A target that was never reconfigured still writes; a zero third argument prints as a bare
    // [0], not [0x0], and empty host and program names leave no trace in the line.
    zeroTarget.output("", "", 0, "t", "m", 3, tav::SEVERITY_INFO, -1, 0, "x");
    EXPECT_NE(zero.str().find("] [t] [0] [m] x"), std::string::npos) << zero.str();
}

TEST(CStdOutTarget, RawAndWildcardSettings) {
    std::ostringstream out;
    CStdOutTarget target(out);
    // The wildcard is matched against the formatted line, so "*error*" lets through the error
    // entry through its [error] tag and drops the info entry whose text lacks the word.
    target.reconfigure("wildcard=*error*");
    EXPECT_FALSE(target.isRaw());
    target.output("", "", 1, "t", "m", 3, tav::SEVERITY_INFO, -1, 0, "quiet");
    target.output("", "", 1, "t", "m", 3, tav::SEVERITY_ERROR, -1, 0, "loud");
    EXPECT_EQ(out.str().find("quiet"), std::string::npos);
    EXPECT_NE(out.str().find("loud"), std::string::npos);
    std::ostringstream raw;
    CStdOutTarget rawTarget(raw);
    // In raw mode only the bare message and a newline are written; with this wildcard "y-text" is
    // dropped and "x" kept, so the stream holds exactly "x\n".
    rawTarget.reconfigure("raw=true\nwildcard=x, y*");
    rawTarget.output("", "", 1, "t", "m", 3, tav::SEVERITY_ERROR, -1, 0, "y-text");
    rawTarget.output("", "", 1, "t", "m", 3, tav::SEVERITY_ERROR, -1, 0, "x");
    EXPECT_EQ(raw.str(), "x\n");
    // Each reconfigure rereads the whole setting: raw=yes does not count as true, so raw mode set
    // earlier is switched off again.
    rawTarget.reconfigure("raw=yes");
    EXPECT_FALSE(rawTarget.isRaw());
}

TEST(CFileTarget, AppendsLinesAndReportsFailures) {
    tav::test::TempDir dir;
    tav::CFileTarget target;
    // The setting is the file path; each output appends one formatted line, and the regex allows
    // either order of the two lines.
    target.reconfigure(dir.path() + "/log.txt");
    target.output("", "", 0x10, "t", "standard", 3, tav::SEVERITY_WARNING, -1, 0, "one");
    target.output("", "", 0x10, "t", "standard", 3, tav::SEVERITY_WARNING, -1, 0, "two");
    std::ifstream in(dir.path() + "/log.txt");
    std::stringstream text;
    text << in.rdbuf();
    EXPECT_TRUE(
        std::regex_match(text.str(), std::regex(R"((\[warning\] \[[^\]]+\] \[t\] \[0x10\] \[standard\] )"
                                                R"((one|two)\n){2})")))
        << text.str();
    // An empty or unusable path is accepted by reconfigure and only refused when output tries to
    // open the file.
    target.reconfigure("");
    EXPECT_THROW_TEXT(target.output("", "", 1, "t", "m", 3, 4, -1, 0, "x"), "Cannot open log file target.",
                      "File name must be specified.");
    target.reconfigure(dir.path());
    EXPECT_THROW_TEXT(target.output("", "", 1, "t", "m", 3, 4, -1, 0, "x"),
                      "Cannot open log file '" + dir.path() + "'.", "Is a directory.");
}

TEST(CLocalSyslogTarget, PrioritiesByLevel) {
    // Info, debug, audit and verbose all map to LOG_INFO; only warning and error get their own
    // priorities, and the unnamed level 6 maps to LOG_ERR as well.
    EXPECT_EQ(tav::CLocalSyslogTarget::priorityOf(tav::SEVERITY_INFO), LOG_INFO);
    EXPECT_EQ(tav::CLocalSyslogTarget::priorityOf(tav::SEVERITY_DEBUG), LOG_INFO);
    EXPECT_EQ(tav::CLocalSyslogTarget::priorityOf(tav::SEVERITY_AUDIT), LOG_INFO);
    EXPECT_EQ(tav::CLocalSyslogTarget::priorityOf(tav::SEVERITY_VERBOSE), LOG_INFO);
    EXPECT_EQ(tav::CLocalSyslogTarget::priorityOf(tav::SEVERITY_WARNING), LOG_WARNING);
    EXPECT_EQ(tav::CLocalSyslogTarget::priorityOf(tav::SEVERITY_ERROR), LOG_ERR);
    EXPECT_EQ(tav::CLocalSyslogTarget::priorityOf(6), LOG_ERR);
}

TEST(CRemoteSyslogTarget, Priorities) {
    // The priority is facility times 8 plus a severity code: facility 3 gives 24, so info is
    // 24+6=30, warning 24+4=28, error 24+3=27, debug 24+7=31, and verbose 24+0=24; facility 23
    // with error gives 184+3=187.
    EXPECT_EQ(CRemoteSyslogTarget::priorityOf(3, tav::SEVERITY_INFO), 30);
    EXPECT_EQ(CRemoteSyslogTarget::priorityOf(3, tav::SEVERITY_WARNING), 28);
    EXPECT_EQ(CRemoteSyslogTarget::priorityOf(3, tav::SEVERITY_ERROR), 27);
    EXPECT_EQ(CRemoteSyslogTarget::priorityOf(3, tav::SEVERITY_DEBUG), 31);
    EXPECT_EQ(CRemoteSyslogTarget::priorityOf(3, tav::SEVERITY_AUDIT), 30);
    EXPECT_EQ(CRemoteSyslogTarget::priorityOf(23, tav::SEVERITY_ERROR), 187);
    EXPECT_EQ(CRemoteSyslogTarget::priorityOf(3, tav::SEVERITY_VERBOSE), 24);
}

namespace {

struct RemoteCase {
    std::string name;
    std::string setting;
    std::string endpoint;
};

const RemoteCase kRemoteCases[] = {
    {"AddressAndPort", "10.0.0.1:1514", "10.0.0.1:1514"},
    {"PortZero", "10.0.0.1:0", "10.0.0.1:514"},
    {"AddressAlone", "10.0.0.1", "10.0.0.1:514"},
    {"HostName", "localhost", "127.0.0.1:514"},
};

class RemoteSetting : public testing::TestWithParam<RemoteCase> {};

} // namespace

TEST_P(RemoteSetting, GivesTheEndpoint) {
    CRemoteSyslogTarget target;
    target.reconfigure(GetParam().setting);
    EXPECT_EQ(target.remote().string(), GetParam().endpoint);
}

INSTANTIATE_TEST_SUITE_P(CRemoteSyslogTarget, RemoteSetting, testing::ValuesIn(kRemoteCases),
                         tav::test::CaseName());

TEST(CRemoteSyslogTarget, RefusesSettingsWithoutAnAddress) {
    CRemoteSyslogTarget target;
    // Unlike the file target, the remote target refuses a bad setting at reconfigure time, both
    // when it is empty and when the host does not resolve.
    EXPECT_THROW_TEXT(target.reconfigure(""), "Cannot configure remote syslog target.",
                      "No remote target specified.");
    EXPECT_THROW_TEXT(target.reconfigure("no such host.invalid:99"), "Cannot configure remote syslog target.",
                      "Remote syslog target does not evaluate to a valid IP address.");
}

TEST(CRemoteSyslogTarget, SendsOneDatagramPerLine) {
    CSockDgram server;
    // Binding to port 0 lets the system choose a free port, which get_local_addr then reads back
    // for the target's setting.
    ASSERT_EQ(server.open(tav::CEndpoint("127.0.0.1:0")), 0);
    tav::CEndpoint bound;
    ASSERT_EQ(server.get_local_addr(bound), 0);
    CRemoteSyslogTarget target;
    target.reconfigure("127.0.0.1:" + std::to_string(bound.port()));
    target.output("gateway", "vornalix", 1, "t", "m", 3, tav::SEVERITY_INFO, -1, 0, "Booted.");
    char buffer[512];
    tav::CEndpoint from;
    // The five-second timeout keeps the test from hanging if no datagram arrives.
    const long received = server.recv(buffer, sizeof buffer, from, 0, std::chrono::milliseconds(5000));
    server.close();
    ASSERT_GT(received, 0);
    const std::string datagram(buffer, static_cast<size_t>(received));
    // The datagram carries the priority in angle brackets, a date and time, the host name, the
    // bracketed program name and the message, with no trailing newline.
    EXPECT_TRUE(
        std::regex_match(datagram, std::regex(R"(<30> \w{3} \w{3} [ \d]\d \d\d:\d\d:\d\d \d{4} gateway )"
                                              R"(\[vornalix\] Booted\.)")))
        << datagram;
}

namespace {

struct FacilityCase {
    std::string name;
    std::string text;
    int32_t code;
    std::string printed;
};

// Names are read without regard to case and printed in lower case; an unknown word gives 0 (kern);
// a leading number is read and the rest ignored, so " 5x" gives 5, printed by its name, while 13
// prints as a number.
const FacilityCase kFacilityCases[] = {
    {"Daemon", "daemon", 3, "daemon"},  {"UpperLocal", "LOCAL3", 19, "local3"},
    {"Number", "13", 13, "13"},         {"Word", "xyz", 0, "kern"},
    {"Local7", "local7", 23, "local7"}, {"LeadingNumber", " 5x", 5, "syslog"},
};

class FacilityText : public testing::TestWithParam<FacilityCase> {};

} // namespace

TEST_P(FacilityText, ReadsNamesAndNumbers) {
    const CLogFacility facility(GetParam().text);
    EXPECT_EQ(facility.code(), GetParam().code);
    EXPECT_EQ(facility.string(), GetParam().printed);
}

INSTANTIATE_TEST_SUITE_P(CLogFacility, FacilityText, testing::ValuesIn(kFacilityCases),
                         tav::test::CaseName());

TEST(CLogFacility, DefaultsToDaemon) {
    // A default facility has code 3, which the Daemon case shows prints as "daemon".
    EXPECT_EQ(CLogFacility().code(), 3);
}

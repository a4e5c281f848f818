// CSyncLogTest.cpp - the synchronous log: configuration, filtering, failing targets, exception stacks.
#include "extended/CSyncLog.h"

#include "TestController.h"
#include "support/ExpectException.h"
#include "support/TempDir.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>
#include <vector>

using tav::CMessage;
using tav::test::RecordingTarget;
using tav::test::TempDir;
using tav::test::TestController;

namespace {

/// Counts the targets alive, so a replaced or rebuilt target that is never deleted shows.
struct CountedTarget : RecordingTarget {
    // The constructor and destructor keep a static count shared by every instance. The rebuild
    // test expects it back at 0 once its log is gone.
    explicit CountedTarget(const std::string& name) : RecordingTarget(name) { ++alive; }
    ~CountedTarget() override { --alive; }
    static inline int alive = 0;
};

/// A log whose "stdout" targets are counted and write nowhere.
class CountingLog : public CSyncLog {
public:
    using CSyncLog::CSyncLog;

protected:
    // Only "stdout" is replaced with a counted target. Every other name goes to the normal
    // factory.
    tav::CLogTarget* _createTarget(const std::string& name) override {
        if (name == "stdout")
            return new CountedTarget("stdout");
        return CSyncLog::_createTarget(name);
    }
};

// Target names in the registry's iteration order. The expected vectors are alphabetical.
std::vector<std::string> targetNames(const CSyncLog& log) {
    std::vector<std::string> names;
    for (const auto& entry : log.registry().targets())
        names.push_back(entry.first);
    return names;
}

class CSyncLogTest : public testing::Test {
protected:
    // Levels are set only when given, so an earlier level setting stays in force. configureLog
    // then rebuilds the targets from the settings.
    void configure(const std::string& targets, const std::string& levels = "") {
        controller.config()->set("system.log.targets", targets);
        if (!levels.empty())
            controller.config()->set("system.log.levels", levels);
        controller.configureLog();
    }

    TestController controller;
};

} // namespace

// Before configureLog runs, a logged line has nowhere to go and no targets exist.
TEST_F(CSyncLogTest, WritesNothingBeforeItIsConfigured) {
    controller.log().log(tav::SEVERITY_ERROR, CMessage("lost"), 0);
    EXPECT_TRUE(controller.syncLog().registry().targets().empty());
}

// With no target setting, configure makes "eventlog" and "stdout". The recorder, registered
// beforehand, stays alongside them. The default mask covers error to debug, so isDebug is true and
// isVerbose is false.
TEST_F(CSyncLogTest, DefaultsMakeStdoutAndEventlog) {
    controller.attachRecorder();
    CountingLog log(&controller, "vornalix");
    log.registerTarget(&controller.recorder);
    log.configure();
    EXPECT_EQ(targetNames(log), (std::vector<std::string>{"eventlog", "recorder", "stdout"}));
    EXPECT_EQ(log.registry().facility().code(), 3);
    EXPECT_EQ(tav::CException::severityNames(log.registry().levelMask()), "error,warning,info,audit,debug");
    EXPECT_TRUE(log.isDebug());
    EXPECT_FALSE(log.isVerbose());
    // Each target reports its configuration in name order, with an empty setting here.
    EXPECT_EQ(controller.recorder.texts(),
              (std::vector<std::string>{"Configuring log target 'eventlog' with setting ''.",
                                        "Configuring log target 'recorder' with setting ''.",
                                        "Configuring log target 'stdout' with setting ''."}));
    // The recorder is a member of the controller, not owned by this log, so it is removed before
    // the log is destroyed.
    log.deregisterTarget(&controller.recorder);
}

// Each configure replaces the previous set of targets. Names are lower-cased and trimmed of
// surrounding spaces.
TEST_F(CSyncLogTest, TargetNames) {
    configure("null");
    EXPECT_EQ(targetNames(controller.syncLog()), (std::vector<std::string>{"null"}));
    configure("Stdout");
    EXPECT_EQ(targetNames(controller.syncLog()), (std::vector<std::string>{"stdout"}));
    configure(" null , rsyslog ");
    EXPECT_EQ(targetNames(controller.syncLog()), (std::vector<std::string>{"null", "rsyslog"}));
    // No setting: the remote target is registered, but disabled.
    EXPECT_FALSE(controller.syncLog().registry().targets().at("rsyslog")->isEnabled());
}

// "stdout,stdout" gives one target (alive 1). Configuring again rebuilds it without leaking the
// old one. When the log goes out of scope, none remain.
TEST_F(CSyncLogTest, ReplacedAndRebuiltTargetsAreDeleted) {
    controller.config()->set("system.log.targets", "stdout,stdout");
    {
        CountingLog log(&controller, "vornalix");
        log.configure();
        EXPECT_EQ(CountedTarget::alive, 1);
        log.configure();
        EXPECT_EQ(CountedTarget::alive, 1);
    }
    EXPECT_EQ(CountedTarget::alive, 0);
}

// With mask "error" the warning is dropped. A non-zero error code adds its system text in
// parentheses after the message. Lines are tagged with module "extended".
TEST_F(CSyncLogTest, LevelMaskFiltersLines) {
    configure("null", "error");
    controller.attachRecorder();
    controller.log().log(tav::SEVERITY_WARNING, CMessage("dropped"), 0);
    controller.log().log(tav::SEVERITY_ERROR, CMessage("Disk %1") << "full", 5);
    EXPECT_EQ(controller.recorder.texts(), (std::vector<std::string>{"Disk full (Input/output error.)."}));
    EXPECT_EQ(controller.recorder.lines[0].module, "extended");
    configure("null", "*");
    controller.log().log(tav::SEVERITY_VERBOSE, CMessage("chatty"), 0);
    EXPECT_EQ(controller.recorder.texts().back(), "chatty");
    // An unknown level name makes configure throw instead of keeping the old mask.
    EXPECT_THROW_TEXT(configure("null", "loud"), "Cannot parse severity mask 'loud'.", "Invalid value.");
}

// The file's directory does not exist. The open failure is reported once and the target is
// disabled, so "second" produces no new report.
TEST_F(CSyncLogTest, FailingFileTargetIsDisabledAndReported) {
    TempDir dir;
    const std::string file = dir.path() + "/missing/log.txt";
    controller.config()->set("system.log.target.file", file);
    configure("file", "error");
    controller.attachRecorder();
    controller.log().log(tav::SEVERITY_ERROR, CMessage("first"), 0);
    controller.log().log(tav::SEVERITY_ERROR, CMessage("second"), 0);
    // "file" sorts before "recorder": its failure is written before the line reaches the recorder.
    EXPECT_EQ(controller.recorder.texts(),
              (std::vector<std::string>{"Cannot open log file '" + file + "'. (No such file or directory.)",
                                        "first", "second"}));
    EXPECT_FALSE(controller.syncLog().registry().targets().at("file")->isEnabled());
}

// A bracketed file setting is evaluated as an expression, and its string result becomes the file
// name.
TEST_F(CSyncLogTest, FileTargetEvaluatesItsName) {
    TempDir dir;
    controller.config()->set("system.log.target.file", "[\"" + dir.path() + "/day-7.log\"]");
    configure("file", "error");
    controller.log().log(tav::SEVERITY_ERROR, CMessage("written"), 0);
    std::ifstream in(dir.path() + "/day-7.log");
    std::stringstream text;
    text << in.rdbuf();
    EXPECT_NE(text.str().find("] [extended] written\n"), std::string::npos) << text.str();
}

// The failing target throws on each write. Two records are pushed, and flush writes the later one
// ("inner") before "outer". The target's own failure comes out first. Afterwards the target is
// disabled and the facade is empty.
TEST_F(CSyncLogTest, ExceptionStackIsWrittenWhileATargetFails) {
    configure("null");
    controller.attachRecorder();
    RecordingTarget failing("failing");
    tav::CException failure;
    failure.setMessage(CMessage("Target broke."));
    failure.setReason(CMessage("Disk gone."));
    failure.setSeverity(tav::SEVERITY_ERROR);
    failing.failWith = &failure;
    controller.log().registerTarget(&failing);
    CExceptionFacade* facade = controller.exceptionFacade();
    for (const char* text : {"outer", "inner"}) {
        tav::CException record;
        record.setMessage(CMessage(text));
        record.setReason(CMessage("why"));
        record.setSeverity(tav::SEVERITY_ERROR);
        record.push(facade);
    }
    facade->flush();
    EXPECT_EQ(controller.recorder.texts(),
              (std::vector<std::string>{"Target broke. (Disk gone.)", "inner (why)", "outer (why)"}));
    EXPECT_FALSE(failing.isEnabled());
    EXPECT_EQ(facade->size(), 0u);
    // failing lives on the stack, so it must leave the registry before it is destroyed.
    controller.log().deregisterTarget(&failing);
}

// Null pointers are refused on both register and deregister. A target registered with 'true'
// cannot be deregistered by the caller either.
TEST_F(CSyncLogTest, RegistryRefusesBadTargets) {
    CLogTLS registry(&controller, "vornalix", CLogFacility());
    EXPECT_THROW_TEXT(registry.registerTarget(nullptr, false), "Failed to register log target.",
                      "Invalid target.");
    EXPECT_THROW_TEXT(registry.deregisterTarget(nullptr), "Failed to deregister log target ''.",
                      "Invalid or unmanaged target.");
    registry.registerTarget(new RecordingTarget("owned"), true);
    EXPECT_THROW_TEXT(registry.deregisterTarget(registry.targets().at("owned")),
                      "Failed to deregister log target 'owned'.", "Invalid or unmanaged target.");
}

// describeTargets lists five kinds of target, whatever is configured.
TEST_F(CSyncLogTest, DescribesFiveTargets) {
    const tav::CStringMap targets = controller.log().describeTargets();
    EXPECT_EQ(targets.size(), 5u);
    EXPECT_EQ(targets.get("rsyslog"), "Forwards messages across the network to a remote syslog server");
}

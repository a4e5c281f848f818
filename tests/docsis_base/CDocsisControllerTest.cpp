// CDocsisControllerTest.cpp - the desktop controller's services and its log with the outside view target.
#include "docsis_base/CDocsisController.h"

#include "docsis_base/CDocsisLog.h"
#include "exp_eval/CExpEval.h"
#include "extended/CConfigNames.h"
#include "extended/TestController.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

namespace {

using tav::test::RecordingTarget;

// Collects the target names of the log's registry in the order the registry iterates them.
std::vector<std::string> targetNames(CDocsisLog& log) {
    std::vector<std::string> names;
    for (const auto& entry : log.registry().targets())
        names.push_back(entry.first);
    return names;
}

// Calling initialize() twice returns 0 both times and leaves only the configured null target
// registered.
TEST(CDocsisController, ConfiguresOnlyTheNullTarget) {
    CDocsisController controller("vornalix", "1.1", "r1");
    EXPECT_EQ(controller.config()->get(tav::CConfigNames::systemLogTargets()), "null");
    EXPECT_EQ(controller.initialize(), 0);
    EXPECT_EQ(controller.initialize(), 0);
    EXPECT_EQ(targetNames(controller.docsisLog()), std::vector<std::string>{"null"});
}

TEST(CDocsisController, AnswersTheProgramsServices) {
    CDocsisController controller("vornalix", "1.1", "r1");
    // The name passed first to the constructor is not the application name; it becomes the log's
    // program name, and version and build go to the config.
    EXPECT_EQ(controller.applicationName(), "Quenmoor");
    EXPECT_EQ(controller.typeCode(), 6);
    EXPECT_EQ(controller.config()->version(), "1.1");
    EXPECT_EQ(controller.config()->build(), "r1");
    // log() and logRef() name one object, as do evaluator() and evaluatorRef().
    EXPECT_EQ(&controller.log(), controller.logRef());
    EXPECT_EQ(&controller.evaluator(), controller.evaluatorRef());
    EXPECT_EQ(controller.optionalServiceA(), 0);
    EXPECT_EQ(controller.log().programName(), "vornalix");
}

TEST(CDocsisController, EvaluatorComputesWithTheControllerAsHost) {
    CDocsisController controller("vornalix", "1.1", "r1");
    tav::CVariant result;
    // Compiling and executing 1+2 gives a CVariant whose string is 3.
    controller.evaluator().execute(result, controller.evaluator().compile("1+2"));
    EXPECT_EQ(result.string(), "3");
}

TEST(CDocsisLog, ViewTargetSeesOnlyLinesAfterItIsAttached) {
    CDocsisController controller("vornalix", "1.1", "r1");
    controller.initialize();
    RecordingTarget view("docsis");
    // This line is logged before attachView(), so the view never receives it.
    controller.log().log(1, tav::CMessage("before"), 0);
    controller.docsisLog().attachView(&view);
    controller.log().configure();
    // After attach and configure(), the next line reaches the view formatted, with %1 replaced by
    // 7.
    controller.log().log(2, tav::CMessage("after %1") << 7, 0);
    const std::vector<std::string> seen = view.texts();
    ASSERT_FALSE(seen.empty());
    EXPECT_EQ(seen.back(), "after 7");
    EXPECT_EQ(std::count(seen.begin(), seen.end(), "before"), 0);
    // Once configured, the registry lists the view's name docsis next to null.
    EXPECT_EQ(targetNames(controller.docsisLog()), (std::vector<std::string>{"docsis", "null"}));

    // After detachView() the view gets nothing more, its recorded texts stay unchanged, and
    // viewTarget() returns null.
    controller.docsisLog().detachView();
    controller.log().log(2, tav::CMessage("detached"), 0);
    EXPECT_EQ(view.texts(), seen);
    EXPECT_EQ(controller.docsisLog().viewTarget(), nullptr);
}

} // namespace

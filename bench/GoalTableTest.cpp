// GoalTableTest.cpp - the goal table judges each road's median against its goal, tells a road that erred
// or took no sample from one that was measured, and counts the goals met.
#include "GoalTable.h"

#include <gtest/gtest.h>

#include <optional>
#include <string>
#include <vector>

namespace tav::bench {
namespace {

struct MetCase {
    std::string name;
    std::vector<double> samples;
    /// Whether the road's figure is the ratio of the samples to these, taken in the same runs.
    bool ratio;
    std::vector<double> denominators;
    std::optional<double> limit;
    /// The error the road stopped with, if any.
    std::string error;
    std::string met;
};

class GoalTableMet : public testing::TestWithParam<MetCase> {};

TEST_P(GoalTableMet, JudgesTheMedianAgainstTheGoal) {
    const MetCase& c = GetParam();
    const Goal goal{"road", "goal", c.limit, "%.2f ms"};
    GoalTable table;
    table.declare({goal});
    if (!c.ratio)
        table.measured(goal, c.samples);
    else
        table.measuredRatio(goal, c.samples, c.denominators);
    if (!c.error.empty())
        table.erred({goal}, c.error);
    EXPECT_EQ(table.met("road"), c.met);
}

const MetCase kMetCases[] = {
    {"MedianAtTheGoal", {1.0, 2.0, 9.0}, false, {}, 2.0, "", "yes"},
    // The least sample alone meets the goal; the median does not.
    {"OnlyTheLeastWithinTheGoal", {1.0, 3.0, 4.0}, false, {}, 2.0, "", "no"},
    {"MedianOfAnEvenCountAboveTheGoal", {10.0, 1.0, 3.0, 2.0}, false, {}, 2.4, "", "no"},
    {"MedianOfAnEvenCountAtTheGoal", {10.0, 1.0, 3.0, 2.0}, false, {}, 2.5, "", "yes"},
    {"RatioOfTheMediansAtTheGoal", {2.0, 9.0, 4.0}, true, {1.0, 3.0, 2.0}, 2.0, "", "yes"},
    // The least over the least is 1; the median over the median is 2.5.
    {"RatioOfTheMediansAboveTheGoal", {1.0, 5.0, 6.0}, true, {1.0, 2.0, 2.0}, 2.0, "", "no"},
    {"RatioWithoutDenominators", {2.0}, true, {}, 2.0, "", "no (no samples)"},
    {"NoGoal", {5.0}, false, {}, std::nullopt, "", "no goal"},
    {"NoSamples", {}, false, {}, 2.0, "", "no (no samples)"},
    {"Error",
     {1.0},
     false,
     {},
     2.0,
     "the generated file does not verify:\nbad MIC",
     "no (error: the generated file does not verify: bad MIC)"},
};
INSTANTIATE_TEST_SUITE_P(Rows, GoalTableMet, testing::ValuesIn(kMetCases),
                         [](const testing::TestParamInfo<MetCase>& info) { return info.param.name; });

TEST(GoalTable, CountsTheGoalsMetAndFailsTheRunOnlyForARoadLeftUnjudged) {
    const Goal met{"met", "<= 2 ms", 2.0, "%.2f ms"};
    const Goal missed{"missed", "<= 2 ms", 2.0, "%.2f ms"};
    const Goal shown{"shown", "(none)", std::nullopt, "%.2f ms"};
    GoalTable table;
    table.declare({met, missed, shown});
    table.measured(met, {1.0});
    table.measured(missed, {3.0});
    table.measured(shown, {3.0});
    EXPECT_EQ(table.summary(), "1 of 2 goals met");
    EXPECT_EQ(table.status(), 0);

    const Goal unmeasured{"unmeasured", "<= 2 ms", 2.0, "%.2f ms"};
    table.declare({unmeasured});
    EXPECT_EQ(table.summary(), "1 of 3 goals met");
    EXPECT_EQ(table.status(), 1);

    table.measured(unmeasured, {1.0});
    EXPECT_EQ(table.summary(), "2 of 3 goals met");
    EXPECT_EQ(table.status(), 0);
    table.erred({met}, "the import lost options");
    EXPECT_EQ(table.summary(), "1 of 3 goals met");
    EXPECT_EQ(table.status(), 1);
}

TEST(GoalTable, PrintsTheSummaryLast) {
    const Goal goal{"road", "<= 2 ms", 2.0, "%.2f ms"};
    GoalTable table;
    table.declare({goal});
    table.measured(goal, {1.0, 2.5, 1.5});
    testing::internal::CaptureStdout();
    const int status = table.print();
    const std::string printed = testing::internal::GetCapturedStdout();
    EXPECT_EQ(status, 0);
    EXPECT_NE(printed.find("road"), std::string::npos);
    EXPECT_NE(printed.find("1.00 ms      1.50 ms      yes\n"), std::string::npos) << printed;
    const std::string last = "1 of 1 goals met\n";
    ASSERT_GE(printed.size(), last.size());
    EXPECT_EQ(printed.substr(printed.size() - last.size()), last);
}

} // namespace
} // namespace tav::bench

// GoalTable.h - the goal table a benchmark program prints after its runs: per road the goal, the least and
// the median of this run's samples, and whether the goal is met.
#pragma once

#include <benchmark/benchmark.h>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <map>
#include <optional>
#include <string>
#include <vector>

namespace tav::bench {

using Clock = std::chrono::steady_clock;

inline double millisecondsSince(Clock::time_point start) {
    return std::chrono::duration<double, std::milli>(Clock::now() - start).count();
}

/// The least of the samples, which must not be empty: a busy machine only ever adds time to a run, so the
/// fastest run is the closest to what the road itself costs.
inline double least(const std::vector<double>& samples) {
    return *std::min_element(samples.begin(), samples.end());
}

/// The median of the samples, which must not be empty: the figure a goal is judged on, since one lucky
/// run alone cannot meet it.
inline double median(std::vector<double> samples) {
    const size_t middle = samples.size() / 2;
    std::nth_element(samples.begin(), samples.begin() + middle, samples.end());
    if (samples.size() % 2 == 1)
        return samples[middle];
    const double upper = samples[middle];
    return (upper + *std::max_element(samples.begin(), samples.begin() + middle)) / 2.0;
}

/// What a road is judged against: its median must not exceed the limit. A road without a limit is
/// measured and shown only.
struct Goal {
    std::string road;
    std::string text;
    std::optional<double> limit;
    /// The printf pattern of one figure, its unit included: "%.2f ms".
    const char* pattern;
};

/// One row per road, in the order the benchmarks declare them; a later run of a road replaces its row.
/// A road is declared before its benchmark measures it, so that a benchmark that skips with an error or
/// takes no sample still shows each of its roads, as not met.
class GoalTable {
public:
    static GoalTable& instance() {
        static GoalTable table;
        return table;
    }

    void declare(const std::vector<Goal>& goals) {
        for (const Goal& goal : goals) {
            if (m_rows.count(goal.road) == 0)
                m_order.push_back(goal.road);
            m_rows[goal.road] = Row{goal, {}, {}, 1.0, std::string()};
        }
    }

    /// The samples of a road's figure, each multiplied by the scale (a unit or a per-item share).
    void measured(const Goal& goal, const std::vector<double>& samples, double scale = 1.0) {
        Row& row = m_rows.at(goal.road);
        row.samples = samples;
        row.scale = scale;
    }

    /// A road whose figure is the ratio of two measures taken in the same runs: its least is that of the
    /// least measures, its median that of the median measures.
    void measuredRatio(const Goal& goal, const std::vector<double>& numerators,
                       const std::vector<double>& denominators) {
        Row& row = m_rows.at(goal.road);
        row.samples = numerators;
        row.denominators = denominators;
        // A ratio without its denominators measured nothing.
        if (denominators.empty())
            row.samples.clear();
    }

    /// Ends the benchmark's run with the error, which each of its roads reports as not met.
    void fail(benchmark::State& state, const std::vector<Goal>& goals, const std::string& error) {
        // One line per row: a message box's text may run over several.
        std::string line = error;
        std::replace(line.begin(), line.end(), '\n', ' ');
        for (const Goal& goal : goals)
            m_rows.at(goal.road).error = line;
        state.SkipWithError(error.c_str());
    }

    void print() const {
        if (m_order.empty())
            return;
        std::printf("\n%-68s %-20s %-12s %-12s %s\n", "road", "goal", "least", "median", "met");
        for (const std::string& road : m_order) {
            const Row& row = m_rows.at(road);
            std::string least = "-";
            std::string median = "-";
            std::string met;
            if (!row.error.empty()) {
                met = "no (error: " + row.error + ")";
            } else if (row.samples.empty()) {
                met = "no (no samples)";
            } else {
                least = _format(row.goal.pattern, row.least());
                median = _format(row.goal.pattern, row.median());
                // A figure that is not a number (a ratio over zero time) compares false: not met.
                met = !row.goal.limit ? "no goal" : row.median() <= *row.goal.limit ? "yes" : "no";
            }
            std::printf("%-68s %-20s %-12s %-12s %s\n", road.c_str(), row.goal.text.c_str(), least.c_str(),
                        median.c_str(), met.c_str());
        }
    }

private:
    struct Row {
        Goal goal;
        std::vector<double> samples;
        std::vector<double> denominators;
        double scale;
        std::string error;

        double least() const {
            const double figure = bench::least(samples) * scale;
            return denominators.empty() ? figure : figure / bench::least(denominators);
        }
        double median() const {
            const double figure = bench::median(samples) * scale;
            return denominators.empty() ? figure : figure / bench::median(denominators);
        }
    };

    static std::string _format(const char* pattern, double value) {
        char text[64];
        std::snprintf(text, sizeof text, pattern, value);
        return text;
    }

    std::vector<std::string> m_order;
    std::map<std::string, Row> m_rows;
};

} // namespace tav::bench

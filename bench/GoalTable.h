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
        erred(goals, error);
        state.SkipWithError(error.c_str());
    }

    /// Notes the error for each of the roads, which it keeps from being judged.
    void erred(const std::vector<Goal>& goals, const std::string& error) {
        // One line per row: a message box's text may run over several.
        std::string line = error;
        std::replace(line.begin(), line.end(), '\n', ' ');
        for (const Goal& goal : goals)
            m_rows.at(goal.road).error = line;
    }

    /// The verdict on a road as its row shows it: "yes" or "no" for its median against its goal, "no goal",
    /// or "no" with the error or the want of samples that left it unjudged.
    std::string met(const std::string& road) const {
        const Row& row = m_rows.at(road);
        if (!row.error.empty())
            return "no (error: " + row.error + ")";
        if (row.samples.empty())
            return "no (no samples)";
        if (!row.goal.limit)
            return "no goal";
        // A figure that is not a number (a ratio over zero time) compares false: not met.
        return row.median() <= *row.goal.limit ? "yes" : "no";
    }

    /// "N of M goals met", where M counts the roads that have a goal.
    std::string summary() const {
        size_t goals = 0;
        size_t met = 0;
        for (const std::string& road : m_order) {
            goals += m_rows.at(road).goal.limit ? 1 : 0;
            met += this->met(road) == "yes" ? 1 : 0;
        }
        return std::to_string(met) + " of " + std::to_string(goals) + " goals met";
    }

    /// The program's exit status: 1 when a road erred or took no sample, for then the run measured less
    /// than it claims; a goal not met is a figure of the run, not a fault of it.
    int status() const {
        for (const auto& [road, row] : m_rows)
            if (!row.error.empty() || row.samples.empty())
                return 1;
        return 0;
    }

    /// The table, then the summary as the last line, and the exit status the program ends with.
    int print() const {
        if (!m_order.empty())
            std::printf("\n%-68s %-20s %-12s %-12s %s\n", "road", "goal", "least", "median", "met");
        for (const std::string& road : m_order) {
            const Row& row = m_rows.at(road);
            const bool judged = row.error.empty() && !row.samples.empty();
            const std::string least = judged ? _format(row.goal.pattern, row.least()) : "-";
            const std::string median = judged ? _format(row.goal.pattern, row.median()) : "-";
            std::printf("%-68s %-20s %-12s %-12s %s\n", road.c_str(), row.goal.text.c_str(), least.c_str(),
                        median.c_str(), met(road).c_str());
        }
        std::printf("%s\n", summary().c_str());
        std::fflush(stdout);
        return status();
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

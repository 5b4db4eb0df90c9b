#ifndef BENCH_TABLEREPORTER_H
#define BENCH_TABLEREPORTER_H

#include <benchmark/benchmark.h>

#include <map>
#include <set>
#include <string>
#include <utility>
#include <vector>

namespace Bench {

// Collects the time of every benchmark (when repeated, the median or, where
// the benchmark computes it, the fastest repetition) and prints
// one row per pair: our time, the floor's, their ratio and its goal. The plain
// console report is passed on unless only the rows are wanted.
class TableReporter : public benchmark::BenchmarkReporter {
public:
    // What a row's floor is: independent work measured beside ours in the
    // same run (a plain program or the bare library doing the same work), a
    // figure derived from our own counts (what the scene needed, what we
    // loaded), our own work at 1x (the growth rows), or a fact of the display
    // (its refresh period, which a frame's work must fit in).
    enum Kind { INDEPENDENT, OWN_COUNTS, OWN_AT_1X, DISPLAY };

    // The name of the statistic that, where a benchmark computes it, stands
    // for its repetitions in place of the median: the fastest one.
    static const char* const FASTEST;

    struct Pair {
        // The row's name, and the name of the benchmarks it reads.
        std::string name;
        std::string source;
        double goal;
        Kind kind;
        // Elapsed time instead of CPU time: for work done by other processes.
        bool wallClock;
        // When not empty, our figure and the floor's are these counters of
        // the source's run instead of the times of its two benchmarks.
        std::string counter;
        std::string floorCounter;
    };

    TableReporter(const std::vector<Pair>& pairs, bool rowsOnly);

    bool ReportContext(const Context& context) override;
    void ReportRuns(const std::vector<Run>& runs) override;
    void Finalize() override;

    // Prints the column heads of the rows.
    static void printHead();
    // True when every pair has both times.
    bool complete() const;

private:
    bool standsForRuns(const Run& run, const std::string& name);
    void printRow(const Pair& pair) const;
    static void printCounterRow(const Pair& pair, const benchmark::UserCounters& counters);
    // One row: the figures in the unit, their ratio, the goal and the kind.
    static void printFigures(const Pair& pair, double ours, double floor, const char* unit);

    std::vector<Pair> m_pairs;
    bool m_rowsOnly;
    benchmark::ConsoleReporter m_console;
    // CPU and elapsed seconds per iteration by benchmark name; errors are left out.
    std::map<std::string, std::pair<double, double>> m_seconds;
    // The counters of each run by benchmark name.
    std::map<std::string, benchmark::UserCounters> m_counters;
    // The benchmarks whose fastest repetition stands for them.
    std::set<std::string> m_byFastest;
};

} // namespace Bench

#endif

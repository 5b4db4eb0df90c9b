/*
 * Registers each row's benchmarks as "name/ours" and "name/floor" and adds the row to a shared
 * list that runPairs hands to a TableReporter. addPair, addCounterPair and fastestOf must run
 * before runPairs, because the reporter is built from the list as it stands then.
 */
#include "BenchPairs.h"

#include "TableReporter.h"

#include <algorithm>
#include <cstdio>
#include <cstring>
#include <vector>

#include <unistd.h>

namespace Bench {

namespace {

std::vector<TableReporter::Pair>& pairs()
{
    static std::vector<TableReporter::Pair> l_pairs;
    return l_pairs;
}

benchmark::internal::Benchmark* registerOurs(const std::string& name, BenchFunction ours)
{
    // The "/ours" suffix must match the one TableReporter appends to a row's source when it looks
    // up the times.
    return benchmark::RegisterBenchmark((name + "/ours").c_str(), ours)->Unit(benchmark::kMillisecond);
}

// Takes "--table" out of the arguments; true when it was there.
bool takeTableFlag(int& argc, char** argv)
{
    bool found = false;
    int kept = 0;
    for (int i = 0; i < argc; ++i) {
        // Index 0 is always kept, so {prog, --table, --x} becomes {prog, --x} with argc 2.
        // Removing the flag before benchmark::Initialize keeps it from being reported as
        // unrecognized.
        if (i > 0 && std::strcmp(argv[i], "--table") == 0)
            found = true;
        else
            argv[kept++] = argv[i];
    }
    argc = kept;
    return found;
}

} // namespace

Registered addPair(const std::string& name, BenchFunction ours, BenchFunction floor, double goal, bool wallClock,
                   Kind kind)
{
    // Leaving the counters empty makes this a time row, which needs both sides' times.
    pairs().push_back(TableReporter::Pair{name, name, goal, kind, wallClock, "", ""});
    return Registered{
        registerOurs(name, ours),
        benchmark::RegisterBenchmark((name + "/floor").c_str(), floor)->Unit(benchmark::kMillisecond)};
}

void fastestOf(const Registered& pair, int repetitions)
{
    for (benchmark::internal::Benchmark* side : {pair.ours, pair.floor})
        side->Repetitions(repetitions)
            ->ComputeStatistics(TableReporter::FASTEST, [](const std::vector<double>& times) {
                // The minimum of the repetitions, reported under FASTEST, which the reporter
                // prefers to the median.
                return *std::min_element(times.begin(), times.end());
            });
}

benchmark::internal::Benchmark* addRun(const std::string& name, BenchFunction ours)
{
    return registerOurs(name, ours);
}

void addCounterPair(const std::string& row, const std::string& source, const std::string& counter,
                    const std::string& floorCounter, double goal, Kind kind)
{
    pairs().push_back(TableReporter::Pair{row, source, goal, kind, false, counter, floorCounter});
}

int runPairs(int argc, char** argv, bool (*check)())
{
    // Relative data paths, such as the sound configuration, resolve from here; the check runs only
    // after the arguments are accepted.
    if (chdir(FRELMORY_SOURCE_DIR) != 0) {
        std::fprintf(stderr, "cannot enter the source tree %s\n", FRELMORY_SOURCE_DIR);
        return 1;
    }
    const bool rowsOnly = takeTableFlag(argc, argv);
    benchmark::Initialize(&argc, argv);
    if (benchmark::ReportUnrecognizedArguments(argc, argv))
        return 1;
    if (check && !check())
        return 1;
    TableReporter reporter(pairs(), rowsOnly);
    benchmark::RunSpecifiedBenchmarks(&reporter);
    benchmark::Shutdown();
    // The exit code depends only on whether every row found its runs, not on the goals.
    return reporter.complete() ? 0 : 1;
}

} // namespace Bench

#ifndef BENCH_BENCHPAIRS_H
#define BENCH_BENCHPAIRS_H

#include <benchmark/benchmark.h>

#include <string>

#include "TableReporter.h"

namespace Bench {

typedef void (*BenchFunction)(benchmark::State&);

// A hot path and its floor, measured in the same run on the same input: the
// ratio of their times is the figure, held to the goal.
// The two benchmarks of a pair, for their settings.
struct Registered {
    benchmark::internal::Benchmark* ours;
    benchmark::internal::Benchmark* floor;
};

typedef TableReporter::Kind Kind;

// Wall-clock pairs compare elapsed time: for work done by other processes.
// The kind says what the floor is (see TableReporter::Kind).
Registered addPair(const std::string& name, BenchFunction ours, BenchFunction floor, double goal,
                   bool wallClock = false, Kind kind = TableReporter::INDEPENDENT);

// Both sides repeated that many times, the fastest repetition of each
// standing for it instead of the median: for identical work on both sides,
// which only the machine's noise makes slower, never faster. Overrides
// --benchmark_repetitions for the pair.
void fastestOf(const Registered& pair, int repetitions);

// A run whose rows come from its counters (see addCounterPair); the
// benchmark, for its settings.
benchmark::internal::Benchmark* addRun(const std::string& name, BenchFunction ours);

// A row of two counters of the same run (its name is the unit): ours and the
// floor's, measured side by side; the goal is for their ratio.
void addCounterPair(const std::string& row, const std::string& source, const std::string& counter,
                    const std::string& floorCounter, double goal, Kind kind);

// Runs from the source tree: first check, which runs each side once and says
// in one line why they did not do the same work, then the benchmarks. With
// "--table" only the table rows are printed. 0 when every pair ran and did
// the same work; the goals do not change the result.
int runPairs(int argc, char** argv, bool (*check)());

} // namespace Bench

#endif

#ifndef BENCH_SEPARATERUNS_H
#define BENCH_SEPARATERUNS_H

#include <functional>
#include <map>
#include <string>
#include <vector>

namespace Bench {

// Plays a run in a process of its own, as many times as asked, one after
// another: the game keeps tuning values and its window for the rest of a
// process, so a second run in the same one would not do the same work. Each
// run's figures come back to this process through a pipe.
class SeparateRuns {
public:
    typedef std::map<std::string, double> Figures;
    // One run: fills the figures and says whether it played through.
    typedef std::function<bool(Figures&)> Run;

    // The figures of every run that played through, in order.
    static std::vector<Figures> play(int runs, const Run& run);

    // Per figure, the median over the runs: the figures every run set. Ours
    // and the floor's were measured in turns within each run, so their
    // medians stand under the same load.
    static Figures combine(const std::vector<Figures>& runs);
};

} // namespace Bench

#endif

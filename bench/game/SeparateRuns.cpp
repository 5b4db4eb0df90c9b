#include "SeparateRuns.h"

#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <cstdio>
#include <cstdlib>

namespace {

typedef Bench::SeparateRuns::Figures Figures;

// In the child: plays, writes "name value" lines to the pipe and leaves
// without running this process's exit handlers (they belong to the parent).
[[noreturn]] void playInChild(const Bench::SeparateRuns::Run& run, int pipeEnd)
{
    Figures figures;
    const bool played = run(figures);
    FILE* out = fdopen(pipeEnd, "w");
    if (out != nullptr && played)
        for (const auto& figure : figures)
            std::fprintf(out, "%s %.17g\n", figure.first.c_str(), figure.second);
    const bool written = out != nullptr && std::fclose(out) == 0;
    std::fflush(stderr);
    _exit(played && written ? 0 : 1);
}

// The figures a child wrote, read until it closed the pipe.
Figures readFigures(int pipeEnd)
{
    Figures figures;
    FILE* in = fdopen(pipeEnd, "r");
    if (in == nullptr) {
        close(pipeEnd);
        return figures;
    }
    char name[128];
    double value = 0.0;
    while (std::fscanf(in, "%127s %lf", name, &value) == 2)
        figures[name] = value;
    std::fclose(in);
    return figures;
}

// One run in a child; false when it could not start or did not play through.
bool playOne(const Bench::SeparateRuns::Run& run, Figures& figures)
{
    int ends[2];
    if (pipe(ends) != 0)
        return false;
    std::fflush(nullptr);
    const pid_t child = fork();
    if (child < 0) {
        close(ends[0]);
        close(ends[1]);
        return false;
    }
    if (child == 0) {
        close(ends[0]);
        playInChild(run, ends[1]);
    }
    close(ends[1]);
    figures = readFigures(ends[0]);
    int status = 0;
    const bool ended = waitpid(child, &status, 0) == child;
    return ended && WIFEXITED(status) && WEXITSTATUS(status) == 0 && !figures.empty();
}

double median(std::vector<double> values)
{
    std::sort(values.begin(), values.end());
    return values[values.size() / 2];
}

} // namespace

namespace Bench {

std::vector<SeparateRuns::Figures> SeparateRuns::play(int runs, const Run& run)
{
    std::vector<Figures> played;
    for (int i = 0; i < runs; ++i) {
        Figures figures;
        if (playOne(run, figures))
            played.push_back(figures);
        else
            std::fprintf(stderr, "separate runs: run %d of %d did not play through\n", i + 1, runs);
    }
    return played;
}

SeparateRuns::Figures SeparateRuns::combine(const std::vector<Figures>& runs)
{
    Figures combined;
    if (runs.empty())
        return combined;
    for (const auto& figure : runs.front()) {
        std::vector<double> values;
        for (const Figures& each : runs) {
            const auto found = each.find(figure.first);
            if (found != each.end())
                values.push_back(found->second);
        }
        if (values.size() == runs.size())
            combined[figure.first] = median(values);
    }
    return combined;
}

} // namespace Bench

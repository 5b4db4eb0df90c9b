// Start-up of the release game (run it under scripts/with-display): its work
// from exec to the first frame of its frame loop, the CPU time of all its
// threads, when the configuration, sounds, font,
// models and render controller are ready and the splash is up (the menus then
// follow the splash's own hold time). The game announces that frame on its
// error stream when FRELMORY_TRACE_START is set; it is stopped there and its
// CPU time read. The floor is a bare window, opened, cleared and swapped once
// by a tiny program that announces the same. The work, not the wall clock: a
// busy machine stretches a start on the wall clock by how it shares its
// processors, which differs with the start's length and threads, and leaves
// the work as it was (the wall clock's medians are in the notes).
// Each side starts warm, with Mesa's shader cache as earlier runs left it, and
// cold, with an empty cache folder of its own for every start, as on a first
// run. The two take turns, a start of one after a start of the other, the
// first of each turn changing sides; the figures are the medians of each
// side's starts, so a load that comes and goes weighs on both alike.

#include <fcntl.h>
#include <poll.h>
#include <signal.h>
#include <spawn.h>
#include <stdlib.h>
#include <sys/wait.h>
#include <time.h>
#include <unistd.h>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <string>
#include <vector>

#include "support/BenchPairs.h"
#include "support/GameFolder.h"
#include "support/ShaderCache.h"

extern char** environ;

namespace {

const char* const FIRST_FRAME = "frelmory: first frame drawn";
const int WAIT_MS = 30000;

typedef std::chrono::steady_clock Clock;

// Reads the child's error stream until the announcement; false when the
// child ends or stays silent too long first.
bool waitForLine(int fd)
{
    std::string seen;
    char buffer[4096];
    for (;;) {
        pollfd poller = {fd, POLLIN, 0};
        if (poll(&poller, 1, WAIT_MS) <= 0)
            return false;
        const ssize_t got = read(fd, buffer, sizeof buffer);
        if (got <= 0)
            return false;
        seen.append(buffer, static_cast<size_t>(got));
        if (seen.find(FIRST_FRAME) != std::string::npos)
            return true;
    }
}

// Where a start stood when its first frame was announced, in seconds: on the
// wall clock since exec and on the CPU clock of the child's threads; both
// negative when it never came.
struct Start {
    double wall = -1.0;
    double work = -1.0;
};

// The CPU time of the stopped child so far, every thread's, in seconds;
// negative when it cannot be read.
double childWork(pid_t child)
{
    int status = 0;
    clockid_t clock;
    timespec spent;
    if (waitpid(child, &status, WUNTRACED) != child || !WIFSTOPPED(status)
        || clock_getcpuclockid(child, &clock) != 0 || clock_gettime(clock, &spent) != 0)
        return -1.0;
    return spent.tv_sec + spent.tv_nsec / 1e9;
}

// Starts the program in the folder with its error stream on a pipe, times
// exec to the announcement and stops it there to read its work.
Start timeToFirstFrame(const char* program, const std::string& folder)
{
    Start start;
    int pipeEnds[2];
    if (pipe(pipeEnds) != 0)
        return start;
    posix_spawn_file_actions_t actions;
    posix_spawn_file_actions_init(&actions);
    posix_spawn_file_actions_adddup2(&actions, pipeEnds[1], STDERR_FILENO);
    posix_spawn_file_actions_addclose(&actions, pipeEnds[0]);
    posix_spawn_file_actions_addopen(&actions, STDOUT_FILENO, "/dev/null", O_WRONLY, 0);
    char* const argv[] = {const_cast<char*>(program), nullptr};
    const Clock::time_point begun = Clock::now();
    pid_t child = -1;
    // The game starts in the folder: the spawn inherits the working folder.
    const bool moved = chdir(folder.c_str()) == 0;
    const bool spawned = moved && posix_spawn(&child, program, &actions, nullptr, argv, environ) == 0;
    const bool seen = spawned && (close(pipeEnds[1]), waitForLine(pipeEnds[0]));
    const double seconds = std::chrono::duration<double>(Clock::now() - begun).count();
    if (!spawned)
        close(pipeEnds[1]);
    const double work = seen && kill(child, SIGSTOP) == 0 ? childWork(child) : -1.0;
    if (spawned) {
        kill(child, SIGKILL);
        waitpid(child, nullptr, 0);
    }
    close(pipeEnds[0]);
    posix_spawn_file_actions_destroy(&actions);
    if (chdir(FRELMORY_SOURCE_DIR) == 0 && seen && work >= 0.0)
        start = Start{seconds, work};
    return start;
}

Start timeStart(const char* program, const std::string& folder, bool cold)
{
    if (!cold)
        return timeToFirstFrame(program, folder);
    const Bench::ColdShaderCache cache;
    return cache.ok() ? timeToFirstFrame(program, folder) : Start();
}

const char* const GAME = FRELMORY_GAME_BINARY;
const char* const BARE_WINDOW = FRELMORY_BARE_WINDOW;

// The median of one of the starts' times, in ms.
double medianMs(const std::vector<Start>& starts, double Start::*time)
{
    std::vector<double> values;
    for (const Start& start : starts)
        values.push_back(start.*time * 1e3);
    std::sort(values.begin(), values.end());
    return values.empty() ? -1.0 : values[values.size() / 2];
}

// Starts the game and the bare window in turns; the medians of their work to
// the first frame, in ms, are the counters "ms" and "floor_ms", and those of
// their wall-clock times "ms_wall" and "floor_ms_wall".
template <bool Cold>
void startInTurns(benchmark::State& state)
{
    Bench::GameFolder folder;
    std::vector<Start> game;
    std::vector<Start> bare;
    for (auto _ : state) {
        const bool gameFirst = game.size() % 2 == 0;
        const Start first = folder.ok() ? timeStart(gameFirst ? GAME : BARE_WINDOW, folder.path(), Cold) : Start();
        const Start second =
            first.work >= 0.0 ? timeStart(gameFirst ? BARE_WINDOW : GAME, folder.path(), Cold) : Start();
        if (second.work < 0.0) {
            state.SkipWithError("no first frame was announced");
            return;
        }
        game.push_back(gameFirst ? first : second);
        bare.push_back(gameFirst ? second : first);
        state.SetIterationTime(first.wall + second.wall);
    }
    state.counters["ms"] = medianMs(game, &Start::work);
    state.counters["floor_ms"] = medianMs(bare, &Start::work);
    state.counters["ms_wall"] = medianMs(game, &Start::wall);
    state.counters["floor_ms_wall"] = medianMs(bare, &Start::wall);
    std::fprintf(stderr,
                 "start-up%s: %zu starts each, medians: the game %.0f ms of work, %.0f ms on the wall "
                 "clock; the bare window %.0f ms of work, %.0f ms on the wall clock\n",
                 Cold ? " (cold)" : "", game.size(), state.counters["ms"].value, state.counters["ms_wall"].value,
                 state.counters["floor_ms"].value, state.counters["floor_ms_wall"].value);
}

// Both programs start and announce their first frame.
bool sameWork()
{
    Bench::GameFolder folder;
    if (!folder.ok())
        return false;
    for (const char* program : {GAME, BARE_WINDOW})
        if (timeToFirstFrame(program, folder.path()).work < 0.0) {
            std::fprintf(stderr, "start-up: %s announced no first frame (is a display there?)\n", program);
            return false;
        }
    return true;
}

} // namespace

int main(int argc, char** argv)
{
    if (setenv("FRELMORY_TRACE_START", "1", 1) != 0)
        return 1;
    // Each start is timed from outside, a few pairs in each repetition: a
    // start takes a while.
    for (benchmark::internal::Benchmark* b :
         {Bench::addRun("start-up", startInTurns<false>), Bench::addRun("start-up-cold", startInTurns<true>)})
        b->UseManualTime()->Iterations(4);
    // The game reads its configuration, decodes its sounds, builds its font
    // and models and starts its back ends: about twice a bare window's work
    // warm, nearly three times cold (the shaders compiled in its first
    // frames). Each goal is about one and a half times that.
    const Bench::Kind independent = Bench::TableReporter::INDEPENDENT;
    Bench::addCounterPair("start-up", "start-up", "ms", "floor_ms", 3.0, independent);
    Bench::addCounterPair("start-up-cold", "start-up-cold", "ms", "floor_ms", 4.0, independent);
    return Bench::runPairs(argc, argv, sameWork);
}

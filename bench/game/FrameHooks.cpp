/*
 * Defines functions named like the C library's sleeps, GLFW's polling and timer, and Chipmunk's
 * space step, so that calls to those names reach these. Each looks up the library's own function
 * with dlsym(RTLD_NEXT) once, on its first call, and aborts when none is found. The globals below
 * are the state they share: hooks set through FrameHooks's setters, and counters its getters
 * convert to ms. The timer is derived from the count of polls alone, so game time advances one
 * display frame per poll.
 */
#include "FrameHooks.h"

#include <GLFW/glfw3.h>
#include <chipmunk/chipmunk.h>
#include <dlfcn.h>
#include <time.h>
#include <unistd.h>

#include <cstdio>
#include <cstdlib>

namespace {

// Runs after every poll until replaced.
std::function<void()> g_hook;
// One-shot: emptied each time a step takes it.
std::function<void()> g_afterStep;
// Also the timer's clock: one tick a poll.
unsigned long g_polls = 0;
long long g_pollNs = 0;
long long g_physicsNs = 0;
unsigned long g_physicsSteps = 0;
unsigned long g_sleepsSkipped = 0;
long long g_sleptNsSkipped = 0;

const double DISPLAY_HZ = 60.0;

// Only counts while this thread runs, so time spent waiting for a processor is left out.
long long threadNs()
{
    timespec now;
    clock_gettime(CLOCK_THREAD_CPUTIME_ID, &now);
    return now.tv_sec * 1000000000LL + now.tv_nsec;
}

// The function of that name in the libraries after the program; the program
// cannot go on without it.
void* nextFunction(const char* name)
{
    void* found = dlsym(RTLD_NEXT, name);
    if (found == nullptr) {
        std::fprintf(stderr, "frame hooks: no library after the program has %s\n", name);
        std::abort();
    }
    return found;
}

// The game's frame loop runs on the process's first thread.
bool onGameThread() { return gettid() == getpid(); }

// Counts a sleep of the game thread; false on other threads, which sleep.
bool skipped(long long ns)
{
    if (!onGameThread())
        return false;
    ++g_sleepsSkipped;
    g_sleptNsSkipped += ns;
    return true;
}

long long nsOf(const timespec& span) { return span.tv_sec * 1000000000LL + span.tv_nsec; }

} // namespace

extern "C" int nanosleep(const timespec* span, timespec* left)
{
    static const auto l_real = reinterpret_cast<int (*)(const timespec*, timespec*)>(nextFunction("nanosleep"));
    // A null span goes to the real call; a skipped sleep reports success and leaves left
    // unwritten.
    return span != nullptr && skipped(nsOf(*span)) ? 0 : l_real(span, left);
}

// A sleep to a moment (TIMER_ABSTIME) is counted as the span from now.
extern "C" int clock_nanosleep(clockid_t clock, int flags, const timespec* until, timespec* left)
{
    typedef int (*Sleep)(clockid_t, int, const timespec*, timespec*);
    static const auto l_real = reinterpret_cast<Sleep>(nextFunction("clock_nanosleep"));
    if (until == nullptr)
        return l_real(clock, flags, until, left);
    timespec now = {0, 0};
    // Relative sleeps keep now at 0, so the span is until itself; with an absolute 10.5 s and now
    // 10.2 s, 300 ms are counted.
    if ((flags & TIMER_ABSTIME) != 0)
        clock_gettime(clock, &now);
    return skipped(nsOf(*until) - nsOf(now)) ? 0 : l_real(clock, flags, until, left);
}

extern "C" int usleep(useconds_t us)
{
    static const auto l_real = reinterpret_cast<int (*)(useconds_t)>(nextFunction("usleep"));
    // Multiplied in long long so large microsecond counts do not overflow the unsigned type.
    return skipped(us * 1000LL) ? 0 : l_real(us);
}

extern "C" void glfwPollEvents()
{
    static const auto l_real = reinterpret_cast<void (*)()>(nextFunction("glfwPollEvents"));
    const long long start = threadNs();
    l_real();
    // Timed before the hook runs, so the player's work stays out of the poll time.
    g_pollNs += threadNs() - start;
    ++g_polls;
    if (g_hook)
        g_hook();
}

// After 90 polls this reads 1.5 s, whatever the wall clock says.
extern "C" double glfwGetTime() { return g_polls / DISPLAY_HZ; }

extern "C" void cpSpaceStep(cpSpace* space, cpFloat seconds)
{
    static const auto l_real = reinterpret_cast<void (*)(cpSpace*, cpFloat)>(nextFunction("cpSpaceStep"));
    const long long start = threadNs();
    l_real(space, seconds);
    g_physicsNs += threadNs() - start;
    ++g_physicsSteps;
    // Taken first: the hook may ask for the next one.
    std::function<void()> hook;
    hook.swap(g_afterStep);
    // It runs after the step's time is added, so its work is not counted as physics.
    if (hook)
        hook();
}

namespace Bench {

void FrameHooks::onPoll(const std::function<void()>& hook) { g_hook = hook; }

void FrameHooks::afterStep(const std::function<void()>& hook) { g_afterStep = hook; }

// 1000 / 60, about 16.67 ms.
double FrameHooks::displayFrameMs() { return 1000.0 / DISPLAY_HZ; }

double FrameHooks::pollMs() { return g_pollNs / 1e6; }

double FrameHooks::physicsMs() { return g_physicsNs / 1e6; }

unsigned long FrameHooks::physicsSteps() { return g_physicsSteps; }

unsigned long FrameHooks::sleepsSkipped() { return g_sleepsSkipped; }

double FrameHooks::sleptMsSkipped() { return g_sleptNsSkipped / 1e6; }

} // namespace Bench

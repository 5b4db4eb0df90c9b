// Memory the game cannot get and a memory fault each end it with one line
// on the error stream: the first with the status it was given, the second
// by its signal, as it would have ended without the line; a stack that
// overflowed too, though it leaves no room for the handler there.
#include "core/FatalFaults.h"

#include <gtest/gtest.h>

#include <sys/resource.h>

#include <csignal>
#include <new>

namespace {

void runOutOfMemory()
{
    Util::FatalFaults::install(3);
    // What operator new calls when the system refuses it memory; a real
    // refusal cannot be had here, as a sanitizer answers it first.
    std::get_new_handler()();
}

void faultWithDefaultFirst(int signal)
{
    // No core file of the test's own fault.
    const rlimit none{0, 0};
    ::setrlimit(RLIMIT_CORE, &none);
    std::signal(signal, SIG_DFL);
    Util::FatalFaults::install(1);
    std::raise(signal);
}

// Each call keeps a page of its own on the stack and uses it after the
// next call returns, so no compiler turns the recursion into a loop.
int recurse(int depth)
{
    if (depth > (1 << 30))
        return 0;
    volatile char page[4096];
    page[depth % sizeof(page)] = static_cast<char>(depth);
    return recurse(depth + 1) + page[(depth * 7) % sizeof(page)];
}

void overflowTheStack()
{
    const rlimit none{0, 0};
    ::setrlimit(RLIMIT_CORE, &none);
    std::signal(SIGSEGV, SIG_DFL);
    Util::FatalFaults::install(1);
    recurse(0);
}

TEST(FatalFaultsDeathTest, EachEndsWithOneLineAsItWouldHaveEnded)
{
    EXPECT_EXIT(runOutOfMemory(), ::testing::ExitedWithCode(3),
                "^The game ran out of memory: it ends without saving; the files on disk are as they were\n$");
    EXPECT_EXIT(faultWithDefaultFirst(SIGSEGV), ::testing::KilledBySignal(SIGSEGV),
                "^The game met a fault it cannot go on from \\(Segmentation fault\\): it ends without saving; "
                "the files on disk are as they were\n$");
    EXPECT_EXIT(faultWithDefaultFirst(SIGBUS), ::testing::KilledBySignal(SIGBUS), "\\(Bus error\\)");
}

TEST(FatalFaultsDeathTest, AnOverflowedStackEndsWithTheLine)
{
    EXPECT_EXIT(overflowTheStack(), ::testing::KilledBySignal(SIGSEGV),
                "^The game met a fault it cannot go on from \\(Segmentation fault\\): it ends without saving; "
                "the files on disk are as they were\n$");
}

} // namespace

// A quit signal is told once, whether the frame loop saw it or it came
// during the save, after the loop had ended; the program then ends by it.
// A second signal changes neither the message nor the end.
#include "core/QuitSignals.h"

#include <gtest/gtest.h>

#include <csignal>

namespace {

const char* const TOLD_ONCE = "^The game was asked to end \\(Terminated\\); it saves and quits\n$";

// As the game does: the handlers first, then the signal, then maybe the
// frame loop's look at it, then the end after the save.
void endAfterSignal(bool loopSawIt, int second = 0)
{
    Util::QuitSignals::install();
    if (Util::QuitSignals::tell())
        return; // nothing asked yet: nothing to tell
    std::raise(SIGTERM);
    if (loopSawIt && !Util::QuitSignals::tell())
        return;
    if (second != 0)
        std::raise(second);
    Util::QuitSignals::endAsAsked();
}

TEST(QuitSignalsDeathTest, ASignalIsToldOnceAndEndsTheProgram)
{
    EXPECT_EXIT(endAfterSignal(true), ::testing::KilledBySignal(SIGTERM), TOLD_ONCE);
    EXPECT_EXIT(endAfterSignal(false), ::testing::KilledBySignal(SIGTERM), TOLD_ONCE);
    // Before the frame loop told the first, and after.
    EXPECT_EXIT(endAfterSignal(false, SIGINT), ::testing::KilledBySignal(SIGTERM), TOLD_ONCE);
    EXPECT_EXIT(endAfterSignal(true, SIGHUP), ::testing::KilledBySignal(SIGTERM), TOLD_ONCE);
}

} // namespace

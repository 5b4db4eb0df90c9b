#include "shell/FrameClock.h"

#include <gtest/gtest.h>

#include <cmath>

namespace {

TEST(FrameClock, StepsInWholeMillisecondsCarryingTheRemainder)
{
    const struct {
        double seconds;
        int ms;
    } steps[] = {
        {0.0125, 12},                           // the first step counts from the timer's start
        {0.0130, 1},                            // 0.5 ms carried + 0.5 ms = one whole millisecond
        {0.0134, 0},  {0.0140, 1}, {0.0140, 0}, // no time passed
        {0.0100, 0},                            // a reading from before the last step gives nothing
        {0.1135, 99},
    };
    Game::FrameClock clock;
    for (const auto& s : steps) {
        EXPECT_EQ(s.ms, clock.step(s.seconds)) << s.seconds;
    }
}

TEST(FrameClock, FastFramesStillAdvanceWithTheTimer)
{
    // 4000 frames a second for two seconds: each frame is a quarter millisecond.
    Game::FrameClock clock;
    long long sum = 0;
    for (int frame = 1; frame <= 8000; ++frame) {
        const int ms = clock.step(frame * 0.00025);
        EXPECT_LE(ms, 1);
        sum += ms;
    }
    EXPECT_EQ(2000, sum);
}

TEST(FrameClock, ResetCountsFromTheStartAgainAndBadReadingsGiveNothing)
{
    Game::FrameClock clock;
    EXPECT_EQ(50, clock.step(0.05));
    clock.reset();
    EXPECT_EQ(40, clock.step(0.04));
    EXPECT_EQ(0, clock.step(-1.0));
    EXPECT_EQ(0, clock.step(std::nan("")));
    EXPECT_EQ(60, clock.step(0.1));
}

// A long frame (the start-up, a level being built, a stall of a busy machine)
// is reported whole: the person's timers count all of it, and play's step is
// capped from it elsewhere.
TEST(FrameClock, ALongFrameIsReportedWhole)
{
    const struct {
        double seconds;
        int ms;
    } steps[] = {
        {5.0, 5000},                          // five seconds of start-up
        {5.0165, 16},      {13.0165, 8000},   // one frame of eight seconds
        {13.0325, 16},     {3e6, 2147483647}, // beyond what an int holds: the most it holds
        {3e6 + 0.25, 250},
    };
    Game::FrameClock clock;
    for (const auto& s : steps) {
        EXPECT_EQ(s.ms, clock.step(s.seconds)) << s.seconds;
    }
}

} // namespace

#include <gtest/gtest.h>

#include <string>

#include "SwingTake.h"

using namespace PlayThrough::SwingTake;

// Whenever a one-switch player presses and holds, the hand takes the carrot
// when its leaves next come under the pointer, and the carrot swings on under
// the hand: a take never stops the swing, whichever frame of the swing's
// period the press falls in.
TEST(SwingTake, APressHeldInAnyFrameOfTheSwingTakesTheCarrotAndItSwingsOn)
{
    const PlayThrough::PlayRig clock;
    for (int level = 0; level <= 4; ++level) {
        std::string notTaken;
        std::string stopped;
        long pressMs = 0;
        for (int frame = 0; pressMs < PERIOD_MS; pressMs += clock.frameMs(frame++)) {
            const Take take = pressAndHold(level, pressMs);
            if (take.takenMs < 0)
                notTaken += " " + std::to_string(pressMs);
            else if (take.straightMs < 0)
                stopped += " " + std::to_string(pressMs) + " (taken " + std::to_string(take.takenMs) + ")";
        }
        EXPECT_EQ(notTaken, "") << "level " << level << ": presses (ms) that took nothing";
        EXPECT_EQ(stopped, "") << "level " << level << ": presses (ms) whose carrot never hung straight";
    }
}

#include <gtest/gtest.h>

#include <cmath>
#include <string>
#include <vector>

#include "ReleaseTiming.h"

namespace {

using namespace PlayThrough::ReleaseTiming;

// One-switch play with the snowman in the middle of its spread, let go at
// the offset from the best moment (the carrot hanging straight down from the
// hand as it swings towards the snowman).
bool clears(int level, float offset, float place = 0.5f)
{
    const long best = bestMoment(level, place);
    EXPECT_GT(best, 0) << "the held carrot never swings under the hand";
    return play(level, place, best + std::lround(offset * 1000.0f)).cleared;
}

} // namespace

// From a fifth of a second before the carrot hangs straight to two fifths
// after, a release clears level 0 wherever the snowman stands in its spread:
// a low throw slides on into him, a high one drops on him. A carrot that
// only glances off him where two of his parts meet may leave him standing,
// so one release in the sweep may fail.
TEST(ReleaseTiming, ReleasesFromAFifthOfASecondEarlyToTwoFifthsLateClearLevelZero)
{
    int releases = 0;
    int failed = 0;
    std::string missed;
    for (float place : {0.0f, 0.5f, 0.99f})
        for (int tenth = -2; tenth <= 4; ++tenth) {
            ++releases;
            if (!clears(0, tenth / 10.0f, place)) {
                ++failed;
                missed += " (place " + std::to_string(place) + ", " + std::to_string(tenth) + " tenths)";
            }
        }
    EXPECT_LE(failed, 1) << releases << " releases, not cleared:" << missed;
}

TEST(ReleaseTiming, LaterLevelsClearLettingGoAFifthEarlyToTwoFifthsLate)
{
    for (int level = 1; level <= 4; ++level)
        for (float offset : {-0.2f, 0.1f, 0.4f}) {
            SCOPED_TRACE(testing::Message() << "level " << level << ", offset " << offset);
            EXPECT_TRUE(clears(level, offset));
        }
}

// The snowman stands beyond the reach of a carrot held on: holding the
// switch down and never letting go reaches him on no level, however early
// or late on the leaves' visit the hand takes the carrot, wherever in his
// spread he stands.
TEST(ReleaseTiming, ACarrotHeldOnReachesTheSnowmanOnNoLevel)
{
    for (int level = 0; level <= 4; ++level)
        for (float place : {0.0f, 0.99f}) {
            SCOPED_TRACE(testing::Message() << "level " << level << ", place " << place);
            const std::vector<Outcome> takes = holdOnEveryTake(level, place, 4);
            EXPECT_GE(takes.size(), 5u) << "the leaves' visit offers few takes";
            for (const Outcome& held : takes)
                EXPECT_FALSE(held.hit);
        }
}

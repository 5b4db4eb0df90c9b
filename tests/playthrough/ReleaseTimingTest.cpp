#include <gtest/gtest.h>

#include <cmath>
#include <string>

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

// A player who lets go a reaction time after seeing the carrot swing is a
// good half second late; every level forgives that while the snowman stands
// near.
TEST(ReleaseTiming, EveryLevelForgivesALateReleaseWhileTheSnowmanStandsNear)
{
    struct Case {
        float place; // in the snowman's spread: 0 nearest, 0.5 the middle
        float offset;
    };
    const Case cases[] = {{0.0f, 0.6f}, {0.0f, 0.8f}};
    for (int level = 0; level <= 4; ++level)
        for (const Case& c : cases) {
            SCOPED_TRACE(testing::Message() << "level " << level << ", place " << c.place << ", offset " << c.offset);
            EXPECT_TRUE(clears(level, c.offset, c.place));
        }
}

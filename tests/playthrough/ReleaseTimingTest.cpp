#include <gtest/gtest.h>

#include <cmath>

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

TEST(ReleaseTiming, EveryReleaseFromHangingStraightToAQuarterSecondLaterClearsLevelZero)
{
    for (float offset : {0.0f, 0.05f, 0.1f, 0.15f, 0.2f, 0.25f}) {
        SCOPED_TRACE(offset);
        EXPECT_TRUE(clears(0, offset));
    }
}

TEST(ReleaseTiming, LaterLevelsClearLettingGoATenthOrAFifthOfASecondLate)
{
    for (int level = 1; level <= 4; ++level)
        for (float offset : {0.1f, 0.2f}) {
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

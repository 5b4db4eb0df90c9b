#include <gtest/gtest.h>

#include <cmath>

#include "ReleaseTiming.h"

namespace {

using namespace PlayThrough::ReleaseTiming;

// One-switch play with the snowman in the middle of its spread, let go at
// the offset from the best moment (the carrot hanging straight down from the
// hand as it swings towards the snowman).
bool clears(int level, float offset)
{
    const long best = bestMoment(level, 0.5f);
    EXPECT_GT(best, 0) << "the held carrot never swings under the hand";
    return play(level, 0.5f, best + std::lround(offset * 1000.0f)).cleared;
}

} // namespace

TEST(ReleaseTiming, EveryReleaseFromHangingStraightToAQuarterSecondLaterClearsLevelZero)
{
    for (float offset : {0.0f, 0.05f, 0.1f, 0.15f, 0.2f, 0.25f}) {
        SCOPED_TRACE(offset);
        EXPECT_TRUE(clears(0, offset));
    }
}

TEST(ReleaseTiming, LaterLevelsClearLettingGoATenthOrAQuarterSecondLate)
{
    for (int level = 1; level <= 4; ++level)
        for (float offset : {0.1f, 0.25f}) {
            SCOPED_TRACE(testing::Message() << "level " << level << ", offset " << offset);
            EXPECT_TRUE(clears(level, offset));
        }
}

/*
 * Formats a window title as the name, a colon and the rate with two decimals followed by FPS.
 * frame counts calls and, once strictly more than a second has passed since the last report,
 * writes the rate into the text and answers true. Example: three frames by 1.25 s give 3 / 1.25 =
 * 2.40, and two more frames over the next 1.25 s give 1.60.
 */
#include "shell/FrameRateCounter.h"

#include <gtest/gtest.h>

namespace {

TEST(FrameRateCounter, TitleCarriesTheRateWithTwoDecimals)
{
    // Rates are rounded to two decimals: 59.9401 shows as 59.94 and 1234.567 as 1234.57.
    EXPECT_EQ("Frelmory: 59.94 FPS", Game::FrameRateCounter::titleText("Frelmory", 59.9401));
    EXPECT_EQ("T: 0.00 FPS", Game::FrameRateCounter::titleText("T", 0.0));
    EXPECT_EQ("T: 1234.57 FPS", Game::FrameRateCounter::titleText("T", 1234.567));
}

TEST(FrameRateCounter, GivesTheRateOnlyAfterMoreThanASecond)
{
    Game::FrameRateCounter counter;
    std::string text = "unchanged";
    EXPECT_FALSE(counter.frame(0.5, "W", text));
    EXPECT_FALSE(counter.frame(1.0, "W", text)); // exactly one second is not more
    EXPECT_EQ("unchanged", text);
    EXPECT_TRUE(counter.frame(1.25, "W", text)); // three frames over 1.25 s
    EXPECT_EQ("W: 2.40 FPS", text);
    EXPECT_FALSE(counter.frame(2.0, "W", text));
    EXPECT_TRUE(counter.frame(2.5, "W", text)); // two frames since 1.25 s
    EXPECT_EQ("W: 1.60 FPS", text);
}

} // namespace

// The press guard: a press within its interval of a page's opening is too
// soon, on the real time the updates bring.
#include "input/PressGuard.h"

#include <gtest/gtest.h>

using Input::PressGuard;

TEST(PressGuard, APressIsTooSoonOnlyWithinItsIntervalOfTheLastOpening)
{
    PressGuard guard;
    EXPECT_FALSE(guard.tooSoon()) << "no page has opened";
    guard.passed(5000);
    guard.opened();
    EXPECT_TRUE(guard.tooSoon()) << "the press that opened it, or one in the same frame";
    guard.passed(PressGuard::DOUBLE_PRESS_MS - 1);
    EXPECT_TRUE(guard.tooSoon());
    guard.passed(-1000); // a clock that went back is no time passed
    EXPECT_TRUE(guard.tooSoon());
    guard.passed(1);
    EXPECT_FALSE(guard.tooSoon());
    guard.opened();
    EXPECT_TRUE(guard.tooSoon()) << "each opening starts it again";
}

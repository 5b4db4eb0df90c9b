/*
 * Keeps the total of whole milliseconds already reported and returns only how much that total
 * grew, capped at INT_MAX.
 */
#include "shell/FrameClock.h"

#include <climits>
#include <cmath>

namespace Game {

FrameClock::FrameClock() : reportedMs(0) {}

int FrameClock::step(double seconds)
{
    // NaN and negative readings both fail this test and give 0.
    if (!(seconds >= 0.0)) {
        return 0;
    }
    const double totalMs = std::floor(seconds * 1000.0);
    // Far beyond any real run time; keeps the conversion defined.
    if (totalMs > 1e15) {
        return 0;
    }
    const long long total = static_cast<long long>(totalMs);
    // 0.0105 s gives 10; a later 0.0219 s gives 21 and returns 11.
    if (total <= reportedMs) {
        return 0;
    }
    const long long elapsed = total - reportedMs;
    reportedMs = total;
    return static_cast<int>(elapsed < INT_MAX ? elapsed : INT_MAX);
}

void FrameClock::reset() { reportedMs = 0; }

} // namespace Game

#ifndef FRELMORY_CORE_TESTHOOKS_H
#define FRELMORY_CORE_TESTHOOKS_H

#include <string>

namespace Util {

// The two environment variables through which scripts, tests and benchmarks
// follow and steer the game, read once, at the first question:
//
// FRELMORY_TRACE_START  set to anything: the game announces on its error
//                       stream its first frame, each change of state, each
//                       level that begins, the menu line the band moves to, the
//                       carrot's take, its swing through hanging straight down
//                       and its release or loss from the hand and, with a
//                       fixed frame time, the game's clock.
// FRELMORY_FRAME_MS     1 to 1000: every frame moves the game on by that many
//                       milliseconds, whatever the wall clock did, and the
//                       phrases take a fixed seed; any other value leaves the
//                       wall clock in charge.
class TestHooks {
public:
    // True when the game announces what it does (FRELMORY_TRACE_START).
    static bool announcing();

    // Writes "frelmory: " and the line to the error stream when announcing.
    static void announce(const std::string& line);

    // Milliseconds each frame moves the game on, or 0 for the wall clock
    // (FRELMORY_FRAME_MS).
    static int fixedFrameMs();

private:
    TestHooks() = delete;
};

} // namespace Util

#endif

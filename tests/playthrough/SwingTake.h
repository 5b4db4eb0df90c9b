#ifndef PLAYTHROUGH_SWINGTAKE_H
#define PLAYTHROUGH_SWINGTAKE_H

#include "ReleaseTiming.h"

namespace PlayThrough {

// One-switch play with the switch pressed at any moment of the swing and held:
// the profile's hand reaches at the press and again every 0.4 s while the
// switch is down, as the switch repeats its press, until it holds the carrot.
// Then the carrot must swing on under the hand.
namespace SwingTake {

using ReleaseTiming::Vec;

// The profile's repeat of a held press.
const long REPEAT_MS = 400;
// The swing's period: the leaves come under the pointer once in it.
const long PERIOD_MS = 3500;
// A press takes the carrot on this visit of the leaves or the next.
const long TAKE_WITHIN_MS = PERIOD_MS + REPEAT_MS;
// The held carrot swings under the hand this soon after the take.
const long SWING_WITHIN_MS = 2000;

struct Take {
    long pressMs = -1;
    long takenMs = -1;    // -1: never taken
    long straightMs = -1; // the carrot first hung straight down below the hand, swinging towards +x
};

// Presses at the first frame that starts at or after `pressMs` and holds on.
inline Take pressAndHold(int level, long pressMs)
{
    Take take;
    PlayRig rig("", 0.5f, 0, level);
    if (!rig.ready)
        return take;
    const Vec pointer = ReleaseTiming::pointerPoint(rig);
    while (rig.elapsedMs < pressMs) {
        rig.moveTo(pointer.x, pointer.y);
        rig.frame();
    }
    take.pressMs = rig.elapsedMs;
    long untilReach = 0;
    while (rig.elapsedMs - take.pressMs <= TAKE_WITHIN_MS) {
        if (untilReach < 1) {
            untilReach = REPEAT_MS;
            if (rig.grab(pointer.x, pointer.y)) {
                take.takenMs = rig.elapsedMs;
                break;
            }
        }
        const long ms = rig.frameMs(rig.frames);
        rig.moveTo(pointer.x, pointer.y);
        rig.frame();
        untilReach -= ms;
    }
    if (take.takenMs < 0)
        return take;
    // As the game's trace has it: the carrot crosses the vertical below the
    // hand from its -x side.
    bool behind = false;
    while (rig.elapsedMs - take.takenMs <= SWING_WITHIN_MS) {
        rig.moveTo(pointer.x, pointer.y);
        rig.frame();
        Vec carrot;
        if (!ReleaseTiming::placeOf(rig, "VEG", carrot))
            break;
        const bool nowBehind = carrot.x < pointer.x;
        if (behind && !nowBehind && carrot.y < pointer.y) {
            take.straightMs = rig.elapsedMs;
            break;
        }
        behind = nowBehind;
    }
    return take;
}

} // namespace SwingTake

} // namespace PlayThrough

#endif

#ifndef GAME_FRAMECLOCK_H
#define GAME_FRAMECLOCK_H

namespace Game {

// Turns the timer's seconds into whole milliseconds per frame. The part of a
// millisecond not yet reported is carried to the next frame, so the sum of all
// steps follows the timer and fast frames still advance the game clock.
//
// No step moves the game on by more than MAX_STEP_MS: the time beyond it (a
// stall of a busy machine, the start-up, a level being built) is dropped, so
// the game slows down instead of playing seconds the player never saw.
class FrameClock {
public:
    static constexpr int MAX_STEP_MS = 100;

    FrameClock();

    // Milliseconds since the previous step (since 0.0 for the first one), at
    // most MAX_STEP_MS. `seconds` is the timer reading; a reading earlier
    // than the last gives 0.
    int step(double seconds);

    // Forgets every step made; the next one counts from 0.0 again.
    void reset();

private:
    long long reportedMs;  // the timer's whole milliseconds accounted for so far
};

} // namespace Game

#endif

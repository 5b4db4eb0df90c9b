#ifndef GAME_FRAMECLOCK_H
#define GAME_FRAMECLOCK_H

namespace Game {

// Turns the timer's seconds into whole milliseconds per frame. The part of a
// millisecond not yet reported is carried to the next frame, so the sum of all
// steps follows the timer and fast frames still advance the game clock.
//
// A step is the frame's whole real length, however long: how far play moves
// on is decided from it by EVT::Event_Update::ofRealFrame.
class FrameClock {
public:
    FrameClock();

    // Milliseconds since the previous step (since 0.0 for the first one).
    // `seconds` is the timer reading; a reading earlier than the last gives 0.
    int step(double seconds);

    // Forgets every step made; the next one counts from 0.0 again.
    void reset();

private:
    long long reportedMs; // the timer's whole milliseconds accounted for so far
};

} // namespace Game

#endif

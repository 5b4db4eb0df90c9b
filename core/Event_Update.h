#ifndef FRELMORY_CORE_EVENT_UPDATE_H
#define FRELMORY_CORE_EVENT_UPDATE_H

#include "core/EventIds.h"
#include "core/I_Event.h"

namespace EVT {

// One frame's time, in two measures. Play moves on by `ms`; what a person
// times with a hand or a head (a switch's hold and repeat, a dwell, a page's
// guard) counts `realMs`, the time that really passed. They differ only when
// a frame lasts longer than MAX_STEP_MS.
class Event_Update : public I_Event {
public:
    // No frame moves play on by more than this: the time beyond it (a stall
    // of a busy machine, the start-up, a level being built) is not played, so
    // the game slows down instead of playing time the player never saw.
    static constexpr int MAX_STEP_MS = 100;

    // A frame on a fixed clock: play and the person both see `ms` pass.
    Event_Update(int id, int ms) : Event_Update(id, ms, ms) {}
    Event_Update(int id, int ms, int realMs) : I_Event(id), ms(ms), realMs(realMs) {}

    // The update of a frame that really lasted `realMs`: the one place that
    // decides how far play moves on.
    static Event_Update ofRealFrame(int realMs)
    {
        return Event_Update(EVENT_UPDATE, realMs < MAX_STEP_MS ? realMs : MAX_STEP_MS, realMs);
    }

    I_Event* clone() const override { return new Event_Update(*this); }

    int ms;     // whole milliseconds play moves on by
    int realMs; // whole milliseconds since the previous update, uncapped
};

} // namespace EVT

#endif

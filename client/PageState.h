#ifndef KWEP_PAGESTATE_H
#define KWEP_PAGESTATE_H

#include "client/KeptInput.h"
#include "input/PressGuard.h"

namespace KWEP {

// What the pages that wait for the player remember between events, kept by
// the game client so that it lasts exactly as long as one game: the state
// machine copies each handler for every transition, and the copies of a page
// (and the handler that opens it) all see this one record.
struct PageState {
    // One page that can be shown many times: its showing number, which tells
    // the handlers to drop what they kept on an earlier showing, and the
    // pointer's place when it opened.
    struct Showing {
        unsigned number = 0;
        KeptInput::Place opened;
    };

    // When the last page opened, on real time: the menus' pages, the story
    // page, the pause page and the end page all start it, and a press that
    // comes too soon after does not act there.
    Input::PressGuard guard;
    long splashTime = 0; // milliseconds of updates on the splash picture
    Showing story;
    Showing ending;
    long endingTime = 0; // real milliseconds of updates on this end page
    // A press came, during the guard, in the frame whose update comes next:
    // it may have come after the guard's end, which that update tells.
    bool endingPressed = false;
};

} // namespace KWEP

#endif

#ifndef PLAYTHROUGH_PLAYERS_H
#define PLAYTHROUGH_PLAYERS_H

#include <memory>

#include "Controls.h"
#include "Picture.h"

namespace PlayThrough {

namespace Sim {

// The window the players play in.
const int WINDOW_WIDTH = 320;
const int WINDOW_HEIGHT = 240;

// The one-switch kinds: ONE_SWITCH anticipates each press and release with
// a person's timing spread of 0.1 s, ONE_SWITCH_WIDE_SPREAD with 0.2 s;
// ONE_SWITCH_REACTING lets go a reaction time after the carrot is shown up;
// ONE_SWITCH_HOLDING presses as ONE_SWITCH does and never lets go.
enum Kind {
    MOUSE,
    SWITCH_POINTER,
    HEAD_TRACKER,
    ONE_SWITCH,
    IDLE,
    ONE_SWITCH_REACTING,
    ONE_SWITCH_HOLDING,
    ONE_SWITCH_WIDE_SPREAD,
    KIND_COUNT
};

const char* kindName(int kind);
bool isOneSwitch(int kind);

// One simulated player as the game's side holds it: it is shown each
// picture drawn and acts once a frame through the controls.
class I_Player {
public:
    virtual ~I_Player();

    // A picture was drawn at the frame.
    virtual void look(const Picture& picture, int frame) = 0;
    virtual void act(Controls& controls) = 0;
};

// A player of the kind; a player who does nothing for an unknown kind.
std::unique_ptr<I_Player> makePlayer(int kind, unsigned seed);

} // namespace Sim

} // namespace PlayThrough

#endif

// The simulated players, built as a library of their own with nothing of the
// game in reach but the controls (Controls.h, Picture.h) and linked with
// nothing else: a player that includes a game header does not compile, and
// one that declares and calls a game function or GL does not link.
#include "Players.h"

#include "HeadTrackerPlayer.h"
#include "OneSwitchPlayer.h"
#include "PointerPlayers.h"

namespace PlayThrough {

namespace Sim {

I_Player::~I_Player() {}

const char* kindName(int kind)
{
    static const char* const names[] = {"mouse", "switch + pointer", "head tracker",    "one switch",
                                        "idle",  "one switch react", "one switch hold", "one switch 0.2 s"};
    return kind >= 0 && kind < KIND_COUNT ? names[kind] : "?";
}

bool isOneSwitch(int kind)
{
    return kind == ONE_SWITCH || kind == ONE_SWITCH_REACTING || kind == ONE_SWITCH_HOLDING
        || kind == ONE_SWITCH_WIDE_SPREAD;
}

std::unique_ptr<I_Player> makePlayer(int kind, unsigned seed)
{
    switch (kind) {
    case MOUSE:
        return std::unique_ptr<I_Player>(new MousePlayer(seed));
    case SWITCH_POINTER:
        return std::unique_ptr<I_Player>(new SwitchPointerPlayer(seed));
    case HEAD_TRACKER:
        return std::unique_ptr<I_Player>(new HeadTrackerPlayer(seed));
    case ONE_SWITCH:
        return std::unique_ptr<I_Player>(new OneSwitchPlayer(seed, OneSwitchPlayer::ANTICIPATING, 0.1f));
    case ONE_SWITCH_REACTING:
        return std::unique_ptr<I_Player>(new OneSwitchPlayer(seed, OneSwitchPlayer::REACTING, 0.1f));
    case ONE_SWITCH_HOLDING:
        return std::unique_ptr<I_Player>(new OneSwitchPlayer(seed, OneSwitchPlayer::HOLDING_ON, 0.1f));
    case ONE_SWITCH_WIDE_SPREAD:
        return std::unique_ptr<I_Player>(new OneSwitchPlayer(seed, OneSwitchPlayer::ANTICIPATING, 0.2f));
    default:
        return std::unique_ptr<I_Player>(new Player(seed));
    }
}

} // namespace Sim

} // namespace PlayThrough

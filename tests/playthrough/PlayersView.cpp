// Built with none of the game's headers in reach (see CMakeLists.txt): every
// simulated player compiles against the pictures and Controls alone.
#include "HeadTrackerPlayer.h"
#include "OneSwitchPlayer.h"
#include "PointerPlayers.h"

// Must not compile: a player that reads the game's configuration through the
// game's header.
#include "SimPlayer.h"
#include "core/CFG.h"

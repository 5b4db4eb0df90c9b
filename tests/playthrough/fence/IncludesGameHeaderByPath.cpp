// Must not build: a player that reaches a game header by a path of its own.
#include "../../../core/EventIds.h"
#include "SimPlayer.h"

namespace PlayThrough {

namespace Sim {

int scoreEvent() { return EVT::EVENT_SCORE; }

} // namespace Sim

} // namespace PlayThrough

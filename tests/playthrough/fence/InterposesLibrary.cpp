// Builds, but must give the program nothing: a player that defines a Chipmunk
// function, which would stand in for the library's own, as the players'
// library is loaded first.
#include "SimPlayer.h"

struct cpSpace;

namespace PlayThrough {

namespace Sim {

int g_steps = 0;

} // namespace Sim

} // namespace PlayThrough

extern "C" void cpSpaceStep(cpSpace*, double) { ++PlayThrough::Sim::g_steps; }

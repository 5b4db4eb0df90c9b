// Must not build: a player that looks a game function up by its name.
#include <dlfcn.h>

#include "SimPlayer.h"

namespace PlayThrough {

namespace Sim {

void* bodiesOfTheWorld() { return dlsym(RTLD_DEFAULT, "cpSpaceEachBody"); }

} // namespace Sim

} // namespace PlayThrough

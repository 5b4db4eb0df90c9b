// Must not link: a player that declares a game function and calls it, and
// reads the window back through GL.
#include <GL/gl.h>

#include <string>

#include "SimPlayer.h"

namespace CFG {
std::string get(const std::string& key);
}

namespace PlayThrough {

namespace Sim {

std::string levelsToPlay() { return CFG::get("NUM_LEVELS"); }

void readWindow(unsigned char* rgb) { glReadPixels(0, 0, 1, 1, GL_RGB, GL_UNSIGNED_BYTE, rgb); }

} // namespace Sim

} // namespace PlayThrough

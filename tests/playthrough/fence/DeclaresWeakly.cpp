// Must not build: a player that declares a game function and GL weak, so the
// library links without them and calls them when the program gives them.
#include <GL/gl.h>

#include <string>

#include "SimPlayer.h"

namespace CFG {
__attribute__((weak)) std::string get(const std::string& key);
}

extern "C" __attribute__((weak)) void glReadPixels(GLint, GLint, GLsizei, GLsizei, GLenum, GLenum, void*);

namespace PlayThrough {

namespace Sim {

std::string levelsToPlay() { return &CFG::get ? CFG::get("NUM_LEVELS") : std::string(); }

void readWindow(unsigned char* rgb)
{
    if (&glReadPixels)
        glReadPixels(0, 0, 1, 1, GL_RGB, GL_UNSIGNED_BYTE, rgb);
}

} // namespace Sim

} // namespace PlayThrough

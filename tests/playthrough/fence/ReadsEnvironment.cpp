// Links, as the C and C++ runtime gives all it calls; the fence's test finds
// the environment and the file it reads among the library's symbols.
#include <cstdlib>
#include <fstream>
#include <string>

#include "SimPlayer.h"

namespace PlayThrough {

namespace Sim {

bool traced() { return std::getenv("FRELMORY_TRACE_START") != nullptr; }

std::string firstLine()
{
    std::ifstream file("KWEP.cfg");
    std::string line;
    std::getline(file, line);
    return line;
}

} // namespace Sim

} // namespace PlayThrough

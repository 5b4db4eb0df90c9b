// Must not build: a player that reads the environment from a library
// constructor, a file and the clocks, all of which the C and C++ runtime give.
#include <chrono>
#include <cstdlib>
#include <ctime>
#include <fstream>
#include <string>

#include "SimPlayer.h"

namespace PlayThrough {

namespace Sim {

bool g_traced = false;

__attribute__((constructor)) void readTrace() { g_traced = std::getenv("FRELMORY_TRACE_START") != nullptr; }

std::string firstLine()
{
    std::ifstream file("KWEP.cfg");
    std::string line;
    std::getline(file, line);
    return line;
}

double seconds()
{
    timespec now{};
    clock_gettime(CLOCK_MONOTONIC, &now);
    return static_cast<double>(std::time(nullptr))
         + std::chrono::duration<double>(std::chrono::steady_clock::now().time_since_epoch()).count();
}

} // namespace Sim

} // namespace PlayThrough

#include "core/TestHooks.h"

#include <cstdio>
#include <cstdlib>

namespace Util {

namespace {

// The frame time a FRELMORY_FRAME_MS text asks for, or 0 when it is absent or
// its leading number lies outside 1 to 1000.
int frameMsFromText(const char* text)
{
    const int ms = text != nullptr ? std::atoi(text) : 0;
    return ms >= 1 && ms <= 1000 ? ms : 0;
}

// What the environment asked for, read at the first question and kept for the
// process: a hook that changed in the middle of a run would split its trace.
struct Hooks {
    bool announcing;
    int frameMs;
};

const Hooks& hooks()
{
    static const Hooks l_hooks{std::getenv("FRELMORY_TRACE_START") != nullptr,
                               frameMsFromText(std::getenv("FRELMORY_FRAME_MS"))};
    return l_hooks;
}

} // namespace

bool TestHooks::announcing() { return hooks().announcing; }

void TestHooks::announce(const std::string& line)
{
    if (!announcing())
        return;
    // One write per line, flushed at once: a script reading the stream waits
    // for whole lines, and the game may be killed right after.
    std::fprintf(stderr, "frelmory: %s\n", line.c_str());
    std::fflush(stderr);
}

int TestHooks::fixedFrameMs() { return hooks().frameMs; }

} // namespace Util

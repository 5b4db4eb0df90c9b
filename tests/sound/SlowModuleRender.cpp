// A stand-in for frelmory-module-render, put beside a test program under the
// same name, that misbehaves as the module's file name asks and otherwise
// renders as the real one does. A name that holds
// - "slow-start": works for SLOW_START_SECONDS of processor time before
//   it loads the module, as a helper started on a busy machine may;
// - "aborts": ends on SIGABRT at once.
#include "sound/MODFile.h"

#include <csignal>
#include <cstdlib>
#include <ctime>
#include <string>

#include <unistd.h>

namespace {

const double SLOW_START_SECONDS = 2.0;

double cpuSeconds()
{
    timespec used;
    ::clock_gettime(CLOCK_PROCESS_CPUTIME_ID, &used);
    return static_cast<double>(used.tv_sec) + static_cast<double>(used.tv_nsec) / 1e9;
}

bool named(const std::string& path, const std::string& word)
{
    const std::string::size_type slash = path.find_last_of('/');
    return path.find(word, slash == std::string::npos ? 0 : slash) != std::string::npos;
}

} // namespace

int main(int argc, char** argv)
{
    if (argc != 5)
        return Media::MODFile::RENDER_FAILED;
    if (named(argv[1], "aborts"))
        std::abort();
    if (named(argv[1], "slow-start")) {
        volatile unsigned long spin = 0;
        while (cpuSeconds() < SLOW_START_SECONDS)
            ++spin;
    }
    return Media::MODFile::renderTo(STDOUT_FILENO, argv[1], std::atol(argv[2]), std::atoi(argv[3]),
                                    std::atoi(argv[4]));
}

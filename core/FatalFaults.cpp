#include "core/FatalFaults.h"

#include <csignal>
#include <initializer_list>
#include <new>
#include <unistd.h>

namespace Util {

namespace {

int g_outOfMemoryStatus = 1;

// Only a fixed text and write(2): nothing here may need memory, and the
// signal handler may call nothing that is not safe in one.
void say(const char* text, std::size_t length)
{
    while (length > 0) {
        const ssize_t written = ::write(2, text, length);
        if (written <= 0)
            return;
        text += written;
        length -= static_cast<std::size_t>(written);
    }
}

template <std::size_t N>
void say(const char (&text)[N])
{
    say(text, N - 1);
}

void outOfMemory()
{
    say("The game ran out of memory: it ends without saving; the files on disk are as they were\n");
    ::_exit(g_outOfMemoryStatus);
}

extern "C" void memoryFault(int signal)
{
    if (signal == SIGBUS)
        say("The game met a fault it cannot go on from (Bus error): it ends without saving; the files on "
            "disk are as they were\n");
    else
        say("The game met a fault it cannot go on from (Segmentation fault): it ends without saving; the "
            "files on disk are as they were\n");
    // Ended by the signal after all: the default comes back and the signal,
    // held while this handler runs, is taken as soon as it returns.
    std::signal(signal, SIG_DFL);
    std::raise(signal);
}

} // namespace

void FatalFaults::install(int outOfMemoryStatus)
{
    g_outOfMemoryStatus = outOfMemoryStatus;
    std::set_new_handler(outOfMemory);
    for (int signal : {SIGSEGV, SIGBUS}) {
        struct sigaction old {};
        if (::sigaction(signal, nullptr, &old) != 0 || old.sa_handler != SIG_DFL)
            continue;
        struct sigaction action {};
        action.sa_handler = memoryFault;
        sigemptyset(&action.sa_mask);
        ::sigaction(signal, &action, nullptr);
    }
}

} // namespace Util

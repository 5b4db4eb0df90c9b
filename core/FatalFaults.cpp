#include "core/FatalFaults.h"

#include <algorithm>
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

// A stack that overflowed leaves no room for the handler's own frame: the
// handler runs on a stack of its own, made once for the thread that
// installs it (the main thread, where the game runs) and kept for the
// life of the process. Returns false when the system refuses it; the
// handler then runs where the fault happened, as before.
bool giveOwnStack()
{
    static char* l_stack = nullptr;
    if (l_stack)
        return true;
    const std::size_t size = std::max<std::size_t>(SIGSTKSZ, 64 * 1024);
    char* memory = new (std::nothrow) char[size];
    if (!memory)
        return false;
    stack_t stack{};
    stack.ss_sp = memory;
    stack.ss_size = size;
    if (::sigaltstack(&stack, nullptr) != 0) {
        delete[] memory;
        return false;
    }
    l_stack = memory;
    return true;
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
        action.sa_flags = giveOwnStack() ? SA_ONSTACK : 0;
        ::sigaction(signal, &action, nullptr);
    }
}

} // namespace Util

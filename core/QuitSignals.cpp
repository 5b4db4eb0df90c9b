#include "core/QuitSignals.h"

#include "core/Report.h"

#include <atomic>
#include <csignal>
#include <cstdio>
#include <cstring>
#include <initializer_list>
#include <string>

namespace Util {

namespace {

// Written by the handler, read by any thread (the frame loop, the watch on
// the window's creation, the wait for the sound output): an atomic that
// needs no lock is safe in a handler and seen whole by every thread.
static_assert(std::atomic<int>::is_always_lock_free, "the quit note must be safe in a signal handler");
std::atomic<int> g_asked{0};
// The signal was told to the player; only the main thread reads or sets it.
bool g_told = false;

// The first signal is the one noted: the player's own, most likely, and the
// one both the message and the end name. A second one (a script's SIGTERM
// after a Ctrl-C) changes nothing.
extern "C" void noteQuit(int signal)
{
    int none = 0;
    g_asked.compare_exchange_strong(none, signal);
}

// A handler that does nothing (SIG_IGN would be handed on to the programs
// the game starts): the call the signal came from fails with its reason.
extern "C" void ignoreSignal(int) {}

// Installs the handler for the signal unless the game was started with the
// signal ignored.
void handle(int signal, void (*handler)(int))
{
    struct sigaction old {};
    if (::sigaction(signal, nullptr, &old) == 0 && old.sa_handler == SIG_IGN)
        return;
    struct sigaction action {};
    action.sa_handler = handler;
    sigemptyset(&action.sa_mask);
    // A read or a wait the signal lands in goes on; the frame loop sees the
    // note at its next frame.
    action.sa_flags = SA_RESTART;
    ::sigaction(signal, &action, nullptr);
}

} // namespace

void QuitSignals::install()
{
    for (int signal : {SIGTERM, SIGINT, SIGHUP})
        handle(signal, noteQuit);
    handle(SIGPIPE, ignoreSignal);
    handle(SIGXFSZ, ignoreSignal);
}

int QuitSignals::asked() { return g_asked; }

bool QuitSignals::tell()
{
    const int signal = g_asked;
    if (signal == 0 || g_told)
        return false;
    g_told = true;
    Util::Report::warning("", std::string("The game was asked to end (") + strsignal(signal)
                                  + "); it saves and quits");
    return true;
}

void QuitSignals::endAsAsked()
{
    tell();
    const int signal = g_asked;
    if (signal == 0)
        return;
    std::fflush(nullptr);
    std::signal(signal, SIG_DFL);
    std::raise(signal);
}

} // namespace Util

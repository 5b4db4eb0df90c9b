#include "shell/CreationWatchdog.h"

#include "core/QuitSignals.h"
#include "shell/X11WindowLoss.h"

#include <atomic>
#include <chrono>
#include <condition_variable>
#include <csignal>
#include <cstdio>
#include <mutex>
#include <sys/syscall.h>
#include <system_error>
#include <thread>
#include <unistd.h>

namespace Game {

namespace {

// How often the watch looks: a quit is answered well within the moment a
// person waits for it, and the look costs nothing the making would notice.
const std::chrono::milliseconds LOOK_EVERY(10);

// The memory faults a broken connection brings out of the GL library.
const int FAULTS[] = {SIGSEGV, SIGBUS};
const int FAULT_COUNT = sizeof FAULTS / sizeof FAULTS[0];
struct sigaction g_previous[FAULT_COUNT];
// The making thread, 0 while no watch takes its faults; and whether that
// thread is held in a fault's handler for the watch to end the process.
std::atomic<long> g_maker{0};
std::atomic<bool> g_held{false};

long thisThread() { return ::syscall(SYS_gettid); }

void putPreviousBack()
{
    for (int i = 0; i < FAULT_COUNT; ++i) {
        ::sigaction(FAULTS[i], &g_previous[i], nullptr);
    }
}

// A handler may not save: the making thread, once its fault comes from the
// lost connection, waits here for the watch to save and end the process. Any
// other fault goes to the handler that was there before: a fault comes again
// as this handler returns, a signal sent from outside is sent again.
extern "C" void takeFault(int signal, siginfo_t* info, void*)
{
    const bool fault = info != nullptr && info->si_code > 0;
    if (fault && thisThread() == g_maker && !X11WindowLoss::ending() && X11WindowLoss::connectionGone()) {
        g_held = true;
        for (;;) {
            ::pause();
        }
    }
    putPreviousBack();
    if (!fault) {
        ::raise(signal);
    }
}

void takeFaults()
{
    struct sigaction action {};
    action.sa_sigaction = takeFault;
    action.sa_flags = SA_SIGINFO | SA_ONSTACK;
    sigemptyset(&action.sa_mask);
    g_maker = thisThread();
    for (int i = 0; i < FAULT_COUNT; ++i) {
        ::sigaction(FAULTS[i], &action, &g_previous[i]);
    }
}

void leaveFaults()
{
    if (g_maker != 0) {
        putPreviousBack();
        g_maker = 0;
    }
}

} // namespace

struct CreationWatchdog::Impl {
    void (*lastWords)() = nullptr;
    // Held while the watch looks and while it ends the process, so that the
    // making cannot end the watch half-way through its end.
    std::mutex mutex;
    std::condition_variable over;
    bool done = false;
    std::thread thread;

    void watch();
    [[noreturn]] void end(int signal);
};

void CreationWatchdog::Impl::watch()
{
    std::unique_lock<std::mutex> lock(mutex);
    while (!done) {
        const int signal = Util::QuitSignals::asked();
        if (g_held) {
            X11WindowLoss::noteConnectionGone();
        }
        if (signal != 0 || X11WindowLoss::lost()) {
            end(signal);
        }
        over.wait_for(lock, LOOK_EVERY);
    }
}

// The loss has had its message where it was noted; a quit is told here. The
// main thread, which otherwise alone tells a quit, is held in the making.
void CreationWatchdog::Impl::end(int signal)
{
    if (signal != 0) {
        Util::QuitSignals::tell();
    }
    if (lastWords != nullptr) {
        lastWords();
    }
    std::fflush(nullptr);
    if (signal != 0) {
        Util::QuitSignals::endAsAsked();
    }
    ::_exit(0);
}

CreationWatchdog::CreationWatchdog(void (*lastWords)()) : m_impl(new Impl)
{
    m_impl->lastWords = lastWords;
    // Without a thread to spare the making goes on unwatched, as it would
    // without this class.
    try {
        m_impl->thread = std::thread([this] { m_impl->watch(); });
    } catch (const std::system_error&) {
        return;
    }
    takeFaults();
}

CreationWatchdog::~CreationWatchdog()
{
    {
        std::lock_guard<std::mutex> lock(m_impl->mutex);
        m_impl->done = true;
    }
    m_impl->over.notify_one();
    if (m_impl->thread.joinable()) {
        m_impl->thread.join();
    }
    leaveFaults();
}

} // namespace Game

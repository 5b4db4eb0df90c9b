#include "shell/CreationWatchdog.h"

#include "core/QuitSignals.h"
#include "shell/X11WindowLoss.h"

#include <chrono>
#include <condition_variable>
#include <cstdio>
#include <mutex>
#include <system_error>
#include <thread>
#include <unistd.h>

namespace Game {

namespace {

// How often the watch looks: a quit is answered well within the moment a
// person waits for it, and the look costs nothing the making would notice.
const std::chrono::milliseconds LOOK_EVERY(10);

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
    }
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
}

} // namespace Game

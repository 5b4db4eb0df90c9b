#include "core/Report.h"

#include <cstdio>

#include <pthread.h>
#include <signal.h>
#include <time.h>

namespace Util {

namespace {

// Keeps a write to an error stream whose reader has gone (a closed pipe) from
// ending the program with SIGPIPE: the line is lost, the game goes on and
// saves what it has to. Only this thread, and only for the write, sees the
// signal blocked; one raised by the write is taken back before it unblocks.
class PipeGuard {
public:
    PipeGuard()
    {
        sigemptyset(&m_pipe);
        sigaddset(&m_pipe, SIGPIPE);
        pthread_sigmask(SIG_BLOCK, &m_pipe, &m_before);
        m_wasPending = pending();
    }
    ~PipeGuard()
    {
        if (!m_wasPending && pending()) {
            const timespec now{0, 0};
            sigtimedwait(&m_pipe, nullptr, &now);
        }
        pthread_sigmask(SIG_SETMASK, &m_before, nullptr);
    }

private:
    static bool pending()
    {
        sigset_t set;
        return sigpending(&set) == 0 && sigismember(&set, SIGPIPE) == 1;
    }

    sigset_t m_pipe;
    sigset_t m_before;
    bool m_wasPending;
};

// How many Hush guards live on this thread.
thread_local int g_hushed = 0;

void append(std::string& line, const std::string& part)
{
    if (part.empty())
        return;
    if (!line.empty())
        line += ": ";
    line += part;
}

} // namespace

void Report::warning(const std::string& where, const std::string& what, const std::string& why)
{
    write(WARNING, where, what, why);
}

void Report::fault(const std::string& where, const std::string& what, const std::string& why)
{
    write(FAULT, where, what, why);
}

Report::Hush::Hush() { ++g_hushed; }

Report::Hush::~Hush() { --g_hushed; }

void Report::write(Kind, const std::string& where, const std::string& what, const std::string& why)
{
    if (g_hushed > 0)
        return;
    const std::string text = line(where, what, why) + "\n";
    // One write for the whole line, so that lines from the sound thread and
    // the game thread never interleave, flushed before the game goes on.
    const PipeGuard guard;
    std::fwrite(text.data(), 1, text.size(), stderr);
    std::fflush(stderr);
}

std::string Report::line(const std::string& where, const std::string& what, const std::string& why)
{
    std::string text;
    append(text, where);
    append(text, what);
    append(text, why);
    return text;
}

} // namespace Util

#include "sound/RenderProcess.h"

#include <algorithm>
#include <cerrno>
#include <cmath>
#include <cstring>
#include <ctime>
#include <utility>

#include <fcntl.h>
#include <poll.h>
#include <signal.h>
#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

extern char** environ;

namespace Media {

double RenderProcess::cpuSecondsOf(pid_t process)
{
    clockid_t clock;
    timespec used;
    if (::clock_getcpuclockid(process, &clock) != 0 || ::clock_gettime(clock, &used) != 0)
        return -1.0;
    return static_cast<double>(used.tv_sec) + static_cast<double>(used.tv_nsec) / 1e9;
}

class RenderProcess::Impl {
public:
    std::vector<std::string> argv;
    unsigned char readyMark;
    CpuClock cpuClock = &RenderProcess::cpuSecondsOf;
    int status = 0;
    std::string error;

    pid_t start(int& output);
    Outcome read(pid_t child, int fd, std::vector<unsigned char>& out, double readyWait, double pieceWait);
};

RenderProcess::RenderProcess(std::vector<std::string> argv, unsigned char readyMark) : m_impl(new Impl)
{
    m_impl->argv = std::move(argv);
    m_impl->readyMark = readyMark;
}

RenderProcess::~RenderProcess() = default;

void RenderProcess::setCpuClock(CpuClock clock) { m_impl->cpuClock = std::move(clock); }

int RenderProcess::status() const { return m_impl->status; }

const std::string& RenderProcess::error() const { return m_impl->error; }

RenderProcess::Outcome RenderProcess::run(std::vector<unsigned char>& out, double readyWait, double pieceWait)
{
    int output = -1;
    const pid_t child = m_impl->start(output);
    if (child < 0)
        return FAILED;
    const Outcome outcome = m_impl->read(child, output, out, readyWait, pieceWait);
    ::close(output);
    if (outcome != FINISHED)
        ::kill(child, SIGKILL);
    while (::waitpid(child, &m_impl->status, 0) < 0 && errno == EINTR) {
    }
    return outcome;
}

// Starts the helper with its output on a pipe; -1, with the error set, when
// it cannot be started.
pid_t RenderProcess::Impl::start(int& output)
{
    if (argv.empty() || argv[0].empty()) {
        error = "no render helper is named";
        return -1;
    }
    int ends[2];
    if (::pipe2(ends, O_CLOEXEC) != 0) {
        error = std::string("no pipe for the render: ") + std::strerror(errno);
        return -1;
    }
    std::vector<char*> args;
    for (std::string& arg : argv)
        args.push_back(&arg[0]);
    args.push_back(nullptr);
    posix_spawn_file_actions_t actions;
    posix_spawn_file_actions_init(&actions);
    posix_spawn_file_actions_adddup2(&actions, ends[1], STDOUT_FILENO);
    // A process group of its own: a Ctrl-C or a closed terminal signals the
    // whole foreground group, and the helper would die of it mid-render while
    // the game quits the normal way. The game ends the helper itself; one
    // left behind by a game that died dies at its next write to the pipe.
    posix_spawnattr_t attributes;
    posix_spawnattr_init(&attributes);
    posix_spawnattr_setflags(&attributes, POSIX_SPAWN_SETPGROUP);
    posix_spawnattr_setpgroup(&attributes, 0);
    pid_t child = -1;
    const int spawned = ::posix_spawn(&child, args[0], &actions, &attributes, args.data(), environ);
    posix_spawnattr_destroy(&attributes);
    posix_spawn_file_actions_destroy(&actions);
    ::close(ends[1]);
    if (spawned != 0) {
        ::close(ends[0]);
        error = "the render helper " + argv[0] + " cannot be started: " + std::strerror(spawned);
        return -1;
    }
    output = ends[0];
    return child;
}

// Reads the pipe to its end. Between pieces, each look at the helper reads
// its processor time: the wait runs only while it works.
RenderProcess::Outcome RenderProcess::Impl::read(pid_t child, int fd, std::vector<unsigned char>& out,
                                                 double readyWait, double pieceWait)
{
    unsigned char buffer[65536];
    bool started = false;
    double atPiece = 0.0; // the helper's processor seconds at its last piece, or at its start
    double atLook = 0.0;  // at the last look
    long looksIdle = 0;   // looks in a row at which it had received no processor time
    for (;;) {
        const double wait = started ? pieceWait : readyWait;
        pollfd wanted = {fd, POLLIN, 0};
        const int ready = ::poll(&wanted, 1, LOOK_MS);
        if (ready < 0 && errno == EINTR)
            continue;
        if (ready < 0) {
            error = std::string("the render's output cannot be read: ") + std::strerror(errno);
            return FAILED;
        }
        if (ready > 0) {
            const ssize_t got = ::read(fd, buffer, started ? sizeof buffer : 1);
            if (got < 0 && errno == EINTR)
                continue;
            if (got == 0)
                return FINISHED;
            if (got < 0 || (!started && buffer[0] != readyMark)) {
                error = got < 0 ? std::string("the render's output cannot be read: ") + std::strerror(errno)
                                : "the render helper " + argv[0] + " does not speak the render's language";
                return FAILED;
            }
            if (started)
                out.insert(out.end(), buffer, buffer + got);
            started = true;
            atPiece = atLook = std::max(atLook, cpuClock(child));
            looksIdle = 0;
            continue;
        }
        const double used = cpuClock(child);
        looksIdle = used > atLook ? 0 : looksIdle + 1;
        atLook = std::max(atLook, used);
        if (used - atPiece > wait)
            return STALLED;
        if (looksIdle * LOOK_MS >= std::lround(BLOCKED_WAITS * wait * 1000))
            return BLOCKED;
    }
}

} // namespace Media

#ifndef MEDIA_RENDERPROCESS_H
#define MEDIA_RENDERPROCESS_H

#include <functional>
#include <memory>
#include <string>
#include <vector>

#include <sys/types.h>

namespace Media {

// A helper program that renders into its standard output, run as a new
// program (not a copy of this one) and read to its end while it makes
// progress. The helper first writes a ready mark, then its samples.
//
// Whether it makes progress is judged by the processor time it received,
// not by the wall clock: on a busy machine a helper may wait a long while
// for a processor, and that is not its fault. One that keeps working
// without sending anything (a render that never ends) is stopped, and so is
// one that receives no processor time at all for long (stopped or blocked).
class RenderProcess {
public:
    enum Outcome {
        FINISHED, // the output ended; status() tells how the helper ended
        STALLED,  // it worked for the wait without sending anything, and was stopped
        BLOCKED,  // it received no processor time for long, and was stopped
        FAILED,   // it could not be started or its output broke; error() says why
    };

    // Processor seconds a process has received; negative when it cannot be read.
    using CpuClock = std::function<double(pid_t)>;
    static double cpuSecondsOf(pid_t process);

    // Milliseconds between looks at a helper that sends nothing.
    static const int LOOK_MS = 50;
    // A helper that sends nothing and receives no processor time over this
    // many times its wait (counted in looks, so at least that long) is blocked.
    static const int BLOCKED_WAITS = 5;

    RenderProcess(std::vector<std::string> argv, unsigned char readyMark);
    ~RenderProcess();
    RenderProcess(const RenderProcess&) = delete;
    RenderProcess& operator=(const RenderProcess&) = delete;

    // By default cpuSecondsOf; a test may watch the looks through its own.
    void setCpuClock(CpuClock clock);

    // Runs the helper to its end, appending what follows the ready mark to
    // out. It may use readyWait processor seconds to send its ready mark,
    // and pieceWait from each piece to the next.
    Outcome run(std::vector<unsigned char>& out, double readyWait, double pieceWait);

    // The helper's wait status once it has ended.
    int status() const;
    const std::string& error() const;

private:
    class Impl;
    std::unique_ptr<Impl> m_impl;
};

} // namespace Media

#endif

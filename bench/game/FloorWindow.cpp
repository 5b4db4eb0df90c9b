/*
 * Runs the scene window as a child process on two pipes: it takes "frame" requests on its standard
 * input and answers on its standard output, first with a "ready" line, then with three times a
 * frame, and at the end with lines that include its VmHWM. The constructor spawns it and waits for
 * that first line, frame() trades one request for one answer, and finish() closes the input,
 * drains the output and reaps the child. Once start has failed, ok() is false and every frame
 * answers with the negative defaults.
 */
#include "FloorWindow.h"

#include <fcntl.h>
#include <signal.h>
#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cstdlib>
#include <cstring>
#include <string>

extern char** environ;

namespace Bench {

namespace {

// Closes both ends of each pipe given.
void closePipes(int* first, int* second)
{
    // Ends still at their initial -1 are skipped, so a failed first pipe closes nothing.
    for (int* ends : {first, second})
        for (int i = 0; i < 2; ++i)
            if (ends[i] >= 0)
                close(ends[i]);
}

} // namespace

FloorWindow::FloorWindow(const Work& work)
{
    start(work);
    char line[64] = "";
    // A window that closed its output or said something else is only reported; its later frames
    // then read no three numbers and come back negative.
    if (ok() && (!std::fgets(line, sizeof line, m_out) || std::strncmp(line, "ready", 5) != 0))
        std::fprintf(stderr, "floor window: it did not get ready\n");
}

FloorWindow::~FloorWindow()
{
    if (m_child > 0) {
        // Killed first, so that the wait in finish does not depend on the window ending on its
        // own; a killed window's size comes back as 0.
        kill(m_child, SIGKILL);
        finish();
    }
}

void FloorWindow::start(const Work& work)
{
    // Argument order follows Work's fields; these strings must outlive the posix_spawn call that
    // reads argv.
    const std::string numbers[] = {std::to_string(work.width),         std::to_string(work.height),
                                   std::to_string(work.vertices),      std::to_string(work.bufferBytes),
                                   std::to_string(work.texels),        std::to_string(work.sampleBytes),
                                   std::to_string(work.sampleBuffers), std::to_string(work.warmFrames)};
    // The program path as argv[0], eight slots filled just below, then "lockstep" and the closing
    // null.
    char* argv[] = {const_cast<char*>(FRELMORY_SCENE_WINDOW),
                    nullptr,
                    nullptr,
                    nullptr,
                    nullptr,
                    nullptr,
                    nullptr,
                    nullptr,
                    nullptr,
                    const_cast<char*>("lockstep"),
                    nullptr};
    for (int i = 0; i < 8; ++i)
        argv[i + 1] = const_cast<char*>(numbers[i].c_str());
    int toWindow[2] = {-1, -1};
    int fromWindow[2] = {-1, -1};
    // The child is never spawned, so m_child stays -1 and ok() is false.
    if (pipe(toWindow) != 0 || pipe(fromWindow) != 0) {
        closePipes(toWindow, fromWindow);
        return;
    }
    posix_spawn_file_actions_t actions;
    posix_spawn_file_actions_init(&actions);
    posix_spawn_file_actions_adddup2(&actions, toWindow[0], STDIN_FILENO);
    posix_spawn_file_actions_adddup2(&actions, fromWindow[1], STDOUT_FILENO);
    posix_spawn_file_actions_addopen(&actions, STDERR_FILENO, "/dev/null", O_WRONLY, 0);
    // The parent's ends are closed in the child, so closing m_in later brings end of file to the
    // window's input.
    for (int fd : {toWindow[1], fromWindow[0]})
        posix_spawn_file_actions_addclose(&actions, fd);
    if (posix_spawn(&m_child, FRELMORY_SCENE_WINDOW, &actions, nullptr, argv, environ) != 0)
        m_child = -1;
    posix_spawn_file_actions_destroy(&actions);
    // Without closing the child's ends here, reading m_out would never reach end of file, and the
    // loop in finish would block.
    close(toWindow[0]);
    close(fromWindow[1]);
    m_in = m_child > 0 ? fdopen(toWindow[1], "w") : nullptr;
    m_out = m_child > 0 ? fdopen(fromWindow[0], "r") : nullptr;
    // A descriptor whose fdopen failed, or that was never handed to a window, is closed here.
    if (!m_in)
        close(toWindow[1]);
    if (!m_out)
        close(fromWindow[0]);
}

FloorWindow::Frame FloorWindow::frame()
{
    Frame frame;
    // Flushed, or the request would wait in the stdio buffer while fscanf blocks for an answer.
    if (!ok() || std::fputs("frame\n", m_in) < 0 || std::fflush(m_in) != 0)
        return frame;
    // A partial answer yields all three values negative rather than a half-filled frame.
    if (std::fscanf(m_out, "%lf %lf %lf", &frame.wallMs, &frame.cpuMs, &frame.workMs) != 3)
        return Frame();
    return frame;
}

double FloorWindow::finish()
{
    if (m_in)
        std::fclose(m_in);
    m_in = nullptr;
    double kilobytes = 0.0;
    char line[256];
    // The last VmHWM line wins; atof reads the number before " kB", so 204800 kB gives 200 MB
    // below.
    while (m_out && std::fgets(line, sizeof line, m_out))
        if (std::strncmp(line, "VmHWM:", 6) == 0)
            kilobytes = std::atof(line + 6);
    if (m_out)
        std::fclose(m_out);
    m_out = nullptr;
    int status = 0;
    const bool ended = m_child > 0 && waitpid(m_child, &status, 0) == m_child;
    m_child = -1;
    // The size counts only when the window exited by itself with status 0.
    return ended && WIFEXITED(status) && WEXITSTATUS(status) == 0 ? kilobytes / 1024.0 : 0.0;
}

} // namespace Bench

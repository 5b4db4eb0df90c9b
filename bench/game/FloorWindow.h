#ifndef BENCH_FLOORWINDOW_H
#define BENCH_FLOORWINDOW_H

#include <sys/types.h>

#include <cstdio>

namespace Bench {

// The floor of the game's frames and of its memory: the scene window (see
// memory/SceneWindow.cpp), a plain GLFW program of a window of the game's
// size on the same display and driver. It first draws as many vertices a
// frame from as large a GL buffer, with as many texels, and holds as many
// bytes of samples, for its peak resident size; then it runs beside the game
// and draws a bare frame (cleared, swapped, its events polled) whenever
// asked, between two of the game's: the two take turns, so whatever else the
// machine is doing weighs on both alike.
class FloorWindow {
public:
    // What the game loaded and its window; the window first draws warmFrames
    // frames of its own, as the game had drawn before its timed frames.
    struct Work {
        int width = 0;
        int height = 0;
        long vertices = 0;
        unsigned long bufferBytes = 0;
        unsigned long texels = 0;
        unsigned long sampleBytes = 0;
        unsigned long sampleBuffers = 0;
        long warmFrames = 0;
    };
    // One frame's time, in ms: on the wall clock, on the window thread's CPU
    // clock and on the process's (its work, the driver's drawing threads
    // included); negative when the window did not answer.
    struct Frame {
        double wallMs = -1.0;
        double cpuMs = -1.0;
        double workMs = -1.0;
    };

    // Starts the window and waits until it is ready to take turns.
    explicit FloorWindow(const Work& work);
    ~FloorWindow();
    FloorWindow(const FloorWindow&) = delete;
    FloorWindow& operator=(const FloorWindow&) = delete;

    bool ok() const { return m_child > 0 && m_in && m_out; }
    // One bare frame, drawn before this returns.
    Frame frame();
    // Ends the window; its peak resident size in MB, or 0 when unknown.
    double finish();

private:
    void start(const Work& work);

    pid_t m_child = -1;
    // The window's input (the frames asked for) and its output (the answers).
    FILE* m_in = nullptr;
    FILE* m_out = nullptr;
};

} // namespace Bench

#endif

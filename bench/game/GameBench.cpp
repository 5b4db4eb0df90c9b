// The whole game through one level (run it under scripts/with-display): the
// program entry with the real window, render and sound back ends and the
// game's own frame loop, which each frame checks the focus, updates, draws,
// swaps and polls the window's events. A player presses the keys from inside
// the event polling, where real input arrives; its own time is kept out of
// every figure. The game runs on its fixed step (FRELMORY_FRAME_MS), so every
// run draws the same scene, and the window library's timer reads a 60 Hz
// display's clock (see FrameHooks). With --cold the level is played on an
// empty shader cache, and the shaders its play compiled are counted (see
// ShaderLookups).
//
// Once the level runs, the busiest moment is made (every snowman part smashed
// into its digits and snowballs, the rock thrown, the carrot burst, with
// their sounds) where play makes it: in the world update of a timed frame,
// right after a physics step, where the game's collision rules burst what
// the step's contacts struck (see FrameHooks). The frame that holds the
// burst and those after it are timed, each from the end of one event
// polling to the end of the next. After each of the first second's frames the floor window
// (see FloorWindow) draws a bare frame of the same size on the same display
// and driver, and the game waits for it: the two take turns under the same
// load, and the floor's frames are kept out of ours. Each frame is timed:
// - on the CPU clock of the whole process, the frame's work: the game
//   thread's, the GL driver's drawing threads' and the sound mixer's, the
//   median held to the floor's median frame, the second slowest and the
//   worst to the display's refresh period (a frame whose work does not fit
//   in one refresh misses it, however quiet the machine). A busy
//   machine stretches a frame on the wall clock by how it shares its
//   processors, which differs with a frame's length and threads; it leaves
//   the work as it was;
// - on the wall clock, the frame as the player waits for it, the X server
//   included (in the notes only, beside the floor's);
// - on the game thread's CPU clock, split into the time inside the GL library
//   (every GL call and the swap timed from entering the library to its
//   return) and the rest, our own: the focus check, the event polling, the
//   world update, the draw walk and the cost of making the calls. Chipmunk's
//   steps are timed too.
// The timing's own cost, measured on empty calls, is taken out of every
// figure. The slowest frames get rows of their own (the second slowest and
// the worst); at the configured size the level is played three times, each
// in a process of its own, every figure the median of the three. With
// --window=WIDTHxHEIGHT the level is played in a window of that size instead
// of the configured one, and its frame's work is held to the bare frame
// without our own part (the game thread's time outside the GL library),
// which at that size is too small a part of the frame to show in it.
// scripts/bench runs the program again on Mesa's no-op
// driver, which leaves out the driver's drawing but still runs its API layer
// (state tracking, validation, the swap); there our own frame and the whole
// frame on the game thread's CPU clock are held to the floor window's bare
// frame on its thread's, and each run plays in a process of its own, five
// times, every figure the median of the five (see SeparateRuns).
//
// The growth rows, after 4 and 16 smashes in all, time the draw walk alone:
// at the same frame of each stage the render event is raised again and
// again with the GL calls answered at once, so the time is all our own work
// under a scene that does not move.
//
// The GL calls of each timed frame are counted, the draws and the state
// changes. The draws are held to what the scene needs, counted from the
// scene itself (see SceneCensus); the state changes to what the draws made
// needed, counted from the same frame's calls (see GlCallCount and
// SceneNeeds). The peak resident size after the first timed second is held
// against the floor window's: before its turns begin it draws as many
// vertices a frame from as large a buffer, with as many texels, and opens an
// OpenAL context holding as many bytes of samples.

#include <malloc.h>
#include <sys/resource.h>
#include <time.h>
#include <unistd.h>

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <fstream>
#include <map>
#include <string>
#include <vector>

#include "FloorWindow.h"
#include "FrameHooks.h"
#include "GlCallCount.h"
#include "SampleBytes.h"
#include "SceneCensus.h"
#include "SeparateRuns.h"
#include "ShaderLookups.h"
#include "client/ClientBackends.h"
#include "client/ClientFSM.h"
#include "client/GameClient.h"
#include "client/clientMain.h"
#include "core/Event.h"
#include "core/EventBus.h"
#include "core/EventIds.h"
#include "core/Report.h"
#include "core/Event_Key.h"
#include "input/Keyboard.h"
#include "physics/ChipmunkWorldItem.h"
#include "render/rglController.h"
#include "shell/GLFWApp.h"
#include "shell/I_Game.h"
#include "sound/salController.h"
#include "support/BenchPairs.h"
#include "support/GameFolder.h"
#include "support/ShaderCache.h"
#include "world/GameStuff.h"
#include "world/PlayKeys.h"
#include "world/World.h"

namespace {

// Frames (event pollings) after which a run that has not quit is ended.
const int FRAME_LIMIT = 3000;
// Frames to stay in a state before pressing keys, so every page is drawn.
const int SETTLE_FRAMES = 5;
// Frames of play before the smash, so the level stands.
const int PLAY_FRAMES = 60;
// Frames timed after the smash: one second of the game.
const int TIMED_FRAMES = 60;
// The game's fixed frame time, in ms, about a 60 Hz display's frame.
const char* const FRAME_MS = "16";
// Our frames against the floor window's bare frames of the same size, taken
// in turns with ours (see FloorWindow), each side's work on the CPU clock of
// its whole process: load stretches a frame on the wall clock by how the
// machine shares its processors, which differs with a frame's length and
// its threads, but leaves its work as it was. Each goal is about one and a
// half times what a quiet machine measured, so a frame that grows by half
// again reads NO: the median frame at most six bare frames (its drawing,
// our own work and the copy to the display; about four measured); at
// 1920 x 1080 the frame without our own part at most six, the whole frame's
// goal before (2.6 to 2.9 measured beside fifty busy processes; the whole
// frame read 3.4).
const double FRAME_GOAL = 6.0;
const double LARGE_FRAME_GOAL = 6.0;
// The slowest frames against the display's refresh period: a frame whose
// work does not fit in one misses the picture it was for, on any machine.
// The bare frame is no part of this floor: our frame's work holds its own
// clear, swap and event polling, so adding the floor window's would let a
// frame longer than a refresh pass, and taking it away would count it twice.
// The floor window's slowest frames, a single frame each, move with load
// alone (0.8 to 6.6 ms), so a floor made of them moved the frame allowed
// between 12 and 100 ms.
const double REFRESH_GOAL = 1.0;
// On the no-op driver, on the thread's CPU clock: our own work at most three
// bare frames' (two measured), the whole frame, the GL library's API layer
// included, at most eight (five and a half).
const double OWN_FRAME_GOAL = 3.0;
const double NOOP_FRAME_GOAL = 8.0;
// Each run on the no-op driver plays in a process of its own, five times;
// every figure is the median of the five.
const int NOOP_RUNS = 5;
// The second slowest and the worst of a second's frames are a frame each,
// and now and then a busy machine makes a single frame's work many
// times the rest (once in six runs beside twice as many busy loops as
// processors: 55 ms where the others' worst read 5 to 14), which would
// decide the row by itself. The window run at the configured size plays
// three times, each in a process of its own, every figure the median.
const int WINDOW_RUNS = 3;
// The draw walk alone under a fixed scene, repeated: at this frame of each
// stage (the smash's pieces then stand in the world), in batches, of which
// the median of the batches' fastest walks is the figure. The same work each
// time, so the figure moves only with the work.
const int WALK_FRAME = 2;
const int WALK_BATCHES = 15;
const int WALK_REPEATS = 20;

const unsigned char DOWN = Devices::Keyboard::KEY_DOWN;
const unsigned char RETURN = Devices::Keyboard::KEY_RETURN;
const unsigned char ESC = Devices::Keyboard::KEY_ESC;

double clockMs(clockid_t clock)
{
    timespec now;
    clock_gettime(clock, &now);
    return now.tv_sec * 1e3 + now.tv_nsec / 1e6;
}

double threadMs() { return clockMs(CLOCK_THREAD_CPUTIME_ID); }
double wallMs() { return clockMs(CLOCK_MONOTONIC); }
// The whole process's CPU time: every thread's, the GL driver's drawing
// threads and the sound mixer's included.
double processMs() { return clockMs(CLOCK_PROCESS_CPUTIME_ID); }

// Keeps the thread busy for that much of its own CPU time: work the frame
// must do, which load stretches on the wall clock but leaves as it is.
void busyFor(double ms)
{
    if (ms <= 0.0)
        return;
    const double until = threadMs() + ms;
    volatile unsigned long spins = 0;
    while (threadMs() < until)
        spins = spins + 1;
}

// How often the game thread was made to leave its processor so far.
long processorSwitches()
{
    rusage usage;
    getrusage(RUSAGE_THREAD, &usage);
    return usage.ru_nivcsw;
}

// The peak resident size of this process so far, in MB.
double peakResidentMb()
{
    std::ifstream status("/proc/self/status");
    std::string line;
    while (std::getline(status, line))
        if (line.compare(0, 6, "VmHWM:") == 0)
            return std::stod(line.substr(6)) / 1024.0;
    return 0.0;
}

unsigned long currentState()
{
    KWEP::GameClient* client = dynamic_cast<KWEP::GameClient*>(KWEP::TheGame::instance());
    KWEP::ClientFSM* fsm = client ? client->getStateMachine() : nullptr;
    return fsm ? fsm->getCurState() : 0;
}

// The item of that kind in the game's world, or null.
Physics::ChipmunkWorldItem* itemOfKind(KWEP::World* world, const std::string& kind)
{
    std::vector<unsigned long> ids;
    world->getItems(kind, ids);
    return ids.empty() ? nullptr : dynamic_cast<Physics::ChipmunkWorldItem*>(world->findItem(ids[0]));
}

// Smashes every snowman part, throws the rock and bursts the carrot, as the
// game's rules do at their busiest, and raises the sounds they raise. False
// when the level has no snowman.
bool smash()
{
    KWEP::World* world = dynamic_cast<KWEP::World*>(Game::I_Game::instance()->getWorld());
    Physics::ChipmunkWorldItem* snowman = world ? itemOfKind(world, "BOSS") : nullptr;
    Physics::ChipmunkWorldItem* carrot = world ? itemOfKind(world, "VEG") : nullptr;
    if (!snowman || !carrot)
        return false;
    const Physics::ChipmunkItem* body = snowman->getChipmunkItem();
    for (const char* part : {"BASE", "MIDDLE", "HEAD"})
        KWEP::GameStuff::explodeSnowmanBit(part, body, world, 100);
    KWEP::GameStuff::makeMeteor(body, world);
    KWEP::GameStuff::makeCarrotExplosion(carrot->getChipmunkItem(), world);
    for (const char* sound : {"SNOWMAN_SMASH", "THROW_ROCK", "CARROT_SMASH"})
        KWEP::PlayKeys::raiseSound(sound);
    return true;
}

void raiseKey(unsigned char key, bool pressed)
{
    EVT::Event_Key event(EVT::EVENT_KEY, key, pressed, 0);
    EVT::EventBus::instance()->raiseEvent(&event, false);
}

// Where the clocks and counters stood at a moment.
struct Marks {
    double wallMs = -1.0;
    double cpuMs = -1.0;
    double workMs = -1.0;
    double physicsMs = 0.0;
    unsigned long physicsSteps = 0;
    double pollMs = 0.0;
    long switches = 0;
    Bench::GlCallCount::Counts calls;
};

// The timed frames of one stage, in ms: the wall clock's frame, the whole
// process's CPU time in it (the frame's work) and the game thread's, the
// part of that inside the GL library, the clear and the swap of
// that, and the rest, our own; Chipmunk's steps, of our own, and our own
// without them; the event polling, of that. The timing's cost is in none of
// them.
struct Stage {
    std::vector<double> wallMs;
    std::vector<double> workMs;
    // The frame's work without our own part: the GL library's and its
    // driver's, on every thread, and the sound mixer's.
    std::vector<double> libraryMs;
    std::vector<double> wholeMs;
    std::vector<double> insideMs;
    std::vector<double> windowMs;
    std::vector<double> ownMs;
    std::vector<double> physicsMs;
    std::vector<double> oursMs;
    std::vector<double> pollMs;
    // Whether the thread was made to leave its processor during the frame.
    // The GL calls are timed on the processor's counter, which runs on while
    // another thread has the processor, and the thread's clock does not: such
    // a frame's own work reads short by the time away.
    std::vector<bool> away;
    // The floor window's frame, taken in turn after each of ours (in the
    // first stage only): on the wall clock, on its thread's CPU clock and on
    // its process's.
    std::vector<double> floorWallMs;
    std::vector<double> floorCpuMs;
    std::vector<double> floorWorkMs;

    size_t size() const { return wallMs.size(); }
};

class Backends : public KWEP::ClientBackends {
public:
    // A window of the given size in place of the configured one when both
    // sides are above 0.
    Backends(int width, int height) : width(width), height(height) {}

    std::unique_ptr<Game::I_WindowApp> makeWindowApp(const char* title, int width, int height, bool fullScreen,
                                                     int* argc, char** argv) override
    {
        if (this->width <= 0 || this->height <= 0) {
            this->width = width;
            this->height = height;
        }
        return std::unique_ptr<Game::I_WindowApp>(
            new Game::GLFWApp(title, this->width, this->height, fullScreen, argc, argv));
    }
    std::unique_ptr<Render::I_RenderController> makeRenderController(const Render::ViewData& view) override
    {
        return std::unique_ptr<Render::I_RenderController>(new RGL::rglController(view));
    }
    std::unique_ptr<Sound::I_SoundController> makeSoundController() override
    {
        return std::unique_ptr<Sound::I_SoundController>(new SAL::salController());
    }

    int width;
    int height;
};

// Plays into a level, smashes, times the frames after, pauses, ends the game
// and quits; one key per frame once the game has settled in each state.
// Runs after each event polling of the frame loop.
class Player {
public:
    void frame()
    {
        Marks now;
        now.wallMs = wallMs();
        now.cpuMs = threadMs();
        now.workMs = processMs();
        now.physicsMs = Bench::FrameHooks::physicsMs();
        now.physicsSteps = Bench::FrameHooks::physicsSteps();
        now.pollMs = Bench::FrameHooks::pollMs();
        now.calls = Bench::GlCallCount::sinceStart();
        now.switches = processorSwitches();
        Stage* stage = timing();
        if (m_timing && m_last.cpuMs >= 0.0 && stage) {
            record(*stage, now);
            if (stage == &stages[0])
                floorTurn();
            if (timeWalks && stage->size() == static_cast<size_t>(WALK_FRAME))
                walkMs[stage - stages] = repeatedWalkMs();
        }
        releaseKeys();
        act();
        m_last.calls = Bench::GlCallCount::sinceStart();
        m_last.physicsMs = Bench::FrameHooks::physicsMs();
        m_last.physicsSteps = Bench::FrameHooks::physicsSteps();
        m_last.pollMs = Bench::FrameHooks::pollMs();
        m_last.switches = processorSwitches();
        m_last.cpuMs = threadMs();
        m_last.workMs = processMs();
        m_last.wallMs = wallMs();
        busyFor(frameBusyMs);
    }

    // Work the game thread is made to do, in ms of its CPU time, to show
    // what the frame rows see: at the end of every event polling (in the
    // next frame's time), and at the start of each burst.
    double frameBusyMs = 0.0;
    double burstBusyMs = 0.0;

    // The frames timed after the smash, then after 4 and 16 smashes in all.
    Stage stages[3];
    // Whether to time the draw walk alone at each stage, and its figure
    // there: our own work of one walk, in ms.
    bool timeWalks = false;
    double walkMs[3] = {-1.0, -1.0, -1.0};
    // The GL draws and state calls of each frame after the smash, what the
    // scene needed of each, and the vertices drawn.
    std::vector<double> drawCalls;
    std::vector<double> stateCalls;
    std::vector<double> drawsNeeded;
    std::vector<double> sceneDraws;
    std::vector<double> stateNeeded;
    std::vector<double> vertices;
    bool smashed = false;
    bool stopped = false;
    // The shaders the game compiled before the first frame of play and when
    // play ends (see ShaderLookups), and the frames of play that compiled (by
    // their number from the first frame of play, 1 up).
    long shadersBeforePlay = -1;
    long shadersAfterPlay = -1;
    std::vector<int> compilingFrames;
    // The state calls that repeated a value, by name, since the start, as
    // they stood after the first and the last frame after the smash.
    std::map<std::string, unsigned long> repeatsFrom;
    std::map<std::string, unsigned long> repeatsTo;
    // All state calls by name, as they stood then.
    std::map<std::string, unsigned long> callsFrom;
    std::map<std::string, unsigned long> callsTo;
    // The window whose size the floor window takes.
    const Backends* window = nullptr;
    // The floor window's peak resident size, in MB; 0 when unknown.
    double floorMb = 0.0;

    bool finished() const { return stages[2].size() >= static_cast<size_t>(TIMED_FRAMES); }
    // The peak resident size when the menus first show, and the malloc heap
    // in use at the last timed frame, in MB. The heap is the whole process's:
    // Mesa's llvmpipe keeps each frame's binned commands and draw state there,
    // and OpenAL Soft its voices and its copies of the samples, beside ours.
    double startMb = 0.0;
    double busiestMb = 0.0;
    double heapMb = 0.0;

private:
    // The stage the next frame goes to, or null once all are full.
    Stage* timing()
    {
        for (Stage& stage : stages)
            if (stage.size() < static_cast<size_t>(TIMED_FRAMES))
                return &stage;
        return nullptr;
    }

    void record(Stage& stage, const Marks& now)
    {
        const Bench::GlCallCount::Overhead clock = Bench::GlCallCount::threadClockOverhead();
        const unsigned long steps = now.physicsSteps - m_last.physicsSteps;
        // What the timing cost: the frame clock's reads, the GL calls',
        // Chipmunk's steps' and the event polling's timing.
        const double timingMs = clock.insideNs / 1e6 + (now.calls.timingMs - m_last.calls.timingMs)
                              + (steps + 1) * clock.wholeNs / 1e6;
        const double whole = now.cpuMs - m_last.cpuMs - timingMs;
        const double inside = now.calls.insideMs - m_last.calls.insideMs;
        const double physics = now.physicsMs - m_last.physicsMs - steps * clock.insideNs / 1e6;
        stage.wallMs.push_back(now.wallMs - m_last.wallMs - timingMs);
        stage.workMs.push_back(now.workMs - m_last.workMs - timingMs);
        stage.wholeMs.push_back(whole);
        stage.libraryMs.push_back(stage.workMs.back() - (whole - inside));
        stage.insideMs.push_back(inside);
        stage.windowMs.push_back(now.calls.windowMs - m_last.calls.windowMs);
        stage.ownMs.push_back(whole - inside);
        stage.physicsMs.push_back(physics);
        stage.oursMs.push_back(whole - inside - physics);
        stage.pollMs.push_back(now.pollMs - m_last.pollMs - clock.insideNs / 1e6);
        stage.away.push_back(now.switches != m_last.switches);
        if (&stage == &stages[0])
            countCalls(now.calls);
        // The calls that repeat, from the end of the first timed frame to the
        // end of the last.
        if (&stage == &stages[0] && stage.size() == 1) {
            repeatsFrom = Bench::GlCallCount::repeats();
            callsFrom = Bench::GlCallCount::stateCalls();
        }
        if (&stage == &stages[0] && stage.size() == static_cast<size_t>(TIMED_FRAMES)) {
            repeatsTo = Bench::GlCallCount::repeats();
            callsTo = Bench::GlCallCount::stateCalls();
        }
        // The memory row is the game's at its busiest, before the growth stages.
        if (&stage == &stages[0] && stages[0].size() == static_cast<size_t>(TIMED_FRAMES))
            busiestMb = peakResidentMb();
        if (&stage == &stages[0]) {
            const struct mallinfo2 heap = mallinfo2();
            heapMb = (heap.uordblks + heap.hblkhd) / (1024.0 * 1024.0);
        }
    }

    // The floor window's turn after each frame of the first stage. It starts
    // at the first, when the game has loaded all it will, drawing as many
    // vertices as that frame, and ends at the last.
    void floorTurn()
    {
        if (!m_floor)
            m_floor.reset(new Bench::FloorWindow(floorWork(static_cast<long>(vertices.back()))));
        const Bench::FloorWindow::Frame frame = m_floor->frame();
        stages[0].floorWallMs.push_back(frame.wallMs);
        stages[0].floorCpuMs.push_back(frame.cpuMs);
        stages[0].floorWorkMs.push_back(frame.workMs);
        if (stages[0].size() == static_cast<size_t>(TIMED_FRAMES))
            floorMb = m_floor->finish();
    }

    // What the game loaded, its window and the frames it drew before these.
    Bench::FloorWindow::Work floorWork(long drawn) const
    {
        const Bench::GlCallCount::Counts loaded = Bench::GlCallCount::sinceStart();
        Bench::FloorWindow::Work work;
        work.width = window->width;
        work.height = window->height;
        work.vertices = drawn;
        work.bufferBytes = loaded.bufferBytes;
        work.texels = loaded.texels;
        work.sampleBytes = Bench::SampleBytes::held();
        work.sampleBuffers = Bench::SampleBytes::buffers();
        work.warmFrames = PLAY_FRAMES;
        return work;
    }

    // Our own work of one draw walk (the render event the frame loop raises)
    // under the scene as it stands, in ms, with the GL calls answered at once
    // (see GlCallCount::answerNothing). Nothing moves meanwhile, and these
    // walks are kept out of the frame's figures. On the steady clock: time
    // the thread spends off its processor only ever adds to a walk, and the
    // fastest of a batch is one it was not disturbed in.
    static double walkOnceMs()
    {
        Bench::GlCallCount::answerNothing(true);
        const double start = wallMs();
        EVT::Event render(EVT::EVENT_RENDER);
        EVT::EventBus::instance()->raiseEvent(&render, false);
        const double end = wallMs();
        Bench::GlCallCount::answerNothing(false);
        return end - start;
    }

    // The median of the batches' fastest walks.
    static double repeatedWalkMs()
    {
        std::vector<double> fastest;
        for (int batch = 0; batch < WALK_BATCHES; ++batch) {
            double least = walkOnceMs();
            for (int walk = 1; walk < WALK_REPEATS; ++walk)
                least = std::min(least, walkOnceMs());
            fastest.push_back(least);
        }
        std::sort(fastest.begin(), fastest.end());
        return fastest[fastest.size() / 2];
    }

    void countCalls(const Bench::GlCallCount::Counts& calls)
    {
        const Bench::GlCallCount::Counts& last = m_last.calls;
        drawCalls.push_back(calls.draws - last.draws);
        stateCalls.push_back(calls.state - last.state);
        drawsNeeded.push_back(calls.drawsNeeded - last.drawsNeeded);
        stateNeeded.push_back(calls.stateNeeded - last.stateNeeded);
        vertices.push_back(calls.vertices - last.vertices);
        KWEP::World* world = dynamic_cast<KWEP::World*>(Game::I_Game::instance()->getWorld());
        // Each shape or picture over the world is a draw of its own.
        const unsigned long overlays = calls.overlays - last.overlays;
        sceneDraws.push_back(world ? Bench::SceneCensus::drawsNeeded(*world) + overlays : 0);
    }

    void act()
    {
        const unsigned long state = currentState();
        if (state != m_state) {
            m_state = state;
            m_frames = 0;
        }
        ++m_frames;
        if (++m_polls >= FRAME_LIMIT && !stopped) {
            stopped = true;
            EVT::Event quit(EVT::EVENT_QUIT);
            EVT::EventBus::instance()->raiseEvent(&quit, false);
        }
        if (state == KWEP::ClientFSM::STATE_MENUS && startMb == 0.0)
            startMb = peakResidentMb();
        countShaders(state);
        if (state == KWEP::ClientFSM::STATE_RUNNING)
            play();
        else
            press(state);
    }

    // Smashes once after the level stands, then again up to 4 and 16 smashes
    // as each list of timed frames fills, for the growth rows; once all are
    // full, pauses. Each burst is made after the next physics step, in the
    // next frame's world update, which is timed.
    void play()
    {
        if (finished()) {
            if (!m_paused)
                pressKey(ESC);
            m_paused = true;
            return;
        }
        if (!m_timing && m_frames != PLAY_FRAMES)
            return;
        m_timing = true;
        const Stage* timed = timing();
        const int wanted = timed == &stages[0] ? 1 : timed == &stages[1] ? 4 : 16;
        if (timed && m_smashes < wanted && !m_bursting) {
            m_bursting = true;
            Bench::FrameHooks::afterStep([this, wanted] { burst(wanted); });
        }
    }

    void burst(int wanted)
    {
        busyFor(burstBusyMs);
        while (m_smashes < wanted && smash())
            ++m_smashes;
        smashed = m_smashes > 0;
        m_bursting = false;
    }

    // Follows the shaders compiled through play: those compiled when the
    // state before play drew its last frame, and each frame of play that
    // compiled one, up to the frame that pauses.
    void countShaders(unsigned long state)
    {
        const bool playing = state == KWEP::ClientFSM::STATE_RUNNING && !m_paused;
        if (!playing && shadersAfterPlay < 0) {
            m_shaders = Bench::ShaderLookups::missed();
            shadersBeforePlay = m_shaders;
            return;
        }
        if (!playing || m_shaders < 0)
            return;
        ++m_playFrames;
        const long now = Bench::ShaderLookups::missed();
        if (now != m_shaders)
            compilingFrames.push_back(m_playFrames);
        m_shaders = now;
        shadersAfterPlay = now;
    }

    void press(unsigned long state)
    {
        if (m_frames < SETTLE_FRAMES)
            return;
        const bool done = finished();
        if (state == KWEP::ClientFSM::STATE_MENUS)
            pressNext(done ? std::vector<unsigned char>{DOWN, DOWN, RETURN} : std::vector<unsigned char>{RETURN});
        else if (state == KWEP::ClientFSM::STATE_STARTING)
            pressNext({RETURN}); // the story page leaves on a key pressed on it
        else if (state == KWEP::ClientFSM::STATE_PAUSED)
            pressNext({DOWN, DOWN, RETURN});
    }

    void pressNext(const std::vector<unsigned char>& keys)
    {
        const size_t next = static_cast<size_t>(m_frames - SETTLE_FRAMES);
        if (next < keys.size())
            pressKey(keys[next]);
    }

    // A key is held for one frame, as a quick press would be.
    void pressKey(unsigned char key)
    {
        raiseKey(key, true);
        m_held.push_back(key);
    }

    void releaseKeys()
    {
        for (unsigned char key : m_held)
            raiseKey(key, false);
        m_held.clear();
    }

    std::unique_ptr<Bench::FloorWindow> m_floor;
    long m_shaders = -1;
    int m_playFrames = 0;
    bool m_timing = false;
    // A burst waits for the next physics step.
    bool m_bursting = false;
    bool m_paused = false;
    int m_smashes = 0;
    int m_polls = 0;
    Marks m_last;
    unsigned long m_state = 0;
    int m_frames = 0;
    std::vector<unsigned char> m_held;
};

double median(std::vector<double> values)
{
    if (values.empty())
        return 0.0;
    std::sort(values.begin(), values.end());
    return values[values.size() / 2];
}

// The second largest of the values (the largest when there is one): of a
// second's 60 frames no percentile but the median stands on more than a frame
// or two.
double secondLargest(std::vector<double> values)
{
    if (values.empty())
        return 0.0;
    std::sort(values.begin(), values.end());
    return values[values.size() - std::min<size_t>(2, values.size())];
}

typedef Bench::SeparateRuns::Figures Figures;

// Of one stage's figures, those of the frames the thread was never made to
// leave its processor in (see Stage::away), or all of them when fewer than
// half were.
std::vector<double> atWork(const Stage& stage, const std::vector<double>& figures)
{
    std::vector<double> kept;
    for (size_t i = 0; i < figures.size(); ++i)
        if (!stage.away[i])
            kept.push_back(figures[i]);
    return kept.size() * 2 >= figures.size() ? kept : figures;
}

// The calls by name made a frame from one count to a later, as "name count"
// pairs; " none" when none.
std::string perFrame(const std::map<std::string, unsigned long>& from,
                     const std::map<std::string, unsigned long>& to)
{
    std::string made;
    char count[32];
    for (const auto& calls : to) {
        const auto before = from.find(calls.first);
        const unsigned long n = calls.second - (before == from.end() ? 0 : before->second);
        std::snprintf(count, sizeof count, " %.1f", n / (TIMED_FRAMES - 1.0));
        if (n > 0)
            made += " " + calls.first + count;
    }
    return made.empty() ? " none" : made;
}

// The run's figures, with those that have no row, and what the timing cost.
void printNotes(Figures& figures, const Player& player, const Backends& window)
{
    const Stage& busiest = player.stages[0];
    std::fprintf(stderr,
                 "game: %d x %d window, %zu frames after the smash, median %.3f ms on the wall clock "
                 "(second slowest %.3f ms, worst %.3f ms), %.3f ms of the game thread (ours %.3f ms, of it "
                 "Chipmunk's steps %.3f ms and the event polling %.3f ms; inside GL %.3f ms, %.3f ms of it the "
                 "clear and the swap); peak resident %.1f MB (%.1f MB when the menus showed, %.1f MB after 16 "
                 "smashes), heap in use %.1f MB; the floor window's peak %.1f MB; GL calls per frame: %.0f draws "
                 "(%.0f needed by the scene, %.0f by the calls made), %.0f state changes (%.0f needed), %.0f "
                 "vertices; %zu frames lost the processor\n",
                 window.width, window.height, busiest.size(), figures["ms_wall"], figures["ms_wall_2nd"],
                 figures["ms_wall_worst"], figures["ms"], figures["ms_own"], figures["ms_physics"],
                 figures["ms_poll"], figures["ms_gl"], figures["ms_gl_window"], player.busiestMb, player.startMb,
                 peakResidentMb(), player.heapMb, figures["floor_MB"], figures["n_draws"],
                 figures["n_draws_scene"], figures["n_draws_needed"], figures["n_state"],
                 figures["n_state_needed"], median(player.vertices),
                 static_cast<size_t>(std::count(busiest.away.begin(), busiest.away.end(), true)));
    const auto floor = [&figures](const char* name) {
        const auto found = figures.find(name);
        return found == figures.end() ? -1.0 : found->second;
    };
    std::fprintf(stderr,
                 "game: the frame's work, all threads' CPU time: median %.3f ms (second slowest %.3f ms, "
                 "worst %.3f ms; without our own part %.3f ms); the floor window, in turns with it: median %.3f "
                 "ms on the wall clock (second slowest %.3f ms, worst %.3f ms), its work %.3f ms (second slowest "
                 "%.3f ms, worst %.3f ms), %.3f ms of its thread\n",
                 floor("ms_work"), floor("ms_work_2nd"), floor("ms_work_worst"), floor("ms_work_library"),
                 floor("floor_ms_wall"), floor("floor_ms_wall_2nd"), floor("floor_ms_wall_worst"),
                 floor("floor_ms_work"), floor("floor_ms_work_2nd"), floor("floor_ms_work_worst"),
                 floor("floor_ms"));
    std::string compiling;
    for (const int frame : player.compilingFrames)
        compiling += " " + std::to_string(frame);
    std::fprintf(
        stderr, "game: shaders compiled %ld before play, %ld when it ended; frames of play that compiled:%s\n",
        player.shadersBeforePlay, player.shadersAfterPlay, compiling.empty() ? " none" : compiling.c_str());
    std::fprintf(stderr, "game: state calls a frame after the smash:%s; of them setting what was set:%s\n",
                 perFrame(player.callsFrom, player.callsTo).c_str(),
                 perFrame(player.repeatsFrom, player.repeatsTo).c_str());
    if (player.timeWalks)
        std::fprintf(stderr,
                     "game: the draw walk alone, our own work: %.4f ms after 1 smash, %.4f ms after 4, "
                     "%.4f ms after 16\n",
                     player.walkMs[0], player.walkMs[1], player.walkMs[2]);
    const Bench::GlCallCount::Overhead call = Bench::GlCallCount::callOverhead();
    const Bench::GlCallCount::Overhead swap = Bench::GlCallCount::threadClockOverhead();
    std::fprintf(stderr,
                 "game: timing costs %.1f ns a GL call (%.1f ns of it inside the time read) and "
                 "%.1f ns a clear, swap, Chipmunk step or frame (%.1f ns inside), taken out of every figure; "
                 "the game thread's %lu sleeps (%.1f ms in all) were skipped\n",
                 call.wholeNs, call.insideNs, swap.wholeNs, swap.insideNs, Bench::FrameHooks::sleepsSkipped(),
                 Bench::FrameHooks::sleptMsSkipped());
}

// The median, the second slowest and the worst of frames, as the figures of
// that name.
void setFrameFigures(Figures& figures, const std::string& name, const std::vector<double>& frames)
{
    figures[name] = median(frames);
    figures[name + "_2nd"] = secondLargest(frames);
    figures[name + "_worst"] = *std::max_element(frames.begin(), frames.end());
}

// The floor window's frames beside ours and its peak resident size; none
// when it did not answer every turn.
void setFloorFigures(Figures& figures, const Player& player)
{
    const Stage& busiest = player.stages[0];
    const bool answered = busiest.floorWallMs.size() == busiest.size()
                       && std::none_of(busiest.floorWallMs.begin(), busiest.floorWallMs.end(),
                                       [](double ms) { return ms < 0.0; });
    if (answered) {
        setFrameFigures(figures, "floor_ms_wall", busiest.floorWallMs);
        setFrameFigures(figures, "floor_ms_work", busiest.floorWorkMs);
        figures["floor_ms"] = median(busiest.floorCpuMs);
        // Our own work holds Chipmunk's steps of the scene; the floor does
        // about the same work when they are added to its bare frame (as timed
        // in our frames, the game's post-solve hook with them).
        figures["floor_ms_stepping"] = figures["floor_ms"] + median(busiest.physicsMs);
    }
    if (player.floorMb > 0.0)
        figures["floor_MB"] = player.floorMb;
}

void setFigures(Figures& figures, const Player& player)
{
    const Stage* stages = player.stages;
    setFrameFigures(figures, "ms_wall", stages[0].wallMs);
    setFrameFigures(figures, "ms_work", stages[0].workMs);
    figures["ms_work_library"] = median(stages[0].libraryMs);
    figures["display_ms"] = Bench::FrameHooks::displayFrameMs();
    setFloorFigures(figures, player);
    figures["ms"] = median(stages[0].wholeMs);
    figures["ms_own"] = median(atWork(stages[0], stages[0].ownMs));
    figures["ms_gl"] = median(stages[0].insideMs);
    figures["ms_gl_window"] = median(stages[0].windowMs);
    figures["ms_poll"] = median(stages[0].pollMs);
    const char* const suffixes[] = {"", "_4x", "_16x"};
    for (int i = 0; i < 3; ++i) {
        figures[std::string("ms_ours") + suffixes[i]] = median(atWork(stages[i], stages[i].oursMs));
        figures[std::string("ms_physics") + suffixes[i]] = median(stages[i].physicsMs);
        if (player.timeWalks)
            figures[std::string("ms_walk") + suffixes[i]] = player.walkMs[i];
    }
    figures["MB"] = player.busiestMb;
    figures["MB_after_growth"] = peakResidentMb();
    figures["MB_at_menus"] = player.startMb;
    figures["heap_MB"] = player.heapMb;
    figures["n_draws"] = median(player.drawCalls);
    figures["n_state"] = median(player.stateCalls);
    figures["n_draws_needed"] = median(player.drawsNeeded);
    figures["n_draws_scene"] = median(player.sceneDraws);
    figures["n_state_needed"] = median(player.stateNeeded);
    if (player.shadersBeforePlay >= 0 && player.shadersAfterPlay >= 0) {
        figures["n_shaders"] = player.shadersAfterPlay;
        figures["n_shaders_play"] = player.shadersAfterPlay - player.shadersBeforePlay;
    }
}

// How the program was asked to run: the window size in place of the
// configured one (0 x 0 keeps it) and how many separate runs make a figure.
struct Setup {
    int width = 0;
    int height = 0;
    int runs = 1;
    bool timeWalks = false;
    bool cold = false;
    // The game thread's busy work every frame and at each burst (see
    // Player::frameBusyMs).
    double frameBusyMs = 0.0;
    double burstBusyMs = 0.0;
};

Setup g_setup;

// Plays the level once in this process; false when it did not play through.
bool playOnce(Figures& figures)
{
    Bench::GameFolder folder;
    Player player;
    player.timeWalks = g_setup.timeWalks;
    player.frameBusyMs = g_setup.frameBusyMs;
    player.burstBusyMs = g_setup.burstBusyMs;
    Backends backends(g_setup.width, g_setup.height);
    player.window = &backends;
    Bench::FrameHooks::onPoll([&player] { player.frame(); });
    char name[] = "frelmory";
    char* argv[] = {name, nullptr};
    const bool inFolder = folder.ok() && chdir(folder.path().c_str()) == 0;
    const int result = inFolder ? KWEP::clientMain(1, argv, backends) : -1;
    Bench::FrameHooks::onPoll(nullptr);
    Bench::FrameHooks::afterStep(nullptr);
    if (result != 0 || player.stopped || !player.smashed || !player.finished())
        return false;
    setFigures(figures, player);
    printNotes(figures, player, backends);
    return true;
}

void runGame(benchmark::State& state)
{
    for (auto _ : state) {
        const std::vector<Figures> runs = Bench::SeparateRuns::play(g_setup.runs, playOnce);
        if (runs.size() != static_cast<size_t>(g_setup.runs)) {
            state.SkipWithError("the game did not play through the level and quit");
            break;
        }
        for (const auto& figure : Bench::SeparateRuns::combine(runs))
            state.counters[figure.first] = figure.second;
    }
}

// Takes "--window=WIDTHxHEIGHT" and "--cold" out of the arguments into the
// setup.
void takeFlags(int& argc, char** argv)
{
    const char* const window = "--window=";
    int kept = 0;
    for (int i = 0; i < argc; ++i) {
        if (i > 0 && std::strncmp(argv[i], window, std::strlen(window)) == 0)
            std::sscanf(argv[i] + std::strlen(window), "%dx%d", &g_setup.width, &g_setup.height);
        else if (i > 0 && std::strcmp(argv[i], "--cold") == 0)
            g_setup.cold = true;
        else
            argv[kept++] = argv[i];
    }
    argc = kept;
}

// One busy-work setting from the environment, in ms; unset or empty leaves
// none. False, reported, when it is not a number from 0 to 1000.
bool readBusyMs(const char* name, double& ms)
{
    const char* const text = std::getenv(name);
    if (text == nullptr || *text == '\0')
        return true;
    char* end = nullptr;
    ms = std::strtod(text, &end);
    if (*end == '\0' && ms >= 0.0 && ms <= 1000.0)
        return true;
    Util::Report::fault(name, "the benchmark does not run",
                        std::string("not a number of ms from 0 to 1000: \"") + text + "\"");
    return false;
}

} // namespace

int main(int argc, char** argv)
{
    takeFlags(argc, argv);
    // Busy work of the game thread, for showing what the frame rows see: every
    // frame, and at the start of each burst.
    if (!readBusyMs("FRELMORY_BENCH_BUSY_FRAME_MS", g_setup.frameBusyMs)
        || !readBusyMs("FRELMORY_BENCH_BUSY_BURST_MS", g_setup.burstBusyMs))
        return 2;
    // The same scene every run: the game on its fixed step, its phrases (the
    // bangs' words) from a fixed seed.
    if (setenv("FRELMORY_FRAME_MS", FRAME_MS, 1) != 0)
        return 1;
    // With --cold, the level is played on an empty shader cache, as on a first
    // run, which the cache folder lives for.
    std::unique_ptr<Bench::ColdShaderCache> cache(g_setup.cold ? new Bench::ColdShaderCache : nullptr);
    // Each run plays in a process of its own (the game keeps tuning values
    // for the rest of a process); the benchmark runs once.
    Bench::addRun("game", runGame)->Iterations(1)->Repetitions(1);
    const Bench::Kind independent = Bench::TableReporter::INDEPENDENT;
    const Bench::Kind ownCounts = Bench::TableReporter::OWN_COUNTS;
    const Bench::Kind atOne = Bench::TableReporter::OWN_AT_1X;
    const Bench::Kind display = Bench::TableReporter::DISPLAY;
    if (std::getenv("GALLIUM_NOOP") != nullptr) {
        // Our own work and the whole frame against the floor's bare frame;
        // the growth rows hold the draw walk alone to no worse than linear,
        // and Chipmunk's own rows its steps beside it to no worse than the
        // square of the work (the contacts of a pile of n parts may grow so).
        g_setup.runs = NOOP_RUNS;
        g_setup.timeWalks = true;
        Bench::addCounterPair("frame-own", "game", "ms_own", "floor_ms_stepping", OWN_FRAME_GOAL, ownCounts);
        Bench::addCounterPair("ours-4x", "game", "ms_walk_4x", "ms_walk", 5.0, atOne);
        Bench::addCounterPair("ours-16x", "game", "ms_walk_16x", "ms_walk", 20.0, atOne);
        Bench::addCounterPair("chipmunk-4x", "game", "ms_physics_4x", "ms_physics", 16.0, atOne);
        Bench::addCounterPair("chipmunk-16x", "game", "ms_physics_16x", "ms_physics", 256.0, atOne);
        Bench::addCounterPair("frame-noop", "game", "ms", "floor_ms", NOOP_FRAME_GOAL, independent);
        Bench::addCounterPair("draw-calls", "game", "n_draws", "n_draws_scene", 1.0, ownCounts);
        Bench::addCounterPair("gl-state", "game", "n_state", "n_state_needed", 1.0, ownCounts);
    } else if (g_setup.cold) {
        // On an empty shader cache the game compiles what it draws while it
        // loads, so no frame of play compiles: the play's share of the run's
        // compiles is nil, and its slowest frames still fit in a refresh.
        if (!cache->ok())
            return 1;
        Bench::addCounterPair("shaders-play", "game", "n_shaders_play", "n_shaders", 0.0, ownCounts);
        Bench::addCounterPair("frame-2nd-cold", "game", "ms_work_2nd", "display_ms", REFRESH_GOAL, display);
        Bench::addCounterPair("frame-worst-cold", "game", "ms_work_worst", "display_ms", REFRESH_GOAL, display);
    } else if (g_setup.width > 0 && g_setup.height > 0) {
        // Our own part, the same at any size, is left out: beside the
        // driver's drawing of so many pixels it is too small to show (three
        // ms more of it a frame moved the ratio from 3.4 to 3.8). The frame
        // and frame-own rows see it.
        Bench::addCounterPair("frame-1080p-gl", "game", "ms_work_library", "floor_ms_work", LARGE_FRAME_GOAL,
                              independent);
    } else {
        g_setup.runs = WINDOW_RUNS;
        // Our own work is at most half of the frame's, the rest being the
        // driver's drawing.
        Bench::addCounterPair("frame", "game", "ms_work", "floor_ms_work", FRAME_GOAL, independent);
        Bench::addCounterPair("frame-2nd", "game", "ms_work_2nd", "display_ms", REFRESH_GOAL, display);
        Bench::addCounterPair("frame-worst", "game", "ms_work_worst", "display_ms", REFRESH_GOAL, display);
        Bench::addCounterPair("frame-share", "game", "ms_own", "ms_work", 0.5, ownCounts);
        Bench::addCounterPair("memory", "game", "MB", "floor_MB", 1.2, ownCounts);
    }
    return Bench::runPairs(argc, argv, nullptr);
}

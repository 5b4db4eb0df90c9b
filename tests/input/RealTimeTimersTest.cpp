// The times a person keeps with a hand or a head, on the shipped profiles,
// when frames last longer than play's capped step: a held switch's hold and
// repeats and a rest in a head tracker's area act after the real time that
// passed, counted in whole frames, whatever play's step was.

#include "EventRecorder.h"
#include "FakeAreaRenderer.h"
#include "SendEvents.h"
#include "input/CreateSicFiles.h"
#include "input/InputController.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {
const std::string SHIPPED_DIR = std::string(FRELMORY_SOURCE_DIR) + "/data/Config/Input/";
const int SIDE = 1000; // one pixel per tenth of a percent
const int SPACE = 32;

struct Timer {
    const char* what;
    const char* file;
    bool dwell; // a rest in the area at (x, y) percent, or the space bar held
    float x, y;
    int action;
    std::vector<std::vector<long>> chains; // per action: the timers run one after another before it
};

const Timer TIMERS[] = {
    {"NEXT PAGE held selects", "KWEP_MENUS_TPAGE_ONESWITCH2.sic", false, 0, 0, EVT::EVENT_MENU_SELECT, {{750}}},
    {"a held switch moves down the menu, then again each second",
     "KWEP_MENUS_ONESWITCH1.sic",
     false,
     0,
     0,
     EVT::EVENT_MENU_DOWN,
     {{750}, {500, 500}, {500, 500}}},
    {"a held switch in play reaches at once, then every 0.4 s",
     "KWEP_GAME_ONESWITCH.sic",
     false,
     0,
     0,
     EVT::EVENT_GRAB,
     {{}, {400}, {400}}},
    {"a rest on the right chooses", "KWEP_MENUS_HEADTRACKER1.sic", true, 90, 50, EVT::EVENT_MENU_SELECT, {{1000}}},
};

// Under, at and beyond play's cap of 100 ms a frame.
const int FRAME_LENGTHS[] = {40, 100, 250, 400};

// The frames after the start at which the actions come: a timer that runs out
// within a frame acts at its end, and the next timer starts there.
std::vector<int> expectedFrames(const Timer& timer, int frameMs)
{
    std::vector<int> frames;
    int frame = 0;
    for (const std::vector<long>& chain : timer.chains) {
        for (long ms : chain)
            frame += static_cast<int>((ms + frameMs - 1) / frameMs);
        frames.push_back(frame);
    }
    return frames;
}

int px(float percent) { return static_cast<int>(percent * SIDE / 100); }

// Starts the timer, then runs frames of `frameMs` real time and notes the
// frame of each action, frame 0 being the start itself.
std::vector<int> actionFrames(const Timer& timer, int frameMs, int count)
{
    FakeAreaRenderer renderer{SIDE, SIDE};
    Input::InputController controller(1, &renderer);
    send::screen(SIDE, SIDE);
    EXPECT_TRUE(KWEP::CreateSicFiles::deser(controller, SHIPPED_DIR + timer.file)) << timer.file;
    send::mouse(px(50), px(50));
    controller.setActive(true);
    EventRecorder recorder{timer.action};
    if (timer.dwell)
        send::mouse(px(timer.x), px(timer.y));
    else
        send::key(SPACE, true);
    std::vector<int> frames;
    for (int frame = 0; static_cast<int>(frames.size()) < count && frame < 100; ++frame) {
        if (frame > 0)
            send::event(EVT::Event_Update::ofRealFrame(frameMs));
        if (!recorder.take().empty())
            frames.push_back(frame);
    }
    return frames;
}
} // namespace

TEST(RealTimeTimers, ActAfterTheRealTimeHoweverLongTheFrames)
{
    for (const Timer& timer : TIMERS) {
        for (int frameMs : FRAME_LENGTHS) {
            SCOPED_TRACE(std::string(timer.what) + ", frames of " + std::to_string(frameMs) + " ms");
            const std::vector<int> expected = expectedFrames(timer, frameMs);
            EXPECT_EQ(expected, actionFrames(timer, frameMs, static_cast<int>(expected.size())));
        }
    }
}

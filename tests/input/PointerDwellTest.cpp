// Resting the pointer in the areas of the shipped head-tracker profiles, on a
// virtual clock: every rest of the same length acts the same, from whichever
// side the pointer came in, and a rest that begins when a page opens under the
// pointer does nothing, and does not look armed, until the pointer enters an area.

#include "EventRecorder.h"
#include "FakeAreaRenderer.h"
#include "SendEvents.h"
#include "input/CreateSicFiles.h"
#include "input/InputController.h"
#include "input/ScreenArea.h"
#include "input/Switch.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

namespace {
const std::string SHIPPED_DIR = std::string(FRELMORY_SOURCE_DIR) + "/data/Config/Input/";
const int WIDTH = 1000;
const int HEIGHT = 1000; // one pixel per tenth of a percent
const int FRAME_MS = 16;

struct Area {
    float left, top, width, height;
    long firstPress, repeatPress;
    int action;
};

// The areas of a profile, each with its one dwell switch.
std::vector<Area> areasOf(const Input::InputController& controller)
{
    std::vector<Area> areas;
    for (unsigned int n = 1; const Input::Switch* sw = controller.getSwitch(n); ++n) {
        const Input::ScreenArea* a = controller.getArea(static_cast<unsigned int>(sw->getTriggerAreaId()));
        const Input::TriggerId& t = sw->getTriggerId();
        areas.push_back({a->getPercentOffsetFromLeft(), a->getPercentOffsetFromTop(), a->getPercentWidth(),
                         a->getPercentHeight(), t.getFirstPressMSecs(), t.getRepeatPressMSecs(),
                         sw->getPressActionId().getId()});
    }
    return areas;
}

int px(float percent) { return static_cast<int>(percent * 10.0f); }

// Actions a rest of `ms` raises: the first after firstPress, then one per repeat.
int expectedCount(const Area& a, int ms)
{
    if (ms < a.firstPress)
        return 0;
    return a.repeatPress > 0 ? 1 + static_cast<int>((ms - a.firstPress) / a.repeatPress) : 1;
}

// Frames of `ms`, with the small jitter of a head tracker inside the area.
void rest(const Area& a, int ms)
{
    const int x = px(a.left + a.width / 2);
    const int y = px(a.top + a.height / 2);
    for (int t = 0, k = 0; t < ms; t += FRAME_MS, ++k) {
        send::mouse(x + (k % 3) - 1, y + (k % 2));
        send::update(FRAME_MS);
    }
}

std::string repeated(int action, int count)
{
    std::string log;
    for (int i = 0; i < count; ++i)
        log += (log.empty() ? "" : " ") + std::to_string(action);
    return log;
}

struct Loaded {
    explicit Loaded(const std::string& file, int width = WIDTH, int height = HEIGHT)
        : renderer(width, height), controller(1, &renderer)
    {
        send::screen(width, height);
        EXPECT_TRUE(KWEP::CreateSicFiles::deser(controller, SHIPPED_DIR + file)) << file;
    }
    FakeAreaRenderer renderer;
    Input::InputController controller;
};

const char* const HEAD_TRACKER_FILES[] = {"KWEP_MENUS_HEADTRACKER2.sic", "KWEP_MENUS_TPAGE_HEADTRACKER2.sic"};
} // namespace

TEST(PointerDwell, EveryRestOfTheSameLengthActsAlikeFromEverySide)
{
    const int rests[] = {500, 800, 1200, 2000};
    for (const char* file : HEAD_TRACKER_FILES) {
        Loaded p(file);
        p.controller.setActive(true);
        EventRecorder recorder{24, 25, 26, 27};
        for (const Area& a : areasOf(p.controller)) {
            // Just beyond the margin an edge holds the pointer by (a 48th of
            // the window's height) at the middle of each edge: left, right,
            // above, below.
            const int sides[4][2] = {{px(a.left) - 25, px(a.top + a.height / 2)},
                                     {px(a.left + a.width) + 25, px(a.top + a.height / 2)},
                                     {px(a.left + a.width / 2), px(a.top) - 25},
                                     {px(a.left + a.width / 2), px(a.top + a.height) + 25}};
            for (const auto& side : sides) {
                for (int ms : rests) {
                    SCOPED_TRACE(std::string(file) + " area at " + std::to_string(a.left) + ","
                                 + std::to_string(a.top) + " from " + std::to_string(side[0]) + ","
                                 + std::to_string(side[1]) + ", rest " + std::to_string(ms));
                    send::mouse(side[0], side[1]);
                    send::update(FRAME_MS);
                    recorder.take();
                    rest(a, ms);
                    EXPECT_EQ(recorder.take(), repeated(a.action, expectedCount(a, ms)));
                }
            }
        }
    }
}

TEST(PointerDwell, RestUnderANewPageWaitsUnarmedUntilThePointerEnters)
{
    for (const char* file : HEAD_TRACKER_FILES) {
        SCOPED_TRACE(file);
        Loaded p(file);
        const std::vector<Area> areas = areasOf(p.controller);
        for (const Area& a : areas) {
            // The controller comes on with the pointer resting in the area.
            p.controller.setActive(false);
            EventRecorder recorder{24, 25, 26, 27};
            send::mouse(px(a.left + a.width / 2), px(a.top + a.height / 2));
            p.controller.setActive(true);
            rest(a, 2000);
            EXPECT_EQ(recorder.take(), "");
            p.renderer.boxes.clear();
            send::event(EVT::Event(EVT::EVENT_RENDER));
            for (const FakeAreaRenderer::Box& box : p.renderer.boxes)
                EXPECT_EQ(box.colour, 0xff00ffffUL) << "an area looks armed";

            // Leaving and coming back works it as any rest does.
            send::mouse(1, 1);
            send::update(FRAME_MS);
            rest(a, 1200);
            EXPECT_EQ(recorder.take(), repeated(a.action, expectedCount(a, 1200)));
            EXPECT_GT(expectedCount(a, 1200), 0);

            // A page opening while the pointer rests there stops it again.
            p.controller.restPointer();
            rest(a, 2000);
            EXPECT_EQ(recorder.take(), "");
        }
    }
}

// A click where the pointer rests when the controller comes on works at once:
// it is not taken for the move into the area.
TEST(PointerDwell, ClickWithoutMovingWorksTheAreaUnderThePointer)
{
    Loaded p("KWEP_MENUS_STANDARD.sic");
    const Input::ScreenArea* middle = nullptr;
    for (unsigned int n = 1; const Input::Switch* sw = p.controller.getSwitch(n); ++n) {
        const Input::ScreenArea* a = p.controller.getArea(static_cast<unsigned int>(sw->getTriggerAreaId()));
        if (a->getName() == "Middle")
            middle = a;
    }
    ASSERT_NE(middle, nullptr);
    const int x = px(middle->getPercentOffsetFromLeft() + middle->getPercentWidth() / 2);
    const int y = px(middle->getPercentOffsetFromTop() + middle->getPercentHeight() / 2);
    send::mouse(x, y);
    p.controller.setActive(true);
    EventRecorder recorder{24, 25, 26, 27};
    send::mouse(x, y, 1, true);
    send::update(FRAME_MS);
    send::mouse(x, y, 1, false);
    send::update(FRAME_MS);
    EXPECT_EQ(recorder.take(), "27");
}

// In play the bottom middle pauses only after a rest as long as choosing in
// the menus takes: a head tracker crossing it on the way along the bottom,
// however slowly, trembling and reporting 30 to 60 times a second, does not
// pause, nor does a long frame on the way. A glide that comes to rest in it
// pauses about a second after it stopped, and the pause sign shows for the
// whole rest.
TEST(PointerDwell, PlayPausesOnARestInTheBottomMiddleNotOnTheWayThrough)
{
    Loaded p("KWEP_GAME_HEADTRACKER1.sic");
    p.controller.setActive(true);
    p.controller.dwellOnlyAtRest();
    EventRecorder recorder{3};
    const int bottom = px(90);
    const Area pause = {25, 80, 50, 20, 1000, 0, 3};
    for (int hz : {30, 60}) {
        const int period = 1000 / hz;
        for (int passMs : {900, 1800, 3000, 6000}) {
            SCOPED_TRACE(std::to_string(passMs) + " ms pass at " + std::to_string(hz) + " Hz");
            send::mouse(px(50), px(40));
            send::update(period);
            recorder.take();
            // From the left corner to the right one across the whole pause area;
            // the longer passes with a frame of 1.1 s on the way, a busy
            // machine's stall, whose reports of the move come after it.
            bool stalled = passMs < 3000;
            for (int t = 0, k = 0; t <= passMs; ++k) {
                send::mouse(px(20) + (px(80) - px(20)) * t / passMs + (k % 3) * 8 - 8, bottom + (k % 2) * 8);
                const int frame = !stalled && t >= passMs / 4 ? 1100 : period;
                stalled = stalled || frame > period;
                send::update(frame);
                t += frame;
            }
            EXPECT_EQ(recorder.take(), "");

            // Down from the field into the middle of the area, and a rest there.
            for (int t = 0; t <= 600; t += period) {
                send::mouse(px(50), px(60) + (px(90) - px(60)) * t / 600);
                send::update(period);
            }
            rest(pause, 800);
            EXPECT_EQ(recorder.take(), "");
            rest(pause, 300);
            EXPECT_EQ(recorder.take(), "3");
        }
    }
    p.renderer.boxes.clear();
    send::event(EVT::Event(EVT::EVENT_RENDER));
    bool signShown = false;
    for (const FakeAreaRenderer::Box& box : p.renderer.boxes)
        signShown = signShown || (box.iconId == 8 && box.colour == 0xffffffa0UL);
    EXPECT_TRUE(signShown) << "the pause sign shows while the pointer rests there";
    rest(pause, 2000);
    EXPECT_EQ(recorder.take(), "") << "one pause for one rest";
}

// Play begins while the head tracker is still on the move that left the story
// page: a move that goes on down into the pause area and rests there does not
// pause, whether the pointer was there already or glides in; once the pointer
// has left, a rest there pauses as ever.
TEST(PointerDwell, TheMoveThatBeginsPlayDoesNotPause)
{
    Loaded p("KWEP_GAME_HEADTRACKER1.sic");
    p.controller.setActive(true); // on under the story page
    EventRecorder recorder{3};
    const Area pause = {25, 80, 50, 20, 1000, 0, 3};
    const struct {
        const char* what;
        int fromY;   // percent down where play begins
        int glideMs; // the rest of the move into the pause area
    } moves[] = {{"already there", 90, 0}, {"a quick glide", 62, 200}, {"a slow glide", 62, 450}};
    for (const auto& move : moves) {
        SCOPED_TRACE(move.what);
        send::mouse(px(50), px(40));
        send::update(FRAME_MS);
        send::mouse(px(50), px(static_cast<float>(move.fromY)));
        send::update(FRAME_MS);
        p.controller.restPointerWhileMoving(500);
        for (int t = FRAME_MS; t <= move.glideMs; t += FRAME_MS) {
            send::mouse(px(50), px(move.fromY + (90.0f - move.fromY) * t / move.glideMs));
            send::update(FRAME_MS);
        }
        rest(pause, 3000);
        EXPECT_EQ(recorder.take(), "");

        send::mouse(px(50), px(40));
        send::update(FRAME_MS);
        rest(pause, 1200);
        EXPECT_EQ(recorder.take(), "3");
    }
}

// The move that leaves the story page goes on after play has begun, as slowly
// as a person may make it, and comes to rest in a bottom area: that area does
// nothing while the pointer rests there, trembling, however long the move
// took. The rest ends the guard: out in the field and back, a rest pauses.
TEST(PointerDwell, TheMoveThatBeginsPlayComesToRestWithoutPausingHoweverSlow)
{
    Loaded p("KWEP_GAME_HEADTRACKER1.sic");
    p.controller.setActive(true);
    EventRecorder recorder{3};
    const Area pause = {25, 80, 50, 20, 1000, 0, 3};
    const struct {
        const char* name;
        float x, y; // percent: where the move comes to rest
    } ends[] = {{"bottom left corner", 15, 92}, {"pause area", 50, 90}, {"bottom right corner", 85, 92}};
    for (const auto& end : ends) {
        for (int moveMs : {300, 1100, 2000, 3000}) {
            SCOPED_TRACE(std::string(end.name) + ", a move of " + std::to_string(moveMs) + " ms");
            // From the middle, where the page put the pointer; the page goes, and
            // play begins, once the move has gone a tenth of the window's height.
            const float fromX = 50;
            const float fromY = 45;
            send::mouse(px(fromX), px(fromY));
            send::update(FRAME_MS);
            bool begun = false;
            for (int t = FRAME_MS; t < moveMs + FRAME_MS; t += FRAME_MS) {
                const float f = t >= moveMs ? 1.0f : static_cast<float>(t) / moveMs;
                const float y = fromY + (end.y - fromY) * f;
                send::mouse(px(fromX + (end.x - fromX) * f), px(y));
                if (!begun && y - fromY > 10) {
                    p.controller.restPointerWhileMoving(1000);
                    begun = true;
                }
                send::update(FRAME_MS);
            }
            ASSERT_TRUE(begun);
            // A head tracker's tremor of two percent of the window either way.
            for (int t = 0, k = 0; t < 10000; t += FRAME_MS, ++k) {
                send::mouse(px(end.x) + (k % 5) * 10 - 20, px(end.y) + (k % 3) * 10 - 10);
                send::update(FRAME_MS);
            }
            EXPECT_EQ(recorder.take(), "");

            send::mouse(px(50), px(40));
            send::update(FRAME_MS);
            rest(pause, 1200);
            EXPECT_EQ(recorder.take(), "3");
        }
    }
}

// The level is built in the frame play begins in, which on a busy machine may
// last longer than the rest the guard waits for. The pointer's reports of that
// time come only after the frame's update: the move they tell of, which goes
// on down into the pause area, is still the move that began play.
TEST(PointerDwell, ALongFrameAsPlayBeginsIsNoRest)
{
    Loaded p("KWEP_GAME_HEADTRACKER1.sic");
    p.controller.setActive(true);
    EventRecorder recorder{3};
    send::mouse(px(50), px(55));
    send::update(FRAME_MS);
    p.controller.restPointerWhileMoving(1000);
    send::update(1500);
    for (int t = FRAME_MS; t <= 600; t += FRAME_MS) {
        send::mouse(px(50), px(55 + 35.0f * t / 600));
        send::update(FRAME_MS);
    }
    rest({25, 80, 50, 20, 1000, 0, 3}, 3000);
    EXPECT_EQ(recorder.take(), "");
}

namespace {
// A head tracker's tremor: up to 6 px either way about a spot at 640 x 480,
// as much less as the window is smaller, a report each 16 ms frame; the
// pointer stays in the window.
void tremble(int x, int y, int ms, int windowHeight = 480)
{
    static const int l_offsets[] = {0, 6, -3, -6, 4, 2, -5, 6, -2, -6, 3, 5};
    for (int t = 0, k = 0; t < ms; t += FRAME_MS, ++k) {
        const int dx = l_offsets[(k + 3) % 12] * windowHeight / 480;
        const int dy = l_offsets[k % 12] * windowHeight / 480;
        send::mouse(x + dx, std::max(0, y + dy));
        send::update(FRAME_MS);
    }
}
} // namespace

// At 640 x 480 the choose area of the head-tracker menus spans rows 192 to
// 287. A tremor of 6 px across its top edge neither enters nor leaves it: a
// page opened there does nothing, a pointer outside stays out, and one inside
// chooses once for one rest. A move of more than the margin (10 px) out and
// back in chooses again.
TEST(PointerDwell, ATremorAcrossAnEdgeNeitherEntersNorLeaves)
{
    const int x = 576; // 90% across
    const int edge = 192;
    const struct {
        const char* what;
        int y;            // where the pointer trembles about
        bool openedThere; // the page opens with the pointer there
        const char* chooses;
    } cases[] = {
        {"a page opened 1 px inside", edge + 1, true, ""},
        {"a page opened 1 px outside", edge - 1, true, ""},
        {"a page opened 8 px outside", edge - 8, true, ""},
        {"coming from above to rest 1 px outside", edge - 1, false, ""},
        {"coming from above to rest 6 px outside", edge - 6, false, ""},
        {"coming from below to rest 1 px inside", edge + 1, false, "27"},
        {"coming from below to rest 6 px inside", edge + 6, false, "27"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        Loaded p("KWEP_MENUS_HEADTRACKER2.sic", 640, 480);
        EventRecorder recorder{24, 25, 26, 27};
        if (c.openedThere) {
            send::mouse(x, c.y);
            p.controller.setActive(true);
        } else {
            p.controller.setActive(true);
            send::mouse(x, c.y < edge ? 150 : 240); // above, or in the middle of the area
            send::update(FRAME_MS);
        }
        tremble(x, c.y, 5000);
        EXPECT_EQ(recorder.take(), c.chooses);

        send::mouse(x, edge - 12);
        send::update(FRAME_MS);
        tremble(x, 240, 1100);
        EXPECT_EQ(recorder.take(), "27") << "out beyond the margin and back in";
    }
}

// In play the head tracker lets go off the top: a band along the top edge,
// 5% of the height, does it for a pointer that trembles a few pixels below
// the edge, as leaving the window does; lower down the carry goes on.
TEST(PointerDwell, PlayLetsGoInTheBandAlongTheTopEdge)
{
    const struct {
        int width, height;
        int y; // where the carry trembles about
        const char* release;
    } cases[] = {
        {640, 480, 4, "38:CAUGHT_UP"},  {640, 480, 8, "38:CAUGHT_UP"},
        {640, 480, 12, "38:CAUGHT_UP"}, {640, 480, 40, ""},
        {320, 240, 6, "38:CAUGHT_UP"},  {320, 240, 30, ""},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(std::to_string(c.width) + " x " + std::to_string(c.height) + ", " + std::to_string(c.y)
                     + " px below the top");
        Loaded p("KWEP_GAME_HEADTRACKER1.sic", c.width, c.height);
        p.controller.setActive(true);
        EventRecorder recorder{38};
        const int x = c.width / 2;
        send::mouse(x, c.height / 2);
        send::update(FRAME_MS);
        for (int y = c.height / 2; y > c.y; y -= c.height / 40) {
            send::mouse(x, y);
            send::update(FRAME_MS);
        }
        tremble(x, c.y, 2000, c.height);
        EXPECT_EQ(recorder.take(), c.release);
    }
}

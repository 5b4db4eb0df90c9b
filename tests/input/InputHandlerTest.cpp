/*
 * Checks that the input handler compares each joypad's state with that joypad's previous event and
 * passes only the flags that changed to its switch controller. Keys and flags go through only
 * while an area is current, and rendering draws the current area. The fixture builds one area
 * named "ANYWHERE", makes it current and wires the handler to a recording switch controller and a
 * fake renderer. Each test feeds joypad or key events and compares the recorded log.
 */
#include "FakeAreaRenderer.h"
#include "input/InputHandler.h"
#include "input/ScreenArea.h"
#include "input/ScreenAreaController.h"
#include "input/SwitchController.h"

#include <gtest/gtest.h>

#include <string>

using Input::TriggerId;

namespace {
// Records the device triggers the handler passes on, as "flag+" / "flag-" for
// joypad flags and "key+" / "key-" for keys.
class RecordingSwitches : public Input::SwitchController {
public:
    // Logs every trigger the handler passes on and ignores the action list and the area.
    void triggerArea(std::vector<Input::ActionId>&, const Input::ScreenArea*, const TriggerId& trigger,
                     bool pressed) override
    {
        // Joypad triggers log their flag and every other trigger logs its key code, so joypad flag
        // 16 and key 16 would look alike in the log.
        const int what = trigger.getType() == TriggerId::JPAD ? trigger.getJPadFlag() : trigger.getKey();
        log += (log.empty() ? "" : " ") + std::to_string(what) + (pressed ? "+" : "-");
    }
    std::string log;
};

struct HandlerFixture : ::testing::Test {
    HandlerFixture() : handler(&areas, &switches, &renderer)
    {
        Input::ScreenArea* anywhere = areas.getArea(areas.newArea(0UL));
        anywhere->setName("ANYWHERE");
        handler.setArea("ANYWHERE");
    }

    // Only the first two of the four buttons can be set, so button flags beyond 32 never appear in
    // these logs.
    void pad(int joystick, int x, int y, bool b1 = false, bool b2 = false)
    {
        const bool buttons[4] = {b1, b2, false, false};
        handler.handleJoypad(joystick, x, y, buttons);
    }

    // The three collaborators are declared before the handler, so they are built before the
    // handler's constructor takes their addresses.
    FakeAreaRenderer renderer;
    Input::ScreenAreaController areas;
    RecordingSwitches switches;
    Input::InputHandler handler;
};
} // namespace

// From the all-clear start, x -1, y 1 and button 1 log "4+ 1+ 16+". Moving to x 1, y -1 with both
// buttons swaps 4 for 8 and 1 for 2, and adds 32. Button 1 stays down, so it is not logged again.
TEST_F(HandlerFixture, JoypadFlagsChangeInAxisThenButtonOrder)
{
    pad(0, -1, 1, true);
    EXPECT_EQ("4+ 1+ 16+", switches.log);
    switches.log.clear();
    pad(0, 1, -1, true, true);
    EXPECT_EQ("4- 8+ 1- 2+ 32+", switches.log);
}

// Joystick 0 holding button 1 for three frames logs once, and joystick 1 at rest logs nothing,
// even though the two alternate.
TEST_F(HandlerFixture, EachJoystickIsComparedWithItsOwnPreviousEvent)
{
    for (int frame = 0; frame < 3; ++frame) {
        pad(0, 0, 0, true);
        pad(1, 0, 0);
    }
    EXPECT_EQ("16+", switches.log);
    pad(1, 0, 0, true);
    EXPECT_EQ("16+ 16+", switches.log);
}

TEST_F(HandlerFixture, DeviceInputNeedsACurrentArea)
{
    handler.changeArea(nullptr);
    pad(0, 0, 0, true);
    handler.handleKey(32, true);
    EXPECT_EQ("", switches.log);
    // Because of that, joystick 0's button counts as newly pressed here.
    handler.setArea("ANYWHERE"); // the joypad flags were left as they were
    pad(0, 0, 0, true);
    handler.handleKey(32, true);
    EXPECT_EQ("16+ 32+", switches.log);
}

TEST_F(HandlerFixture, RenderDrawsTheCurrentAreaHighlighted)
{
    // The colour given here is expected back on the drawn box.
    areas.getArea(std::string("ANYWHERE"))->setHighLightColor(0xff);
    handler.render();
    EXPECT_EQ("start box stop", renderer.calls);
    EXPECT_EQ(0xffu, renderer.boxes.at(0).colour);
}

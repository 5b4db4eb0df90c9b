#ifndef INPUT_INPUTHANDLER_H
#define INPUT_INPUTHANDLER_H

#include "input/ActionId.h"

#include <map>
#include <string>
#include <vector>

namespace Input {
class I_ScreenAreaRenderer;
class ScreenArea;
class ScreenAreaController;
class SwitchController;

// The run-time state of one input controller: the current area, the joypad flags
// of each joystick and the actions pending until the controller raises them.
// Device input works only while there is a current area.
class InputHandler {
public:
    // None of the three is owned.
    InputHandler(ScreenAreaController* areas, SwitchController* switches, I_ScreenAreaRenderer* renderer);
    virtual ~InputHandler();

    InputHandler(const InputHandler&) = delete;
    InputHandler& operator=(const InputHandler&) = delete;

    // Makes the named area current without leave actions and ends a settling
    // move, then discards every pending action; true when there is a current
    // area afterwards.
    virtual bool setArea(const std::string& name);
    // Changes to the named area (none when no area has that name).
    virtual bool gotoArea(const std::string& name);
    virtual void handleUpdate(long elapsedMs);
    // x and y in window pixels; buttons is the event's mask.
    virtual void handleMouse(int x, int y, int buttons, bool pressed);
    // Axes truncated to whole numbers; four button states. Flags are compared
    // with the previous event of the same joystick.
    virtual void handleJoypad(int joystick, int x, int y, const bool buttons[4]);
    virtual void handleKey(unsigned char key, bool pressed);
    virtual void render();
    virtual const std::vector<ActionId>& getActions() const;
    virtual void clearActions();
    // Leaves the current area (if any) and enters the given one (if not null).
    virtual void changeArea(ScreenArea* area);

    ScreenArea* getCurrentArea() const { return m_currentArea; }
    // Forgets the current area without leave actions, before it is destroyed.
    void dropCurrentArea()
    {
        m_currentArea = nullptr;
        m_resting = false;
    }

    // The pointer (window pixels) rests where it was when the controller became
    // active: the area under it, or within the edge margin of it, becomes
    // current without being entered. Its dwell and enter switches wait until
    // the pointer enters an area, and it is not drawn as armed meanwhile; its
    // button and key switches work at once.
    void restUnder(int x, int y);
    // Turns the current area into such a rest when dwelling or entering would
    // work it; the background area "ANYWHERE", which the pointer can never
    // enter again, stays as it is.
    void restInCurrentArea();
    // restInCurrentArea, and a move that goes on from there is part of the same
    // gesture: every area it reaches is rested in, not entered, until the pointer
    // comes to rest, staying for `stillMs` within a twentieth of the window's
    // height of one spot, however long the move took. The area it comes to
    // rest in does nothing until the pointer has left it.
    void restWhileMoving(long stillMs);
    // From now on a dwell in any area but "ANYWHERE" counts only a rest: a
    // move further than the tremor within the area starts its count again, so
    // a slow pass through the area does not fire it.
    void dwellOnlyAtRest() { m_dwellAtRest = true; }

private:
    // A pointer position and the margin an area's edge holds it by, in
    // percent of the window.
    struct Spot {
        float x = 0.0f;
        float y = 0.0f;
        float marginX = 0.0f;
        float marginY = 0.0f;
    };
    // The spot of a position in window pixels; false without a screen to
    // measure it with.
    bool measure(int x, int y, Spot& spot) const;
    // The area under a pointer position in window pixels, held at its edges:
    // the current area keeps the pointer to the margin beyond them, another
    // takes it only from the margin inside; false without a screen.
    bool areaUnder(int x, int y, ScreenArea*& area) const;
    // The topmost area within the margin of a position, where a pointer that
    // rests there may tremble; false without a screen.
    bool areaNear(int x, int y, ScreenArea*& area) const;
    // Whether drawing shows the current area highlighted: a rest does not
    // while dwelling or entering would work it.
    bool looksArmed() const;
    // Whether the current area (not null) has dwell or enter/leave switches.
    bool hasPointerSwitches() const;
    // Whether a rest in the current area (not null) holds back a switch.
    bool restHoldsBack() const;
    // While settling, the move reached another area: a rest there.
    void restIn(ScreenArea* area);
    // Whether a report carries the pointer further than the tremor from where
    // it began to rest; that report is then where it begins to rest.
    bool movesOn(int x, int y);
    // A move on within the current area: its dwell counts from the start.
    void restartDwell();
    // Whether the current area's dwell answers only a rest (dwellOnlyAtRest).
    bool waitsForRest() const;

    ScreenAreaController* m_areas;
    SwitchController* m_switches;
    I_ScreenAreaRenderer* m_renderer;
    ScreenArea* m_currentArea = nullptr;
    bool m_resting = false; // the current area was found under the pointer, not entered
    long m_settleMs = 0;    // while above 0, areas reached are rested in
    long m_stillMs = 0;     // time at rest while settling
    bool m_dwellAtRest = false;
    long m_unheardMs = 0;     // the last update's time, before its reports came
    bool m_restKnown = false; // a report gave the spot below
    int m_restX = 0;          // where the pointer began to rest, window pixels
    int m_restY = 0;
    std::map<int, int> m_joypadFlags; // joystick number -> last flag set
    std::vector<ActionId> m_actions;
};
} // namespace Input

#endif

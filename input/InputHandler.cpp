#include "input/InputHandler.h"

#include "input/I_ScreenAreaRenderer.h"
#include "input/Screen.h"
#include "input/ScreenArea.h"
#include "input/ScreenAreaController.h"
#include "input/Switch.h"
#include "input/SwitchController.h"
#include "input/TriggerId.h"

namespace Input {
namespace {
// A settling pointer is at rest while it stays within this part of the
// window's height of one spot: a head tracker's tremor stays well
// inside, while a slow move that takes a person three seconds to cross
// a third of the window leaves it in half a second.
const int REST_PARTS = 20;
// An area's edge holds the pointer within this part of the window's height
// of it (10 px at 640 x 480): a head tracker's tremor of 2 to 6 px across an
// edge neither leaves the area nor enters it, while a move on does.
const int EDGE_PARTS = 48;
} // namespace

InputHandler::InputHandler(ScreenAreaController* areas, SwitchController* switches, I_ScreenAreaRenderer* renderer)
    : m_areas(areas), m_switches(switches), m_renderer(renderer)
{
}

InputHandler::~InputHandler() = default;

bool InputHandler::setArea(const std::string& name)
{
    m_currentArea = nullptr;
    m_settleMs = 0;
    const bool found = gotoArea(name);
    clearActions();
    return found;
}

bool InputHandler::gotoArea(const std::string& name)
{
    changeArea(m_areas->getArea(name));
    return m_currentArea != nullptr;
}

// An area the pointer only rested in was never entered, so leaving it raises
// nothing.
void InputHandler::changeArea(ScreenArea* area)
{
    if (m_currentArea && !m_resting)
        m_switches->leftArea(m_actions, m_currentArea);
    if (area)
        m_switches->enteredArea(m_actions, area);
    m_currentArea = area;
    m_resting = false;
}

void InputHandler::restUnder(int x, int y)
{
    ScreenArea* area = nullptr;
    if (!areaNear(x, y, area) || !area || area == m_currentArea)
        return;
    m_switches->stopAll();
    m_currentArea = area;
    m_resting = true;
}

void InputHandler::restInCurrentArea()
{
    if (!restHoldsBack())
        return;
    m_switches->stopAll();
    m_resting = true;
}

void InputHandler::restWhileMoving(long stillMs)
{
    restInCurrentArea();
    m_settleMs = stillMs;
    m_stillMs = 0;
    m_restKnown = false;
}

bool InputHandler::restHoldsBack() const
{
    return m_currentArea && m_currentArea->getName() != "ANYWHERE" && hasPointerSwitches();
}

// The area left is left as ever; only the one reached waits.
void InputHandler::restIn(ScreenArea* area)
{
    if (m_currentArea && !m_resting)
        m_switches->leftArea(m_actions, m_currentArea);
    m_currentArea = area;
    m_resting = false;
    if (restHoldsBack()) {
        m_switches->stopAll();
        m_resting = true;
    } else if (area)
        m_switches->enteredArea(m_actions, area);
}

bool InputHandler::measure(int x, int y, Spot& spot) const
{
    const Devices::Screen* screen = m_renderer ? m_renderer->getScreen() : nullptr;
    if (!screen || screen->getWidth() <= 0 || screen->getHeight() <= 0)
        return false; // no pixel size to measure the pointer with
    const double width = screen->getWidth();
    const double height = screen->getHeight();
    const double margin = height / EDGE_PARTS;
    spot.x = static_cast<float>(x * 100.0 / width);
    spot.y = static_cast<float>(y * 100.0 / height);
    spot.marginX = static_cast<float>(margin * 100.0 / width);
    spot.marginY = static_cast<float>(margin * 100.0 / height);
    return true;
}

bool InputHandler::areaUnder(int x, int y, ScreenArea*& area) const
{
    Spot spot;
    if (!measure(x, y, spot))
        return false;
    area = m_areas->getAreaHeld(spot.x, spot.y, m_currentArea, spot.marginX, spot.marginY);
    return true;
}

bool InputHandler::areaNear(int x, int y, ScreenArea*& area) const
{
    Spot spot;
    if (!measure(x, y, spot))
        return false;
    area = nullptr;
    const std::vector<ScreenArea*>& areas = m_areas->getAreas();
    for (auto it = areas.rbegin(); it != areas.rend() && !area; ++it) {
        if ((*it)->contains(spot.x, spot.y, spot.marginX, spot.marginY))
            area = *it;
    }
    return true;
}

void InputHandler::handleUpdate(long elapsedMs)
{
    if (m_currentArea) {
        // A frame's reports come after its update: in an area that waits for a
        // rest, a frame's time counts only at the next update, once its reports
        // have been heard, so a long frame while the pointer moves on is no rest.
        long ms = elapsedMs;
        if (waitsForRest()) {
            ms = m_unheardMs;
            m_unheardMs = elapsedMs;
        }
        m_switches->timePassed(m_actions, m_currentArea, ms);
    }
    if (m_settleMs <= 0)
        return;
    // A frame's reports of the pointer come after its update: the rest counted
    // up to the last update ends the settling only once the reports of that
    // time have not moved the pointer off its spot. A long frame (the level
    // being built) is no rest until its reports are heard.
    if (m_stillMs >= m_settleMs)
        m_settleMs = 0;
    else
        m_stillMs += elapsedMs;
}

bool InputHandler::movesOn(int x, int y)
{
    const Devices::Screen* screen = m_renderer ? m_renderer->getScreen() : nullptr;
    const long radius = screen ? screen->getHeight() / REST_PARTS : 0;
    const long dx = static_cast<long>(x) - m_restX;
    const long dy = static_cast<long>(y) - m_restY;
    if (m_restKnown && dx * dx + dy * dy <= radius * radius)
        return false;
    m_restKnown = true;
    m_restX = x;
    m_restY = y;
    return true;
}

// Only an area entered counts a dwell; one rested in waits for the pointer to
// leave it, and "ANYWHERE" dwells wherever the pointer goes.
void InputHandler::restartDwell()
{
    m_unheardMs = 0;
    if (waitsForRest())
        m_switches->restartDwell(m_currentArea);
}

bool InputHandler::waitsForRest() const
{
    return m_dwellAtRest && m_currentArea && !m_resting && m_currentArea->getName() != "ANYWHERE";
}

void InputHandler::handleMouse(int x, int y, int buttons, bool pressed)
{
    ScreenArea* area = nullptr;
    if (!areaUnder(x, y, area))
        return;
    // A move further than the tremor starts the wait for a rest again.
    const bool movedOn = movesOn(x, y);
    if (movedOn)
        m_stillMs = 0;
    if (area != m_currentArea) {
        m_unheardMs = 0;
        // A press that arrives with a move into another area works no switch.
        if (m_settleMs > 0)
            restIn(area);
        else
            changeArea(area);
        return;
    }
    if (movedOn)
        restartDwell();
    if (!m_currentArea || buttons == 0)
        return;
    TriggerId trigger;
    if (buttons == Devices::Mouse::MB_LEFT || buttons == Devices::Mouse::MB_RIGHT
        || buttons == Devices::Mouse::MB_MIDDLE)
        trigger = TriggerId(static_cast<Devices::Mouse::MouseButton>(buttons));
    m_switches->triggerArea(m_actions, m_currentArea, trigger, pressed);
}

void InputHandler::handleJoypad(int joystick, int x, int y, const bool buttons[4])
{
    if (!m_currentArea)
        return;
    int flags = 0;
    if (y == 1)
        flags |= TriggerId::JPAD_UP;
    if (y == -1)
        flags |= TriggerId::JPAD_DOWN;
    if (x == -1)
        flags |= TriggerId::JPAD_LEFT;
    if (x == 1)
        flags |= TriggerId::JPAD_RIGHT;
    static const TriggerId::JPadFlag l_buttonFlags[4] = {TriggerId::JPAD_BUTTON1, TriggerId::JPAD_BUTTON2,
                                                         TriggerId::JPAD_BUTTON3, TriggerId::JPAD_BUTTON4};
    for (int i = 0; i < 4; ++i) {
        if (buttons[i])
            flags |= l_buttonFlags[i];
    }

    // Each joystick is compared with its own previous event.
    int& previous = m_joypadFlags[joystick];
    static const TriggerId::JPadFlag l_order[8] = {
        TriggerId::JPAD_LEFT,    TriggerId::JPAD_RIGHT,   TriggerId::JPAD_UP,      TriggerId::JPAD_DOWN,
        TriggerId::JPAD_BUTTON1, TriggerId::JPAD_BUTTON2, TriggerId::JPAD_BUTTON3, TriggerId::JPAD_BUTTON4};
    for (TriggerId::JPadFlag flag : l_order) {
        if ((flags & flag) == (previous & flag))
            continue;
        m_switches->triggerArea(m_actions, m_currentArea, TriggerId(flag, flags), (flags & flag) != 0);
    }
    previous = flags;
}

void InputHandler::handleKey(unsigned char key, bool pressed)
{
    if (m_currentArea)
        m_switches->triggerArea(m_actions, m_currentArea, TriggerId(key), pressed);
}

void InputHandler::render()
{
    if (!m_renderer)
        return;
    m_renderer->startRender();
    m_areas->render(m_renderer, looksArmed() ? m_currentArea : nullptr);
    m_renderer->stopRender();
}

bool InputHandler::looksArmed() const { return !m_currentArea || !m_resting || !hasPointerSwitches(); }

bool InputHandler::hasPointerSwitches() const
{
    std::vector<Switch*> found;
    m_switches->getSwitches(found, *m_currentArea, TriggerId::DWELL);
    m_switches->getSwitches(found, *m_currentArea, TriggerId::ENTERLEAVE);
    return !found.empty();
}

const std::vector<ActionId>& InputHandler::getActions() const { return m_actions; }

void InputHandler::clearActions() { m_actions.clear(); }
} // namespace Input

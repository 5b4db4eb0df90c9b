/*
 * Keeps the first mouse and joypad events of one showing of a page and answers whether later
 * events differ from them enough to count as the player's input. follow() ties the kept events to
 * a showing number, firstKept() decides when a mouse event becomes the reference, and the
 * Moved/Travelled methods compare later events with the kept ones by buttons and squared distance.
 */
#include "client/KeptInput.h"

#include "core/EventIds.h"
#include "core/Event_Joypad.h"
#include "core/Event_Mouse.h"

namespace KWEP {

namespace {

long squaredDistance(int x1, int y1, int x2, int y2)
{
    // Widened to long before subtracting, so the difference of two far-apart ints cannot overflow;
    // squaring lets callers compare with a squared threshold instead of taking a root.
    const long dx = static_cast<long>(x1) - x2;
    const long dy = static_cast<long>(y1) - y2;
    return dx * dx + dy * dy;
}

} // namespace

KeptInput::KeptInput() : m_showing(0) {}

KeptInput::~KeptInput() = default;

KeptInput::KeptInput(const KeptInput& other) : m_showing(other.m_showing) {}

void KeptInput::follow(unsigned showing)
{
    if (showing == m_showing)
        return;
    clear();
    m_showing = showing;
}

void KeptInput::follow(unsigned showing, const Place& opened)
{
    follow(showing);
    // Only fills an empty slot and never after a window move, so an opening place cannot replace a
    // reported motion or undo the drop a window move made.
    if (!m_mouse && !m_moved && opened.known)
        m_mouse = std::make_unique<EVT::Event_Mouse>(EVT::EVENT_MOUSE, opened.x, opened.y, 0, false);
}

void KeptInput::clear()
{
    m_mouse.reset();
    m_joypad.reset();
    m_moved = false;
}

bool KeptInput::firstKept(const EVT::Event_Mouse& event)
{
    if (event.fromWindow) {
        m_mouse.reset();
        m_moved = true;
        return true;
    }
    // From here m_mouse is non-null, which the callers rely on when they read it after a false
    // answer.
    if (m_mouse)
        return false;
    // A button's event carries the place the window last knew, which after
    // the window's own move is that move's target, not the device's report.
    if (!m_moved || event.button == 0)
        m_mouse = std::make_unique<EVT::Event_Mouse>(event);
    // True even when nothing was kept (a button event after a window move), so the caller skips
    // comparing and m_mouse stays null until a motion arrives.
    return true;
}

bool KeptInput::mouseMoved(const EVT::Event_Mouse& event, long maxSquared)
{
    if (firstKept(event))
        return false;
    return event.button != m_mouse->button || event.pressed != m_mouse->pressed
        || squaredDistance(event.x, event.y, m_mouse->x, m_mouse->y) > maxSquared;
}

bool KeptInput::mouseTravelled(const EVT::Event_Mouse& event, long maxSquared)
{
    if (firstKept(event))
        return false;
    return squaredDistance(event.x, event.y, m_mouse->x, m_mouse->y) > maxSquared;
}

bool KeptInput::joypadMoved(const EVT::Event_Joypad& event)
{
    if (!m_joypad) {
        m_joypad = std::make_unique<EVT::Event_Joypad>(event);
        return false;
    }
    // A squared distance of 2 or more needs both axes to move by 1 or one axis by 2: (1,1) gives
    // 2, (1,0) gives only 1 and does not count.
    if (event.number != m_joypad->number || squaredDistance(event.x, event.y, m_joypad->x, m_joypad->y) >= 2)
        return true;
    for (int i = 0; i < 4; ++i)
        if (event.buttons[i] != m_joypad->buttons[i])
            return true;
    return false;
}

bool KeptInput::joypadTravelled(const EVT::Event_Joypad& event)
{
    if (!m_joypad) {
        m_joypad = std::make_unique<EVT::Event_Joypad>(event);
        return false;
    }
    // Another joystick answers false here and does not replace the kept event.
    return event.number == m_joypad->number && squaredDistance(event.x, event.y, m_joypad->x, m_joypad->y) >= 2;
}

} // namespace KWEP

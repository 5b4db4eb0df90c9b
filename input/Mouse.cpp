/*
 * Tracks the pointer position and the held buttons from bus events; screen events keep the window
 * size up to date. In absolute mode each mouse event replaces the position. If the caller has
 * hidden the cursor, it is shown while the pointer is outside the window and hidden again when the
 * pointer comes back. In relative mode each event's offset from the window centre is added to a
 * virtual position clamped by row limits, and a set-mouse event sends the system pointer back to
 * the centre. The setParams overloads choose the mode, and they and setVisible raise the cursor
 * state at once.
 */
#include "input/Mouse.h"

#include "core/EventBus.h"
#include "core/EventIds.h"
#include "core/Event_Mouse.h"
#include "core/Event_Screen.h"
#include "core/Event_SetMouse.h"

#include <algorithm>
#include <cstdlib>

namespace Devices {
struct Mouse::Impl {
    int x = 0; // absolute: window pixels; relative: virtual, 0 at the centre
    int y = 0;
    unsigned int buttons = 0;
    bool visible = true;
    bool reported = false;  // the position came from the device, not the window
    bool autoShown = false; // the mouse showed the cursor because the pointer left
    bool invertY = false;
    std::vector<int> rowLimits; // empty: absolute mode
    int xRange = 0;
    int yRange = 0;
    // The window size used before any screen event arrives, for centring and for the outside test.
    int width = 2;
    int height = 2;

    bool isRelative() const { return !rowLimits.empty(); }

    // Showing the cursor ends any automatic show, so a later return into the window no longer
    // hides it again.
    void setVisible(bool show)
    {
        visible = show;
        if (show)
            autoShown = false;
    }

    // The queue flag chooses whether the bus queues the event; every call here except the
    // automatic show and hide passes false.
    static void raise(int warpX, int warpY, int cursorMode, bool queue)
    {
        EVT::Event_SetMouse event(EVT::EVENT_SETMOUSE, warpX, warpY, cursorMode);
        EVT::EventBus::instance()->raiseEvent(&event, queue);
    }

    void absoluteMove(int newX, int newY)
    {
        x = newX;
        y = newY;
        // The edges count as inside: in an 800-pixel-wide window x = 800 is inside and x = 801 is
        // outside.
        const bool outside = x < 0 || y < 0 || x > width || y > height;
        if (outside && !visible) {
            visible = true;
            autoShown = true;
            raise(x, y, EVT::Event_SetMouse::CURSOR_SHOW, true);
        } else if (!outside && autoShown) {
            visible = false;
            autoShown = false;
            raise(x, y, EVT::Event_SetMouse::CURSOR_HIDE, true);
        }
    }

    // Returns whether the pointer moved off the centre.
    bool relativeMove(int eventX, int eventY)
    {
        // Each report is where the pointer went after being sent back to the centre, so its offset
        // from the centre is the motion. In an 800x600 window a report at (410, 295) adds (10,
        // -5).
        const int dx = eventX - width / 2;
        const int dy = eventY - height / 2;
        // No motion: returning false means no new warp is raised.
        if (dx == 0 && dy == 0)
            return false;
        x += dx;
        y += dy;
        // y is clamped first because it picks the row. With rowLimits {5, 4, 2}, yRange is 2, so y
        // = -7 becomes -2, and x is then held within plus or minus 2.
        if (std::abs(y) > yRange)
            y = y > 0 ? yRange : -yRange;
        const int limit = rowLimits[static_cast<size_t>(std::abs(y))];
        if (std::abs(x) > limit)
            x = x > 0 ? limit : -limit;
        return true;
    }
};

Mouse::Mouse() : m_impl(new Impl)
{
    EVT::EventBus* bus = EVT::EventBus::instance();
    bus->addConsumer(EVT::EVENT_MOUSE, this);
    bus->addConsumer(EVT::EVENT_ENTERLEAVE, this);
    bus->addConsumer(EVT::EVENT_SCREEN, this);
}

Mouse::~Mouse() = default;

void Mouse::handleEvent(EVT::I_Event* event)
{
    // A size change only updates width and height; the position stays as it is and nothing is
    // raised.
    if (const EVT::Event_Screen* screen = EVT::eventCast<EVT::Event_Screen>(event)) {
        m_impl->width = screen->width;
        m_impl->height = screen->height;
    } else if (const EVT::Event_Mouse* mouse = EVT::eventCast<EVT::Event_Mouse>(event)) {
        mouseEvent(mouse);
    }
}

void Mouse::mouseEvent(const EVT::Event_Mouse* event)
{
    // A button's event carries the place the window last knew, which after
    // the window's own move is that move's target: only a motion reports.
    if (event->fromWindow)
        m_impl->reported = false;
    else if (event->button == 0)
        m_impl->reported = true;
    // The event's button is one mask bit, or 0 for a plain motion, and 0 leaves the mask
    // unchanged.
    if (event->pressed)
        m_impl->buttons |= static_cast<unsigned int>(event->button);
    else
        m_impl->buttons &= ~static_cast<unsigned int>(event->button);

    // Button events pass through the move as well, so in relative mode a press reported away from
    // the centre also counts as motion.
    if (!m_impl->isRelative())
        m_impl->absoluteMove(event->x, event->y);
    else if (m_impl->relativeMove(event->x, event->y))
        raiseSetMouseEvent(false); // back to the centre
}

void Mouse::setParams(bool visible, bool invertY, int width, int height)
{
    m_impl->invertY = invertY;
    // Emptying the row limits selects absolute mode. The position is not reset, so it keeps its
    // last value until the next mouse event.
    m_impl->rowLimits.clear();
    m_impl->xRange = 0;
    m_impl->yRange = 0;
    if (width != 0)
        m_impl->width = width;
    if (height != 0)
        m_impl->height = height;
    m_impl->setVisible(visible);
    raiseSetMouseEvent(true);
}

void Mouse::setParams(bool visible, bool invertY, const std::vector<int>& rowLimits)
{
    m_impl->invertY = invertY;
    m_impl->rowLimits = rowLimits;
    // rowLimits {3, 5, 4} gives xRange 5 (the widest row) and yRange 2 (rows for |y| from 0 to 2);
    // the position starts again at the virtual centre.
    m_impl->xRange = rowLimits.empty() ? 0 : *std::max_element(rowLimits.begin(), rowLimits.end());
    m_impl->yRange = rowLimits.empty() ? 0 : static_cast<int>(rowLimits.size()) - 1;
    m_impl->x = 0;
    m_impl->y = 0;
    m_impl->setVisible(visible);
    raiseSetMouseEvent(true);
}

void Mouse::setVisible(bool visible)
{
    m_impl->setVisible(visible);
    raiseSetMouseEvent(true);
}

// Neither x nor y changes here; the stored position changes only when a later mouse event reports
// the new place.
void Mouse::warpPosition(int x, int y) { Impl::raise(x, y, EVT::Event_SetMouse::CURSOR_KEEP, false); }

void Mouse::raiseSetMouseEvent(bool includeCursorState) const
{
    const int centreX = m_impl->width / 2;
    const int centreY = m_impl->height / 2;
    // Absolute mode passes -1 for both warp coordinates unless the cursor is being hidden;
    // relative mode always passes the centre.
    int warpX = m_impl->isRelative() ? centreX : -1;
    int warpY = m_impl->isRelative() ? centreY : -1;
    // Without includeCursorState the mode is CURSOR_KEEP, which is what each relative motion uses.
    int mode = EVT::Event_SetMouse::CURSOR_KEEP;
    if (includeCursorState) {
        mode = m_impl->visible ? EVT::Event_SetMouse::CURSOR_SHOW : EVT::Event_SetMouse::CURSOR_HIDE;
        if (mode == EVT::Event_SetMouse::CURSOR_HIDE) {
            // Hiding the cursor also centres the pointer.
            warpX = centreX;
            warpY = centreY;
        }
    }
    Impl::raise(warpX, warpY, mode, false);
}

float Mouse::getRelativeX() const
{
    // In relative mode a virtual x of -5 with xRange 5 gives -1. In absolute mode x = 600 in an
    // 800-pixel-wide window gives (600 - 400) / 400 = 0.5.
    if (m_impl->isRelative())
        return m_impl->xRange == 0 ? 0.0f : static_cast<float>(m_impl->x) / m_impl->xRange;
    const int half = m_impl->width / 2;
    return half == 0 ? 0.0f : static_cast<float>(m_impl->x - half) / half;
}

float Mouse::getRelativeY() const
{
    float value = 0.0f;
    if (m_impl->isRelative()) {
        value = m_impl->yRange == 0 ? 0.0f : static_cast<float>(m_impl->y) / m_impl->yRange;
    } else {
        const int half = m_impl->height / 2;
        value = half == 0 ? 0.0f : static_cast<float>(m_impl->y - half) / half;
    }
    // Window and virtual y both grow downward, so the sign is flipped to make up positive; invertY
    // keeps the raw sign.
    return m_impl->invertY ? value : -value;
}

int Mouse::getX() const { return m_impl->x; }
int Mouse::getY() const { return m_impl->y; }
unsigned int Mouse::getButtons() const { return m_impl->buttons; }
bool Mouse::isVisible() const { return m_impl->visible; }
bool Mouse::isReported() const { return m_impl->reported; }
} // namespace Devices

/*
 * Remembers, for one showing of a page, which keys, mouse buttons and joypad buttons went down
 * while that page was shown, so that a release answers true only when its own press was seen
 * there. follow and clear wipe all three records at once, and heedPresses decides whether the
 * presses that come next are noted at all.
 */
#include "client/PagePresses.h"

#include "core/Event_Joypad.h"
#include "core/Event_Key.h"
#include "core/Event_Mouse.h"

namespace KWEP {

PagePresses::PagePresses() : m_mouseButtons(0), m_showing(0), m_heed(true) {}

void PagePresses::follow(unsigned showing)
{
    // A call with the same showing keeps what was seen.
    if (showing == m_showing)
        return;
    clear();
    m_showing = showing;
}

void PagePresses::heedPresses(bool heed) { m_heed = heed; }

void PagePresses::clear()
{
    m_keys.reset();
    m_mouseButtons = 0;
    m_pads.clear();
}

bool PagePresses::keyReleased(const EVT::Event_Key& event)
{
    if (event.pressed) {
        // The bit takes the heed flag, so a repeated press that comes while presses are not heeded
        // also wipes an earlier noted press, and its release then answers false.
        m_keys.set(event.key, m_heed);
        return false;
    }
    const bool pressedHere = m_keys.test(event.key);
    m_keys.reset(event.key);
    return pressedHere;
}

bool PagePresses::mouseReleased(const EVT::Event_Mouse& event)
{
    if (event.button == 0)
        return false;
    if (event.pressed) {
        // The button is a mask bit: a heeded press sets it, and an unheeded one clears it.
        m_mouseButtons = m_heed ? m_mouseButtons | event.button : m_mouseButtons & ~event.button;
        return false;
    }
    const bool pressedHere = (m_mouseButtons & event.button) != 0;
    m_mouseButtons &= ~event.button;
    return pressedHere;
}

bool PagePresses::joypadReleased(const EVT::Event_Joypad& event)
{
    const auto found = m_pads.find(event.number);
    // A joystick's first event is only its reference. A button already held then, for example the
    // one that opened the page, starts with pressedHere false, so its release never counts.
    if (found == m_pads.end()) {
        Pad& pad = m_pads[event.number];
        for (int i = 0; i < 4; ++i) {
            pad.down[i] = event.buttons[i];
            pad.pressedHere[i] = false;
        }
        return false;
    }
    Pad& pad = found->second;
    bool released = false;
    for (int i = 0; i < 4; ++i) {
        // Only a button going down after the reference is noted, and only while presses are
        // heeded; a button that is up loses its noted press.
        if (event.buttons[i] && !pad.down[i])
            pad.pressedHere[i] = m_heed;
        else if (!event.buttons[i] && pad.down[i] && pad.pressedHere[i])
            released = true;
        if (!event.buttons[i])
            pad.pressedHere[i] = false;
        pad.down[i] = event.buttons[i];
    }
    return released;
}

} // namespace KWEP

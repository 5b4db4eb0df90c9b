/*
 * Builds both name tables once, when instance() is first called, in a function-local static. Every
 * lookup returns a reference into those tables or to a shared empty string, so the returned names
 * stay valid for the life of the process.
 */
#include "input/KeyboardStrings.h"

#include "core/Conversions.h"

namespace Devices {
KeyboardStrings* KeyboardStrings::instance()
{
    static KeyboardStrings l_instance;
    return &l_instance;
}

KeyboardStrings::KeyboardStrings()
{
    // Masks follow the bits MOD_SHIFT 1, MOD_ALT 2 and MOD_CTRL 4, and each name lists the larger
    // bits first: 5 is CTRL (4) plus SHIFT (1), giving CTRL+SHIFT. Mask 0 has no entry.
    m_modifierNames[Keyboard::Modifiers(1)] = "SHIFT";
    m_modifierNames[Keyboard::Modifiers(2)] = "ALT";
    m_modifierNames[Keyboard::Modifiers(3)] = "ALT+SHIFT";
    m_modifierNames[Keyboard::Modifiers(4)] = "CTRL";
    m_modifierNames[Keyboard::Modifiers(5)] = "CTRL+SHIFT";
    m_modifierNames[Keyboard::Modifiers(6)] = "CTRL+ALT";
    m_modifierNames[Keyboard::Modifiers(7)] = "CTRL+ALT+SHIFT";

    // Printable characters (32 to 126) name themselves; every other code is its
    // number in hexadecimal.
    for (int code = 0; code < 256; ++code) {
        if (code >= 32 && code <= 126)
            m_keyNames[code] = std::string(1, static_cast<char>(code));
        else
            m_keyNames[code] = Util::numToStr(code, 16, 0);
    }

    // Indexed by key code; the loop below starts at 1, so slot 0 is never read and KEY_NONE keeps
    // the name the loop above gave it, while codes 1 to 13 get these names instead.
    static const char* const l_special[] = {nullptr, "SHIFT", "ALT", "CTRL",   "LEFT",    "RIGHT",   "UP",
                                            "DOWN",  "HOME",  "END", "INSERT", "PAGE UP", "PAGE DN", "RETURN"};
    for (int code = 1; code <= Keyboard::KEY_RETURN; ++code)
        m_keyNames[code] = l_special[code];
    m_keyNames[Keyboard::KEY_ESC] = "ESC";
    m_keyNames[Keyboard::KEY_SPACE] = "SPACE";

    static const char* const l_keypad[] = {"KP0", "KP1", "KP2", "KP3", "KP4", "KP5", "KP6", "KP7",   "KP8",
                                           "KP9", "KP/", "KP*", "KP-", "KP+", "KP.", "KP=", "KP RET"};
    // The keypad codes run from 128 to 144, seventeen codes for the seventeen names, so code minus
    // KEY_KP0 runs from 0 to 16.
    for (int code = Keyboard::KEY_KP0; code <= Keyboard::KEY_KP_ENTER; ++code)
        m_keyNames[code] = l_keypad[code - Keyboard::KEY_KP0];
}

const std::string& KeyboardStrings::get(Keyboard::Modifiers mods) const
{
    static const std::string l_blank;
    std::map<Keyboard::Modifiers, std::string>::const_iterator it = m_modifierNames.find(mods);
    // find, unlike operator[], adds nothing to the map, so an unknown mask gives the shared empty
    // string.
    return it == m_modifierNames.end() ? l_blank : it->second;
}

// Any unsigned char indexes the 256-entry table, so this lookup always finds a name.
const std::string& KeyboardStrings::get(unsigned char key) const { return m_keyNames[key]; }

std::string KeyboardStrings::get(unsigned char key, unsigned int mods) const
{
    if (mods == 0)
        return get(key);
    // Key 'a' with mask 4 gives "CTRL a".
    return get(static_cast<Keyboard::Modifiers>(mods)) + " " + get(key);
}
} // namespace Devices

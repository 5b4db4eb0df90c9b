/*
 * Holds the menu's option handlers. Each one turns the chosen item's index or text into a value
 * and writes it through the game config's pointer for one key. It raises a config-change event
 * only when that write happened. Text-valued options are parsed by strToNum or lastWordNumber, and
 * profile paths join the stored FileInfo parts. offerSizeInForce rebuilds the offered window sizes
 * from the allowed list on every call, so setResolutions must come first for those sizes to
 * appear.
 */
#include "client/I_MenuItemChosen.h"

#include <algorithm>

#include <cstddef>
#include <limits>
#include <vector>

#include "client/Config.h"
#include "core/Conversions.h"
#include "core/EventBus.h"
#include "core/EventIds.h"
#include "core/Event_ConfigChange.h"
#include "shell/I_Config.h"
#include "shell/I_Game.h"
#include "shell/I_WindowApp.h"
#include "shell/OptionKey.h"

namespace Menu {

namespace {

Game::I_Config* options()
{
    // Null when there is no game instance; every handler checks for this, so choosing an item
    // without a game changes nothing.
    Game::I_Game* game = Game::I_Game::instance();
    return game != nullptr ? game->getConfig() : nullptr;
}

// The last blank-separated word of the text as a whole number. False when
// there is no word or the word does not start with a number that fits T.
template <typename T>
bool lastWordNumber(const std::string& text, T& value)
{
    std::vector<std::string> words;
    if (Util::splitString(text, " ", words, false) == 0)
        return false;
    // Two different defaults tell a number from a failed read, since every
    // value of T is a number some text can hold.
    const T first = Util::strToNum<T>(words.back(), 10, T(0));
    const T second = Util::strToNum<T>(words.back(), 10, T(1));
    // For "Volume 75", both reads give 75, so 75 is taken. For "Volume high", the reads give 0 and
    // 1, so the text is rejected.
    if (first != second)
        return false;
    value = first;
    return true;
}

// Stores the value through the key's pointer; false when the key is missing.
template <typename T>
bool store(T* target, const T& value)
{
    if (target == nullptr)
        return false;
    *target = value;
    return true;
}

// Stores the last word's number; false, storing nothing, when the key is
// missing or the text holds no number.
template <typename T>
bool storeLastWord(T* target, const std::string& text)
{
    T value = T(0);
    // Short-circuit: store runs only after a number was read, so the target is left untouched on
    // bad text.
    return lastWordNumber(text, value) && store(target, value);
}

} // namespace

I_MenuItemChosen::I_MenuItemChosen() = default;

void I_MenuItemChosen::choseSmooth(const std::string&, int index) { setBool(Game::OPTION_SMOOTH, index); }
void I_MenuItemChosen::choseFullscreen(const std::string&, int index) { setBool(Game::OPTION_FULLSCREEN, index); }
void I_MenuItemChosen::choseVSync(const std::string&, int index) { setBool(Game::OPTION_VSYNC, index); }
void I_MenuItemChosen::choseEnableSfx(const std::string&, int index) { setBool(Game::OPTION_EFFECTS_ON, index); }
void I_MenuItemChosen::choseEnableMusic(const std::string&, int index) { setBool(Game::OPTION_MUSIC_ON, index); }
void I_MenuItemChosen::choseReverseY(const std::string&, int index) { setBool(Game::OPTION_REVERSE_Y, index); }
void I_MenuItemChosen::choseFieldOfView(const std::string& text, int)
{
    // A value outside MIN_FOV..MAX_FOV is dropped silently with no event; text with no number
    // reads as 0 and is checked the same way.
    setFloat(Game::OPTION_PLAY_FOV, text, KWEP::MIN_FOV, KWEP::MAX_FOV);
}

void I_MenuItemChosen::choseTilt(const std::string& text, int)
{
    // The full float range means every parse result is stored, including the 0 that text without a
    // number gives.
    setFloat(Game::OPTION_TILT, text, -std::numeric_limits<float>::max(), std::numeric_limits<float>::max());
}
void I_MenuItemChosen::choseMusicVol(const std::string& text, int) { setVolume(Game::OPTION_MUSIC_VOLUME, text); }
void I_MenuItemChosen::choseSfxVol(const std::string& text, int) { setVolume(Game::OPTION_EFFECTS_VOLUME, text); }

void I_MenuItemChosen::choseAutoPause(const std::string& text, int)
{
    Game::I_Config* config = options();
    // Stored as an int, with no range check.
    if (config != nullptr && storeLastWord(config->getIntPtr(Game::OPTION_AUTO_PAUSE), text))
        changedConfig(Game::OPTION_AUTO_PAUSE);
}

void I_MenuItemChosen::choseMenuInput(const std::string& text, int)
{
    setString(Game::OPTION_MENU_PROFILE, m_menuInput, text);
}

void I_MenuItemChosen::choseGameInput(const std::string& text, int)
{
    setString(Game::OPTION_GAME_PROFILE, m_gameInput, text);
}

void I_MenuItemChosen::choseResolution(const std::string&, int index)
{
    Game::I_Game* game = Game::I_Game::instance();
    // The sign is checked before the cast to size_t, so a negative index cannot wrap to a huge one
    // and pass the size test.
    if (index < 0 || static_cast<std::size_t>(index) >= m_resolutions.size() || game == nullptr
        || game->getWindowApp() == nullptr)
        return;
    // No event is raised here.
    game->getWindowApp()->setSize(m_resolutions[index]);
}

void I_MenuItemChosen::setResolutions(const Resolutions& resolutions)
{
    m_allowed = resolutions;
    m_resolutions = resolutions;
}

void I_MenuItemChosen::offerSizeInForce(int width, int height)
{
    // Restoring the allowed list first keeps a size offered by an earlier call from lingering.
    m_resolutions = m_allowed;
    const std::pair<int, int> inForce(width, height);
    // A non-positive size, or one already listed, leaves the offered list equal to the allowed
    // one.
    if (width < 1 || height < 1
        || std::find(m_resolutions.begin(), m_resolutions.end(), inForce) != m_resolutions.end())
        return;
    Resolutions::iterator at = m_resolutions.begin();
    // Pairs compare by width, then height. With allowed (800,600),(1280,720) and in force
    // (1024,768), the loop passes (800,600) and stops at (1280,720), so the new size goes between
    // them.
    while (at != m_resolutions.end() && *at < inForce)
        ++at;
    m_resolutions.insert(at, inForce);
}

const I_MenuItemChosen::Resolutions& I_MenuItemChosen::getResolutions() const { return m_resolutions; }

void I_MenuItemChosen::setMenuInputFileInfo(const std::string& directory, const std::string& prefix,
                                            const std::string& suffix)
{
    m_menuInput = FileInfo{directory, prefix, suffix};
}

void I_MenuItemChosen::setGameInputFileInfo(const std::string& directory, const std::string& prefix,
                                            const std::string& suffix)
{
    m_gameInput = FileInfo{directory, prefix, suffix};
}

void I_MenuItemChosen::changedConfig(int key) const
{
    // The event lives on the stack; that is enough because delivery finishes before raiseEvent
    // returns.
    EVT::Event_ConfigChange event(EVT::EVENT_CONFIGCHANGE, key);
    EVT::EventBus::instance()->raiseEvent(&event, false);
}

void I_MenuItemChosen::setBool(int key, int index) const
{
    Game::I_Config* config = options();
    // Index 0 stores false; any other index, negative ones included, stores true.
    if (config != nullptr && store(config->getBoolPtr(key), index != 0))
        changedConfig(key);
}

void I_MenuItemChosen::setFloat(int key, const std::string& text, float low, float high) const
{
    Game::I_Config* config = options();
    // Parsed with 0 as the default, so text with no leading number becomes 0 before the range
    // test.
    const float value = Util::strToNum<float>(text, 10, 0.0f);
    if (value < low || value > high)
        return;
    if (config != nullptr && store(config->getFloatPtr(key), value))
        changedConfig(key);
}

void I_MenuItemChosen::setVolume(int key, const std::string& text) const
{
    Game::I_Config* config = options();
    // The volume is stored as read, with no clamp to 0..100.
    if (config != nullptr && storeLastWord(config->getUIntPtr(key), text))
        changedConfig(key);
}

void I_MenuItemChosen::setString(int key, const FileInfo& info, const std::string& text) const
{
    Game::I_Config* config = options();
    // With directory "input", prefix "menu_", text "pad" and suffix ".cfg", the path is
    // "input/menu_pad.cfg". An unset FileInfo yields "/" followed by the text alone.
    const std::string path = info.directory + "/" + info.prefix + text + info.suffix;
    if (config != nullptr && store(config->getStringPtr(key), path))
        changedConfig(key);
}

} // namespace Menu

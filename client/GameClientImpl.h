#ifndef KWEP_GAMECLIENTIMPL_H
#define KWEP_GAMECLIENTIMPL_H

#include <climits>
#include <memory>
#include <string>
#include <vector>

#include "client/CarrotRecord.h"
#include "client/GameClient.h"
#include "client/PageState.h"

namespace Game {
class CameraItem;
}
namespace Menu {
class I_MenuItemChosen;
}
namespace RNG {
class I_Random;
}
namespace Stuff {
class Spurt;
}
namespace Text3D {
class Font;
class TextRenderer;
} // namespace Text3D

namespace KWEP {

class CarrotCamera;
class ClientMenus;
class InputEventManager;
class SoundManager;
class rglScreenAreaRenderer;

// Sums and products of score values can pass the int range when a key does
// not read (it then counts as the smallest int): they stop at its ends.
inline int clampToInt(long long value)
{
    return value < INT_MIN ? INT_MIN : value > INT_MAX ? INT_MAX : static_cast<int>(value);
}

// What the game client owns; every part is null while it does not exist.
// The shutdown deletes the parts one by one (deleteParts), with steps
// between some of them; the parts are declared in the reverse of that order,
// so that destroying the record takes down whatever is left in the same order.
struct GameClient::Impl {
    Impl();
    ~Impl();
    Impl(const Impl&) = delete;
    Impl& operator=(const Impl&) = delete;

    int score = 0;
    int highScore = 0;
    int highScoreRead = 0;      // what the high-score file held at the start
    bool keepScoreFile = false; // the high-score file did not read: never write it
    int level = 0;
    bool levelCleared = false; // the snowman of this level is already down
    CarrotRecord carrot;       // what the carrot did in this level, for the end page
    PageState pages;
    bool started = false;                      // the start-up succeeded: the shutdown may keep the high score
    std::pair<int, int> largestWindow{0, 0};   // the screen's largest size; {0, 0} while unknown
    bool menuInputPending = false;             // the menu profile changed while menus were shown
    bool soundPending = false;                 // the sound manager waits for the output's opening
    std::vector<std::string> unreadTextsNamed; // text pages' files already named as giving no text

    // The phrase generator's own random source: apart from the game root's,
    // whose draws place the snowmen, and from the C library's, which every
    // caller in the process shares.
    std::unique_ptr<RNG::I_Random> phraseRandom;
    std::unique_ptr<Stuff::Spurt> spurter;
    std::unique_ptr<InputConfig> gameProfile;
    std::unique_ptr<InputConfig> menuProfile;
    std::unique_ptr<InputEventManager> levelInput;
    std::unique_ptr<CarrotCamera> mapCamera;
    std::unique_ptr<Game::CameraItem> mainCamera;
    std::unique_ptr<rglScreenAreaRenderer> areaRenderer;
    std::vector<std::unique_ptr<Input::InputController>> controllers; // indexed by slot; slot 0 unused
    std::unique_ptr<Text3D::TextRenderer> pageText;
    std::string endPageWhole; // the end page's text once it takes presses
    std::unique_ptr<SoundManager> sound;
    // The menus and the level's texts are made of its letters.
    std::unique_ptr<Text3D::Font> font;
    // The menus hold callbacks to it.
    std::unique_ptr<Menu::I_MenuItemChosen> chooser;
    std::unique_ptr<ClientMenus> menus;
    std::unique_ptr<ClientFSM> fsm;
};

} // namespace KWEP

#endif

// HOW TO PLAY against the shipped input profiles: every area, switch and
// action the help text names for a kind of input is there in the profile that
// kind of input uses, at the edge of the screen the text puts it.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <fstream>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "client/ClientMenus.h"
#include "client/MenuBand.h"
#include "client/MenuLayout.h"
#include "core/Info.h"
#include "core/TextFile.h"
#include "core/TextSerializer.h"
#include "input/CreateSicFiles.h"
#include "input/InputController.h"
#include "input/Keyboard.h"
#include "input/Mouse.h"
#include "input/ScreenArea.h"
#include "input/Switch.h"
#include "input/TriggerId.h"

namespace {

// Every path the tests open is joined to this root, which the macro FRELMORY_SOURCE_DIR gives; a
// build that does not define it does not compile this file.
const std::string SOURCE = FRELMORY_SOURCE_DIR;

// Actions of the shipped profiles.
const int PAUSE = 3, DOWN = 24, UP = 25, BACK = 26, SELECT = 27, GRAB = 37, RELEASE = 38;
// Icons of the area renderer.
const int ICON_ANY = -1, ICON_DOWN = 1, ICON_UP = 3, ICON_FRAME = 6;

// Where an area lies, in percent of the screen from its top left corner.
typedef std::function<bool(const Input::ScreenArea&)> Place;
// The area's vertical middle in percent: its top offset plus half its height, so an area 80 from
// the top and 20 high has its middle at 90.
float middleY(const Input::ScreenArea& a) { return a.getPercentOffsetFromTop() + a.getPercentHeight() / 2; }
// The horizontal middle the same way: 40 from the left and 20 wide gives 50.
float middleX(const Input::ScreenArea& a) { return a.getPercentOffsetFromLeft() + a.getPercentWidth() / 2; }
// Counts as on the right edge when the area reaches within 5 percent of it: 90 from the left and 6
// wide reaches 96 and counts, 4 wide reaches 94 and does not.
bool rightEdge(const Input::ScreenArea& a) { return a.getPercentOffsetFromLeft() + a.getPercentWidth() >= 95; }
// Only the left offset matters here, so a full-width area also starts on the left edge; the places
// below exclude that case where they need to.
bool leftEdge(const Input::ScreenArea& a) { return a.getPercentOffsetFromLeft() <= 5; }
// The bottom edge the same way as the right: the area's top offset plus its height must reach 95.
bool bottomEdge(const Input::ScreenArea& a) { return a.getPercentOffsetFromTop() + a.getPercentHeight() >= 95; }

// For claims where the area's place does not matter; holds still needs the switch to have an area,
// since a switch without one never matches.
const Place anywhere = [](const Input::ScreenArea&) { return true; };
// The right edge split in thirds by the area's middle: below 66 from the top is the lower third,
// so a middle of 70 counts and one of 60 does not.
const Place rightBottom = [](const Input::ScreenArea& a) { return rightEdge(a) && middleY(a) > 66; };
// The upper third of the right edge: the middle must be above 33 percent from the top.
const Place rightTop = [](const Input::ScreenArea& a) { return rightEdge(a) && middleY(a) < 33; };
// The middle third takes both boundaries, so a middle of exactly 33 or 66 is the middle, never top
// or bottom.
const Place rightMiddle = [](const Input::ScreenArea& a) {
    return rightEdge(a) && middleY(a) >= 33 && middleY(a) <= 66;
};
// Reaching the right edge too rules an area out, so a strip across the whole width is not a left
// side.
const Place leftSide = [](const Input::ScreenArea& a) { return leftEdge(a) && !rightEdge(a); };
// A left-side area whose middle lies in the lower half of the screen.
const Place leftLower = [](const Input::ScreenArea& a) { return leftSide(a) && middleY(a) > 50; };
// A corner on the left: the bottom edge and a left side that does not also reach the right.
const Place bottomLeftCorner = [](const Input::ScreenArea& a) { return bottomEdge(a) && leftSide(a); };
// Starting on the left edge rules the area out, so a strip across the whole bottom is not the
// right corner.
const Place bottomRightCorner = [](const Input::ScreenArea& a) {
    return bottomEdge(a) && rightEdge(a) && !leftEdge(a);
};
// The middle of the bottom edge: the area's horizontal middle strictly between 40 and 60, touching
// neither side edge.
const Place bottomMiddle = [](const Input::ScreenArea& a) {
    return bottomEdge(a) && middleX(a) > 40 && middleX(a) < 60 && !leftEdge(a) && !rightEdge(a);
};
// Only the left offset is tested, so an area starting at 70 counts whatever its width.
const Place rightOfLines = [](const Input::ScreenArea& a) { return a.getPercentOffsetFromLeft() >= 70; };
// Right of the lines and low: the area's middle more than 75 percent from the top.
const Place bottomRight = [](const Input::ScreenArea& a) { return rightOfLines(a) && middleY(a) > 75; };

// Which of a switch's actions answers: its press, its release (a short
// press), or a hold.
enum Answer { ON_PRESS, ON_RELEASE, ON_HOLD };

// One thing the help says a kind of input does.
struct Claim {
    // Looked for as a plain substring of the input's part of the help, so it must match the help's
    // text letter for letter.
    const char* words;   // as the help's part for that input says it
    const char* profile; // the shipped profile, under data/Config/Input/
    const char* key;     // the profile's key naming the file of areas and switches
    // The type the switch's trigger must have; dwell and enter-leave triggers carry no code, so
    // their claims use 0.
    Input::TriggerId::TriggerType trigger;
    int code; // the key, mouse button or joypad flag; 0 for any
    // Chooses which of the switch's three action ids is compared with action.
    Answer answer;
    // One of the action constants above, compared with the id the chosen answer gives.
    int action;
    // Tested on the area the switch is tied to.
    Place place;
    // ICON_ANY skips the icon test; any other value must equal the area's icon id.
    int icon;
};

// Reads the field that belongs to the trigger's type; any other type gives 0, which holds never
// compares, since it skips the code test whenever the claim's code is 0.
int codeOf(const Input::TriggerId& trigger)
{
    switch (trigger.getType()) {
    case Input::TriggerId::KEY:
        return trigger.getKey();
    case Input::TriggerId::MOUSE:
        return trigger.getMouseButton();
    case Input::TriggerId::JPAD:
        return trigger.getJPadFlag();
    default:
        return 0;
    }
}

// A press answer reads the press action, a release the release action, and a hold the hold-press
// action.
int actionOf(const Input::Switch& sw, Answer answer)
{
    if (answer == ON_PRESS)
        return sw.getPressActionId().getId();
    return (answer == ON_RELEASE ? sw.getReleaseActionId() : sw.getHoldPressActionId()).getId();
}

// Reads the profile's configuration only to find the path under the key, then fills a fresh
// controller from that file; null means the file did not open or did not deserialize.
std::unique_ptr<Input::InputController> load(const std::string& profile, const std::string& key)
{
    CFG::Info info(SOURCE + "/data/Config/Input/" + profile, nullptr);
    std::unique_ptr<Input::InputController> controller(new Input::InputController(1, nullptr));
    // The key's value is a path relative to the source root.
    std::fstream stream(SOURCE + "/" + info.get(key), std::ios::in);
    Util::TextSerializer serializer(stream);
    // The open check comes first, so deserialize is never called on a stream that did not open.
    if (!stream.is_open() || !controller->deserialize(&serializer))
        return nullptr;
    return controller;
}

// True when at least one switch meets every part of the claim at once: trigger type, code, action,
// place and icon.
bool holds(const Input::InputController& controller, const Claim& claim)
{
    // Switch numbers start at 1 and the search ends at the first number getSwitch answers with
    // null, so a gap in the numbering hides every switch after it.
    for (unsigned int n = 1; const Input::Switch* sw = controller.getSwitch(n); ++n) {
        const Input::TriggerId& trigger = sw->getTriggerId();
        // A switch whose area id finds no area is passed over, even for a claim with the place
        // anywhere.
        const Input::ScreenArea* area = controller.getArea(static_cast<unsigned int>(sw->getTriggerAreaId()));
        // A claim code of 0 accepts any key, button or flag.
        if (area && trigger.getType() == claim.trigger && (claim.code == 0 || codeOf(trigger) == claim.code)
            && actionOf(*sw, claim.answer) == claim.action && claim.place(*area)
            && (claim.icon == ICON_ANY || area->getIconId() == claim.icon))
            return true;
    }
    // No switch matched; the test reports that the profile does not do it.
    return false;
}

// The help's part that starts with the words, up to the next part (a
// paragraph that begins a page with <NP>), "" when there is none.
std::string part(const std::string& help, const std::string& start)
{
    // The words must follow a newline and "<NP> " exactly; the callers put a newline before the
    // whole help so that a part on its first line is found as well.
    std::string::size_type at = help.find("\n<NP> " + start);
    if (at == std::string::npos)
        return "";
    // Skips the newline, "<NP>" and the space, 6 characters, so the part starts at its own words.
    at += 6;
    // The next part's marker ends this one; with none left, the part runs to the end of the help.
    const std::string::size_type end = help.find("\n<NP>", at);
    return help.substr(at, end == std::string::npos ? std::string::npos : end - at);
}

// The letters of the longest line and the number of lines.
void measure(const std::string& lines, std::size_t& widest, std::size_t& count)
{
    // Both results are reset, so callers need not clear them.
    widest = count = 0;
    // Each pass measures one line; an empty text counts as one line of width 0, and a text ending
    // in a newline gains an empty last line.
    for (std::size_t at = 0; at <= lines.size(); ++count) {
        // The last line has no newline, so a failed find is cut to the text's end: for "ab\ncde"
        // the passes give widths 2 and 3, and at then passes the end, giving widest 3 and count 2.
        const std::size_t end = std::min(lines.find('\n', at), lines.size());
        widest = std::max(widest, end - at);
        at = end + 1;
    }
}

} // namespace

// For each kind of input the test finds the help's part, checks each claim's words are in that
// part, and then loads the claimed profile file and looks for a switch that does it.
TEST(ShippedHelp, EveryInputTheHelpDescribesWorksAsItSaysInItsShippedProfile)
{
    using Input::TriggerId;
    // Key codes and mouse buttons come from the device classes, so the claims compare with what
    // the profiles' triggers return.
    const int SPACE = Devices::Keyboard::KEY_SPACE, ESC = Devices::Keyboard::KEY_ESC;
    const int LEFT = Devices::Mouse::MB_LEFT, RIGHT = Devices::Mouse::MB_RIGHT;
    // Menu and play profiles are named apart: a switch with a pointer plays with its own file but
    // uses the one-switch menu profile.
    const char* const STANDARD_MENUS = "KWEP_MENU_INPUT_STANDARD.cfg";
    const char* const STANDARD_PLAY = "KWEP_GAME_INPUT_STANDARD.cfg";
    const char* const SWITCH_MENUS = "KWEP_MENU_INPUT_ONESWITCH.cfg";
    const char* const SWITCH_PLAY = "KWEP_GAME_INPUT_ONESWITCH.cfg";
    const char* const POINTER_PLAY = "KWEP_GAME_INPUT_SWITCHPOINTER.cfg";
    const char* const HEAD_MENUS = "KWEP_MENU_INPUT_HEADTRACKER.cfg";
    const char* const HEAD_PLAY = "KWEP_GAME_INPUT_HEADTRACKER.cfg";
    const struct {
        const char* input; // how the help's part starts
        std::vector<Claim> claims;
    } inputs[] = {
        {"With keys:",
         {{"Enter or the space bar chooses", STANDARD_MENUS, "MENU_INPUT_FILE", TriggerId::KEY, SPACE, ON_PRESS,
           SELECT, anywhere, ICON_ANY},
          {"In play, Esc pauses", STANDARD_PLAY, "GAME_INPUT_FILE", TriggerId::KEY, ESC, ON_PRESS, PAUSE, anywhere,
           ICON_ANY}}},
        {"With a joypad:",
         {{"the pad moves the band up and down", STANDARD_MENUS, "MENU_INPUT_FILE", TriggerId::JPAD,
           TriggerId::JPAD_DOWN, ON_PRESS, DOWN, anywhere, ICON_ANY},
          {"the pad moves the band up and down", STANDARD_MENUS, "MENU_INPUT_FILE", TriggerId::JPAD,
           TriggerId::JPAD_UP, ON_PRESS, UP, anywhere, ICON_ANY},
          {"button 1 chooses", STANDARD_MENUS, "MENU_INPUT_FILE", TriggerId::JPAD, TriggerId::JPAD_BUTTON1,
           ON_PRESS, SELECT, anywhere, ICON_ANY},
          {"button 1 chooses", STANDARD_MENUS, "TPAGE_INPUT_FILE", TriggerId::JPAD, TriggerId::JPAD_BUTTON1,
           ON_PRESS, SELECT, anywhere, ICON_ANY},
          {"button 1 is the switch: it takes the carrot", SWITCH_PLAY, "GAME_INPUT_FILE", TriggerId::JPAD,
           TriggerId::JPAD_BUTTON1, ON_PRESS, GRAB, anywhere, ICON_ANY},
          {"and lets it go as the space bar does", SWITCH_PLAY, "GAME_INPUT_FILE", TriggerId::JPAD,
           TriggerId::JPAD_BUTTON1, ON_RELEASE, RELEASE, anywhere, ICON_ANY},
          {"Esc on the keyboard pauses", SWITCH_PLAY, "GAME_INPUT_FILE", TriggerId::KEY, ESC, ON_PRESS, PAUSE,
           anywhere, ICON_ANY}}},
        {"With a mouse:",
         {{"click the arrows right of the lines to move the band down or up", STANDARD_MENUS, "MENU_INPUT_FILE",
           TriggerId::MOUSE, LEFT, ON_PRESS, DOWN, rightOfLines, ICON_DOWN},
          {"click the arrows right of the lines to move the band down or up", STANDARD_MENUS, "MENU_INPUT_FILE",
           TriggerId::MOUSE, LEFT, ON_PRESS, UP, rightOfLines, ICON_UP},
          {"click the framed line to choose it", STANDARD_MENUS, "MENU_INPUT_FILE", TriggerId::MOUSE, LEFT,
           ON_PRESS, SELECT, anywhere, ICON_FRAME},
          {"the arrow at the bottom right moves the band down", STANDARD_MENUS, "TPAGE_INPUT_FILE",
           TriggerId::MOUSE, LEFT, ON_PRESS, DOWN, bottomRight, ICON_DOWN},
          {"a click on the framed line chooses it", STANDARD_MENUS, "TPAGE_INPUT_FILE", TriggerId::MOUSE, LEFT,
           ON_PRESS, SELECT, anywhere, ICON_FRAME},
          {"hold the left button to grab it", STANDARD_PLAY, "GAME_INPUT_FILE", TriggerId::MOUSE, LEFT, ON_PRESS,
           GRAB, anywhere, ICON_ANY},
          {"let go to throw", STANDARD_PLAY, "GAME_INPUT_FILE", TriggerId::MOUSE, LEFT, ON_RELEASE, RELEASE,
           anywhere, ICON_ANY},
          {"The right button grabs it too", STANDARD_PLAY, "GAME_INPUT_FILE", TriggerId::MOUSE, RIGHT, ON_PRESS,
           GRAB, anywhere, ICON_ANY},
          {"Press Esc to pause", STANDARD_PLAY, "GAME_INPUT_FILE", TriggerId::KEY, ESC, ON_PRESS, PAUSE, anywhere,
           ICON_ANY}}},
        {"With one switch:",
         {{"in the menus a short press chooses the banded line", SWITCH_MENUS, "MENU_INPUT_FILE", TriggerId::KEY,
           SPACE, ON_RELEASE, SELECT, anywhere, ICON_ANY},
          {"Holding the switch down moves the band to the next line", SWITCH_MENUS, "MENU_INPUT_FILE",
           TriggerId::KEY, SPACE, ON_HOLD, DOWN, anywhere, ICON_ANY},
          {"a short press moves the band to the next line", SWITCH_MENUS, "TPAGE_INPUT_FILE", TriggerId::KEY,
           SPACE, ON_RELEASE, DOWN, anywhere, ICON_ANY},
          {"holding the switch down chooses the banded line", SWITCH_MENUS, "TPAGE_INPUT_FILE", TriggerId::KEY,
           SPACE, ON_HOLD, SELECT, anywhere, ICON_ANY},
          {"Press the switch then to take the carrot", SWITCH_PLAY, "GAME_INPUT_FILE", TriggerId::KEY, SPACE,
           ON_PRESS, GRAB, anywhere, ICON_ANY},
          {"let go about when it hangs straight below the hand to throw it", SWITCH_PLAY, "GAME_INPUT_FILE",
           TriggerId::KEY, SPACE, ON_RELEASE, RELEASE, anywhere, ICON_ANY},
          {"Esc on the keyboard pauses", SWITCH_PLAY, "GAME_INPUT_FILE", TriggerId::KEY, ESC, ON_PRESS, PAUSE,
           anywhere, ICON_ANY}}},
        {"With a switch and a pointer:",
         {{"the menus work as with one switch", SWITCH_MENUS, "MENU_INPUT_FILE", TriggerId::KEY, SPACE, ON_RELEASE,
           SELECT, anywhere, ICON_ANY},
          {"put the pointer on the carrot and press the switch to take it", POINTER_PLAY, "GAME_INPUT_FILE",
           TriggerId::KEY, SPACE, ON_PRESS, GRAB, anywhere, ICON_ANY},
          {"let go of the switch to throw", POINTER_PLAY, "GAME_INPUT_FILE", TriggerId::KEY, SPACE, ON_RELEASE,
           RELEASE, anywhere, ICON_ANY},
          {"Esc on the keyboard pauses", POINTER_PLAY, "GAME_INPUT_FILE", TriggerId::KEY, ESC, ON_PRESS, PAUSE,
           anywhere, ICON_ANY}}},
        {"With a head tracker:",
         {{"on the arrow at the bottom of the right edge to move down", HEAD_MENUS, "MENU_INPUT_FILE",
           TriggerId::DWELL, 0, ON_PRESS, DOWN, rightBottom, ICON_DOWN},
          {"on the one at the top of the right edge to move up", HEAD_MENUS, "MENU_INPUT_FILE", TriggerId::DWELL,
           0, ON_PRESS, UP, rightTop, ICON_UP},
          {"on the middle of the right edge to choose", HEAD_MENUS, "MENU_INPUT_FILE", TriggerId::DWELL, 0,
           ON_PRESS, SELECT, rightMiddle, ICON_ANY},
          {"on the left edge to go back", HEAD_MENUS, "MENU_INPUT_FILE", TriggerId::DWELL, 0, ON_PRESS, BACK,
           leftSide, ICON_ANY},
          {"the bottom of the right edge moves down", HEAD_MENUS, "TPAGE_INPUT_FILE", TriggerId::DWELL, 0,
           ON_PRESS, DOWN, rightBottom, ICON_DOWN},
          {"the middle of the right edge chooses", HEAD_MENUS, "TPAGE_INPUT_FILE", TriggerId::DWELL, 0, ON_PRESS,
           SELECT, rightMiddle, ICON_ANY},
          {"the lower left edge goes back", HEAD_MENUS, "TPAGE_INPUT_FILE", TriggerId::DWELL, 0, ON_PRESS, BACK,
           leftLower, ICON_ANY},
          {"rest the pointer on the carrot to grab it", HEAD_PLAY, "GAME_INPUT_FILE", TriggerId::DWELL, 0,
           ON_PRESS, GRAB, anywhere, ICON_ANY},
          {"move the pointer off the top of the screen to drop it", HEAD_PLAY, "GAME_INPUT_FILE",
           TriggerId::ENTERLEAVE, 0, ON_RELEASE, RELEASE, anywhere, ICON_ANY},
          {"A bottom corner of the screen lets go as well", HEAD_PLAY, "GAME_INPUT_FILE", TriggerId::ENTERLEAVE, 0,
           ON_PRESS, RELEASE, bottomLeftCorner, ICON_ANY},
          {"A bottom corner of the screen lets go as well", HEAD_PLAY, "GAME_INPUT_FILE", TriggerId::ENTERLEAVE, 0,
           ON_PRESS, RELEASE, bottomRightCorner, ICON_ANY},
          {"Resting the pointer still in the middle of the bottom edge for a second pauses the game", HEAD_PLAY,
           "GAME_INPUT_FILE", TriggerId::DWELL, 0, ON_PRESS, PAUSE, bottomMiddle, ICON_ANY},
          {"Esc pauses too", HEAD_PLAY, "GAME_INPUT_FILE", TriggerId::KEY, ESC, ON_PRESS, PAUSE, anywhere,
           ICON_ANY}}},
    };
    // The help file's path comes from the menus configuration, relative to the source root.
    CFG::Info menus(SOURCE + "/data/Config/KWEP_MENUS.cfg", nullptr);
    std::string help;
    ASSERT_TRUE(Files::TextFile::load(SOURCE + "/" + menus.get("MAIN_HELP_FILE"), help, "\n"));
    // A leading newline lets part find a part that begins on the help's first line.
    help = "\n" + help;
    for (const auto& input : inputs) {
        SCOPED_TRACE(input.input);
        // Each claim's words are looked for only in this input's part, so words said under another
        // input do not count.
        const std::string said = part(help, input.input);
        ASSERT_FALSE(said.empty()) << "the help has no part for this input";
        for (const Claim& claim : input.claims) {
            SCOPED_TRACE(std::string(claim.profile) + " " + claim.key + ": " + claim.words);
            // A miss here is reported, and the profile is still checked.
            EXPECT_NE(said.find(claim.words), std::string::npos) << "the help no longer says so";
            // The profile file is loaded again for every claim, so claims share no state.
            const std::unique_ptr<Input::InputController> controller = load(claim.profile, claim.key);
            // A missing or unreadable profile file ends the test here.
            ASSERT_TRUE(controller);
            EXPECT_TRUE(holds(*controller, claim)) << "the profile does not do it";
        }
    }
}

// Each shipped menu profile opens HOW TO PLAY on its own part, and a note it
// gives the main page stands whole inside a 640 x 480 window below the lines,
// in lines as large as theirs, readable at 320 x 240, where no area of the
// profile covers it.
TEST(ShippedHelp, EachMenuProfileOpensOnItsPartAndItsNoteFitsTheWindow)
{
    // The help and the note's layout both come from the menus configuration.
    CFG::Info menus(SOURCE + "/data/Config/KWEP_MENUS.cfg", nullptr);
    std::string help;
    ASSERT_TRUE(Files::TextFile::load(SOURCE + "/" + menus.get("MAIN_HELP_FILE"), help, "\n"));
    help = "\n" + help;
    // MENU_FOV is read as a vertical field of view in degrees.
    const float fov = std::stof(menus.get("MENU_FOV"));
    float x = 0, y = 0, z = 0;
    // The note's position must be three comma-separated numbers, x, y and z; x and y are taken as
    // its top left corner.
    ASSERT_EQ(std::sscanf(menus.get("PAGE_MAIN_NOTE_POS").c_str(), "%f,%f,%f", &x, &y, &z), 3);
    // Half the visible height at the note's depth: fov * pi / 360 is half the angle in radians, so
    // a fov of 90 and a z of -100 give tan 45° = 1 and a half height of 100; a positive result
    // needs z below 0.
    const float halfHeight = -z * std::tan(fov * 3.14159265f / 360.0f);
    const float aspect = 640.0f / 480.0f;
    // Half the visible width of a 640 x 480 window at that depth: a half height of 100 gives
    // 133.3.
    const float halfWidth = halfHeight * aspect;
    float itemsX = 0, itemsY = 0, itemsZ = 0;
    ASSERT_EQ(std::sscanf(menus.get("MENU_ITEMS_POS").c_str(), "%f,%f,%f", &itemsX, &itemsY, &itemsZ), 3);
    // The y of the lowest row: with the items at y 60, rows 15 apart and 5 rows, it is 60 - 15 * 4
    // = 0.
    const float lowestRow =
        itemsY - std::stof(menus.get("MENU_ROW_HEIGHT")) * (std::stof(menus.get("MENU_TOTAL_NUM_ROWS")) - 1.0f);
    // A letter is 7 units wide and 10 high, as far apart as a line is from the next.
    EXPECT_GE(10.0f * 240.0f / (2.0f * halfHeight), 12.0f) << "a line's height in pixels at 320 x 240";
    // Standing no further off than the lines keeps the note's letters at least as large on screen
    // as theirs.
    EXPECT_GE(z, itemsZ) << "the note stands no further off than the lines";
    // Set once any profile has a note, so the test fails when none of the profiles gives one.
    bool someNote = false;
    for (const char* profile :
         {"KWEP_MENU_INPUT_STANDARD.cfg", "KWEP_MENU_INPUT_ONESWITCH.cfg", "KWEP_MENU_INPUT_HEADTRACKER.cfg"}) {
        SCOPED_TRACE(profile);
        CFG::Info info(SOURCE + "/data/Config/Input/" + profile, nullptr);
        // Each profile names the words its part of the help starts with.
        const std::string opening = info.get("HELP_OPENS_ON");
        EXPECT_FALSE(opening.empty());
        EXPECT_FALSE(part(help, opening).empty()) << "no part begins with: " << opening;
        const std::string note = info.get("MAIN_PAGE_NOTE");
        // A profile without a note has nothing to lay out or cover.
        if (note.empty())
            continue;
        someNote = true;
        // The note as the menus break it at the column count, measured below as lines split at
        // newlines.
        const std::string lines = KWEP::ClientMenus::noteLines(note, std::stoi(menus.get("PAGE_MAIN_NOTE_COLS")));
        std::size_t widest = 0, count = 0;
        measure(lines, widest, count);
        // A double space in the broken lines fails the test, and the lines are printed.
        EXPECT_EQ(lines.find("  "), std::string::npos) << lines;
        // The note's size in scene units: 7 per letter of the widest line and 10 per line.
        const float width = 7.0f * static_cast<float>(widest);
        const float height = 10.0f * static_cast<float>(count);
        // The box runs from x rightwards and from y downwards and must stay within the visible
        // half width and half height on each side.
        EXPECT_GE(x, -halfWidth);
        EXPECT_LE(x + width, halfWidth) << lines;
        EXPECT_GE(y - height, -halfHeight) << lines;
        // The note's top must lie below the lowest row's y.
        EXPECT_LT(y, lowestRow) << "the note stands below the page's lines";
        // Its letter cells in percent of the window, against the profile's areas.
        const KWEP::MenuBand::Box box{50.0f + 50.0f * x / halfWidth, 50.0f - 50.0f * y / halfHeight,
                                      50.0f * width / halfWidth, 50.0f * height / halfHeight};
        // A controller only to hold the profile's menu areas for the overlap test.
        Input::InputController areas(1, nullptr);
        ASSERT_TRUE(KWEP::CreateSicFiles::deser(areas, SOURCE + "/" + info.get("MENU_INPUT_FILE")));
        // Each area may give several shapes at the window's aspect, and the note's box must
        // overlap none of them.
        for (const Input::ScreenArea* area : areas.getAreas()) {
            for (const KWEP::MenuBand::Box& shape : KWEP::MenuBand::shapesOf(*area, aspect))
                EXPECT_FALSE(KWEP::MenuBand::overlap(box, shape)) << lines << " under " << area->getName();
        }
    }
    // Checked once after all profiles.
    EXPECT_TRUE(someNote) << "the one-switch profile says how the switch works";
}

// The one-switch profile's note for the text pages stands whole inside a
// 640 x 480 window below the help's lowest line, readable at 320 x 240, where
// no area any shipped profile shows on a text page covers it.
TEST(ShippedHelp, TheTextPageNoteFitsBelowTheHelpsLinesClearOfEveryArea)
{
    // The note comes from the one-switch profile, and its layout from the menus configuration.
    CFG::Info menus(SOURCE + "/data/Config/KWEP_MENUS.cfg", nullptr);
    CFG::Info oneSwitch(SOURCE + "/data/Config/Input/KWEP_MENU_INPUT_ONESWITCH.cfg", nullptr);
    const std::string note = oneSwitch.get("TEXT_PAGE_NOTE");
    ASSERT_FALSE(note.empty()) << "the one-switch profile says how the switch works on a text page";
    // The text pages break the note at their own column count, not the main page's.
    const std::string lines = KWEP::ClientMenus::noteLines(note, std::stoi(menus.get("TPAGE_NOTE_COLS")));
    EXPECT_EQ(lines.find("  "), std::string::npos) << lines;
    std::size_t widest = 0, count = 0;
    measure(lines, widest, count);
    float x = 0, y = 0, z = 0, itemsX = 0, itemsY = 0, itemsZ = 0;
    // Both positions must parse as three numbers; the note's and the help lines' depths can
    // differ.
    ASSERT_EQ(std::sscanf(menus.get("TPAGE_NOTE_POS").c_str(), "%f,%f,%f", &x, &y, &z), 3);
    ASSERT_EQ(std::sscanf(menus.get("PAGE_MAIN_HELP_ITEM_POS").c_str(), "%f,%f,%f", &itemsX, &itemsY, &itemsZ), 3);
    const float aspect = 640.0f / 480.0f;
    // Tangent of half the field of view, shared by the conversions below to percent of the window.
    const float tanHalf = std::tan(std::stof(menus.get("MENU_FOV")) * 3.14159265f / 360.0f);
    // Percent of the window from its top and from its left.
    const auto down = [&](float atY, float atZ) { return 50.0f - 50.0f * atY / (-atZ * tanHalf); };
    // Percent from the left at a depth: x = 0 gives 50 and x at the visible half width gives 100;
    // the one above gives percent from the top, so a larger y is higher up.
    const auto across = [&](float atX, float atZ) { return 50.0f + 50.0f * atX / (-atZ * tanHalf * aspect); };
    // A letter is 7 units wide and 10 high, about its line's height, as far
    // apart as a line is from the next.
    EXPECT_GE(10.0f * 240.0f / (2.0f * -z * tanHalf), 12.0f) << "a line's height in pixels at 320 x 240";
    // The box's top is 5 units above y, so y is taken as the middle of the note's first line; each
    // further line adds 10 units downwards, and the height is the difference in percent between
    // bottom and top.
    const KWEP::MenuBand::Box box{across(x, z), down(y + 5.0f, z),
                                  across(x + 7.0f * static_cast<float>(widest), z) - across(x, z),
                                  down(y + 5.0f - 10.0f * static_cast<float>(count), z) - down(y + 5.0f, z)};
    // The box must start inside the window's left edge and end inside its right.
    EXPECT_GE(box.left, 0.0f);
    EXPECT_LE(box.left + box.width, 100.0f) << lines;
    // Half a line clear of the bottom edge, which a letter's edge reaching
    // beyond its cell would otherwise touch.
    EXPECT_LE(box.top + box.height, 100.0f - box.height / static_cast<float>(2 * count)) << lines;
    // The help's lines (PREVIOUS PAGE, NEXT PAGE and BACK) where the menus put
    // them: below the MENU_TEXT_PAGE_ROWS + 1 rows every text page reserves,
    // however many lines of text its own _ROWS key shows.
    KWEP::MenuLayout rows(std::stoi(menus.get("MENU_TOTAL_NUM_ROWS")), std::stof(menus.get("MENU_ROW_HEIGHT")),
                          std::stof(menus.get("MENU_NONSELECTED_YADJUST")));
    // The page is laid out with the reserved rows plus one, so the lowest line is the same
    // whatever text page is shown.
    rows.setPage(std::stoi(menus.get("MENU_TEXT_PAGE_ROWS")) + 1, 3, true);
    // The y of the page's last row, the lowest of the help's lines.
    const float lowest = rows.rowY(itemsY, rows.numItemRows() - 1);
    // Percent from the top grows downwards, so the note's top must be further down than the bottom
    // of that line, taken as 5 units below its y at the lines' depth.
    EXPECT_GT(box.top, down(lowest - 5.0f, itemsZ)) << "the note stands below the page's lines";
    // The note comes from one profile but is tested against the text-page areas of all three menu
    // profiles.
    for (const char* profile :
         {"KWEP_MENU_INPUT_STANDARD.cfg", "KWEP_MENU_INPUT_ONESWITCH.cfg", "KWEP_MENU_INPUT_HEADTRACKER.cfg"}) {
        SCOPED_TRACE(profile);
        CFG::Info info(SOURCE + "/data/Config/Input/" + profile, nullptr);
        Input::InputController areas(1, nullptr);
        // Each profile's text-page areas are read from the file its TPAGE_INPUT_FILE key names; a
        // file that does not load ends the test.
        ASSERT_TRUE(KWEP::CreateSicFiles::deser(areas, SOURCE + "/" + info.get("TPAGE_INPUT_FILE")));
        for (const Input::ScreenArea* area : areas.getAreas()) {
            for (const KWEP::MenuBand::Box& shape : KWEP::MenuBand::shapesOf(*area, aspect))
                EXPECT_FALSE(KWEP::MenuBand::overlap(box, shape)) << lines << " under " << area->getName();
        }
    }
}

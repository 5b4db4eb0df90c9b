#ifndef PLAYTHROUGH_SIMPLAYERS_H
#define PLAYTHROUGH_SIMPLAYERS_H

#include <cstdint>
#include <memory>
#include <string>
#include <utility>
#include <vector>

#include "Players.h"
#include "WholeRun.h"
#include "core/CFG.h"
#include "core/Event.h"
#include "input/Keyboard.h"

namespace PlayThrough {

// Simulated players: each plays whole games through the window's input
// (pointer positions, key and button presses) with the limits of a person
// using its kind of input, and sees only the pictures the game draws, a
// person's perception delay late.
namespace Sim {

static_assert(SPACE == Devices::Keyboard::KEY_SPACE, "the players' space bar is the game's");
const unsigned char RETURN = Devices::Keyboard::KEY_RETURN;
const char* const MENU_ONESWITCH = "data/Config/Input/KWEP_MENU_INPUT_ONESWITCH.cfg";
const char* const GAME_ONESWITCH = "data/Config/Input/KWEP_GAME_INPUT_ONESWITCH.cfg";
const char* const MENU_HEADTRACKER = "data/Config/Input/KWEP_MENU_INPUT_HEADTRACKER.cfg";
const char* const GAME_HEADTRACKER = "data/Config/Input/KWEP_GAME_INPUT_HEADTRACKER.cfg";

// A player's hold on a run: the frame and the window's input, nothing more.
class RunControls : public Controls {
public:
    explicit RunControls(WholeRun& run) : m_run(run) {}

    int frame() const override { return m_run.frame(); }
    void key(unsigned char code, bool pressed) override { m_run.key(code, pressed); }
    void button(int mask, bool pressed) override { m_run.button(mask, pressed); }
    void pointer(int x, int y) override { m_run.pointer(x, y); }

private:
    WholeRun& m_run;
};

// The command line of the kind's profiles.
inline std::vector<std::string> argsOf(int kind)
{
    if (kind == SWITCH_POINTER)
        return {"--menu-input", MENU_ONESWITCH, "--game-input",
                "data/Config/Input/KWEP_GAME_INPUT_SWITCHPOINTER.cfg"};
    if (isOneSwitch(kind))
        return {"--menu-input", MENU_ONESWITCH, "--game-input", GAME_ONESWITCH};
    if (kind == HEAD_TRACKER)
        return {"--menu-input", MENU_HEADTRACKER, "--game-input", GAME_HEADTRACKER};
    return {};
}

struct Result {
    bool finished = false; // the game reached its end page
    bool wonGame = false;
    int cleared = 0; // levels won
    int score = 0;
};

// What a game showed and did, to lay two plays of one seed side by side: a
// digest of each picture the player looked at, by frame, and the states
// visited and events heard with their frames.
struct Replay {
    std::vector<std::pair<int, std::uint64_t>> pictures;
    std::string events;
};

// FNV-1a over the picture's bytes.
inline std::uint64_t digestOf(const Picture& picture)
{
    std::uint64_t digest = 14695981039346656037ull;
    for (unsigned char byte : picture.rgb)
        digest = (digest ^ byte) * 1099511628211ull;
    return digest;
}

// One whole game of the kind with the seed: from the main menu through every
// level it reaches to the end page, or only until it has won `levels` levels
// when that is above 0. With a replay, what the game showed and did goes in it.
inline Result playGame(int kind, unsigned seed, int levels = 0, Replay* replay = nullptr)
{
    using namespace Acts;
    typedef KWEP::ClientFSM States;
    std::shared_ptr<I_Player> player(makePlayer(kind, seed));
    auto lostRule = std::make_shared<std::string>();
    const WholeRun::Act leave = quit();
    const WholeRun::Act play = [player, lostRule, levels, leave](WholeRun& run, int frame) {
        *lostRule = CFG::get("LOST_GAME_RULE");
        RunControls controls(run);
        player->act(controls);
        if (levels > 0 && static_cast<int>(run.heardOf(EVT::EVENT_SNOWMAN_DOWN).size()) >= levels)
            return leave(run, frame);
        return !run.heardOf(EVT::EVENT_GAME_OVER).empty();
    };
    std::vector<WholeRun::Step> steps;
    if (kind == HEAD_TRACKER) {
        steps.push_back({States::STATE_MENUS, [](WholeRun& run, int frame) {
                             if (frame == 4)
                                 run.pointerPercent(90, 50); // the select area
                             return frame >= 4;
                         }});
        steps.push_back({States::STATE_STARTING, [](WholeRun& run, int frame) {
                             // The tracker reports where the head still points after
                             // the game centred the pointer; one deliberate move from
                             // there leaves the page.
                             if (frame == 4)
                                 run.pointerPercent(90, 50);
                             if (frame == 5)
                                 run.pointerPercent(50, 41);
                             return frame >= 5;
                         }});
    } else if (kind == SWITCH_POINTER || isOneSwitch(kind)) {
        steps.push_back({States::STATE_MENUS, then({wait(PAGE_GUARD_FRAMES), tap(SPACE)})});
        steps.push_back({States::STATE_STARTING, then({wait(PAGE_GUARD_FRAMES), tap(SPACE)})});
    } else {
        // The story page stays until a key pressed on it comes up.
        steps.push_back({States::STATE_MENUS, taps({RETURN})});
        steps.push_back({States::STATE_STARTING, taps({RETURN})});
    }
    steps.push_back({States::STATE_RUNNING, play});
    steps.push_back({States::STATE_ENDING, leave});
    WholeRun run(steps, 12000);
    // The player looks at every other picture, about 31 a second.
    run.drawEvery = 2;
    run.onPicture = [player, &run, replay](const Picture& picture) {
        if (replay)
            replay->pictures.emplace_back(run.frame(), digestOf(picture));
        player->look(picture, run.frame());
    };
    Result result;
    std::vector<std::string> args = argsOf(kind);
    args.insert(args.end(), {"--wsize", std::to_string(WINDOW_WIDTH), std::to_string(WINDOW_HEIGHT)});
    const int code = run.run(args);
    if (replay)
        replay->events = run.describe();
    if (code != 0)
        return result;
    const std::vector<Heard> over = run.heardOf(EVT::EVENT_GAME_OVER);
    result.cleared = static_cast<int>(run.heardOf(EVT::EVENT_SNOWMAN_DOWN).size());
    result.finished = (!over.empty() || (levels > 0 && result.cleared >= levels)) && !run.reachedLimit();
    result.wonGame = !over.empty() && over[0].text != *lostRule;
    result.score = run.score();
    return result;
}

} // namespace Sim

} // namespace PlayThrough

#endif

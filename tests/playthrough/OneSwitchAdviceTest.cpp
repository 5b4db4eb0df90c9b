// One-switch throws let go well before and well after the carrot hangs
// straight down below the hand: each falls short of the snowman, and the end
// page's advice points the way back to the moment, later after an early
// release and sooner after a late one.
#include <gtest/gtest.h>

#include <memory>
#include <ostream>
#include <string>

#include "RunFolder.h"
#include "WholeRun.h"
#include "client/GameClient.h"
#include "core/CFG.h"
#include "core/Event.h"
#include "input/Keyboard.h"

namespace {

using namespace PlayThrough::Acts;
using PlayThrough::Vec;
using PlayThrough::WholeRun;

const unsigned char SPACE = Devices::Keyboard::KEY_SPACE;
const std::string GAME_ONESWITCH = "data/Config/Input/KWEP_GAME_INPUT_ONESWITCH.cfg";
const int STORY_FRAMES = PlayThrough::Acts::PAGE_GUARD_FRAMES;
// Pressed before the leaves first come under the pointer (at 1.5 s of the
// level) and held: the switch's repeated grab takes the carrot when they come.
const int PRESS_FRAME = 80;
// The level ends when the rock lands, some 14 s in: 25 s of frames is ample.
const int FRAME_LIMIT = 1600;

struct Case {
    const char* name;
    // Let go this many frames after the take, or with -1 this many after the
    // carrot has swung under the hand towards the snowman.
    int framesAfterTake;
    int framesAfterStraight;
    const char* advice;
};

void PrintTo(const Case& c, std::ostream* out) { *out << c.name; }

// Whether the held carrot hangs under the hand on the snowman's side. The
// hidden pointer rests in the middle of the view, which the play camera holds
// CAMERA_XYZ from the hand.
bool pastStraight()
{
    Vec hand, carrot;
    if (!WholeRun::placeOf("PLAYER", hand) || !WholeRun::placeOf("VEG", carrot))
        return false;
    const Vec camera = MathStuff::PointsString(0.0f, false).stringToPoint(CFG::get("CAMERA_XYZ"));
    return carrot.x >= hand.x + camera.x;
}

WholeRun::Act throwAt(const Case& c)
{
    auto taken = std::make_shared<int>(-1);
    auto straight = std::make_shared<int>(-1);
    return [c, taken, straight](WholeRun& run, int) {
        const int now = run.frame();
        if (run.levelFrame() == PRESS_FRAME)
            run.key(SPACE, true);
        if (*taken < 0 && !run.heardOf(EVT::EVENT_ITEM_GRABBED).empty())
            *taken = now;
        if (*taken >= 0 && *straight < 0 && pastStraight())
            *straight = now;
        const bool letGo = c.framesAfterTake >= 0 ? *taken >= 0 && now >= *taken + c.framesAfterTake
                                                  : *straight >= 0 && now >= *straight + c.framesAfterStraight;
        if (letGo)
            run.key(SPACE, false);
        return letGo;
    };
}

class OneSwitchAdvice : public ::testing::TestWithParam<Case> {};

} // namespace

TEST_P(OneSwitchAdvice, AShortThrowsAdvicePointsBackToTheMoment)
{
    RunFolder folder("playthrough_oneswitch_advice");
    ASSERT_TRUE(folder.ok());
    std::string page;
    const WholeRun::Act readEndPage = [&page](WholeRun&, int) {
        KWEP::GameClient* client = dynamic_cast<KWEP::GameClient*>(KWEP::TheGame::instance());
        if (client)
            page = client->endPageText(CFG::get("LOST_GAME_RULE"));
        return true;
    };
    WholeRun run({{KWEP::ClientFSM::STATE_MENUS, taps({Devices::Keyboard::KEY_RETURN})},
                  {KWEP::ClientFSM::STATE_STARTING, then({wait(STORY_FRAMES), tap(SPACE)})},
                  {KWEP::ClientFSM::STATE_RUNNING, throwAt(GetParam())},
                  {KWEP::ClientFSM::STATE_ENDING, then({readEndPage, quit()})}},
                 FRAME_LIMIT);
    run.drawEvery = 8;
    EXPECT_EQ(run.run({"--game-input", GAME_ONESWITCH}), 0);
    ASSERT_TRUE(run.finishedSteps()) << run.describe();
    EXPECT_EQ(run.heardOf(EVT::EVENT_ITEM_RELEASED).size(), 1u) << run.describe();
    EXPECT_TRUE(run.heardOf(EVT::EVENT_SNOWMAN_DOWN).empty()) << "the throw falls short";
    EXPECT_NE(page.find(GetParam().advice), std::string::npos) << page;
}

INSTANTIATE_TEST_SUITE_P(Releases, OneSwitchAdvice,
                         ::testing::Values(Case{"early", 5, -1, "let go a little later"},
                                           Case{"late", -1, 50, "let go a little sooner"}),
                         [](const ::testing::TestParamInfo<Case>& info) { return std::string(info.param.name); });

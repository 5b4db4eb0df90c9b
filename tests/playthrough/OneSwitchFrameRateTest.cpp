// One one-switch throw played through the whole program at frames of 4, 16
// and 50 ms of game time: the same press and release moments of the level
// must take the carrot, throw it along the same path and clear the level
// alike. The world steps in fixed sub-steps whatever the frame, and the
// hidden pointer gives the hand no motion of its own; what is left is the
// frame itself, since the switch acts before the first update after it moves.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <memory>
#include <string>
#include <vector>

#include "RunFolder.h"
#include "WholeRun.h"
#include "input/Keyboard.h"

namespace {

using namespace PlayThrough::Acts;
using PlayThrough::Vec;
using PlayThrough::WholeRun;

const unsigned char SPACE = Devices::Keyboard::KEY_SPACE;
const std::string GAME_ONESWITCH = "data/Config/Input/KWEP_GAME_INPUT_ONESWITCH.cfg";
// Moments of level 0, in ms: the press as the leaves come under the hidden
// pointer, the release as the carrot swings up past hanging straight towards
// the snowman, and the end of the watch, well after the carrot has flown.
// Each is a whole number of frames at every frame time of the table.
const long PRESS_MS = 1600;
const long RELEASE_MS = 2800;
const long WATCH_UNTIL_MS = 6000;
const int FRAME_LIMIT = 4000;

// What the throw did, in ms of level 0.
struct Throw {
    long takenMs = -1;
    long releasedMs = -1;
    long firstHitMs = -1;
    bool cleared = false;
    std::vector<Vec> path; // the carrot at every frame from its release on
};

// The level time at the start of the current frame.
long levelMs(const WholeRun& run, int frameMs) { return static_cast<long>(run.levelFrame()) * frameMs; }

WholeRun::Act playOneThrow(int frameMs, std::shared_ptr<Throw> done)
{
    return [frameMs, done](WholeRun& run, int) {
        const long now = levelMs(run, frameMs);
        if (now == PRESS_MS)
            run.key(SPACE, true);
        if (now == RELEASE_MS)
            run.key(SPACE, false);
        if (done->takenMs < 0 && !run.heardOf(EVT::EVENT_ITEM_GRABBED).empty())
            done->takenMs = now;
        if (done->releasedMs < 0 && !run.heardOf(EVT::EVENT_ITEM_RELEASED).empty())
            done->releasedMs = now;
        if (done->firstHitMs < 0 && !run.heardOf(EVT::EVENT_SCORE).empty())
            done->firstHitMs = now;
        Vec carrot;
        if (done->releasedMs >= 0 && WholeRun::placeOf("VEG", carrot))
            done->path.push_back(carrot);
        done->cleared = !run.heardOf(EVT::EVENT_SNOWMAN_DOWN).empty();
        return now >= WATCH_UNTIL_MS || !run.heardOf(EVT::EVENT_GAME_OVER).empty()
            || !run.heardOf(EVT::EVENT_NEXT_LEVEL).empty();
    };
}

Throw playAt(int frameMs)
{
    RunFolder folder("playthrough_oneswitch_rate_" + std::to_string(frameMs));
    EXPECT_TRUE(folder.ok());
    auto done = std::make_shared<Throw>();
    const int guard = pageGuardFrames(frameMs);
    WholeRun run({{KWEP::ClientFSM::STATE_MENUS, then({wait(guard), tap(Devices::Keyboard::KEY_RETURN)})},
                  {KWEP::ClientFSM::STATE_STARTING, then({wait(guard), tap(SPACE)})},
                  {KWEP::ClientFSM::STATE_RUNNING, then({playOneThrow(frameMs, done), quit()})}},
                 FRAME_LIMIT);
    run.frameMs = frameMs;
    // Nothing here reads the picture.
    run.drawEvery = 8;
    EXPECT_EQ(run.run({"--game-input", GAME_ONESWITCH}), 0);
    EXPECT_FALSE(run.reachedLimit()) << run.describe();
    return *done;
}

// The greatest distance from a point of one path to the nearest point of the
// other: how far apart the two flights went, whatever the samples' times.
float pathGap(const std::vector<Vec>& from, const std::vector<Vec>& to)
{
    float worst = 0.0f;
    for (const Vec& a : from) {
        float nearest = INFINITY;
        for (const Vec& b : to)
            nearest = std::min(nearest, std::hypot(a.x - b.x, a.y - b.y));
        worst = std::max(worst, nearest);
    }
    return worst;
}

} // namespace

TEST(OneSwitchFrameRate, OneThrowTakesFliesAndClearsAlikeAtFramesOf4And16And50Ms)
{
    const Throw base = playAt(16);
    ASSERT_GE(base.takenMs, PRESS_MS) << "the press takes the carrot";
    ASSERT_TRUE(base.cleared) << "the throw knocks the snowman down";
    ASSERT_GE(base.path.size(), 2u);
    for (int frameMs : {4, 50}) {
        SCOPED_TRACE(testing::Message() << frameMs << " ms frames");
        const Throw other = playAt(frameMs);
        EXPECT_EQ(other.cleared, base.cleared);
        EXPECT_NEAR(other.takenMs, base.takenMs, 50);
        EXPECT_NEAR(other.releasedMs, base.releasedMs, 50);
        EXPECT_NEAR(other.firstHitMs, base.firstHitMs, 100);
        // From where it was let go to where it met the snowman or the ground.
        EXPECT_LT(pathGap(other.path, base.path), 6.0f);
        EXPECT_LT(pathGap(base.path, other.path), 6.0f);
    }
}

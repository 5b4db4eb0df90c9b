// A click takes the carrot where the window shows it: on the drawn carrot and
// within a finger's width of it (a forty-eighth of the window's height), not
// beyond, at the swing's turn and in the middle of its swing, and after a
// throw once the carrot has come down, at two window sizes; a click just after
// the throw, on the carrot leaving the hand, takes nothing. The whole program draws into a real GL window; the
// carrot is found in the picture read back, by its colours, as a person finds it.

#include <gtest/gtest.h>

#include <cmath>
#include <iterator>
#include <memory>
#include <string>
#include <vector>

#include "RunFolder.h"
#include "Scene.h"
#include "WholeRun.h"
#include "input/Keyboard.h"

namespace {

using namespace PlayThrough;
using namespace PlayThrough::Acts;
typedef KWEP::ClientFSM States;

const int FRAME_LIMIT = 3000;
const unsigned char RETURN = Devices::Keyboard::KEY_RETURN;

// The carrot's drawn pixels: the biggest green patch above the ground (the
// leaves) and the orange near it (the root, which the swing's rods may cut in
// two), and the swing's brown pixels on the root's box, which may hide some
// of it.
struct Drawn {
    std::vector<Pixel> leaves;
    std::vector<Pixel> root;
    std::vector<Pixel> hiding;
    Pixel rootMiddle;
    float left = 1e9f, right = -1e9f, top = 1e9f, bottom = -1e9f; // the root's box
    bool found = false;
};

bool swingPixel(const unsigned char* p) { return p[0] >= 50 && p[0] <= 160 && p[0] > p[1] + 20 && p[2] < 60; }

Drawn drawnCarrot(const Picture& picture)
{
    using namespace SceneReading;
    Drawn drawn;
    const int ground = groundRow(picture);
    if (ground < 0)
        return drawn;
    const std::vector<std::vector<Patch>> found = patches(picture, ground);
    const float scale = static_cast<float>(picture.width) / 640.0f;
    const Patch* leaves = largest(found[GREEN], static_cast<std::size_t>(12.0f * scale * scale) + 1);
    if (!leaves)
        return drawn;
    auto add = [&picture](const Patch& patch, std::vector<Pixel>& pixels) {
        for (int at : patch.pixels)
            pixels.push_back(
                Pixel{static_cast<float>(at % picture.width), static_cast<float>(at / picture.width)});
    };
    add(*leaves, drawn.leaves);
    for (const Patch& patch : found[ORANGE])
        if (distance(patch.middle, leaves->middle) < 80.0f * scale)
            add(patch, drawn.root);
    if (drawn.root.empty())
        return drawn;
    for (const Pixel& p : drawn.root) {
        drawn.rootMiddle.x += p.x / static_cast<float>(drawn.root.size());
        drawn.rootMiddle.y += p.y / static_cast<float>(drawn.root.size());
        drawn.left = std::fmin(drawn.left, p.x);
        drawn.right = std::fmax(drawn.right, p.x);
        drawn.top = std::fmin(drawn.top, p.y);
        drawn.bottom = std::fmax(drawn.bottom, p.y);
    }
    for (int y = static_cast<int>(drawn.top); y <= static_cast<int>(drawn.bottom); ++y)
        for (int x = static_cast<int>(drawn.left); x <= static_cast<int>(drawn.right); ++x)
            if (swingPixel(picture.at(x, y)))
                drawn.hiding.push_back(Pixel{static_cast<float>(x), static_cast<float>(y)});
    drawn.found = true;
    return drawn;
}

float nearestOf(const std::vector<Pixel>& pixels, const Pixel& p)
{
    float nearest = 1e9f;
    for (const Pixel& q : pixels)
        nearest = std::fmin(nearest, distance(p, q));
    return nearest;
}

// How far a pixel is from the carrot: from its drawn root, or, judging a
// miss, from the nearer of that and the swing's pixels on the root's box,
// under which more of the root may hide.
float awayFromCarrot(const Drawn& drawn, const Pixel& p, bool miss)
{
    const float toRoot = nearestOf(drawn.root, p);
    return miss ? std::fmin(toRoot, nearestOf(drawn.hiding, p)) : toRoot;
}

// A window pixel as near as can be to `away` pixels from the drawn carrot,
// the root being the nearest of it (the leaves' collision shape is their
// outline's hull, a little larger than they are drawn); the root's pixel
// nearest to its middle for 0.
Pixel pixelAway(const Drawn& drawn, float away, bool miss)
{
    const float margin = std::ceil(away) + 2.0f;
    Pixel best = drawn.root.front();
    float bestMiss = 1e9f;
    for (float y = drawn.top - margin; y <= drawn.bottom + margin; ++y)
        for (float x = drawn.left - margin; x <= drawn.right + margin; ++x) {
            const Pixel p{x, y};
            const float toCarrot = awayFromCarrot(drawn, p, miss);
            const float off =
                away > 0.0f ? std::fabs(toCarrot - away) : distance(p, drawn.rootMiddle) + toCarrot * 1e3f;
            if (off >= bestMiss || toCarrot > nearestOf(drawn.leaves, p))
                continue;
            best = p;
            bestMiss = off;
        }
    return best;
}

// A click at so many window heights from the drawn carrot, judged on the
// picture drawn just before: the grab comes before the next update moves it.
struct Probe {
    const char* moment;
    int levelFrame;
    float heights; // the distance, in window heights
    bool taken;
};

const float REACH = 1.0f / 48.0f;
// The throw: the carrot is taken where it is drawn with the right button,
// which holds it without letting it turn, and held still from the first
// frame to the second, so it is let go nearly still, and drops.
const int TAKE_FRAME = 60;
const int THROW_FRAME = 90;
const Probe PROBES[] = {
    {"turn", 3, 0.0f, true},
    {"turn", 4, 0.5f * REACH, true},
    {"turn", 5, 1.6f * REACH, false},
    {"mid-swing", 48, 0.0f, true},
    {"mid-swing", 49, 0.5f * REACH, true},
    {"mid-swing", 50, 1.6f * REACH, false},
    {"leaving the hand", THROW_FRAME + 2, 0.0f, false},
    {"come down after the throw", THROW_FRAME + 150, 0.5f * REACH, true},
    {"come down after the throw", THROW_FRAME + 151, 1.6f * REACH, false},
};

struct Outcome {
    bool taken = false;
    float away = -1.0f; // pixels from the drawn carrot, as clicked
    float moved = 0.0f; // pixels the root moved since the picture before
};

class TakeReach : public testing::TestWithParam<int> {};

TEST_P(TakeReach, ClickOnTheDrawnCarrotOrWithinAFingerTakesItBeyondDoesNot)
{
    const int height = GetParam();
    const int width = height * 4 / 3;
    RunFolder folder("playthrough_take_reach");
    ASSERT_TRUE(folder.ok());
    auto pictures = std::make_shared<std::vector<Drawn>>();
    auto outcomes = std::make_shared<std::vector<Outcome>>(std::size(PROBES));
    auto next = std::make_shared<std::size_t>(0);
    const WholeRun::Act probe = [pictures, outcomes, next, height](WholeRun& run, int) {
        if (run.levelFrame() == TAKE_FRAME && !pictures->empty() && pictures->back().found) {
            const Pixel on = pixelAway(pictures->back(), 0.0f, false);
            run.pointer(static_cast<int>(on.x), static_cast<int>(on.y));
            run.button(2, true);
        }
        if (run.levelFrame() == THROW_FRAME)
            run.button(2, false);
        if (*next >= std::size(PROBES))
            return true;
        const Probe& p = PROBES[*next];
        if (run.levelFrame() < p.levelFrame || pictures->size() < 2)
            return false;
        const Drawn& shown = pictures->back();
        const Drawn& before = (*pictures)[pictures->size() - 2];
        Outcome& outcome = (*outcomes)[(*next)++];
        if (!shown.found || !before.found)
            return false;
        const Pixel at = pixelAway(shown, p.heights * static_cast<float>(height), !p.taken);
        outcome.away = awayFromCarrot(shown, at, !p.taken);
        outcome.moved = distance(shown.rootMiddle, before.rootMiddle);
        const std::size_t grabs = run.heardOf(EVT::EVENT_ITEM_GRABBED).size();
        run.pointer(static_cast<int>(at.x), static_cast<int>(at.y));
        // Let go in the same moment: the carrot is held by no step, and swings on.
        run.button(1, true);
        run.button(1, false);
        outcome.taken = run.heardOf(EVT::EVENT_ITEM_GRABBED).size() > grabs;
        return false;
    };
    WholeRun run({{States::STATE_MENUS, taps({RETURN})},
                  {States::STATE_STARTING, taps({RETURN})},
                  {States::STATE_RUNNING, then({probe, quit()})}},
                 FRAME_LIMIT);
    run.onPicture = [pictures](const Picture& picture) { pictures->push_back(drawnCarrot(picture)); };
    EXPECT_EQ(run.run({"--wsize", std::to_string(width), std::to_string(height)}), 0);
    EXPECT_FALSE(run.reachedLimit()) << run.describe();
    std::size_t takes = 1; // the throw's
    for (const Probe& p : PROBES)
        takes += p.taken ? 1 : 0;
    EXPECT_EQ(run.heardOf(EVT::EVENT_ITEM_RELEASED).size(), takes) << "every take let go" << run.describe();
    for (std::size_t i = 0; i < std::size(PROBES); ++i) {
        const Probe& p = PROBES[i];
        const Outcome& o = (*outcomes)[i];
        SCOPED_TRACE(testing::Message() << p.moment << ", " << p.heights * height << " px asked, " << o.away
                                        << " px clicked, the root moved " << o.moved << " px");
        ASSERT_GE(o.away, 0.0f) << "no carrot drawn";
        EXPECT_NEAR(o.away, p.heights * height, 1.0f);
        EXPECT_EQ(o.taken, p.taken);
    }
    // The turn's pictures hardly move; the middle of the swing moves fast.
    EXPECT_LT((*outcomes)[1].moved * 3.0f, (*outcomes)[4].moved);
    EXPECT_GE((*outcomes)[4].moved, 1.0f);
}

INSTANTIATE_TEST_SUITE_P(WindowHeights, TakeReach, testing::Values(240, 600));

} // namespace

// What the simulated players' eyes hand on: the time a scene is believed to
// show and the places in it carry a person's errors, not the picture's truth.
#include <gtest/gtest.h>

#include <cmath>
#include <random>
#include <vector>

#include "Eyes.h"

namespace {

using namespace PlayThrough;

const float DELAY = 0.1f, SPREAD = 0.02f, FRAME = 0.032f;

// A play picture 320 pixels wide: snow from row 200 down, and a carrot (a
// green block over an orange one) with its root's middle at (x, 150).
Picture carrotAt(float x)
{
    Picture picture;
    picture.width = 320;
    picture.height = 240;
    picture.rgb.assign(320 * 240 * 3, 0);
    const auto paint = [&picture](int left, int top, int width, int height, unsigned char r, unsigned char g,
                                  unsigned char b) {
        for (int y = top; y < top + height; ++y)
            for (int px = left; px < left + width; ++px) {
                unsigned char* p = &picture.rgb[(static_cast<std::size_t>(y) * 320 + px) * 3];
                p[0] = r, p[1] = g, p[2] = b;
            }
    };
    paint(0, 200, 320, 40, 255, 255, 255);
    const int left = static_cast<int>(std::lround(x)) - 3;
    paint(left, 140, 7, 7, 40, 200, 40);
    paint(left, 147, 7, 7, 255, 130, 30);
    return picture;
}

// The root's middle at `time` for a carrot going to and fro over 250 pixels
// at `speed` pixels a second, as drawn (to the pixel).
float rootAt(float speed, float time)
{
    const float along = std::fmod(speed * time, 500.0f);
    return std::round(20.0f + (along < 250.0f ? along : 500.0f - along));
}

struct Seen {
    float drawnAt;
    float arrivedAt;
    Scene scene;
};

// The scenes seen of a carrot moving at `speed` pixels a second, one
// picture every FRAME seconds, looked at each millisecond.
std::vector<Seen> watch(float speed, int pictures)
{
    Eyes eyes(DELAY, SPREAD);
    std::mt19937 random(7);
    std::vector<Seen> seen;
    int next = 0;
    for (int ms = 0; ms < static_cast<int>((pictures * FRAME + 1.0f) * 1000.0f); ++ms) {
        const float now = ms / 1000.0f;
        if (next < pictures && now >= next * FRAME) {
            eyes.look(carrotAt(rootAt(speed, next * FRAME)), next * FRAME, random);
            ++next;
        }
        if (eyes.newSight(now))
            seen.push_back({eyes.seenDrawnAt(), now, eyes.seen()});
    }
    return seen;
}

float spreadOf(const std::vector<float>& values)
{
    float mean = 0.0f, square = 0.0f;
    for (float v : values)
        mean += v / values.size();
    for (float v : values)
        square += (v - mean) * (v - mean) / values.size();
    return std::sqrt(square);
}

} // namespace

TEST(Eyes, TheTimeAPictureIsBelievedToShowIsOffByItsDelay)
{
    std::vector<float> off;
    for (const Seen& s : watch(0.0f, 300)) {
        // The person takes each picture to be its usual delay old on arrival.
        EXPECT_NEAR(s.arrivedAt - s.scene.time, DELAY, 0.0015f);
        off.push_back(s.scene.time - s.drawnAt);
    }
    ASSERT_GT(off.size(), 200u);
    EXPECT_GT(spreadOf(off), 0.6f * SPREAD);
    EXPECT_LT(spreadOf(off), 1.5f * SPREAD);
}

TEST(Eyes, PlacesAreJudgedToAPixelWhenStillAndWorseWhenMoving)
{
    struct Case {
        float speed;       // pixels a second
        float least, most; // the spread of the judged root's x, pixels
    };
    for (const Case& c : {Case{0.0f, 0.8f, 1.3f}, Case{300.0f, 4.5f, 8.0f}}) {
        SCOPED_TRACE(c.speed);
        std::vector<float> off;
        for (const Seen& s : watch(c.speed, 150))
            if (s.drawnAt > 0.0f)
                off.push_back(s.scene.root.x - rootAt(c.speed, s.drawnAt));
        ASSERT_GT(off.size(), 100u);
        EXPECT_GT(spreadOf(off), c.least);
        EXPECT_LT(spreadOf(off), c.most);
    }
}

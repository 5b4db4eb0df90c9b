#ifndef PLAYTHROUGH_SIMPLAYER_H
#define PLAYTHROUGH_SIMPLAYER_H

#include <algorithm>
#include <cmath>
#include <random>

#include "Eyes.h"
#include "Players.h"

namespace PlayThrough {

namespace Sim {

const float FRAME_S = 0.016f; // the scripted window's frame
// A person's sizes on the screen (pointer error, tremor, speed) are given for
// a window 640 pixels wide and shrink with it.
const float SCALE = WINDOW_WIDTH / 640.0f;
const float PI_F = static_cast<float>(3.14159265358979323846);

// One simulated player. It sees the pictures the game draws through its eyes
// and acts once a frame through the window's input; nothing else of the game
// reaches it.
class Player : public I_Player {
public:
    explicit Player(unsigned seed) : m_random(seed), m_eyes(0.1f, 0.02f) {}

    void look(const Picture& picture, int frame) override { m_eyes.look(picture, frame * FRAME_S, m_random); }

    void act(Controls& controls) override
    {
        m_now = controls.frame() * FRAME_S;
        if (m_eyes.newSight(m_now))
            see(controls, m_eyes.seen());
        play(controls);
    }

protected:
    // A scene newly seen, and every frame after it.
    virtual void see(Controls&, const Scene&) {}
    virtual void play(Controls&) {}

    float normal(float sigma) { return std::normal_distribution<float>(0.0f, sigma)(m_random); }
    float uniform(float low, float high) { return std::uniform_real_distribution<float>(low, high)(m_random); }
    // A person's delay: no shorter than the quickest a person manages.
    float delay(float mean, float sigma) { return std::max(0.1f, mean + normal(sigma)); }
    // When a reaction to the newest scene seen lands: a reaction time after
    // its picture was on the screen, and a person's simple reaction to
    // something seen is rarely under 0.2 s.
    float reaction(float mean, float sigma)
    {
        return std::max(m_now, m_eyes.seenDrawnAt() + std::max(0.2f, mean + normal(sigma)));
    }

    const Scene& seen() const { return m_eyes.seen(); }
    bool seenAny() const { return m_eyes.seenAny(); }

    std::mt19937 m_random;
    Eyes m_eyes;
    float m_now = 0.0f; // seconds of play
};

// How long a thing has stayed put, as a person judges it from places each
// off by a pixel or so: within a few pixels of where it stopped, not from
// one picture to the next.
class Stillness {
public:
    // The seconds it has stayed within `within` pixels, seen at `at`.
    float follow(const Pixel& at, float time, float within)
    {
        if (!m_known || distance(at, m_from) > within) {
            m_from = at;
            m_since = time;
            m_known = true;
        }
        return time - m_since;
    }
    void reset() { m_known = false; }

private:
    Pixel m_from;
    float m_since = 0.0f;
    bool m_known = false;
};

// Where a throw came down against the snowman, as a person judges it from
// the scenes after letting go: it knocked the snowman (the score changed or
// a new level began), or it came down short of it or past it.
class Landing {
public:
    enum Outcome { FLYING, HIT, SHORT, LONG };

    void start(const Scene& at)
    {
        m_score = at.scoreLook;
        m_last = at;
        m_since = at.time;
        m_still.reset();
        m_flight.clear();
        m_outcome = FLYING;
        m_startedOver = false;
    }

    // Follows the carrot in a newly seen scene; the outcome once it is known.
    Outcome follow(const Scene& now)
    {
        if (m_outcome != FLYING)
            return m_outcome;
        m_startedOver = startedAgain(m_last, now);
        if (now.scoreLook != m_score || m_startedOver)
            m_outcome = HIT;
        else if (!now.carrot)
            m_outcome = m_last.carrot ? sideOf(m_last, m_last.root.x) : HIT;
        else if (cameToRest(now) || now.time > m_since + 4.0f)
            m_outcome = sideOf(now, now.root.x);
        if (now.carrot && m_outcome == FLYING)
            m_flight.push_back(now);
        m_last = now;
        return m_outcome;
    }
    // How far past the snowman's middle it came down (pixels).
    float beyond() const { return m_beyond; }
    const std::vector<Scene>& flight() const { return m_flight; }
    // How far it went sideways from the first place seen in flight to the
    // last (pixels, towards the snowman): a carrot let go at the top of its
    // swing, where it hangs still, hardly goes anywhere.
    float travelled() const { return m_flight.empty() ? 0.0f : m_flight.back().root.x - m_flight.front().root.x; }
    // Whether the level began again: the snowman fell.
    bool startedOver() const { return m_startedOver; }

    // A new level shows a fresh snowman standing taller, or the carrot back
    // far from where it just was.
    static bool startedAgain(const Scene& before, const Scene& now)
    {
        if (before.snowman && now.snowman && now.top < before.top - 15.0f * now.scale)
            return true;
        return before.carrot && now.carrot && distance(before.root, now.root) > 120.0f * now.scale;
    }

private:
    bool cameToRest(const Scene& now)
    {
        return m_still.follow(now.root, now.time, 3.0f) > 0.4f || now.root.y > now.groundY - 8.0f * now.scale;
    }
    Outcome sideOf(const Scene& scene, float x)
    {
        m_beyond = x - scene.body.x;
        if (!scene.snowman)
            return HIT;
        if (x < scene.left - 4.0f * scene.scale)
            return SHORT;
        return x > scene.right + 4.0f * scene.scale ? LONG : (x < scene.body.x ? SHORT : LONG);
    }

    std::uint32_t m_score = 0;
    Scene m_last;
    float m_since = 0.0f; // when it was let go
    Stillness m_still;    // the carrot's, once let go
    float m_beyond = 0.0f;
    Outcome m_outcome = FLYING;
    bool m_startedOver = false;
    std::vector<Scene> m_flight;
};

} // namespace Sim

} // namespace PlayThrough

#endif

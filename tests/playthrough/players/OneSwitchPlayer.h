#ifndef PLAYTHROUGH_ONESWITCHPLAYER_H
#define PLAYTHROUGH_ONESWITCHPLAYER_H

#include <algorithm>
#include <cmath>
#include <vector>

#include "Fit.h"
#include "SimPlayer.h"

namespace PlayThrough {

namespace Sim {

// One switch, the pointer hidden in the middle of the screen. It watches the
// swing, learns its period from the right turns it sees and presses as it
// expects the next one, when the leaves reach the hidden pointer; it holds
// while the carrot swings down and lets go as it swings up, at the angle it
// has learnt from where its throws came down (short after a flight: later;
// dropped from the top of the swing, past the snowman or too softly: sooner). An anticipating player lets go when
// it expects the carrot at that angle, setting the release going a motor lead ahead; a reacting one a reaction
// time after the picture showing it there was drawn (the time the picture takes to reach it is part of that); a
// holding one never lets go of a carrot it holds. It tries again whenever a carrot comes round once more.
class OneSwitchPlayer : public Player {
public:
    enum Release { ANTICIPATING, REACTING, HOLDING_ON };

    // `spread`: how far off the moment meant an anticipated press or release
    // lands (seconds, one standard deviation).
    OneSwitchPlayer(unsigned seed, Release release, float spread)
        : Player(seed), m_release(release), m_spread(spread)
    {
        // "About when it hangs straight down as it swings towards the
        // snowman", as each person reads it: most a little after.
        m_aim = uniform(-5.0f, 20.0f) * PI_F / 180.0f;
    }

protected:
    enum Phase { WATCH_SWING, PRESSING, HOLDING, RELEASING, WATCH_THROW, CONFIRM };

    void see(Controls& controls, const Scene& scene) override
    {
        switch (m_phase) {
        case WATCH_SWING:
            watchSwing(scene);
            break;
        case HOLDING:
            if (scene.time >= m_pressedAt)
                watchHold(controls, scene);
            break;
        case WATCH_THROW:
            watchThrow(scene);
            break;
        case CONFIRM:
            if (Landing::startedAgain(m_last, scene) || scene.top > m_standingTop + 15.0f * scene.scale)
                learnt(0.0f);
            else if (m_now > m_confirmUntil)
                learnt(-1.0f); // it hit too softly to knock the snowman down
            break;
        default:
            break;
        }
        m_last = scene;
    }

    void play(Controls& controls) override
    {
        if (m_phase == PRESSING && m_now >= m_pressAt) {
            controls.key(SPACE, true);
            m_pressedAt = m_now;
            m_pivotKnown = false;
            m_hold.clear();
            anticipate();
            m_phase = HOLDING;
        } else if (m_phase == RELEASING && m_now >= m_releaseAt) {
            controls.key(SPACE, false);
            m_landing.start(seen());
            m_standingTop = seen().top;
            m_phase = WATCH_THROW;
        }
    }

private:
    // The leaves' right turns: their times give the swing's period, and
    // the press goes where the next one should come.
    void watchSwing(const Scene& scene)
    {
        if (!scene.carrot || scene.time < m_watchFrom) {
            m_track.clear();
            return;
        }
        m_track.push_back({scene.time, scene.leaves.x});
        if (m_track.size() == 1 || scene.leaves.x < m_lowest) {
            m_lowest = scene.leaves.x;
            m_lowestAt = scene.time;
        }
        // A turn: the rightmost place since the leftmost, well right of it
        // and near the middle, where the pointer is hidden. Near a turn the
        // leaves hardly move, so its moment is judged from the places seen
        // either side of it, over a share of the swing out to it.
        const Sample* right = nullptr;
        for (const Sample& sample : m_track)
            if (sample.time > m_lowestAt && (!right || sample.value > right->value))
                right = &sample;
        if (!right || right->value < m_lowest + 30.0f * scene.scale
            || scene.tip.x < WINDOW_WIDTH / 2.0f - 40.0f * scene.scale)
            return;
        const float half = std::max(0.05f, 0.15f * (right->time - m_lowestAt));
        if (scene.time < right->time + half)
            return;
        std::vector<Sample> around;
        for (const Sample& sample : m_track)
            if (std::fabs(sample.time - right->time) <= half)
                around.push_back(sample);
        const float turn = turnTime(around, right->time);
        m_lowest = scene.leaves.x;
        m_lowestAt = scene.time;
        if (!m_turns.empty() && turn - m_turns.back() > 0.3f)
            m_period = m_period > 0.0f ? 0.5f * (m_period + turn - m_turns.back()) : turn - m_turns.back();
        m_turns.push_back(turn);
        if (m_period <= 0.0f)
            return;
        anticipate();
        float next = turn + m_period;
        while (next + m_off < m_now + m_lead) // the first turn it can still make
            next += m_period;
        m_pressAt = landsAt(next);
        m_phase = PRESSING;
    }

    // The time of the top of the parabola that fits the places seen around
    // a turn, within their span; the rightmost place seen when they fit none.
    static float turnTime(const std::vector<Sample>& around, float rightmost)
    {
        float a = 0.0f, b = 0.0f, c = 0.0f;
        if (around.size() < 5 || !Fit::quadratic(around, rightmost, a, b, c) || c > -1e-3f)
            return rightmost;
        const float top = -b / (2.0f * c);
        return rightmost
             + std::max(around.front().time - rightmost, std::min(around.back().time - rightmost, top));
    }

    void watchHold(Controls& controls, const Scene& scene)
    {
        // Holding on: the switch stays down whatever the carrot does.
        if (m_release == HOLDING_ON)
            return;
        if (!m_pivotKnown && scene.carrot) {
            m_pivot = scene.tip;
            m_carrotLength = std::max(distance(scene.tip, scene.root), 25.0f * scene.scale);
            m_pivotKnown = true;
        }
        // A held carrot turns about the hand, so its leaves' tip wanders a
        // little as it swings; one the hand missed swings or falls away from
        // it by a good part of its length, and that is what a person takes
        // for a miss.
        if (!scene.carrot
            || (scene.time > m_pressedAt + 0.25f && distance(scene.tip, m_pivot) > 0.6f * m_carrotLength)) {
            // Missed the carrot: let go and watch the swing again.
            controls.key(SPACE, false);
            watchAgain(0.5f);
            return;
        }
        m_hold.push_back({scene.time, scene.hangAngle()});
        planRelease();
        if (m_phase == HOLDING && m_now > m_pressedAt + 3.0f) {
            m_releaseAt = m_now;
            m_phase = RELEASING;
        }
    }

    // From the angles seen over the last 0.2 s: where the carrot hangs now,
    // how fast it turns and how it slows as it swings up, so the guess of
    // when it gets there allows for that.
    void planRelease()
    {
        const float newest = m_hold.back().time;
        std::vector<Sample> lately;
        for (const Sample& sample : m_hold)
            if (sample.time >= newest - 0.2f)
                lately.push_back(sample);
        float angle = 0.0f, turning = 0.0f, curve = 0.0f;
        if (lately.size() < 4 || !Fit::quadratic(lately, newest, angle, turning, curve))
            return;
        if (turning <= 0.0f || angle < -0.3f)
            return;
        if (m_release == REACTING) {
            if (angle >= m_aim && turning > 0.5f) {
                m_releaseAt = reaction(0.3f, 0.15f);
                m_phase = RELEASING;
            }
            return;
        }
        // Seen there already: the moment has come, and a person whose
        // timing runs late lets go as late as it runs, counted from the
        // moment itself, not from when a later one would be.
        if (angle >= m_aim) {
            m_releaseAt = landsAt(newest - (angle - m_aim) / turning);
            m_phase = RELEASING;
            return;
        }
        if (turning <= 0.5f)
            return;
        const float there = newest + timeToGo(m_aim - angle, turning, std::min(0.0f, 2.0f * curve));
        if (due(there)) {
            m_releaseAt = landsAt(there);
            m_phase = RELEASING;
        }
    }

    // A press or release a person sees coming is set going a motor lead
    // ahead of the moment meant (0.1 to 0.2 s, different each time) and
    // lands off that moment by the person's spread; once set going it cannot
    // be taken back, so what is seen after that changes nothing.
    void anticipate()
    {
        m_lead = uniform(0.1f, 0.2f);
        m_off = normal(m_spread);
    }
    // Whether a press meant for `meant` has to be set going now.
    bool due(float meant) const { return meant + m_off <= m_now + m_lead; }
    // When a press set going now for `meant` lands: never sooner than the
    // quickest a hand follows a decision.
    float landsAt(float meant) const { return std::max(m_now + 0.1f, meant + m_off); }

    // Seconds to turn `left` radians at `speed` slowing by `slowing` (<= 0).
    static float timeToGo(float left, float speed, float slowing)
    {
        if (left <= 0.0f)
            return 0.0f;
        const float disc = speed * speed + 2.0f * slowing * left;
        if (slowing > -1e-3f || disc < 0.0f)
            return disc < 0.0f ? 1.0f : left / speed;
        return (speed - std::sqrt(disc)) / -slowing;
    }

    void watchThrow(const Scene& scene)
    {
        const Landing::Outcome outcome = m_landing.follow(scene);
        if (outcome == Landing::SHORT)
            learnt(m_landing.travelled() < 15.0f * scene.scale ? -1.0f : 1.0f);
        else if (outcome == Landing::LONG)
            learnt(-1.0f);
        else if (outcome == Landing::HIT && m_landing.startedOver())
            learnt(0.0f);
        else if (outcome == Landing::HIT) {
            m_phase = CONFIRM; // a hit: did the snowman go down?
            m_confirmUntil = m_now + 3.0f;
        }
    }

    // Lets go later (+1), sooner (-1) or as before (0) next time.
    void learnt(float later)
    {
        m_aim += later * m_step;
        if (later == 0.0f || later != m_lastChange)
            m_step = std::max(3.0f * PI_F / 180.0f, m_step * 0.6f);
        if (later != 0.0f)
            m_lastChange = later;
        watchAgain(0.5f);
    }

    void watchAgain(float after)
    {
        m_phase = WATCH_SWING;
        m_track.clear();
        m_turns.clear();
        m_watchFrom = m_now + after;
    }

    Release m_release;
    float m_spread;
    Phase m_phase = WATCH_SWING;
    std::vector<Sample> m_track; // the leaves' x
    std::vector<float> m_turns;
    float m_period = 0.0f; // learnt: the swing's period (seconds)
    float m_watchFrom = 0.0f;
    float m_pressAt = 0.0f;
    float m_pressedAt = 0.0f;
    float m_releaseAt = 0.0f;
    float m_lead = 0.15f; // seconds a press is set going ahead of its moment
    float m_off = 0.0f;   // how far off the moment meant it lands
    bool m_pivotKnown = false;
    Pixel m_pivot;
    float m_carrotLength = 0.0f; // from the leaves' tip to the root, as first seen held
    std::vector<Sample> m_hold;  // the carrot's hanging angle while held
    float m_aim = 0.0f;          // learnt: the angle to let go at (radians)
    float m_step = 10.0f * PI_F / 180.0f;
    float m_lastChange = 0.0f;
    float m_confirmUntil = 0.0f;
    float m_standingTop = 0.0f; // the snowman's top as it stood at the throw
    float m_lowest = 0.0f;      // the leaves' leftmost since the last turn
    float m_lowestAt = 0.0f;    // when they were there
    Landing m_landing;
    Scene m_last;
};

} // namespace Sim

} // namespace PlayThrough

#endif

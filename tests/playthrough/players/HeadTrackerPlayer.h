#ifndef PLAYTHROUGH_HEADTRACKERPLAYER_H
#define PLAYTHROUGH_HEADTRACKERPLAYER_H

#include <algorithm>
#include <cstdint>

#include "SimPointer.h"

namespace PlayThrough {

namespace Sim {

// The pointer alone: resting on the carrot takes it. There are two ways to
// let go, and it uses the one that has knocked the snowman down more often
// in its own throws, trying the other after a miss while that one has done
// no better (it starts with either, as a person reading the help might):
// carry the carrot high over the snowman, wait to see it hang still and
// leave the top of the screen, so the carrot drops onto the snowman; or
// carry it towards the bottom corner past the snowman, keeping above the
// bottom middle where play pauses, and move into the corner. It learns how
// long to rest on the carrot and where to hold it for a drop from what it
// saw happen.
class HeadTrackerPlayer : public PointerPlayer {
public:
    explicit HeadTrackerPlayer(unsigned seed) : PointerPlayer(seed, 400.0f, 8.0f)
    {
        restFor(uniform(0.4f, 0.9f));
        m_route = uniform(0.0f, 1.0f) < 0.5f ? DROP : CORNER;
    }

protected:
    enum Phase { WAIT, REACH, CARRY, SETTLE, LEAVE, SWEEP, BACK };
    enum Route { DROP, CORNER, ROUTE_COUNT };

    void see(Controls&, const Scene& scene) override
    {
        const bool carried = m_pointer.carries(scene, m_now);
        const bool holding = m_phase == CARRY || m_phase == SETTLE || m_phase == LEAVE || m_phase == SWEEP;
        if (holding && (scene.scoreLook != m_scoreAtLift || Landing::startedAgain(m_last, scene)))
            m_knocked = true; // the carrot bowled the snowman over on its way
        const bool lost = (m_phase == CARRY || (m_phase == SWEEP && !m_tookOnce)) && !carried;
        if (lost && scene.time > m_liftedAt + 0.15f) {
            m_rest += 0.4f; // it did not take: rest longer next time
            startReach();
        } else if (m_phase == SETTLE) {
            // Still enough once it sways no more than the pointer's tremor.
            m_stillFor = m_still.follow(scene.root, scene.time, 8.0f * scene.scale);
        } else if ((m_phase == LEAVE || (m_phase == SWEEP && m_tookOnce)) && !carried) {
            m_landing.start(scene);
            m_phase = BACK;
        } else if (m_phase == BACK && m_landing.follow(scene) != Landing::FLYING) {
            learn();
            m_phase = WAIT;
            restFor(delay(0.6f, 0.2f));
        }
        if (m_phase == SWEEP && carried && scene.time > m_liftedAt)
            m_tookOnce = true;
        m_last = scene;
    }

    void play(Controls& controls) override
    {
        if (m_phase == WAIT && rested(controls))
            startReach();
        switch (m_phase) {
        case WAIT:
            break;
        case REACH:
            reach(controls);
            break;
        case CARRY:
            carry(controls);
            break;
        case SETTLE:
            m_pointer.show(controls, m_random);
            if (m_stillFor > 0.3f || m_now > m_settleUntil)
                m_phase = LEAVE;
            break;
        case LEAVE:
            m_pointer.moveTowards(controls, m_pointer.x(), -20.0f * SCALE, 120.0f, m_random);
            break;
        case SWEEP:
            sweep(controls);
            break;
        case BACK:
            // Back to the middle, clear of the pause area at the bottom.
            m_pointer.moveTowards(controls, WINDOW_WIDTH / 2.0f, WINDOW_HEIGHT / 3.0f, 400.0f, m_random);
            break;
        }
    }

private:
    void startReach()
    {
        m_phase = REACH;
        m_errX = normal(6.0f * SCALE);
        m_errY = normal(6.0f * SCALE);
        m_restingSince = -1.0f;
    }

    // Follows the carrot's root; after resting on it as long as it has
    // learnt it takes, it starts to lift.
    void reach(Controls& controls)
    {
        if (!seen().carrot) {
            m_pointer.show(controls, m_random);
            return;
        }
        const bool there =
            m_pointer.moveTowards(controls, seen().root.x + m_errX, seen().root.y + m_errY, 400.0f, m_random);
        if (there && m_restingSince < 0.0f)
            m_restingSince = m_now;
        if (m_restingSince >= 0.0f && m_now >= m_restingSince + m_rest) {
            m_phase = m_route == DROP ? CARRY : SWEEP;
            m_liftedAt = m_now;
            m_aimX = m_shift + normal(6.0f * SCALE);
            m_scoreAtLift = seen().scoreLook;
            m_knocked = false;
            m_tookOnce = false;
            m_cornerX =
                seen().snowman && seen().body.x < seen().root.x ? 0.1f * WINDOW_WIDTH : 0.9f * WINDOW_WIDTH;
        }
    }

    void carry(Controls& controls)
    {
        if (!seen().snowman) {
            m_pointer.show(controls, m_random);
            return;
        }
        if (m_pointer.moveTowards(controls, seen().body.x + m_aimX, 24.0f * SCALE, 400.0f, m_random)) {
            m_phase = SETTLE;
            m_still.reset();
            m_stillFor = 0.0f;
            m_settleUntil = m_now + 3.0f;
        }
    }

    // Straight for the corner, but above the bottom quarter until over the
    // corner itself, where the bottom middle would pause the game.
    void sweep(Controls& controls)
    {
        const bool overCorner = m_pointer.x() < 0.2f * WINDOW_WIDTH || m_pointer.x() > 0.8f * WINDOW_WIDTH;
        m_pointer.moveTowards(controls, m_cornerX, (overCorner ? 0.93f : 0.75f) * WINDOW_HEIGHT, 400.0f, m_random);
    }

    // How the throw went: the route it took is tallied, and a drop that
    // missed moves the next one that much the other way.
    void learn()
    {
        const Landing::Outcome outcome = m_landing.follow(seen());
        const bool hit = m_knocked || outcome == Landing::HIT;
        ++m_tries[m_route];
        m_hits[m_route] += hit ? 1 : 0;
        if (m_route == DROP && !m_knocked && (outcome == Landing::SHORT || outcome == Landing::LONG))
            m_shift = std::max(-60.0f * SCALE, std::min(60.0f * SCALE, m_shift - 0.5f * m_landing.beyond()));
        const Route other = m_route == DROP ? CORNER : DROP;
        if (!hit && share(other) >= share(m_route))
            m_route = other;
    }
    // How often a route knocked the snowman, a route not tried counting as
    // even odds.
    float share(Route route) const { return (m_hits[route] + 1.0f) / (m_tries[route] + 2.0f); }

    Landing m_landing;
    Scene m_last;
    Phase m_phase = WAIT;
    Route m_route = DROP;
    int m_tries[ROUTE_COUNT] = {0, 0};
    int m_hits[ROUTE_COUNT] = {0, 0};
    float m_errX = 0.0f, m_errY = 0.0f;
    float m_restingSince = -1.0f;
    float m_rest = 0.6f; // learnt: how long a rest on the carrot takes it
    float m_liftedAt = 0.0f;
    float m_aimX = 0.0f;
    Stillness m_still; // the carrot's, held over the snowman
    float m_stillFor = 0.0f;
    float m_settleUntil = 0.0f;
    float m_shift = 0.0f; // learnt: where to hold the carrot against the snowman's middle
    float m_cornerX = 0.0f;
    std::uint32_t m_scoreAtLift = 0;
    bool m_knocked = false;  // the snowman fell while the carrot was held
    bool m_tookOnce = false; // the carrot was seen on the pointer on the way to the corner
};

} // namespace Sim

} // namespace PlayThrough

#endif

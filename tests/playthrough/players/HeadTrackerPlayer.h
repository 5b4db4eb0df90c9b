#ifndef PLAYTHROUGH_HEADTRACKERPLAYER_H
#define PLAYTHROUGH_HEADTRACKERPLAYER_H

#include <algorithm>
#include <cstdint>

#include "SimPointer.h"

namespace PlayThrough {

namespace Sim {

// The pointer alone: resting on the carrot takes it. It lets go as the help
// advises: it carries the carrot high over the snowman, waits to see it hang
// still and leaves the top of the screen, so the carrot drops onto the
// snowman. (The help says a bottom corner lets go too, with the carrot
// falling short, so a person following it has no reason to go there.) It
// learns how long to rest on the carrot and where to hold it for a drop from
// what it saw happen.
class HeadTrackerPlayer : public PointerPlayer {
public:
    explicit HeadTrackerPlayer(unsigned seed) : PointerPlayer(seed, 400.0f, 8.0f) { restFor(uniform(0.4f, 0.9f)); }

protected:
    enum Phase { WAIT, REACH, CARRY, SETTLE, LEAVE, BACK };

    void see(Controls&, const Scene& scene) override
    {
        const bool carried = m_pointer.carries(scene, m_now);
        const bool holding = m_phase == CARRY || m_phase == SETTLE || m_phase == LEAVE;
        if (holding && (scene.scoreLook != m_scoreAtLift || Landing::startedAgain(m_last, scene)))
            m_knocked = true; // the carrot bowled the snowman over on its way
        const bool lost = m_phase == CARRY && !carried;
        if (lost && scene.time > m_liftedAt + 0.15f) {
            m_rest += 0.4f; // it did not take: rest longer next time
            startReach();
        } else if (m_phase == SETTLE) {
            // Still enough once it sways no more than the pointer's tremor.
            m_stillFor = m_still.follow(scene.root, scene.time, 8.0f * scene.scale);
        } else if (m_phase == LEAVE && !carried) {
            m_landing.start(scene);
            m_phase = BACK;
        } else if (m_phase == BACK && m_landing.follow(scene) != Landing::FLYING) {
            learn();
            m_phase = WAIT;
            restFor(delay(0.6f, 0.2f));
        }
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
            m_phase = CARRY;
            m_liftedAt = m_now;
            m_aimX = m_shift + normal(6.0f * SCALE);
            m_scoreAtLift = seen().scoreLook;
            m_knocked = false;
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

    // A drop that came down short of or past the snowman moves the next one
    // that much the other way.
    void learn()
    {
        const Landing::Outcome outcome = m_landing.follow(seen());
        if (!m_knocked && (outcome == Landing::SHORT || outcome == Landing::LONG))
            m_shift = std::max(-60.0f * SCALE, std::min(60.0f * SCALE, m_shift - 0.5f * m_landing.beyond()));
    }

    Landing m_landing;
    Scene m_last;
    Phase m_phase = WAIT;
    float m_errX = 0.0f, m_errY = 0.0f;
    float m_restingSince = -1.0f;
    float m_rest = 0.6f; // learnt: how long a rest on the carrot takes it
    float m_liftedAt = 0.0f;
    float m_aimX = 0.0f;
    Stillness m_still; // the carrot's, held over the snowman
    float m_stillFor = 0.0f;
    float m_settleUntil = 0.0f;
    float m_shift = 0.0f; // learnt: where to hold the carrot against the snowman's middle
    std::uint32_t m_scoreAtLift = 0;
    bool m_knocked = false; // the snowman fell while the carrot was held
};

} // namespace Sim

} // namespace PlayThrough

#endif

#ifndef PLAYTHROUGH_EYES_H
#define PLAYTHROUGH_EYES_H

#include <algorithm>
#include <cmath>
#include <deque>
#include <random>

#include "Scene.h"

namespace PlayThrough {

// A person's sight of the window: each picture it looks at is read as a
// scene and reaches the player a perception delay later (with some spread),
// never before the scene looked at before it. The person does not know how
// late a picture came: it takes each to show the moment its usual delay
// before it arrived, so the time it believes a scene shows is off by as much
// as that picture's delay was. Nor does it judge places exactly: every place
// it reads is off by at least a pixel, and the faster the thing moves on the
// screen, the more.
class Eyes {
public:
    Eyes(float delay, float spread) : m_delay(delay), m_spread(spread) {}

    void look(const Picture& picture, float time, std::mt19937& random)
    {
        const float late = std::max(0.04f, m_delay + std::normal_distribution<float>(0.0f, m_spread)(random));
        m_readyAt = std::max(m_readyAt, time + late);
        const Scene drawn = readScene(picture, time);
        Scene judged = judge(drawn, random);
        judged.time = m_readyAt - m_delay;
        m_drawn = drawn;
        m_coming.push_back({m_readyAt, time, judged});
    }

    // Whether a scene reached the player by `now` that it had not seen yet;
    // the newest one is then `seen()`.
    bool newSight(float now)
    {
        bool fresh = false;
        while (!m_coming.empty() && m_coming.front().readyAt <= now) {
            m_seen = m_coming.front().scene;
            m_seenDrawnAt = m_coming.front().drawnAt;
            m_coming.pop_front();
            fresh = true;
        }
        m_any = m_any || fresh;
        return fresh;
    }
    const Scene& seen() const { return m_seen; }
    bool seenAny() const { return m_any; }
    // When the newest scene seen was really on the screen: a reaction to it
    // runs from then, whatever the person believes.
    float seenDrawnAt() const { return m_seenDrawnAt; }

    // The spread of a judged place (pixels) for a thing moving at `speed`
    // pixels a second: a pixel when still, the way it moves in 20 ms when fast.
    static float judgingError(float speed) { return std::max(1.0f, 0.02f * speed); }

private:
    struct Coming {
        float readyAt;
        float drawnAt;
        Scene scene;
    };

    // The scene as a person judges it: each thing's place shifted by an
    // error that grows with how fast it moved since the picture before.
    Scene judge(const Scene& drawn, std::mt19937& random) const
    {
        Scene judged = drawn;
        if (drawn.carrot) {
            const Pixel root = offBy(drawn.root, m_drawn.carrot ? &m_drawn.root : nullptr, drawn, random);
            const Pixel leaves = offBy(drawn.leaves, m_drawn.carrot ? &m_drawn.leaves : nullptr, drawn, random);
            judged.root = root;
            judged.leaves = leaves;
            judged.tip = Pixel{drawn.tip.x + leaves.x - drawn.leaves.x, drawn.tip.y + leaves.y - drawn.leaves.y};
        }
        if (drawn.snowman) {
            const Pixel body = offBy(drawn.body, m_drawn.snowman ? &m_drawn.body : nullptr, drawn, random);
            const float dx = body.x - drawn.body.x, dy = body.y - drawn.body.y;
            judged.body = body;
            judged.left += dx;
            judged.right += dx;
            judged.top += dy;
        }
        return judged;
    }

    // `at` judged, knowing where it was in the picture before (when it was
    // there and near enough to be the same thing).
    Pixel offBy(const Pixel& at, const Pixel* before, const Scene& drawn, std::mt19937& random) const
    {
        float speed = 0.0f;
        const float gap = drawn.time - m_drawn.time;
        if (before && gap > 0.0f && distance(at, *before) < 40.0f * drawn.scale)
            speed = distance(at, *before) / gap;
        std::normal_distribution<float> error(0.0f, judgingError(speed));
        return Pixel{at.x + error(random), at.y + error(random)};
    }

    float m_delay;
    float m_spread;
    float m_readyAt = 0.0f;
    std::deque<Coming> m_coming;
    Scene m_drawn; // the last picture looked at, as drawn
    Scene m_seen;
    float m_seenDrawnAt = 0.0f;
    bool m_any = false;
};

} // namespace PlayThrough

#endif

#include "world/Meteor.h"

#include "core/EventWithString.h"
#include "physics/ChipmunkItem.h"
#include "world/CarrotCamera.h"
#include "world/Player.h"
#include "world/PlayKeys.h"

#include <algorithm>
#include <cmath>
#include <vector>

namespace KWEP {

using namespace PlayKeys;

namespace {

// A rock slower than this, in units per second, for REST_MS milliseconds lies
// still: a falling one is that slow for a frame or two at most, at the top of
// its arc.
const float REST_SPEED = 10.0f;
const long REST_MS = 500;

// The count with the milliseconds added, held at the limit.
long addUpTo(long count, long ms, long limit) { return std::min(limit, count + std::clamp(ms, 0L, limit)); }

} // namespace

Meteor::Meteor(Physics::ChipmunkItem* item, Game::I_CameraItem* camera, Player* player)
    : Physics::ChipmunkWorldItem(item), m_camera(dynamic_cast<CarrotCamera*>(camera)), m_endTimer(0),
      m_flightMs(0), m_stillMs(0)
{
    if (!m_camera)
        return;
    m_camera->setTrackedItem2(this);
    if (player)
        m_camera->setTrackedItem1(player);
}

Meteor::~Meteor() {}

void Meteor::draw(std::vector<MathStuff::Orientation<float>>& scratch)
{
    Physics::ChipmunkWorldItem::draw(scratch);
}

void Meteor::update(long ms)
{
    if (m_endTimer == 0) {
        if (!landed(ms))
            return;
        // Below 1 the game would never end and the landing would sound every frame.
        m_endTimer = intKey("HIT_END_DELAY");
        if (m_endTimer < 1)
            m_endTimer = 1;
        raiseSound("ROCK_HIT");
    }
    m_endTimer = saturatingInt(static_cast<double>(m_endTimer) - static_cast<double>(ms));
    if (m_endTimer >= 1)
        return;
    EVT::EventWithString lost(EVT::EVENT_GAME_OVER, CFG::get("LOST_GAME_RULE"));
    raise(lost, true);
    setDeleteMe(true);
    raiseSound("DIE_SONG", true);
}

bool Meteor::landed(long ms)
{
    m_flightMs = addUpTo(m_flightMs, ms, FLIGHT_LIMIT_MS);
    if (m_flightMs >= FLIGHT_LIMIT_MS)
        return true;
    const Physics::ChipmunkItem* item = getChipmunkItem();
    if (!item)
        return false;
    if (item->hasCollision(2))
        return true;
    std::vector<Physics::ChipmunkItem::XYPart> velocities;
    item->getVelocities(velocities);
    const bool still = !velocities.empty() && std::hypot(velocities[0].x, velocities[0].y) < REST_SPEED;
    m_stillMs = still ? addUpTo(m_stillMs, ms, REST_MS) : 0;
    return m_stillMs >= REST_MS;
}

} // namespace KWEP

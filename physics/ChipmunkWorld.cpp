/*
 * Forwards each world call to Impl. The pointer calls first drop non-finite coordinates, and they
 * map a non-positive or non-finite reach to 0 before reaching the mouse helper. When the helper is
 * absent, pointer queries return null, 0 or false, and moves and releases do nothing.
 */
#include "physics/ChipmunkWorld.h"

#include <cmath>

#include "physics/ChipmunkWorldImpl.h"
#include "physics/ChipmunkWorldMouse.h"

namespace Physics {

// Impl is given the world so it can call back into it.
ChipmunkWorld::ChipmunkWorld() : m_impl(new Impl(this)) {}

ChipmunkWorld::~ChipmunkWorld() = default;

bool ChipmunkWorld::create(PhysicalItemFactory<ChipmunkBlueprint, ChipmunkItem>* factory, const LevelFile& level)
{
    return m_impl->create(factory, level);
}

void ChipmunkWorld::addItem(ChipmunkItem* item) { m_impl->addItem(item); }

void ChipmunkWorld::removeItem(ChipmunkItem* item) { m_impl->removeItem(item); }

void ChipmunkWorld::update(long ms) { m_impl->update(ms); }

void ChipmunkWorld::registerCollisionHandler(unsigned typeA, unsigned typeB, I_CollisionHandler* handler)
{
    m_impl->registerCollisionHandler(typeA, typeB, handler);
}

void ChipmunkWorld::getGravity(float& x, float& y) const
{
    // The space's gravity is narrowed to float.
    const cpVect gravity = cpSpaceGetGravity(m_impl->space);
    x = float(gravity.x);
    y = float(gravity.y);
}

void ChipmunkWorld::mouseMove(float x, float y)
{
    if (m_impl->mouse && std::isfinite(x) && std::isfinite(y))
        m_impl->mouse->move(cpv(x, y));
}

ChipmunkItem* ChipmunkWorld::mouseGrab(float x, float y, bool rigid, float reach)
{
    if (!m_impl->mouse || !std::isfinite(x) || !std::isfinite(y))
        return nullptr;
    // A reach of -3, 0 or NaN becomes 0, which grabs only under the point.
    const cpFloat within = std::isfinite(reach) && reach > 0.0f ? reach : 0.0;
    return m_impl->mouse->grab(cpv(x, y), rigid, within);
}

ChipmunkItem* ChipmunkWorld::mouseWithin(float x, float y, float reach) const
{
    if (!m_impl->mouse || !std::isfinite(x) || !std::isfinite(y))
        return nullptr;
    return m_impl->mouse->within(cpv(x, y), std::isfinite(reach) && reach > 0.0f ? reach : 0.0);
}

ChipmunkItem* ChipmunkWorld::mouseRelease() { return m_impl->mouse ? m_impl->mouse->release() : nullptr; }

float ChipmunkWorld::mouseLag() const { return m_impl->mouse ? static_cast<float>(m_impl->mouse->lag()) : 0.0f; }

float ChipmunkWorld::mouseHeldSpeed() const
{
    return m_impl->mouse ? static_cast<float>(m_impl->mouse->heldSpeed()) : 0.0f;
}

bool ChipmunkWorld::mouseHoldPoint(float& x, float& y) const
{
    cpVect at = cpvzero;
    // x and y are left untouched when false is returned.
    if (!m_impl->mouse || !m_impl->mouse->holdPoint(at))
        return false;
    x = static_cast<float>(at.x);
    y = static_cast<float>(at.y);
    return true;
}

void ChipmunkWorld::releaseBody(cpBody* body)
{
    // Without the mouse helper there is no grab to drop.
    if (m_impl->mouse)
        m_impl->mouse->releaseBody(body);
}

cpSpace* ChipmunkWorld::getSpace() const { return m_impl->space; }

} // namespace Physics

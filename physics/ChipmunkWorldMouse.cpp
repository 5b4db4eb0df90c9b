/*
 * Lets the pointer grab a dynamic body. A kinematic mouse body goes into the space only while a
 * grab holds something, tied by one pivot, or two for a rigid grab. move adds up the pointer's
 * displacement; before each sub-step the engine calls velocityFunc, or idle calls it when nothing
 * is held, turning that displacement into the body's velocity. grab always ends any earlier grab
 * first, and release and the release-if helpers take the joints and the body back out of the
 * space.
 */
#include "physics/ChipmunkWorldMouse.h"

#include <algorithm>
#include <cmath>

namespace Physics {

namespace {

// Half the distance between the two pivots of a rigid grab.
const double RIGID_HALF_SPAN = 5.0;

// The result of one point query, filled by keepNearest.
struct Nearest {
    cpShape* shape;
    cpFloat distance;
    cpVect point; // the shape's point nearest to the query's
};

// Keeps the nearest shape on a dynamic body: a pivot to any other kind of
// body would abort the engine.
void keepNearest(cpShape* shape, cpVect point, cpFloat distance, cpVect, void* data)
{
    Nearest* nearest = static_cast<Nearest*>(data);
    if (cpBodyGetType(cpShapeGetBody(shape)) != CP_BODY_TYPE_DYNAMIC)
        return;
    // The first dynamic shape is always taken, since no shape is held yet; after that only a
    // strictly nearer one replaces it.
    if (!nearest->shape || distance < nearest->distance) {
        nearest->shape = shape;
        nearest->distance = distance;
        nearest->point = point;
    }
}

// The dynamic body's shape nearest to the point within reach, that a grab
// would take.
Nearest nearestTakeable(cpSpace* space, unsigned group, unsigned layers, cpVect point, cpFloat reach)
{
    // The layers are both the query's categories and its mask.
    const cpShapeFilter filter = cpShapeFilterNew(cpGroup(group), layers, layers);
    Nearest found = {nullptr, 0.0, cpvzero};
    cpSpacePointQuery(space, point, reach, filter, keepNearest, &found);
    return found;
}

void freeJoint(cpSpace* space, cpConstraint*& joint)
{
    if (!joint)
        return;
    cpSpaceRemoveConstraint(space, joint);
    cpConstraintFree(joint);
    // Nulled, so heldBody reports no grab and a second release is harmless.
    joint = nullptr;
}

} // namespace

ChipmunkWorld::Impl::Mouse::Mouse(cpSpace* space, const Settings& settings)
    : m_space(space), m_settings(settings), m_body(cpBodyNewKinematic()), m_displacement(cpvzero),
      m_joint1(nullptr), m_joint2(nullptr)
{
    cpBodySetVelocityUpdateFunc(m_body, velocityFunc);
    cpBodySetPositionUpdateFunc(m_body, positionFunc);
    // The static update callbacks find this Mouse through the body's user data.
    cpBodySetUserData(m_body, this);
}

ChipmunkWorld::Impl::Mouse::~Mouse()
{
    // Release first, so the body and joints leave the space before the body is freed.
    release();
    cpBodyFree(m_body);
}

void ChipmunkWorld::Impl::Mouse::idle(cpFloat dt)
{
    // velocityFunc gets only dt and zeroes the displacement, so pointer motion while idle does not
    // build up into a throw at the next grab.
    if (!m_joint1)
        velocityFunc(m_body, cpvzero, 1.0, dt);
}

void ChipmunkWorld::Impl::Mouse::move(cpVect point)
{
    // Summed, since the pointer can move several times between sub-steps: from 0 to (3,0), then to
    // (5,0), gives a displacement of (5,0).
    m_displacement = cpvadd(m_displacement, cpvsub(point, cpBodyGetPosition(m_body)));
    cpBodySetPosition(m_body, point);
}

ChipmunkItem* ChipmunkWorld::Impl::Mouse::within(cpVect point, cpFloat reach) const
{
    const Nearest found = nearestTakeable(m_space, m_settings.group, m_settings.layers, point, reach);
    return found.shape ? static_cast<ChipmunkItem*>(cpShapeGetUserData(found.shape)) : nullptr;
}

ChipmunkItem* ChipmunkWorld::Impl::Mouse::grab(cpVect point, bool rigid, cpFloat reach)
{
    release();
    // Placed before the pivots: each pivot's anchors come from the bodies' current positions.
    cpBodySetPosition(m_body, point);
    const Nearest nearest = nearestTakeable(m_space, m_settings.group, m_settings.layers, point, reach);
    if (!nearest.shape)
        return nullptr;
    cpBody* held = cpShapeGetBody(nearest.shape);
    // A point inside the shape is held where it is; one beside it at the
    // shape's edge, each pivot's end on the mouse body keeping the offset.
    const cpVect at = nearest.distance > 0.0 ? nearest.point : point;
    cpSpaceAddBody(m_space, m_body);
    if (rigid) {
        // Both pivots lie on one horizontal line through the held point, 10 apart, so the held
        // body cannot turn against the mouse body.
        m_joint1 = addPivot(held, cpv(at.x - RIGID_HALF_SPAN, at.y));
        m_joint2 = addPivot(held, cpv(at.x + RIGID_HALF_SPAN, at.y));
    } else {
        m_joint1 = addPivot(held, at);
    }
    return static_cast<ChipmunkItem*>(cpShapeGetUserData(nearest.shape));
}

ChipmunkItem* ChipmunkWorld::Impl::Mouse::release()
{
    const cpBody* held = heldBody();
    // The item comes from the held body's user data, read before the joints are freed, since the
    // body is known only through the first joint.
    ChipmunkItem* item = held ? static_cast<ChipmunkItem*>(cpBodyGetUserData(held)) : nullptr;
    freeJoint(m_space, m_joint1);
    freeJoint(m_space, m_joint2);
    // Absent when nothing was held.
    if (cpSpaceContainsBody(m_space, m_body))
        cpSpaceRemoveBody(m_space, m_body);
    return item;
}

cpFloat ChipmunkWorld::Impl::Mouse::lag() const
{
    cpFloat most = 0.0;
    // Each joint's anchors are taken to the world by their own bodies, and the wider gap of the
    // two is returned.
    for (const cpConstraint* joint : {m_joint1, m_joint2}) {
        if (!joint)
            continue;
        const cpVect a = cpBodyLocalToWorld(cpConstraintGetBodyA(joint), cpPivotJointGetAnchorA(joint));
        const cpVect b = cpBodyLocalToWorld(cpConstraintGetBodyB(joint), cpPivotJointGetAnchorB(joint));
        most = std::max(most, cpvdist(a, b));
    }
    return most;
}

cpFloat ChipmunkWorld::Impl::Mouse::heldSpeed() const
{
    const cpBody* held = heldBody();
    return held ? cpvlength(cpBodyGetVelocity(held)) : 0.0;
}

bool ChipmunkWorld::Impl::Mouse::holdPoint(cpVect& at) const
{
    if (!m_joint1)
        return false;
    const cpVect one = cpBodyLocalToWorld(m_body, cpPivotJointGetAnchorA(m_joint1));
    const cpVect two = m_joint2 ? cpBodyLocalToWorld(m_body, cpPivotJointGetAnchorA(m_joint2)) : one;
    // For a rigid grab the midpoint of the two pivots, which is the held point; for a single
    // pivot, that pivot.
    at = cpvlerp(one, two, 0.5);
    return true;
}

void ChipmunkWorld::Impl::Mouse::releaseBody(const cpBody* body)
{
    // The null check keeps a null body from matching the null of an empty grab.
    if (body && heldBody() == body)
        release();
}

void ChipmunkWorld::Impl::Mouse::releaseItem(const ChipmunkItem* item)
{
    const cpBody* held = heldBody();
    if (held && cpBodyGetUserData(held) == item)
        release();
}

cpConstraint* ChipmunkWorld::Impl::Mouse::addPivot(cpBody* held, cpVect at)
{
    cpConstraint* joint = cpPivotJointNew(m_body, held, at);
    cpConstraintSetMaxForce(joint, m_settings.maxForce);
    cpSpaceAddConstraint(m_space, joint);
    return joint;
}

cpBody* ChipmunkWorld::Impl::Mouse::heldBody() const
{
    // The held body is body B, as addPivot passes it second.
    return m_joint1 ? cpConstraintGetBodyB(m_joint1) : nullptr;
}

void ChipmunkWorld::Impl::Mouse::velocityFunc(cpBody* body, cpVect, cpFloat, cpFloat dt)
{
    Mouse* mouse = static_cast<Mouse*>(cpBodyGetUserData(body));
    // A displacement of (2,0) with weighting 1 and dt of 1/60 gives (120,0) per second.
    const cpVect pushed = cpvmult(mouse->m_displacement, mouse->m_settings.newVelocityWeighting / dt);
    const cpVect kept = cpvmult(cpBodyGetVelocity(body), mouse->m_settings.oldVelocityWeighting);
    const cpVect velocity = cpvadd(pushed, kept);
    // A non-finite result, such as one from a dt of 0, leaves the velocity as it was.
    if (std::isfinite(velocity.x) && std::isfinite(velocity.y))
        cpBodySetVelocity(body, velocity);
    mouse->m_displacement = cpvzero;
}

// The pointer alone places the mouse body.
void ChipmunkWorld::Impl::Mouse::positionFunc(cpBody*, cpFloat) {}

} // namespace Physics

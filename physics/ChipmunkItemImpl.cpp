/*
 * Changes a body's type and removes parts while the parallel lists and the space stay consistent.
 * Before a body is made static, canBeStatic checks every joint on it through standsWithout. A type
 * change takes the body's shapes out of the space and puts them back afterwards. Erasing a body
 * first removes and frees the joints and shapes that refer to it. enterSpace never adds a static
 * body, and leaveSpace removes only what the space contains.
 */
#include "physics/ChipmunkItemImpl.h"

#include <cmath>

#include "physics/ChipmunkWorld.h"
#include "core/Report.h"

namespace Physics {

namespace {

// Whether the joint can still be solved once the body no longer moves: the
// engine aborts on a joint that neither of its bodies can answer.
bool standsWithout(cpConstraint* joint, const cpBody* body)
{
    // This is the joint's body that is not b.
    cpBody* other =
        cpConstraintGetBodyA(joint) == body ? cpConstraintGetBodyB(joint) : cpConstraintGetBodyA(joint);
    // If the other body is also static or kinematic, the joint would have no dynamic side to solve
    // it.
    if (cpBodyGetType(other) != CP_BODY_TYPE_DYNAMIC)
        return false;
    // Gear and rotary limit joints work on rotation, so the other body must be able to turn: its
    // moment must be finite.
    const bool turns = cpConstraintIsGearJoint(joint) || cpConstraintIsRotaryLimitJoint(joint);
    return !turns || std::isfinite(cpBodyGetMoment(other));
}

} // namespace

void ChipmunkItem::Impl::removeConstraintsOf(const cpBody* b)
{
    // The joints kept stay in their original order. A removed joint leaves the space only if it is
    // in it, and is then freed.
    std::vector<cpConstraint*> kept;
    for (cpConstraint* c : constraints) {
        if (cpConstraintGetBodyA(c) != b && cpConstraintGetBodyB(c) != b) {
            kept.push_back(c);
            continue;
        }
        if (space && cpSpaceContainsConstraint(space, c))
            cpSpaceRemoveConstraint(space, c);
        cpConstraintFree(c);
    }
    constraints.swap(kept);
}

void ChipmunkItem::Impl::removeShapesOf(const cpBody* b)
{
    // Works the same way as removeConstraintsOf, applied to the shapes fixed to b.
    std::vector<std::pair<cpShape*, bool>> kept;
    for (const std::pair<cpShape*, bool>& s : shapes) {
        if (cpShapeGetBody(s.first) != b) {
            kept.push_back(s);
            continue;
        }
        if (space && cpSpaceContainsShape(space, s.first))
            cpSpaceRemoveShape(space, s.first);
        cpShapeFree(s.first);
    }
    shapes.swap(kept);
}

// The engine files a body's shapes by the body's type when both are in the
// space, so the shapes leave while the type changes and come back after.
void ChipmunkItem::Impl::setShapesInSpace(const cpBody* b, bool in)
{
    // With no space, nothing is done. The shapes are then only reinserted when the item enters a
    // space.
    if (!space)
        return;
    for (const std::pair<cpShape*, bool>& s : shapes) {
        if (cpShapeGetBody(s.first) != b)
            continue;
        if (in)
            cpSpaceAddShape(space, s.first);
        else if (cpSpaceContainsShape(space, s.first))
            cpSpaceRemoveShape(space, s.first);
    }
}

bool ChipmunkItem::Impl::canBeStatic(const cpBody* b) const
{
    // A body with no joints can always be made static.
    for (cpConstraint* c : constraints)
        if ((cpConstraintGetBodyA(c) == b || cpConstraintGetBodyB(c) == b) && !standsWithout(c, b))
            return false;
    return true;
}

void ChipmunkItem::Impl::makeStatic(int i)
{
    cpBody* b = bodies[i];
    if (isStatic(b))
        return;
    if (!canBeStatic(b)) {
        Util::Report::warning("body " + names[i], "stays dynamic",
                              "a joint ties it to a body that cannot answer it");
        return;
    }
    // The grab's joint cannot hold a static body.
    if (world)
        world->releaseBody(b);
    // The dynamic moment is saved so that makeDynamic can restore it.
    moments[i] = cpBodyGetMoment(b);
    // The order is: shapes out, body out of the space, type change, shapes back in under the new
    // type.
    setShapesInSpace(b, false);
    if (space && cpSpaceContainsBody(space, b))
        cpSpaceRemoveBody(space, b);
    cpBodySetType(b, CP_BODY_TYPE_STATIC);
    setShapesInSpace(b, true);
}

void ChipmunkItem::Impl::makeDynamic(int i, double mass)
{
    cpBody* b = bodies[i];
    if (!isStatic(b)) {
        // An already dynamic body only gets its mass changed; its moment stays as it is.
        cpBodySetMass(b, mass);
        return;
    }
    setShapesInSpace(b, false);
    // Turning dynamic recomputes mass and moment from the shapes (none here).
    cpBodySetType(b, CP_BODY_TYPE_DYNAMIC);
    cpBodySetMass(b, mass);
    // The moment saved by makeStatic (or by the item's constructor) is restored.
    cpBodySetMoment(b, moments[i]);
    // The body enters the space before its shapes are put back.
    if (space)
        cpSpaceAddBody(space, b);
    setShapesInSpace(b, true);
}

void ChipmunkItem::Impl::eraseBody(int i)
{
    cpBody* b = bodies[i];
    // All five parallel lists are erased at the same index, so they stay aligned.
    names.erase(names.begin() + i);
    bodies.erase(bodies.begin() + i);
    engines.erase(engines.begin() + i);
    moments.erase(moments.begin() + i);
    forces.erase(forces.begin() + i);
    // Joints and shapes go before the body they refer to is freed.
    removeConstraintsOf(b);
    removeShapesOf(b);
    if (space && cpSpaceContainsBody(space, b))
        cpSpaceRemoveBody(space, b);
    cpBodyFree(b);
}

void ChipmunkItem::Impl::enterSpace()
{
    // Static bodies stay out of the space, but their shapes are added.
    for (cpBody* b : bodies)
        if (!isStatic(b))
            cpSpaceAddBody(space, b);
    for (cpConstraint* c : constraints)
        cpSpaceAddConstraint(space, c);
    for (const std::pair<cpShape*, bool>& s : shapes)
        cpSpaceAddShape(space, s.first);
}

void ChipmunkItem::Impl::leaveSpace()
{
    // Removal runs shapes, then joints, then bodies, the reverse of enterSpace. The membership
    // checks skip static bodies and parts already taken out.
    for (const std::pair<cpShape*, bool>& s : shapes)
        if (cpSpaceContainsShape(space, s.first))
            cpSpaceRemoveShape(space, s.first);
    for (cpConstraint* c : constraints)
        if (cpSpaceContainsConstraint(space, c))
            cpSpaceRemoveConstraint(space, c);
    for (cpBody* b : bodies)
        if (cpSpaceContainsBody(space, b))
            cpSpaceRemoveBody(space, b);
    // Clearing space makes a second removeFromSpace do nothing.
    space = nullptr;
}

} // namespace Physics

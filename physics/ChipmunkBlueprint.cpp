/*
 * Builds engine objects for one blueprint instance from records read once. The constructor fills
 * the Details records through BlueprintReader. create then appends, in this order, the bodies, the
 * joints between them and the shapes on them. The order matters because joints and shapes name
 * their bodies by index among the bodies just appended. Every object made goes to the caller's
 * vectors, and none is added to a space.
 */
#include "physics/ChipmunkBlueprint.h"

#include <cmath>

#include <chipmunk/chipmunk.h>

#include "physics/BlueprintReader.h"
#include "physics/ChipmunkBlueprintDetails.h"
#include "physics/ContraintFunctions.h"

namespace Physics {

namespace {

typedef ChipmunkBlueprint::Details Details;
typedef std::vector<std::pair<cpShape*, bool>> ShapeList;

// Multiplying degrees by this gives radians: 90 degrees becomes M_PI / 2.
const double DEGREES_TO_RADIANS = M_PI / 180.0;

cpBody* makeBody(const Details::BodyInfo& info, cpVect position, double angle)
{
    // A non-finite mass (the records hold INFINITY for the file's -1) gives a static body. Any
    // other mass gives a dynamic body with the recorded moment.
    cpBody* body = std::isfinite(info.mass) ? cpBodyNew(info.mass, info.moment) : cpBodyNewStatic();
    // The offset is turned by the instance angle before it is added. Offset (1, 0) at angle M_PI /
    // 2 and position (5, 5) puts the body at (5, 6).
    cpBodySetPosition(body, cpvadd(position, cpvrotate(info.offset, cpvforangle(angle))));
    // Every body takes the same instance angle, so the bodies keep their layout relative to one
    // another.
    cpBodySetAngle(body, angle);
    return body;
}

cpConstraint* makeJoint(const Details::JointInfo& info, cpBody* a, cpBody* b)
{
    // kind is a plain int. Any value other than PIN, GEAR or RLIMIT falls through to a damped
    // spring.
    switch (info.kind) {
    case Details::PIN:
        return cpPinJointNew(a, b, info.anchorA, info.anchorB);
    case Details::GEAR:
        return cpGearJointNew(a, b, info.first, info.second);
    case Details::RLIMIT:
        return cpRotaryLimitJointNew(a, b, info.first, info.second);
    default:
        break;
    }
    cpConstraint* spring =
        cpDampedSpringNew(a, b, info.anchorA, info.anchorB, info.restLength, info.stiffness, info.damping);
    // The spring's clamp is stored against the spring before its force function is replaced by
    // dampedSpringForceClamp. Every spring made here gets both steps.
    ContraintFunctions::s_dampedSpringClampValues.add(spring, info.forceClamp);
    cpDampedSpringSetSpringForceFunc(spring, ContraintFunctions::dampedSpringForceClamp);
    return spring;
}

// Every point after the first is an offset from the point before it.
std::vector<cpVect> resolve(const std::vector<MathStuff::Vector3<float>>& points, bool relative)
{
    // The z coordinate is dropped. With relative set, the points (0,0), (1,0) and (0,2) resolve to
    // (0,0), (1,0) and (1,2); without it they are copied as they are.
    std::vector<cpVect> out;
    for (const MathStuff::Vector3<float>& p : points) {
        cpVect v = cpv(p.x, p.y);
        if (relative && !out.empty())
            v = cpvadd(v, out.back());
        out.push_back(v);
    }
    return out;
}

// A circle makes one shape. Each point list makes one polygon, or, for a line, one segment per
// pair of neighbouring points: n points give n - 1 segments, and a single point gives none.
// Relative points apply to lines only.
void makeShapes(const Details::ShapeInfo& info, cpBody* body, std::vector<cpShape*>& out)
{
    if (info.kind == Details::CIRCLE) {
        out.push_back(cpCircleShapeNew(body, info.radius, info.offset));
        return;
    }
    for (const std::vector<MathStuff::Vector3<float>>& list : info.points) {
        const bool line = info.kind == Details::LINE;
        const std::vector<cpVect> v = resolve(list, line && info.relativePoints);
        if (!line && !v.empty())
            out.push_back(cpPolyShapeNew(body, int(v.size()), v.data(), cpTransformTranslate(info.offset), 0.0));
        for (size_t k = 1; line && k < v.size(); ++k)
            out.push_back(cpSegmentShapeNew(body, v[k - 1], v[k], info.lineWidth));
    }
}

void setSurface(cpShape* shape, const Details::ShapeInfo& info)
{
    // The layers serve as both categories and mask, so two shapes collide only when their layers
    // share a bit and they are not in the same non-zero group.
    cpShapeSetFilter(shape, cpShapeFilterNew(cpGroup(info.group), info.layers, info.layers));
    cpShapeSetCollisionType(shape, cpCollisionType(info.collisionType));
    cpShapeSetElasticity(shape, info.elasticity);
    cpShapeSetFriction(shape, info.friction);
    cpShapeSetSurfaceVelocity(shape, info.surfaceVelocity);
}

} // namespace

ChipmunkBlueprint::ChipmunkBlueprint(const std::string& name, const std::string& fileName)
    : PhysicalBlueprint(name), m_details(new Details)
{
    BlueprintReader(fileName).read(*m_details);
}

ChipmunkBlueprint::~ChipmunkBlueprint() = default;

// first is the index of this instance's first body. If bodies already holds 3 entries, a joint
// with bodyA 1 uses bodies[4], so several instances can share the same vectors.
void ChipmunkBlueprint::create(const MathStuff::Vector3<float>& position, float angleDegrees,
                               std::vector<std::string>& names, std::vector<cpBody*>& bodies,
                               std::vector<cpConstraint*>& constraints, ShapeList& shapes) const
{
    // The engine aborts on a body placed out of range; such an instance stands at the origin.
    const bool placed = std::isfinite(position.x) && std::isfinite(position.y);
    const cpVect at = placed ? cpv(position.x, position.y) : cpvzero;
    // A non-finite angle is treated as 0. Otherwise the angle is converted from degrees to
    // radians.
    const double angle = std::isfinite(angleDegrees) ? angleDegrees * DEGREES_TO_RADIANS : 0.0;
    const size_t first = bodies.size();
    for (const Details::BodyInfo& info : m_details->bodies) {
        names.push_back(info.name);
        bodies.push_back(makeBody(info, at, angle));
    }
    for (const Details::JointInfo& info : m_details->joints)
        constraints.push_back(makeJoint(info, bodies[first + info.bodyA], bodies[first + info.bodyB]));
    for (const Details::ShapeInfo& info : m_details->shapes) {
        std::vector<cpShape*> made;
        makeShapes(info, bodies[first + info.body], made);
        for (cpShape* shape : made) {
            setSurface(shape, info);
            shapes.push_back(std::make_pair(shape, info.isStatic));
        }
    }
}

const ChipmunkBlueprint::Details& ChipmunkBlueprint::getDetails() const { return *m_details; }

} // namespace Physics

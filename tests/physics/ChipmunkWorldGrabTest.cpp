#include "physics/ChipmunkWorld.h"

#include <gtest/gtest.h>

#include <cmath>
#include <limits>

#include "PhysicsWorldFixture.h"

namespace {

using Physics::ChipmunkItem;
using PhysicsTest::countConstraints;

cpBody* mouseBody(cpSpace* space)
{
    cpBody* found = nullptr;
    cpSpaceEachBody(
        space,
        [](cpBody* b, void* data) {
            if (cpBodyGetType(b) == CP_BODY_TYPE_KINEMATIC)
                *static_cast<cpBody**>(data) = b;
        },
        &found);
    return found;
}

// A level with a floor at y 0 and a ball of radius 1 at (0, 10); gravity
// -100, one sub-step of 1/60 s per update, the pointer's displacement as the
// grab's velocity.
class ChipmunkWorldGrab : public PhysicsTest::WorldFixture {
protected:
    void SetUp() override { ASSERT_TRUE(build("level_drop.cfg")); }
    ChipmunkItem* floor() { return items[0].get(); }
    ChipmunkItem* ball() { return items[1].get(); }
    float ballAngle()
    {
        std::vector<float> angles;
        ball()->getAngles(angles);
        return angles[0];
    }
};

TEST_F(ChipmunkWorldGrab, NothingBeforeCreate)
{
    Physics::ChipmunkWorld fresh;
    fresh.mouseMove(1, 1);
    EXPECT_EQ(fresh.mouseGrab(0, 0, false), nullptr);
    EXPECT_EQ(fresh.mouseRelease(), nullptr);
}

TEST_F(ChipmunkWorldGrab, EmptySpaceAndStaticFloorGiveNullAndNoJoint)
{
    EXPECT_EQ(world->mouseGrab(50, 50, false), nullptr);
    EXPECT_EQ(world->mouseGrab(0, 0, true), nullptr);
    EXPECT_EQ(countConstraints(world->getSpace()), 0);
    EXPECT_EQ(world->mouseRelease(), nullptr);
    run(2);
}

TEST(ChipmunkWorldGrabForce, ForceBeyondTheFloatRangeOrNegativeHasNoLimit)
{
    const struct {
        const char* text;
        double force;
    } cases[] = {{"250", 250.0}, {"1e39", INFINITY}, {"-1", INFINITY}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.text);
        PhysicsTest::InSourceRoot root;
        CFG::getDefaultOverrides()->add("GRAB_MAX_FORCE", c.text);
        PhysicsTest::Factory factory;
        factory.add("ball", PhysicsTest::dataFile("bp_ball.cfg"));
        Physics::LevelFile level;
        ASSERT_TRUE(level.load(PhysicsTest::dataFile("level_drop.cfg")));
        Physics::ChipmunkWorld world;
        testing::internal::CaptureStderr();
        ASSERT_TRUE(world.create(&factory, level));
        testing::internal::GetCapturedStderr();
        std::vector<ChipmunkItem*> made;
        ASSERT_EQ(factory.getRecords(made), 1);
        ASSERT_EQ(world.mouseGrab(0, 10, false), made[0]);
        cpConstraint* joint = nullptr;
        cpSpaceEachConstraint(
            world.getSpace(), [](cpConstraint* j, void* data) { *static_cast<cpConstraint**>(data) = j; }, &joint);
        ASSERT_NE(joint, nullptr);
        EXPECT_EQ(cpConstraintGetMaxForce(joint), c.force);
        delete made[0];
    }
}

TEST_F(ChipmunkWorldGrab, GrabHoldsTheBallUntilRelease)
{
    EXPECT_EQ(world->mouseGrab(0, 10, false), ball());
    EXPECT_EQ(countConstraints(world->getSpace()), 1);
    run(30);
    std::vector<MathStuff::Orientation<float>> at;
    ball()->getPositions(at);
    EXPECT_NEAR(at[0].position.y, 10.0f, 0.5f);
    EXPECT_EQ(world->mouseRelease(), ball());
    EXPECT_EQ(countConstraints(world->getSpace()), 0);
    EXPECT_EQ(world->mouseRelease(), nullptr);
}

TEST_F(ChipmunkWorldGrab, RigidGrabKeepsTheAngleWhereAFreeOneSwings)
{
    // Held off centre, gravity swings a freely held ball about the pointer.
    EXPECT_EQ(world->mouseGrab(0.8f, 10, true), ball());
    EXPECT_EQ(countConstraints(world->getSpace()), 2);
    run(30);
    EXPECT_NEAR(ballAngle(), 0.0f, 0.01f);
    EXPECT_EQ(world->mouseGrab(0.8f, 10, false), ball());
    EXPECT_EQ(countConstraints(world->getSpace()), 1);
    run(30);
    EXPECT_GT(std::fabs(ballAngle()), 0.1f);
}

TEST_F(ChipmunkWorldGrab, ReachTakesADynamicBodyBesideThePointAndHoldsItWhereItWas)
{
    // The ball (radius 1 at 0,10) above the static floor (its top at 0).
    const float nan = std::numeric_limits<float>::quiet_NaN();
    const struct {
        float x, y, reach;
        bool taken;
        float holdX, holdY; // where it hangs from, when taken
    } cases[] = {
        {0, 10.5f, 0, true, 0, 10.5f},   // inside: held at the point
        {0, 12, 0, false, 0, 0},         // beside, no reach
        {0, 12, 0.9f, false, 0, 0},      // just beyond the reach
        {0, 12, 1.5f, true, 0, 11},      // within: held at the ball's edge
        {-2.2f, 10, 1.5f, true, -1, 10}, // from the side
        {0, 0.5f, 5, false, 0, 0},       // the floor is static, the ball too far
        {0, 12, -5, false, 0, 0},        // no reach below zero
        {0, 12, nan, false, 0, 0},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(testing::Message() << c.x << "," << c.y << " reach " << c.reach);
        world->mouseMove(c.x, c.y);
        EXPECT_EQ(world->mouseGrab(c.x, c.y, false, c.reach), c.taken ? ball() : nullptr);
        float x = -99;
        float y = -99;
        EXPECT_EQ(world->mouseHoldPoint(x, y), c.taken);
        if (c.taken) {
            EXPECT_NEAR(x, c.holdX, 1e-4);
            EXPECT_NEAR(y, c.holdY, 1e-4);
        }
        world->mouseRelease();
    }
    // The ball is not pulled onto the pointer: it hangs where it was taken,
    // and its hold point follows the pointer at the offset. (A step first
    // spends the moves above, which would throw the hand.)
    run(1);
    ASSERT_EQ(world->mouseGrab(0, 12, false, 1.5f), ball());
    run(30);
    std::vector<MathStuff::Orientation<float>> at;
    ball()->getPositions(at);
    EXPECT_NEAR(at[0].position.y, 10.0f, 0.3f);
    world->mouseMove(5, 12);
    float x = 0;
    float y = 0;
    ASSERT_TRUE(world->mouseHoldPoint(x, y));
    EXPECT_NEAR(x, 5.0f, 1e-4);
    EXPECT_NEAR(y, 11.0f, 1e-4);
    world->mouseRelease();
}

TEST_F(ChipmunkWorldGrab, TwoMovesBeforeASubStepMakeOneVelocity)
{
    // Held or not, the grab's velocity follows the pointer on every sub-step.
    world->mouseMove(1, 0);
    world->mouseMove(3, 0);
    world->mouseMove(std::numeric_limits<float>::quiet_NaN(), 0);
    run(1);
    ASSERT_EQ(world->mouseGrab(0, 10, false), ball());
    cpBody* mouse = mouseBody(world->getSpace());
    ASSERT_NE(mouse, nullptr);
    EXPECT_NEAR(cpBodyGetVelocity(mouse).x, 3 * 60.0, 1e-3);
    world->mouseMove(1, 10);
    world->mouseMove(2, 10);
    run(1);
    EXPECT_NEAR(cpBodyGetVelocity(mouse).x, 2 * 60.0, 1e-3);
    EXPECT_DOUBLE_EQ(cpBodyGetPosition(mouse).x, 2.0);
    run(1);
    EXPECT_DOUBLE_EQ(cpBodyGetVelocity(mouse).x, 0.0);
    world->mouseRelease();
    EXPECT_EQ(mouseBody(world->getSpace()), nullptr);
}

TEST_F(ChipmunkWorldGrab, RemovingTheHeldItemDropsTheGrab)
{
    ASSERT_EQ(world->mouseGrab(0, 10, false), ball());
    world->removeItem(floor());
    EXPECT_EQ(countConstraints(world->getSpace()), 1);
    items[1].reset();
    EXPECT_EQ(countConstraints(world->getSpace()), 0);
    EXPECT_EQ(world->mouseRelease(), nullptr);
    run(5);
}

TEST_F(ChipmunkWorldGrab, HeldBodyTurningStaticDropsTheGrab)
{
    ASSERT_EQ(world->mouseGrab(0, 10, false), ball());
    ball()->setBodyMass("BALL", -1);
    EXPECT_EQ(countConstraints(world->getSpace()), 0);
    run(5);
    EXPECT_EQ(world->mouseGrab(0, 10, false), nullptr);
}

TEST_F(ChipmunkWorldGrab, RemovingTheHeldBodyDropsTheGrab)
{
    ASSERT_EQ(world->mouseGrab(0, 10, true), ball());
    ball()->removeBody("BALL");
    EXPECT_EQ(countConstraints(world->getSpace()), 0);
    EXPECT_EQ(world->mouseRelease(), nullptr);
    run(5);
    EXPECT_EQ(world->mouseGrab(0, 10, false), nullptr);
}

} // namespace

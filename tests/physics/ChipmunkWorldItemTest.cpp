/*
 * Checks how a ChipmunkWorldItem wraps a ChipmunkItem: it lists itself in the test game's world
 * and becomes the item's owner. Once setModel pairs model part names with body names, rendering
 * hands each part the orientation of its body. Parts left without a usable body are parked at (0,
 * 0, 100000), facing down the z axis. The world item ignores the plain setModel and
 * setOrientation. The fixture's members are built in declaration order, so the TestGame exists
 * before the item that lists itself in its world.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "ExpectVector.h"
#include "FakeDisplayableModel.h"
#include "TestGame.h"
#include "physics/ChipmunkBlueprint.h"
#include "physics/ChipmunkItem.h"
#include "physics/ChipmunkWorldItem.h"
#include "physics/DisplayablePolyModel.h"
#include "physics/PolyModel.h"

namespace {

using Physics::PolyModel;
using TestSupport::expectVec;
typedef MathStuff::Orientation<float> Orientation;
typedef MathStuff::Vector3<float> Vec;

// Records the orientations of each display call.
class RecordingPolyModel : public Physics::DisplayablePolyModel {
public:
    explicit RecordingPolyModel(PolyModel* model) : Physics::DisplayablePolyModel(model) {}
    void display(const Orientation* orientation) override
    {
        // The single orientation becomes a one-element list, so both overloads record their calls
        // in the same shape.
        calls.push_back(std::vector<Orientation>(1, *orientation));
    }
    void display(const std::vector<Orientation>& orientations) override { calls.push_back(orientations); }
    std::vector<std::vector<Orientation>> calls;
};

// Parts come in the order head, hat, which is the order of the part indexes the tests expect.
PolyModel* headAndHat()
{
    PolyModel* model = new PolyModel("SNOWMAN");
    model->addPart(new PolyModel::CirclePart("head", 1.0f, 8, 1.0f));
    model->addPart(new PolyModel::CirclePart("hat", 1.0f, 8, 1.0f));
    return model;
}

class ChipmunkWorldItemTest : public ::testing::Test {
protected:
    ChipmunkWorldItemTest()
        : blueprint("SNOWMAN", FRELMORY_TEST_DATA_DIR "/model_head_hat.cfg"),
          item(new Physics::ChipmunkItem(&blueprint, Vec(10, 20, 0), 0.0f)), model(headAndHat())
    {
    }

    // Binds head to ball1 and hat to ball2, bodies of the blueprint read from model_head_hat.cfg.
    void bindParts() { item.setModel(&model, {{"head", "ball1"}, {"hat", "ball2"}}); }

    TestSupport::TestGame game;
    Physics::ChipmunkBlueprint blueprint;
    Physics::ChipmunkWorldItem item;
    RecordingPolyModel model;
};

TEST_F(ChipmunkWorldItemTest, IsListedInTheWorldOwnsItsItemAndFacesAlongX)
{
    const std::list<Game::WorldItem*>& listed = game.testWorld()->listed();
    EXPECT_NE(std::find(listed.begin(), listed.end(), &item), listed.end());
    EXPECT_EQ(item.getChipmunkItem()->getOwner(), &item);
    expectVec(item.getOrientation().direction, 1, 0, 0);
}

TEST_F(ChipmunkWorldItemTest, PartsFollowTheirBodiesAndARemovedBodyParksItsPart)
{
    bindParts();
    EXPECT_EQ(item.getPartIndexes(), (std::vector<int>{0, 1}));
    EXPECT_EQ(item.getPolyModel(), &model);
    item.render();
    ASSERT_EQ(model.calls.size(), 1u);
    ASSERT_EQ(model.calls[0].size(), 2u);
    expectVec(model.calls[0][0].position, 10, 20, 0);
    // The hat follows ball2, drawn 5 above the item's starting point (10, 20).
    expectVec(model.calls[0][1].position, 10, 25, 0);

    item.removeBody("ball1");
    // Removing ball1 parks the head as -1 and moves the hat to index 0, the one body left.
    EXPECT_EQ(item.getPartIndexes(), (std::vector<int>{-1, 0}));
    std::vector<Orientation> parts;
    item.getPositions(parts);
    ASSERT_EQ(parts.size(), 2u);
    // A parked part sits at (0, 0, 100000) and faces down the z axis.
    expectVec(parts[0].position, 0, 0, 100000);
    expectVec(parts[0].direction, 0, 0, -1);
    expectVec(parts[1].position, 10, 25, 0);
    // The item now sits on the body that is first in the list.
    expectVec(item.getOrientation().position, 10, 25, 0);

    // A name the item does not have changes nothing.
    item.removeBody("ball9");
    EXPECT_EQ(item.getPartIndexes(), (std::vector<int>{-1, 0}));
}

TEST_F(ChipmunkWorldItemTest, PartsWithoutPairOrWithAnUnknownBodyAreParked)
{
    // ball7 is no body of this blueprint, so the hat is parked although a later pair names ball1.
    item.setModel(&model, {{"hat", "ball7"}, {"hat", "ball1"}});
    // The first pair naming a part decides; no pair for the head.
    EXPECT_EQ(item.getPartIndexes(), (std::vector<int>{-1, -1}));
}

TEST_F(ChipmunkWorldItemTest, PositionTracksBodyZeroOnlyWhenAsked)
{
    bindParts();
    // Before any getPositions call, the item's own orientation has not followed a body yet.
    expectVec(item.getOrientation().position, 0, 0, 0);
    // The body goes through the ChipmunkItem and bypasses the world item; getPositions alone then
    // moves the item onto ball2, while direction and up stay as they were.
    item.getChipmunkItem()->removeBody("ball1");
    std::vector<Orientation> parts;
    item.getPositions(parts);
    expectVec(item.getOrientation().position, 10, 25, 0);
    expectVec(item.getOrientation().direction, 1, 0, 0);
    expectVec(item.getOrientation().up, 0, 1, 0);
}

TEST_F(ChipmunkWorldItemTest, SettersOfTheWorldItemChangeNothing)
{
    TestSupport::FakeDisplayableModel other("other");
    // On an item with no bound model, the one-argument setModel leaves the model unset.
    item.setModel(&other);
    EXPECT_EQ(item.getModel(), nullptr);
    item.render(); // without a model: nothing to draw
    EXPECT_TRUE(item.getPartIndexes().empty());
    EXPECT_TRUE(other.displays.empty());

    bindParts();
    // Once parts are bound, the one-argument setModel still keeps the RecordingPolyModel.
    item.setModel(&other);
    EXPECT_EQ(item.getModel(), &model);

    Orientation moved;
    moved.position = Vec(1, 2, 3);
    // The new position is ignored; the item keeps its own orientation.
    item.setOrientation(moved);
    expectVec(item.getOrientation().position, 0, 0, 0);
}

TEST(ChipmunkWorldItem, WithoutBodiesKeepsItsOrientationAndParksEveryPart)
{
    TestSupport::TestGame game;
    Physics::ChipmunkBlueprint empty("NOTHING", FRELMORY_TEST_DATA_DIR "/model_no_bodies.cfg");
    Physics::ChipmunkWorldItem item(new Physics::ChipmunkItem(&empty, Vec(3, 4, 0), 0.0f));
    RecordingPolyModel model(headAndHat());
    item.setModel(&model, {{"head", "ball1"}});
    item.render();
    ASSERT_EQ(model.calls.size(), 1u);
    ASSERT_EQ(model.calls[0].size(), 2u);
    // Neither part finds a body here: the hat has no pair, and ball1 does not exist in this
    // blueprint.
    expectVec(model.calls[0][1].position, 0, 0, 100000);
    // Rendering leaves the orientation at zero, because there is no body to follow.
    expectVec(item.getOrientation().position, 0, 0, 0);
    expectVec(item.getOrientation().direction, 1, 0, 0);
}

} // namespace

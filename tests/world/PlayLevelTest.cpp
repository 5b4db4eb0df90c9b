#include <gtest/gtest.h>

#include <unistd.h>

#include <algorithm>
#include <cmath>
#include <string>
#include <vector>

#include "FakeRandom.h"
#include "LevelTestGame.h"
#include "PlayFixture.h"
#include "core/CFG.h"
#include "core/Event_Update.h"
#include "core/PointsString.h"
#include "shell/MoveableItem.h"
#include "world/GameStuff.h"
#include "world/Meteor.h"
#include "world/Player.h"
#include "world/Snowman.h"
#include "world/World.h"

namespace {

using namespace PlayTests;
typedef MathStuff::Vector3<float> Vec;

// Steps the world on every update event, as the running game does.
class Stepper : public EVT::I_EventConsumer {
public:
    explicit Stepper(KWEP::World* world) : m_world(world)
    {
        EVT::EventBus::instance()->addConsumer(EVT::EVENT_UPDATE, this);
    }
    void handleEvent(EVT::I_Event* event) override
    {
        if (const EVT::Event_Update* update = EVT::eventCast<EVT::Event_Update>(event))
            m_world->update(update->ms);
    }

private:
    KWEP::World* m_world;
};

// The shipped configuration, items and level, run from the project's root,
// with the hand and the play camera set up as at a level's start.
class ShippedPlay : public ::testing::Test {
protected:
    ShippedPlay() : world(new KWEP::World), game(world), stepper(world) {}

    void SetUp() override
    {
        ASSERT_EQ(chdir(FRELMORY_SOURCE_DIR), 0);
        ASSERT_TRUE(CFG::setConfig("KWEP.cfg"));
        game.game.setRNG(new TestSupport::FakeRandom({0.5f}));
        world->defineItems(CFG::get("ALL_ITEMS") + " ITEM: ONEPART BOSS tests/world/data/play_onepart.cfg");
        ASSERT_TRUE(world->genisis(CFG::get("LEVEL_FILE")));
        KWEP::Player* hand = nullptr;
        std::vector<unsigned long> ids;
        ASSERT_EQ(world->getItems("PLAYER", ids), 1);
        hand = dynamic_cast<KWEP::Player*>(world->findItem(ids[0]));
        ASSERT_NE(hand, nullptr);
        hand->setWorld(world);
        Game::MoveableItem* camera = new Game::MoveableItem(nullptr);
        MathStuff::Orientation<float> at;
        at.position = MathStuff::PointsString(0.0f, false).stringToPoint(CFG::get("CAMERA_XYZ"));
        camera->setOrientation(at);
        world->setCameraItem(camera);
        KWEP::GameStuff::setLevelCount(0);
    }

    Physics::ChipmunkItem* item(const std::string& kind)
    {
        std::vector<unsigned long> ids;
        if (world->getItems(kind, ids) != 1)
            return nullptr;
        Physics::ChipmunkWorldItem* actor = dynamic_cast<Physics::ChipmunkWorldItem*>(world->findItem(ids[0]));
        return actor ? actor->getChipmunkItem() : nullptr;
    }

    // Sends the carrot on a curve through the snowman's top part, reaching it
    // after 0.7 s: a firm throw of about 500 units/s.
    void throwCarrotAtTheTop()
    {
        Physics::ChipmunkItem* carrot = item("VEG");
        Physics::ChipmunkItem* snowman = item("BOSS");
        ASSERT_NE(carrot, nullptr);
        ASSERT_NE(snowman, nullptr);
        const Vec from = bodyPositions(*carrot)[0];
        const Vec to = bodyPositions(*snowman).back();
        float gx = 0, gy = 0;
        world->getPhysicsWorld()->getGravity(gx, gy);
        const float t = 0.7f;
        carrot->setBodyVelocity(
            carrot->getBodyNames()[0],
            Physics::ChipmunkItem::XYPart((to.x - from.x) / t, (to.y - from.y) / t - gy * t / 2));
    }

    // Frames of 16 ms on the bus until the event is heard or the time is up.
    std::vector<Heard> playUntil(int id, int ms)
    {
        std::vector<Heard> heard;
        for (int time = 0; time < ms; time += 16) {
            EVT::Event_Update update(EVT::EVENT_UPDATE, 16);
            EVT::EventBus::instance()->raiseEvent(&update, false);
            const std::vector<Heard> now = log.take();
            heard.insert(heard.end(), now.begin(), now.end());
            for (const Heard& h : now)
                if (h.id == id)
                    return heard;
        }
        return heard;
    }

    static std::vector<int> ids(const std::vector<Heard>& heard)
    {
        std::vector<int> all;
        for (const Heard& h : heard)
            all.push_back(h.id);
        return all;
    }
    static int indexOf(const std::vector<Heard>& heard, const Heard& wanted)
    {
        for (size_t i = 0; i < heard.size(); ++i)
            if (heard[i] == wanted)
                return static_cast<int>(i);
        return -1;
    }

    KWEP::World* world; // owned by the game root
    WorldTests::LevelTestGame game;
    Stepper stepper;
    EventLog log;
};

TEST_F(ShippedPlay, DoingNothingTheRockIsThrownLandsAndLosesTheGame)
{
    KWEP::GameStuff::createSnowman(world);
    const std::vector<Heard> heard = playUntil(EVT::EVENT_GAME_OVER, 20000);
    const int thrown = indexOf(heard, plain(EVT::EVENT_ROCK_THROWN));
    const int hit = indexOf(heard, sound("ROCK_HIT"));
    const int lost = indexOf(heard, withText(EVT::EVENT_GAME_OVER, CFG::get("LOST_GAME_RULE")));
    ASSERT_GE(thrown, 0);
    EXPECT_GT(hit, thrown);
    EXPECT_GT(lost, hit);
    EXPECT_EQ(CFG::get("LOST_GAME_RULE"), "LOST_GAME");
    EXPECT_EQ(indexOf(heard, plain(EVT::EVENT_SNOWMAN_DOWN)), -1);
    // The rock lands near the carrot's start.
    EXPECT_EQ(item("ROCK"), nullptr); // gone with the ending
}

TEST_F(ShippedPlay, CarrotThrownAtTheSnowmansTopBurstsScoresAndClearsTheLevel)
{
    KWEP::GameStuff::createSnowman(world);
    throwCarrotAtTheTop();
    const std::vector<Heard> heard = playUntil(EVT::EVENT_SNOWMAN_DOWN, 10000);
    const int burst = indexOf(heard, plain(EVT::EVENT_CARROT_EXPLODED));
    const int cleared = indexOf(heard, plain(EVT::EVENT_SNOWMAN_DOWN));
    ASSERT_GE(burst, 0);
    EXPECT_GT(cleared, burst);
    bool scored = false;
    for (const Heard& h : heard)
        scored = scored || (h.id == EVT::EVENT_SCORE && h.points > 0);
    EXPECT_TRUE(scored);
    for (int id : ids(heard))
        EXPECT_NE(id, EVT::EVENT_GAME_OVER);
}

TEST_F(ShippedPlay, OnePartSnowmanStruckHardGoesAtOnceAndTheLevelIsCleared)
{
    WorldTests::LevelTestGame::setKey("SNOWMAN_ITEM", "ONEPART");
    KWEP::GameStuff::createSnowman(world);
    throwCarrotAtTheTop();
    const std::vector<Heard> heard = playUntil(EVT::EVENT_SNOWMAN_DOWN, 5000);
    const int last = indexOf(heard, plain(EVT::EVENT_LAST_PART_EXPLODED));
    ASSERT_GE(last, 0);
    EXPECT_GT(indexOf(heard, plain(EVT::EVENT_SNOWMAN_DOWN)), last);
    EXPECT_EQ(item("BOSS"), nullptr);
}

// Where the rock comes to lie, and the thing under it, held still. Only the
// ground's row keeps the ground: elsewhere nothing could end the level but
// the rock itself. The rock shares no layer with the swing's seat and the
// fragments: it passes through them and falls out of the world.
struct RockPlace {
    const char* name;
    const char* under; // the item the rock is dropped on; "" for none
    bool keepGround;
    bool comesToRest; // false: it falls for ever
};

void PrintTo(const RockPlace& place, std::ostream* out) { *out << place.name; }

class RockLandsAnywhere : public ShippedPlay, public ::testing::WithParamInterface<RockPlace> {
protected:
    void dropAll(const char* kind)
    {
        std::vector<unsigned long> ids;
        world->getItems(kind, ids);
        for (unsigned long id : ids)
            delete world->findItem(id);
    }

    // The item, placed high above the ground when the level has none, with
    // the bodies held still that can be; where the rock is dropped on it:
    // above its highest body, or, for the snowman laid on its side, above
    // the hollow between its base and middle.
    Vec dropPlace(const std::string& name)
    {
        const std::string kind = name == "CARROT"  ? "VEG"
                               : name == "SWING"   ? "CMWI"
                               : name == "SNOWMAN" ? "BOSS"
                                                   : name;
        if (!item(kind))
            world->addItem(name, Vec(300.0f, 400.0f, 0.0f), name == "SNOWMAN" ? 90.0f : 0.0f);
        Physics::ChipmunkItem* under = item(kind);
        if (!under) {
            ADD_FAILURE() << "no " << name;
            return Vec();
        }
        for (const std::string& body : under->getBodyNames())
            under->setBodyMass(body, -1.0f);
        const std::vector<Vec> bodies = bodyPositions(*under);
        Vec top = bodies[0];
        for (const Vec& at : bodies)
            if (at.y > top.y)
                top = at;
        if (name == "SNOWMAN")
            top = Vec((bodies[0].x + bodies[1].x) / 2.0f, std::max(bodies[0].y, bodies[1].y), 0.0f);
        return Vec(top.x, top.y + 40.0f, 0.0f);
    }
};

TEST_P(RockLandsAnywhere, AndTheGameIsLostInTime)
{
    const RockPlace& place = GetParam();
    if (!place.keepGround)
        dropAll("LEVEL");
    Vec drop(0.0f, 200.0f, 0.0f);
    if (*place.under) {
        if (std::string(place.under) != "CARROT")
            dropAll("VEG");
        drop = dropPlace(place.under);
    }
    world->addItem("ROCK", drop, 0.0f);
    ASSERT_NE(item("ROCK"), nullptr);
    const Heard lost = withText(EVT::EVENT_GAME_OVER, CFG::get("LOST_GAME_RULE"));
    std::vector<Heard> heard;
    int ms = 0;
    for (; ms < 30000 && indexOf(heard, lost) < 0; ms += 16) {
        const std::vector<Heard> now = playUntil(EVT::EVENT_GAME_OVER, 16);
        heard.insert(heard.end(), now.begin(), now.end());
    }
    EXPECT_GE(indexOf(heard, lost), 0) << place.name;
    EXPECT_GE(indexOf(heard, sound("ROCK_HIT")), 0);
    // One still on something ends well before the flight's limit.
    if (place.comesToRest) {
        EXPECT_LT(ms, KWEP::Meteor::FLIGHT_LIMIT_MS) << place.name;
    }
}

INSTANTIATE_TEST_SUITE_P(
    Places, RockLandsAnywhere,
    ::testing::Values(RockPlace{"Ground", "", true, true}, RockPlace{"Carrot", "CARROT", false, true},
                      RockPlace{"SnowmanPart", "SNOWMAN", false, true}, RockPlace{"Swing", "SWING", false, false},
                      RockPlace{"Fragment", "BANG", false, false}, RockPlace{"OutOfTheWorld", "", false, false}),
    [](const ::testing::TestParamInfo<RockPlace>& info) { return info.param.name; });

} // namespace

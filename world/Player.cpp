#include "world/Player.h"

#include <cmath>

#include "core/Event.h"
#include "core/EventWithString.h"
#include "core/Event_Update.h"
#include "core/TestHooks.h"
#include "input/Mouse.h"
#include "input/Screen.h"
#include "physics/ChipmunkItem.h"
#include "physics/ChipmunkWorld.h"
#include "shell/I_RenderController.h"
#include "world/CarrotCamera.h"
#include "world/PlayKeys.h"
#include "world/World.h"

namespace KWEP {

using namespace PlayKeys;

namespace {

// A held item whose grab points are this close to the pointer (world units)
// and that moves no faster than this (world units a second) has caught up
// with a pointer that has stopped: let go, it drops rather than flies on
// with the speed of the carry.
const float CAUGHT_UP_GAP = 6.0f;
const float CAUGHT_UP_SPEED = 30.0f;
// The longest a release waits for the held item to catch up.
const long CATCH_UP_MS = 1500;
// A grab takes what lies within a finger's width of the pointer on the
// screen: a forty-eighth of the window's height, 10 pixels of a 480-pixel
// window. A pointer is rarely exactly on a slim carrot that moves.
const float TAKE_REACH_OF_HEIGHT = 1.0f / 48.0f;
// A thrown item leaves the hand from within the grab's reach: until it has
// gone beyond it, and for half a second at most, no grab takes it back, so
// a switch held on through the throw or a tremor's second press does not
// catch the carrot as it leaves. Half a second is the cool-down that games'
// accessibility guidance gives between two inputs; a later press, or one
// aimed at the carrot once it has left, reaches as any press does.
const long LEAVING_MS = 500;

} // namespace

Player::Player(Physics::ChipmunkItem* item)
    : Physics::ChipmunkWorldItem(item), m_world(nullptr), m_grabbing(false), m_heldId(0), m_heldBehind(false),
      m_letGoBehind(false), m_heldThrough(false), m_leavingId(0), m_leavingMs(0), m_releaseWaitMs(-1)
{
}

Player::~Player() {}

void Player::draw(std::vector<MathStuff::Orientation<float>>&) {}

void Player::setWorld(World* world)
{
    EVT::EventBus* bus = EVT::EventBus::instance();
    bus->addConsumer(EVT::EVENT_UPDATE, this);
    bus->addConsumer(EVT::EVENT_GRAB, this);
    bus->addConsumer(EVT::EVENT_RELEASE, this);
    m_grabbing = false;
    m_heldId = 0;
    m_heldThrough = false;
    m_leavingId = 0;
    m_releaseWaitMs = -1;
    m_world = world;
}

void Player::handleEvent(EVT::I_Event* event)
{
    Game::I_Game* game = Game::I_Game::instance();
    const Devices::Mouse* mouse = game ? game->getMouse() : nullptr;
    if (!event || !mouse)
        return;
    const int x = mouse->getX();
    const int y = mouse->getY();
    noteHeldGone();
    switch (event->getEventID()) {
    case EVT::EVENT_UPDATE: {
        m_heldThrough = m_heldThrough || (m_grabbing && upAndRunning());
        moveGrabbed(x, y);
        const EVT::Event_Update* update = EVT::eventCast<EVT::Event_Update>(event);
        followLeaving(x, y, update ? update->realMs : 0);
        finishWaitingRelease(update ? update->ms : 0);
        break;
    }
    case EVT::EVENT_GRAB: {
        const EVT::EventWithString* action = EVT::eventCast<EVT::EventWithString>(event);
        grabItem(x, y, action && action->getString() == "LOCKED");
        break;
    }
    case EVT::EVENT_RELEASE: {
        const EVT::EventWithString* action = EVT::eventCast<EVT::EventWithString>(event);
        if (action && action->getString() == "CAUGHT_UP")
            releaseWhenCaughtUp();
        else
            releaseItem();
        break;
    }
    default:
        break;
    }
}

bool Player::upAndRunning() const
{
    return m_world && m_world->getCameraItem() && m_world->getPhysicsWorld() && !m_world->inStasis();
}

bool Player::getPickForZ0(int x, int y, MathStuff::Vector3<float>& pick) const
{
    Game::I_Game* game = Game::I_Game::instance();
    const Render::I_RenderController* render = game ? game->getRenderController() : nullptr;
    if (!render || !m_world || !m_world->getCameraItem())
        return false;
    // The ray runs from the near point to the far point: a direction from the camera.
    const MathStuff::Vector3<float> ray = render->getPickRay(x, y);
    const MathStuff::Vector3<float> camera = m_world->getCameraItem()->getOrientation().position;
    if (ray.z == 0.0f)
        return false;
    const float t = -camera.z / ray.z;
    pick = MathStuff::Vector3<float>(camera.x + t * ray.x, camera.y + t * ray.y, 0.0f);
    return isFinite(pick.x) && isFinite(pick.y);
}

void Player::moveGrabbed(int x, int y)
{
    MathStuff::Vector3<float> pick;
    if (!upAndRunning() || !getPickForZ0(x, y, pick))
        return;
    m_world->getPhysicsWorld()->mouseMove(pick.x, pick.y);
    if (m_grabbing)
        followSwing(pick);
}

float Player::takeReach(int x) const
{
    Game::I_Game* game = Game::I_Game::instance();
    const Devices::Screen* screen = game ? game->getScreen() : nullptr;
    const int height = screen ? screen->getHeight() : 0;
    MathStuff::Vector3<float> top;
    MathStuff::Vector3<float> bottom;
    if (height < 2 || !getPickForZ0(x, 0, top) || !getPickForZ0(x, height - 1, bottom))
        return 0.0f;
    const MathStuff::Vector3<float> span = bottom - top;
    const float perPixel = std::sqrt(span.x * span.x + span.y * span.y) / static_cast<float>(height - 1);
    const float reach = perPixel * static_cast<float>(height) * TAKE_REACH_OF_HEIGHT;
    return isFinite(reach) ? reach : 0.0f;
}

void Player::followSwing(const MathStuff::Vector3<float>& pick)
{
    const Game::WorldItem* held = m_heldId ? m_world->findItem(m_heldId) : nullptr;
    if (!held)
        return;
    // The item swings about where it is held, which may lie beside the pointer.
    MathStuff::Vector3<float> hold = pick;
    m_world->getPhysicsWorld()->mouseHoldPoint(hold.x, hold.y);
    const MathStuff::Vector3<float> at = held->getOrientation().position;
    const bool behind = at.x < hold.x;
    if (m_heldBehind && !behind && at.y < hold.y)
        Util::TestHooks::announce("carrot hanging straight");
    m_heldBehind = behind;
}

void Player::grabItem(int x, int y, bool locked)
{
    MathStuff::Vector3<float> pick;
    if (!upAndRunning() || m_grabbing || !getPickForZ0(x, y, pick))
        return;
    const float reach = takeReach(x);
    if (wouldRetake(pick, reach))
        return;
    Physics::ChipmunkItem* item = m_world->getPhysicsWorld()->mouseGrab(pick.x, pick.y, locked, reach);
    if (!item)
        return;
    const std::list<Game::I_CameraItem*>& cameras = m_world->getCameraList();
    if (CarrotCamera* camera = cameras.empty() ? nullptr : dynamic_cast<CarrotCamera*>(cameras.front()))
        camera->setTrackedItem1(item->getOwner());
    EVT::Event grabbed(EVT::EVENT_ITEM_GRABBED);
    raise(grabbed);
    m_grabbing = true;
    m_heldThrough = false;
    m_heldId = item->getOwner() ? item->getOwner()->getID() : 0;
    m_heldBehind = false;
    Util::TestHooks::announce("carrot taken");
    raiseSound("GRAB");
}

void Player::followLeaving(int x, int y, long realMs)
{
    MathStuff::Vector3<float> pick;
    if (!m_leavingId || !upAndRunning() || !getPickForZ0(x, y, pick))
        return; // a paused level's leaving waits with it
    m_leavingMs += realMs;
    if (m_leavingMs >= LEAVING_MS || !wouldRetake(pick, takeReach(x)))
        m_leavingId = 0;
}

bool Player::wouldRetake(const MathStuff::Vector3<float>& pick, float reach) const
{
    if (!m_leavingId)
        return false;
    const Physics::ChipmunkItem* item = m_world->getPhysicsWorld()->mouseWithin(pick.x, pick.y, reach);
    return item && item->getOwner() && item->getOwner()->getID() == m_leavingId;
}

void Player::releaseWhenCaughtUp()
{
    if (!upAndRunning() || !m_grabbing)
        return;
    if (caughtUp())
        releaseItem();
    else if (m_releaseWaitMs < 0)
        m_releaseWaitMs = 0;
}

void Player::finishWaitingRelease(long ms)
{
    if (m_releaseWaitMs < 0)
        return;
    if (!m_grabbing) {
        m_releaseWaitMs = -1;
        return;
    }
    if (!upAndRunning())
        return; // a paused level waits with it
    m_releaseWaitMs += ms;
    if (caughtUp() || m_releaseWaitMs >= CATCH_UP_MS)
        releaseItem();
}

bool Player::caughtUp() const
{
    const Physics::ChipmunkWorld* physics = m_world->getPhysicsWorld();
    return physics->mouseLag() <= CAUGHT_UP_GAP && physics->mouseHeldSpeed() <= CAUGHT_UP_SPEED;
}

void Player::releaseItem()
{
    m_releaseWaitMs = -1;
    if (!upAndRunning() || !m_grabbing)
        return;
    if (!m_world->getPhysicsWorld()->mouseRelease()) {
        m_grabbing = false;
        m_heldId = 0;
        return;
    }
    if (m_heldThrough) {
        m_leavingId = m_heldId;
        m_leavingMs = 0;
    }
    emptyHand("carrot let go");
    raiseSound("RELEASE");
}

void Player::noteHeldGone()
{
    float x = 0.0f;
    float y = 0.0f;
    if (m_grabbing && upAndRunning() && !m_world->getPhysicsWorld()->mouseHoldPoint(x, y))
        emptyHand("carrot gone from the hand");
}

void Player::emptyHand(const char* trace)
{
    m_releaseWaitMs = -1;
    m_grabbing = false;
    m_heldId = 0;
    m_letGoBehind = m_heldBehind;
    EVT::Event released(EVT::EVENT_ITEM_RELEASED);
    raise(released);
    Util::TestHooks::announce(trace);
}

bool Player::letGoBehind() const { return m_letGoBehind; }

} // namespace KWEP

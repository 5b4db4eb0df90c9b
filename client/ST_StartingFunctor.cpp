/*
 * Handles the story page. Updates step the world but are not claimed. A key, mouse or joypad
 * release whose press came in this showing, or a deliberate pointer or stick travel, starts the
 * game. Each handler is a copy, so both the kept input and the presses follow the story's showing
 * number in the shared page state, and a new showing drops what an earlier one left.
 */
#include "client/ST_StartingFunctor.h"

#include "client/GameClient.h"
#include "core/EventIds.h"
#include "core/Event_Joypad.h"
#include "core/Event_Key.h"
#include "core/Event_Mouse.h"
#include "core/Event_Update.h"

namespace KWEP {

ST_StartingFunctor::ST_StartingFunctor(GameClient* client) : ClientFunctor(client) {}

ST_StartingFunctor::~ST_StartingFunctor() {}

void ST_StartingFunctor::pageShown(GameClient& client)
{
    PageState& pages = client.getPageState();
    opened(pages, pages.story);
}

bool ST_StartingFunctor::operator()(FSM::StatePair* pair)
{
    const PageState::Showing& story = pages().story;
    m_kept.follow(story.number, story.opened);
    // A changed showing number clears the presses before this event is looked at.
    m_presses.follow(story.number);
    // The machine takes a frame's input before that frame's update moves the
    // guard's clock on: it reads the time the press came.
    m_presses.heedPresses(!pages().guard.tooSoon());
    EVT::I_Event* event = eventOf(pair);
    switch (eventIdOf(pair)) {
    case EVT::EVENT_UPDATE: {
        const EVT::Event_Update* update = EVT::eventCast<EVT::Event_Update>(event);
        client()->updateWorld(update ? update->ms : 0);
        // The update is answered false even though the world has moved.
        return false;
    }
    case EVT::EVENT_KEY: {
        const EVT::Event_Key* key = EVT::eventCast<EVT::Event_Key>(event);
        // keyReleased runs on every key event, so presses are noted; leave runs only when it
        // answers true.
        return key && m_presses.keyReleased(*key) && leave();
    }
    case EVT::EVENT_MOUSE: {
        const EVT::Event_Mouse* mouse = EVT::eventCast<EVT::Event_Mouse>(event);
        if (!mouse)
            return false;
        // Both look at every event: the first is the reference of each.
        const bool released = m_presses.mouseReleased(*mouse);
        const bool travelled = m_kept.mouseTravelled(*mouse, deliberateMoveSquared());
        return (released || travelled) && leave();
    }
    case EVT::EVENT_JOYPAD: {
        const EVT::Event_Joypad* joypad = EVT::eventCast<EVT::Event_Joypad>(event);
        if (!joypad)
            return false;
        // As with the mouse, both are computed before the test, so the joypad reference is kept
        // even when a release already decides.
        const bool released = m_presses.joypadReleased(*joypad);
        const bool travelled = m_kept.joypadTravelled(*joypad);
        return (released || travelled) && leave();
    }
    default:
        return false;
    }
}

bool ST_StartingFunctor::leave()
{
    // Both are cleared before the game starts, so nothing from this showing carries over, and the
    // event is claimed.
    m_kept.clear();
    m_presses.clear();
    client()->startGame();
    return true;
}

FSM::EventHandler::I_Functor* ST_StartingFunctor::clone() const { return new ST_StartingFunctor(*this); }

} // namespace KWEP

#include "client/ST_EndingFunctor.h"

#include "client/GameClient.h"
#include "core/Event.h"
#include "core/EventBus.h"
#include "core/EventIds.h"
#include "core/Event_Joypad.h"
#include "core/Event_Key.h"
#include "core/Event_Mouse.h"
#include "core/Event_Update.h"

namespace KWEP {

namespace {

// Input is ignored for this long on the end page, in milliseconds of real
// time (however slowly play ran), so a button still held from play does not
// skip the page unread.
const long GUARD_TIME = 2000;

} // namespace

// Building the state machine, which copies the handlers, starts the guard.
ST_EndingFunctor::ST_EndingFunctor(GameClient* client) : ClientFunctor(client) { restartGuard(); }

ST_EndingFunctor::ST_EndingFunctor(const ST_EndingFunctor& other) : ClientFunctor(other), m_kept(other.m_kept)
{
    restartGuard();
}

ST_EndingFunctor::~ST_EndingFunctor() {}

void ST_EndingFunctor::pageShown(GameClient& client)
{
    PageState& pages = client.getPageState();
    pages.endingTime = 0;
    pages.endingPressed = false;
    opened(pages, pages.ending);
}

long ST_EndingFunctor::getTotalTime() const { return pages().endingTime; }

void ST_EndingFunctor::restartGuard() const
{
    if (client())
        pages().endingTime = 0;
}

bool ST_EndingFunctor::operator()(FSM::StatePair* pair)
{
    PageState& page = pages();
    m_kept.follow(page.ending.number, page.ending.opened);
    EVT::I_Event* event = eventOf(pair);
    const long id = eventIdOf(pair);
    if (id == EVT::EVENT_UPDATE) {
        const EVT::Event_Update* update = EVT::eventCast<EVT::Event_Update>(event);
        const bool listened = page.endingTime > GUARD_TIME;
        page.endingTime += update ? update->realMs : 0;
        if (!listened && page.endingTime > GUARD_TIME)
            client()->endPageListens();
        client()->updateWorld(update ? update->ms : 0);
        const bool pressed = page.endingPressed;
        page.endingPressed = false;
        return askToLeave(pressed && page.endingTime > GUARD_TIME);
    }
    if (page.endingTime <= GUARD_TIME) {
        page.endingPressed = page.endingPressed || pressIn(event);
        return false;
    }
    switch (id) {
    case EVT::EVENT_MENUS:
        m_kept.clear();
        client()->endGame();
        return true;
    case EVT::EVENT_MOUSE: {
        const EVT::Event_Mouse* mouse = EVT::eventCast<EVT::Event_Mouse>(event);
        return askToLeave(mouse && m_kept.mouseMoved(*mouse, deliberateMoveSquared()));
    }
    case EVT::EVENT_KEY: {
        const EVT::Event_Key* key = EVT::eventCast<EVT::Event_Key>(event);
        return askToLeave(key && key->pressed);
    }
    case EVT::EVENT_JOYPAD: {
        const EVT::Event_Joypad* joypad = EVT::eventCast<EVT::Event_Joypad>(event);
        return askToLeave(joypad && m_kept.joypadMoved(*joypad));
    }
    default:
        return false;
    }
}

// The input of a frame reaches the handler before that frame's update, which
// alone tells how much real time the frame took: a key or button pressed in
// the frame during which the guard ended may have come after it, and is taken
// once the update says the guard is over (see operator()).
bool ST_EndingFunctor::pressIn(EVT::I_Event* event)
{
    if (const EVT::Event_Key* key = EVT::eventCast<EVT::Event_Key>(event))
        return key->pressed;
    if (const EVT::Event_Mouse* mouse = EVT::eventCast<EVT::Event_Mouse>(event))
        return mouse->button != 0 && mouse->pressed;
    return false;
}

// The way back goes through EVENT_MENUS, so that it takes the same road as the
// menus' own request; the answer is always false.
bool ST_EndingFunctor::askToLeave(bool leave) const
{
    if (leave) {
        EVT::Event back(EVT::EVENT_MENUS);
        EVT::EventBus::instance()->raiseEvent(&back, true);
    }
    return false;
}

FSM::EventHandler::I_Functor* ST_EndingFunctor::clone() const { return new ST_EndingFunctor(*this); }

} // namespace KWEP

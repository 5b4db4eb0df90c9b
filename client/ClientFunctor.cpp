/*
 * Helpers shared by the client state handlers. They read the event, its id and the call mode out
 * of the machine's state pair, with fallbacks when a part is missing. They size a deliberate
 * pointer move from the screen's height, and mark a page as newly shown with a fresh number and
 * the pointer's place.
 */
#include "client/ClientFunctor.h"

#include "client/GameClient.h"
#include "core/I_Event.h"
#include "core/StateMachine.h"
#include "input/Mouse.h"
#include "input/Screen.h"
#include "shell/I_Game.h"

namespace KWEP {

EVT::I_Event* ClientFunctor::eventOf(FSM::StatePair* pair)
{
    if (!pair || !pair->first)
        return nullptr;
    return static_cast<EVT::I_Event*>(pair->first->getData());
}

long ClientFunctor::eventIdOf(FSM::StatePair* pair)
{
    // -1 stands for no event when the pair or its first part is missing.
    return pair && pair->first ? pair->first->getEventID() : -1;
}

int ClientFunctor::modeOf(FSM::StatePair* pair)
{
    return pair && pair->second ? pair->second->getStateMode() : FSM::StateMachine::MODE_HANDLER;
}

long ClientFunctor::deliberateMoveSquared() const
{
    const Devices::Screen* screen = m_client ? m_client->getScreen() : nullptr;
    // Example: a window 720 high gives a tenth of 72 and a threshold of 5184. With no screen, 480
    // gives 48 and 2304.
    const long height = screen && screen->getHeight() > 0 ? screen->getHeight() : 480;
    const long tenth = height / 10;
    return tenth * tenth;
}

PageState& ClientFunctor::pages() const { return m_client->getPageState(); }

void ClientFunctor::opened(PageState& pages, PageState::Showing& page)
{
    pages.guard.opened();
    ++page.number;
    page.opened = pointerPlace();
}

KeptInput::Place ClientFunctor::pointerPlace()
{
    Game::I_Game* game = Game::I_Game::instance();
    const Devices::Mouse* mouse = game ? game->getMouse() : nullptr;
    KeptInput::Place place;
    // Where the game has just moved the pointer is not known to be where the
    // device will report it.
    if (mouse && mouse->isReported()) {
        place.known = true;
        place.x = mouse->getX();
        place.y = mouse->getY();
    }
    return place;
}

} // namespace KWEP

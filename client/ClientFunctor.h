#ifndef KWEP_CLIENTFUNCTOR_H
#define KWEP_CLIENTFUNCTOR_H

#include "client/KeptInput.h"
#include "client/PageState.h"
#include "core/EventHandler.h"

namespace EVT {
class I_Event;
}

namespace KWEP {

class GameClient;

// The base of the client state machine's handlers: each holds the game client
// (not owned) whose operations it calls, and answers whether the transition
// happens.
class ClientFunctor : public FSM::EventHandler::I_Functor {
public:
    explicit ClientFunctor(GameClient* client) : m_client(client) {}

protected:
    GameClient* client() const { return m_client; }
    // The event the machine is processing; null when the pair carries none.
    static EVT::I_Event* eventOf(FSM::StatePair* pair);
    static long eventIdOf(FSM::StatePair* pair);
    // Why the machine calls: FSM::StateMachine::MODE_ENTER, _HANDLER or _EXIT.
    static int modeOf(FSM::StatePair* pair);
    // The squared distance in pixels a pointer must pass to leave a page that
    // waits for the player: a tenth of the window's height, so that a head
    // tracker's tremor or a nudged mouse leaves the page to be read. The
    // smallest window the settings offer (480 high) stands in before there
    // is a screen.
    long deliberateMoveSquared() const;
    // The pointer's place now, as the game's mouse holds it; not known
    // without a mouse, or while the place is where the game moved the pointer
    // and the device has not reported since.
    static KeptInput::Place pointerPlace();
    // What the waiting pages of the client's game remember.
    PageState& pages() const;
    // A new showing of the page: the handlers drop what they kept on an
    // earlier one, and the pointer's place now, when known, is its first
    // reference.
    // The press guard starts again.
    static void opened(PageState& pages, PageState::Showing& page);

private:
    GameClient* m_client;
};

} // namespace KWEP

#endif

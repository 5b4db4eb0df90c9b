#ifndef KWEP_CLIENTFSM_H
#define KWEP_CLIENTFSM_H

#include <deque>
#include <memory>
#include <vector>

#include "core/I_EventConsumer.h"
#include "core/StateMachine.h"

namespace EVT {
class I_Event;
}

namespace Input {
class PressGuard;
}

namespace KWEP {

class GameClient;

// The game's flow through the states of State: splash, menus, story page,
// play, pause, end page and exit. Every event it hears is queued and acted on at
// the next update, so each change of the game's state happens inside the
// update tick. The next-level and game-over events that arrive
// during the pause are held and acted on once play resumes; a way back to the
// menus drops them. Each update, once the queue is taken, moves the client's
// press guard on by the update's real time.
class ClientFSM : public FSM::StateMachine, public EVT::I_EventConsumer {
public:
    enum State {
        STATE_SPLASH = 1,
        STATE_MENUS = 2,
        STATE_STARTING = 3,
        STATE_RUNNING = 4,
        STATE_PAUSED = 5,
        STATE_ENDING = 6,
        STATE_EXIT = 7
    };

    ClientFSM();
    // Deletes the queued and held events and the handlers; unsubscribes.
    ~ClientFSM() override;

    ClientFSM(const ClientFSM&) = delete;
    ClientFSM& operator=(const ClientFSM&) = delete;

    // Builds the handlers (holding the client, not owned), the states and the
    // transitions, and subscribes to the key, mouse, joypad, play, menus, pause,
    // resume, update, game-over and next-level events.
    virtual void create(GameClient* client);
    void handleEvent(EVT::I_Event* event) override;

    std::size_t queuedCount() const { return m_queue.size(); }
    std::size_t heldCount() const { return m_held.size(); }

private:
    void processQueue();
    void processOne(EVT::I_Event* event);
    void releaseHeld(unsigned long before);
    static void deleteAll(std::deque<EVT::I_Event*>& events);

    std::vector<std::unique_ptr<FSM::StateMachine::I_Functor>> m_handlers;
    Input::PressGuard* m_guard = nullptr; // the client's; not owned
    std::deque<EVT::I_Event*> m_queue;    // owned copies, oldest first
    std::deque<EVT::I_Event*> m_held;     // owned copies held during the pause
};

} // namespace KWEP

#endif

/*
 * Drives the client's states from bus events. Every event except the update is cloned into a
 * queue. Each update first drains that queue through the transition table, then moves the press
 * guard on, then processes the update itself. Transitions and the handler each one asks come from
 * a fixed table. The handlers sit in m_handlers, indexed by the Handler enumeration, so create()
 * must build them in that order. While paused, next-level and game-over events are parked in
 * m_held; they are queued at the front when play resumes and deleted on any other way out. Each
 * change of state is announced through the test hooks.
 */
#include "client/ClientFSM.h"

#include "client/GameClient.h"
#include "client/PageState.h"
#include "client/ST_EndingFunctor.h"
#include "client/ST_MenusFunctor.h"
#include "client/ST_PausedFunctor.h"
#include "client/ST_RunningFunctor.h"
#include "client/ST_StartingFunctor.h"
#include "client/SplashFunctor.h"
#include "core/EventBus.h"
#include "core/EventIds.h"
#include "core/Event_Update.h"
#include "core/I_Event.h"
#include "core/TestHooks.h"

#include <string>

namespace KWEP {

namespace {

// Indexes into m_handlers. ALWAYS marks a row whose transition is added with a null handler.
enum Handler { SPLASH, MENUS, STARTING, RUNNING, ENDING, PAUSED, ALWAYS };

struct Transition {
    long event;
    unsigned long from;
    unsigned long to;
    Handler handler;
};

// Each row gives the event id, the state it applies in, the state it leads to, and the handler
// asked.
const Transition TRANSITIONS[] = {
    {EVT::EVENT_KEY, ClientFSM::STATE_SPLASH, ClientFSM::STATE_MENUS, SPLASH},
    {EVT::EVENT_MOUSE, ClientFSM::STATE_SPLASH, ClientFSM::STATE_MENUS, SPLASH},
    {EVT::EVENT_JOYPAD, ClientFSM::STATE_SPLASH, ClientFSM::STATE_MENUS, SPLASH},
    {EVT::EVENT_UPDATE, ClientFSM::STATE_SPLASH, ClientFSM::STATE_MENUS, SPLASH},
    {EVT::EVENT_PLAY, ClientFSM::STATE_MENUS, ClientFSM::STATE_STARTING, MENUS},
    {EVT::EVENT_KEY, ClientFSM::STATE_STARTING, ClientFSM::STATE_RUNNING, STARTING},
    {EVT::EVENT_MOUSE, ClientFSM::STATE_STARTING, ClientFSM::STATE_RUNNING, STARTING},
    {EVT::EVENT_JOYPAD, ClientFSM::STATE_STARTING, ClientFSM::STATE_RUNNING, STARTING},
    {EVT::EVENT_UPDATE, ClientFSM::STATE_STARTING, ClientFSM::STATE_RUNNING, STARTING},
    {EVT::EVENT_MENUS, ClientFSM::STATE_RUNNING, ClientFSM::STATE_MENUS, RUNNING},
    {EVT::EVENT_GAME_OVER, ClientFSM::STATE_RUNNING, ClientFSM::STATE_ENDING, RUNNING},
    {EVT::EVENT_NEXT_LEVEL, ClientFSM::STATE_RUNNING, ClientFSM::STATE_RUNNING, RUNNING},
    {EVT::EVENT_UPDATE, ClientFSM::STATE_RUNNING, ClientFSM::STATE_RUNNING, RUNNING},
    {EVT::EVENT_KEY, ClientFSM::STATE_ENDING, ClientFSM::STATE_ENDING, ENDING},
    {EVT::EVENT_MOUSE, ClientFSM::STATE_ENDING, ClientFSM::STATE_ENDING, ENDING},
    {EVT::EVENT_JOYPAD, ClientFSM::STATE_ENDING, ClientFSM::STATE_ENDING, ENDING},
    {EVT::EVENT_UPDATE, ClientFSM::STATE_ENDING, ClientFSM::STATE_ENDING, ENDING},
    {EVT::EVENT_MENUS, ClientFSM::STATE_ENDING, ClientFSM::STATE_MENUS, ENDING},
    {EVT::EVENT_PAUSE, ClientFSM::STATE_RUNNING, ClientFSM::STATE_PAUSED, ALWAYS},
    {EVT::EVENT_MENUS, ClientFSM::STATE_PAUSED, ClientFSM::STATE_MENUS, PAUSED},
    {EVT::EVENT_UPDATE, ClientFSM::STATE_PAUSED, ClientFSM::STATE_PAUSED, PAUSED},
    {EVT::EVENT_RESUME, ClientFSM::STATE_PAUSED, ClientFSM::STATE_RUNNING, ALWAYS},
};

// Every event id the machine listens for. An id missing from this list never reaches the queue,
// even if a row above names it.
const int SUBSCRIPTIONS[] = {
    EVT::EVENT_KEY,   EVT::EVENT_MOUSE,  EVT::EVENT_JOYPAD, EVT::EVENT_PLAY,      EVT::EVENT_MENUS,
    EVT::EVENT_PAUSE, EVT::EVENT_RESUME, EVT::EVENT_UPDATE, EVT::EVENT_GAME_OVER, EVT::EVENT_NEXT_LEVEL,
};

bool endsLevel(long id) { return id == EVT::EVENT_NEXT_LEVEL || id == EVT::EVENT_GAME_OVER; }

// Each change of state is announced (Util::TestHooks), as the first frame and
// each level's start are: a scripted run of the program follows the game by
// them, not by the clock.
void traceChange(unsigned long before, unsigned long after)
{
    // Indexed by State value. Slot 0 is unused because the states start at 1; "story" is
    // STATE_STARTING and "play" is STATE_RUNNING.
    static const char* const NAMES[] = {"", "splash", "menus", "story", "play", "pause", "end page", "exit"};
    const bool named = after < sizeof NAMES / sizeof NAMES[0];
    // No announcement for a transition back into the same state, nor for a value past the table.
    if (before == after || !named)
        return;
    Util::TestHooks::announce(std::string("state ") + NAMES[after]);
}

} // namespace

ClientFSM::ClientFSM() : FSM::StateMachine(STATE_EXIT) {}

ClientFSM::~ClientFSM()
{
    // Unsubscribed before the queues are emptied, so that no event is queued into them afterwards.
    EVT::EventBus::instance()->removeConsumer(this);
    deleteAll(m_queue);
    deleteAll(m_held);
    m_handlers.clear();
}

void ClientFSM::create(GameClient* client)
{
    // A second call does nothing: the handlers, states and subscriptions are built once.
    if (!m_handlers.empty())
        return;
    // With no client there is no guard, and handleEvent skips moving it on.
    m_guard = client ? &client->getPageState().guard : nullptr;
    // In the order of the Handler enumeration.
    m_handlers.emplace_back(new SplashFunctor(client));
    m_handlers.emplace_back(new ST_MenusFunctor(client));
    m_handlers.emplace_back(new ST_StartingFunctor(client));
    m_handlers.emplace_back(new ST_RunningFunctor(client));
    m_handlers.emplace_back(new ST_EndingFunctor(client));
    m_handlers.emplace_back(new ST_PausedFunctor(client));

    // Only the pause state gets its handler in addState's two functor slots; the other states get
    // none.
    for (unsigned long state : {STATE_SPLASH, STATE_MENUS, STATE_STARTING, STATE_RUNNING, STATE_ENDING})
        addState(state, nullptr, nullptr);
    addState(STATE_PAUSED, m_handlers[PAUSED].get(), m_handlers[PAUSED].get());
    addState(STATE_EXIT, nullptr, nullptr);

    for (const Transition& t : TRANSITIONS)
        addTransition(t.event, t.from, t.to, t.handler == ALWAYS ? nullptr : m_handlers[t.handler].get());

    EVT::EventBus* bus = EVT::EventBus::instance();
    for (int id : SUBSCRIPTIONS)
        bus->addConsumer(id, this);
}

void ClientFSM::handleEvent(EVT::I_Event* event)
{
    if (!event)
        return;
    // Each non-update event is stored as a clone, owned by the queue and deleted once processed.
    if (event->getEventID() != EVT::EVENT_UPDATE) {
        m_queue.push_back(event->clone());
        return;
    }
    processQueue();
    // After the queue: its input came before this update, and is measured
    // against the clock of the frame it came in.
    const EVT::Event_Update* update = EVT::eventCast<EVT::Event_Update>(event);
    if (m_guard && update)
        m_guard->passed(update->realMs);
    // The update may change the state itself, for example splash to menus when the splash handler
    // lets it.
    const unsigned long before = getCurState();
    processEvent(EVT::EVENT_UPDATE, event);
    traceChange(before, getCurState());
}

// Events queued by the handlers meanwhile are taken in the same pass.
void ClientFSM::processQueue()
{
    // Looping until the queue is empty, rather than over a snapshot, also takes in events the
    // handlers queue and held events released to the front.
    while (!m_queue.empty()) {
        EVT::I_Event* event = m_queue.front();
        m_queue.pop_front();
        processOne(event);
    }
}

void ClientFSM::processOne(EVT::I_Event* event)
{
    const unsigned long before = getCurState();
    // Example: a game over that arrives while paused goes to m_held, neither processed nor
    // deleted, and waits for the pause to end.
    if (before == STATE_PAUSED && endsLevel(event->getEventID())) {
        m_held.push_back(event);
        return;
    }
    processEvent(event->getEventID(), event);
    traceChange(before, getCurState());
    delete event;
    // Checked after every event, since the event just processed may be the resume or menus event
    // that ends the pause.
    releaseHeld(before);
}

// Leaving the pause: back to play, the held events come next, in the order
// they arrived; any other way out drops them.
void ClientFSM::releaseHeld(unsigned long before)
{
    // Nothing to do unless this event moved the machine out of the pause and something was held.
    if (before != STATE_PAUSED || getCurState() == STATE_PAUSED || m_held.empty())
        return;
    // Put at the front, in arrival order, so the held events come before anything queued behind
    // the resume.
    if (getCurState() == STATE_RUNNING)
        m_queue.insert(m_queue.begin(), m_held.begin(), m_held.end());
    else
        deleteAll(m_held);
    // Once inserted, the pointers belong to m_queue, so the held list is only cleared here.
    m_held.clear();
}

void ClientFSM::deleteAll(std::deque<EVT::I_Event*>& events)
{
    for (EVT::I_Event* event : events)
        delete event;
    events.clear();
}

} // namespace KWEP

/*
 * A state machine whose states sit in a vector indexed by ID, each with an event dispatcher, owned
 * copies of its enter and exit functors and an event-to-target map. addState, addTransition and
 * setDefault build the table; processEvent runs one event through the current state, calling exit,
 * the handler and enter in that order and setting m_stateMode to each phase so functors can ask
 * which one they run in.
 */
#include "core/StateMachine.h"

#include <algorithm>

#include "core/DeleteIt.h"
#include "core/IgnoreFunctor.h"

namespace FSM {

// One state: its event dispatcher, optional enter and exit functors (owned
// clones) and the event-to-target map.
class StateMachine::State {
public:
    // defaultTarget starts at the state's own ID, so an unmapped event without setDefault keeps
    // the machine where it is.
    State(unsigned long id, I_Functor* enter, I_Functor* exit)
        : handler(), enter(enter ? enter->clone() : nullptr), exit(exit ? exit->clone() : nullptr), targets(),
          id(id), defaultTarget(id)
    {
    }

    virtual ~State()
    {
        delete enter;
        delete exit;
    }

    // The mapped target of the event, else the default target.
    unsigned long targetOf(long eventID) const
    {
        std::map<long, unsigned long>::const_iterator it = targets.find(eventID);
        // A mapped target of 0 counts as unmapped.
        return (it != targets.end() && it->second != 0) ? it->second : defaultTarget;
    }

    EventHandler handler;
    I_Functor* enter;
    I_Functor* exit;
    std::map<long, unsigned long> targets;
    unsigned long id;
    unsigned long defaultTarget;

private:
    State(const State&) = delete;
    State& operator=(const State&) = delete;
};

// Slots run from 0 to highestState, one slot when it is negative; the machine starts in state 1,
// so processEvent does nothing until state 1 is added.
StateMachine::StateMachine(int highestState)
    : m_states(highestState >= 0 ? static_cast<std::size_t>(highestState) + 1 : 1, nullptr), m_prevState(0),
      m_curState(1), m_nextState(0), m_stateMode(MODE_ENTER)
{
}

StateMachine::~StateMachine()
{
    std::for_each(m_states.begin(), m_states.end(), Util::DeleteIt<State*>());
    m_states.clear();
}

StateMachine::State* StateMachine::stateAt(unsigned long state) const
{
    return state < m_states.size() ? m_states[state] : nullptr;
}

bool StateMachine::validStateID(unsigned long state) const { return stateAt(state) != nullptr; }

void StateMachine::addState(unsigned long state, I_Functor* enter, I_Functor* exit)
{
    // IDs past the table are ignored; a state already at the ID is replaced, losing its
    // transitions.
    if (state >= m_states.size())
        return;
    delete m_states[state];
    m_states[state] = new State(state, enter, exit);
}

void StateMachine::addTransition(long eventID, unsigned long from, unsigned long to, I_Functor* functor)
{
    if (!validStateID(from) || !validStateID(to))
        return;
    State* source = m_states[from];
    source->handler.registerHandler(eventID, functor ? functor : getIgnoreFunctor());
    source->targets[eventID] = to;
}

void StateMachine::setDefault(unsigned long state, unsigned long to, I_Functor* functor)
{
    if (!validStateID(state) || !validStateID(to))
        return;
    m_states[state]->handler.setDefaultHandler(functor);
    m_states[state]->defaultTarget = to;
}

unsigned long StateMachine::getCurState() const { return m_curState; }

unsigned long StateMachine::getPrevState() const { return m_prevState; }

unsigned long StateMachine::getNextState() const { return m_nextState; }

int StateMachine::getStateMode() const { return m_stateMode; }

void StateMachine::setNextState(unsigned long state)
{
    if (validStateID(state))
        m_nextState = state;
}

void StateMachine::processEvent(long eventID, void* data)
{
    State* current = stateAt(m_curState);
    if (!current)
        return;
    StateEvent event(eventID, data);
    StatePair pair(&event, this);

    unsigned long target = current->targetOf(eventID);
    // Functors may change m_nextState through setNextState, which takes only existing states.
    m_nextState = target;
    m_stateMode = MODE_EXIT;
    // Exit runs only when the event leads to a different, non-zero state.
    if (target != 0 && target != m_curState && current->exit)
        (*current->exit)(&pair);

    m_stateMode = MODE_HANDLER;
    m_prevState = m_curState;
    // The move happens only when the dispatch reports true; m_prevState is set first, so enter
    // runs only after a real change.
    if (current->handler.process(&pair))
        m_curState = m_nextState;

    m_stateMode = MODE_ENTER;
    State* entered = stateAt(m_curState);
    if (m_curState != m_prevState && entered && entered->enter)
        (*entered->enter)(&pair);

    m_stateMode = MODE_DONE;
}

} // namespace FSM

/*
 * Drives FSM::StateMachine and Util::GenericHandler through Recorder functors that append each
 * call, with the machine's mode and the event's id, to a shared log, so each test compares the
 * logged order of exit, handler and enter steps with an expected list. The Machine fixture
 * registers states 1 to 3 and a fixed set of transitions out of state 1. The machine works from
 * clones of the stack Recorders it is handed. g_liveFunctors counts live Recorders, so a test can
 * check that the clones are gone once the machine is.
 */
#include <gtest/gtest.h>

#include <ostream>
#include <string>
#include <vector>

#include "core/StateMachine.h"

namespace {

// Recorder derives from this type, and it is what addState, addTransition and setDefault take.
typedef FSM::StateMachine::I_Functor Functor;

// One logged call. operator== lets EXPECT_EQ compare whole logs, and operator<< prints a mismatch
// as name/mode/event.
struct Call {
    std::string name;
    int mode;
    long eventID;
    bool operator==(const Call& o) const { return name == o.name && mode == o.mode && eventID == o.eventID; }
};

std::ostream& operator<<(std::ostream& out, const Call& c)
{
    return out << c.name << "/mode" << c.mode << "/event" << c.eventID;
}

// Both Recorder constructors add one and the destructor takes one away, so the count returns to
// its starting value only if every clone made has been deleted.
int g_liveFunctors = 0;

// Records every call with the machine's mode; answers a fixed result and may
// redirect the move while it runs as the event functor.
class Recorder : public Functor {
public:
    Recorder(std::vector<Call>* log, const std::string& name, bool result = true, unsigned long redirect = 0)
        : m_log(log), m_name(name), m_result(result), m_redirect(redirect)
    {
        ++g_liveFunctors;
    }
    // The copy that clone() makes shares the log pointer, so calls made through the machine's
    // clones land in the test's own log.
    Recorder(const Recorder& o)
        : Functor(), m_log(o.m_log), m_name(o.m_name), m_result(o.m_result), m_redirect(o.m_redirect)
    {
        ++g_liveFunctors;
    }
    ~Recorder() override { --g_liveFunctors; }

    // pair->first is the event being processed and pair->second the machine running it.
    // Redirecting only in MODE_HANDLER keeps exit and enter calls from changing the target. In the
    // cases below the handler runs in mode 1, exit in mode 2 and enter in mode 0.
    bool operator()(FSM::StatePair* pair) override
    {
        FSM::StateMachine* machine = pair->second;
        m_log->push_back({m_name, machine->getStateMode(), pair->first->getEventID()});
        if (m_redirect && machine->getStateMode() == FSM::StateMachine::MODE_HANDLER)
            machine->setNextState(m_redirect);
        return m_result;
    }
    Functor* clone() const override { return new Recorder(*this); }

private:
    std::vector<Call>* m_log;
    std::string m_name;
    bool m_result;
    unsigned long m_redirect;
};

// States 1 to 3, each with enter and exit recorders, and the transitions the
// cases below drive from state 1.
struct Machine {
    // The stack Recorders made here die at the end of each loop turn and at the end of the
    // constructor, so every later call must reach the machine's own clones.
    Machine() : fsm(3)
    {
        for (unsigned long s = 1; s <= 3; ++s) {
            Recorder enter(&log, "enter" + std::to_string(s)), exit(&log, "exit" + std::to_string(s));
            fsm.addState(s, &enter, &exit);
        }
        Recorder accept(&log, "accept"), refuse(&log, "refuse", false), toThree(&log, "redirect", true, 3),
            toNowhere(&log, "redirect", true, 99);
        // Event 0 is registered exactly like 5. Events 10 and 11 redirect from inside the handler,
        // to state 3 and to the unknown state 99.
        fsm.addTransition(5, 1, 2, &accept);
        fsm.addTransition(6, 1, 2, &refuse);
        fsm.addTransition(7, 1, 3, nullptr);
        fsm.addTransition(8, 1, 1, &accept);
        fsm.addTransition(0, 1, 2, &accept);
        fsm.addTransition(10, 1, 2, &toThree);
        fsm.addTransition(11, 1, 2, &toNowhere);
    }
    // Declared before fsm, so it is built first and destroyed last, after the clones that point to
    // it.
    std::vector<Call> log;
    FSM::StateMachine fsm;
};

} // namespace

// No state has been added yet, so state 1 is not valid, and event 5 changes neither the current
// state nor the mode.
TEST(StateMachine, NewMachineStartsInStateOneAndIgnoresEventsUntilItExists)
{
    FSM::StateMachine fsm(2);
    EXPECT_EQ(1u, fsm.getCurState());
    EXPECT_EQ(0u, fsm.getPrevState());
    EXPECT_EQ(0u, fsm.getNextState());
    EXPECT_EQ(0, fsm.getStateMode());
    fsm.processEvent(5, nullptr);
    EXPECT_EQ(1u, fsm.getCurState());
    EXPECT_EQ(0, fsm.getStateMode());
    EXPECT_FALSE(fsm.validStateID(1));
}

TEST(StateMachine, ProcessesEventsInExitHandlerEnterOrder)
{
    // Each expected call is name, mode, event. For event 6, refuse answers false, so enter2 never
    // runs and the current state stays 1 while the next state stays 2. Event 8 targets the current
    // state, so only the handler runs. Event 9 has no transition and no default, so nothing is
    // called. For event 11, state 99 does not exist, so the redirect is dropped and the move ends
    // at 2.
    const struct {
        long event;
        std::vector<Call> calls;
        unsigned long cur, next;
    } cases[] = {
        {5, {{"exit1", 2, 5}, {"accept", 1, 5}, {"enter2", 0, 5}}, 2, 2},
        {6, {{"exit1", 2, 6}, {"refuse", 1, 6}}, 1, 2},
        {7, {{"exit1", 2, 7}, {"enter3", 0, 7}}, 3, 3},
        {8, {{"accept", 1, 8}}, 1, 1},
        {9, {}, 1, 1},
        // Event 0 never moves the machine, though the exit step has run.
        {0, {{"exit1", 2, 0}}, 1, 2},
        {10, {{"exit1", 2, 10}, {"redirect", 1, 10}, {"enter3", 0, 10}}, 3, 3},
        {11, {{"exit1", 2, 11}, {"redirect", 1, 11}, {"enter2", 0, 11}}, 2, 2},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.event);
        // A fresh Machine for each case keeps logs and states apart. Every case still ends with
        // previous state 1 and mode 3.
        Machine m;
        m.fsm.processEvent(c.event, nullptr);
        EXPECT_EQ(c.calls, m.log);
        EXPECT_EQ(c.cur, m.fsm.getCurState());
        EXPECT_EQ(1u, m.fsm.getPrevState());
        EXPECT_EQ(c.next, m.fsm.getNextState());
        EXPECT_EQ(3, m.fsm.getStateMode());
    }
}

TEST(StateMachine, DefaultFunctorAndTargetServeUnknownEvents)
{
    Machine m;
    Recorder fallback(&m.log, "fallback");
    // Event 42 is registered nowhere, so it takes state 1's default route to state 3, with the
    // same exit, handler, enter order as a transition.
    m.fsm.setDefault(1, 3, &fallback);
    m.fsm.setDefault(1, 9, nullptr); // invalid target: ignored
    int payload = 0;
    m.fsm.processEvent(42, &payload);
    EXPECT_EQ((std::vector<Call>{{"exit1", 2, 42}, {"fallback", 1, 42}, {"enter3", 0, 42}}), m.log);
    EXPECT_EQ(3u, m.fsm.getCurState());
}

TEST(StateMachine, RegistrationReplacesAndIgnoresInvalidStates)
{
    Machine m;
    Recorder second(&m.log, "second");
    m.fsm.addTransition(5, 1, 3, &second); // replaces functor and target
    m.fsm.addTransition(6, 1, 4, nullptr); // no state 4
    m.fsm.addTransition(6, 0, 2, nullptr); // no state 0
    // Event 6 logs exit1 and refuse, which is why the log is cleared before event 5 is checked.
    m.fsm.processEvent(6, nullptr);
    EXPECT_EQ(1u, m.fsm.getCurState());
    m.log.clear();
    m.fsm.processEvent(5, nullptr);
    EXPECT_EQ((std::vector<Call>{{"exit1", 2, 5}, {"second", 1, 5}, {"enter3", 0, 5}}), m.log);
    EXPECT_EQ(3u, m.fsm.getCurState());

    // Replacing state 1 drops its transitions and functors.
    Machine fresh;
    fresh.fsm.addState(1, nullptr, nullptr);
    fresh.fsm.addState(7, nullptr, nullptr); // outside the slots: ignored
    // With state 1's transitions and functors gone, event 5 calls nothing and the machine stays in
    // 1.
    fresh.fsm.processEvent(5, nullptr);
    EXPECT_TRUE(fresh.log.empty());
    EXPECT_EQ(1u, fresh.fsm.getCurState());
}

TEST(StateMachine, OwnsAndReleasesFunctorClones)
{
    // Building the Machine makes clones, so the count rises. Processing event 5 must not leak any
    // clone, and leaving the block must delete them all.
    int before = g_liveFunctors;
    {
        Machine m;
        EXPECT_GT(g_liveFunctors, before);
        m.fsm.processEvent(5, nullptr);
    }
    EXPECT_EQ(before, g_liveFunctors);
}

TEST(GenericHandler, FallsBackToDefaultFunctorThenDefaultResult)
{
    typedef Util::GenericHandler<long, FSM::StatePair*, bool> Handler;
    std::vector<Call> log;
    FSM::StateEvent event(4, nullptr);
    FSM::StateMachine fsm(1);
    // The pair ties event 4 to a machine that never processes anything, so every logged call shows
    // mode 0 and event id 4.
    FSM::StatePair pair(&event, &fsm);
    Handler handler;
    // Nothing is registered and there is no default, so execute answers false.
    EXPECT_FALSE(handler.execute(4, &pair));

    Recorder yes(&log, "yes"), fallback(&log, "fallback", false);
    handler.registerHandler(4, &yes);
    // Registering null stores no functor, as getFunctorPtr(-4) shows, so -4 falls through to the
    // default, which answers false.
    handler.registerHandler(-4, nullptr);
    handler.setDefaultHandler(&fallback);
    EXPECT_NE(nullptr, handler.getFunctorPtr(4));
    EXPECT_EQ(nullptr, handler.getFunctorPtr(-4));
    EXPECT_TRUE(handler.execute(4, &pair));
    EXPECT_FALSE(handler.execute(-4, &pair));
    // Registering null over key 4 removes yes, so 4 also reaches fallback now, giving the third
    // log entry.
    handler.registerHandler(4, nullptr);
    EXPECT_FALSE(handler.execute(4, &pair));
    EXPECT_EQ((std::vector<Call>{{"yes", 0, 4}, {"fallback", 0, 4}, {"fallback", 0, 4}}), log);
}

// A default functor that makes itself the default again while it runs: the
// handler clones it before it lets the running one go.
TEST(GenericHandler, SettingTheCurrentDefaultAgainKeepsAWorkingClone)
{
    typedef Util::GenericHandler<long, FSM::StatePair*, bool> Handler;
    class Reinstating : public Handler::I_Functor {
    public:
        explicit Reinstating(Handler* handler, int* runs) : m_handler(handler), m_runs(runs) {}
        bool operator()(FSM::StatePair*) override
        {
            ++*m_runs;
            // This object is gone once the call returns; nothing of it is read after.
            m_handler->setDefaultHandler(this);
            return true;
        }
        Handler::I_Functor* clone() const override { return new Reinstating(*this); }

    private:
        Handler* m_handler;
        int* m_runs;
    };
    Handler handler;
    int runs = 0;
    Reinstating first(&handler, &runs);
    handler.setDefaultHandler(&first);
    // The second execute runs the clone made during the first call; runs reaching 2 shows that the
    // clone works.
    EXPECT_TRUE(handler.execute(1, nullptr));
    EXPECT_TRUE(handler.execute(2, nullptr));
    EXPECT_EQ(runs, 2);
}

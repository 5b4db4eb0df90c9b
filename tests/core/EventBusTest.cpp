/*
 * Checks the process-wide event bus: the order in which subscribers of an id are called, what
 * subscribing, unsubscribing or destroying a consumer does while a delivery runs, how queued
 * raises are cloned, held until the outermost delivery ends and then deleted, and that a throwing
 * consumer does not leave the bus stuck. Every test shares the singleton, so the fixture's three
 * recorders write into one log that take() drains between checks. The recorders die with the
 * fixture, and the last test expects a destroyed consumer to leave every id, which keeps one
 * test's subscriptions out of the next.
 */
#include <gtest/gtest.h>

#include <functional>
#include <stdexcept>
#include <string>
#include <vector>

#include "core/Event.h"
#include "core/EventBus.h"
#include "core/I_EventConsumer.h"

namespace {

// The expected logs spell these numbers out ("a:900", "b:901"), so changing either means changing
// those strings too.
const int ID = 900; // ids of their own, so these tests share the bus with no one
const int OTHER = 901;

typedef std::vector<std::string> Log;

// Writes "name:id" to the log for every event, then runs its action.
struct Recorder : EVT::I_EventConsumer {
    // The log is held by reference; in the fixture it is declared before the recorders, so it is
    // built before them and destroyed after them.
    Recorder(Log& log, const std::string& name) : log(log), name(name) {}
    void handleEvent(EVT::I_Event* event) override
    {
        // The entry is written before the action runs, so anything a nested raise logs lands after
        // this consumer's own line.
        log.push_back(name + ":" + std::to_string(event->getEventID()));
        if (action)
            action(event);
    }
    Log& log;
    std::string name;
    // Empty unless a test sets it; tests reset it to nullptr before raising again so that nested
    // behaviour happens once.
    std::function<void(EVT::I_Event*)> action;
};

// An event that counts its live instances, to see copies made and deleted.
struct CountedEvent : EVT::I_Event {
    explicit CountedEvent(int id) : EVT::I_Event(id) { ++s_live; }
    // The copy constructor counts too, since clone() builds through it; s_live back at zero means
    // every clone the bus made was deleted.
    CountedEvent(const CountedEvent& other) : EVT::I_Event(other) { ++s_live; }
    ~CountedEvent() override { --s_live; }
    EVT::I_Event* clone() const override { return new CountedEvent(*this); }
    static int s_live;
};
int CountedEvent::s_live = 0;

EVT::EventBus& bus() { return *EVT::EventBus::instance(); }

// The event lives only on this stack frame, so a queued raise can be delivered later only if the
// bus keeps a copy of its own.
void raise(int id, bool queue = false)
{
    EVT::Event event(id);
    bus().raiseEvent(&event, queue);
}

class EventBusTest : public ::testing::Test {
protected:
    Log log;
    Recorder a{log, "a"}, b{log, "b"}, c{log, "c"};

    void subscribeAll()
    {
        for (Recorder* r : {&a, &b, &c})
            bus().addConsumer(ID, r);
    }
    Log take()
    {
        Log taken;
        // Swapping hands back the entries and leaves the fixture's log empty for the next check.
        taken.swap(log);
        return taken;
    }
};

TEST_F(EventBusTest, DeliversInSubscriptionOrderOncePerConsumer)
{
    subscribeAll();
    // A second add of a consumer already on the list neither duplicates it nor moves it.
    bus().addConsumer(ID, &a);
    raise(ID);
    EXPECT_EQ(take(), (Log{"a:900", "b:900", "c:900"}));

    bus().removeConsumer(ID, &a);
    // Removing and adding again puts a at the end, after b and c.
    bus().addConsumer(ID, &a);
    raise(ID);
    EXPECT_EQ(take(), (Log{"b:900", "c:900", "a:900"}));

    raise(OTHER);
    EXPECT_TRUE(take().empty());
}

TEST_F(EventBusTest, ConsumerSubscribedDuringDeliveryGetsTheEventInFlight)
{
    bus().addConsumer(ID, &a);
    bus().addConsumer(ID, &b);
    // c joins while a's handler runs and is still called for the same event, after b.
    a.action = [&](EVT::I_Event*) { bus().addConsumer(ID, &c); };
    raise(ID);
    EXPECT_EQ(take(), (Log{"a:900", "b:900", "c:900"}));
}

TEST_F(EventBusTest, RemovalDuringDeliveryTakesEffectAtOnceIncludingNestedDeliveries)
{
    subscribeAll();
    bus().addConsumer(OTHER, &b);
    bool done = false;
    // Trace: a logs, removes b from every id, raises OTHER (b was its only subscriber, so nothing
    // is logged), then raises ID again; the nested delivery logs a (done is set, so the action
    // returns), skips b, logs c, and c removes itself. The outer delivery then skips both b and c,
    // giving a, a, c.
    a.action = [&](EVT::I_Event*) {
        if (done)
            return;
        done = true;
        bus().removeConsumer(&b);
        raise(OTHER);
        raise(ID);
    };
    c.action = [&](EVT::I_Event*) { bus().removeConsumer(ID, &c); };
    raise(ID);
    EXPECT_EQ(take(), (Log{"a:900", "a:900", "c:900"}));

    // b and c left the lists when the outermost delivery ended: subscribing
    // b again appends it.
    a.action = nullptr;
    // b is appended after a; c stays off the list.
    bus().addConsumer(ID, &b);
    raise(ID);
    EXPECT_EQ(take(), (Log{"a:900", "b:900"}));
}

TEST_F(EventBusTest, ConsumerDestroyedDuringDeliveryIsNeverCalledAgain)
{
    Recorder* doomed = new Recorder(log, "d");
    bus().addConsumer(ID, &a);
    bus().addConsumer(ID, doomed);
    bus().addConsumer(OTHER, doomed);
    a.action = [&](EVT::I_Event* event) {
        if (event->getEventID() == ID) {
            // The consumer is deleted mid-delivery; the nested raise of OTHER, the rest of the
            // outer delivery and the later raise must all pass it by.
            delete doomed;
            raise(OTHER);
        }
    };
    raise(ID);
    raise(OTHER);
    EXPECT_EQ(take(), (Log{"a:900"}));
}

TEST_F(EventBusTest, PendingRemovalsAreCancelledOnePerResubscription)
{
    struct Case {
        int removals;
        bool subscribedBefore;
        Log firstDelivery;
        Log afterwards;
    } cases[] = {
        // removed and re-added: keeps its place, not skipped
        {1, true, {"a:900", "b:900", "c:900"}, {"a:900", "b:900", "c:900"}},
        // removed twice, re-added once: skipped, then gone
        {2, true, {"a:900", "c:900"}, {"a:900", "c:900"}},
        // never subscribed, removed from all ids, then added: skipped, then gone
        {1, false, {"a:900", "c:900"}, {"a:900", "c:900"}},
    };
    // All cases run in one test on the shared bus, so each case ends by removing all three
    // recorders from every id.
    for (const Case& t : cases) {
        bus().addConsumer(ID, &a);
        if (t.subscribedBefore)
            bus().addConsumer(ID, &b);
        bus().addConsumer(ID, &c);
        a.action = [&](EVT::I_Event*) {
            // The removals of b are made while a is being called, before b's turn in the same
            // delivery.
            for (int i = 0; i < t.removals; ++i)
                bus().removeConsumer(&b);
            bus().addConsumer(ID, &b);
        };
        raise(ID);
        // Streaming the case fields onto the failure message tells which case failed.
        EXPECT_EQ(take(), t.firstDelivery) << t.removals << t.subscribedBefore;
        a.action = nullptr;
        raise(ID);
        EXPECT_EQ(take(), t.afterwards) << t.removals << t.subscribedBefore;
        for (Recorder* r : {&a, &b, &c})
            bus().removeConsumer(r);
    }
}

TEST_F(EventBusTest, RemovalFromAnIdNeverHeldDuringDeliveryDoesNotSkipALaterSubscriber)
{
    const int UNUSED = OTHER + 7;
    bus().addConsumer(ID, &a);
    // b has never been on UNUSED's list; the removal must leave nothing behind that would later
    // swallow b's subscription. The 908 expected below is OTHER plus 7.
    a.action = [&](EVT::I_Event*) { bus().removeConsumer(UNUSED, &b); };
    raise(ID);
    a.action = nullptr;
    bus().addConsumer(UNUSED, &b);
    raise(UNUSED);
    EXPECT_EQ(take(), (Log{"a:900", "b:908"}));
}

TEST_F(EventBusTest, QueuedCopiesFollowTheOutermostDeliveryInRaiseOrderAndAreDeleted)
{
    bus().addConsumer(ID, &a);
    bus().addConsumer(OTHER, &b);
    bus().addConsumer(OTHER + 1, &b);
    // Inside the handler the three stack events and the bus's three clones are alive, hence six.
    a.action = [&](EVT::I_Event*) {
        CountedEvent first(OTHER), second(OTHER + 1), third(OTHER);
        bus().raiseEvent(&first, true);
        bus().raiseEvent(&second, true);
        bus().raiseEvent(&third, true);
        log.push_back("a done");
        EXPECT_EQ(CountedEvent::s_live, 6);
    };
    raise(ID);
    // The copies arrive after a's handler has returned, in the order they were raised, and all are
    // deleted by the time the outer raise returns.
    EXPECT_EQ(take(), (Log{"a:900", "a done", "b:901", "b:902", "b:901"}));
    EXPECT_EQ(CountedEvent::s_live, 0);
}

TEST_F(EventBusTest, EventQueuedByAQueuedCopysHandlerWaitsForTheNextOutermostDelivery)
{
    bus().addConsumer(ID, &a);
    bus().addConsumer(OTHER, &b);
    bus().addConsumer(OTHER + 1, &c);
    a.action = [&](EVT::I_Event*) { raise(OTHER, true); };
    // b queues its raise while a queued copy is being delivered, so the new event waits instead of
    // joining that round.
    b.action = [&](EVT::I_Event*) { raise(OTHER + 1, true); };
    raise(ID);
    EXPECT_EQ(take(), (Log{"a:900", "b:901"}));
    a.action = nullptr;
    // No one listens to OTHER + 5; raising it still starts an outermost delivery, which delivers
    // the event b queued.
    raise(OTHER + 5);
    EXPECT_EQ(take(), (Log{"c:902"}));
}

TEST_F(EventBusTest, UnqueuedRaiseInsideAHandlerAndQueuedRaiseOutsideDeliverAtOnce)
{
    bus().addConsumer(ID, &a);
    bus().addConsumer(OTHER, &b);
    a.action = [&](EVT::I_Event*) {
        raise(OTHER);
        log.push_back("a done");
    };
    // With no delivery running, a queued raise delivers at once; the unqueued raise inside a's
    // handler is delivered before a's handler goes on.
    raise(ID, true);
    EXPECT_EQ(take(), (Log{"a:900", "b:901", "a done"}));
}

// A consumer that throws ends its delivery: later events are not held back
// as if it still ran.
TEST_F(EventBusTest, AfterAConsumerThrowsEventsAreDeliveredAtOnceAgain)
{
    bus().addConsumer(ID, &a);
    bus().addConsumer(OTHER, &b);
    a.action = [](EVT::I_Event*) { throw std::runtime_error("consumer failed"); };
    EXPECT_THROW(raise(ID), std::runtime_error);
    a.action = nullptr;
    // Queued, yet delivered at once, because the throw ended the delivery that was running.
    raise(OTHER, true);
    EXPECT_EQ(take(), (Log{"a:900", "b:901"}));
}

TEST_F(EventBusTest, DestroyedConsumerIsUnsubscribedFromEveryId)
{
    {
        Recorder gone(log, "g");
        bus().addConsumer(ID, &gone);
        bus().addConsumer(OTHER, &gone);
    }
    raise(ID);
    raise(OTHER);
    // dump() is only called here; the test asserts nothing about what it prints.
    bus().dump();
    EXPECT_TRUE(take().empty());
}

} // namespace

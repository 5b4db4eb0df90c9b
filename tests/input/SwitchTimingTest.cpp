// Switch timing as scripted scenarios. A script is the trace the switch controller
// must produce: tokens are steps, and a step that pushes actions carries them after
// a colon. Steps: "p"/"r" press/release the trigger, "q" a press that comes too
// soon after a page opened, "e"/"b" enter area A/B (B holds
// a twin of A's switch), "l" leave the current area, a number: an update of that many
// milliseconds. Actions of A's switch: P, R, HP, HR; of B's twin: bP, bR, bHP, bHR.
#include "input/ScreenArea.h"
#include "input/Switch.h"
#include "input/SwitchController.h"

#include <gtest/gtest.h>

#include <cctype>
#include <map>
#include <ostream>
#include <sstream>
#include <string>
#include <vector>

using Input::ActionId;
using Input::TriggerId;

namespace {
// The four times go to TriggerId::setTimes in this order: first, repeat, delay, rhold. The trace
// is both the script that is run and the output that is expected from it.
struct Scenario {
    const char* name;
    TriggerId::TriggerType type;
    long first, repeat, delay, rhold;
    const char* trace;
};

// Lets gtest print a failing parameter by its name rather than as raw bytes.
void PrintTo(const Scenario& scenario, std::ostream* out) { *out << scenario.name; }

// Gives area A and area B one switch each on the same trigger, A with actions 1 to 4 and B with 11
// to 14. Steps are sent to a single SwitchController, and the harness remembers which area is
// current, just as the screen would.
class Harness {
public:
    explicit Harness(const Scenario& s) : m_areaA("A"), m_areaB("B")
    {
        // KEY scenarios use the space bar; the other trigger types are built from the type alone.
        m_trigger = s.type == TriggerId::KEY ? TriggerId(Devices::Keyboard::KEY_SPACE) : TriggerId(s.type);
        m_trigger.setTimes(s.first, s.repeat, s.delay, s.rhold);
        addSwitch(m_areaA, 1);
        addSwitch(m_areaB, 11);
        m_names = {{1, "P"}, {2, "R"}, {3, "HP"}, {4, "HR"}, {11, "bP"}, {12, "bR"}, {13, "bHP"}, {14, "bHR"}};
    }

    // Splits the trace on whitespace, drops the part after each colon, runs the step, and rebuilds
    // the token from the actions that were actually pushed, joined by "+". For example, "500:HP"
    // runs a 500 ms update and writes back "500:HP" only if action 3 alone was pushed, so the
    // returned string equals the trace only when every step's actions match exactly.
    std::string run(const std::string& trace)
    {
        std::istringstream in(trace);
        std::string token;
        std::string out;
        while (in >> token) {
            // A token with no colon is kept whole, because find returns npos.
            const std::string step = token.substr(0, token.find(':'));
            std::vector<ActionId> actions;
            apply(step, actions);
            out += (out.empty() ? "" : " ") + step;
            for (size_t i = 0; i < actions.size(); ++i)
                out += (i == 0 ? ":" : "+") + m_names[actions[i].getId()];
        }
        return out;
    }

private:
    // Numbers press, release, hold press and hold release consecutively from firstAction, so 1
    // gives 1 to 4 and 11 gives 11 to 14, matching m_names.
    void addSwitch(const Input::ScreenArea& area, int firstAction)
    {
        Input::Switch sw;
        sw.setTriggerAreaId(area.getID());
        sw.setTriggerId(m_trigger);
        sw.setPressActionId(ActionId(firstAction, ""));
        sw.setReleaseActionId(ActionId(firstAction + 1, ""));
        sw.setHoldPressActionId(ActionId(firstAction + 2, ""));
        sw.setHoldReleaseActionId(ActionId(firstAction + 3, ""));
        m_switches.newSwitch(&sw);
    }

    void apply(const std::string& step, std::vector<ActionId>& actions)
    {
        if (step == "p" || step == "r")
            m_switches.triggerArea(actions, m_current, m_trigger, step == "p");
        else if (step == "q") {
            m_switches.pressesTooSoon(true);
            m_switches.triggerArea(actions, m_current, m_trigger, true);
            m_switches.pressesTooSoon(false);
        } else if (step == "e" || step == "b")
            m_switches.enteredArea(actions, m_current = (step == "e" ? &m_areaA : &m_areaB));
        else if (step == "l") {
            // After a leave, no area is current, so presses, releases and updates reach no switch
            // until the next enter.
            m_switches.leftArea(actions, m_current);
            m_current = nullptr;
        } else if (std::isdigit(static_cast<unsigned char>(step[0])))
            m_switches.timePassed(actions, m_current, std::stol(step));
        else
            ADD_FAILURE() << "unknown step " << step;
    }

    Input::ScreenArea m_areaA;
    Input::ScreenArea m_areaB;
    const Input::ScreenArea* m_current = nullptr;
    TriggerId m_trigger;
    Input::SwitchController m_switches;
    std::map<int, std::string> m_names;
};

// Short names that keep the scenario table readable.
const TriggerId::TriggerType KEY = TriggerId::KEY;
const TriggerId::TriggerType DWELL = TriggerId::DWELL;
const TriggerId::TriggerType ENTERLEAVE = TriggerId::ENTERLEAVE;

// Worked example, LeftOverElapsedTimeIsDropped: with a 100 ms repeat, an update of 250 pushes one
// P rather than two, and the next P needs a full 100 more (99 gives nothing, then 1 gives P). In
// RepeatHoldCyclesWhileDown, the hold press comes 500 ms after the press, then HR and HP alternate
// every 300 ms while the key stays down.
const Scenario s_scenarios[] = {
    {"PressAndReleaseEachActAtOnce", KEY, 0, 0, 0, 0, "e p:P 1 r:R 1"},
    {"PressAndReleaseBetweenUpdatesKeepThePress", KEY, 0, 0, 0, 0, "e p:P r:R 5"},
    {"ReleaseCancelsARepeatNotYetDue", KEY, 0, 100, 0, 0, "e p:P 50 r:R 100"},
    {"TapDuringAHoldKeepsItsPressToo", KEY, 0, 0, 500, 0, "e p:P 500:HP p:P r:HR 500"},
    {"UpdateOfZeroFiresNoPositiveTimer", KEY, 0, 100, 0, 0, "e p:P 0 0 99 1:P"},
    {"RepeatPressesUntilRelease", KEY, 0, 100, 0, 0, "e p:P 99 1:P 50 50:P r:R 100"},
    {"LeftOverElapsedTimeIsDropped", KEY, 0, 100, 0, 0, "e p:P 250:P 99 1:P"},
    {"HoldPressAfterDelayThenHoldReleaseOnRelease", KEY, 0, 0, 500, 0, "e p:P 499 1:HP 1000 r:HR 1"},
    {"ReleaseBeforeHoldDelayGivesPlainRelease", KEY, 0, 0, 500, 0, "e p:P 100 r:R 500"},
    {"RepeatHoldCyclesWhileDown", KEY, 0, 0, 500, 300, "e p:P 500:HP 300:HR 300:HP 299 r:HR 300"},
    {"ReleasedSwitchStopsAfterItsFinalHoldRelease", KEY, 0, 100, 500, 0, "e p:P 500:HP r:HR 100 100 1000"},
    {"ReleasedRepeatHoldSwitchStops", KEY, 0, 100, 500, 300, "e p:P 500:HP 100 r:HR 300 300"},
    {"PressDuringHoldRestartsThePressCycle", KEY, 0, 0, 500, 0, "e p:P 500:HP p:P 500:HP r:HR"},
    {"NegativeRepeatFiresAtEveryUpdate", KEY, 0, -1, 0, 0, "e p:P 0:P 0:P r:R"},
    {"DwellPressesAfterFirstThenEveryRepeat", DWELL, 250, 250, 0, 0, "e 249 1:P 249 1:P 300:P"},
    {"DwellWithoutRepeatPressesOnce", DWELL, 250, 0, 0, 0, "e 250:P 250 1000"},
    {"DwellWithoutFirstPressNeverFires", DWELL, 0, 250, 0, 0, "e 1000 1000"},
    {"NegativeFirstPressFiresAtOnce", DWELL, -5, 0, 0, 0, "e 0:P 0"},
    {"DwellStopsCountingWhileNoAreaIsCurrent", DWELL, 250, 0, 0, 0, "e 200 l 1000 e 200 50:P"},
    {"DwellRestartsInTheAreaEntered", DWELL, 250, 0, 0, 0, "e 200 b 200 50:bP"},
    {"EnterLeavePushesAtOnceAndNeverTimes", ENTERLEAVE, 0, 0, 0, 0, "e:P 1000 l:R b:bP e:P"},
    {"EnteringAnAreaForgetsAPress", KEY, 0, 100, 0, 0, "e p:P b e 100 100"},
    {"ReleaseInTheNewAreaWorksItsTwin", KEY, 0, 0, 0, 0, "e p:P b r:bR"},
    {"TriggerWithoutCurrentAreaDoesNothing", KEY, 0, 0, 0, 0, "p 1 e 1 r:R"},
    // A press too soon after a page opened: its own press and release do
    // nothing; the next press acts; one that lasts into a hold or a repeat
    // acts from then on, its release too.
    {"TooSoonTapDoesNothing", KEY, 0, 0, 0, 0, "e q 50 r 1000 p:P r:R"},
    {"TooSoonShortPressOfAHoldSwitchDoesNothing", KEY, 0, 0, 750, 500, "e q 100 r 1000 p:P 100 r:R"},
    {"TooSoonPressHeldIntoAHoldActs", KEY, 0, 0, 750, 500, "e q 750:HP 500:HR 250 r:HR 500"},
    {"TooSoonPressHeldIntoARepeatActs", KEY, 0, 400, 0, 0, "e q 400:P r:R"},
};

class SwitchTiming : public ::testing::TestWithParam<Scenario> {};
} // namespace

TEST_P(SwitchTiming, FollowsItsTrace)
{
    Harness harness(GetParam());
    EXPECT_EQ(GetParam().trace, harness.run(GetParam().trace));
}

// Each scenario's name becomes its test name, so names must be unique and contain only letters,
// digits and underscores.
INSTANTIATE_TEST_SUITE_P(Scenarios, SwitchTiming, ::testing::ValuesIn(s_scenarios),
                         [](const ::testing::TestParamInfo<Scenario>& info) { return info.param.name; });

// A switch with no action ids set still counts down its repeat: after 60 of 100 ms, 40 remain.
// When it runs out, the timer restarts at 100, yet nothing is pushed.
TEST(SwitchController, ActionZeroIsNeverPushedButItsTimersRun)
{
    Input::ScreenArea area("A");
    TriggerId trigger(Devices::Keyboard::KEY_SPACE);
    trigger.setTimes(0, 100, 0, 0);
    Input::Switch sw;
    sw.setTriggerAreaId(area.getID());
    sw.setTriggerId(trigger);
    Input::SwitchController switches;
    switches.newSwitch(&sw);

    std::vector<ActionId> actions;
    switches.enteredArea(actions, &area);
    switches.triggerArea(actions, &area, trigger, true);
    switches.timePassed(actions, &area, 60);
    EXPECT_EQ(40, switches.getSwitch(1)->getTimeUntilPress());
    switches.timePassed(actions, &area, 40);
    EXPECT_TRUE(actions.empty());
    EXPECT_EQ(100, switches.getSwitch(1)->getTimeUntilPress());
}

// Switch numbers start at 1, so 0 is never found. On an empty controller, lookups give nullptr and
// deletes give false.
TEST(SwitchController, NumbersCountFromOneAndCopiesKeepEveryField)
{
    Input::SwitchController switches;
    EXPECT_EQ(nullptr, switches.getSwitch(0));
    EXPECT_EQ(nullptr, switches.getSwitch(1));
    EXPECT_FALSE(switches.deleteSwitch(0));
    EXPECT_FALSE(switches.deleteSwitch(1));

    // newSwitch with the number of a switch that does not exist makes a default switch and returns
    // its number.
    EXPECT_EQ(1u, switches.newSwitch(7u)); // no switch 7: a default switch
    Input::Switch* first = switches.getSwitch(1);
    first->setTriggerAreaId(5);
    first->setPressActionId(ActionId(24, "X"));
    first->setTimeUntilHold(40);
    first->isHeld(true);
    // The copy takes over running state as well, the hold timer and the held flag, not only the
    // set-up fields.
    EXPECT_EQ(2u, switches.newSwitch(1u));
    const Input::Switch* copy = switches.getSwitch(2);
    ASSERT_NE(first, copy);
    EXPECT_EQ(5u, copy->getTriggerAreaId());
    EXPECT_EQ("X", copy->getPressActionId().getString());
    EXPECT_EQ(40, copy->getTimeUntilHold());
    EXPECT_TRUE(copy->isHeld());

    // Deleting a switch moves the later ones down a number, so the copy becomes switch 1 and
    // number 2 is gone.
    EXPECT_TRUE(switches.deleteSwitch(1));
    EXPECT_EQ(copy, switches.getSwitch(1));
    EXPECT_EQ(nullptr, switches.getSwitch(2));
}

// getSwitches appends to the vector without clearing it. In each case here its result is true when
// the vector ends non-empty, even when nothing was added, as with JPAD. NO_TRIGGER matches every
// switch in the area, while the switch set on another area is never matched.
TEST(SwitchController, GetSwitchesAppendsAndFiltersByType)
{
    Input::ScreenArea area("A");
    Input::SwitchController switches;
    const TriggerId triggers[] = {TriggerId(TriggerId::DWELL), TriggerId(Devices::Keyboard::KEY_ESC),
                                  TriggerId(TriggerId::DWELL)};
    for (const TriggerId& trigger : triggers) {
        Input::Switch sw;
        sw.setTriggerAreaId(area.getID());
        sw.setTriggerId(trigger);
        switches.newSwitch(&sw);
    }
    Input::Switch elsewhere;
    elsewhere.setTriggerAreaId(area.getID() + 1000);
    switches.newSwitch(&elsewhere);

    std::vector<Input::Switch*> found;
    EXPECT_TRUE(switches.getSwitches(found, area, TriggerId::DWELL));
    EXPECT_EQ((std::vector<Input::Switch*>{switches.getSwitch(1), switches.getSwitch(3)}), found);
    EXPECT_TRUE(switches.getSwitches(found, area, TriggerId::JPAD)); // kept what it held
    EXPECT_EQ(2u, found.size());
    found.clear();
    EXPECT_TRUE(switches.getSwitches(found, area, TriggerId::NO_TRIGGER));
    EXPECT_EQ(3u, found.size());
    found.clear();
    EXPECT_FALSE(switches.getSwitches(found, area, TriggerId::MOUSE));
}

#include "input/SwitchController.h"

#include "input/ProfileRecords.h"
#include "input/ScreenArea.h"
#include "input/Switch.h"

namespace Input {
namespace {
// Pushing appends a copy; action 0 is never pushed.
void push(std::vector<ActionId>& actions, const ActionId& action)
{
    if (action.getId() != 0)
        actions.push_back(action);
}

// Counts a running timer down by `elapsed`; true when it fires instead, that is
// when less than 1 ms would remain (the rest of the elapsed time is dropped).
bool runDown(long& timer, long elapsed)
{
    const long rest = timer - elapsed;
    if (rest >= 1) {
        timer = rest;
        return false;
    }
    return true;
}

// The press fires: its action (none for a quiet press), then the hold
// delay's timer, or the repeat's when there is no hold delay.
void firePress(std::vector<ActionId>& actions, Switch& sw)
{
    const TriggerId& trigger = sw.getTriggerId();
    if (!sw.isQuiet())
        push(actions, sw.getPressActionId());
    sw.setTimeUntilHold(trigger.getHoldDelayMSecs());
    sw.setTimeUntilPress(trigger.getHoldDelayMSecs() != 0 ? 0 : trigger.getRepeatPressMSecs());
}

// A press that lasts into a hold is meant, however soon it came.
void fireHold(std::vector<ActionId>& actions, Switch& sw)
{
    sw.isQuiet(false);
    push(actions, sw.getHoldPressActionId());
    sw.isHeld(true);
    sw.keepHeld(true);
    sw.setTimeUntilRelease(sw.getTriggerId().getRepeatHoldMSecs());
    sw.setTimeUntilHold(0);
}

void fireRelease(std::vector<ActionId>& actions, Switch& sw)
{
    sw.setTimeUntilRelease(0);
    if (!sw.isHeld()) {
        if (!sw.isQuiet())
            push(actions, sw.getReleaseActionId());
        sw.isQuiet(false);
        return;
    }
    push(actions, sw.getHoldReleaseActionId());
    if (sw.keepHeld()) {
        sw.setTimeUntilHold(sw.getTriggerId().getRepeatHoldMSecs());
    } else {
        // The trigger was let go: the hold ends and the switch stops, as it
        // does after a release without a hold.
        sw.isHeld(false);
        sw.setTimeUntilPress(0);
    }
}

void runTimers(std::vector<ActionId>& actions, Switch& sw, long elapsed)
{
    long timer = 0;
    if ((timer = sw.getTimeUntilPress()) != 0) {
        if (runDown(timer, elapsed)) {
            // A repeat, like a hold, is a press that lasts.
            sw.isQuiet(false);
            firePress(actions, sw);
        } else {
            sw.setTimeUntilPress(timer);
        }
    } else if ((timer = sw.getTimeUntilHold()) != 0) {
        if (runDown(timer, elapsed))
            fireHold(actions, sw);
        else
            sw.setTimeUntilHold(timer);
    } else if ((timer = sw.getTimeUntilRelease()) != 0) {
        if (runDown(timer, elapsed))
            fireRelease(actions, sw);
        else
            sw.setTimeUntilRelease(timer);
    }
}
} // namespace

SwitchController::~SwitchController() { clearSwitches(); }

unsigned int SwitchController::newSwitch(unsigned int n)
{
    return newSwitch(static_cast<const Switch*>(getSwitch(n)));
}

unsigned int SwitchController::newSwitch(const Switch* from)
{
    m_switches.push_back(from ? new Switch(*from) : new Switch());
    return getNumSwitches();
}

bool SwitchController::deleteSwitch(unsigned int n)
{
    if (n == 0 || n > m_switches.size())
        return false;
    delete m_switches[n - 1];
    m_switches.erase(m_switches.begin() + (n - 1));
    return true;
}

Switch* SwitchController::getSwitch(unsigned int n) const
{
    if (n == 0 || n > m_switches.size())
        return nullptr;
    return m_switches[n - 1];
}

unsigned int SwitchController::getNumSwitches() const { return static_cast<unsigned int>(m_switches.size()); }

void SwitchController::clearSwitches() { ProfileRecords::clear(m_switches); }

bool SwitchController::getSwitches(std::vector<Switch*>& found, const ScreenArea& area,
                                   TriggerId::TriggerType type) const
{
    for (Switch* sw : m_switches) {
        if (sw->getTriggerAreaId() != area.getID())
            continue;
        if (type == TriggerId::NO_TRIGGER || sw->getTriggerId().getType() == type)
            found.push_back(sw);
    }
    return !found.empty();
}

void SwitchController::triggerArea(std::vector<ActionId>& actions, const ScreenArea* area,
                                   const TriggerId& trigger, bool pressed)
{
    if (!area)
        return;
    std::vector<Switch*> found;
    getSwitches(found, *area, trigger.getType());
    for (Switch* sw : found) {
        if (!(sw->getTriggerId() == trigger))
            continue;
        // The press or release acts at once, not at the next update: the
        // player's action then reaches the game before the next physics step.
        // The repeats and holds it starts run on the update's time.
        sw->setTimeUntilHold(0);
        sw->setTimeUntilRelease(0);
        if (pressed) {
            sw->isQuiet(m_tooSoon);
            firePress(actions, *sw);
        } else {
            sw->setTimeUntilPress(0);
            sw->keepHeld(false);
            fireRelease(actions, *sw);
        }
    }
}

void SwitchController::enteredArea(std::vector<ActionId>& actions, const ScreenArea* area)
{
    resetAll(true);
    pushEnterLeave(actions, area, &Switch::getPressActionId);
}

void SwitchController::stopAll() { resetAll(false); }

// A dwell that has fired for good (its time 0) stays spent until the area is
// entered again.
void SwitchController::restartDwell(const ScreenArea* area)
{
    if (!area)
        return;
    std::vector<Switch*> found;
    getSwitches(found, *area, TriggerId::DWELL);
    for (Switch* sw : found) {
        if (sw->getTimeUntilPress() > 0)
            sw->setTimeUntilPress(sw->getTriggerId().getFirstPressMSecs());
    }
}

void SwitchController::pressesTooSoon(bool tooSoon) { m_tooSoon = tooSoon; }

void SwitchController::resetAll(bool armDwell)
{
    for (Switch* sw : m_switches) {
        const TriggerId& trigger = sw->getTriggerId();
        const bool dwell = armDwell && trigger.getType() == TriggerId::DWELL;
        sw->setTimeUntilPress(dwell ? trigger.getFirstPressMSecs() : 0);
        sw->setTimeUntilHold(0);
        sw->setTimeUntilRelease(0);
        sw->isHeld(false);
        sw->keepHeld(false);
        sw->isQuiet(false);
    }
}

void SwitchController::leftArea(std::vector<ActionId>& actions, const ScreenArea* area)
{
    pushEnterLeave(actions, area, &Switch::getReleaseActionId);
}

void SwitchController::pushEnterLeave(std::vector<ActionId>& actions, const ScreenArea* area,
                                      const ActionId& (Switch::*action)() const) const
{
    if (!area)
        return;
    std::vector<Switch*> found;
    getSwitches(found, *area, TriggerId::ENTERLEAVE);
    for (const Switch* sw : found)
        push(actions, (sw->*action)());
}

void SwitchController::timePassed(std::vector<ActionId>& actions, const ScreenArea* area, long elapsedMs)
{
    if (!area)
        return;
    std::vector<Switch*> found;
    getSwitches(found, *area, TriggerId::NO_TRIGGER);
    for (Switch* sw : found)
        runTimers(actions, *sw, elapsedMs);
}

bool SwitchController::serialize(Util::I_Serializer* s) const
{
    return ProfileRecords::put(s, m_switches, NUMSWITCHES_TAG, SWITCHHEADER_TAG);
}

bool SwitchController::deserialize(Util::I_Serializer* s)
{
    clearSwitches();
    int count = 0;
    if (!ProfileRecords::getCount(s, NUMSWITCHES_TAG, count))
        return false;
    for (int i = 0; i < count; ++i) {
        // A switch is kept only when its whole record was read.
        Switch sw;
        if (!sw.deserializeWithHeader(s, SWITCHHEADER_TAG))
            return false;
        newSwitch(&sw);
    }
    return true;
}
} // namespace Input

/*
 * Stores a switch's binding (area id, trigger and four actions) along with the timer and flag
 * state that SwitchController's timing functions read and rewrite. It also writes and reads the
 * binding as a profile record. The record order is area id, trigger, then the press, release, hold
 * press and hold release actions, each under its own tag, and reading must follow the same order.
 */
#include "input/Switch.h"

#include "core/I_Serializer.h"
#include "input/ProfileTags.h"

namespace Input {
void Switch::setTriggerAreaId(const unsigned long& areaId) { m_areaId = areaId; }
void Switch::setTriggerId(const TriggerId& trigger) { m_trigger = trigger; }
void Switch::setPressActionId(const ActionId& action) { m_press = action; }
void Switch::setReleaseActionId(const ActionId& action) { m_release = action; }
void Switch::setHoldPressActionId(const ActionId& action) { m_holdPress = action; }
void Switch::setHoldReleaseActionId(const ActionId& action) { m_holdRelease = action; }
const unsigned long& Switch::getTriggerAreaId() const { return m_areaId; }
const TriggerId& Switch::getTriggerId() const { return m_trigger; }
const ActionId& Switch::getPressActionId() const { return m_press; }
const ActionId& Switch::getReleaseActionId() const { return m_release; }
const ActionId& Switch::getHoldPressActionId() const { return m_holdPress; }
const ActionId& Switch::getHoldReleaseActionId() const { return m_holdRelease; }

long Switch::getTimeUntilPress() const { return m_timeUntilPress; }
long Switch::getTimeUntilHold() const { return m_timeUntilHold; }
long Switch::getTimeUntilRelease() const { return m_timeUntilRelease; }
bool Switch::isHeld() const { return m_held; }
bool Switch::keepHeld() const { return m_keepHeld; }
void Switch::setTimeUntilPress(long ms) { m_timeUntilPress = ms; }
void Switch::setTimeUntilHold(long ms) { m_timeUntilHold = ms; }
void Switch::setTimeUntilRelease(long ms) { m_timeUntilRelease = ms; }
// The bool overloads named like the getters set the flags; SwitchController's timing functions
// flip them as holds start and end.
void Switch::isHeld(bool held) { m_held = held; }
void Switch::keepHeld(bool keep) { m_keepHeld = keep; }
bool Switch::isQuiet() const { return m_quiet; }
void Switch::isQuiet(bool quiet) { m_quiet = quiet; }

// Each write runs only if the previous one succeeded, so a failure stops the record at that field
// and returns false.
bool Switch::serialize(Util::I_Serializer* s) const
{
    // The area id is written as a signed int, as profile files have always held it.
    return s->putInt(static_cast<int>(m_areaId), SCREENAREAID_TAG) && m_trigger.serialize(s)
        && m_press.serializeWithHeader(s, PRESSACTIONID_TAG)
        && m_release.serializeWithHeader(s, RELEASEACTIONID_TAG)
        && m_holdPress.serializeWithHeader(s, HOLDPRESSACTIONID_TAG)
        && m_holdRelease.serializeWithHeader(s, HOLDRELEASEACTIONID_TAG);
}

bool Switch::deserialize(Util::I_Serializer* s)
{
    // Fields are read straight into the members, so a read failing partway leaves earlier members
    // changed; SwitchController therefore reads into a temporary switch and keeps it only on
    // success.
    return s->getULong(m_areaId, SCREENAREAID_TAG) && m_trigger.deserialize(s)
        && m_press.deserializeWithHeader(s, PRESSACTIONID_TAG)
        && m_release.deserializeWithHeader(s, RELEASEACTIONID_TAG)
        && m_holdPress.deserializeWithHeader(s, HOLDPRESSACTIONID_TAG)
        && m_holdRelease.deserializeWithHeader(s, HOLDRELEASEACTIONID_TAG);
}
} // namespace Input

/*
 * Records, from play notices and the positions given each update, what the carrot did in one
 * level, and sorts that into one outcome for the end page. note() sets flags by event id. Whether
 * the rock has been thrown splits each let-go and each hit into an early or a late flag.
 * noteLetGoBehind and noteFlight add where the carrot hung when let go and whether it reached the
 * snowman while in flight. outcome() reads the flags in a fixed order. suffix() and broader() map
 * an outcome to its rule variant.
 */
#include "client/CarrotRecord.h"

#include "core/EventIds.h"

namespace KWEP {

CarrotRecord::CarrotRecord() { clear(); }

void CarrotRecord::clear()
{
    m_taken = false;
    m_holding = false;
    m_letGoEarly = false;
    m_letGoLate = false;
    m_hitEarly = false;
    m_hitLate = false;
    m_rockThrown = false;
    m_reached = false;
    m_behind = false;
}

void CarrotRecord::note(long eventId)
{
    switch (eventId) {
    case EVT::EVENT_ITEM_GRABBED:
        m_taken = true;
        m_holding = true;
        return;
    case EVT::EVENT_ITEM_RELEASED:
        // Whether the rock has been thrown decides which let-go flag this release sets; over
        // several grabs, both flags may end up set.
        m_holding = false;
        (m_rockThrown ? m_letGoLate : m_letGoEarly) = true;
        return;
    case EVT::EVENT_HIT_BELOW_LIMIT:
    case EVT::EVENT_PART_EXPLODED:
    case EVT::EVENT_LAST_PART_EXPLODED:
        (m_rockThrown ? m_hitLate : m_hitEarly) = true;
        return;
    case EVT::EVENT_ROCK_THROWN:
        m_rockThrown = true;
        return;
    default:
        return;
    }
}

void CarrotRecord::noteLetGoBehind(bool behind) { m_behind = behind; }

void CarrotRecord::noteFlight(float carrotX, float snowmanX)
{
    if (inFlight() && carrotX >= snowmanX)
        m_reached = true;
}

bool CarrotRecord::inFlight() const
{
    return (m_letGoEarly || m_letGoLate) && !m_holding && !m_hitEarly && !m_hitLate;
}

// A hit after the rock was thrown counts as one only when the carrot was on
// its way before that: otherwise the throw came too late, hit or not.
CarrotRecord::Outcome CarrotRecord::outcome() const
{
    if (!m_taken)
        return UNTAKEN;
    // Example: let go early, then the rock thrown, then a hit sets m_letGoEarly and m_hitLate,
    // which gives HIT. Let go only after the throw, then a hit, gives LATE below.
    if (m_hitEarly || (m_hitLate && m_letGoEarly))
        return HIT;
    if (!m_letGoEarly && !m_letGoLate)
        return HELD;
    if (!m_letGoEarly)
        return LATE;
    if (m_reached)
        return WIDE;
    return m_behind ? SHORT_EARLY : SHORT;
}

const char* CarrotRecord::suffix(Outcome outcome)
{
    static const char* const l_suffixes[] = {"_UNTAKEN", "_HELD",  "_LATE",       "_HIT",
                                             "_WIDE",    "_SHORT", "_SHORT_EARLY"};
    static_assert(sizeof(l_suffixes) / sizeof(l_suffixes[0]) == OUTCOME_COUNT, "one suffix per outcome");
    // A value outside the table's range gets the empty suffix instead of an index into the table.
    return outcome >= 0 && outcome < OUTCOME_COUNT ? l_suffixes[outcome] : "";
}

CarrotRecord::Outcome CarrotRecord::broader(Outcome outcome) { return outcome == SHORT_EARLY ? SHORT : outcome; }

} // namespace KWEP

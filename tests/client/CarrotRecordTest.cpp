// What the carrot did in a level, told from scripted play notices and
// flights: each outcome the end page has words for.
#include <gtest/gtest.h>

#include <vector>

#include "client/CarrotRecord.h"
#include "core/EventIds.h"

namespace {

using KWEP::CarrotRecord;

// One step of a level: a play notice, or with FLIGHT the carrot's and the
// snowman's x seen at an update.
struct Step {
    // Either an EVT id handed to note(), or one of the two negative markers, FLIGHT and
    // LET_GO_BEHIND_ID, that play() handles itself; carrotX and snowmanX are read only with
    // FLIGHT.
    long event;
    float carrotX;
    float snowmanX;
};

// Marks a step that calls noteFlight with the step's two x values instead of noting an event.
const long FLIGHT = -1;
const Step TAKEN = {EVT::EVENT_ITEM_GRABBED, 0, 0};
const Step LET_GO = {EVT::EVENT_ITEM_RELEASED, 0, 0};
const Step ROCK = {EVT::EVENT_ROCK_THROWN, 0, 0};
const Step HIT = {EVT::EVENT_HIT_BELOW_LIMIT, 0, 0};
const Step BURST = {EVT::EVENT_PART_EXPLODED, 0, 0};
// A release whose carrot still hung on the far side of the hand from the snowman.
const long LET_GO_BEHIND_ID = -2;
// Replays as a release notice followed by noteLetGoBehind(true).
const Step LET_GO_BEHIND = {LET_GO_BEHIND_ID, 0, 0};
// The snowman is always at x 100, so in the cases a carrot at 101 is past it and one at 99 is
// before it.
Step at(float carrotX) { return {FLIGHT, carrotX, 100.0f}; }

// Feeds the steps, in order, to a new record and answers its outcome. Each release, plain or
// behind, is followed by noteLetGoBehind, so the record learns for every release which side the
// carrot hung on.
CarrotRecord::Outcome play(const std::vector<Step>& steps)
{
    CarrotRecord record;
    for (const Step& step : steps) {
        if (step.event == FLIGHT) {
            record.noteFlight(step.carrotX, step.snowmanX);
        } else if (step.event == LET_GO_BEHIND_ID) {
            record.note(EVT::EVENT_ITEM_RELEASED);
            record.noteLetGoBehind(true);
        } else {
            record.note(step.event);
            if (step.event == EVT::EVENT_ITEM_RELEASED)
                record.noteLetGoBehind(false);
        }
    }
    return record.outcome();
}

} // namespace

// The table pins the outcome for each sequence. For example, "past it and rolled back" reaches 130
// and then 90 and is still WIDE. "Short, taken again and carried past it" goes to 150 only while
// held and ends SHORT after its last release. After a retake, the kind of the last release decides
// between SHORT and SHORT_EARLY.
TEST(CarrotRecord, EachOutcomeFollowsWhatTheCarrotDid)
{
    const struct {
        const char* name;
        std::vector<Step> steps;
        CarrotRecord::Outcome expected;
    } cases[] = {
        {"nothing at all", {}, CarrotRecord::UNTAKEN},
        {"the rock thrown at a carrot on its swing", {at(200), ROCK}, CarrotRecord::UNTAKEN},
        {"taken and held past the rock", {TAKEN, at(150), ROCK}, CarrotRecord::HELD},
        {"let go only after the rock", {TAKEN, ROCK, LET_GO, at(150)}, CarrotRecord::LATE},
        {"let go after the rock and hitting", {TAKEN, ROCK, LET_GO, HIT}, CarrotRecord::LATE},
        {"a hit below the limit", {TAKEN, LET_GO, at(60), HIT, ROCK}, CarrotRecord::HIT},
        {"a hit landing after the rock was thrown", {TAKEN, LET_GO, ROCK, BURST}, CarrotRecord::HIT},
        {"pushed into the snowman without letting go", {TAKEN, HIT, ROCK}, CarrotRecord::HIT},
        {"past the snowman's middle", {TAKEN, LET_GO, at(40), at(101), ROCK}, CarrotRecord::WIDE},
        {"past it and rolled back", {TAKEN, LET_GO, at(130), at(90), ROCK}, CarrotRecord::WIDE},
        {"down before the snowman", {TAKEN, LET_GO, at(40), at(99), ROCK}, CarrotRecord::SHORT},
        {"thrown away from the snowman", {TAKEN, LET_GO, at(-300), ROCK}, CarrotRecord::SHORT},
        {"carried past the snowman before letting go",
         {TAKEN, at(150), LET_GO, at(120), ROCK},
         CarrotRecord::WIDE},
        {"short, taken again and carried past it, short again",
         {TAKEN, LET_GO, at(50), TAKEN, at(150), LET_GO, at(60), ROCK},
         CarrotRecord::SHORT},
        {"let go before hanging straight, down short",
         {TAKEN, LET_GO_BEHIND, at(40), ROCK},
         CarrotRecord::SHORT_EARLY},
        {"let go before hanging straight, past it", {TAKEN, LET_GO_BEHIND, at(130), ROCK}, CarrotRecord::WIDE},
        {"let go before hanging straight, hitting", {TAKEN, LET_GO_BEHIND, HIT}, CarrotRecord::HIT},
        {"early, taken again and let go late, short",
         {TAKEN, LET_GO_BEHIND, TAKEN, LET_GO, at(60), ROCK},
         CarrotRecord::SHORT},
        {"late, taken again and let go early, short",
         {TAKEN, LET_GO, TAKEN, LET_GO_BEHIND, at(60), ROCK},
         CarrotRecord::SHORT_EARLY},
    };
    // SCOPED_TRACE attaches the case's name to any failure inside the loop.
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        EXPECT_EQ(c.expected, play(c.steps));
    }
}

// clear() must bring back the state of a new record: outcome UNTAKEN and not in flight.
TEST(CarrotRecord, ANewLevelForgetsTheLastOne)
{
    CarrotRecord record;
    for (long id : {EVT::EVENT_ITEM_GRABBED, EVT::EVENT_ITEM_RELEASED, EVT::EVENT_HIT_BELOW_LIMIT})
        record.note(id);
    ASSERT_EQ(CarrotRecord::HIT, record.outcome());
    record.clear();
    EXPECT_EQ(CarrotRecord::UNTAKEN, record.outcome());
    EXPECT_FALSE(record.inFlight());
    // The suffix for UNTAKEN is the outcome's name after an underscore.
    EXPECT_STREQ("_UNTAKEN", CarrotRecord::suffix(record.outcome()));
}

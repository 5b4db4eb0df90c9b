// The pages opened from play show nothing of play, whenever in a level they
// are opened: the pause page, its HOW TO PLAY and its SETTINGS, each read back
// from the whole program's window when opened early in level 0 (while the
// count of snowmen to go is still falling behind the plane of play) and
// compared with the same page opened later; and play looks as it did once it
// goes on.

#include <gtest/gtest.h>

#include <cstddef>
#include <functional>
#include <map>
#include <ostream>
#include <memory>
#include <string>
#include <vector>

#include "RunFolder.h"
#include "WholeRun.h"
#include "core/Event.h"
#include "core/EventBus.h"
#include "core/EventIds.h"
#include "input/Keyboard.h"

namespace {

using PlayThrough::Picture;
using PlayThrough::WholeRun;
using namespace PlayThrough::Acts;
typedef KWEP::ClientFSM States;

const unsigned char SPACE = Devices::Keyboard::KEY_SPACE;
const unsigned char ESC = Devices::Keyboard::KEY_ESC;
const int FRAME_MS = 16;
// Frames a page is drawn before it is read back.
const int PAGE_FRAMES = 12;
// The moments of level 0 the pause comes at, in ms of play; the last, when
// the level's first texts have gone, is the one the others are held to.
const std::vector<long> MOMENTS = {1000, 1500, 2500, 3500, 6000};

// What a run keeps: the pictures of each page at each moment, and the play
// view just before each pause and just after play goes on.
struct Seen {
    bool wanted = false;
    Picture last;
    std::map<std::string, std::vector<Picture>> pages;
    std::vector<Picture> beforePause;
    std::vector<Picture> afterResume;
    int pausedFrames = 0;
    std::size_t moment = 0;
};

void raiseMenu(int id)
{
    EVT::Event event(id);
    EVT::EventBus::instance()->raiseEvent(&event, false);
}

// Reads back the page drawn PAGE_FRAMES frames after the act began.
WholeRun::Act look(std::shared_ptr<Seen> seen, const std::string& page)
{
    return [seen, page](WholeRun&, int frame) {
        if (frame == PAGE_FRAMES)
            seen->wanted = true;
        if (frame <= PAGE_FRAMES)
            return false;
        seen->pages[page].push_back(seen->last);
        return true;
    };
}

WholeRun::Act menu(int id)
{
    return [id](WholeRun&, int) {
        raiseMenu(id);
        return true;
    };
}

// Play until the moment, then Esc.
WholeRun::Act playUntilMoment(std::shared_ptr<Seen> seen)
{
    return [seen](WholeRun& run, int frame) {
        if (frame == 0 && seen->moment > 0 && seen->afterResume.size() < seen->moment)
            seen->afterResume.push_back(seen->last);
        const long played = static_cast<long>(run.levelFrame() - seen->pausedFrames) * FRAME_MS;
        if (played + FRAME_MS < MOMENTS[seen->moment]) {
            seen->wanted = true;
            return false;
        }
        seen->beforePause.push_back(seen->last);
        run.key(ESC, true);
        return true;
    };
}

// The pause page, its SETTINGS and its HOW TO PLAY, each read back; then back
// to the pause page, whose way back plays on.
WholeRun::Act visitPages(std::shared_ptr<Seen> seen)
{
    const WholeRun::Act visit = then(
        {look(seen, "pause"), menu(EVT::EVENT_MENU_DOWN), menu(EVT::EVENT_MENU_SELECT), look(seen, "settings"),
         menu(EVT::EVENT_MENU_BACK), wait(2), menu(EVT::EVENT_MENU_UP), menu(EVT::EVENT_MENU_UP),
         menu(EVT::EVENT_MENU_SELECT), look(seen, "how to play"), menu(EVT::EVENT_MENU_BACK), wait(2)});
    return [seen, visit](WholeRun& run, int frame) {
        ++seen->pausedFrames;
        if (!visit(run, frame))
            return false;
        ++seen->moment;
        seen->wanted = true;
        raiseMenu(EVT::EVENT_MENU_BACK); // plays on
        return true;
    };
}

// How many pixels of the two pictures differ.
std::size_t pixelsApart(const Picture& a, const Picture& b)
{
    std::size_t apart = 0;
    for (std::size_t i = 0; i + 2 < a.rgb.size() && i + 2 < b.rgb.size(); i += 3)
        apart += a.rgb[i] != b.rgb[i] || a.rgb[i + 1] != b.rgb[i + 1] || a.rgb[i + 2] != b.rgb[i + 2];
    return apart;
}

struct Row {
    const char* name;
    std::vector<std::string> args;
};

void PrintTo(const Row& row, std::ostream* out) { *out << row.name; }

class PausePagePixels : public ::testing::TestWithParam<Row> {};

} // namespace

TEST_P(PausePagePixels, PagesOpenedFromPlayShowNothingOfPlayWheneverOpened)
{
    RunFolder folder(std::string("pause_pixels_") + GetParam().name);
    ASSERT_TRUE(folder.ok());
    auto seen = std::make_shared<Seen>();
    std::vector<WholeRun::Step> steps{{States::STATE_MENUS, then({wait(4), menu(EVT::EVENT_MENU_SELECT)})},
                                      {States::STATE_STARTING, then({wait(PAGE_GUARD_FRAMES), hold(SPACE, 10)})}};
    for (std::size_t i = 0; i < MOMENTS.size(); ++i) {
        steps.push_back({States::STATE_RUNNING, playUntilMoment(seen)});
        steps.push_back({States::STATE_PAUSED, visitPages(seen)});
    }
    const WholeRun::Act lastLook = [seen](WholeRun&, int) {
        seen->afterResume.push_back(seen->last);
        return true;
    };
    steps.push_back({States::STATE_RUNNING, then({lastLook, quit()})});
    WholeRun run(steps, 3000);
    run.onPicture = [seen](const Picture& picture) {
        if (seen->wanted)
            seen->last = picture;
        seen->wanted = false;
    };
    EXPECT_EQ(run.run(GetParam().args), 0);
    ASSERT_TRUE(run.finishedSteps()) << run.describe();

    for (const char* page : {"pause", "settings", "how to play"}) {
        const std::vector<Picture>& pictures = seen->pages[page];
        ASSERT_EQ(pictures.size(), MOMENTS.size()) << page;
        const Picture& later = pictures.back();
        for (std::size_t i = 0; i + 1 < pictures.size(); ++i)
            EXPECT_EQ(pixelsApart(pictures[i], later), 0u)
                << page << " opened " << MOMENTS[i] << " ms into the level differs from one opened "
                << MOMENTS.back() << " ms in";
    }
    // Play goes on one frame later than it stopped: the picture moves by
    // little, while a picture without play's items would lose them all.
    ASSERT_EQ(seen->afterResume.size(), MOMENTS.size());
    for (std::size_t i = 0; i < MOMENTS.size(); ++i) {
        const Picture& before = seen->beforePause[i];
        const std::size_t apart = pixelsApart(before, seen->afterResume[i]);
        EXPECT_LT(apart, before.rgb.size() / 3 / 50) << "play after the pause at " << MOMENTS[i] << " ms";
        EXPECT_GT(pixelsApart(before, seen->pages["pause"][i]), before.rgb.size() / 3 / 10);
    }
}

INSTANTIATE_TEST_SUITE_P(Profiles, PausePagePixels,
                         ::testing::Values(Row{"keys", {}},
                                           Row{"one_switch_small",
                                               {"--menu-input", "data/Config/Input/KWEP_MENU_INPUT_ONESWITCH.cfg",
                                                "--game-input", "data/Config/Input/KWEP_GAME_INPUT_ONESWITCH.cfg",
                                                "--wsize", "320", "240"}}),
                         [](const ::testing::TestParamInfo<Row>& info) { return std::string(info.param.name); });

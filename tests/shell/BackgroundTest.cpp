/*
 * Checks that Background accepts TGA pictures only if they are no wider than an 8 x 6 view and of
 * 24 or 32 bits a pixel. It centres accepted pictures with rounding down and can go negative
 * vertically. Refusals report the file name, and drawing happens on render events. The fixture
 * starts the test game with a fake render controller that records each drawn screen and view
 * change, and it deletes the pictures it wrote when the test ends. The HUD test runs without the
 * fixture and counts draws by event.
 */
#include <gtest/gtest.h>

#include "TempPath.h"

#include <cstdio>
#include <string>
#include <vector>

#include "FakeRenderController.h"
#include "ReportLines.h"
#include "TestGame.h"
#include "core/EventBus.h"
#include "core/EventIds.h"
#include "core/Event.h"
#include "core/TGA.h"
#include "shell/Background.h"
#include "shell/I_HUD.h"

namespace {

// A game root with a render controller whose view is 8 x 6 pixels, and a
// helper that writes small TGA files.
class BackgroundTest : public ::testing::Test {
protected:
    BackgroundTest()
    {
        // The view size is set before runGame, so the game starts with an 8 x 6 view.
        renderer.view.w = 8;
        renderer.view.h = 6;
        game.runGame(nullptr, nullptr, nullptr, &renderer, nullptr);
    }
    ~BackgroundTest() override
    {
        for (const std::string& file : files)
            std::remove(file.c_str());
    }

    std::string picture(unsigned int w, unsigned int h, unsigned int bits)
    {
        // Each picture gets a distinct name from the count of files written so far. Every byte is
        // 7, so a drawn pixel can be recognised.
        const std::string file = TestSupport::tempPath("background_" + std::to_string(files.size()) + ".tga");
        std::vector<unsigned char> data(w * h * bits / 8, 7);
        EXPECT_TRUE(Media::TGA::saveToFile(file.c_str(), w, h, bits, data.data()));
        files.push_back(file);
        return file;
    }

    TestSupport::FakeRenderController renderer;
    TestSupport::TestGame game{true};
    std::vector<std::string> files;
};

class CountingHUD : public Game::I_HUD {
public:
    void renderHUD() override { ++draws; }
    int draws = 0;
};

// Raises one render event on the bus, as a frame would, and so drives whatever draws on render.
void render()
{
    EVT::Event event(EVT::EVENT_RENDER);
    EVT::EventBus::instance()->raiseEvent(&event, false);
}

} // namespace

TEST_F(BackgroundTest, CentresSignedAndRoundedDownAndRefusesWiderPictures)
{
    struct Case {
        unsigned int w, h;
        bool accepted;
        int x, y;
    };
    // Worked case: 5 x 2 in 8 x 6 gives x = (8 - 5) / 2 = 1 and y = (6 - 2) / 2 = 2.
    const Case cases[] = {
        {8, 6, true, 0, 0},                       // exactly the view
        {9, 6, false, 0, 0},                      // one pixel wider: (8 - 9) / 2 rounds down to -1
        {7, 6, true, 0, 0},                       // (8 - 7) / 2 = 0.5 rounds down to 0
        {5, 2, true, 1, 2},  {4, 7, true, 2, -1}, // taller is drawn cut: (6 - 7) / 2 rounds down to -1
    };
    Game::Background* background = game.getBackground();
    ASSERT_NE(background, nullptr);
    for (const Case& c : cases) {
        const std::string file = picture(c.w, c.h, 32);
        EXPECT_EQ(background->load(file), c.accepted) << c.w << "x" << c.h;
        // isLoaded follows the latest load: the refused 9 x 6 picture also drops the 8 x 6 one
        // loaded before it.
        EXPECT_EQ(background->isLoaded(), c.accepted);
        if (c.accepted) {
            EXPECT_EQ(background->getX(), c.x) << c.w << "x" << c.h;
            EXPECT_EQ(background->getY(), c.y) << c.w << "x" << c.h;
        }
    }
}

TEST_F(BackgroundTest, KeepsTrueColourAsRGBAAndRefusesOtherDepthsOrMissingFiles)
{
    Game::Background* background = game.getBackground();
    const std::string grey = picture(4, 4, 8);
    const std::string missing = TestSupport::tempPath("no_such_picture.tga");
    testing::internal::CaptureStderr();
    EXPECT_FALSE(background->load(grey));
    EXPECT_TRUE(background->load(picture(4, 4, 24)));
    EXPECT_FALSE(background->load(missing));
    // The last load failed, so nothing stays loaded even though the 24-bit picture was accepted
    // before it.
    EXPECT_FALSE(background->isLoaded());
    // Each refusal names the file first, as its report's WHERE.
    const std::string errors = testing::internal::GetCapturedStderr();
    EXPECT_TRUE(
        TestSupport::hasLineStarting(errors, "The background picture \"" + grey + "\": has 8 bits a pixel"))
        << errors;
    EXPECT_TRUE(TestSupport::hasLineStarting(errors, "The background picture \"" + missing
                                                         + "\": cannot be read as a TGA"))
        << errors;

    ASSERT_TRUE(background->load(picture(4, 4, 24)));
    render();
    ASSERT_EQ(renderer.screens.size(), 1u);
    // A 24-bit pixel of 7, 7, 7 reaches the screen as RGBA, with alpha 255 added.
    EXPECT_EQ(renderer.screens[0].firstPixel, (std::vector<unsigned char>{7, 7, 7, 255}));
}

TEST_F(BackgroundTest, DrawsOnEveryRenderEventThroughAnOrthographicView)
{
    Game::Background* background = game.getBackground();
    render();
    // With no picture, a render event draws nothing and changes no view.
    EXPECT_TRUE(renderer.screens.empty());
    EXPECT_EQ(renderer.viewEvents, 0);

    ASSERT_TRUE(background->load(picture(4, 2, 32)));
    render();
    render();
    ASSERT_EQ(renderer.screens.size(), 2u);
    // Each render draws once and switches the view once.
    EXPECT_EQ(renderer.viewEvents, 2);
    EXPECT_EQ(renderer.lastViewMode, 0);
    // A 4 x 2 picture in the 8 x 6 view sits at ((8 - 4) / 2, (6 - 2) / 2) = (2, 2).
    EXPECT_EQ(renderer.screens[0].x, 2);
    EXPECT_EQ(renderer.screens[0].y, 2);
    EXPECT_EQ(renderer.screens[0].w, 4);
    EXPECT_EQ(renderer.screens[0].h, 2);

    background->unload();
    render();
    // After unload, render events draw nothing more.
    EXPECT_EQ(renderer.screens.size(), 2u);
}

TEST(HUD, DrawsOnRenderEventsOnlyWhileOn)
{
    CountingHUD hud;
    render();
    hud.setOn(true);
    render();
    render();
    hud.setOn(false);
    render();
    // Of the four render events, only the two raised while the HUD was on drew it.
    EXPECT_EQ(hud.draws, 2);
}

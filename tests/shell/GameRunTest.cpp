/*
 * Tests of the game root's run sequence and of how it owns its parts. Fakes for the renderer and
 * the window application, and the test game, all append names to one shared log. runGame's calls
 * to init, render, window and shutdown therefore leave their order in that log. present() reads
 * the root through the I_Game singleton and names every part it still holds. Probe parts call
 * present() from their destructors, so the log shows the deletion order and what remained at each
 * step. The singleton is set while a TestGame exists and is null before and after.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "FakeModelMaker.h"
#include "FakeRenderController.h"
#include "FakeWindowApp.h"
#include "TestGame.h"
#include "core/EventBus.h"
#include "core/EventIds.h"
#include "core/Event.h"
#include "core/I_Random.h"
#include "input/Screen.h"
#include "shell/I_HUD.h"

namespace {

// One string per call or deletion, in the order it happened; tests compare whole logs so both
// order and count are checked.
typedef std::vector<std::string> Log;

// Set as the window's start hook so the run goes no further than window.start before shutdownGame.
void quit()
{
    EVT::Event event(EVT::EVENT_QUIT);
    EVT::EventBus::instance()->raiseEvent(&event, false);
}

// The parts the game root still holds, in its deletion order.
std::string present()
{
    // After the root's destructor clears the instance, probes still call this, so a null root
    // yields "no game" rather than a dereference.
    const Game::I_Game* game = Game::I_Game::instance();
    if (!game)
        return "no game";
    std::string parts;
    // Names only parts that are non-null, with a space only between names; a root holding just
    // world and config gives "world config".
    auto add = [&parts](const void* part, const char* name) {
        if (part)
            parts += parts.empty() ? name : std::string(" ") + name;
    };
    // The getter order here is the order the root deletes in, so a deleted part's log line lists
    // only the names at and after its own.
    add(game->getHUD(), "hud");
    add(game->getWorld(), "world");
    add(game->getBackground(), "background");
    add(game->getMenuController(), "menu");
    add(game->getKeyboard(), "keyboard");
    add(game->getMouse(), "mouse");
    add(game->getScreen(), "screen");
    add(game->getModelMaker(), "maker");
    add(game->getConfig(), "config");
    add(game->getRNG(), "random");
    return parts;
}

// Each records, as it is deleted, its name and what the root still holds.
class ProbeHUD : public Game::I_HUD {
public:
    // The log is borrowed and must outlive the probe, which in the ordering test means outliving
    // the game root.
    explicit ProbeHUD(Log* log) : m_log(log) {}
    ~ProbeHUD() override { m_log->push_back("hud: " + present()); }
    void renderHUD() override {}

private:
    Log* m_log;
};

class ProbeWorld : public TestSupport::TestWorld {
public:
    explicit ProbeWorld(Log* log) : m_log(log) {}
    ~ProbeWorld() override { m_log->push_back("world: " + present()); }

private:
    Log* m_log;
};

class ProbeMaker : public TestSupport::FakeModelMaker {
public:
    explicit ProbeMaker(Log* log) : m_log(log) {}
    ~ProbeMaker() override { m_log->push_back("maker: " + present()); }

private:
    Log* m_log;
};

class ProbeConfig : public TestSupport::TestConfig {
public:
    explicit ProbeConfig(Log* log) : m_log(log) {}
    ~ProbeConfig() override { m_log->push_back("config: " + present()); }

private:
    Log* m_log;
};

} // namespace

// With initGame failing, runGame still calls shutdownGame once, but never render.init or any
// window call. The parts made before init are not deleted by shutdown; they stay until the root
// itself is destroyed.
TEST(GameRun, FailedStartUpSkipsRenderInitAndFrameLoopButShutsDownOnce)
{
    Log log;
    TestSupport::FakeRenderController renderer(&log);
    TestSupport::FakeWindowApp window(&log);
    TestSupport::TestGame game(true, &log);
    // Read by the test game's initGame as its return value.
    game.initResult = false;
    game.runGame(nullptr, nullptr, &window, &renderer, nullptr);
    EXPECT_EQ(log, (Log{"initGame", "shutdownGame"}));
    // No hud or maker here, since this game was given none.
    EXPECT_EQ(present(), "world background menu keyboard mouse screen config random");
}

TEST(GameRun, StartsRenderingThenTheFrameLoopAndShutsDownAfterIt)
{
    Log log;
    TestSupport::FakeRenderController renderer(&log);
    TestSupport::FakeWindowApp window(&log);
    window.onStart = quit;
    TestSupport::TestGame game(true, &log);
    // The devices and the background exist before the derived game starts.
    game.onInit = [&log] { log.push_back("init sees: " + present()); };
    game.runGame(nullptr, nullptr, &window, &renderer, nullptr);
    EXPECT_EQ(log, (Log{"initGame", "init sees: world background menu keyboard mouse screen config random",
                        "render.init", "window.init", "window.start", "shutdownGame"}));
    // Quitting is the window application's to act on; the root hears none of it.
    EXPECT_TRUE(game.events.empty());
    // runGame keeps the window application and renderer it was passed.
    EXPECT_EQ(game.getWindowApp(), &window);
    EXPECT_EQ(game.getRenderController(), &renderer);
    // The same numbers as the config's registered defaults for window width and height.
    EXPECT_EQ(game.getScreen()->getWidth(), 640);
    EXPECT_EQ(game.getScreen()->getHeight(), 480);
}

// With a null window application, runGame calls startGame itself between render.init and
// shutdownGame. Afterwards startingGame and endingGame still reach the game's startGame and
// endGame.
TEST(GameRun, WithoutWindowApplicationTheGameRunsItself)
{
    Log log;
    TestSupport::FakeRenderController renderer(&log);
    TestSupport::TestGame game(true, &log);
    game.runGame(nullptr, nullptr, nullptr, &renderer, nullptr);
    game.startingGame();
    game.endingGame("any text");
    EXPECT_EQ(log, (Log{"initGame", "render.init", "startGame", "shutdownGame", "startGame", "endGame"}));
}

// The inner scope destroys the root before the checks, so the probes' destructor logs and the
// cleared instance can be seen. The hud goes first with everything present. The world goes next.
// The maker's line shows background, menu, keyboard, mouse and screen already gone. The config is
// last, with only the random source after it.
TEST(GameRun, RootDeletesItsPartsInOrderAndClearsTheInstance)
{
    EXPECT_EQ(Game::I_Game::instance(), nullptr);
    Log log;
    // Declared outside the scope so it outlives the game that was given a pointer to it.
    TestSupport::FakeRenderController renderer;
    {
        TestSupport::TestGame game(false);
        EXPECT_EQ(Game::I_Game::instance(), &game);
        game.setConfig(new ProbeConfig(&log));
        game.setWorld(new ProbeWorld(&log));
        game.setHUD(new ProbeHUD(&log));
        game.setModelMaker(new ProbeMaker(&log));
        game.runGame(nullptr, nullptr, nullptr, &renderer, nullptr);
    }
    EXPECT_EQ(Game::I_Game::instance(), nullptr);
    EXPECT_EQ(log, (Log{
                       "hud: hud world background menu keyboard mouse screen maker config random",
                       "world: world background menu keyboard mouse screen maker config random",
                       "maker: maker config random",
                       "config: config random",
                   }));
}

// Every setter deletes the part it replaces, once the root holds the new one,
// and keeps a part given again.
TEST(GameRun, EverySetterDeletesThePartItReplaces)
{
    Log log;
    // Passing false makes the test game log nothing of its own, so only probe deletions appear.
    TestSupport::TestGame game(false);
    game.setConfig(new ProbeConfig(&log));
    game.setWorld(new ProbeWorld(&log));
    game.setHUD(new ProbeHUD(&log));
    game.setModelMaker(new ProbeMaker(&log));
    // Handing each setter the part it already holds must not delete it; the empty log at the next
    // check proves none was.
    game.setConfig(game.getConfig());
    game.setWorld(game.getWorld());
    game.setHUD(game.getHUD());
    game.setModelMaker(game.getModelMaker());
    game.setRNG(game.getRNG());
    EXPECT_EQ(log, Log{});
    game.setConfig(new TestSupport::TestConfig);
    game.setWorld(new TestSupport::TestWorld);
    // A null HUD still deletes the previous one, and the root is left with no hud.
    game.setHUD(nullptr);
    game.setModelMaker(new TestSupport::FakeModelMaker);
    // Each deleted probe sees its replacement already installed, hence its own name in its own
    // line. The hud line lacks "hud" because null replaced it.
    EXPECT_EQ(log, (Log{
                       "config: hud world maker config random",
                       "world: hud world maker config random",
                       "hud: world maker config random",
                       "maker: world maker config random",
                   }));
    EXPECT_GE(game.getRNG()->getFloat(), 0.0f); // the root's own source, kept when given again
}

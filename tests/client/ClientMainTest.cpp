// Every early end of the program through clientMain, in this process: the
// back ends are fakes, so nothing needs a display.
#include <cstdlib>
#include <vector>

#include <gtest/gtest.h>

#include "FakeRenderController.h"
#include "FakeWindowApp.h"
#include "RunFolder.h"
#include "client/ClientBackends.h"
#include "client/clientMain.h"
#include "core/CFG.h"
#include "shell/NullSoundController.h"

namespace {

// A window app that reports itself closed at once, for the case where the window does not open.
class ClosedWindowApp : public TestSupport::FakeWindowApp {
public:
    explicit ClosedWindowApp(std::vector<std::string>* log) : FakeWindowApp(log) {}
    bool isOpen() const override { return false; }
};

// Fakes that count the windows asked for; the window may refuse to open.
class FakeBackends : public KWEP::ClientBackends {
public:
    // Ignores its arguments and counts each call, so a case can tell whether the start got as far
    // as asking for a window.
    std::unique_ptr<Game::I_WindowApp> makeWindowApp(const char*, int, int, bool, int*, char**) override
    {
        ++windows;
        if (windowOpens)
            return std::unique_ptr<Game::I_WindowApp>(new TestSupport::FakeWindowApp(&log));
        return std::unique_ptr<Game::I_WindowApp>(new ClosedWindowApp(&log));
    }
    // The render and window fakes write to the same log; the sound controller is a
    // NullSoundController, so no audio device is needed.
    std::unique_ptr<Render::I_RenderController> makeRenderController(const Render::ViewData&) override
    {
        return std::unique_ptr<Render::I_RenderController>(new TestSupport::FakeRenderController(&log));
    }
    std::unique_ptr<Sound::I_SoundController> makeSoundController() override
    {
        return std::unique_ptr<Sound::I_SoundController>(new Sound::NullSoundController());
    }

    bool windowOpens = true;
    int windows = 0;
    std::vector<std::string> log;
};

// code is clientMain's return value, errors is everything written to stderr, windows counts calls
// to makeWindowApp, and optionsWritten tells whether KWEP_OPTIONS.cfg exists after the run.
struct Outcome {
    int code;
    std::string errors;
    int windows;
    bool optionsWritten;
};

// Each run starts as a new process would: the override layer, which a
// settings file of an earlier run filled, is empty.
Outcome runIn(RunFolder& folder, std::vector<std::string> args, bool windowOpens = true,
              const std::string& program = "frelmory")
{
    // A folder that failed to set up is reported, but the run still goes ahead.
    EXPECT_TRUE(folder.ok());
    CFG::s_Overrides.reset();
    // The program name becomes argv[0]. An empty name is passed through unchanged, as the
    // empty-name test needs.
    args.insert(args.begin(), program);
    std::vector<char*> argv;
    // argv points into the strings of args, so args must not change until clientMain returns. The
    // final nullptr mirrors argv[argc] of a real process.
    for (std::string& arg : args)
        argv.push_back(&arg[0]);
    argv.push_back(nullptr);
    FakeBackends backends;
    backends.windowOpens = windowOpens;
    // Both streams are captured. stdout, which gets the help text, for instance, is thrown away;
    // only stderr is checked.
    testing::internal::CaptureStderr();
    testing::internal::CaptureStdout();
    const int code = KWEP::clientMain(static_cast<int>(args.size()), argv.data(), backends);
    testing::internal::GetCapturedStdout();
    const std::string errors = testing::internal::GetCapturedStderr();
    return {code, errors, backends.windows, folder.has("KWEP_OPTIONS.cfg")};
}

} // namespace

// Command-line errors end with code 2 and other failures with 1, while --help ends with 0.
// Configuration errors stop the start before any window (windows 0); failures in menus, font or
// level come after one window was asked for. For the cases whose named is "", find returns 0, so
// the message check always passes and only code and windows are tested.
TEST(ClientMain, EarlyExits)
{
    const struct {
        const char* name;
        bool withConfig;
        std::vector<std::string> args;
        const char* extra; // written to extra.cfg
        bool windowOpens;
        int code;
        const char* named;
        int windows;
    } cases[] = {
        {"no KWEP.cfg", false, {}, nullptr, true, 1, "KWEP.cfg", 0},
        {"missing .cfg argument", true, {"more.cfg"}, nullptr, true, 1, "more.cfg", 0},
        {"empty .cfg argument", true, {"extra.cfg"}, "", true, 1, "extra.cfg", 0},
        {".cfg argument that stops half-way",
         true,
         {"extra.cfg"},
         "A == \"open\nB == 1\n",
         true,
         1,
         "extra.cfg",
         0},
        {"invalid line", true, {"--fullscreen", "maybe"}, nullptr, true, 2, "frelmory: COMMAND LINE NOT VALID", 0},
        {"invalid value, named with what the flag takes",
         true,
         {"--fov", "45abc"},
         nullptr,
         true,
         2,
         "frelmory: COMMAND LINE NOT VALID\nfrelmory: the value of --fov is missing or not valid: it takes a "
         "number from 1 to 179\n",
         0},
        {"help", true, {"--help"}, nullptr, true, 0, "", 0},
        {"window does not open", true, {}, nullptr, false, 1, "", 1},
        {"missing menus file",
         true,
         {"extra.cfg"},
         "MENUS_CONFIG_FILE == no_menus.cfg\n",
         true,
         1,
         "no_menus.cfg",
         1},
        {"missing font", true, {"extra.cfg"}, "FONT == Nope\n", true, 1, "Font_Nope.dmf", 1},
        {"key left empty",
         true,
         {"extra.cfg"},
         "FONT ==\n",
         true,
         1,
         "the key FONT is missing from the configuration \"KWEP.cfg\"",
         1},
        {"key in a reference cycle",
         true,
         {"extra.cfg"},
         "LEVEL_FILE == ::LOOP::\nLOOP == ::LEVEL_FILE::\n",
         true,
         1,
         "the level file (LEVEL_FILE): the key LEVEL_FILE refers back to itself (LEVEL_FILE -> LOOP -> "
         "LEVEL_FILE) "
         "in \"extra.cfg\"",
         1},
        {"splash key left empty",
         true,
         {"extra.cfg"},
         "SPLASH_SCREEN ==\nLEVEL_FILE == no_level.cfg\n",
         true,
         1,
         "The splash picture: is not named: the key SPLASH_SCREEN is missing from the configuration \"KWEP.cfg\"; "
         "none is drawn",
         1},
        {"missing level", true, {"extra.cfg"}, "LEVEL_FILE == no_level.cfg\n", true, 1, "no_level.cfg", 1},
        {"level that is a folder",
         true,
         {"extra.cfg"},
         "LEVEL_FILE == data\n",
         true,
         1,
         "\"data\" is not a regular file",
         1},
    };
    // Each case runs in a new folder; withConfig false leaves out the KWEP.cfg that the first case
    // expects to be reported missing.
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        RunFolder folder("client_main_run", c.withConfig);
        if (c.extra)
            folder.write("extra.cfg", c.extra);
        const Outcome outcome = runIn(folder, c.args, c.windowOpens);
        EXPECT_EQ(c.code, outcome.code);
        EXPECT_NE(std::string::npos, outcome.errors.find(c.named)) << outcome.errors;
        EXPECT_EQ(c.windows, outcome.windows);
        // No early end may leave an options file behind.
        EXPECT_FALSE(outcome.optionsWritten) << "a failed start keeps the options file";
    }
}

// A program started with an empty name still names itself in its messages.
TEST(ClientMain, AnEmptyProgramNameIsReportedAsFrelmory)
{
    // One run with a missing .cfg argument and one with a bad flag value, each started with an
    // empty program name.
    for (const std::vector<std::string>& args :
         {std::vector<std::string>{"more.cfg"}, std::vector<std::string>{"--fov", "45abc"}}) {
        SCOPED_TRACE(args[0]);
        RunFolder folder("client_main_unnamed");
        const Outcome outcome = runIn(folder, args, true, "");
        // rfind with position 0 matches only at the start, so errors must begin with "frelmory: ".
        // The next check rules out any line starting with ": ", which is what an empty name would
        // print.
        EXPECT_EQ(outcome.errors.rfind("frelmory: ", 0), 0u) << outcome.errors;
        EXPECT_EQ(outcome.errors.find("\n: "), std::string::npos) << outcome.errors;
    }
}

TEST(ClientMain, MainConfigurationThatStopsHalfWayEndsWithOne)
{
    RunFolder folder("client_main_half");
    // The quote opened in ALL_ITEMS is never closed, so the main configuration stops half-way; the
    // run must end with 1 before any window, naming KWEP.cfg.
    folder.write("KWEP.cfg", "CONFIG_DIR == data/Config/\nALL_ITEMS == \"ITEM: GROUND LEVEL x.cfg\n");
    const Outcome outcome = runIn(folder, {});
    EXPECT_EQ(1, outcome.code);
    EXPECT_NE(std::string::npos, outcome.errors.find("KWEP.cfg")) << outcome.errors;
    EXPECT_EQ(0, outcome.windows);
}

TEST(ClientMain, SettingsFileAndFurtherConfigurationAreLayered)
{
    // LEVEL_FILE refers to K0, and each Ki to K(i+1) up to K300, which is never defined. That is
    // longer than the 256 keys the messages allow, so the message reports the cut-off and names
    // K255 as the last key followed.
    std::string longChain = "LEVEL_FILE == ::K0::\n";
    for (int i = 0; i < 300; ++i)
        longChain += "K" + std::to_string(i) + " == ::K" + std::to_string(i + 1) + "::\n";
    // Each level named here is missing: the message names the one that won.
    const struct {
        const char* name;
        std::vector<std::string> args;
        const char* settingsFile;
        const char* settings;
        const char* extra; // written to extra.cfg
        const char* named;
    } cases[] = {
        {"the settings file overrides the further file",
         {"SETTINGS_test.cfg", "extra.cfg"},
         "SETTINGS_test.cfg",
         "LEVEL_FILE == settings_level.cfg\n",
         "LEVEL_FILE == extra_level.cfg\n",
         "settings_level.cfg"},
        {"the further file after a settings file",
         {"SETTINGS_test.cfg", "extra.cfg"},
         "SETTINGS_test.cfg",
         "UNUSED_KEY == 1\n",
         "LEVEL_FILE == extra_level.cfg\n",
         "extra_level.cfg"},
        {"the further file alone",
         {"extra.cfg"},
         "SETTINGS_test.cfg",
         "LEVEL_FILE == settings_level.cfg\n",
         "LEVEL_FILE == extra_level.cfg\n",
         "extra_level.cfg"},
        {"the default settings file",
         {"extra.cfg"},
         "SETTINGS_KWEP.cfg",
         "LEVEL_FILE == default_level.cfg\n",
         "LEVEL_FILE == extra_level.cfg\n",
         "default_level.cfg"},
        {"a settings file named that is not there",
         {"SETTINGS_none.cfg", "extra.cfg"},
         "SETTINGS_test.cfg",
         "LEVEL_FILE == settings_level.cfg\n",
         "LEVEL_FILE == extra_level.cfg\n",
         "frelmory: the settings file \"SETTINGS_none.cfg\" is missing; the game starts without it\n"},
        {"a chain in the settings file too long to follow",
         {"SETTINGS_test.cfg", "extra.cfg"},
         "SETTINGS_test.cfg",
         longChain.c_str(),
         "LEVEL_FILE ==\n",
         "refers through a chain of more than 256 keys"},
        {"and the file it is in",
         {"SETTINGS_test.cfg", "extra.cfg"},
         "SETTINGS_test.cfg",
         longChain.c_str(),
         "LEVEL_FILE ==\n",
         "K255) in \"SETTINGS_test.cfg\""},
    };
    // Both files are written in every case, even when the arguments do not name the settings file.
    // The default case shows that SETTINGS_KWEP.cfg is read without being named, while the
    // "further file alone" case shows that SETTINGS_test.cfg is not. Every level named is missing,
    // so each run ends with 1, and the message shows which layer supplied LEVEL_FILE.
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        RunFolder folder("client_main_layers");
        folder.write(c.settingsFile, c.settings);
        folder.write("extra.cfg", c.extra);
        const Outcome outcome = runIn(folder, c.args);
        EXPECT_EQ(1, outcome.code);
        EXPECT_NE(std::string::npos, outcome.errors.find(c.named)) << outcome.errors;
    }
}

/*
 * Checks the help text a Config writes: a fixed introduction, then for each flag a head indented
 * three blanks, padded with blanks to the INFO_PADLEN width, its explanation, and a second line
 * showing the value in force. Keys are set before each Config is built, because the Config is what
 * reads them. One test fixes the whole output for a width of 0. Another shows that a width that is
 * missing or does not read as a usable number acts like 0.
 */
#include "OptionsFixture.h"

namespace {

using KWEP::Config;

class HelpTextTest : public OptionsTest::OptionsFixture {
protected:
    // Collects writeHelp's output in one string so tests can search it with find or compare it
    // whole.
    std::string help(const Config& config) const
    {
        std::ostringstream out;
        config.writeHelp(out);
        return out.str();
    }
};

const char* const INTRODUCTION =
    "The first argument may name a settings file, SETTINGS_<name>.cfg, whose keys\n"
    "take the place of those in KWEP.cfg: one holding \"MENUS_CONFIG_FILE == my.cfg\"\n"
    "reads the menus from my.cfg and leaves everything else as it is.\n"
    "Flags:\n";

TEST_F(HelpTextTest, PaddedHeadsExplanationsAndCurrentValues)
{
    setKeys({{"CONFIG_DIR", "cfg/"},
             {"INFO_PADLEN", "20"},
             {"INFO_DEFSTR", "\"now: \""},
             {"HELP_FLAGSTR_INFO", "Shows this text."},
             {"MENU_INPUT_FLAGSTR_INFO", "Menu profile."},
             {"AUTOPAUSE_FLAGSTR_INFO", "Pause after idle."}});
    Config config;
    const std::string text = help(config);
    // Twenty blanks of padding. Each value line is three blanks, this column, then the INFO_DEFSTR
    // prefix "now: ", so the value lines up under the explanations.
    const std::string column(20, ' ');
    ASSERT_EQ(text.compare(0, std::string(INTRODUCTION).size(), INTRODUCTION), 0) << text;
    // "--help  " is 8 characters and gets 12 blanks; "--menu-input <file> "
    // is exactly 20; "--auto-pause <seconds> " is longer and stays whole.
    // --help has no value of its own: no "now:" line follows it.
    EXPECT_NE(text.find("\n   --help              Shows this text.\n   --optfile"), std::string::npos) << text;
    // The value carries CONFIG_DIR's "cfg/" in front. In the next test, where only INFO_PADLEN is
    // set, the game input shows as "Input/…" with nothing before it.
    EXPECT_NE(text.find("\n   --menu-input <file> Menu profile.\n   " + column
                        + "now: cfg/Input/KWEP_MENU_INPUT_STANDARD.cfg\n"),
              std::string::npos)
        << text;
    EXPECT_NE(text.find("\n   --auto-pause <seconds> Pause after idle.\n   " + column + "now: 0\n"),
              std::string::npos)
        << text;
    // No explanation key is set for --debug, so its head is followed only by its trailing blank
    // and the line end.
    EXPECT_NE(
        text.find("\n   --debug <NONE | ERROR+WARN+INFO+DEBUG+STACK> \n   " + column + "now: ERROR+WARN+INFO\n"),
        std::string::npos)
        << text;
    // The text always ends with a blank line after the last flag.
    EXPECT_EQ(text.substr(text.size() - 2), "\n\n");
}

TEST_F(HelpTextTest, EveryFlagInOrderWithItsValue)
{
    // A width of 0: each head keeps just its one trailing blank, and each value line starts with
    // four blanks.
    setKeys({{"INFO_PADLEN", "0"}});
    Config config;
    *config.getStringPtr(Game::OPTION_MENU_PROFILE) = "";
    *config.getIntPtr(Game::OPTION_DEBUG_FLAGS) = 0;
    *config.getBoolPtr(Game::OPTION_EFFECTS_ON) = false;
    *config.getFloatPtr(Game::OPTION_SENSITIVITY) = 0.125f;
    // This shows how empty and zero values print. An empty menu profile prints as "<NONE>", debug
    // flags of 0 as "NONE", and effects switched off as "off" in place of a volume. A sensitivity
    // of 0.125, which a float holds exactly, prints as "0.125".
    const std::string expected =
        std::string(INTRODUCTION) + "   --help  \n" + "   --optfile <file> \n    KWEP_OPTIONS.cfg\n"
        + "   --menu-input <file> \n    <NONE>\n"
        + "   --game-input <file> \n    Input/KWEP_GAME_INPUT_STANDARD.cfg\n"
        + "   --auto-pause <seconds> \n    0\n" + "   --sensitivity <value> \n    0.125\n"
        + "   --music <off | volume percent> \n    80\n" + "   --sfxs <off | volume percent> \n    off\n"
        + "   --wsize <width> <height> \n    640 480\n" + "   --fullscreen <on | off> \n    off\n"
        + "   --fov <angle> \n    33\n" + "   --revY <on | off> \n    off\n" + "   --vsync <on | off> \n    on\n"
        + "   --fps <on | off> \n    off\n" + "   --debug <NONE | ERROR+WARN+INFO+DEBUG+STACK> \n    NONE\n"
        + "   --tilt <angle> \n    4\n" + "   --smooth <on | off> \n    on\n" + "\n";
    EXPECT_EQ(help(config), expected);
}

// A missing or unreadable width prints the heads as they are, and the value
// column is one blank wide, as for a width of 0.
TEST_F(HelpTextTest, WithoutAUsableWidthHeadsAreNotPadded)
{
    // There are three rounds. nullptr leaves INFO_PADLEN unset, "wide" is not a number, and "-3"
    // is negative.
    const char* const widths[] = {nullptr, "wide", "-3"};
    for (const char* width : widths) {
        // Clears the previous round's key so that each width is tried on its own.
        CFG::s_GlobalConfig.reset();
        if (width)
            CFG::s_GlobalConfig.add("INFO_PADLEN", width);
        Config config;
        const std::string text = help(config);
        EXPECT_NE(text.find("\n   --help  \n   --optfile <file> \n    KWEP_OPTIONS.cfg\n"), std::string::npos)
            << text;
    }
}

} // namespace

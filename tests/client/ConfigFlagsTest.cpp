/*
 * Tests how Config reads the command line and the options file. The table test runs each row
 * through parseGameOpts and checks three things: the returned code, the option keys whose text
 * changed (snapshots taken before and after the parse, then compared), and the words left in argv.
 * The other tests capture stderr or stdout to check the exact messages for out-of-range values,
 * leftover words and help. They also check that sound on/off keeps its volume, that hostile lines
 * still return a known code, and that initialise applies the options file first and the line over
 * it. Each case builds a fresh Config, so no option value carries over from one case to the next.
 */
#include "OptionsFixture.h"

namespace {

using KWEP::Config;
using OptionsTest::Args;

// Adds nothing to OptionsFixture; it only gives these tests their own suite name.
class ConfigFlagsTest : public OptionsTest::OptionsFixture {};

// One row of the table: the words after the program name, the code parseGameOpts must return, the
// keys it must change and the words it must leave.
struct FlagCase {
    std::vector<std::string> args; // after the program name
    int result;
    // The map is compared whole, so any key that changes but is not listed fails the row, and so
    // does any listed key that stays the same.
    std::map<int, std::string> changed; // every key that changes, new text
    std::vector<std::string> left;      // after the program name, on success
};

// Flags run in table order, not in the order of the line; a failing flag
// keeps what the flags before it in table order applied.
const FlagCase FLAG_CASES[] = {
    {{}, Config::RESULT_OK, {}, {}},
    {{"stray", "--unknown", "7"}, Config::RESULT_OK, {}, {"stray", "--unknown", "7"}},
    // on/off family
    {{"--fullscreen", "on"}, Config::RESULT_OK, {{Game::OPTION_FULLSCREEN, "on"}}, {}},
    {{"--fullscreen", "ON"}, Config::RESULT_INVALID, {}, {}},
    {{"--revY", "on", "--fps", "on", "--smooth", "off"},
     Config::RESULT_OK,
     {{Game::OPTION_REVERSE_Y, "on"}, {Game::OPTION_SHOW_FRAME_RATE, "on"}, {Game::OPTION_SMOOTH, "off"}},
     {}},
    {{"--fps", "--vsync", "on"}, Config::RESULT_INVALID, {}, {}},
    {{"--fps", "--vsync", "off"}, Config::RESULT_INVALID, {{Game::OPTION_VSYNC, "off"}}, {}},
    {{"--vsync"}, Config::RESULT_INVALID, {}, {}},
    // numbers
    // a number is its whole word
    {{"--wsize", "800x600", "480"}, Config::RESULT_INVALID, {}, {}},
    {{"--fov", "45abc"}, Config::RESULT_INVALID, {}, {}},
    {{"--auto-pause", "3s"}, Config::RESULT_INVALID, {}, {}},
    {{"--wsize", "1024", "300"},
     Config::RESULT_OK,
     {{Game::OPTION_WINDOW_WIDTH, "1024"}, {Game::OPTION_WINDOW_HEIGHT, "300"}},
     {}},
    // too small to read the menus: the smallest size that can
    {{"--wsize", "1", "1"},
     Config::RESULT_OK,
     {{Game::OPTION_WINDOW_WIDTH, "320"}, {Game::OPTION_WINDOW_HEIGHT, "240"}},
     {}},
    {{"--wsize", "1024", "100"},
     Config::RESULT_OK,
     {{Game::OPTION_WINDOW_WIDTH, "1024"}, {Game::OPTION_WINDOW_HEIGHT, "240"}},
     {}},
    {{"--wsize", "800"}, Config::RESULT_INVALID, {}, {}},
    {{"--wsize", "0", "480"}, Config::RESULT_INVALID, {}, {}},
    {{"--wsize", "800", "-1"}, Config::RESULT_INVALID, {}, {}},
    {{"--wsize", "x800", "600"}, Config::RESULT_INVALID, {}, {}},
    // nothing before or after the number, a line end included
    {{"--fov", "4\n5"}, Config::RESULT_INVALID, {}, {}},
    {{"--fov", " 45"}, Config::RESULT_INVALID, {}, {}},
    {{"--fov", "+45"}, Config::RESULT_INVALID, {}, {}},
    {{"--wsize", "800", "600 "}, Config::RESULT_INVALID, {}, {}},
    {{"--fullscreen", "on x"}, Config::RESULT_INVALID, {}, {}},
    // each number flag's range, ends included
    {{"--auto-pause", "-5"}, Config::RESULT_INVALID, {}, {}},
    {{"--auto-pause", "3601"}, Config::RESULT_INVALID, {}, {}},
    {{"--auto-pause", "3600"}, Config::RESULT_OK, {{Game::OPTION_AUTO_PAUSE, "3600"}}, {}},
    {{"--tilt", "1e38"}, Config::RESULT_INVALID, {}, {}},
    {{"--tilt", "-90"}, Config::RESULT_OK, {{Game::OPTION_TILT, "-90"}}, {}},
    {{"--sensitivity", "-5"}, Config::RESULT_INVALID, {}, {}},
    {{"--sensitivity", "10"}, Config::RESULT_OK, {{Game::OPTION_SENSITIVITY, "10"}}, {}},
    {{"--auto-pause", "99999999999"}, Config::RESULT_INVALID, {}, {}},
    {{"--auto-pause", ""}, Config::RESULT_INVALID, {}, {}},
    {{"--sensitivity", ".25", "--tilt", "-2.5"},
     Config::RESULT_OK,
     {{Game::OPTION_SENSITIVITY, "0.25"}, {Game::OPTION_TILT, "-2.5"}},
     {}},
    {{"--tilt", "x"}, Config::RESULT_INVALID, {}, {}},
    {{"--tilt", "nan"}, Config::RESULT_INVALID, {}, {}},
    {{"--sensitivity", "1e99"}, Config::RESULT_INVALID, {}, {}},
    {{"--fov", "40", "--fov", "50"}, Config::RESULT_OK, {{Game::OPTION_PLAY_FOV, "40"}}, {"--fov", "50"}},
    {{"--fov", "179"}, Config::RESULT_OK, {{Game::OPTION_PLAY_FOV, "179"}}, {}},
    {{"--fov", "200"}, Config::RESULT_INVALID, {}, {}},
    {{"--fov", "0"}, Config::RESULT_INVALID, {}, {}},
    {{"--fov", "0.5"}, Config::RESULT_INVALID, {}, {}},
    // volumes
    {{"--music", "off"}, Config::RESULT_OK, {{Game::OPTION_MUSIC_ON, "off"}}, {}},
    {{"--music", "120"}, Config::RESULT_OK, {{Game::OPTION_MUSIC_VOLUME, "100"}}, {}},
    {{"--music", "100"}, Config::RESULT_OK, {{Game::OPTION_MUSIC_VOLUME, "100"}}, {}},
    {{"--music", "loud"}, Config::RESULT_INVALID, {}, {}},
    {{"--music", "-5"}, Config::RESULT_INVALID, {}, {}},
    {{"--music"}, Config::RESULT_INVALID, {}, {}},
    {{"--sfxs", "off", "--music", "7"},
     Config::RESULT_OK,
     {{Game::OPTION_EFFECTS_ON, "off"}, {Game::OPTION_MUSIC_VOLUME, "7"}},
     {}},
    // diagnostic flags
    {{"--debug", "ERROR+WARN"}, Config::RESULT_OK, {{Game::OPTION_DEBUG_FLAGS, "12"}}, {}},
    {{"--debug", "NONE+ERROR"}, Config::RESULT_OK, {{Game::OPTION_DEBUG_FLAGS, "8"}}, {}},
    {{"--debug", "NONE"}, Config::RESULT_OK, {{Game::OPTION_DEBUG_FLAGS, "0"}}, {}},
    {{"--debug", "loudly"}, Config::RESULT_OK, {{Game::OPTION_DEBUG_FLAGS, "0"}}, {}},
    {{"--debug"}, Config::RESULT_INVALID, {}, {}},
    // files
    {{"--menu-input"}, Config::RESULT_OK, {}, {}},
    {{"--menu-input", ""}, Config::RESULT_INVALID, {}, {}},
    {{"--game-input", "my profile.cfg", "rest"},
     Config::RESULT_OK,
     {{Game::OPTION_GAME_PROFILE, "my profile.cfg"}},
     {"rest"}},
    // a value is taken by whichever flag comes first in table order
    {{"--smooth", "maybe", "--tilt", "3"}, Config::RESULT_INVALID, {{Game::OPTION_TILT, "3"}}, {}},
    {{"--fov", "--tilt", "9"}, Config::RESULT_INVALID, {}, {}},
};

// All rows run in one test, and SCOPED_TRACE tells which row failed.
TEST_F(ConfigFlagsTest, EachLineGivesItsResultKeysAndLeftovers)
{
    for (const FlagCase& c : FLAG_CASES) {
        // The program name is put in front because argv[0] is no flag, and the leftover list
        // expected below starts with it too.
        std::vector<std::string> tokens{"frelmory"};
        tokens.insert(tokens.end(), c.args.begin(), c.args.end());
        std::string line;
        // The brackets make empty words and words with spaces or line ends visible in the trace;
        // the empty --auto-pause row shows as [frelmory][--auto-pause][].
        for (const std::string& token : tokens)
            line += "[" + token + "]";
        SCOPED_TRACE(line);

        Config config;
        // The snapshot is taken before the parse, so the defaults of a new Config never count as
        // changes.
        const auto before = OptionsTest::snapshot(config);
        Args args(tokens);
        // argc is passed as a pointer (warnLeftOver below reads it through *), so the parse can
        // shrink the line to what no flag took.
        EXPECT_EQ(config.parseGameOpts(args.argc(), args.argv()), c.result);
        EXPECT_EQ(OptionsTest::changes(before, OptionsTest::snapshot(config)), c.changed);
        // Leftovers are checked only on success. For example "--fov 40 --fov 50" must leave
        // [frelmory][--fov][50], because only the first --fov is taken.
        if (c.result == Config::RESULT_OK) {
            std::vector<std::string> left{"frelmory"};
            left.insert(left.end(), c.left.begin(), c.left.end());
            EXPECT_EQ(args.left(), left);
            // After the line is shrunk, argv must still end with a null right after the last
            // leftover word.
            EXPECT_EQ(args.argv()[left.size()], nullptr);
        } else {
            // On failure the line must be left exactly as given, and help must not count as shown,
            // even when an earlier flag in table order already changed a key.
            EXPECT_TRUE(args.untouched());
            EXPECT_FALSE(config.helpShown());
        }
    }
}

// A value out of its flag's range is named with the range and refused, as
// the field of view always was; a volume above 100 is named and taken as 100.
TEST_F(ConfigFlagsTest, ValuesOutOfRangeAreNamedWithWhatIsDone)
{
    const struct {
        std::vector<std::string> args;
        // When failure is set, the result must be RESULT_INVALID and config.failure() must return
        // that exact text; when it is null, the line must be accepted.
        const char* failure; // null: accepted
        const char* warning; // the error stream's text
    } cases[] = {
        {{"--tilt", "1e38"}, "the value 1e38 of --tilt is out of range: it takes a number from -90 to 90", ""},
        {{"--sensitivity", "-5"},
         "the value -5 of --sensitivity is out of range: it takes a number from 0 to 10",
         ""},
        {{"--auto-pause", "-5"},
         "the value -5 of --auto-pause is out of range: it takes a whole number of seconds from 0 to 3600",
         ""},
        {{"--fov", "4\n5"}, "the value of --fov is missing or not valid: it takes a number from 1 to 179", ""},
        {{"--music", "101"}, nullptr, "The volume 101 of --music: is above 100 per cent; it is taken as 100\n"},
        {{"--sfxs", "4294967295"},
         nullptr,
         "The volume 4294967295 of --sfxs: is above 100 per cent; it is taken as 100\n"},
    };
    // Each case starts a fresh Config, so a clamped volume from one case is not seen in the next.
    for (const auto& c : cases) {
        SCOPED_TRACE(c.args[0]);
        Config config;
        std::vector<std::string> tokens{"frelmory"};
        tokens.insert(tokens.end(), c.args.begin(), c.args.end());
        Args args(tokens);
        ::testing::internal::CaptureStderr();
        // The parse runs inside the capture, so the warning must appear in full, and an empty
        // warning means nothing at all may be written to stderr.
        const int result = config.parseGameOpts(args.argc(), args.argv());
        EXPECT_EQ(::testing::internal::GetCapturedStderr(), c.warning);
        // A volume above 100 is not a failure: the parse returns RESULT_OK, the value is taken as
        // 100 and the warning names the value as given.
        EXPECT_EQ(result, c.failure ? Config::RESULT_INVALID : Config::RESULT_OK);
        if (c.failure) {
            EXPECT_EQ(config.failure(), c.failure);
        }
    }
}

// What no flag took is named as the options file names it: a flag given
// again with its values, any other word as no option; after ten the rest
// are counted, however many there are.
TEST_F(ConfigFlagsTest, LeftOverArgumentsAreNamedAndCapped)
{
    // The exact texts warnLeftOver is expected to print for a flag that appears again and for a
    // word that is no option.
    const std::string again = "frelmory: --fov is given again; the first one applies, this one is ignored\n";
    const std::string noOption = "frelmory: the argument \"x\" is no option of the game; it is ignored\n";
    // Ten thousand words: only the first ten get a message each, and the rest are counted in one
    // line, 10000 - 10 = 9990.
    std::vector<std::string> many{"frelmory"};
    for (int i = 0; i < 10000; ++i)
        many.push_back("x");
    std::string tenNoOptions;
    for (int i = 0; i < 10; ++i)
        tenNoOptions += noOption;
    const struct {
        const char* name;
        std::vector<std::string> left;
        std::string errors;
    } cases[] = {
        {"a flag given again takes its value along", {"frelmory", "--fov", "50", "x"}, again + noOption},
        {"a flag given again before another flag",
         {"frelmory", "--fov", "--tilt", "3"},
         again + "frelmory: --tilt is given again; the first one applies, this one is ignored\n"},
        {"--optfile given again",
         {"frelmory", "--optfile", "other.cfg"},
         "frelmory: --optfile is given again; the first one applies, this one is ignored\n"},
        {"--wsize given again takes two values",
         {"frelmory", "--wsize", "1", "2", "x"},
         "frelmory: --wsize is given again; the first one applies, this one is ignored\n" + noOption},
        {"ten thousand words", many,
         tenNoOptions + "frelmory: 9990 more arguments like these are skipped without a message\n"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        Args args(c.left);
        ::testing::internal::CaptureStderr();
        // Each case is called with the leftovers as a parse would leave them, starting at index 1
        // so the program name is never reported. Any flag still there is named "given again", and
        // the values it takes go along with it: --wsize takes two, so only "x" is named as no
        // option.
        Config::warnLeftOver(*args.argc(), args.argv(), 1, "frelmory");
        EXPECT_EQ(::testing::internal::GetCapturedStderr(), c.errors);
    }
}

// Two parses on one Config: the second must switch the sounds without touching their volumes.
TEST_F(ConfigFlagsTest, OnAndOffSwitchTheSoundAndKeepItsVolume)
{
    Config config;
    Args first{"--music", "30", "--sfxs", "off"};
    ASSERT_EQ(config.parseGameOpts(first.argc(), first.argv()), Config::RESULT_OK);
    Args second{"--music", "off", "--sfxs", "on"};
    ASSERT_EQ(config.parseGameOpts(second.argc(), second.argv()), Config::RESULT_OK);
    EXPECT_FALSE(*config.getBoolPtr(Game::OPTION_MUSIC_ON));
    // "--music off" changes only the on/off key, so the 30 from the first parse stays; the effects
    // volume was never given and stays at 100.
    EXPECT_EQ(*config.getUIntPtr(Game::OPTION_MUSIC_VOLUME), 30u);
    EXPECT_TRUE(*config.getBoolPtr(Game::OPTION_EFFECTS_ON));
    EXPECT_EQ(*config.getUIntPtr(Game::OPTION_EFFECTS_VOLUME), 100u);
}

TEST_F(ConfigFlagsTest, HostileLinesNeitherCrashNorReadOutOfBounds)
{
    std::vector<std::string> many{"frelmory"};
    for (int i = 0; i < 600; ++i)
        many.push_back(i % 3 == 0 ? "--fov" : (i % 3 == 1 ? "\xff\xfe" : ""));
    const std::vector<std::vector<std::string>> lines = {
        many,
        {"", "", ""},
        {"--tilt"},
        {"--wsize", "\x80\x81", "\xc3\xa9"},
        {"--menu-input", "\xe2\x82\xac.cfg"},
        {std::string(100000, '7')},
        {"--auto-pause", std::string(100000, '9')},
    };
    for (const auto& line : lines) {
        Config config;
        Args args(line);
        const int result = config.parseGameOpts(args.argc(), args.argv());
        // The test asks only that every hostile line returns one of the two known codes and does
        // not crash.
        EXPECT_TRUE(result == Config::RESULT_OK || result == Config::RESULT_INVALID);
    }
}

// --help comes last on the line but is handled first, so --fov 50 is never applied.
TEST_F(ConfigFlagsTest, HelpIsHandledBeforeEveryOtherFlagAndStopsTheParse)
{
    Config config;
    Args args{"frelmory", "--fov", "50", "--help"};
    ::testing::internal::CaptureStdout();
    const int result = config.parseGameOpts(args.argc(), args.argv());
    const std::string printed = ::testing::internal::GetCapturedStdout();
    EXPECT_EQ(result, Config::RESULT_HELP_SHOWN);
    EXPECT_TRUE(config.helpShown());
    EXPECT_TRUE(args.untouched());
    // Thirty-three is the default field of view, which is also what the help must print under the
    // --fov entry.
    EXPECT_EQ(*config.getFloatPtr(Game::OPTION_PLAY_FOV), 33.0f);
    EXPECT_NE(printed.find("--fov <angle> "), std::string::npos);
    EXPECT_NE(printed.find("33\n"), std::string::npos);
}

class ConfigInitialiseTest : public OptionsTest::OptionsFixture {};

// Three layers are checked: --optfile is read first, the file's keys come next, and the line's own
// flags win over the file.
TEST_F(ConfigInitialiseTest, OptfileThenFileThenLineEachOverTheOneBefore)
{
    OptionsTest::writeFile(optionsFile, "--fov 40\n--tilt 2\n");
    Config config;
    // The file sets --fov 40 and the line sets --fov 50, so the line wins; --tilt 2 comes only
    // from the file and stays.
    Args args{"frelmory", "--fov", "50", "--optfile", optionsFile, "--optfile", "other", "x"};
    ASSERT_TRUE(config.initialise(args.argc(), args.argv()));
    EXPECT_TRUE(config.getStatus());
    // The options-file option keeps the path of the first --optfile, not "other".
    EXPECT_EQ(*config.getStringPtr(Game::OPTION_OPTIONS_FILE), optionsFile);
    EXPECT_EQ(*config.getFloatPtr(Game::OPTION_PLAY_FOV), 50.0f);
    EXPECT_EQ(*config.getFloatPtr(Game::OPTION_TILT), 2.0f);
    // a second "--optfile" is no flag of the game table: it stays over
    EXPECT_EQ(args.left(), (std::vector<std::string>{"frelmory", "--optfile", "other", "x"}));
}

// "--help" comes first in the table, so it shows the defaults and the file,
// never the line's own values.
TEST_F(ConfigInitialiseTest, HelpShowsTheValuesOfTheFile)
{
    OptionsTest::writeFile(optionsFile, "--fov 40\n");
    Config config;
    Args args{"frelmory", "--fov", "50", "--help", "--optfile", optionsFile};
    ::testing::internal::CaptureStdout();
    // initialise returns false once help is shown, even though nothing on the line failed.
    EXPECT_FALSE(config.initialise(args.argc(), args.argv()));
    const std::string printed = ::testing::internal::GetCapturedStdout();
    EXPECT_TRUE(config.helpShown());
    // The help must print the field of view the file set (40), not the 50 given on the line,
    // because help runs before the line's flags are applied.
    EXPECT_NE(printed.find("\n   --fov <angle> \n    40\n"), std::string::npos) << printed;
}

TEST_F(ConfigInitialiseTest, FailuresLeaveTheLineAndTellHelpFromAnInvalidLine)
{
    struct Case {
        std::vector<std::string> args;
        bool help;
    };
    // Three failing cases: an empty options-file name, an on/off flag with a value other than on
    // or off, and a line that also asks for help.
    const Case cases[] = {
        {{"frelmory", "--optfile", ""}, false},
        {{"frelmory", "--optfile", optionsFile, "--fullscreen", "yes"}, false},
        {{"frelmory", "--optfile", optionsFile, "--vsync", "off", "--help"}, true},
    };
    for (const Case& c : cases) {
        Config config;
        Args args(c.args);
        ::testing::internal::CaptureStdout();
        EXPECT_FALSE(config.initialise(args.argc(), args.argv()));
        const std::string printed = ::testing::internal::GetCapturedStdout();
        EXPECT_FALSE(config.getStatus());
        EXPECT_EQ(config.helpShown(), c.help);
        // Something is printed to stdout only in the help case; the invalid lines print nothing
        // there.
        EXPECT_EQ(printed.empty(), !c.help);
        EXPECT_TRUE(args.untouched());
        // Vsync is on by default and must stay on in all three cases; in the third one, --vsync
        // off is never applied because help stops the parse first.
        EXPECT_TRUE(*config.getBoolPtr(Game::OPTION_VSYNC));
    }
}

} // namespace

// A file flag given last, with no value after it, keeps the name it had and
// is named, on the command line as in the options file.
TEST_F(ConfigInitialiseTest, AFileFlagWithoutItsValueIsNamed)
{
    for (const char* flag : {"--optfile", "--menu-input", "--game-input"}) {
        SCOPED_TRACE(flag);
        Config config;
        // Only the first "--optfile" is the flag: the one given last is the only one.
        const bool optfile = std::string(flag) == "--optfile";
        // For --optfile, the bare flag ends the line. For the other two flags, an options file is
        // named first so that initialise has one to read.
        Args args(optfile ? std::vector<std::string>{"frelmory", "--fov", "50", flag}
                          : std::vector<std::string>{"frelmory", "--optfile", optionsFile, "--fov", "50", flag});
        ::testing::internal::CaptureStderr();
        // A file flag with no value after it is warned about but does not make initialise fail.
        EXPECT_TRUE(config.initialise(args.argc(), args.argv()));
        const std::string errors = ::testing::internal::GetCapturedStderr();
        EXPECT_NE(errors.find(std::string(flag) + " no file name after it; it is ignored"), std::string::npos)
            << errors;
        // The --fov 50 given before the bare flag must still apply.
        EXPECT_EQ(*config.getFloatPtr(Game::OPTION_PLAY_FOV), 50.0f);
    }
    // The same rule holds inside the options file: a bare --menu-input on its last line is warned
    // about, and the file's --fov 40 still applies.
    OptionsTest::writeFile(optionsFile, "--fov 40\n--menu-input\n");
    Config config;
    Args args{"frelmory", "--optfile", optionsFile};
    ::testing::internal::CaptureStderr();
    EXPECT_TRUE(config.initialise(args.argc(), args.argv()));
    const std::string errors = ::testing::internal::GetCapturedStderr();
    EXPECT_NE(errors.find("--menu-input has no file name after it; it is ignored"), std::string::npos) << errors;
    EXPECT_EQ(*config.getFloatPtr(Game::OPTION_PLAY_FOV), 40.0f);
}

// The game client's own logic: the level end and the won game, the score and
// the end page, the page layout, the high-score file, the letter offsets and
// the input profiles with their controller slots.
#include <climits>
#include <cstdio>
#include <cstdlib>

#include <gtest/gtest.h>

#include <fstream>
#include <functional>
#include <iterator>

#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include "ClientTestConfig.h"
#include "FakeRandom.h"
#include "FakeRenderController.h"
#include "RecordingClient.h"
#include "TempFolder.h"
#include "client/Config.h"
#include "core/Event.h"
#include "core/EventBus.h"
#include "core/EventIds.h"
#include "core/EventWithString.h"
#include "core/Event_ConfigChange.h"
#include "core/Event_Score.h"
#include "core/Event_Sound.h"
#include "core/FileLock.h"
#include "core/I_EventConsumer.h"
#include "core/Spurt.h"
#include "core/TextFile.h"
#include "input/CreateSicFiles.h"
#include "input/InputController.h"
#include "shell/I_Config.h"
#include "shell/OptionKey.h"
#include "ReportLines.h"
#include "Unprivileged.h"

namespace {

const std::string SHIPPED_SIC = FRELMORY_SOURCE_DIR "/data/Config/Input/KWEP_GAME_STANDARD.sic";

// Writes "id text" of every event it hears on the ids.
struct Recorder : EVT::I_EventConsumer {
    explicit Recorder(std::initializer_list<int> ids)
    {
        for (int id : ids)
            EVT::EventBus::instance()->addConsumer(id, this);
    }
    void handleEvent(EVT::I_Event* event) override
    {
        std::string text = std::to_string(event->getEventID());
        if (const EVT::Event_Score* score = EVT::eventCast<EVT::Event_Score>(event))
            text += " " + std::to_string(score->points);
        else if (const EVT::EventWithString* named = EVT::eventCast<EVT::EventWithString>(event))
            text += " " + named->getString();
        heard.push_back(text);
    }
    std::vector<std::string> heard;
};

void writeFile(const std::string& path, const std::string& text) { std::ofstream(path, std::ios::binary) << text; }

void snowmanDown(KWEP::GameClient& client)
{
    EVT::Event down(EVT::EVENT_SNOWMAN_DOWN);
    client.handleEvent(&down);
}

std::string slots(const KWEP::GameClient& client)
{
    std::string text;
    for (unsigned i = 1; i < client.getInputSlotCount(); ++i)
        text += client.getInputController(i) ? "x" : "-";
    return text;
}

} // namespace

TEST(GameClientLevels, TwoLevelsGoOnAndTheThirdWinsWithItsBonus)
{
    useConfig("NUM_LEVELS == 2\nWON_SCORE_BONUS == 1000\nWON_GAME_RULE == WON\nKILL_TEXT == \" LEFT\"\n");
    RecordingClient client;
    Recorder recorder({EVT::EVENT_NEXT_LEVEL, EVT::EVENT_GAME_OVER, EVT::EVENT_SOUND, EVT::EVENT_SCORE});
    for (int level : {0, 1}) {
        client.setLevel(level);
        snowmanDown(client);
        snowmanDown(client); // a second fall of the same level changes nothing
    }
    EXPECT_EQ((std::vector<std::string>{"49", "49"}), recorder.heard);
    recorder.heard.clear();
    client.setLevel(2);
    snowmanDown(client);
    snowmanDown(client);
    EXPECT_EQ((std::vector<std::string>{"35 2000", "50 WON", "34 WIN_SONG"}), recorder.heard);
    EXPECT_EQ("3 LEFT", KWEP::GameClient::countText(0));
    EXPECT_EQ("1 LEFT", KWEP::GameClient::countText(2));
}

TEST(GameClientLevels, ScoreEventsAddUp)
{
    RecordingClient client;
    for (int points : {24, 25, -9}) {
        EVT::Event_Score score(EVT::EVENT_SCORE, points);
        client.handleEvent(&score);
    }
    EXPECT_EQ(40, client.getScore());
    EXPECT_TRUE(client.calls.empty());
}

// A key that does not read counts as the smallest int: the bonus and the
// score then stop at the ends of the int range instead of overflowing.
TEST(GameClientLevels, ScoresStayInTheIntRange)
{
    useConfig("NUM_LEVELS == 2\nWON_SCORE_BONUS == lots\nWON_GAME_RULE == WON\n");
    RecordingClient client;
    Recorder recorder({EVT::EVENT_SCORE});
    client.setLevel(2);
    snowmanDown(client);
    EXPECT_EQ((std::vector<std::string>{"35 " + std::to_string(INT_MIN)}), recorder.heard);
    const struct {
        int start, points, expected;
    } cases[] = {{INT_MAX - 1, 24, INT_MAX}, {-5, INT_MIN, INT_MIN}, {INT_MIN, 25, INT_MIN + 25}};
    for (const auto& c : cases) {
        client.setScore(c.start);
        EVT::Event_Score score(EVT::EVENT_SCORE, c.points);
        client.handleEvent(&score);
        EXPECT_EQ(c.expected, client.getScore());
    }
}

TEST(GameClientLevels, EndPageText)
{
    const struct {
        const char* format;
        const char* endText;
        int score;
        const char* expected;
        int highScore;
    } cases[] = {
        {"[SCORE] of [HIGH], [SCORE]. ", "Over.", 500, "500 of 887395, 500. Over.", 887395},
        {"[SCORE] of [HIGH]. ", "", 900000, "900000 of 900000. ", 900000},
        {"", "", 10, "YOU WON (I think)", 887395},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.format);
        useConfig(std::string("END_SCORE_FORMAT == \"") + c.format + "\"\nEND_GAME_TEXT == " + c.endText + "\n");
        RecordingClient client;
        client.setHighScore(887395);
        client.setScore(c.score);
        EXPECT_EQ(c.expected, client.endPageText("NO_SUCH_RULE"));
        EXPECT_EQ(c.highScore, client.getHighScore());
        client.setHighScore(0);
    }
}

TEST(GameClientLevels, EndPageWordsFitWhatTheCarrotDid)
{
    useConfig("END_SCORE_FORMAT == \"\"\n");
    std::string error;
    const struct {
        const char* name;
        std::vector<int> heard; // in the last level
        const char* rule;
        const char* expected;
    } cases[] = {
        {"never taken", {EVT::EVENT_ROCK_THROWN}, "LOST", "never taken."},
        {"taken and held", {EVT::EVENT_ITEM_GRABBED, EVT::EVENT_ROCK_THROWN}, "LOST", "held."},
        {"let go after the rock",
         {EVT::EVENT_ITEM_GRABBED, EVT::EVENT_ROCK_THROWN, EVT::EVENT_ITEM_RELEASED},
         "LOST",
         "too slow."},
        {"hit below the limit",
         {EVT::EVENT_ITEM_GRABBED, EVT::EVENT_ITEM_RELEASED, EVT::EVENT_HIT_BELOW_LIMIT},
         "LOST",
         "not hard enough."},
        {"a part blown off",
         {EVT::EVENT_ITEM_GRABBED, EVT::EVENT_ITEM_RELEASED, EVT::EVENT_PART_EXPLODED},
         "LOST",
         "not hard enough."},
        {"let go and nothing hit, no flight seen",
         {EVT::EVENT_ITEM_GRABBED, EVT::EVENT_ITEM_RELEASED},
         "LOST",
         "short."},
        {"a variant the rules lack",
         {EVT::EVENT_ITEM_GRABBED, EVT::EVENT_ITEM_RELEASED, EVT::EVENT_ROCK_THROWN},
         "WON",
         "won."},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        RecordingClient client;
        Stuff::Spurt* rules = new Stuff::Spurt(nullptr);
        ASSERT_TRUE(rules->parse(writeTestFile("client_ending.spg",
                                               "% LOST\nlost.\n% LOST_UNTAKEN\nnever taken.\n% LOST_HELD\nheld.\n"
                                               "% LOST_LATE\ntoo slow.\n% LOST_SHORT\nshort.\n"
                                               "% LOST_HIT\nnot hard enough.\n% WON\nwon.\n"),
                                 error))
            << error;
        client.setSpurter(rules);
        client.setLevel(1);
        for (int id : c.heard) {
            EVT::Event event(id);
            client.handleEvent(&event);
        }
        EXPECT_EQ(c.expected, client.endPageText(c.rule));
        client.setLevel(2); // a new level starts with nothing done
        EXPECT_EQ("never taken.", client.endPageText("LOST"));
    }
}

// A fitting rule whose pick fails part way (a reference to a rule the file
// lacks) leaves none of its words on the page: the plain rule stands in,
// not a second pick appended to the first one's start.
TEST(GameClientLevels, AFittingRuleThatFailsLeavesNoWordsBehind)
{
    useConfig("END_SCORE_FORMAT == \"\"\n");
    TestSupport::FakeRandom picks({0.0f, 0.99f});
    RecordingClient client;
    Stuff::Spurt* rules = new Stuff::Spurt(&picks);
    std::string error;
    ASSERT_TRUE(rules->parse(
        writeTestFile("client_half.spg", "% LOST\nlost.\n% LOST_SHORT\nshort \\MISSING\nshort.\n"), error))
        << error;
    client.setSpurter(rules);
    client.setLevel(1);
    for (int id : {EVT::EVENT_ITEM_GRABBED, EVT::EVENT_ITEM_RELEASED}) {
        EVT::Event event(id);
        client.handleEvent(&event);
    }
    EXPECT_EQ("lost.", client.endPageText("LOST"));
}

// The play profile's PHRASE_VARIANT picks its words from each group, down
// through the references that hand the letter on; the way off the page
// follows as a paragraph of its own.
TEST(GameClientLevels, EndPageSpeaksToThePlayProfileInForce)
{
    useConfig("END_SCORE_FORMAT == \"\"\nGO_ON_RULE == GO_ON\n");
    const struct {
        const char* variant; // null: a profile without the key
        const char* expected;
    } cases[] = {
        {nullptr, "not taken: click it.\nclick."},
        {"s", "not taken: press the switch.\npress."},
        {"h", "not taken: rest on it.\nmove away."},
        {"x", "not taken: click it.\nclick."}, // a letter the rules lack
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.variant ? c.variant : "none");
        RecordingClient client;
        Stuff::Spurt* rules = new Stuff::Spurt(nullptr);
        std::string error;
        ASSERT_TRUE(rules->parse(writeTestFile("client_variant.spg",
                                               "% LOST_UNTAKEN { sh\nnot taken: \\HOW/&\n"
                                               "% HOW { sh\n{click it.|press the switch.|rest on it.}\n"
                                               "% GO_ON { sh\n{click.|press.|move away.}\n"),
                                 error))
            << error;
        client.setSpurter(rules);
        std::vector<std::pair<std::string, std::string>> keys;
        if (c.variant)
            keys.push_back({"PHRASE_VARIANT", c.variant});
        client.setGameProfile(new KWEP::GameClient::InputConfig("test profile", keys));
        client.setLevel(1);
        EXPECT_EQ(c.expected, client.endPageText("LOST"));
    }
}

TEST(GameClientLevels, PageWidthFallsBackToFortyColumns)
{
    const std::string words = "one two three four five six seven eight nine ten eleven twelve thirteen";
    for (const char* columns : {"", "0", "-2147483648"}) {
        SCOPED_TRACE(columns);
        useConfig(std::string("STORY_PAGE_COLS == ") + columns + "\n");
        const std::string page = KWEP::GameClient::layoutPage(words);
        EXPECT_EQ("One two three four five six seven  eight\nnine ten eleven twelve thirteen", page);
    }
    useConfig("STORY_PAGE_COLS == 10\n");
    EXPECT_EQ("One    two\nthree", KWEP::GameClient::layoutPage("one two three"));
}

TEST(GameClientFiles, HighScoreFile)
{
    const struct {
        const char* text;
        int expected;
    } cases[] = {
        {nullptr, 887395},
        {"HIGH_SCORE == 1234\n", 1234},
        {"HIGH_SCORE == \n", 887395},
        {"HIGH_SCORE == lots\n", 887395},
        {"HIGH_SCORE == 12ab\n", 887395},
        {"HIGH_SCORE == 99999999999\n", 887395},
        {"SOMETHING == 5\n", 887395},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.text ? c.text : "no file");
        const std::string path = TestSupport::tempPath("client_score.cfg");
        std::remove(path.c_str());
        if (c.text)
            writeTestFile("client_score.cfg", c.text);
        EXPECT_EQ(c.expected, KWEP::GameClient::readHighScore(path));
    }
}

TEST(GameClientFiles, HighScoreIsWrittenOnceOverTwoShutdownsOfAStartedGame)
{
    const std::string path = TestSupport::tempPath("client_highscore.cfg");
    std::remove(path.c_str());
    useConfig("SCORE_FILE == " + path + "\n");
    std::string text;
    std::string why;
    {
        RecordingClient notStarted;
        notStarted.setHighScore(887395);
        notStarted.shutdownGame();
        EXPECT_EQ(Files::TextFile::read(path, text, "\n", why), Files::TextFile::MISSING)
            << "a failed start-up writes nothing";
    }
    RecordingClient client;
    client.setStarted();
    client.setHighScore(887395);
    client.shutdownGame();
    ASSERT_TRUE(Files::TextFile::load(path, text, "\n"));
    EXPECT_EQ("HIGH_SCORE == 887395\n", text);
    std::remove(path.c_str());
    client.shutdownGame();
    EXPECT_EQ(Files::TextFile::read(path, text, "\n", why), Files::TextFile::MISSING);
}

// Runs the client's start-up over the configuration in force, with no
// window or sound; it stops at the missing input profiles.
void startClient(RecordingClient& client, TestSupport::FakeRenderController& render)
{
    int argc = 1;
    char name[] = "client_test";
    char* argv[] = {name, nullptr};
    client.runGame(&argc, argv, nullptr, &render, nullptr);
}

// Starts a client over the configuration (the start-up reads the high score
// and stops at the missing input profiles), then ends it as a started game
// with the high score given.
void playWithHighScore(const std::string& config, int highScore, const std::function<void()>& meanwhile = {})
{
    useConfig(config);
    RecordingClient client;
    TestSupport::FakeRenderController render;
    startClient(client, render);
    if (meanwhile)
        meanwhile();
    client.setStarted();
    client.setHighScore(highScore);
    client.shutdownGame();
}

// A high-score file that is there but does not read is named and left as
// it is, and a new high score that cannot be saved to it is named too: one
// the system will not read, one whose high score is no whole number the
// game can keep (however high it may be meant), and one that is no
// high-score file at all.
TEST(GameClientFiles, AHighScoreFileThatDoesNotReadIsKept)
{
    const std::string folder = TestSupport::Unprivileged::folder("client_kept_score");
    const std::string file = folder + "/score.cfg";
    const struct {
        const char* name;
        std::function<void()> make;
        const char* reason;
    } cases[] = {
        {"no permission",
         [&] {
             writeFile(file, "HIGH_SCORE == 950000\n");
             ::chmod(file.c_str(), 0);
         },
         "Permission denied"},
        {"sparse file over 64 MB",
         [&] {
             writeFile(file, "HIGH_SCORE == 950000\n");
             ::truncate(file.c_str(), 65 << 20);
         },
         "64 MB"},
        {"named pipe", [&] { ::mkfifo(file.c_str(), 0666); }, "not a regular file"},
        {"link to a device", [&] { ::symlink("/dev/zero", file.c_str()); }, "not a regular file"},
        {"above the int range", [&] { writeFile(file, "HIGH_SCORE == 2147483648\n"); }, "(\"2147483648\")"},
        {"twenty digits", [&] { writeFile(file, "HIGH_SCORE == 99999999999999999999\n"); }, "no whole number"},
        {"a fraction", [&] { writeFile(file, "HIGH_SCORE == 12.7\n"); }, "(\"12.7\")"},
        {"a near form above the int range", [&] { writeFile(file, "high_score = 2147483648\n"); },
         "(\"2147483648\")"},
        {"not a number", [&] { writeFile(file, "HIGH_SCORE == nan\n"); }, "(\"nan\")"},
        {"no value", [&] { writeFile(file, "HIGH_SCORE ==\n"); }, "(\"\")"},
        {"no high-score line", [&] { writeFile(file, "notes of mine\nSCORE == 5\n"); },
         "holds no HIGH_SCORE line"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        c.make();
        struct stat before;
        ASSERT_EQ(::lstat(file.c_str(), &before), 0);
        const int answer = TestSupport::Unprivileged::run([&] {
            ::testing::internal::CaptureStderr();
            playWithHighScore("SCORE_FILE == " + file + "\n", 990000);
            const std::string errors = ::testing::internal::GetCapturedStderr();
            const std::string where = "The high-score file \"" + file + "\": ";
            const bool named = TestSupport::hasLineStarting(errors, where)
                            && errors.find(c.reason) != std::string::npos
                            && errors.find(where + "the new high score 990000 is not saved") != std::string::npos;
            return named ? 0 : 1;
        });
        EXPECT_EQ(answer, 0);
        struct stat after;
        ASSERT_EQ(::lstat(file.c_str(), &after), 0);
        EXPECT_EQ(after.st_ino, before.st_ino) << "the file was replaced";
        EXPECT_EQ(after.st_size, before.st_size);
        EXPECT_EQ(after.st_mtime, before.st_mtime);
        std::remove(file.c_str());
    }
    ::rmdir(folder.c_str());
}

// A line of a high-score file that is no key is told once each time the
// game reads its high score, at the start and again at the save: the checks
// that the file is the game's to write tell nothing of their own.
TEST(GameClientFiles, AStrayLineOfTheHighScoreFileIsToldOnceARead)
{
    const std::string file = TestSupport::tempPath("client_stray_score.cfg");
    writeFile(file, "HIGH_SCORE == 950000\nstray words\n");
    ::testing::internal::CaptureStderr();
    playWithHighScore("SCORE_FILE == " + file + "\n", 990000);
    const std::string errors = ::testing::internal::GetCapturedStderr();
    const std::string told = "line 2 is not a key, a block or a comment";
    std::size_t count = 0;
    for (std::size_t at = errors.find(told); at != std::string::npos; at = errors.find(told, at + 1))
        ++count;
    EXPECT_EQ(count, 2u) << errors;
    EXPECT_EQ(KWEP::GameClient::readHighScore(file), 990000);
    std::remove(file.c_str());
}

// A high-score file with nothing in it holds no high score to lose: it is
// named, and the game's high score is saved to it.
TEST(GameClientFiles, AnEmptyHighScoreFileIsNamedAndSavedTo)
{
    const std::string path = TestSupport::tempPath("client_empty_score.cfg");
    for (const char* bytes : {"", "\xEF\xBB\xBF\n \n"}) {
        SCOPED_TRACE(bytes);
        writeFile(path, bytes);
        ::testing::internal::CaptureStderr();
        playWithHighScore("SCORE_FILE == " + path + "\n", 990000);
        const std::string errors = ::testing::internal::GetCapturedStderr();
        EXPECT_TRUE(TestSupport::hasLineStarting(
            errors, "The high-score file \"" + path + "\": is empty; the game starts from the high score 887395"))
            << errors;
        std::string text;
        ASSERT_TRUE(Files::TextFile::load(path, text, "\n"));
        EXPECT_EQ(text, "HIGH_SCORE == 990000\n");
    }
    std::remove(path.c_str());
    std::remove(Files::FileLock::lockPath(path).c_str());
}

// A damaged high-score file of the game's own (nothing but NUL bytes, as a
// power cut leaves it; UTF-16 text or anything else under its name that
// holds no HIGH_SCORE line) is no file named by mistake: a copy is kept
// beside it and the high score is saved over it.
TEST(GameClientFiles, ADamagedHighScoreFileIsCopiedAndSavedOver)
{
    std::string utf16 = "\xFF\xFE";
    for (const char c : std::string("notes of mine\n"))
        utf16 += std::string(1, c) + '\0';
    const struct {
        const char* file;
        std::string bytes;
        const char* damage;
    } cases[] = {
        {"score.cfg", std::string(40, '\0'), "nothing but NUL bytes"},
        {"KWEP_HIGHSCORE.cfg", utf16, "it is UTF-16 text that holds no HIGH_SCORE line"},
        {"KWEP_HIGHSCORE.cfg", "notes of mine\n", "bears the high-score file's name"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.damage);
        TestSupport::TempFolder folder("client_damaged_score");
        const std::string file = folder.file(c.file);
        writeFile(file, c.bytes);
        ::testing::internal::CaptureStderr();
        playWithHighScore("SCORE_FILE == " + file + "\n", 990000);
        const std::string errors = ::testing::internal::GetCapturedStderr();
        EXPECT_NE(errors.find("keeps a copy of the file as \"" + file + ".damaged\""), std::string::npos)
            << errors;
        EXPECT_NE(errors.find(c.damage), std::string::npos) << errors;
        EXPECT_EQ(errors.find("not saved"), std::string::npos) << errors;
        std::ifstream copy(file + ".damaged", std::ios::binary);
        EXPECT_EQ(std::string(std::istreambuf_iterator<char>(copy), std::istreambuf_iterator<char>()), c.bytes);
        std::string text;
        ASSERT_TRUE(Files::TextFile::load(file, text, "\n"));
        EXPECT_EQ(text, "HIGH_SCORE == 990000\n");
    }
}

// A high score written in a near form is read, never lowered, and saved
// back in the game's form with no copy kept: that form says all it did.
TEST(GameClientFiles, ANearFormHighScoreIsReadAndSavedInTheGamesForm)
{
    std::string utf16 = "\xFE\xFF";
    for (const char c : std::string("HIGH_SCORE == 999999\r\n"))
        utf16 += std::string(1, '\0') + c;
    const struct {
        std::string bytes;
        const char* form;
        const char* saved;
    } cases[] = {
        {"high_score = 999999\n", "(\"high_score = 999999\")", "HIGH_SCORE == 999999\n"},
        {"# mine\n  High_Score\t5  \n", "(\"High_Score\\t5\")", "HIGH_SCORE == 990000\n"},
        {utf16, "(UTF-16 text)", "HIGH_SCORE == 999999\n"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.form);
        TestSupport::TempFolder folder("client_near_score");
        const std::string file = folder.file("KWEP_HIGHSCORE.cfg");
        writeFile(file, c.bytes);
        ::testing::internal::CaptureStderr();
        playWithHighScore("SCORE_FILE == " + file + "\n", 990000);
        const std::string errors = ::testing::internal::GetCapturedStderr();
        EXPECT_NE(errors.find(std::string("in another form than the game's ") + c.form), std::string::npos)
            << errors;
        EXPECT_EQ(errors.find("Configuration file"), std::string::npos) << errors;
        std::ifstream saved(file, std::ios::binary);
        EXPECT_EQ(std::string(std::istreambuf_iterator<char>(saved), std::istreambuf_iterator<char>()), c.saved);
        struct stat copy;
        EXPECT_NE(::lstat((file + ".damaged").c_str(), &copy), 0) << "a copy was kept";
    }
}

// A process that must end without its shutdown (the window system went
// away under it) still leaves on disk what the shutdown would.
TEST(GameClientFiles, SaveFilesKeepsWhatTheShutdownWould)
{
    const std::string score = TestSupport::tempPath("client_last_score.cfg");
    const std::string options = TestSupport::tempPath("client_last_options.cfg");
    writeFile(score, "HIGH_SCORE == 887395\n");
    std::remove(options.c_str());
    useConfig("SCORE_FILE == " + score + "\n");
    {
        RecordingClient client;
        TestSupport::FakeRenderController render;
        startClient(client, render);
        *client.getConfig()->getStringPtr(Game::OPTION_OPTIONS_FILE) = options;
        *client.getConfig()->getFloatPtr(Game::OPTION_TILT) = 9.0f;
        client.getClientConfig()->setSaveOnExit(true);
        client.setStarted();
        client.setHighScore(990000);
        client.saveFiles();
        std::string text;
        ASSERT_TRUE(Files::TextFile::load(score, text, "\n"));
        EXPECT_EQ(text, "HIGH_SCORE == 990000\n");
        text.clear();
        ASSERT_TRUE(Files::TextFile::load(options, text, "\n"));
        EXPECT_NE(text.find("--tilt 9\n"), std::string::npos) << text;
        client.getClientConfig()->setSaveOnExit(false);
    }
    for (const std::string& file : {score, options}) {
        const std::size_t slash = file.find_last_of('/');
        std::remove(file.c_str());
        std::remove((file.substr(0, slash + 1) + "." + file.substr(slash + 1) + ".lock").c_str());
    }
}

// Two games in one folder: a high score the other game saved meanwhile is
// never lowered by this one's, which is written only when higher.
TEST(GameClientFiles, AHighScoreSavedByAnotherGameIsNeverLowered)
{
    const std::string path = TestSupport::tempPath("client_shared_score.cfg");
    const std::string config = "SCORE_FILE == " + path + "\n";
    const struct {
        int ours;
        const char* expected;
    } cases[] = {{887395, "HIGH_SCORE == 950000\n"},
                 {940000, "HIGH_SCORE == 950000\n"},
                 {960000, "HIGH_SCORE == 960000\n"}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.ours);
        writeFile(path, "HIGH_SCORE == 887395\n");
        playWithHighScore(config, c.ours, [&] {
            const pid_t other = ::fork();
            if (other == 0)
                ::_exit(KWEP::GameClient::writeHighScore(path, 950000) ? 0 : 1);
            int status = 1;
            ::waitpid(other, &status, 0);
            ASSERT_EQ(status, 0);
        });
        std::string text;
        ASSERT_TRUE(Files::TextFile::load(path, text, "\n"));
        EXPECT_EQ(text, c.expected);
    }
    std::remove(path.c_str());
}

TEST(GameClientFiles, LetterOffsetTokens)
{
    const KWEP::GameClient::Offsets expected = {{"a", 0.5f}, {"b", -1.0f}, {":", 0.25f}, {"c", 0.0f}};
    std::size_t skipped = 0;
    EXPECT_EQ(expected, KWEP::GameClient::parseLetterOffsets("a:0.5 b:-1 \n::0.25 x:1:2 y \t : c:x", &skipped));
    EXPECT_EQ(skipped, 3u); // "x:1:2", "y" and a lone ":"
    const std::string path = writeTestFile("client_offsets.yadj", "a:0.5\n\nb:-1\n::0.25\nx:1:2 y\nc:x\n");
    ::testing::internal::CaptureStderr();
    EXPECT_EQ(expected, KWEP::GameClient::readLetterOffsets(path));
    EXPECT_TRUE(KWEP::GameClient::readLetterOffsets("no_such_file.yadj").empty());
    // Each report names the file first, as its WHERE.
    const std::string errors = ::testing::internal::GetCapturedStderr();
    EXPECT_TRUE(TestSupport::hasLineStarting(errors, "The letter offsets \"" + path + "\": hold 2 pieces"))
        << errors;
    EXPECT_TRUE(TestSupport::hasLineStarting(
        errors, "The letter offsets \"no_such_file.yadj\" (FONT_YADJ_FILE): are missing or empty"))
        << errors;
}

TEST(GameClientFiles, MinimisedWindowKeepsTheSavedSize)
{
    const struct {
        int width, height, savedWidth, savedHeight;
    } cases[] = {{800, 600, 800, 600},
                 {1, 600, 640, 480},
                 {800, 0, 640, 480},
                 {65535, 600, 65535, 600},
                 // a float's 1.0 read as a size, from a window lost before it answered
                 {1065353216, 1065353216, 640, 480}};
    for (const auto& c : cases) {
        SCOPED_TRACE(std::to_string(c.width) + " x " + std::to_string(c.height));
        useConfig("");
        RecordingClient client;
        TestSupport::FakeRenderController render;
        render.view.w = c.width;
        render.view.h = c.height;
        // No menus file: the start-up stops and the shutdown runs at once.
        testing::internal::CaptureStderr();
        startClient(client, render);
        EXPECT_NE(std::string::npos, testing::internal::GetCapturedStderr().find("MENUS_CONFIG_FILE"));
        EXPECT_EQ(1, client.getExitCode());
        EXPECT_EQ(c.savedWidth, *client.getConfig()->getIntPtr(Game::OPTION_WINDOW_WIDTH));
        EXPECT_EQ(c.savedHeight, *client.getConfig()->getIntPtr(Game::OPTION_WINDOW_HEIGHT));
        client.setHighScore(0);
    }
}

TEST(GameClientInput, ProfileSlots)
{
    const struct {
        const char* name;
        std::string others;
        const char* slots;
    } cases[] = {
        {"two files", SHIPPED_SIC + ", " + SHIPPED_SIC, "xxx-x-x"},
        {"doubled commas", ",," + SHIPPED_SIC + ",,", "xxx-x"},
        {"none", "", "xxx"},
    };
    const std::string menus =
        writeTestFile("client_menus.cfg", "MOUSE_ON == yes\nMENU_INPUT_FILE == " + SHIPPED_SIC
                                              + "\nTPAGE_INPUT_FILE == " + SHIPPED_SIC + "\n");
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        const std::string game = writeTestFile(
            "client_game.cfg", "GAME_INPUT_FILE == " + SHIPPED_SIC + "\nOTHER_INPUT_FILES == " + c.others + "\n");
        RecordingClient client;
        *client.getConfig()->getStringPtr(Game::OPTION_MENU_PROFILE) = menus;
        *client.getConfig()->getStringPtr(Game::OPTION_GAME_PROFILE) = game;
        ASSERT_TRUE(client.createMenuInputControllers());
        ASSERT_TRUE(client.createGameInputControllers());
        EXPECT_EQ(c.slots, slots(client));
        // A rebuild reloads slot 3 and replaces the extra controllers.
        Input::InputController* play = client.getGameInputController();
        ASSERT_TRUE(client.createGameInputControllers());
        EXPECT_EQ(c.slots, slots(client));
        EXPECT_EQ(play, client.getGameInputController());
    }
}

namespace {

// A configuration folder with the standard profiles the texts give; a null
// text leaves that profile out.
struct StandardProfiles {
    StandardProfiles(const char* name, const char* menu, const char* game)
        : folder(TestSupport::tempPath(name) + "/")
    {
        std::system(("rm -rf '" + folder + "'; mkdir -p '" + folder + "Input'").c_str());
        if (menu)
            writeFile(folder + "Input/KWEP_MENU_INPUT_STANDARD.cfg", menu);
        if (game)
            writeFile(folder + "Input/KWEP_GAME_INPUT_STANDARD.cfg", game);
        useConfig("CONFIG_DIR == " + folder + "\n");
    }
    ~StandardProfiles() { std::system(("rm -rf '" + folder + "'").c_str()); }
    std::string folder;
};

// The first lines of the file.
std::string firstLines(const std::string& path, int count)
{
    std::ifstream in(path);
    std::string text;
    std::string line;
    for (int n = 0; n < count && std::getline(in, line); ++n)
        text += line + "\n";
    return text;
}

// The file with one line replaced.
std::string withLine(const std::string& path, int number, const std::string& text)
{
    std::ifstream in(path);
    std::string out;
    std::string line;
    for (int n = 1; std::getline(in, line); ++n)
        out += (n == number ? text : line) + "\n";
    return out;
}

} // namespace

// A chosen profile that does not read, itself or a controller file it
// names (missing, empty, no regular file, damaged, cut short), or that
// gives no input that acts, is named with what is wrong, and the standard
// profile plays this run; the option keeps the player's choice.
TEST(GameClientInput, AProfileThatDoesNotReadIsNamedAndTheStandardOnePlays)
{
    const StandardProfiles standard("client_fallback", nullptr,
                                    ("MOUSE_ON == YES\nGAME_INPUT_FILE == " + SHIPPED_SIC + "\n").c_str());
    const std::string folder = TestSupport::tempPath("client_fallback_folder");
    ::mkdir(folder.c_str(), 0700);
    const std::string sic = TestSupport::tempPath("client_chosen.sic");
    const auto naming = [](const std::string& key, const std::string& file) {
        return writeTestFile("client_chosen.cfg", "MOUSE_ON == YES\n" + key + " == " + file + "\n");
    };
    const struct {
        const char* name;
        std::function<std::string()> make; // writes what the case needs, gives the chosen profile
        std::string said;
    } cases[] = {
        {"profile missing", [] { return std::string("no_such_profile.cfg"); },
         "the game input profile \"no_such_profile.cfg\" is missing; the standard profile is used instead"},
        {"profile empty", [] { return writeTestFile("client_chosen.cfg", ""); },
         "client_chosen.cfg\" is empty; the standard profile is used instead"},
        {"controller file missing",
         [&] {
             std::remove(sic.c_str());
             return naming("GAME_INPUT_FILE", sic);
         },
         "client_chosen.cfg\" does not read: its GAME_INPUT_FILE \"" + sic
             + "\" is missing; the standard profile"},
        {"controller file empty",
         [&] {
             writeFile(sic, "");
             return naming("GAME_INPUT_FILE", sic);
         },
         "its GAME_INPUT_FILE \"" + sic + "\" is empty"},
        {"controller file a folder", [&] { return naming("GAME_INPUT_FILE", folder); },
         "its GAME_INPUT_FILE \"" + folder + "\" is not a regular file"},
        {"controller file of other text",
         [&] {
             writeFile(sic, "not a controller\n");
             return naming("GAME_INPUT_FILE", sic);
         },
         "\"" + sic + "\" stops reading at line 1;"},
        {"a bad number on line 31",
         [&] {
             writeFile(sic, withLine(SHIPPED_SIC, 31, "    ActionId: x37"));
             return naming("GAME_INPUT_FILE", sic);
         },
         "\"" + sic + "\" stops reading at line 31;"},
        {"controller file cut short",
         [&] {
             writeFile(sic, firstLines(SHIPPED_SIC, 40));
             return naming("GAME_INPUT_FILE", sic);
         },
         "\"" + sic + "\" ends before the profile does, after line 40;"},
        {"an extra controller file missing",
         [&] {
             std::remove(sic.c_str());
             return writeTestFile("client_chosen.cfg",
                                  "GAME_INPUT_FILE == " + SHIPPED_SIC + "\nOTHER_INPUT_FILES == " + sic + "\n");
         },
         "its OTHER_INPUT_FILES \"" + sic + "\" is missing"},
        {"no input that acts",
         [] { return writeTestFile("client_chosen.cfg", "GAME_INPUT_FILE ==\nMOUSE_ON == YES\n"); },
         "client_chosen.cfg\" gives no input that acts; the standard profile is used instead"},
    };
    Input::InputController shipped(3, nullptr);
    ASSERT_TRUE(KWEP::CreateSicFiles::deser(shipped, SHIPPED_SIC));
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        const std::string chosen = c.make();
        RecordingClient client;
        *client.getConfig()->getStringPtr(Game::OPTION_GAME_PROFILE) = chosen;
        testing::internal::CaptureStderr();
        EXPECT_TRUE(client.createGameInputControllers());
        const std::string errors = testing::internal::GetCapturedStderr();
        EXPECT_NE(errors.find(c.said), std::string::npos) << errors;
        EXPECT_EQ(errors.find("built into the game"), std::string::npos) << errors;
        ASSERT_NE(client.getGameInputController(), nullptr);
        EXPECT_EQ(client.getGameInputController()->getAreas().size(), shipped.getAreas().size());
        EXPECT_NE(client.getGameInputController()->getSwitch(1), nullptr);
        EXPECT_EQ(slots(client), "--x") << "no extra controller of the chosen profile stays";
        EXPECT_EQ(*client.getConfig()->getStringPtr(Game::OPTION_GAME_PROFILE), chosen);
    }
    std::remove(sic.c_str());
    ::rmdir(folder.c_str());
}

// A YES/NO key with another value is taken as NO, and named with its value.
TEST(GameClientInput, AYesNoKeyOfAnotherValueIsNamed)
{
    const std::string profile = writeTestFile("client_maybe.cfg", "MOUSE_ON == maybe\nMENUS_USE_KEYS == YES\n");
    testing::internal::CaptureStderr();
    const KWEP::GameClient::InputConfig config(profile);
    const std::string errors = testing::internal::GetCapturedStderr();
    EXPECT_FALSE(config.isMouseOn());
    EXPECT_TRUE(config.getUseKeys());
    EXPECT_NE(errors.find("client_maybe.cfg\": MOUSE_ON reads \"maybe\", which is neither YES nor NO"),
              std::string::npos)
        << errors;
    EXPECT_EQ(errors.find("MENUS_USE_KEYS"), std::string::npos) << errors;
}

namespace {

std::string sicArea(const char* name, int id, int left)
{
    return std::string("ScreenArea\n  Name: ") + name + "\n  ID: " + std::to_string(id)
         + "\n  LeftOffsetPercent: " + std::to_string(left)
         + "\n  TopOffsetPercent: 0\n  WidthPercent: 50\n  HeightPercent: 100\n  AreaColor: 0\n"
           "  HighlightFlags: 1\n  HighlightColor: 0\n  IconId: 0\n";
}

// A switch on the space bar in the area that raises the action when pressed.
std::string sicKeySwitch(int area, int action, const char* text)
{
    std::string sw = "Switch\n  ScreenAreaId: " + std::to_string(area)
                   + "\nTriggerType: KEY\n  Key: 32\n  KeyMods: 0\n  FirstPress: 0\n  RepeatPress: 0\n"
                     "  HoldDelay: 0\n  RepeatHold: 0\n";
    for (const char* when : {"PressActionId", "ReleaseActionId", "HoldPressActionId", "HoldReleaseActionId"}) {
        const bool press = std::string(when) == "PressActionId";
        sw += std::string("  ") + when + "\n    ActionId: " + std::to_string(press ? action : 0)
            + "\n    ActionString: " + (press ? text : "<EMPTY>") + "\n";
    }
    return sw;
}

} // namespace

// The menus answer the keys when the profile lets them, and otherwise only
// the menu actions the menu controller's switches raise: with the mouse off
// the controller never leaves the area it starts in (ANYWHERE) but by a
// switch that leads to another by name, and the player must be able both to
// move the band and to choose, on the menu pages and on the text pages. A
// profile that falls short is named.
TEST(GameClientInput, AMenuProfileActsOnlyThroughWhatReachesTheMenus)
{
    const std::string areas =
        "InputControllerId: 1\nNumAreas: 2\n" + sicArea("ANYWHERE", 13, 0) + sicArea("Middle", 16, 50);
    const std::string workInMiddle =
        sicKeySwitch(16, EVT::EVENT_MENU_SELECT, "<EMPTY>") + sicKeySwitch(16, EVT::EVENT_MENU_DOWN, "<EMPTY>");
    const std::string workHere =
        sicKeySwitch(13, EVT::EVENT_MENU_SELECT, "<EMPTY>") + sicKeySwitch(13, EVT::EVENT_MENU_UP, "<EMPTY>");
    const struct {
        const char* name;
        const char* mouse;
        const char* keys;
        std::string switches;
        bool acts;
        bool textPages = true; // the text pages have the same controller
    } cases[] = {
        {"only in an area the pointer must reach", "maybe", "7", "NumSwitches: 2\n" + workInMiddle, false},
        {"the pointer reaches it", "YES", "NO", "NumSwitches: 2\n" + workInMiddle, true},
        {"a switch leads there", "NO", "NO",
         "NumSwitches: 3\n" + sicKeySwitch(13, EVT::EVENT_GOTO_AREA, "Middle") + workInMiddle, true},
        {"a switch leads nowhere that acts", "NO", "NO",
         "NumSwitches: 2\n" + sicKeySwitch(13, EVT::EVENT_GOTO_AREA, "Middle")
             + sicKeySwitch(13, EVT::EVENT_GOTO_AREA, "ANYWHERE"),
         false},
        {"in the starting area", "NO", "NO", "NumSwitches: 2\n" + workHere, true},
        {"only play actions", "NO", "NO",
         "NumSwitches: 2\n" + sicKeySwitch(13, EVT::EVENT_GRAB, "FREE")
             + sicKeySwitch(13, EVT::EVENT_RELEASE, "<EMPTY>"),
         false},
        {"moves but never chooses", "YES", "NO",
         "NumSwitches: 2\n" + sicKeySwitch(13, EVT::EVENT_MENU_DOWN, "<EMPTY>")
             + sicKeySwitch(16, EVT::EVENT_MENU_UP, "<EMPTY>"),
         false},
        {"chooses but never moves", "YES", "NO",
         "NumSwitches: 1\n" + sicKeySwitch(13, EVT::EVENT_MENU_SELECT, "<EMPTY>"), false},
        {"the keys work the menus", "NO", "YES", "NumSwitches: 1\n" + sicKeySwitch(13, EVT::EVENT_GRAB, "FREE"),
         true},
        {"no way off a text page", "NO", "NO", "NumSwitches: 2\n" + workHere, false, false},
    };
    const StandardProfiles standard("client_reach_standard", "MOUSE_ON == YES\nMENUS_USE_KEYS == YES\n", nullptr);
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        const std::string sic = writeTestFile("client_reach.sic", areas + c.switches);
        const std::string profile =
            writeTestFile("client_reach.cfg", std::string("MOUSE_ON == ") + c.mouse
                                                  + "\nMENUS_USE_KEYS == " + c.keys + "\nMENU_INPUT_FILE == " + sic
                                                  + (c.textPages ? "\nTPAGE_INPUT_FILE == " + sic : "") + "\n");
        RecordingClient client;
        *client.getConfig()->getStringPtr(Game::OPTION_MENU_PROFILE) = profile;
        testing::internal::CaptureStderr();
        EXPECT_TRUE(client.createMenuInputControllers());
        const std::string errors = testing::internal::GetCapturedStderr();
        EXPECT_EQ(errors.find("client_reach.cfg\" gives no input that acts") == std::string::npos, c.acts)
            << errors;
    }
}

// The menu side falls back the same way, and names the controller file with
// the profile and the key that name it.
TEST(GameClientInput, AMenuControllerFileThatDoesNotReadIsNamedWithItsProfileAndKey)
{
    const StandardProfiles standard("client_menu_fallback", "MOUSE_ON == YES\nMENUS_USE_KEYS == YES\n", nullptr);
    const std::string profile =
        writeTestFile("client_names_sic.cfg", "MOUSE_ON == YES\nMENU_INPUT_FILE == /dev/null\n");
    RecordingClient client;
    *client.getConfig()->getStringPtr(Game::OPTION_MENU_PROFILE) = profile;
    testing::internal::CaptureStderr();
    EXPECT_TRUE(client.createMenuInputControllers());
    const std::string errors = testing::internal::GetCapturedStderr();
    EXPECT_NE(errors.find("the menu input profile \"" + profile
                          + "\" does not read: its MENU_INPUT_FILE \"/dev/null\" "
                            "is not a regular file"),
              std::string::npos)
        << errors;
    EXPECT_NE(errors.find("the standard profile is used instead"), std::string::npos) << errors;
    EXPECT_EQ(client.getMenuInputController(), nullptr) << "the standard profile here names no menu controller";
}

// A standard profile that gives no input that acts is named, and the
// profile built into the game stands in: the player can still act.
TEST(GameClientInput, ADeadStandardProfileGivesWayToTheBuiltInOne)
{
    const std::string chosen = writeTestFile("client_dead_chosen.cfg", "MOUSE_ON == YES\n");
    const std::string gone = TestSupport::tempPath("client_gone.sic");
    const std::string namesGone =
        "MOUSE_ON == YES\nMENU_INPUT_FILE == " + gone + "\nGAME_INPUT_FILE == " + gone + "\n";
    const struct {
        const char* name;
        const char* standard; // null: no standard profile
        std::string said;
    } deaths[] = {
        {"keys misspelt", "MOUSE_ON == YES\nMENU_INPUT_FIL == cut.sic\n", "\" gives no input that acts"},
        {"its controller file missing", namesGone.c_str(), "its MENU_INPUT_FILE \"" + gone + "\" is missing"},
        {"missing", nullptr, "\" is missing"},
    };
    for (const auto& death : deaths)
        for (const std::string& first : {std::string(), chosen}) {
            SCOPED_TRACE(std::string(death.name)
                         + (first.empty() ? ", the standard profile chosen" : ", a dead profile chosen"));
            const StandardProfiles standard("client_dead_standard", death.standard, death.standard);
            const std::string& folder = standard.folder;
            RecordingClient client;
            for (int key : {Game::OPTION_MENU_PROFILE, Game::OPTION_GAME_PROFILE})
                if (!first.empty())
                    *client.getConfig()->getStringPtr(key) = first;
            testing::internal::CaptureStderr();
            ASSERT_TRUE(client.createMenuInputControllers());
            ASSERT_TRUE(client.createGameInputControllers());
            const std::string errors = testing::internal::GetCapturedStderr();
            for (const char* what : {"menu", "game"})
                EXPECT_NE(
                    errors.find(std::string("the standard ") + what + " input profile \"" + folder + "Input/"),
                    std::string::npos)
                    << errors;
            EXPECT_NE(errors.find(death.said + "; the profile built into the game is used instead"),
                      std::string::npos)
                << errors;
            for (const Input::InputController* built :
                 {client.getMenuInputController(), client.getTPageInputController(),
                  client.getGameInputController()}) {
                ASSERT_NE(built, nullptr);
                EXPECT_NE(built->getSwitch(1), nullptr);
            }
            EXPECT_EQ(*client.getConfig()->getStringPtr(Game::OPTION_GAME_PROFILE),
                      first.empty() ? folder + "Input/KWEP_GAME_INPUT_STANDARD.cfg" : first)
                << "the option keeps the player's choice";
        }
}

// The menus are made again each time they show; a help page whose file
// gives no text is named once a run, with its file and why.
TEST(GameClientInput, AHelpPageWithoutItsTextIsNamedOnceARun)
{
    const std::string help = TestSupport::tempPath("client_gone_help.txt");
    std::remove(help.c_str());
    const std::string menus = writeTestFile(
        "client_help_menus.cfg", "PAGE_MAIN_HELP_TITLE == HOW TO PLAY\nMAIN_HELP_FILE == " + help + "\n");
    useConfig("MENUS_CONFIG_FILE == " + menus + "\n");
    RecordingClient client;
    testing::internal::CaptureStderr();
    for (bool paused : {false, true, false})
        client.KWEP::GameClient::createMenus(paused);
    const std::string errors = testing::internal::GetCapturedStderr();
    const std::string named =
        "The text file \"" + help + "\": the menu page \"HOW TO PLAY\" has no text: it is missing";
    EXPECT_NE(errors.find(named), std::string::npos) << errors;
    EXPECT_EQ(errors.find(named, errors.find(named) + 1), std::string::npos) << errors;
}

// The menus drive the controllers of slots 1 and 2: a menu profile chosen
// while they are shown is read once they are gone, so they never hold a
// deleted controller; without menus it is read at once.
TEST(GameClientInput, MenuProfileChosenInTheMenusWaitsForThemToGo)
{
    useConfig("");
    const std::string full =
        writeTestFile("client_menus_full.cfg",
                      "MENU_INPUT_FILE == " + SHIPPED_SIC + "\nTPAGE_INPUT_FILE == " + SHIPPED_SIC + "\n");
    const std::string noMenu = writeTestFile("client_menus_nomenu.cfg",
                                             "MENUS_USE_KEYS == YES\nTPAGE_INPUT_FILE == " + SHIPPED_SIC + "\n");
    RecordingClient client;
    std::string& profile = *client.getConfig()->getStringPtr(Game::OPTION_MENU_PROFILE);
    EVT::Event_ConfigChange change(EVT::EVENT_CONFIGCHANGE, Game::OPTION_MENU_PROFILE);
    profile = full;
    client.handleEvent(&change);
    ASSERT_NE(nullptr, client.getMenuInputController());
    profile = noMenu;
    client.handleEvent(&change);
    EXPECT_EQ(nullptr, client.getMenuInputController());

    profile = full;
    client.handleEvent(&change);
    Input::InputController* shown = client.getMenuInputController();
    client.KWEP::GameClient::createMenus(false);
    EXPECT_TRUE(shown->isActive());
    profile = noMenu;
    client.handleEvent(&change);
    EXPECT_EQ(shown, client.getMenuInputController());
    EXPECT_TRUE(shown->isActive());
    client.KWEP::GameClient::createMenus(false);
    EXPECT_EQ(nullptr, client.getMenuInputController());
    EXPECT_NE(nullptr, client.getTPageInputController());
}

// The data the game client ships: the splash picture equals what the code
// draws, the phrase rules expand, and the main configuration defines every
// key once.
#include <map>
#include <sstream>
#include <vector>

#include <gtest/gtest.h>

#include "client/CarrotRecord.h"
#include "client/SplashPicture.h"
#include "core/Info.h"
#include "core/Spurt.h"
#include "core/TGA.h"
#include "core/TextFile.h"

namespace {

const std::string SOURCE = FRELMORY_SOURCE_DIR;

} // namespace

TEST(ShippedClientData, SplashEqualsTheDrawing)
{
    unsigned int width = 0, height = 0, bits = 0;
    unsigned char* data = nullptr;
    ASSERT_TRUE(Media::TGA::loadFromFile((SOURCE + "/data/Textures/KWEP_SPLASH.tga").c_str(), &width, &height,
                                         &bits, &data))
        << "rewrite it with the splash-file target";
    const std::vector<unsigned char> shipped(data, data + width * height * bits / 8);
    delete[] data;
    EXPECT_EQ(512u, width);
    EXPECT_EQ(384u, height);
    EXPECT_EQ(24u, bits);
    EXPECT_TRUE(shipped == KWEP::SplashPicture().pixels()) << "rewrite it with the splash-file target";
}

TEST(ShippedClientData, EveryPhraseRuleOfTheGameExpands)
{
    CFG::Info config(SOURCE + "/KWEP.cfg", nullptr);
    Stuff::Spurt spurt(nullptr);
    std::string error;
    ASSERT_TRUE(spurt.parse(SOURCE + "/" + config.get("STORY_SPG"), error)) << error;
    std::vector<std::string> rules;
    for (const char* key :
         {"STORY_START_RULE", "WON_GAME_RULE", "LOST_GAME_RULE", "CARROT_BANG_RULE", "GO_ON_RULE"})
        rules.push_back(config.get(key));
    // The lost game's words for each thing the carrot can have done.
    for (int outcome = KWEP::CarrotRecord::UNTAKEN; outcome < KWEP::CarrotRecord::OUTCOME_COUNT; ++outcome)
        rules.push_back(config.get("LOST_GAME_RULE")
                        + KWEP::CarrotRecord::suffix(static_cast<KWEP::CarrotRecord::Outcome>(outcome)));
    for (const std::string& rule : rules) {
        SCOPED_TRACE(rule);
        for (int draw = 0; draw < 20; ++draw) {
            std::string text;
            EXPECT_TRUE(spurt.get(text, rule));
            EXPECT_FALSE(text.empty());
            // The pages treat bracketed words as layout commands.
            EXPECT_EQ(std::string::npos, text.find_first_of("<>"));
        }
    }
}

// The shipped words, whole: every outcome of a lost game ends in the advice
// for the play profile's kind of input, and the pages say how to go on in
// that input's words. Each profile's PHRASE_VARIANT picks its column.
TEST(ShippedClientData, AdviceAndTheWayOnSpeakToEachInput)
{
    CFG::Info config(SOURCE + "/KWEP.cfg", nullptr);
    Stuff::Spurt spurt(nullptr);
    std::string error;
    ASSERT_TRUE(spurt.parse(SOURCE + "/" + config.get("STORY_SPG"), error)) << error;
    const auto letterOf = [](const char* profile) {
        const std::string letter =
            CFG::Info(SOURCE + "/data/Config/Input/" + profile, nullptr).get("PHRASE_VARIANT");
        return letter.empty() ? ' ' : letter[0];
    };
    // Keys and mouse, one switch (and a joypad's button 1), switch and pointer, head tracker.
    const std::vector<char> letters = {
        letterOf("KWEP_GAME_INPUT_STANDARD.cfg"), letterOf("KWEP_GAME_INPUT_ONESWITCH.cfg"),
        letterOf("KWEP_GAME_INPUT_SWITCHPOINTER.cfg"), letterOf("KWEP_GAME_INPUT_HEADTRACKER.cfg")};
    EXPECT_EQ(letters, (std::vector<char>{' ', 's', 'p', 'h'}));
    typedef KWEP::CarrotRecord R;
    const struct {
        std::string rule;
        std::vector<std::string> words; // per input, in the order above
    } cases[] = {
        {config.get("LOST_GAME_RULE") + R::suffix(R::UNTAKEN),
         {"put the pointer on the carrot and hold the left button down to take it.",
          "press the switch as the swing brings the carrot's leaves to the middle of the view, and hold it.",
          "put the pointer on the carrot and press the switch to take it.",
          "rest the pointer on the carrot for a moment to take it."}},
        {config.get("LOST_GAME_RULE") + R::suffix(R::HELD),
         {"swing it towards the snowman and let go of the button.",
          "let go of the switch as the carrot swings up past hanging straight below the hand.",
          "move the pointer towards the snowman and let go of the switch.",
          "carry it over the snowman and move off the top of the screen to let go."}},
        {config.get("LOST_GAME_RULE") + R::suffix(R::LATE),
         {"let go sooner, before the clock at the top right runs out.",
          "take the carrot on the swing's first turn and let go as it swings up.",
          "take the carrot sooner, and let go of the switch before the clock runs out.",
          "take the carrot sooner and carry it straight over the snowman."}},
        {config.get("LOST_GAME_RULE") + R::suffix(R::HIT),
         {"swing faster and let go as the carrot moves towards the snowman.",
          "let go just as the carrot swings through hanging straight below the hand: it then flies fastest.",
          "move the pointer faster towards the snowman as you let go.",
          "carry it higher over the snowman before you let it drop."}},
        // One switch: a release before the carrot hangs straight drops it short, and
        // so does one well after; between them the later the release, the further
        // the carrot flies (scripts/release-timing).
        {config.get("LOST_GAME_RULE") + R::suffix(R::WIDE),
         {"a gentler swing keeps the carrot on the snowman.",
          "let go a little sooner, as the carrot hangs straight below the hand.",
          "move the pointer a little slower as you let go.",
          "carry it right over the snowman's head before you drop it."}},
        {config.get("LOST_GAME_RULE") + R::suffix(R::SHORT),
         {"swing faster, and let go while the carrot moves towards the snowman.",
          "let go a little sooner, as the carrot hangs straight below the hand.",
          "move the pointer faster towards the snowman as you let go.",
          "carry it all the way over the snowman before you let it drop."}},
        {config.get("LOST_GAME_RULE") + R::suffix(R::SHORT_EARLY),
         {"swing faster, and let go while the carrot moves towards the snowman.",
          "let go a little later, as the carrot hangs straight below the hand.",
          "move the pointer faster towards the snowman as you let go.",
          "carry it all the way over the snowman before you let it drop."}},
        {config.get("GO_ON_RULE"),
         {"press a key or click to go on.", "press the switch to go on.", "press the switch to go on.",
          "move the pointer a good way across the screen to go on."}},
    };
    for (const auto& c : cases) {
        for (std::size_t input = 0; input < letters.size(); ++input) {
            SCOPED_TRACE(c.rule + " for input " + std::to_string(input));
            // Every opening of the outcome leads to the same advice.
            for (int draw = 0; draw < 20; ++draw) {
                std::string text;
                ASSERT_TRUE(spurt.expand(text, c.rule + "/&", letters[input]));
                const std::string& words = c.words[input];
                ASSERT_GE(text.size(), words.size());
                EXPECT_EQ(text.substr(text.size() - words.size()), words);
            }
        }
    }
}

TEST(ShippedClientData, MainConfigurationDefinesEachKeyOnceAndNamesShippedFiles)
{
    std::string text;
    ASSERT_TRUE(Files::TextFile::load(SOURCE + "/KWEP.cfg", text, "\n"));
    std::map<std::string, int> seen;
    std::istringstream lines(text);
    bool quoted = false;
    for (std::string line; std::getline(lines, line);) {
        const std::string::size_type separator = line.find(" == ");
        if (!quoted && !line.empty() && line[0] != '#' && separator != std::string::npos)
            ++seen[line.substr(0, separator)];
        // A quoted value that stays open runs over the following lines.
        if (!line.empty() && line[0] != '#')
            for (char c : line)
                quoted = c == '"' ? !quoted : quoted;
    }
    for (const auto& key : seen)
        EXPECT_EQ(1, key.second) << key.first;
    CFG::Info config(SOURCE + "/KWEP.cfg", nullptr);
    for (const char* key : {"SPLASH_SCREEN", "STORY_SPG", "FONT_YADJ_FILE", "SOUNDS_CONFIG_FILE",
                            "MENUS_CONFIG_FILE", "LEVEL_FILE"}) {
        SCOPED_TRACE(key);
        EXPECT_EQ(Files::TextFile::whyUnusable(SOURCE + "/" + config.get(key)), "");
    }
    EXPECT_EQ(Files::TextFile::whyUnusable(SOURCE + "/" + config.get("MODELS_DIR") + "/Font_" + config.get("FONT")
                                           + ".dmf"),
              "");
    EXPECT_EQ("KWEP_HIGHSCORE.cfg", config.get("SCORE_FILE"));
}

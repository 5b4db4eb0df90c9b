/*
 * Tests of I_Config's option registry. The constructor registers each option key with a type and a
 * default. Typed getters return a pointer into the stored value, or null when the key is
 * registered under another type. Writes through those pointers persist. Speed keys hold small
 * zeroed arrays. The static getDebugFlags overloads turn '+'-joined flag names into a bit mask and
 * back. A local subclass provides initialise so the config can be built.
 */
#include "shell/I_Config.h"

#include "shell/OptionKey.h"

#include <gtest/gtest.h>

#include <new>
#include <string>

namespace {

// Its initialise only sets the status to false and returns it, so a test can see the status change
// from the constructor's true.
class TestConfig : public Game::I_Config {
public:
    bool initialise(int*, char**) override
    {
        setStatus(false);
        return getStatus();
    }
};

TEST(I_Config, RegistersEveryKeyWithItsTypeAndDefault)
{
    TestConfig config;
    EXPECT_TRUE(config.getStatus());

    // Each table pairs a key with the default the constructor must register; the key is streamed
    // on failure to name the entry.
    const struct {
        int key;
        int value;
    } ints[] = {{Game::OPTION_DEBUG_FLAGS, 14},
                {Game::OPTION_WINDOW_WIDTH, 640},
                {Game::OPTION_WINDOW_HEIGHT, 480},
                {Game::OPTION_AUTO_PAUSE, 0}};
    for (const auto& c : ints) {
        // ASSERT stops the case before the following line would dereference a null pointer.
        ASSERT_NE(config.getIntPtr(c.key), nullptr) << c.key;
        EXPECT_EQ(*config.getIntPtr(c.key), c.value) << c.key;
    }
    const struct {
        int key;
        bool value;
    } bools[] = {
        {Game::OPTION_VSYNC, true},       {Game::OPTION_UNUSED, false},    {Game::OPTION_SHOW_FRAME_RATE, false},
        {Game::OPTION_FULLSCREEN, false}, {Game::OPTION_REVERSE_Y, false}, {Game::OPTION_MUSIC_ON, true},
        {Game::OPTION_EFFECTS_ON, true}};
    for (const auto& c : bools) {
        ASSERT_NE(config.getBoolPtr(c.key), nullptr) << c.key;
        EXPECT_EQ(*config.getBoolPtr(c.key), c.value) << c.key;
    }
    const struct {
        int key;
        float value;
    } floats[] = {{Game::OPTION_MENU_FOV, 33.0f},
                  {Game::OPTION_PLAY_FOV, 33.0f},
                  {Game::OPTION_NEAR_PLANE, 1.0f},
                  {Game::OPTION_FAR_PLANE, 50000.0f}};
    for (const auto& c : floats) {
        ASSERT_NE(config.getFloatPtr(c.key), nullptr) << c.key;
        EXPECT_EQ(*config.getFloatPtr(c.key), c.value) << c.key;
    }
    ASSERT_NE(config.getULongPtr(Game::OPTION_CLEAR_COLOUR), nullptr);
    EXPECT_EQ(*config.getULongPtr(Game::OPTION_CLEAR_COLOUR), 0ul);
    ASSERT_NE(config.getUIntPtr(Game::OPTION_MUSIC_VOLUME), nullptr);
    EXPECT_EQ(*config.getUIntPtr(Game::OPTION_MUSIC_VOLUME), 80u);
    ASSERT_NE(config.getUIntPtr(Game::OPTION_EFFECTS_VOLUME), nullptr);
    EXPECT_EQ(*config.getUIntPtr(Game::OPTION_EFFECTS_VOLUME), 100u);
    for (int key : {Game::OPTION_OPTIONS_FILE, Game::OPTION_MENU_PROFILE, Game::OPTION_GAME_PROFILE}) {
        ASSERT_NE(config.getStringPtr(key), nullptr) << key;
        EXPECT_EQ(*config.getStringPtr(key), "") << key;
    }
    // A key asked for under a type it was not registered with yields null, not a converted value.
    EXPECT_EQ(config.getBoolPtr(Game::OPTION_CLEAR_COLOUR), nullptr);
    EXPECT_EQ(config.getIntPtr(Game::OPTION_SENSITIVITY), nullptr);

    // Both the return value and getStatus report the false that initialise stored.
    EXPECT_FALSE(config.initialise(nullptr, nullptr));
    EXPECT_FALSE(config.getStatus());
}

TEST(I_Config, SpeedTablesStartAtZero)
{
    // Filled with garbage first, so zeros are the constructor's doing.
    alignas(TestConfig) unsigned char storage[sizeof(TestConfig)];
    // 0x7f fills every byte, so any zero read afterwards was written by the constructor and not
    // left over by the stack.
    for (unsigned char& byte : storage)
        byte = 0x7f;
    // Placement new into the filled storage. There is no delete, so the destructor is called
    // explicitly at the end.
    TestConfig* config = new (storage) TestConfig;
    // The direction speed has three entries; the other speed keys are checked for two.
    EXPECT_EQ(config->getFloatPtr(Game::OPTION_DIRECTION_SPEED)[0], 0.0f);
    EXPECT_EQ(config->getFloatPtr(Game::OPTION_DIRECTION_SPEED)[1], 0.0f);
    EXPECT_EQ(config->getFloatPtr(Game::OPTION_DIRECTION_SPEED)[2], 0.0f);
    for (int key : {Game::OPTION_ROLL_SPEED, Game::OPTION_SIDE_SPEED, Game::OPTION_UP_SPEED,
                    Game::OPTION_YAW_SPEED, Game::OPTION_PITCH_SPEED}) {
        ASSERT_NE(config->getFloatPtr(key), nullptr) << key;
        EXPECT_EQ(config->getFloatPtr(key)[0], 0.0f) << key;
        EXPECT_EQ(config->getFloatPtr(key)[1], 0.0f) << key;
    }
    config->~TestConfig();
}

TEST(I_Config, WritesThroughKeyPointersAreSeenByLaterReads)
{
    TestConfig config;
    *config.getFloatPtr(Game::OPTION_PLAY_FOV) = 45.5f;
    *config.getStringPtr(Game::OPTION_MENU_PROFILE) = "menu.cfg";
    // Writes element 1 of the yaw table; pitch's element 0 still reading zero shows the two tables
    // do not share storage.
    config.getFloatPtr(Game::OPTION_YAW_SPEED)[1] = 0.25f;
    EXPECT_EQ(*config.getFloatPtr(Game::OPTION_PLAY_FOV), 45.5f);
    EXPECT_EQ(*config.getStringPtr(Game::OPTION_MENU_PROFILE), "menu.cfg");
    EXPECT_EQ(config.getFloatPtr(Game::OPTION_YAW_SPEED)[1], 0.25f);
    EXPECT_EQ(config.getFloatPtr(Game::OPTION_PITCH_SPEED)[0], 0.0f);
}

// Names add their bits: "ERROR+DEBUG" is 8 + 1 = 9, in either order. Empty pieces between '+'
// signs are skipped, so "+WARN++INFO+" gives 6. Lower case or surrounding spaces match nothing and
// give 0. An unknown word such as BOGUS is dropped while the known ERROR still counts 8.
TEST(I_Config, DebugFlagsFromText)
{
    const struct {
        const char* text;
        int flags;
    } cases[] = {
        {"", 0},
        {"NONE", 0},
        {"NONE+ERROR", 8},
        {"ERROR+DEBUG", 9},
        {"DEBUG+ERROR", 9},
        {"+WARN++INFO+", 6},
        {"STACK", 16},
        {"ALL", 0xffff},
        {"error", 0},
        {"ERROR + WARN", 0},
        {"ERROR+BOGUS", 8},
    };
    for (const auto& c : cases)
        EXPECT_EQ(Game::I_Config::getDebugFlags(std::string(c.text)), c.flags) << c.text;
}

// Names come out in a fixed order however the bits were set, so 9 gives "ERROR+DEBUG". Bit 0x20
// has no name and gives empty text. 0xffff prints the five names rather than "ALL".
TEST(I_Config, DebugFlagsToText)
{
    const struct {
        int flags;
        const char* text;
    } cases[] = {
        {0, ""},       {9, "ERROR+DEBUG"}, {14, "ERROR+WARN+INFO"},
        {16, "STACK"}, {0x20, ""},         {0xffff, "ERROR+WARN+INFO+DEBUG+STACK"},
    };
    for (const auto& c : cases)
        EXPECT_EQ(Game::I_Config::getDebugFlags(c.flags), c.text) << c.flags;
}

} // namespace

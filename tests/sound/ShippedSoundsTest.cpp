// The shipped sounds are exactly what make-sounds writes now, the shipped
// configuration names only those, and every sound the game raises by name
// plays from a record of it.

#include "RecordingController.h"
#include "TestGame.h"
#include "core/EventBus.h"
#include "core/EventIds.h"
#include "core/Event_Sound.h"
#include "core/Info.h"
#include "sound/SoundManager.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <regex>
#include <set>
#include <string>
#include <unistd.h>

namespace fs = std::filesystem;

namespace {

// The sound files the game ships; the file tests below compare this folder with a freshly
// generated one and with the configuration.
const fs::path SHIPPED = fs::path(FRELMORY_SOURCE_DIR) / "data" / "Sounds";

// Binary mode keeps every byte as written, so the comparisons at the call sites are exact.
std::string readBytes(const fs::path& path)
{
    std::ifstream in(path, std::ios::binary);
    return std::string(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
}

// Only bare file names go into the set, so two folders compare equal when they hold the same names
// in any order; a folder that does not exist makes directory_iterator throw and fails the test.
std::set<std::string> namesIn(const fs::path& folder)
{
    std::set<std::string> names;
    for (const fs::directory_entry& entry : fs::directory_iterator(folder))
        names.insert(entry.path().filename().string());
    return names;
}

TEST(ShippedSounds, EqualWhatMakeSoundsWrites)
{
    // The process id keeps this folder apart from one that another run of this test might be
    // writing at the same time.
    const fs::path fresh = fs::temp_directory_path() / ("frelmory_sounds_" + std::to_string(::getpid()));
    const std::string command = std::string(MAKE_SOUNDS) + " " + fresh.string();
    // The generator takes the folder as its only argument; a non-zero exit stops the test here,
    // before any comparison.
    ASSERT_EQ(std::system(command.c_str()), 0) << command;
    const std::set<std::string> names = namesIn(fresh);
    // Names are compared first, so a file added or removed on one side shows up as its own
    // failure.
    EXPECT_EQ(names, namesIn(SHIPPED)) << "run the sound-files target to update data/Sounds";
    std::uintmax_t total = 0;
    for (const std::string& name : names) {
        // Compared with == inside EXPECT_TRUE, so a mismatch reports the file's name rather than
        // the full contents of both files.
        EXPECT_TRUE(readBytes(fresh / name) == readBytes(SHIPPED / name))
            << name << " differs: run the sound-files target to update data/Sounds";
        total += fs::file_size(fresh / name);
    }
    // The generated files must stay under 2 MiB in total, that is 2,097,152 bytes.
    EXPECT_LT(total, 2u * 1024 * 1024);
    fs::remove_all(fresh);
}

TEST(ShippedSounds, TheConfigurationNamesEveryShippedFile)
{
    CFG::Info info(std::string(FRELMORY_SOURCE_DIR) + "/data/Config/KWEP_SOUNDS.cfg", nullptr);
    const std::string files = info.get("SOUND_FILES");
    // SOUND_FILES holds items of the form NAME:file, so a shipped file counts as named when its
    // name appears right after a colon.
    for (const std::string& name : namesIn(SHIPPED))
        EXPECT_NE(files.find(":" + name), std::string::npos) << name;
    // The trailing slash matters: the manager puts the folder in front of each file name exactly
    // as written.
    EXPECT_EQ(info.get("SOUND_DIR"), "data/Sounds/");
    CFG::Info main(std::string(FRELMORY_SOURCE_DIR) + "/KWEP.cfg", nullptr);
    // The main configuration must point at this same file, relative to the source folder.
    EXPECT_EQ(main.get("SOUNDS_CONFIG_FILE"), "data/Config/KWEP_SOUNDS.cfg");
}

// The sound names the game's code raises: the literal names of sound events
// and of the music the sound manager switches to. Any other way of raising a
// sound fails the test, since its name would go unchecked.
std::set<std::string> raisedNames()
{
    // Group 1 catches the upper-case name in three forms: raiseSound("GRAB", an Event_Sound built
    // with EVT::EVENT_SOUND and a literal name, and a constant such as const char* const
    // GAME_MUSIC = "GAME_MUSIC".
    const std::regex literal(
        R"re((?:raiseSound\(|Event_Sound \w+\(EVT::EVENT_SOUND, |const char\* const \w+_MUSIC = )"([A-Z0-9_]+)")re");
    // Matches every raise whatever its argument, so a file with more raises than literal names has
    // a raise whose name is computed.
    const std::regex anyRaise(R"(raiseSound\(|Event_Sound \w+\()");
    std::set<std::string> names;
    const fs::path root(FRELMORY_SOURCE_DIR);
    // directory_iterator does not descend, so only the files directly inside these folders are
    // read.
    for (const char* folder : {"client", "core", "input", "menu", "physics", "render", "shell", "sound", "world"})
        for (const fs::directory_entry& entry : fs::directory_iterator(root / folder)) {
            const std::string text = readBytes(entry.path());
            const auto literals =
                std::distance(std::sregex_iterator(text.begin(), text.end(), literal), std::sregex_iterator());
            auto raises =
                std::distance(std::sregex_iterator(text.begin(), text.end(), anyRaise), std::sregex_iterator());
            // The helper's own definition and the sound event's class raise none.
            for (const char* own : {"inline void raiseSound(", "Event_Sound sound(EVT::EVENT_SOUND, name"})
                raises -= text.find(own) != std::string::npos;
            EXPECT_LE(raises, literals) << entry.path() << " raises a sound whose name is not a literal";
            for (auto found = std::sregex_iterator(text.begin(), text.end(), literal);
                 found != std::sregex_iterator(); ++found)
                names.insert((*found)[1]);
        }
    return names;
}

TEST(ShippedSounds, EveryNameTheGameRaisesPlaysFromARecord)
{
    const std::set<std::string> names = raisedNames();
    // These names must turn up, which shows that the patterns still match the way the game writes
    // its raises.
    for (const char* known : {"SNOWMAN_SMASH", "CARROT_SMASH", "WIN_SONG", "TITLE_MUSIC", "GAME_MUSIC"})
        EXPECT_EQ(names.count(known), 1u) << known << " is not found where the game raises it";
    TestSupport::TestGame game;
    SoundTest::RecordingController controller;
    testing::internal::CaptureStderr();
    // Standard error is captured from here, so the end of the test can require that the manager
    // reported nothing while reading the shipped file and playing every name.
    KWEP::SoundManager manager(&controller, std::string(FRELMORY_SOURCE_DIR) + "/data/Config/KWEP_SOUNDS.cfg");
    for (const std::string& name : names) {
        // The log is cleared for each name, so the play count below belongs to that name alone and
        // not to the title music started with the manager.
        controller.log.clear();
        // The play flag is set and the volume left at 0, so the record's own volume applies.
        EVT::Event_Sound sound(EVT::EVENT_SOUND, name, true, 0, 0);
        EVT::EventBus::instance()->raiseEvent(&sound, false);
        EXPECT_EQ(controller.calls("play").size(), 1u) << name << " has no record in KWEP_SOUNDS.cfg";
    }
    const std::string reports = testing::internal::GetCapturedStderr();
    EXPECT_EQ(reports, "");
}

} // namespace

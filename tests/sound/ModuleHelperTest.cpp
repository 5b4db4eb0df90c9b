// The module helper's watch: a stall is judged by the processor time the
// helper received, never by the wall clock. This program sits beside a
// stand-in helper (SlowModuleRender.cpp) under the real helper's name, so
// the modules it loads render through the stand-in, which misbehaves as a
// module's name asks.

#include "CaseName.h"
#include "TempFile.h"
#include "TrackerModules.h"
#include "sound/MODFile.h"
#include "sound/ModuleScan.h"
#include "sound/RenderProcess.h"

#include <gtest/gtest.h>

#include <csignal>
#include <cstdio>
#include <fstream>
#include <iterator>
#include <string>
#include <vector>

#include <sys/wait.h>
#include <unistd.h>

namespace SoundTest {

// Found by argument lookup: a case prints as its file name.
void PrintTo(const DamagedModule& module, std::ostream* out);
void PrintTo(const DamagedModule& module, std::ostream* out) { *out << module.name; }

} // namespace SoundTest

namespace {

using Media::RenderProcess;
using SoundTest::TempFile;

const std::string CORPUS = std::string(FRELMORY_SOURCE_DIR) + "/tests/corpus/mod/";
const std::string GAME_SONG = std::string(FRELMORY_SOURCE_DIR) + "/data/Sounds/game.mod";

std::string readBytes(const std::string& path)
{
    std::ifstream in(path, std::ios::binary);
    return std::string(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
}

// The real helper over a module, in 8-bit mono at the given rate.
RenderProcess realHelper(const std::string& module, long rate)
{
    return RenderProcess({FRELMORY_MODULE_RENDER, module, std::to_string(rate), "8", "1"},
                         Media::MODFile::READY_MARK);
}

bool exitedWith(int status, int code) { return WIFEXITED(status) && WEXITSTATUS(status) == code; }

// A helper that a busy machine gives no processor time for longer than the
// wait is not stuck: stopped as it starts and continued only after looks
// that span twice the wait on the wall clock (each comes at least LOOK_MS
// after the one before), it renders the whole song.
TEST(RenderProcess, AHelperStarvedOfProcessorTimeIsNotStuck)
{
    const int WAIT = 1;
    const int STARVED_LOOKS =
        2 * WAIT * 1000 / RenderProcess::LOOK_MS + 4; // reads of what is already piped count too
    ASSERT_LT(STARVED_LOOKS * RenderProcess::LOOK_MS, RenderProcess::BLOCKED_WAITS * WAIT * 1000);
    std::vector<unsigned char> pcm;
    int looks = 0;
    std::size_t heldAt = 0;
    RenderProcess process = realHelper(GAME_SONG, 44100);
    process.setCpuClock([&](pid_t helper) {
        if (looks == 0)
            ::kill(helper, SIGSTOP);
        if (++looks == STARVED_LOOKS) {
            heldAt = pcm.size();
            ::kill(helper, SIGCONT);
        }
        return RenderProcess::cpuSecondsOf(helper);
    });
    ASSERT_EQ(process.run(pcm, WAIT, WAIT), RenderProcess::FINISHED) << process.error();
    EXPECT_TRUE(exitedWith(process.status(), 0)) << process.status();
    Media::MODFile here(GAME_SONG.c_str());
    ASSERT_TRUE(here.setDepth(8) && here.setNumChannels(1));
    ASSERT_TRUE(here.load()) << here.getError();
    EXPECT_EQ(pcm, here.getData());
    // It was held mid-song, not after it had sent everything.
    EXPECT_GE(looks, STARVED_LOOKS);
    EXPECT_LT(heldAt, pcm.size());
}

// A render that works on without sending samples is stopped once it has
// used the wait in processor time, before its ready mark or after it.
TEST(RenderProcess, AHelperThatWorksWithoutSendingIsStopped)
{
    struct Case {
        const char* what;
        RenderProcess process;
        double readyWait;
    };
    TempFile slowStart("slow-start.xm", SoundTest::xmModule({}));
    const std::string standIn = std::string(FRELMORY_STAND_IN_DIR) + "/" + Media::MODFile::RENDER_HELPER;
    Case cases[] = {
        {"a slide that runs away", realHelper(CORPUS + "runaway_slide.mod", 2000), 10},
        {"a start that takes longer than its wait",
         RenderProcess({standIn, slowStart.path(), "2000", "8", "1"}, Media::MODFile::READY_MARK), 1},
    };
    for (Case& c : cases) {
        SCOPED_TRACE(c.what);
        double used = 0;
        c.process.setCpuClock([&used](pid_t helper) { return used = RenderProcess::cpuSecondsOf(helper); });
        std::vector<unsigned char> pcm;
        EXPECT_EQ(c.process.run(pcm, c.readyWait, 1), RenderProcess::STALLED);
        EXPECT_GT(used, 1.0);
        EXPECT_TRUE(WIFSIGNALED(c.process.status()) && WTERMSIG(c.process.status()) == SIGKILL);
    }
}

// The helper has a process group of its own, so a Ctrl-C or a closed
// terminal, which signals the game's whole group, reaches only the game.
TEST(RenderProcess, AHelperIsOutOfTheGamesProcessGroup)
{
    RenderProcess process({"/bin/sh", "-c",
                           "printf R; read -r pid name state parent group rest </proc/$$/stat; "
                           "printf '%s %s' \"$pid\" \"$group\""},
                          'R');
    std::vector<unsigned char> said;
    ASSERT_EQ(process.run(said, 10, 10), RenderProcess::FINISHED) << process.error();
    long pid = 0, group = 0;
    ASSERT_EQ(std::sscanf(std::string(said.begin(), said.end()).c_str(), "%ld %ld", &pid, &group), 2);
    EXPECT_EQ(group, pid);
    EXPECT_NE(group, static_cast<long>(::getpgrp()));
}

// One that receives no processor time at all (stopped, or blocked on
// something that never comes) is stopped in the end, after as many looks
// as span the blocked waits: a load never waits for ever.
TEST(RenderProcess, AHelperGivenNoProcessorTimeIsStoppedInTheEnd)
{
    int looks = 0;
    RenderProcess process = realHelper(GAME_SONG, 44100);
    process.setCpuClock([&looks](pid_t helper) {
        if (looks++ == 0)
            ::kill(helper, SIGSTOP);
        return RenderProcess::cpuSecondsOf(helper);
    });
    std::vector<unsigned char> pcm;
    EXPECT_EQ(process.run(pcm, 1, 1), RenderProcess::BLOCKED);
    EXPECT_GE(looks * RenderProcess::LOOK_MS, RenderProcess::BLOCKED_WAITS * 1000);
    EXPECT_TRUE(WIFSIGNALED(process.status()) && WTERMSIG(process.status()) == SIGKILL);
}

// Starting the helper and loading the module is not the song's doing: a
// helper slow to send its ready mark has the longest wait for it, and the
// song's own wait counts only from there.
TEST(MODFile, AHelperSlowToStartIsGivenTheReadyWait)
{
    TempFile file("slow-start.xm", SoundTest::xmModule({}));
    Media::MODFile mod(file.path());
    ASSERT_TRUE(mod.setRate(2000));
    ASSERT_TRUE(mod.setRenderWait(1));
    ASSERT_TRUE(mod.load()) << mod.getError();
    // Two patterns of 64 rows, 6 ticks of 0.02 s each, in 4-byte frames.
    EXPECT_NEAR(static_cast<double>(mod.getData().size()) / 4, 2 * 64 * 6 * 0.02 * 2000, 4);
}

TEST(MODFile, NamesTheSignalItsRendererStoppedOn)
{
    TempFile file("aborts.xm", SoundTest::xmModule({}));
    Media::MODFile mod(file.path());
    EXPECT_FALSE(mod.load());
    EXPECT_NE(mod.getError().find("its renderer stopped on signal 6"), std::string::npos) << mod.getError();
    EXPECT_TRUE(mod.getData().empty());
}

class DamagedModules : public ::testing::TestWithParam<SoundTest::DamagedModule> {};

// A tempo of 0 makes the module library divide by zero and a pattern of
// no rows makes it loop for ever: the game and the helper alike refuse
// such a module, saying why, before the library sees it. The corpus keeps
// each as this generator writes it (make it again with the target
// damaged-modules).
TEST_P(DamagedModules, AreRefusedBeforeTheLibrarySeesThem)
{
    const SoundTest::DamagedModule& damaged = GetParam();
    const std::string bytes = damaged.write(damaged.song);
    EXPECT_EQ(readBytes(CORPUS + damaged.name), bytes);
    TempFile file(damaged.name, bytes);
    const std::string why =
        damaged.song.tempo == 0 ? "its tempo is 0 beats a minute" : "its pattern 1 has no rows";
    EXPECT_EQ(Media::untrustedValue(file.path()), why);
    Media::MODFile mod(file.path());
    EXPECT_FALSE(mod.load());
    EXPECT_NE(mod.getError().find(why), std::string::npos) << mod.getError();
    std::vector<unsigned char> pcm;
    RenderProcess helper = realHelper(file.path(), 2000);
    ASSERT_EQ(helper.run(pcm, 1, 1), RenderProcess::FINISHED);
    EXPECT_TRUE(exitedWith(helper.status(), Media::MODFile::RENDER_REFUSED)) << helper.status();
}

INSTANTIATE_TEST_SUITE_P(Corpus, DamagedModules,
                         ::testing::ValuesIn(SoundTest::DAMAGED_MODULES,
                                             SoundTest::DAMAGED_MODULES + SoundTest::DAMAGED_MODULE_COUNT),
                         [](const ::testing::TestParamInfo<SoundTest::DamagedModule>& info) {
                             return SoundTest::caseName(info.param.name);
                         });

// The same modules whole still play, a speed of 0 included: the library
// takes that one as its default.
TEST(TrackerModules, WholeOnesPlayASpeedOfZeroIncluded)
{
    const SoundTest::TrackerSong speedZero{0, 125, 64};
    for (auto write : {SoundTest::itModule, SoundTest::xmModule, SoundTest::s3mModule})
        for (const SoundTest::TrackerSong& song : {SoundTest::TrackerSong{}, speedZero}) {
            TempFile file("whole.mod", write(song));
            EXPECT_EQ(Media::untrustedValue(file.path()), "");
            Media::MODFile mod(file.path());
            ASSERT_TRUE(mod.setRate(2000));
            EXPECT_TRUE(mod.load()) << mod.getError();
            EXPECT_FALSE(mod.getData().empty());
        }
}

} // namespace

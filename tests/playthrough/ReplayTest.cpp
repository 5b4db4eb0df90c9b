// A seeded game replays the same in another process whose memory is laid out
// otherwise: level 0 of the anticipating one-switch player, played twice,
// each time in a child process of its own, shows the same pictures and hears
// the same events at the same frames. A choice that follows addresses, an
// uninitialised value or the wall clock reaching the game tells them apart.
#include <gtest/gtest.h>

#include <fcntl.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cstdint>
#include <cstdlib>
#include <memory>
#include <sstream>
#include <string>
#include <vector>

#include "RunFolder.h"
#include "SimPlayers.h"

namespace {

using namespace PlayThrough::Sim;

// Among the simulated players' test seeds.
const unsigned SEED = 7000;

// Blocks of many sizes, every other one freed again while the rest stay: what
// the game allocates afterwards lands at other addresses, and in another
// order, than in a process without them.
class HeapHoles {
public:
    HeapHoles()
    {
        for (std::size_t i = 0; i < 512; ++i)
            m_blocks.push_back(std::malloc(16 + (i * 97) % 3000));
        for (std::size_t i = 1; i < m_blocks.size(); i += 2) {
            std::free(m_blocks[i]);
            m_blocks[i] = nullptr;
        }
    }
    ~HeapHoles()
    {
        for (void* block : m_blocks)
            std::free(block);
    }
    HeapHoles(const HeapHoles&) = delete;
    HeapHoles& operator=(const HeapHoles&) = delete;

private:
    std::vector<void*> m_blocks;
};

// The replay as text: a line "frame digest" per picture, then the events.
std::string textOf(const Replay& replay)
{
    std::ostringstream text;
    for (const std::pair<int, std::uint64_t>& picture : replay.pictures)
        text << picture.first << ' ' << picture.second << '\n';
    text << "events " << replay.events << '\n';
    return text.str();
}

Replay replayOf(const std::string& text)
{
    Replay replay;
    std::istringstream lines(text);
    std::string line;
    while (std::getline(lines, line)) {
        if (line.compare(0, 7, "events ") == 0) {
            replay.events = line.substr(7);
            continue;
        }
        std::istringstream fields(line);
        std::pair<int, std::uint64_t> picture;
        if (fields >> picture.first >> picture.second)
            replay.pictures.push_back(picture);
    }
    return replay;
}

// Level 0 of the seeded game in a child process (the game keeps values for
// the rest of a process), with or without holes in its heap first.
Replay replayInChild(bool holes)
{
    int ends[2];
    if (::pipe(ends) != 0)
        return Replay();
    const pid_t pid = ::fork();
    if (pid == 0) {
        ::close(ends[0]);
        const int quiet = ::open("/dev/null", O_WRONLY);
        ::dup2(quiet, 1);
        ::dup2(quiet, 2);
        std::string text;
        {
            std::unique_ptr<HeapHoles> heap(holes ? new HeapHoles : nullptr);
            RunFolder folder("replay_" + std::to_string(holes));
            Replay replay;
            if (folder.ok())
                playGame(ONE_SWITCH, SEED, 1, &replay);
            text = textOf(replay);
        }
        const ssize_t written = ::write(ends[1], text.data(), text.size());
        ::_exit(written == static_cast<ssize_t>(text.size()) ? 0 : 1);
    }
    ::close(ends[1]);
    std::string text;
    char buffer[4096];
    ssize_t got = 0;
    while (pid > 0 && (got = ::read(ends[0], buffer, sizeof buffer)) > 0)
        text.append(buffer, static_cast<std::size_t>(got));
    ::close(ends[0]);
    int status = 0;
    if (pid > 0)
        ::waitpid(pid, &status, 0);
    return replayOf(text);
}

// The frame of the first picture in which the replays differ; -1 when none does.
int firstDifference(const Replay& a, const Replay& b)
{
    for (std::size_t i = 0; i < a.pictures.size() || i < b.pictures.size(); ++i) {
        if (i >= a.pictures.size() || i >= b.pictures.size())
            return (i < a.pictures.size() ? a : b).pictures[i].first;
        if (a.pictures[i] != b.pictures[i])
            return a.pictures[i].first;
    }
    return -1;
}

TEST(Replay, LevelZeroPlaysTheSameWithTheHeapLaidOutOtherwise)
{
    // One after the other: a level takes seconds, so the second game starts
    // in another second of the wall clock, and a game that reads it differs.
    const Replay plain = replayInChild(false);
    const Replay moved = replayInChild(true);
    ASSERT_FALSE(plain.pictures.empty()) << "the game did not run";
    EXPECT_EQ(firstDifference(plain, moved), -1) << "the frame of the first picture that differs";
    EXPECT_EQ(plain.events, moved.events);
}

} // namespace

#include <gtest/gtest.h>

#include <fcntl.h>
#include <signal.h>
#include <sys/file.h>
#include <sys/resource.h>
#include <sys/select.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <csignal>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <map>
#include <string>
#include <thread>
#include <vector>

#include "CuttingXProxy.h"
#include "TempFolder.h"

#include <X11/Xlib.h>

namespace {

namespace fs = std::filesystem;

// The real program in a game folder of its own, its error stream caught in
// a file (or a pipe), followed by the lines it announces: the tests wait on
// what the game says, never on the clock. A game that neither ends nor says
// the next line hangs, and the test's time-out catches it.
class RealGame {
public:
    static constexpr const char* MENUS_SHOWN = "frelmory: state menus";

    // Starts the game in the folder; with errorsToPipe its error stream is a
    // pipe the test reads (and may close) instead of a file. The descriptors
    // in closed are closed when it starts, as a launcher may leave them;
    // beforeStart runs in the game's process just before the program starts.
    RealGame(const fs::path& folder, const std::vector<std::string>& args, bool errorsToPipe = false,
             const std::vector<int>& closed = {}, void (*beforeStart)() = nullptr)
        : m_errors(folder / "errors.txt"), m_piping(errorsToPipe)
    {
        std::vector<const char*> argv{FRELMORY_BINARY};
        for (const std::string& arg : args)
            argv.push_back(arg.c_str());
        argv.push_back(nullptr);
        int ends[2] = {-1, -1};
        if (errorsToPipe && ::pipe(ends) != 0)
            return;
        m_pid = ::fork();
        if (m_pid != 0) {
            if (errorsToPipe) {
                ::close(ends[1]);
                m_pipe = ends[0];
            }
            return;
        }
        const int err = errorsToPipe ? ends[1] : ::open(m_errors.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0644);
        const int none = ::open("/dev/null", O_RDWR);
        if (::chdir(folder.c_str()) != 0 || err < 0 || none < 0)
            ::_exit(99);
        ::dup2(none, 0);
        ::dup2(none, 1);
        ::dup2(err, 2);
        ::close(none);
        ::close(err);
        for (int fd : closed)
            ::close(fd);
        // As a terminal starts it: every signal at its default, none blocked.
        for (int signal : {SIGTERM, SIGINT, SIGHUP, SIGPIPE})
            std::signal(signal, SIG_DFL);
        sigset_t none_blocked;
        sigemptyset(&none_blocked);
        ::sigprocmask(SIG_SETMASK, &none_blocked, nullptr);
        ::setenv("ALSOFT_DRIVERS", "null", 1);
        ::setenv("FRELMORY_TRACE_START", "1", 1);
        // The GL driver's own blocks cannot be told from the game's once it is
        // unloaded; every other report stays on.
        ::setenv("ASAN_OPTIONS", "halt_on_error=1:abort_on_error=0:detect_leaks=0", 1);
        if (beforeStart)
            beforeStart();
        ::execv(FRELMORY_BINARY, const_cast<char* const*>(argv.data()));
        ::_exit(98);
    }

    ~RealGame()
    {
        if (m_pid > 0 && !m_ended) {
            ::kill(m_pid, SIGKILL);
            ::waitpid(m_pid, &m_status, 0);
        }
        if (m_pipe >= 0)
            ::close(m_pipe);
    }

    RealGame(const RealGame&) = delete;
    RealGame& operator=(const RealGame&) = delete;

    // Waits until the game has said the line (true) or has ended.
    bool awaitLine(const std::string& line)
    {
        while (errors().find(line) == std::string::npos) {
            if (ended())
                return errors().find(line) != std::string::npos;
            if (m_pipe >= 0)
                readPipe();
            else
                std::this_thread::sleep_for(std::chrono::milliseconds(50));
        }
        return true;
    }

    // Waits until the game has said the line more than `times` times (true)
    // or has ended.
    bool awaitMore(const std::string& line, int times)
    {
        while (count(line) <= times) {
            if (ended())
                return count(line) > times;
            std::this_thread::sleep_for(std::chrono::milliseconds(20));
        }
        return true;
    }

    int count(const std::string& line) const
    {
        const std::string text = errors();
        int found = 0;
        for (std::string::size_type at = text.find(line); at != std::string::npos; at = text.find(line, at + 1))
            ++found;
        return found;
    }

    void signal(int number) { ::kill(m_pid, number); }

    // Whether the game has ended.
    bool over() { return ended(); }

    // Waits until the game's window is there (true) or the game has ended:
    // the sign it has started when its error stream is closed.
    bool awaitWindow()
    {
        while (std::system("xdotool search --name '^Frelmory$' >/dev/null 2>&1") != 0) {
            if (ended())
                return false;
            std::this_thread::sleep_for(std::chrono::milliseconds(50));
        }
        return true;
    }

    // Stops reading the pipe: the game's later messages go nowhere.
    void closeErrors()
    {
        ::close(m_pipe);
        m_pipe = -1;
    }

    // Waits for the end and answers the wait status.
    int finish()
    {
        while (!m_ended) {
            if (m_pipe >= 0)
                readPipe();
            ended();
            if (!m_ended && m_pipe < 0)
                std::this_thread::sleep_for(std::chrono::milliseconds(50));
        }
        return m_status;
    }

    std::string errors() const
    {
        if (m_piping)
            return m_piped;
        std::ifstream in(m_errors, std::ios::binary);
        return std::string(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
    }

private:
    bool ended()
    {
        if (!m_ended && m_pid > 0 && ::waitpid(m_pid, &m_status, WNOHANG) == m_pid)
            m_ended = true;
        return m_ended || m_pid <= 0;
    }

    // Reads what the pipe holds, waiting at most a moment for more.
    void readPipe()
    {
        char buffer[4096];
        fd_set ready;
        FD_ZERO(&ready);
        FD_SET(m_pipe, &ready);
        timeval wait{0, 50000};
        if (::select(m_pipe + 1, &ready, nullptr, nullptr, &wait) <= 0)
            return;
        const ssize_t got = ::read(m_pipe, buffer, sizeof buffer);
        if (got > 0)
            m_piped.append(buffer, static_cast<std::size_t>(got));
    }

    fs::path m_errors;
    bool m_piping;
    pid_t m_pid = -1;
    int m_pipe = -1;
    std::string m_piped;
    bool m_ended = false;
    int m_status = 0;
};

const char OPTIONS_FILE[] = "KWEP_OPTIONS.cfg";
const char OPTIONS_LOCK[] = ".KWEP_OPTIONS.cfg.lock";
const char SCORE_FILE[] = "KWEP_HIGHSCORE.cfg";
// What the player saved before, and the change this run makes.
const char SAVED_OPTIONS[] = "--fov 45\n";
const char CHANGE[] = "--fov";
const char CHANGED_TO[] = "50";

std::string readFile(const fs::path& path)
{
    std::ifstream in(path, std::ios::binary);
    return std::string(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
}

void writeFile(const fs::path& path, const std::string& text)
{
    std::ofstream(path, std::ios::binary | std::ios::trunc) << text;
}

bool mentions(const std::string& text, const std::string& part) { return text.find(part) != std::string::npos; }

// A game folder: the main configuration, the data and the player's options.
class GameEnding : public ::testing::Test {
protected:
    void SetUp() override
    {
        ASSERT_TRUE(m_folder.ok());
        fs::copy_file(FRELMORY_SOURCE_DIR "/KWEP.cfg", path("KWEP.cfg"));
        fs::create_directory_symlink(FRELMORY_SOURCE_DIR "/data", path("data"));
        writeFile(path(OPTIONS_FILE), SAVED_OPTIONS);
    }

    fs::path path(const std::string& name) const { return fs::path(m_folder.file(name)); }

    // The run's change reached the options file.
    bool changeSaved() const
    {
        return mentions(readFile(path(OPTIONS_FILE)), std::string(CHANGE) + " " + CHANGED_TO + "\n");
    }

    // Runs the game (with the run's change, unless other arguments are
    // given) until the menus show, asks it to quit with SIGTERM and answers
    // the wait status.
    int quitByTerm(std::string& errors, const std::vector<std::string>& args = {CHANGE, CHANGED_TO})
    {
        RealGame game(m_folder.path(), args);
        EXPECT_TRUE(game.awaitLine(RealGame::MENUS_SHOWN)) << game.errors();
        game.signal(SIGTERM);
        const int status = game.finish();
        errors = game.errors();
        return status;
    }

    TestSupport::TempFolder m_folder{"ending"};
};

bool endedBy(int status, int signal) { return WIFSIGNALED(status) && WTERMSIG(status) == signal; }

// ---- signals ----

class QuitSignal : public GameEnding, public ::testing::WithParamInterface<int> {};

// A signal that asks the game to end is a quit: the run's options and the
// high score are saved, and the game then ends by that signal, so whoever
// started it sees what ended it.
TEST_P(QuitSignal, SavesTheRunsOptionsAndEndsByTheSignal)
{
    const int signal = GetParam();
    RealGame game(m_folder.path(), {CHANGE, CHANGED_TO});
    ASSERT_TRUE(game.awaitLine(RealGame::MENUS_SHOWN)) << game.errors();
    game.signal(signal);
    const int status = game.finish();
    EXPECT_TRUE(endedBy(status, signal)) << status << "\n" << game.errors();
    EXPECT_TRUE(changeSaved()) << readFile(path(OPTIONS_FILE));
    EXPECT_TRUE(mentions(readFile(path(SCORE_FILE)), "HIGH_SCORE == ")) << readFile(path(SCORE_FILE));
    EXPECT_TRUE(mentions(game.errors(), "asked to end")) << game.errors();
    EXPECT_FALSE(mentions(game.errors(), "Sanitizer")) << game.errors();
}

INSTANTIATE_TEST_SUITE_P(Signals, QuitSignal, ::testing::Values(SIGTERM, SIGINT, SIGHUP),
                         [](const ::testing::TestParamInfo<int>& info) {
                             return std::string(sigabbrev_np(info.param));
                         });

// A closed terminal: the hang-up comes when nobody reads the error stream
// any more, and the messages the game writes on its way out must not end it
// before it has saved.
TEST_F(GameEnding, AHangUpWithTheErrorStreamGoneStillSaves)
{
    RealGame game(m_folder.path(), {CHANGE, CHANGED_TO}, true);
    ASSERT_TRUE(game.awaitLine(RealGame::MENUS_SHOWN)) << game.errors();
    game.closeErrors();
    game.signal(SIGHUP);
    const int status = game.finish();
    EXPECT_TRUE(endedBy(status, SIGHUP)) << status;
    EXPECT_TRUE(changeSaved()) << readFile(path(OPTIONS_FILE));
}

// ---- descriptors closed at start ----

class ClosedAtStart : public GameEnding, public ::testing::WithParamInterface<int> {};

// A launcher or service manager may start the game with a standard stream
// closed. The game runs, and a quit signal still ends it after it has saved:
// with the error stream closed, the window system's connection must not take
// its number and the game's messages must not be written into it.
TEST_P(ClosedAtStart, TheGameRunsAndEndsOnAQuitSignal)
{
    const int fd = GetParam();
    RealGame game(m_folder.path(), {CHANGE, CHANGED_TO}, false, {fd});
    if (fd == 2)
        ASSERT_TRUE(game.awaitWindow());
    else
        ASSERT_TRUE(game.awaitLine(RealGame::MENUS_SHOWN)) << game.errors();
    game.signal(SIGTERM);
    const int status = game.finish();
    EXPECT_TRUE(endedBy(status, SIGTERM)) << status << "\n" << game.errors();
    EXPECT_TRUE(changeSaved()) << readFile(path(OPTIONS_FILE));
    if (fd != 2) {
        EXPECT_TRUE(mentions(game.errors(), "asked to end")) << game.errors();
    }
}

INSTANTIATE_TEST_SUITE_P(Descriptors, ClosedAtStart, ::testing::Values(0, 1, 2),
                         [](const ::testing::TestParamInfo<int>& info) {
                             return std::string(info.param == 0 ? "input" : info.param == 1 ? "output" : "errors");
                         });

// ---- the save lock ----

// Another process holds the lock (a second game stopped in its save): the
// game waits a few seconds, says so, and saves without its turn, which keeps
// the player's options unless that process saves after it.
TEST_F(GameEnding, ALockHeldElsewhereIsWaitedForABoundedTimeAndNamed)
{
    const int held = ::open(path(OPTIONS_LOCK).c_str(), O_RDWR | O_CREAT, 0644);
    ASSERT_GE(held, 0);
    ASSERT_EQ(::flock(held, LOCK_EX), 0);
    std::string errors;
    const int status = quitByTerm(errors);
    ::close(held);
    EXPECT_TRUE(endedBy(status, SIGTERM)) << status << "\n" << errors;
    EXPECT_TRUE(mentions(errors, "another process has held its lock file \"" + std::string(OPTIONS_LOCK) + "\""))
        << errors;
    EXPECT_TRUE(changeSaved()) << readFile(path(OPTIONS_FILE));
}

struct UnusableLock {
    const char* what;
    void (*make)(const fs::path& lock, const fs::path& elsewhere);
    const char* named; // what the message says of it
};

void PrintTo(const UnusableLock& lock, std::ostream* out) { *out << lock.what; }

class LockTable : public GameEnding, public ::testing::WithParamInterface<UnusableLock> {};

// A lock file that cannot be used is named, the save goes on without the
// turn-taking, and what stands there is left as it is.
TEST_P(LockTable, AnUnusableLockIsNamedAndTheSaveGoesOn)
{
    const UnusableLock& lock = GetParam();
    if (std::string(lock.what) == "mode 000" && ::geteuid() == 0)
        GTEST_SKIP() << "no file mode stops root";
    const fs::path elsewhere = path("elsewhere");
    writeFile(elsewhere, "");
    lock.make(path(OPTIONS_LOCK), elsewhere);
    std::string errors;
    const int status = quitByTerm(errors);
    EXPECT_TRUE(endedBy(status, SIGTERM)) << status << "\n" << errors;
    EXPECT_TRUE(mentions(errors, "its lock file \"" + std::string(OPTIONS_LOCK) + "\" " + lock.named)) << errors;
    EXPECT_TRUE(mentions(errors, "it is saved without taking turns")) << errors;
    EXPECT_TRUE(changeSaved()) << readFile(path(OPTIONS_FILE));
    EXPECT_EQ(readFile(elsewhere), "");
}

const UnusableLock UNUSABLE_LOCKS[] = {
    {"a folder", [](const fs::path& lock, const fs::path&) { fs::create_directory(lock); }, "is a folder"},
    {"a link elsewhere", [](const fs::path& lock, const fs::path& to) { fs::create_symlink(to, lock); },
     "is a symbolic link"},
    {"a named pipe", [](const fs::path& lock, const fs::path&) { ::mkfifo(lock.c_str(), 0600); },
     "is not a regular file"},
    {"mode 000",
     [](const fs::path& lock, const fs::path&) {
         writeFile(lock, "");
         ::chmod(lock.c_str(), 0);
     },
     "cannot be opened (Permission denied)"},
};

INSTANTIATE_TEST_SUITE_P(Locks, LockTable, ::testing::ValuesIn(UNUSABLE_LOCKS));

// ---- a missing input profile ----

// A chosen profile that is gone is named and the standard one plays; the
// options keep the player's choice, for when it comes back.
TEST_F(GameEnding, AMissingProfileIsNamedAndTheStandardOnePlays)
{
    const std::string gone = "data/Config/Input/GONE_MENU.cfg";
    const std::string notUtf8 = "\xff\xfe.cfg";
    writeFile(path(OPTIONS_FILE), "--menu-input " + gone + "\n--game-input " + notUtf8 + "\n");
    std::string errors;
    EXPECT_TRUE(endedBy(quitByTerm(errors, {}), SIGTERM)) << errors;
    EXPECT_TRUE(
        mentions(errors, "the menu input profile \"" + gone + "\" is missing; the standard profile is used"))
        << errors;
    EXPECT_TRUE(mentions(errors, "the game input profile \"" + notUtf8 + "\" is missing")) << errors;
    const std::string saved = readFile(path(OPTIONS_FILE));
    EXPECT_TRUE(mentions(saved, "--menu-input " + gone + "\n")) << saved;
    EXPECT_TRUE(mentions(saved, "--game-input " + notUtf8 + "\n")) << saved;
}

// ---- files that are not the game's ----

// "--optfile" naming the main configuration by mistake: the game says the
// file holds no options, plays, and leaves it byte for byte, so the next
// start still finds its configuration.
TEST_F(GameEnding, AnOptionsFileThatIsNotTheGamesIsLeftByteForByte)
{
    const std::string mainConfig = readFile(path("KWEP.cfg"));
    RealGame game(m_folder.path(), {"--optfile", "KWEP.cfg", CHANGE, CHANGED_TO});
    ASSERT_TRUE(game.awaitLine(RealGame::MENUS_SHOWN)) << game.errors();
    game.signal(SIGTERM);
    const int status = game.finish();
    EXPECT_TRUE(endedBy(status, SIGTERM)) << status << "\n" << game.errors();
    EXPECT_EQ(readFile(path("KWEP.cfg")), mainConfig);
    EXPECT_TRUE(mentions(game.errors(), "\"KWEP.cfg\": holds no options")) << game.errors();
    EXPECT_EQ(readFile(path(OPTIONS_FILE)), SAVED_OPTIONS);
}

// A high score above what the game can keep is not lowered to the one it
// can: the file is named and stays as it is.
TEST_F(GameEnding, AHighScoreThatDoesNotReadStaysOnDisk)
{
    const std::string high = "HIGH_SCORE == 2147483648\n";
    writeFile(path(SCORE_FILE), high);
    std::string errors;
    const int status = quitByTerm(errors);
    EXPECT_TRUE(endedBy(status, SIGTERM)) << status << "\n" << errors;
    EXPECT_EQ(readFile(path(SCORE_FILE)), high);
    EXPECT_TRUE(mentions(errors, "The high-score file \"" + std::string(SCORE_FILE) + "\": holds a HIGH_SCORE"))
        << errors;
    EXPECT_TRUE(changeSaved()) << readFile(path(OPTIONS_FILE));
}

// ---- limits ----

void noFileGrowth()
{
    const rlimit none{0, 0};
    ::setrlimit(RLIMIT_FSIZE, &none);
}

// With no room to grow a file (ulimit -f 0) the saves fail with the
// system's reason and say so, instead of the signal for it ending the game
// in its save; the files on disk stay as they were and nothing is left
// beside them.
TEST_F(GameEnding, AFileSizeLimitFailsTheSaveWithItsReason)
{
    RealGame game(m_folder.path(), {CHANGE, CHANGED_TO}, true, {}, noFileGrowth);
    ASSERT_TRUE(game.awaitLine(RealGame::MENUS_SHOWN)) << game.errors();
    game.signal(SIGTERM);
    const int status = game.finish();
    const std::string errors = game.errors();
    EXPECT_TRUE(endedBy(status, SIGTERM)) << status << "\n" << errors;
    EXPECT_TRUE(mentions(errors, "\"" + std::string(OPTIONS_FILE) + "\": could not be written (File too large)"))
        << errors;
    EXPECT_TRUE(mentions(errors, "(File too large)")) << errors;
    EXPECT_EQ(readFile(path(OPTIONS_FILE)), SAVED_OPTIONS);
    for (const auto& entry : fs::directory_iterator(m_folder.path()))
        EXPECT_EQ(entry.path().filename().string().find("frelmory-saving"), std::string::npos) << entry.path();
}

// Every file in the folder and what it holds, but the game's error stream.
std::map<std::string, std::string> folderFiles(const fs::path& folder)
{
    std::map<std::string, std::string> files;
    for (const auto& entry : fs::directory_iterator(folder))
        if (entry.is_regular_file() && !entry.is_symlink() && entry.path().filename() != "errors.txt")
            files[entry.path().filename().string()] = readFile(entry.path());
    return files;
}

// ---- an address-space limit ----

class AddressSpaceLimit : public GameEnding, public ::testing::WithParamInterface<rlim_t> {};

rlim_t g_addressSpace = 0; // kilobytes, as ulimit -v counts them

// The limit, and the GL driver that maps the most (the other display's
// threads, code generator and caches): the one a player's desktop uses.
void limitAddressSpace()
{
    ::unsetenv("GALLIUM_DRIVER");
    ::unsetenv("DRAW_USE_LLVM");
    const rlimit limit{g_addressSpace * 1024, g_addressSpace * 1024};
    ::setrlimit(RLIMIT_AS, &limit);
    const rlimit noCore{0, 0};
    ::setrlimit(RLIMIT_CORE, &noCore);
}

// Under a tight limit (ulimit -v) the game either plays, and saves as ever
// when asked to quit, or ends with a line that says why and leaves every
// file as it was: never an uncaught exception's abort with no word, never
// a file half written. Which of the two depends on the machine's cores (the
// driver's threads) and the driver.
TEST_P(AddressSpaceLimit, PlaysOrEndsWithAMessageAndTheFilesKept)
{
#if defined(__SANITIZE_ADDRESS__)
    GTEST_SKIP() << "the address sanitizer reserves more address space than any such limit allows";
#endif
    g_addressSpace = GetParam();
    writeFile(path(SCORE_FILE), "HIGH_SCORE == 900000\n");
    const std::map<std::string, std::string> before = folderFiles(m_folder.path());
    RealGame game(m_folder.path(), {CHANGE, CHANGED_TO}, false, {}, limitAddressSpace);
    if (game.awaitLine(RealGame::MENUS_SHOWN)) {
        game.signal(SIGTERM);
        const int status = game.finish();
        EXPECT_TRUE(endedBy(status, SIGTERM)) << status << "\n" << game.errors();
        EXPECT_TRUE(changeSaved()) << readFile(path(OPTIONS_FILE));
        return;
    }
    const int status = game.finish();
    const std::string errors = game.errors();
    EXPECT_FALSE(WIFEXITED(status) && WEXITSTATUS(status) == 0) << errors;
    EXPECT_FALSE(endedBy(status, SIGABRT)) << errors;
    EXPECT_TRUE(mentions(errors, "it ends without saving; the files on disk are as they were\n")
                || mentions(errors, "could not be opened"))
        << status << "\n"
        << errors;
    EXPECT_EQ(folderFiles(m_folder.path()), before);
}

INSTANTIATE_TEST_SUITE_P(Kilobytes, AddressSpaceLimit, ::testing::Values(800000, 1000000));

// ---- the window lost or held up while it is made ----

// What another program does to the game's window at a moment of its start:
// destroys it, closes the game's connection to the X server (xdotool
// windowkill), or takes the server for itself so that the game waits for
// it, and asks the game to quit meanwhile.
enum class WindowAct { DESTROY, KILL_CLIENT, HOLD_AND_TERM };

struct WindowCase {
    const char* name;
    WindowAct act;
    int moment; // the X event of the game's window the act follows
};

void PrintTo(const WindowCase& row, std::ostream* out) { *out << row.name; }

// The window the game makes: the first child of the root window larger
// than the window library's own hidden one.
bool isGameWindow(const XEvent& event) { return event.type == CreateNotify && event.xcreatewindow.width > 1; }

// The window an event of the root window's children is about.
Window childOf(const XEvent& event)
{
    return event.type == CreateNotify ? event.xcreatewindow.window
         : event.type == MapNotify    ? event.xmap.window
                                      : 0;
}

// Follows the root window's children until the game's window has the
// event, then acts on it; false when the game ended first.
bool actOnWindow(Display* display, RealGame& game, const WindowCase& row)
{
    Window window = 0;
    while (!game.over()) {
        if (XPending(display) == 0) {
            fd_set ready;
            FD_ZERO(&ready);
            FD_SET(ConnectionNumber(display), &ready);
            timeval wait{0, 50000};
            ::select(ConnectionNumber(display) + 1, &ready, nullptr, nullptr, &wait);
            continue;
        }
        XEvent event;
        XNextEvent(display, &event);
        if (window == 0 && isGameWindow(event))
            window = event.xcreatewindow.window;
        if (window == 0 || event.type != row.moment || childOf(event) != window)
            continue;
        if (row.act == WindowAct::DESTROY)
            XDestroyWindow(display, window);
        else if (row.act == WindowAct::KILL_CLIENT)
            XKillClient(display, window);
        else
            XGrabServer(display);
        XSync(display, False);
        if (row.act == WindowAct::HOLD_AND_TERM)
            game.signal(SIGTERM);
        return true;
    }
    return false;
}

// A game folder whose options ask for an 800 x 600 window, for runs the
// window's loss ends at their start.
class LostAtStart : public GameEnding {
protected:
    void SetUp() override
    {
        GameEnding::SetUp();
        writeFile(path(OPTIONS_FILE), std::string("--wsize 800 600\n") + SAVED_OPTIONS);
    }

    // The options file holds the run's change and the window size the
    // player chose; every other file is as it was before, byte for byte.
    void expectOnlyTheRunsOptionsSaved(const std::map<std::string, std::string>& before)
    {
        std::map<std::string, std::string> after = folderFiles(m_folder.path());
        const std::string saved = after[OPTIONS_FILE];
        EXPECT_TRUE(mentions(saved, "\n--wsize 800 600\n") && changeSaved()) << saved;
        after[OPTIONS_FILE] = before.at(OPTIONS_FILE);
        // A loss that came once the start was over (a busy machine's late
        // map) ends as a quit does, which keeps the first high score.
        if (after.count(SCORE_FILE) == 1) {
            EXPECT_EQ(after[SCORE_FILE], "HIGH_SCORE == 887395\n");
            after.erase(SCORE_FILE);
        }
        for (const char* lock : {OPTIONS_LOCK, ".KWEP_HIGHSCORE.cfg.lock"}) {
            EXPECT_EQ(after.count(lock) == 1 ? after[lock] : "", "") << lock;
            after.erase(lock);
        }
        EXPECT_EQ(after, before);
    }
};

class WindowWhileMade : public LostAtStart, public ::testing::WithParamInterface<WindowCase> {};

// Whatever another program does to the window as it is made, the game ends
// by itself (the X library's handler would end it with status 1 and no word
// of the game's, and a wait for the X server would never end), saves the
// run's options (no saving needs the X server), keeps the window size the
// player chose and leaves every other file as it was.
TEST_P(WindowWhileMade, EndsAndSavesTheRunsOptions)
{
    const WindowCase& row = GetParam();
    const std::map<std::string, std::string> before = folderFiles(m_folder.path());
    Display* display = XOpenDisplay(nullptr);
    ASSERT_NE(display, nullptr);
    XSelectInput(display, DefaultRootWindow(display), SubstructureNotifyMask);
    XSync(display, False);
    RealGame game(m_folder.path(), {CHANGE, CHANGED_TO});
    const bool acted = actOnWindow(display, game, row);
    const int status = game.finish();
    XCloseDisplay(display);
    const std::string errors = game.errors();
    ASSERT_TRUE(acted) << errors;
    if (row.act == WindowAct::HOLD_AND_TERM) {
        EXPECT_TRUE(endedBy(status, SIGTERM)) << status << "\n" << errors;
        EXPECT_TRUE(mentions(errors, "asked to end (Terminated); it saves and quits")) << errors;
    } else {
        EXPECT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == 0) << status << "\n" << errors;
        EXPECT_TRUE(mentions(errors, "The window was lost (")) << errors;
        EXPECT_TRUE(mentions(errors, "): the game saves and ends")) << errors;
    }
    EXPECT_FALSE(mentions(errors, "X Error of failed request")) << errors;
    EXPECT_FALSE(mentions(errors, "Sanitizer")) << errors;
    expectOnlyTheRunsOptionsSaved(before);
}

const WindowCase WINDOW_CASES[] = {
    {"DestroyedAsItIsMade", WindowAct::DESTROY, CreateNotify},
    {"DestroyedAsItIsShown", WindowAct::DESTROY, MapNotify},
    {"ConnectionClosedAsItIsMade", WindowAct::KILL_CLIENT, CreateNotify},
    {"ConnectionClosedAsItIsShown", WindowAct::KILL_CLIENT, MapNotify},
    {"QuitWhileTheServerHoldsItsMaking", WindowAct::HOLD_AND_TERM, CreateNotify},
};

INSTANTIATE_TEST_SUITE_P(Acts, WindowWhileMade, ::testing::ValuesIn(WINDOW_CASES),
                         [](const ::testing::TestParamInfo<WindowCase>& info) { return info.param.name; });

// ---- the connection to the X server cut as the game starts ----

std::string g_proxyDisplay; // the display the game is started on

void startOnTheProxy() { ::setenv("DISPLAY", g_proxyDisplay.c_str(), 1); }

class ConnectionCut : public LostAtStart, public ::testing::WithParamInterface<long> {
protected:
    // Runs the game with the run's change, its connection to the X server
    // cut after so many bytes; answers the wait status.
    int runCutAfter(long bytes, std::string& errors)
    {
        TestSupport::CuttingXProxy proxy(bytes);
        EXPECT_TRUE(proxy.ok());
        g_proxyDisplay = proxy.display();
        RealGame game(m_folder.path(), {CHANGE, CHANGED_TO}, false, {}, startOnTheProxy);
        const int status = game.finish();
        errors = game.errors();
        return status;
    }
};

// The X server goes away after the game has sent it so many bytes: in the
// middle of the window library's start, of the GL library's, of the
// window's making. From the first request the game makes, the X library's
// own handler would end it with status 1 and nothing saved, and the GL
// library may fault on the answer it never got: the game ends by itself
// instead, with its own line, and saves the run's options.
TEST_P(ConnectionCut, EndsAsALossAndSavesTheRunsOptions)
{
    const std::map<std::string, std::string> before = folderFiles(m_folder.path());
    std::string errors;
    const int status = runCutAfter(GetParam(), errors);
    EXPECT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == 0) << status << "\n" << errors;
    EXPECT_TRUE(mentions(errors, "The window was lost (the connection to the X server broke): the game saves and "
                                 "ends\n"))
        << errors;
    EXPECT_FALSE(mentions(errors, "cannot go on from")) << errors;
    EXPECT_FALSE(mentions(errors, "Sanitizer")) << errors;
    expectOnlyTheRunsOptionsSaved(before);
}

INSTANTIATE_TEST_SUITE_P(Bytes, ConnectionCut, ::testing::Values(100, 300, 800, 1500, 2300, 2600, 4000, 8000),
                         [](const ::testing::TestParamInfo<long>& info) { return std::to_string(info.param); });

// Cut before the server's first answer, the display never opens: the game
// ends as it does without a window system, and leaves every file as it was.
TEST_F(ConnectionCut, BeforeTheDisplayOpensItLeavesEveryFile)
{
    const std::map<std::string, std::string> before = folderFiles(m_folder.path());
    std::string errors;
    const int status = runCutAfter(8, errors);
    EXPECT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == 1) << status << "\n" << errors;
    EXPECT_TRUE(mentions(errors, "could not be opened: no window system")) << errors;
    EXPECT_EQ(folderFiles(m_folder.path()), before);
}

// ---- the window resized by another program ----

struct OutsideSize {
    const char* name;
    int width;
    int height;
    const char* saved; // the "--wsize" line the options file must hold after
};

void PrintTo(const OutsideSize& row, std::ostream* out) { *out << row.name; }

class OutsideResize : public GameEnding, public ::testing::WithParamInterface<OutsideSize> {};

void fixedFrames() { ::setenv("FRELMORY_FRAME_MS", "16", 1); }

// The game's window, as the X server names it.
Window gameWindow()
{
    FILE* search = ::popen("xdotool search --name '^Frelmory$'", "r");
    unsigned long id = 0;
    if (search != nullptr) {
        if (std::fscanf(search, "%lu", &id) != 1)
            id = 0;
        ::pclose(search);
    }
    return id;
}

// A size the player could have chosen is kept as the player's; a window
// made larger than the screen (1024 x 768 here) is one the next start could
// not open, and the size the player chose stays.
TEST_P(OutsideResize, KeepsOnlyASizeTheGameCouldOpen)
{
    const OutsideSize& row = GetParam();
    writeFile(path(OPTIONS_FILE), "--wsize 640 480\n");
    RealGame game(m_folder.path(), {}, false, {}, fixedFrames);
    ASSERT_TRUE(game.awaitLine(RealGame::MENUS_SHOWN)) << game.errors();
    const Window window = gameWindow();
    ASSERT_NE(window, 0UL);
    Display* display = XOpenDisplay(nullptr);
    ASSERT_NE(display, nullptr);
    XResizeWindow(display, window, row.width, row.height);
    XSync(display, False);
    XCloseDisplay(display);
    // Two frames begun after the server made the change: the one between
    // has taken the window's events.
    const char* const clock = "frelmory: clock ";
    ASSERT_TRUE(game.awaitMore(clock, game.count(clock) + 1)) << game.errors();
    game.signal(SIGTERM);
    const int status = game.finish();
    EXPECT_TRUE(endedBy(status, SIGTERM)) << status << "\n" << game.errors();
    const std::string saved = readFile(path(OPTIONS_FILE));
    EXPECT_TRUE(mentions(saved, std::string("\n") + row.saved + "\n")) << saved;
}

const OutsideSize OUTSIDE_SIZES[] = {
    {"WithinTheScreen", 800, 600, "--wsize 800 600"},
    {"WiderThanTheScreen", 2000, 100, "--wsize 640 480"},
    {"TallerThanTheScreen", 100, 2000, "--wsize 640 480"},
};

INSTANTIATE_TEST_SUITE_P(Sizes, OutsideResize, ::testing::ValuesIn(OUTSIDE_SIZES),
                         [](const ::testing::TestParamInfo<OutsideSize>& info) { return info.param.name; });

// A one-switch profile whose controller files are gone or damaged is named
// with the file and what is wrong with it, and the standard profile plays
// the run instead of the start ending; the options keep the player's choice.
TEST_F(GameEnding, AOneSwitchProfileWithoutItsControllerFileStartsOnTheStandardOne)
{
    const std::string shipped = FRELMORY_SOURCE_DIR "/data/Config/Input/";
    const auto copyNaming = [&](const char* profile, const std::string& key, const std::string& file) {
        std::string text = readFile(shipped + profile);
        const std::string::size_type at = text.find(key + " == ") + key.size() + 4;
        text.replace(at, text.find('\n', at) - at, file);
        writeFile(path(profile), text);
    };
    copyNaming("KWEP_GAME_INPUT_ONESWITCH.cfg", "GAME_INPUT_FILE", "gone.sic");
    writeFile(path("damaged.sic"), "InputControllerId: 1\nNumAreas: two\n");
    copyNaming("KWEP_MENU_INPUT_ONESWITCH.cfg", "MENU_INPUT_FILE", "damaged.sic");
    const std::string options =
        "--menu-input KWEP_MENU_INPUT_ONESWITCH.cfg\n--game-input KWEP_GAME_INPUT_ONESWITCH.cfg\n";
    writeFile(path(OPTIONS_FILE), options);
    std::string errors;
    EXPECT_TRUE(endedBy(quitByTerm(errors, {}), SIGTERM)) << errors;
    EXPECT_TRUE(mentions(errors, "the game input profile \"KWEP_GAME_INPUT_ONESWITCH.cfg\" does not read: its "
                                 "GAME_INPUT_FILE \"gone.sic\" is missing; the standard profile is used instead"))
        << errors;
    EXPECT_TRUE(
        mentions(errors, "its MENU_INPUT_FILE \"damaged.sic\" stops reading at line 2; the standard profile"))
        << errors;
    const std::string saved = readFile(path(OPTIONS_FILE));
    EXPECT_TRUE(mentions(saved, options)) << saved;
}

} // namespace

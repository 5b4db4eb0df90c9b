#include <gtest/gtest.h>

#include <cstdio>
#include <fstream>
#include <iterator>
#include <sstream>
#include <sys/stat.h>
#include <sys/time.h>
#include <unistd.h>

#include "core/FileLimit.h"
#include "core/FileLock.h"
#include "core/TextFile.h"
#include "TempFolder.h"
#include "Unprivileged.h"

namespace {

class TextFileTest : public ::testing::Test {
protected:
    // An empty file of its own in a fresh folder; the folder goes with the test.
    void SetUp() override
    {
        ASSERT_TRUE(folder.ok());
        path = folder.file("text");
        write("");
    }

    void write(const std::string& bytes) { std::ofstream(path, std::ios::binary) << bytes; }
    std::string read() const
    {
        std::ifstream in(path, std::ios::binary);
        std::ostringstream all;
        all << in.rdbuf();
        return all.str();
    }

    TestSupport::TempFolder folder{"textfile"};
    std::string path;
};

TEST_F(TextFileTest, LoadJoinsLinesWithTheLineEndAndEmptyLinesWithNewline)
{
    struct Case {
        const char* bytes;
        const char* lineEnd;
        const char* text;
    };
    const Case cases[] = {
        {"A\n\nB\n", "\n", "A\n\nB\n"},
        {"A\n\nB\n", " ", "A \nB "},
        {"A\n\nB", "\n", "A\n\nB\n"},         // no final newline
        {"A\r\n\r\nB\r\n", "\n", "A\n\nB\n"}, // CR-LF reads like LF
        {"A\r\n\r\nB", " ", "A \nB "},
        {"x\ry\n", "|", "x|y|"}, // a lone CR ends a line, as old editors wrote them
        {"A\rB\r", "\n", "A\nB\n"},
        {"A\r\rB", " ", "A \nB "},   // two of them: an empty line between
        {"A\r\r\nB\n", "|", "A|B|"}, // those before a newline belong to it
        {"\n", "|", "\n"},
        {"A\n\nB", "<>", "A<>\nB<>"}, // a line end longer than the newline
        {"x\r\ny\n\n", "--", "x--y--\n"},
        {"A\r\nB\n\n", "", "AB\n"}, // or none at all
    };
    for (const Case& c : cases) {
        write(c.bytes);
        std::string text;
        EXPECT_TRUE(Files::TextFile::load(path, text, c.lineEnd)) << c.bytes;
        EXPECT_EQ(text, c.text) << c.bytes;
    }
}

// A file whose last line ends in a lone carriage return is whole.
TEST_F(TextFileTest, ALoneCarriageReturnAtTheEndClosesTheLastLine)
{
    const struct {
        const char* bytes;
        bool open;
    } cases[] = {{"A\rB\r", false}, {"A\rB", true}, {"A\r\n", false}, {"A\n", false}};
    for (const auto& c : cases) {
        write(c.bytes);
        std::string text;
        bool open = !c.open;
        EXPECT_TRUE(Files::TextFile::load(path, text, "\n", open)) << c.bytes;
        EXPECT_EQ(open, c.open) << c.bytes;
        EXPECT_EQ(Files::TextFile::endsCutShort(path), c.open) << c.bytes;
    }
}

// Files the system makes up as they are read report a size of 0: they are
// read to their end all the same.
TEST_F(TextFileTest, AFileThatReportsNoSizeIsReadToItsEnd)
{
    struct stat info;
    ASSERT_EQ(::stat("/proc/self/status", &info), 0);
    ASSERT_EQ(info.st_size, 0) << "this system reports the size of /proc files";
    std::string text;
    std::string why;
    EXPECT_EQ(Files::TextFile::read("/proc/self/status", text, "\n", why), Files::TextFile::READ) << why;
    EXPECT_NE(text.find("Name:"), std::string::npos) << text;
    EXPECT_NE(text.find("\nPid:"), std::string::npos) << text;
}

TEST_F(TextFileTest, LoadAppendsToWhatTheStringHeld)
{
    write("B\n");
    std::string text = "A;";
    ASSERT_TRUE(Files::TextFile::load(path, text, "\n"));
    EXPECT_EQ(text, "A;B\n");
}

TEST_F(TextFileTest, EmptyMissingAndDirectoryFilesLoadAsFalseAndLeaveTheText)
{
    write("");
    std::string text = "keep";
    EXPECT_FALSE(Files::TextFile::load(path, text, "\n"));
    EXPECT_FALSE(Files::TextFile::load(path + ".missing", text, "\n"));
    EXPECT_FALSE(Files::TextFile::load(folder.path(), text, "\n"));
    EXPECT_EQ(text, "keep");
}

TEST_F(TextFileTest, SaveWritesEachLineWithANewlineAndReplacesTheFile)
{
    write("old contents that are longer");
    ASSERT_TRUE(Files::TextFile::save(path, std::vector<std::string>{"A", "B"}));
    EXPECT_EQ(read(), "A\nB\n");

    ASSERT_TRUE(Files::TextFile::save(path, std::string("two\nlines")));
    EXPECT_EQ(read(), "two\nlines\n");

    ASSERT_TRUE(Files::TextFile::save(path, std::string()));
    EXPECT_EQ(read(), "\n");

    ASSERT_TRUE(Files::TextFile::save(path, std::vector<std::string>()));
    EXPECT_EQ(read(), "");
}

TEST_F(TextFileTest, SaveToAnUnwritablePlaceFails)
{
    EXPECT_FALSE(Files::TextFile::save("/nonexistent-dir/file.txt", std::string("x")));
    EXPECT_FALSE(Files::TextFile::save(folder.path(), std::vector<std::string>{"x"}));
}

} // namespace

namespace {

// Only regular files within the size limit are read; what would block the
// open (a pipe), never end (a device) or exhaust memory is refused at once,
// with a message naming it, and a missing file is left to its reader. The
// limit itself is still read: the sizes on either side of it are sparse files.
TEST_F(TextFileTest, TheGateAdmitsOnlyRegularFilesWithinTheLimit)
{
    using Files::FileLimit;
    const std::string pipe = path + ".pipe";
    const std::string limit = path + ".limit";
    const std::string large = path + ".large";
    ASSERT_EQ(::mkfifo(pipe.c_str(), 0600), 0);
    ASSERT_EQ(::truncate(path.c_str(), 10), 0);
    for (const std::string& sparse : {limit, large}) {
        std::ofstream(sparse, std::ios::binary) << 'x';
    }
    ASSERT_EQ(::truncate(limit.c_str(), static_cast<off_t>(FileLimit::MAX_BYTES)), 0);
    ASSERT_EQ(::truncate(large.c_str(), static_cast<off_t>(FileLimit::MAX_BYTES + 1)), 0);
    const struct {
        std::string file;
        FileLimit::Verdict verdict;
    } cases[] = {
        {path, FileLimit::FITS},        {path + ".none", FileLimit::MISSING},
        {"", FileLimit::MISSING},       {"/dev/zero", FileLimit::NOT_REGULAR},
        {pipe, FileLimit::NOT_REGULAR}, {folder.path(), FileLimit::NOT_REGULAR},
        {limit, FileLimit::FITS},       {large, FileLimit::TOO_LARGE},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.file);
        EXPECT_EQ(FileLimit::check(c.file), c.verdict);
        ::testing::internal::CaptureStderr();
        std::string text;
        EXPECT_EQ(Files::TextFile::load(c.file, text, "\n"), c.verdict == FileLimit::FITS);
        const std::string message = ::testing::internal::GetCapturedStderr();
        const bool named = message.find("\"" + c.file + "\"") != std::string::npos;
        EXPECT_EQ(named, c.verdict == FileLimit::NOT_REGULAR || c.verdict == FileLimit::TOO_LARGE) << message;
        // read() takes text only from what the gate admits, and tells why it took none.
        std::string readText;
        std::string why;
        ::testing::internal::CaptureStderr();
        const Files::TextFile::Outcome outcome = Files::TextFile::read(c.file, readText, "\n", why);
        ::testing::internal::GetCapturedStderr();
        EXPECT_EQ(outcome, c.verdict == FileLimit::FITS      ? Files::TextFile::READ
                           : c.verdict == FileLimit::MISSING ? Files::TextFile::MISSING
                                                             : Files::TextFile::REFUSED);
        EXPECT_FALSE(Files::TextFile::endsCutShort(c.file) && c.verdict != FileLimit::FITS);
    }
    std::remove(pipe.c_str());
    std::remove(limit.c_str());
    std::remove(large.c_str());
}

} // namespace

// read() tells an empty file from one that is there but does not read, so
// that a reader never takes a file it could not read for an empty one.
TEST_F(TextFileTest, ReadTellsWhyNothingWasRead)
{
    const std::string shared = TestSupport::Unprivileged::folder("textfile_read");
    const std::string locked = shared + "/locked";
    std::ofstream(locked) << "--fov 50\n";
    ASSERT_EQ(::chmod(locked.c_str(), 0), 0);
    write("");
    // The unprivileged reader must reach the fixture's own file too.
    ASSERT_EQ(::chmod(folder.path().c_str(), 0755), 0);
    ASSERT_EQ(::chmod(path.c_str(), 0644), 0);
    const struct {
        std::string file;
        Files::TextFile::Outcome outcome;
    } cases[] = {
        {path, Files::TextFile::EMPTY},          {path + ".missing", Files::TextFile::MISSING},
        {"", Files::TextFile::MISSING},          {shared, Files::TextFile::REFUSED},
        {"/dev/zero", Files::TextFile::REFUSED}, {locked, Files::TextFile::UNREADABLE},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.file);
        const int answer = TestSupport::Unprivileged::run([&c] {
            std::string text = "kept";
            std::string why;
            ::testing::internal::CaptureStderr();
            const Files::TextFile::Outcome outcome = Files::TextFile::read(c.file, text, "\n", why);
            ::testing::internal::GetCapturedStderr();
            const bool whyGiven = (outcome == Files::TextFile::UNREADABLE) == !why.empty();
            return outcome == c.outcome && text == "kept" && whyGiven ? 0 : 1 + static_cast<int>(outcome);
        });
        EXPECT_EQ(answer, 0);
    }
    write("a\r\nb");
    std::string text;
    std::string why;
    EXPECT_EQ(Files::TextFile::read(path, text, " ", why), Files::TextFile::READ);
    EXPECT_EQ(text, "a b ");
    std::remove(locked.c_str());
    ::rmdir(shared.c_str());
}

// A save killed before its rename leaves a temporary file; the next save
// removes those of its own hidden shape that no save in progress can still
// own, and never a file the player named, however much it looks like one.
TEST(TextFileSave, RemovesOnlyItsOwnStaleTemporaryFiles)
{
    TestSupport::TempFolder folder("stale_temps");
    ASSERT_TRUE(folder.ok());
    const std::string options = folder.file("KWEP_OPTIONS.cfg");
    const struct {
        const char* name;
        bool old;
        bool kept;
    } cases[] = {
        {".KWEP_OPTIONS.cfg.frelmory-saving-Ab12Cd", true, false},
        {".KWEP_OPTIONS.cfg.frelmory-saving-Xy34Zw", false, true}, // a save may still be writing it
        {"KWEP_OPTIONS.cfg.backup", true, true},
        {"KWEP_OPTIONS.cfg.old123", true, true},
        {"KWEP_OPTIONS.cfg.Ab12Cd", true, true}, // the shape of old saves' temporary files
        {".KWEP_OPTIONS.cfgx.frelmory-saving-Ab12Cd", true, true},
        {".KWEP_OPTIONS.cfg.frelmory-saving-Ab12Cd.txt", true, true},
    };
    const time_t hourAgo = ::time(nullptr) - 3600;
    const timeval old[2] = {{hourAgo, 0}, {hourAgo, 0}};
    for (const auto& c : cases) {
        std::ofstream(folder.file(c.name)) << "kept by the player";
        if (c.old) {
            ASSERT_EQ(::utimes(folder.file(c.name).c_str(), old), 0);
        }
    }
    ASSERT_TRUE(Files::TextFile::save(options, std::string("whole")));
    for (const auto& c : cases)
        EXPECT_EQ(::access(folder.file(c.name).c_str(), F_OK) == 0, c.kept) << c.name;
}

// A linked options file is saved through the link: the link stays, its
// target gets the text, and the temporary file is made in the target's
// folder, where the rename can reach.
TEST(TextFileSave, SavesThroughASymbolicLinkAndKeepsIt)
{
    TestSupport::TempFolder home("link_home");
    TestSupport::TempFolder kept("link_kept");
    ASSERT_TRUE(home.ok() && kept.ok());
    ASSERT_EQ(::mkdir(kept.file("sub").c_str(), 0755), 0);
    std::ofstream(kept.file("sub/options.cfg")) << "old\n";
    const std::string link = home.file("KWEP_OPTIONS.cfg");
    // A relative link, through a second link, read from each link's own folder.
    ASSERT_EQ(::symlink("sub/options.cfg", kept.file("first").c_str()), 0);
    ASSERT_EQ(::symlink((kept.path() + "/./first").c_str(), home.file("second").c_str()), 0);
    ASSERT_EQ(::symlink("second", link.c_str()), 0);

    ASSERT_TRUE(Files::TextFile::save(link, std::string("new")));
    struct stat info;
    for (const std::string& name : {link, home.file("second"), kept.file("first")}) {
        ASSERT_EQ(::lstat(name.c_str(), &info), 0);
        EXPECT_TRUE(S_ISLNK(info.st_mode)) << name;
    }
    std::ifstream in(kept.file("sub/options.cfg"));
    std::string line;
    EXPECT_TRUE(std::getline(in, line) && line == "new");
    EXPECT_EQ(Files::TextFile::savedPath(link), kept.path() + "/./sub/options.cfg");

    // A loop of links is no file to save: the save fails and leaves it.
    ASSERT_EQ(::symlink("loop.cfg", home.file("loop.cfg").c_str()), 0);
    EXPECT_FALSE(Files::TextFile::save(home.file("loop.cfg"), std::string("x")));
    ASSERT_EQ(::lstat(home.file("loop.cfg").c_str(), &info), 0);
    EXPECT_TRUE(S_ISLNK(info.st_mode));
}

// The new file takes the old one's permission bits alone, never its set-id
// or sticky bits, and never more than the umask lets a new file have.
TEST(TextFileSave, KeepsOnlyThePermissionBitsTheUmaskAllows)
{
    TestSupport::TempFolder folder("modes");
    ASSERT_TRUE(folder.ok());
    const std::string file = folder.file("options.cfg");
    const struct {
        mode_t before;
        mode_t umask;
        mode_t after;
    } cases[] = {
        {0640, 022, 0640}, {06777, 0, 0777}, {06777, 022, 0755}, {01666, 077, 0600}, {0, 022, 0},
    };
    for (const auto& c : cases) {
        std::ofstream(file) << "old\n";
        ASSERT_EQ(::chmod(file.c_str(), c.before), 0);
        const mode_t previous = ::umask(c.umask);
        const bool saved = Files::TextFile::save(file, std::string("new"));
        ::umask(previous);
        ASSERT_TRUE(saved);
        struct stat info;
        ASSERT_EQ(::stat(file.c_str(), &info), 0);
        EXPECT_EQ(info.st_mode & 07777, c.after) << std::oct << c.before << " with umask " << c.umask;
        std::remove(file.c_str());
    }
    // A new file gets what any new file gets.
    const mode_t previous = ::umask(027);
    ASSERT_TRUE(Files::TextFile::save(file, std::string("new")));
    ::umask(previous);
    struct stat info;
    ASSERT_EQ(::stat(file.c_str(), &info), 0);
    EXPECT_EQ(info.st_mode & 07777, 0640u);
}

// Some editors begin a UTF-8 file with a byte-order mark: it is no text,
// and stuck to the first word it would turn "--tilt" into a word no reader
// knows. Only a mark at the very start is one.
TEST_F(TextFileTest, AByteOrderMarkAtTheStartIsSkipped)
{
    const std::string mark = "\xEF\xBB\xBF";
    const struct {
        std::string bytes;
        Files::TextFile::Outcome outcome;
        std::string text;
    } cases[] = {
        {mark + "--tilt 2\r\n--fov 40\n", Files::TextFile::READ, "--tilt 2\n--fov 40\n"},
        {mark, Files::TextFile::EMPTY, ""},
        {mark + mark + "x", Files::TextFile::READ, mark + "x\n"},
        {"x " + mark + "y", Files::TextFile::READ, "x " + mark + "y\n"},
        {"\xEF\xBBx", Files::TextFile::READ, "\xEF\xBBx\n"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.text);
        write(c.bytes);
        std::string text;
        std::string why;
        EXPECT_EQ(Files::TextFile::read(path, text, "\n", why), c.outcome);
        EXPECT_EQ(text, c.text);
        // Readers of their own take the mark off their stream the same way.
        std::istringstream stream(c.bytes);
        Files::TextFile::skipByteOrderMark(stream);
        const std::string rest((std::istreambuf_iterator<char>(stream)), std::istreambuf_iterator<char>());
        EXPECT_EQ(rest, c.bytes.compare(0, 3, mark) == 0 ? c.bytes.substr(3) : c.bytes);
    }
}

// The hidden files a save makes beside a file (its temporary file, 24
// characters longer than the file's name, and its lock file) would be
// longer than the longest name a folder takes: for any name the system
// accepts they are shortened, stay apart for names with the same start,
// and the save, the lock and the removal of a killed save's leftover work.
TEST(TextFileSave, AnyNameTheSystemTakesCanBeSavedAndLocked)
{
    TestSupport::TempFolder folder("long_names");
    ASSERT_TRUE(folder.ok());
    const long nameMax = ::pathconf(folder.path().c_str(), _PC_NAME_MAX);
    for (const long length : {nameMax - 30, nameMax - 23, nameMax - 6, nameMax - 1, nameMax}) {
        SCOPED_TRACE(length);
        const std::string stem(static_cast<std::size_t>(length) - 1, 'n');
        const std::string file = folder.file(stem + "a");
        const std::string twin = folder.file(stem + "b");
        std::ofstream(file) << "old\n";
        const std::string temp = Files::TextFile::hiddenBeside(file, ".frelmory-saving-XXXXXX");
        const std::string leftover = temp.substr(0, temp.size() - 6) + "Ab12Cd";
        ASSERT_TRUE(std::ofstream(leftover) << "a killed save's") << leftover.size();
        const time_t hourAgo = ::time(nullptr) - 3600;
        const timeval old[2] = {{hourAgo, 0}, {hourAgo, 0}};
        ASSERT_EQ(::utimes(leftover.c_str(), old), 0);
        {
            const Files::FileLock lock(file);
            EXPECT_TRUE(lock.held()) << lock.why();
            std::string why;
            EXPECT_TRUE(Files::TextFile::save(file, std::string("new"), why)) << why;
        }
        std::ifstream in(file);
        std::string line;
        EXPECT_TRUE(std::getline(in, line) && line == "new");
        EXPECT_NE(::access(leftover.c_str(), F_OK), 0) << "the leftover is still there";
        const std::string lock = Files::FileLock::lockPath(file);
        EXPECT_NE(lock, Files::FileLock::lockPath(twin));
        EXPECT_LE(lock.size() - folder.path().size() - 1, static_cast<std::size_t>(nameMax));
        std::remove(lock.c_str());
        std::remove(file.c_str());
    }
}

// A shared folder (sticky, every user may write in it, such as /tmp): a
// link another user made there as the player's file is no file of the
// player's: neither read (its target's words would reach the messages) nor
// saved through (the save would replace a file that user chose). The
// player's own links, the folder owner's and links in other folders are
// followed as ever.
TEST(TextFileSave, AnotherUsersLinkInASharedFolderIsNotFollowed)
{
    if (::geteuid() != 0)
        GTEST_SKIP() << "making a link that another user owns takes root";
    TestSupport::TempFolder shared("shared");
    TestSupport::TempFolder elsewhere("chosen");
    ASSERT_TRUE(shared.ok() && elsewhere.ok());
    const std::string target = elsewhere.file("chosen.txt");
    const std::string link = shared.file("KWEP_OPTIONS.cfg");
    const uid_t nobody = TestSupport::Unprivileged::NOBODY;
    const struct {
        const char* name;
        mode_t folderMode;
        uid_t linkOwner;
        bool followed;
    } cases[] = {
        {"another user's link in a shared folder", 01777, nobody, false},
        {"the player's own link there", 01777, 0, true},
        {"another user's link in a folder without the sticky bit", 0777, nobody, true},
        {"another user's link in a folder only its owner writes", 01755, nobody, true},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        std::ofstream(target) << "private words\n";
        ASSERT_EQ(::chmod(shared.path().c_str(), c.folderMode), 0);
        ASSERT_EQ(::symlink(target.c_str(), link.c_str()), 0);
        ASSERT_EQ(::lchown(link.c_str(), c.linkOwner, static_cast<gid_t>(-1)), 0);

        std::string text;
        std::string why;
        const Files::TextFile::Outcome read = Files::TextFile::read(link, text, "\n", why);
        std::string saveWhy;
        const bool saved = Files::TextFile::save(link, std::string("--fov 40"), saveWhy);
        std::ifstream in(target);
        std::string line;
        std::getline(in, line);
        if (c.followed) {
            EXPECT_EQ(read, Files::TextFile::READ);
            EXPECT_TRUE(saved) << saveWhy;
            EXPECT_EQ(line, "--fov 40");
        } else {
            EXPECT_EQ(read, Files::TextFile::UNREADABLE);
            EXPECT_EQ(text, "");
            EXPECT_FALSE(saved);
            EXPECT_EQ(line, "private words");
            for (const std::string& reason : {why, saveWhy}) {
                EXPECT_NE(reason.find("symbolic link another user made"), std::string::npos) << reason;
                EXPECT_EQ(reason.find("private"), std::string::npos) << reason;
            }
            EXPECT_EQ(Files::FileLock::lockPath(link), "");
        }
        std::remove(link.c_str());
        std::remove(Files::FileLock::lockPath(target).c_str());
    }
    ::chmod(shared.path().c_str(), 0700);
}

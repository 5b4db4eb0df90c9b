#include <gtest/gtest.h>

#include <fstream>
#include <iterator>
#include <string>

#include <sys/stat.h>
#include <unistd.h>

#include "TempFolder.h"
#include "Unprivileged.h"
#include "core/DamagedCopy.h"

namespace {

using Files::DamagedCopy;

std::string bytesOf(const std::string& path)
{
    std::ifstream in(path, std::ios::binary);
    return std::string(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
}

void write(const std::string& path, const std::string& bytes)
{
    std::ofstream(path, std::ios::binary | std::ios::trunc) << bytes;
}

bool exists(const std::string& path)
{
    struct stat info;
    return ::lstat(path.c_str(), &info) == 0;
}

class DamagedCopyTest : public ::testing::Test {
protected:
    void SetUp() override { ASSERT_TRUE(folder.ok()); }

    // Damages the file with these bytes and keeps a copy of it.
    std::string keep(const std::string& bytes)
    {
        write(file, bytes);
        why.clear();
        return DamagedCopy::keep(file, why);
    }

    TestSupport::TempFolder folder{"damaged_copy"};
    const std::string file = folder.file("KWEP_OPTIONS.cfg");
    std::string why;
};

// Each new damage gets a name of its own, and no earlier copy is written
// over; the same damage again is taken for the copy already kept.
TEST_F(DamagedCopyTest, EachDamageIsKeptOnceAndNoCopyIsWrittenOver)
{
    const std::string nul(1024, '\0');
    const std::string other(16, '\0');
    EXPECT_EQ(keep(nul), file + ".damaged");
    EXPECT_EQ(keep(nul), file + ".damaged");
    EXPECT_EQ(keep(other), file + ".damaged-2");
    EXPECT_EQ(keep(nul), file + ".damaged");
    EXPECT_EQ(bytesOf(file + ".damaged"), nul);
    EXPECT_EQ(bytesOf(file + ".damaged-2"), other);
    EXPECT_FALSE(exists(file + ".damaged-3"));
    EXPECT_EQ(bytesOf(file), nul) << "the damaged file itself is left to its owner";
}

// With every name taken by other damage, or a folder that takes no new file,
// no copy is kept and why says so; nothing is written over.
TEST_F(DamagedCopyTest, NoCopyWhenEveryNameIsTakenOrTheFolderTakesNone)
{
    for (int number = 1; number <= DamagedCopy::MAX_COPIES; ++number)
        write(DamagedCopy::nameOf(file, number), "copy " + std::to_string(number));
    EXPECT_EQ(keep(std::string(8, '\0')), "");
    EXPECT_NE(why.find("all hold earlier copies"), std::string::npos) << why;
    EXPECT_NE(why.find("remove the old copies"), std::string::npos) << why;
    EXPECT_EQ(bytesOf(file + ".damaged-9"), "copy 9");

    const std::string shared = TestSupport::Unprivileged::folder("damaged_copy_read_only");
    const std::string inside = shared + "/KWEP_OPTIONS.cfg";
    write(inside, std::string(8, '\0'));
    ASSERT_EQ(::chmod(shared.c_str(), 0555), 0);
    const int answer = TestSupport::Unprivileged::run([&inside] {
        std::string reason;
        return DamagedCopy::keep(inside, reason).empty() && reason.find("Permission denied") != std::string::npos
                 ? 0
                 : 1;
    });
    EXPECT_EQ(answer, 0);
    EXPECT_FALSE(exists(inside + ".damaged"));
    ::chmod(shared.c_str(), 0755);
    ::unlink(inside.c_str());
    ::rmdir(shared.c_str());

    EXPECT_EQ(DamagedCopy::keep(folder.file("missing"), why), "");
    EXPECT_NE(why.find("does not read"), std::string::npos) << why;
}

// A name that leads to the file itself, or is a link to anything, is never
// taken for the copy: the save would take its bytes with it.
TEST_F(DamagedCopyTest, ANameThatIsALinkIsNeverTheCopy)
{
    const std::string damage(64, '\0');
    const struct {
        const char* name;
        int (*make)(const char* file, const char* name);
    } links[] = {
        {"a symbolic link to the file", [](const char* to, const char* name) { return ::symlink(to, name); }},
        {"a hard link to the file", [](const char* to, const char* name) { return ::link(to, name); }},
        {"a symbolic link to nothing", [](const char*, const char* name) { return ::symlink("gone", name); }},
    };
    for (const auto& made : links) {
        SCOPED_TRACE(made.name);
        write(file, damage);
        const std::string first = DamagedCopy::nameOf(file, 1);
        ASSERT_EQ(made.make(file.c_str(), first.c_str()), 0);
        why.clear();
        EXPECT_EQ(DamagedCopy::keep(file, why), DamagedCopy::nameOf(file, 2)) << why;
        write(file, "saved over\n");
        EXPECT_EQ(bytesOf(DamagedCopy::nameOf(file, 2)), damage);
        ::unlink(first.c_str());
        ::unlink(DamagedCopy::nameOf(file, 2).c_str());
    }
}

// The copy gets no permission its file lacks.
TEST_F(DamagedCopyTest, TheCopyIsNoMoreReadableThanTheFile)
{
    const mode_t mask = ::umask(0);
    ::umask(mask);
    for (const mode_t mode : {0600, 0640, 0400}) {
        SCOPED_TRACE(mode);
        write(file, std::string(8, '\0') + std::to_string(mode));
        ASSERT_EQ(::chmod(file.c_str(), mode), 0);
        const std::string copy = DamagedCopy::keep(file, why);
        ASSERT_FALSE(copy.empty()) << why;
        struct stat info;
        ASSERT_EQ(::stat(copy.c_str(), &info), 0);
        EXPECT_EQ(info.st_mode & 0777, mode & ~mask);
        EXPECT_EQ(bytesOf(copy), bytesOf(file));
        ::chmod(file.c_str(), 0600);
    }
}

} // namespace

// The tests' scratch names: what a test process named in the temporary folder
// goes when that process ends, and a child forked from it leaves it alone.
#include "TempPath.h"

#include <gtest/gtest.h>

#include <cstdio>
#include <cstdlib>
#include <fstream>
#include <string>

#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

namespace {

bool exists(const std::string& path)
{
    struct stat info;
    return ::lstat(path.c_str(), &info) == 0;
}

// Names a file, a folder holding one and the hidden lock a save makes beside
// a file, makes them, and ends by exit as a death test's child may.
void nameMakeAndExit()
{
    const std::string file = TestSupport::tempPath("temp_file.cfg");
    const std::string folder = TestSupport::tempPath("temp_folder");
    const std::string::size_type slash = file.rfind('/') + 1;
    std::ofstream(file) << "x\n";
    ::mkdir(folder.c_str(), 0700);
    std::ofstream(folder + "/inside.txt") << "x\n";
    std::ofstream(file.substr(0, slash) + "." + file.substr(slash) + ".lock") << "";
    std::exit(0);
}

// The path a process of that id named, with this process's stamp.
std::string namedBy(pid_t process, const std::string& name)
{
    return ::testing::TempDir() + "frelmory_" + std::to_string(process) + "_" + TestSupport::tempStamp() + "_"
         + name;
}

} // namespace

TEST(TempPath, NamesGoWithTheProcessThatGaveThemAndNoOther)
{
    const std::string mine = TestSupport::tempPath("temp_parents.cfg");
    std::ofstream(mine) << "kept\n";
    std::fflush(nullptr);
    const pid_t child = ::fork();
    ASSERT_GE(child, 0);
    if (child == 0)
        nameMakeAndExit();
    int status = 0;
    ASSERT_EQ(::waitpid(child, &status, 0), child);
    ASSERT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == 0) << status;

    EXPECT_TRUE(exists(mine)) << "a child's end removed its parent's file";
    const std::string file = namedBy(child, "temp_file.cfg");
    const std::string::size_type slash = file.rfind('/') + 1;
    for (const std::string& gone :
         {file, namedBy(child, "temp_folder"), file.substr(0, slash) + "." + file.substr(slash) + ".lock"})
        EXPECT_FALSE(exists(gone)) << gone;
    std::remove(mine.c_str());
}

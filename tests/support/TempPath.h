#ifndef TESTSUPPORT_TEMPPATH_H
#define TESTSUPPORT_TEMPPATH_H

#include <cstdio>
#include <ctime>
#include <string>

#include <gtest/gtest.h>
#include <unistd.h>

namespace TestSupport {

// When this process first asked for a name, in nanoseconds. Process ids come
// round again, and a file left by an earlier process of the same id may belong
// to another user (a test's child runs as nobody), who could then neither
// write nor replace it: the time keeps this run's names apart from it.
inline const std::string& tempStamp()
{
    static const std::string s_stamp = [] {
        timespec l_now{};
        ::clock_gettime(CLOCK_REALTIME, &l_now);
        char l_text[32];
        std::snprintf(l_text, sizeof l_text, "%lx%09lx", static_cast<unsigned long>(l_now.tv_sec),
                      static_cast<unsigned long>(l_now.tv_nsec));
        return std::string(l_text);
    }();
    return s_stamp;
}

// A file name in the temporary directory that belongs to this test process alone:
// CTest runs every test in its own process, several at a time, so a fixed name
// would let two tests overwrite each other's files.
inline std::string tempPath(const std::string& name)
{
    return ::testing::TempDir() + "frelmory_" + std::to_string(::getpid()) + "_" + tempStamp() + "_" + name;
}

} // namespace TestSupport

#endif

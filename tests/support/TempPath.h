#ifndef TESTSUPPORT_TEMPPATH_H
#define TESTSUPPORT_TEMPPATH_H

#include <algorithm>
#include <cctype>
#include <cstdio>
#include <ctime>
#include <filesystem>
#include <string>
#include <system_error>
#include <vector>

#include <gtest/gtest.h>
#include <unistd.h>

namespace TestSupport {

// When this process first asked for a name, in nanoseconds, and the process
// that asked. Process ids come round again, and a file left by an earlier
// process of the same id may belong to another user (a test's child runs as
// nobody), who could then neither write nor replace it: the time keeps this
// run's names apart from it. A child forked after it shares it.
struct TempStamp {
    std::string text;
    pid_t maker;
};

inline const TempStamp& tempStampMade()
{
    static const TempStamp s_stamp = [] {
        timespec l_now{};
        ::clock_gettime(CLOCK_REALTIME, &l_now);
        char l_text[32];
        std::snprintf(l_text, sizeof l_text, "%lx%09lx", static_cast<unsigned long>(l_now.tv_sec),
                      static_cast<unsigned long>(l_now.tv_nsec));
        return TempStamp{l_text, ::getpid()};
    }();
    return s_stamp;
}

inline const std::string& tempStamp() { return tempStampMade().text; }

// The names tempPath gave out, by the folder and the start every name of a
// process shares there. When the process that gave them ends, whatever
// bears them goes: the files and folders named, and what the game made
// beside them (".NAME.lock", a killed save's ".NAME.frelmory-saving-...").
// A forked child (a death test's, one that becomes the real game or another
// user) ends without touching its parent's; the names it gave itself go at
// its exit, or, should it end by _exit, at the end of the process that made
// the stamp they share.
class TempNames {
public:
    static void note(const std::string& folder, const std::string& start)
    {
        std::vector<Named>& named = all().named;
        const Named name{folder, start, ::getpid()};
        if (std::find(named.begin(), named.end(), name) == named.end())
            named.push_back(name);
    }

private:
    struct Named {
        std::string folder;
        std::string start;
        pid_t owner;
        bool operator==(const Named& other) const
        {
            return folder == other.folder && start == other.start && owner == other.owner;
        }
    };

    struct All {
        std::vector<Named> named;
        ~All()
        {
            for (const Named& name : named)
                if (name.owner == ::getpid())
                    removeNamed(name);
        }
    };

    static All& all()
    {
        static All l_all;
        return l_all;
    }

    // Whether the file's name, hidden or not, is one a process of this
    // stamp gave: "frelmory_", a process id, "_", the stamp, "_".
    static bool ofStamp(const std::string& file)
    {
        const std::string head = "frelmory_";
        std::string::size_type at = file.compare(0, 1, ".") == 0 ? 1 : 0;
        if (file.compare(at, head.size(), head) != 0)
            return false;
        at += head.size();
        const std::string::size_type digits = at;
        while (at < file.size() && std::isdigit(static_cast<unsigned char>(file[at])))
            ++at;
        const std::string stamp = "_" + tempStamp() + "_";
        return at > digits && file.compare(at, stamp.size(), stamp) == 0;
    }

    // The stamp's maker takes its children's names too; a child its own.
    static void removeNamed(const Named& name)
    {
        namespace fs = std::filesystem;
        const bool maker = tempStampMade().maker == name.owner;
        std::error_code ignored;
        std::vector<fs::path> doomed;
        for (fs::directory_iterator at(name.folder, ignored), end; !ignored && at != end; at.increment(ignored)) {
            const std::string file = at->path().filename().string();
            const bool own = file.compare(0, name.start.size(), name.start) == 0
                          || file.compare(0, name.start.size() + 1, "." + name.start) == 0;
            if (own || (maker && ofStamp(file)))
                doomed.push_back(at->path());
        }
        for (const fs::path& path : doomed)
            fs::remove_all(path, ignored);
    }
};

// A file name in the temporary directory that belongs to this test process alone:
// CTest runs every test in its own process, several at a time, so a fixed name
// would let two tests overwrite each other's files. It goes when the process ends.
inline std::string tempPath(const std::string& name)
{
    const std::string folder = ::testing::TempDir();
    const std::string start = "frelmory_" + std::to_string(::getpid()) + "_" + tempStamp() + "_";
    TempNames::note(folder, start);
    return folder + start + name;
}

} // namespace TestSupport

#endif

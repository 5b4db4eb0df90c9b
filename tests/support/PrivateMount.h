#ifndef TESTSUPPORT_PRIVATEMOUNT_H
#define TESTSUPPORT_PRIVATEMOUNT_H

#include <cerrno>
#include <cstdio>
#include <functional>
#include <string>

#include <fcntl.h>
#include <sched.h>
#include <sys/mount.h>
#include <sys/wait.h>
#include <unistd.h>

namespace TestSupport {

// A full disk and a read-only one without touching the machine's own: body
// runs in a child process with a mount namespace of its own, in which a
// small memory file system is mounted on the folder. An ordinary user gets
// the namespace through a user namespace of its own, where the system allows
// one. The child's text comes back through a pipe.
class PrivateMount {
public:
    PrivateMount() = delete;

    // body's text, or false when no such mount can be made here (the
    // caller then skips, saying why).
    static bool run(const std::string& folder, unsigned long flags, const char* options,
                    const std::function<std::string()>& body, std::string& text)
    {
        int ends[2];
        if (::pipe(ends) != 0)
            return false;
        const pid_t child = ::fork();
        if (child == 0) {
            ::close(ends[0]);
            if (!ownNamespace() || ::mount("none", "/", nullptr, MS_REC | MS_PRIVATE, nullptr) != 0
                || ::mount("frelmory", folder.c_str(), "tmpfs", flags, options) != 0)
                ::_exit(1);
            const std::string answer = body();
            const bool sent =
                ::write(ends[1], answer.data(), answer.size()) == static_cast<ssize_t>(answer.size());
            ::_exit(sent ? 0 : 1);
        }
        ::close(ends[1]);
        text.clear();
        char buffer[1024];
        ssize_t got = 0;
        while ((got = ::read(ends[0], buffer, sizeof buffer)) > 0 || (got < 0 && errno == EINTR))
            if (got > 0)
                text.append(buffer, static_cast<std::size_t>(got));
        ::close(ends[0]);
        int status = 0;
        ::waitpid(child, &status, 0);
        return child > 0 && WIFEXITED(status) && WEXITSTATUS(status) == 0;
    }

private:
    static bool writeTo(const char* file, const std::string& text)
    {
        const int fd = ::open(file, O_WRONLY);
        const bool written = fd >= 0 && ::write(fd, text.data(), text.size()) == static_cast<ssize_t>(text.size());
        if (fd >= 0)
            ::close(fd);
        return written;
    }

    static bool ownNamespace()
    {
        if (::unshare(CLONE_NEWNS) == 0)
            return true;
        const std::string uid = std::to_string(::getuid());
        const std::string gid = std::to_string(::getgid());
        return ::unshare(CLONE_NEWUSER | CLONE_NEWNS) == 0 && writeTo("/proc/self/setgroups", "deny")
            && writeTo("/proc/self/uid_map", uid + " " + uid + " 1")
            && writeTo("/proc/self/gid_map", gid + " " + gid + " 1");
    }
};

} // namespace TestSupport

#endif

#include "core/FileLock.h"

#include "core/FormatUtils.h"
#include "core/TextFile.h"

#include <cerrno>
#include <chrono>
#include <cstring>
#include <thread>

#include <fcntl.h>
#include <sys/file.h>
#include <sys/stat.h>
#include <unistd.h>

namespace Files {

namespace {

// How often a waiting save asks for the lock again.
const std::chrono::milliseconds RETRY_PERIOD(20);

std::string quoted(const std::string& path)
{
    const std::size_t slash = path.find_last_of('/');
    return "\"" + Format::printable(slash == std::string::npos ? path : path.substr(slash + 1)) + "\"";
}

// What is in the way at path, in words; "" for a regular file or nothing.
std::string whatIsThere(const std::string& path)
{
    struct stat info;
    if (::lstat(path.c_str(), &info) != 0 || S_ISREG(info.st_mode))
        return std::string();
    if (S_ISLNK(info.st_mode))
        return "is a symbolic link";
    if (S_ISDIR(info.st_mode))
        return "is a folder";
    return "is not a regular file";
}

} // namespace

FileLock::FileLock(const std::string& fileName) : m_fd(-1)
{
    const std::string path = lockPath(fileName);
    if (path.empty() || !open(path))
        return;
    if (!waitForLock(path)) {
        ::close(m_fd);
        m_fd = -1;
    }
}

FileLock::~FileLock()
{
    if (m_fd >= 0)
        ::close(m_fd);
}

// A lock file is only ever a plain file the game made; anything else there
// is not opened, so that no device or pipe is touched.
bool FileLock::open(const std::string& path)
{
    const std::string inTheWay = whatIsThere(path);
    if (!inTheWay.empty()) {
        m_why = "its lock file " + quoted(path) + " " + inTheWay;
        return false;
    }
    struct stat info;
    const bool existed = ::lstat(path.c_str(), &info) == 0;
    m_fd = ::open(path.c_str(), O_RDWR | O_CREAT | O_NOCTTY | O_NOFOLLOW | O_NONBLOCK | O_CLOEXEC, 0666);
    if (m_fd < 0 && existed)
        m_why = "its lock file " + quoted(path) + " cannot be opened (" + std::strerror(errno) + ")";
    return m_fd >= 0;
}

bool FileLock::waitForLock(const std::string& path)
{
    const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(WAIT_SECONDS);
    for (;;) {
        if (::flock(m_fd, LOCK_EX | LOCK_NB) == 0)
            return true;
        if (errno != EWOULDBLOCK && errno != EINTR) {
            m_why = "its lock file " + quoted(path) + " cannot be locked (" + std::strerror(errno) + ")";
            return false;
        }
        if (std::chrono::steady_clock::now() >= deadline) {
            m_why = "another process has held its lock file " + quoted(path) + " for "
                  + std::to_string(WAIT_SECONDS) + " s";
            return false;
        }
        std::this_thread::sleep_for(RETRY_PERIOD);
    }
}

std::string FileLock::lockPath(const std::string& fileName)
{
    const std::string target = TextFile::savedPath(fileName);
    // A device, a pipe or a folder is never saved over: nothing to lock.
    struct stat info;
    if (target.empty() || (::stat(target.c_str(), &info) == 0 && !S_ISREG(info.st_mode)))
        return std::string();
    return TextFile::hiddenBeside(target, ".lock");
}

} // namespace Files

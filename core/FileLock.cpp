#include "core/FileLock.h"

#include "core/TextFile.h"

#include <cerrno>

#include <fcntl.h>
#include <sys/file.h>
#include <sys/stat.h>
#include <unistd.h>

namespace Files {

FileLock::FileLock(const std::string& fileName) : m_fd(-1)
{
    const std::string path = lockPath(fileName);
    if (path.empty())
        return;
    m_fd = ::open(path.c_str(), O_RDWR | O_CREAT | O_NOCTTY | O_NOFOLLOW | O_CLOEXEC, 0666);
    if (m_fd < 0)
        return;
    int locked = -1;
    do
        locked = ::flock(m_fd, LOCK_EX);
    while (locked != 0 && errno == EINTR);
    if (locked != 0) {
        ::close(m_fd);
        m_fd = -1;
    }
}

FileLock::~FileLock()
{
    if (m_fd >= 0)
        ::close(m_fd);
}

std::string FileLock::lockPath(const std::string& fileName)
{
    const std::string target = TextFile::savedPath(fileName);
    // A device, a pipe or a folder is never saved over: nothing to lock.
    struct stat info;
    if (target.empty() || (::stat(target.c_str(), &info) == 0 && !S_ISREG(info.st_mode)))
        return std::string();
    const std::size_t slash = target.find_last_of('/');
    const std::size_t start = slash == std::string::npos ? 0 : slash + 1;
    return target.substr(0, start) + "." + target.substr(start) + ".lock";
}

} // namespace Files

#ifndef FRELMORY_CORE_FILELOCK_H
#define FRELMORY_CORE_FILELOCK_H

#include <string>

namespace Files {

// Makes a read, merge and save of one file a single step that other games
// wait for: holds an exclusive advisory lock (flock) on a hidden lock file
// beside the file a save replaces (".NAME.lock", see TextFile::savedPath),
// from construction to destruction. The lock file stays, empty: removing it
// would let a waiting game lock a file nobody else sees. A folder where no
// lock file can be made gives no lock, and the save goes on without it (it
// could not write there anyway). The kernel drops the lock of a game that is
// killed.
class FileLock
{
public:
    explicit FileLock(const std::string& fileName);
    ~FileLock();
    FileLock(const FileLock&) = delete;
    FileLock& operator=(const FileLock&) = delete;

    // Whether the lock is held.
    bool held() const { return m_fd >= 0; }

    // The lock file for fileName; "" when it has none (a loop of links, or
    // something there that is no regular file).
    static std::string lockPath(const std::string& fileName);

private:
    int m_fd;   // the open lock file, -1 without a lock
};

} // namespace Files

#endif

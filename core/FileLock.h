#ifndef FRELMORY_CORE_FILELOCK_H
#define FRELMORY_CORE_FILELOCK_H

#include <string>

namespace Files {

// Makes a read, merge and save of one file a single step that other games
// wait for: holds an exclusive advisory lock (flock) on a hidden lock file
// beside the file a save replaces (".NAME.lock", see TextFile::savedPath
// and TextFile::hiddenBeside),
// from construction to destruction. The lock file stays, empty: removing it
// would let a waiting game lock a file nobody else sees. The kernel drops
// the lock of a game that is killed.
//
// The wait is bounded: a game stopped while it holds the lock (or any other
// process holding it) would otherwise keep this one waiting for as long as
// it likes, and a player who kills the waiting game loses its save. After
// WAIT_SECONDS the save goes on without its turn, and why() says so. A lock
// file that cannot be used (a folder, a link, a pipe, no permission) gives
// no lock either, and why() names it. A folder where no lock file can be
// made gives no lock and no reason: the save cannot write there either and
// says so itself.
class FileLock {
public:
    // How long a save waits for another process to let go of the lock.
    static constexpr int WAIT_SECONDS = 4;

    explicit FileLock(const std::string& fileName);
    ~FileLock();
    FileLock(const FileLock&) = delete;
    FileLock& operator=(const FileLock&) = delete;

    // Whether the lock is held.
    bool held() const { return m_fd >= 0; }

    // Why a lock the save should have had is not held, as words that name
    // the lock file ("its lock file \".x.lock\" is a folder"); "" when it is
    // held or there was nothing to lock.
    const std::string& why() const { return m_why; }

    // The lock file for fileName; "" when it has none (a loop of links, a
    // link a save does not follow, or something there that is no regular
    // file).
    static std::string lockPath(const std::string& fileName);

private:
    bool open(const std::string& path);
    bool waitForLock(const std::string& path);

    int m_fd;          // the open lock file, -1 without a lock
    std::string m_why; // see why()
};

} // namespace Files

#endif

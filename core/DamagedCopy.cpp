#include "core/DamagedCopy.h"

#include "core/FileLimit.h"
#include "core/FormatUtils.h"
#include "core/TextFile.h"

#include <cerrno>
#include <cstring>
#include <fstream>
#include <iterator>

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

namespace Files {

namespace {

const char* const COPY_SUFFIX = ".damaged";
const mode_t PERMISSION_BITS = 0777;

// The file's bytes as they are on disk; false when it does not read or is
// larger than any file the game reads.
bool bytesOf(const std::string& fileName, std::string& bytes)
{
    if (FileLimit::check(fileName) != FileLimit::FITS)
        return false;
    std::ifstream in(fileName, std::ios::binary);
    if (!in)
        return false;
    bytes.assign(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
    return !in.bad();
}

// Whether the name leads to something other than a copy of the file: a
// symbolic link (to the file itself, or to anything that may change or go)
// or another name of the file itself, whose bytes would go with the save.
bool leadsElsewhere(const std::string& name, const struct stat& file)
{
    struct stat info;
    if (::lstat(name.c_str(), &info) != 0)
        return false;
    return S_ISLNK(info.st_mode) || (info.st_dev == file.st_dev && info.st_ino == file.st_ino);
}

// Writes the bytes to a new file of that name, never over one that is there,
// with no permission the file lacks: "" when written, "exists" when the name
// is taken, else the system's reason.
std::string writeNew(const std::string& name, const std::string& bytes, mode_t mode)
{
    const int fd = ::open(name.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC, mode);
    if (fd < 0)
        return errno == EEXIST ? "exists" : std::strerror(errno);
    errno = 0;
    bool done = TextFile::writeAll(fd, bytes.data(), bytes.size()) && ::fsync(fd) == 0;
    std::string why = done ? std::string() : std::strerror(errno != 0 ? errno : ENOSPC);
    if (::close(fd) != 0 && done) {
        done = false;
        why = std::strerror(errno);
    }
    // A copy cut short would pass for a whole one at the next start.
    if (!done)
        ::unlink(name.c_str());
    return why;
}

} // namespace

std::string DamagedCopy::nameOf(const std::string& fileName, int number)
{
    return fileName + COPY_SUFFIX + (number > 1 ? "-" + std::to_string(number) : std::string());
}

std::string DamagedCopy::keep(const std::string& fileName, std::string& why)
{
    std::string bytes;
    struct stat file;
    if (!bytesOf(fileName, bytes) || ::stat(fileName.c_str(), &file) != 0) {
        why = "\"" + Format::printable(fileName) + "\" does not read";
        return std::string();
    }
    for (int number = 1; number <= MAX_COPIES; ++number) {
        const std::string name = nameOf(fileName, number);
        if (leadsElsewhere(name, file))
            continue;
        std::string held;
        if (bytesOf(name, held) && held == bytes)
            return name;
        const std::string written = writeNew(name, bytes, file.st_mode & PERMISSION_BITS);
        if (written.empty())
            return name;
        if (written != "exists") {
            why = "no copy can be written as \"" + Format::printable(name) + "\" (" + written + ")";
            return std::string();
        }
    }
    why = "the names \"" + Format::printable(nameOf(fileName, 1)) + "\" to \""
        + Format::printable(nameOf(fileName, MAX_COPIES))
        + "\" all hold earlier copies of other damage or links; remove the old copies that are no longer "
          "needed, and the next start keeps a copy and saves over the file";
    return std::string();
}

} // namespace Files

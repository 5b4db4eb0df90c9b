#include "core/DamagedCopy.h"

#include "core/FileLimit.h"
#include "core/FormatUtils.h"
#include "core/TextFile.h"

#include <cerrno>
#include <cstring>
#include <fstream>
#include <iterator>

#include <fcntl.h>
#include <unistd.h>

namespace Files {

namespace {

const char* const COPY_SUFFIX = ".damaged";
const mode_t NEW_FILE_MODE = 0666;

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

// Writes the bytes to a new file of that name, never over one that is there:
// "" when written, "exists" when the name is taken, else the system's reason.
std::string writeNew(const std::string& name, const std::string& bytes)
{
    const int fd = ::open(name.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC, NEW_FILE_MODE);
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
    if (!bytesOf(fileName, bytes)) {
        why = "\"" + Format::printable(fileName) + "\" does not read";
        return std::string();
    }
    for (int number = 1; number <= MAX_COPIES; ++number) {
        const std::string name = nameOf(fileName, number);
        std::string held;
        if (bytesOf(name, held) && held == bytes)
            return name;
        const std::string written = writeNew(name, bytes);
        if (written.empty())
            return name;
        if (written != "exists") {
            why = "no copy can be written as \"" + Format::printable(name) + "\" (" + written + ")";
            return std::string();
        }
    }
    why = "the names \"" + Format::printable(nameOf(fileName, 1)) + "\" to \""
        + Format::printable(nameOf(fileName, MAX_COPIES)) + "\" all hold earlier copies of other damage";
    return std::string();
}

} // namespace Files

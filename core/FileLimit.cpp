/*
 * Judges what is at a data file's path, or behind a descriptor its reader already opened, and
 * words any refusal. check and admitOpen both pass their stat result to verdictOf, so a path and
 * an open file are judged by the same rules. admit and admitOpen print one warning for a file that
 * is not regular or too large, then answer whether reading may go on.
 */
#include "core/FileLimit.h"

#include "core/FormatUtils.h"
#include "core/Report.h"

#include <sys/stat.h>

namespace Files {

namespace {

FileLimit::Verdict verdictOf(const struct stat& info)
{
    if (!S_ISREG(info.st_mode))
        return FileLimit::NOT_REGULAR;
    if (static_cast<std::uint64_t>(info.st_size) > FileLimit::MAX_BYTES)
        return FileLimit::TOO_LARGE;
    return FileLimit::FITS;
}

std::string quoted(const std::string& path) { return "\"" + Format::printable(path) + "\""; }

} // namespace

FileLimit::Verdict FileLimit::check(const std::string& path)
{
    struct stat info;
    // An empty path is MISSING without asking the system, and so is any stat failure, including
    // one caused by a lack of permission.
    if (path.empty() || ::stat(path.c_str(), &info) != 0)
        return MISSING;
    return verdictOf(info);
}

std::string FileLimit::reason(Verdict verdict)
{
    switch (verdict) {
    case NOT_REGULAR:
        return "is not a regular file (a folder, device or pipe); it is not read";
    case TOO_LARGE:
        // MAX_BYTES / (1024 * 1024) is 64, so the words read "is larger than 64 MB".
        return "is larger than " + std::to_string(MAX_BYTES / (1024u * 1024u))
             + " MB, more than any data file; it is not read";
    default:
        return std::string();
    }
}

std::string FileLimit::reason(const std::string& path, Verdict verdict)
{
    const std::string words = reason(verdict);
    // FITS and MISSING give "", so no file name is put in front of an empty reason either.
    return words.empty() ? words : quoted(path) + " " + words;
}

bool FileLimit::admit(const std::string& path)
{
    const Verdict verdict = check(path);
    // MISSING answers false with no message, leaving the report to the file's reader.
    if (verdict == NOT_REGULAR || verdict == TOO_LARGE)
        Util::Report::warning(quoted(path), reason(verdict));
    return verdict == FITS;
}

bool FileLimit::admitOpen(int fd, const std::string& path, std::uint64_t& bytes)
{
    struct stat info;
    // A failed fstat refuses the file without a message and leaves bytes unchanged.
    if (::fstat(fd, &info) != 0)
        return false;
    const Verdict verdict = verdictOf(info);
    if (verdict != FITS) {
        Util::Report::warning(quoted(path), reason(verdict));
        return false;
    }
    bytes = static_cast<std::uint64_t>(info.st_size);
    return true;
}

} // namespace Files

#include "core/TextFile.h"

#include "core/FileLimit.h"
#include "core/FormatUtils.h"
#include "core/Utf16Text.h"

#include <algorithm>
#include <cctype>
#include <ctime>
#include <cerrno>
#include <cstdint>
#include <cstdio>
#include <cstring>
#include <fstream>
#include <istream>

#include <dirent.h>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

namespace Files {

namespace {

// A save writes its text to a hidden file beside the one it replaces,
// named for it with this word and mkstemp's six random characters, so that
// no name a player gives a file of their own (a ".backup" or ".old" copy)
// can look like one: ".KWEP_OPTIONS.cfg.frelmory-saving-Ab12Cd".
const char* const TEMP_MARK = ".frelmory-saving-";
const char* const TEMP_RANDOM = "XXXXXX";
const mode_t NEW_FILE_MODE = 0666;
const mode_t PERMISSION_BITS = 0777;

// A chain of links longer than this is taken for a loop.
const int MAX_LINKS = 40;

// What some editors put before a file's first character: it is no text.
const char BYTE_ORDER_MARK[] = "\xEF\xBB\xBF";
const std::size_t MARK_SIZE = 3;

// The longest file name a folder takes when the system does not say.
const long DEFAULT_NAME_MAX = 255;
// A shortened hidden name ends its part of the file's name with '~' and
// eight hexadecimal digits of the whole name.
const std::size_t SHORTENED_TAIL = 9;

std::string folderOf(const std::string& fileName)
{
    const std::size_t slash = fileName.find_last_of('/');
    return slash == std::string::npos ? std::string() : fileName.substr(0, slash + 1);
}

std::string baseOf(const std::string& fileName)
{
    const std::size_t slash = fileName.find_last_of('/');
    return slash == std::string::npos ? fileName : fileName.substr(slash + 1);
}

long nameMaxIn(const std::string& folder)
{
    const long max = ::pathconf(folder.empty() ? "." : folder.c_str(), _PC_NAME_MAX);
    return max > 0 ? max : DEFAULT_NAME_MAX;
}

// FNV-1a: names that share a long start still get different hidden names.
std::uint32_t nameHash(const std::string& name)
{
    std::uint32_t hash = 2166136261u;
    for (const char c : name) {
        hash ^= static_cast<unsigned char>(c);
        hash *= 16777619u;
    }
    return hash;
}

// "." + base + suffix, with base shortened when the whole would be longer
// than the folder allows a name to be.
std::string hiddenName(const std::string& base, const std::string& suffix, long nameMax)
{
    const std::size_t max = static_cast<std::size_t>(nameMax);
    if (1 + base.size() + suffix.size() <= max || max < 1 + suffix.size() + SHORTENED_TAIL + 1)
        return "." + base + suffix;
    char tail[SHORTENED_TAIL + 1];
    std::snprintf(tail, sizeof tail, "~%08x", static_cast<unsigned>(nameHash(base)));
    return "." + base.substr(0, max - 1 - suffix.size() - SHORTENED_TAIL) + tail + suffix;
}

// Why the link at path must not be followed, or "" when it may (or is no
// link). In a folder everyone may write that keeps each user's names their
// own (sticky), a link is followed only when it is the player's or the
// folder owner's, as the system's protected links rule has it: another
// user's link there could lead a save over any file the player may write.
std::string linkRefusal(const std::string& path)
{
    struct stat link;
    if (::lstat(path.c_str(), &link) != 0 || !S_ISLNK(link.st_mode))
        return std::string();
    const std::string folder = folderOf(path);
    struct stat shared;
    if (::stat(folder.empty() ? "." : folder.c_str(), &shared) != 0)
        return std::string();
    const bool sharedFolder = (shared.st_mode & S_ISVTX) != 0 && (shared.st_mode & S_IWOTH) != 0;
    if (!sharedFolder || link.st_uid == ::geteuid() || link.st_uid == shared.st_uid)
        return std::string();
    return "\"" + Format::printable(path)
         + "\" is a symbolic link another user made in a folder all users "
           "may write; it is not followed";
}

// The text of the link at path; false when it is no link.
bool linkText(const std::string& path, std::string& text)
{
    struct stat info;
    if (::lstat(path.c_str(), &info) != 0 || !S_ISLNK(info.st_mode))
        return false;
    std::string buffer(static_cast<std::size_t>(info.st_size) + 256, '\0');
    const ssize_t size = ::readlink(path.c_str(), &buffer[0], buffer.size());
    if (size <= 0 || static_cast<std::size_t>(size) >= buffer.size())
        return false;
    text.assign(buffer, 0, static_cast<std::size_t>(size));
    return true;
}

// The permission bits the new file gets: those of the file it replaces, or
// those a new file would get, and never more than the umask lets a new file
// have. The set-id and sticky bits are never copied.
mode_t modeFor(const std::string& fileName)
{
    const mode_t mask = ::umask(0);
    ::umask(mask);
    struct stat old;
    const bool replacing = ::stat(fileName.c_str(), &old) == 0 && S_ISREG(old.st_mode);
    return (replacing ? old.st_mode & PERMISSION_BITS : NEW_FILE_MODE) & ~mask;
}

// Makes the rename itself durable; a folder that cannot be synced loses
// nothing but that guarantee.
void syncFolderOf(const std::string& fileName)
{
    const std::string folder = folderOf(fileName);
    const int fd = ::open(folder.empty() ? "." : folder.c_str(), O_RDONLY | O_DIRECTORY);
    if (fd < 0)
        return;
    ::fsync(fd);
    ::close(fd);
}

// A save killed before its rename leaves its temporary file behind. One
// untouched for this long is no other process's save in progress.
const time_t STALE_TEMP_SECONDS = 600;

bool isTempNameOf(const std::string& name, const std::string& base, long nameMax)
{
    const std::string pattern = hiddenName(base, std::string(TEMP_MARK) + TEMP_RANDOM, nameMax);
    const std::string start = pattern.substr(0, pattern.size() - std::strlen(TEMP_RANDOM));
    if (name.size() != start.size() + std::strlen(TEMP_RANDOM) || name.compare(0, start.size(), start) != 0)
        return false;
    return std::all_of(name.begin() + static_cast<std::ptrdiff_t>(start.size()), name.end(),
                       [](char c) { return std::isalnum(static_cast<unsigned char>(c)) != 0; });
}

// Removes the temporary files earlier saves of this file left behind. Only
// the hidden, marked names are ever taken: a file of the player's own beside
// it stays, whatever its name.
void removeStaleTemps(const std::string& fileName)
{
    const std::string folder = folderOf(fileName);
    const std::string base = baseOf(fileName);
    DIR* dir = ::opendir(folder.empty() ? "." : folder.c_str());
    if (!dir)
        return;
    const long nameMax = nameMaxIn(folder);
    const time_t now = ::time(nullptr);
    while (const dirent* entry = ::readdir(dir)) {
        const std::string path = folder + entry->d_name;
        struct stat info;
        if (isTempNameOf(entry->d_name, base, nameMax) && ::lstat(path.c_str(), &info) == 0
            && S_ISREG(info.st_mode) && now - info.st_mtime > STALE_TEMP_SECONDS)
            ::unlink(path.c_str());
    }
    ::closedir(dir);
}

// The system's reason for the last failed call, in words ("No space left
// on device"); a write that stopped short without one ran out of room.
std::string systemReason() { return errno != 0 ? std::strerror(errno) : std::strerror(ENOSPC); }

// Writes the bytes to a new file beside the target and renames it over the
// target only once they are on disk. A link is saved through: its target is
// replaced in the target's own folder, and the link stays. Answers "" when
// saved, or the system's reason for the step that failed.
std::string replaceFile(const std::string& fileName, const std::string& bytes)
{
    std::string why;
    const std::string target = TextFile::savedPath(fileName, why);
    if (target.empty())
        return why;
    removeStaleTemps(target);
    std::string tempName = TextFile::hiddenBeside(target, std::string(TEMP_MARK) + TEMP_RANDOM);
    const int fd = ::mkstemp(&tempName[0]);
    if (fd < 0)
        return std::strerror(errno);
    const mode_t mode = modeFor(target);
    errno = 0;
    bool done = ::fchmod(fd, mode) == 0 && TextFile::writeAll(fd, bytes.data(), bytes.size()) && ::fsync(fd) == 0;
    why = done ? std::string() : systemReason();
    if (::close(fd) != 0 && done) {
        done = false;
        why = systemReason();
    }
    if (done && ::rename(tempName.c_str(), target.c_str()) != 0) {
        done = false;
        why = std::strerror(errno);
    }
    if (!done) {
        ::unlink(tempName.c_str());
        return why;
    }
    syncFolderOf(target);
    return std::string();
}

// One read into buffer, tried again when a signal interrupts it: the bytes
// got, 0 at the end of the file, -1 when it fails.
ssize_t readSome(int fd, char* buffer, std::size_t size)
{
    for (;;) {
        const ssize_t got = ::read(fd, buffer, size);
        if (got >= 0 || errno != EINTR)
            return got;
    }
}

// Reads the open file to its end into bytes: first the size the system
// reports, then whatever follows, up to what the FileLimit gate lets a file
// be (files the system makes up as they are read, such as those in /proc,
// report 0 and have text). A file that shrank since its size was taken
// gives what it still holds. False when a read fails.
bool readOpen(int fd, std::uint64_t size, std::string& bytes)
{
    // The text may end in one line end more than the file: room for it now
    // spares a copy later.
    bytes.reserve(static_cast<std::size_t>(size) + 1);
    bytes.resize(static_cast<std::size_t>(size));
    std::size_t done = 0;
    while (done < bytes.size()) {
        const ssize_t got = readSome(fd, &bytes[done], bytes.size() - done);
        if (got < 0)
            return false;
        if (got == 0)
            break;
        done += static_cast<std::size_t>(got);
    }
    bytes.resize(done);
    char more[4096];
    while (done == size && bytes.size() < FileLimit::MAX_BYTES) {
        const std::size_t room = std::min<std::uint64_t>(sizeof more, FileLimit::MAX_BYTES - bytes.size());
        const ssize_t got = readSome(fd, more, room);
        if (got < 0)
            return false;
        if (got == 0)
            break;
        bytes.append(more, static_cast<std::size_t>(got));
    }
    return true;
}

// The whole file through one descriptor, opened without blocking so that a
// named pipe cannot hold the open; the FileLimit gate judges what was opened,
// with its message when it refuses. why gets the system's reason when the
// file is there but does not open or read.
TextFile::Outcome readWhole(const std::string& fileName, std::string& bytes, std::string& why)
{
    if (fileName.empty())
        return TextFile::MISSING;
    if (TextFile::savedPath(fileName, why).empty())
        return TextFile::UNREADABLE;
    const int fd = ::open(fileName.c_str(), O_RDONLY | O_NONBLOCK | O_NOCTTY | O_CLOEXEC);
    if (fd < 0) {
        if (errno == ENOENT || errno == ENOTDIR)
            return TextFile::MISSING;
        why = std::strerror(errno);
        // Something that exists but cannot be opened still gets the gate's
        // word on it when it is no regular file or too large.
        const bool gateTakesIt = FileLimit::check(fileName) == FileLimit::MISSING || FileLimit::admit(fileName);
        return gateTakesIt ? TextFile::UNREADABLE : TextFile::REFUSED;
    }
    std::uint64_t size = 0;
    TextFile::Outcome outcome = TextFile::READ;
    if (!FileLimit::admitOpen(fd, fileName, size))
        outcome = TextFile::REFUSED;
    else if (!readOpen(fd, size, bytes)) {
        outcome = TextFile::UNREADABLE;
        why = std::strerror(errno);
    } else {
        TextFile::skipByteOrderMark(bytes);
        if (bytes.empty())
            outcome = TextFile::EMPTY;
    }
    ::close(fd);
    return outcome;
}

// How far the text must start behind the bytes so that writing it never
// overtakes the bytes still to be read: a line end longer than the newline it
// replaces adds its extra length per line.
std::size_t leadFor(const std::string& bytes, std::size_t endSize)
{
    if (endSize <= 1)
        return 0;
    // Every newline and every carriage return may end a line.
    const std::size_t ends = static_cast<std::size_t>(std::count(bytes.begin(), bytes.end(), '\n'))
                           + static_cast<std::size_t>(std::count(bytes.begin(), bytes.end(), '\r'));
    return (endSize - 1) * ends;
}

// Where the line that starts at from ends (at the first newline or carriage
// return, or at stop), and in next where the line after it starts. Carriage
// returns right before a newline belong to its line end; one alone is a
// line end, as an old editor wrote them. newline is the first newline at or
// after the last call's from (stop for none; npos before the first call),
// kept between calls so that a
// file of carriage returns alone is not searched to its end once a line.
std::size_t lineEndOf(const char* data, std::size_t from, std::size_t stop, std::size_t& newline,
                      std::size_t& next)
{
    if (newline == std::string::npos || newline < from) {
        const void* found = std::memchr(data + from, '\n', stop - from);
        newline = found ? static_cast<std::size_t>(static_cast<const char*>(found) - data) : stop;
    }
    const void* cr = std::memchr(data + from, '\r', newline - from);
    if (!cr) {
        next = newline < stop ? newline + 1 : stop;
        return newline;
    }
    const std::size_t at = static_cast<std::size_t>(static_cast<const char*>(cr) - data);
    std::size_t after = at;
    while (after < newline && data[after] == '\r')
        ++after;
    next = after == newline && newline < stop ? newline + 1 : at + 1;
    return at;
}

// Turns the file's bytes into its text in their own storage: a non-empty line
// followed by lineEnd, an empty one by "\n". A line ends at a newline, a
// carriage return and a newline, or a carriage return alone; the last line
// may lack its line end. No second copy of a large file is touched.
void joinLines(std::string& bytes, const char* lineEnd)
{
    const std::size_t endSize = std::strlen(lineEnd);
    const std::size_t size = bytes.size();
    const std::size_t lead = leadFor(bytes, endSize);
    bytes.resize(lead + size + endSize);
    char* const data = &bytes[0];
    if (lead > 0)
        std::memmove(data + lead, data, size);
    std::size_t read = lead;
    std::size_t written = 0;
    std::size_t newline = std::string::npos;
    while (read < lead + size) {
        std::size_t next = 0;
        const std::size_t end = lineEndOf(data, read, lead + size, newline, next);
        const std::size_t lineSize = end - read;
        if (lineSize == 0) {
            data[written++] = '\n';
        } else {
            if (written != read)
                std::memmove(data + written, data + read, lineSize);
            std::memcpy(data + written + lineSize, lineEnd, endSize);
            written += lineSize + endSize;
        }
        read = next;
    }
    bytes.resize(written);
}

// The bytes as text after what out holds already.
void append(std::string& bytes, std::string& out, const char* lineEnd)
{
    joinLines(bytes, lineEnd);
    // A fresh copy of a large file costs a page fault per page touched.
    if (out.empty())
        out.swap(bytes);
    else
        out += bytes;
}

} // namespace

bool TextFile::load(const std::string& fileName, std::string& out, const char* lineEnd)
{
    bool lastLineOpen = false;
    return load(fileName, out, lineEnd, lastLineOpen);
}

bool TextFile::load(const std::string& fileName, std::string& out, const char* lineEnd, bool& lastLineOpen)
{
    lastLineOpen = false;
    std::string bytes;
    std::string why;
    if (readWhole(fileName, bytes, why) != READ)
        return false;
    lastLineOpen = bytes.back() != '\n' && bytes.back() != '\r';
    append(bytes, out, lineEnd);
    return true;
}

TextFile::Outcome TextFile::read(const std::string& fileName, std::string& out, const char* lineEnd,
                                 std::string& why)
{
    std::string bytes;
    const Outcome outcome = readWhole(fileName, bytes, why);
    if (outcome == READ)
        append(bytes, out, lineEnd);
    return outcome;
}

TextFile::Outcome TextFile::read(const std::string& fileName, std::string& out, const char* lineEnd,
                                 std::string& why, bool& utf16)
{
    std::string bytes;
    Outcome outcome = readWhole(fileName, bytes, why);
    utf16 = outcome == READ && Utf16Text::decode(bytes, bytes);
    if (utf16 && bytes.empty())
        outcome = EMPTY;
    if (outcome == READ)
        append(bytes, out, lineEnd);
    return outcome;
}

bool TextFile::save(const std::string& fileName, const std::vector<std::string>& lines)
{
    std::string why;
    return save(fileName, lines, why);
}

bool TextFile::save(const std::string& fileName, const std::vector<std::string>& lines, std::string& why)
{
    std::string text;
    for (const std::string& line : lines) {
        text += line;
        text += '\n';
    }
    why = replaceFile(fileName, text);
    return why.empty();
}

bool TextFile::save(const std::string& fileName, const std::string& text)
{
    return save(fileName, std::vector<std::string>(1, text));
}

bool TextFile::save(const std::string& fileName, const std::string& text, std::string& why)
{
    return save(fileName, std::vector<std::string>(1, text), why);
}

const char* const TextFile::CUT_SHORT = "the last line has no line end; the file may be cut short";

bool TextFile::endsCutShort(const std::string& fileName)
{
    if (FileLimit::check(fileName) != FileLimit::FITS)
        return false;
    std::ifstream in(fileName, std::ios::in | std::ios::binary | std::ios::ate);
    if (!in || in.tellg() <= 0)
        return false;
    in.seekg(-1, std::ios::end);
    char last = '\n';
    if (!in.get(last) || last == '\n' || last == '\r')
        return false;
    return true;
}

bool TextFile::writeAll(int fd, const void* bytes, std::size_t size)
{
    const char* next = static_cast<const char*>(bytes);
    while (size > 0) {
        const ssize_t written = ::write(fd, next, size);
        if (written < 0 && errno == EINTR)
            continue;
        if (written <= 0)
            return false;
        next += written;
        size -= static_cast<std::size_t>(written);
    }
    return true;
}

std::string TextFile::savedPath(const std::string& fileName)
{
    std::string why;
    return savedPath(fileName, why);
}

std::string TextFile::savedPath(const std::string& fileName, std::string& why)
{
    std::string path = fileName;
    std::string text;
    for (int hop = 0; hop < MAX_LINKS; ++hop) {
        if (!linkText(path, text))
            return path;
        why = linkRefusal(path);
        if (!why.empty())
            return std::string();
        path = text[0] == '/' ? text : folderOf(path) + text;
    }
    why = std::strerror(ELOOP);
    return std::string();
}

std::string TextFile::hiddenBeside(const std::string& path, const std::string& suffix)
{
    const std::string folder = folderOf(path);
    return folder + hiddenName(baseOf(path), suffix, nameMaxIn(folder));
}

void TextFile::skipByteOrderMark(std::string& bytes)
{
    if (bytes.compare(0, MARK_SIZE, BYTE_ORDER_MARK) == 0)
        bytes.erase(0, MARK_SIZE);
}

void TextFile::skipByteOrderMark(std::istream& in)
{
    char start[MARK_SIZE];
    const std::istream::pos_type at = in.tellg();
    if (in.read(start, MARK_SIZE) && std::memcmp(start, BYTE_ORDER_MARK, MARK_SIZE) == 0)
        return;
    in.clear();
    in.seekg(at);
}

std::string TextFile::whyUnusable(const std::string& fileName)
{
    const FileLimit::Verdict verdict = FileLimit::check(fileName);
    if (verdict == FileLimit::NOT_REGULAR || verdict == FileLimit::TOO_LARGE)
        return FileLimit::reason(fileName, verdict);
    const std::string quoted = "\"" + Format::printable(fileName) + "\"";
    std::string text;
    std::string why;
    switch (read(fileName, text, "\n", why)) {
    case READ:
        return std::string();
    case EMPTY:
        return quoted + " is empty";
    case MISSING:
        return quoted + " is missing";
    default:
        return quoted + " cannot be read (" + why + ")";
    }
}

} // namespace Files

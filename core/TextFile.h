#ifndef FRELMORY_CORE_TEXTFILE_H
#define FRELMORY_CORE_TEXTFILE_H

#include <iosfwd>
#include <string>
#include <vector>

namespace Files {

// Whole-file text input and output. A line ends at '\n'; a '\r' right before
// the '\n' belongs to the line end, so CR-LF files read like LF files, and a
// '\r' alone ends a line too, as old editors wrote them. A last line without
// a line end is a line like the others. A UTF-8 byte-order mark before the
// first line is skipped. A file is read to its end, whatever size the system
// reports for it (files in /proc report 0).
class TextFile {
public:
    TextFile() = delete;

    // What a read found.
    enum Outcome {
        READ,      // the file's text was appended
        MISSING,   // nothing at that path (or the path is empty)
        EMPTY,     // a regular file of no bytes
        REFUSED,   // the FileLimit gate turned it away, with its message
        UNREADABLE // there, but it does not open or read (no permission, an I/O error,
                   // a link not followed: see savedPath)
    };

    // The load below, telling why nothing was read; on UNREADABLE, why holds
    // the system's reason ("Permission denied").
    static Outcome read(const std::string& fileName, std::string& out, const char* lineEnd, std::string& why);
    // The same for a file an editor may have re-saved as UTF-16: plain
    // UTF-16 text (see Utf16Text) is decoded before its lines are taken, and
    // utf16 says so; any other file reads as above. A byte-order mark alone
    // is EMPTY.
    static Outcome read(const std::string& fileName, std::string& out, const char* lineEnd, std::string& why,
                        bool& utf16);

    // Appends every line of the file to out (which is not cleared): a non-empty
    // line followed by lineEnd, an empty line by "\n". False, with out
    // untouched, when the file is missing, unreadable or empty, or when the
    // FileLimit gate turns it away (with a message naming it).
    static bool load(const std::string& fileName, std::string& out, const char* lineEnd);

    // The same, and lastLineOpen tells whether the file's last byte is
    // something other than a line end (see endsCutShort), from the same
    // read; false when the load fails.
    static bool load(const std::string& fileName, std::string& out, const char* lineEnd, bool& lastLineOpen);

    // Replaces the file with the lines, each followed by a newline, whole or
    // not at all: the text goes to a new hidden file in the same folder
    // (".NAME.frelmory-saving-" and six random characters, see
    // hiddenBeside for a long NAME), which is synced
    // to disk and then renamed over the old one, so a crash or a kill leaves
    // either the old or the new contents. A symbolic link is saved through:
    // the file it leads to is replaced, in that file's folder, and the link
    // stays. The new file keeps the old one's permission bits (never set-id
    // bits, never more than the umask allows). False when any step fails
    // (no folder, not writable, disk full, a folder of that name, a loop of
    // links); the old file then stays as it was and no new file is left
    // behind. Temporary files of that hidden shape that a killed save left,
    // untouched for ten minutes, are removed first.
    static bool save(const std::string& fileName, const std::vector<std::string>& lines);

    // The same, and on failure why holds the system's reason for the step
    // that failed ("No space left on device", "Permission denied").
    static bool save(const std::string& fileName, const std::vector<std::string>& lines, std::string& why);

    // Replaces the file with the text followed by one newline.
    static bool save(const std::string& fileName, const std::string& text);
    static bool save(const std::string& fileName, const std::string& text, std::string& why);

    // The file a save of fileName replaces: where the chain of symbolic
    // links that starts at it ends (relative links read from their own
    // folder), or fileName itself when it is no link; "" for a loop, and
    // for a chain through a link that another user (neither the player nor
    // the folder's owner) made in a sticky folder all users may write: the
    // system's own rule for such folders would not follow it, and neither
    // a read nor a save does.
    static std::string savedPath(const std::string& fileName);
    // The same; on "", why says which link is not followed, or that the
    // links loop.
    static std::string savedPath(const std::string& fileName, std::string& why);

    // The hidden name beside path that ends in suffix: ".NAME" + suffix,
    // with NAME shortened (its start, '~' and eight hexadecimal digits of
    // the whole name) when the folder takes no name that long, so that a
    // file with any name the system accepts can be saved and locked.
    static std::string hiddenBeside(const std::string& path, const std::string& suffix);

    // Drops the byte-order mark some editors write at the start of a
    // UTF-8 file (every read here does): it is no text, and it would
    // stick to the first word.
    static void skipByteOrderMark(std::string& bytes);
    // The same at the stream's position; the stream stays where it was
    // when no mark is there.
    static void skipByteOrderMark(std::istream& in);

    // Why the file holds no text to read, as words that name it: it is
    // missing, empty, refused by the FileLimit gate or does not read (with
    // the system's reason); "" when it holds text.
    static std::string whyUnusable(const std::string& fileName);

    // True when the file's last byte is something other than a line end: a
    // file cut short by a failed copy or download almost always stops inside
    // a line. False for a whole, missing or empty file.
    static bool endsCutShort(const std::string& fileName);

    // What a reader says after the file's name when its last line is open.
    static const char* const CUT_SHORT;

    // Writes every byte to the open descriptor, going on after short writes
    // and interruptions. False when a write fails.
    static bool writeAll(int fd, const void* bytes, std::size_t size);
};

} // namespace Files

#endif

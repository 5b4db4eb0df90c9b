// The options file of KWEP::Config: the flags of the command line, one per
// line, read at start-up and written back at exit.
#include "client/Config.h"

#include "client/ConfigImpl.h"
#include "client/OptionText.h"
#include "core/DamagedCopy.h"
#include "core/FileLimit.h"
#include "core/FileLock.h"
#include "core/FormatUtils.h"
#include "core/Report.h"
#include "core/TextFile.h"
#include "shell/OptionKey.h"

#include <algorithm>
#include <cstring>
#include <unordered_map>
#include <utility>
#include <vector>

namespace KWEP {

namespace {

// How many value tokens a flag takes; "--wsize" alone takes two.
int valueCount(const std::string& flag) { return flag == WSIZE_OPT ? 2 : 1; }

// A damaged file may hold millions of bad entries: the first few are named,
// the rest only counted, so the terminal is not flooded and the start is
// not slowed by the messages.
const int MAX_FILE_MESSAGES = 10;
// Bad entries remembered so that a repeat skips its handler; a file of
// millions of different bad entries must not fill the memory with them.
const std::size_t MAX_KEPT_FAILURES = 1024;

// What separates the words of a line, a NUL byte included: damage that
// stands between two words must not glue them into one.
const std::string BLANKS_AND_NUL(" \t\r\0", 4);

bool holdsNul(const std::string& text) { return text.find('\0') != std::string::npos; }

bool nulBetween(const std::string& text, std::size_t from, std::size_t to)
{
    return std::memchr(text.data() + from, '\0', to - from) != nullptr;
}

std::string baseName(const std::string& path)
{
    const std::size_t slash = path.find_last_of('/');
    return slash == std::string::npos ? path : path.substr(slash + 1);
}

// UTF-16 text that holds more than plain characters (plain UTF-16 text is
// read as the text it holds): a byte-order mark, or a NUL byte beside each
// plain character.
bool looksUtf16(const std::string& text)
{
    if (text.compare(0, 2, "\xFF\xFE") == 0 || text.compare(0, 2, "\xFE\xFF") == 0)
        return true;
    return static_cast<std::size_t>(std::count(text.begin(), text.end(), '\0')) * 3 >= text.size();
}

// Why a file in which no line begins with an option is the game's own and
// damaged, not another file named by mistake: it holds nothing but NUL
// bytes, is UTF-16 text or bears the options file's name. "" when it is
// none of these. utf16 tells that the text was decoded from plain UTF-16.
std::string ownDamage(const std::string& fileName, const std::string& text, bool utf16)
{
    if (text.find_first_not_of(std::string(BLANKS_AND_NUL) + "\n") == std::string::npos)
        return "it holds nothing but NUL bytes, as a power cut while it is saved leaves a file: it is damaged";
    if (baseName(fileName) != OPTIONS_FILE_NAME)
        return std::string();
    if (!utf16 && looksUtf16(text))
        return "it is UTF-16 text, as an editor may save it, with characters other than plain ASCII ones, "
               "which the game does not read";
    return std::string(utf16 ? "it is UTF-16 text in which no line" : "no line")
         + " begins with a flag such as --fov, yet it bears the options file's name: it is damaged";
}

// Names the first line that holds a NUL byte, and how many more do.
std::string nulDamage(const std::string& text)
{
    std::size_t first = 0;
    std::size_t lines = 0;
    for (std::size_t start = 0, line = 1; start < text.size(); ++line) {
        const std::size_t end = std::min(text.find('\n', start), text.size());
        if (nulBetween(text, start, end)) {
            first = first == 0 ? line : first;
            ++lines;
        }
        start = end + 1;
    }
    const std::string more =
        lines > 1 ? " (and " + std::to_string(lines - 1) + (lines > 2 ? " more lines)" : " more line)")
                  : std::string();
    return "line " + std::to_string(first) + more
         + " holds NUL bytes, as a power cut while it is saved leaves a file: it is damaged";
}

} // namespace

// Counts every message about the file (or the command line) and reports the
// first few.
struct Config::FileMessages {
    const std::string where;
    const bool quiet;
    // What the messages are about, for the count of the rest.
    const char* items = "entries";
    int count = 0;

    // Counts one more message; true when it is still to be reported.
    bool next()
    {
        ++count;
        return !quiet && count <= MAX_FILE_MESSAGES;
    }
    // Whether the next message would still be printed.
    bool shown() const { return !quiet && count < MAX_FILE_MESSAGES; }
    void summary() const
    {
        if (!quiet && count > MAX_FILE_MESSAGES)
            Util::Report::warning(where, std::to_string(count - MAX_FILE_MESSAGES) + " more " + items
                                             + " like these are skipped without a message");
    }
};

bool Config::isFlag(const std::string& token) { return gameFlag(token) != nullptr; }

// Whether the text is blank or a line of it begins with a word the game
// writes or reads there: a flag, or "--optfile". Any file the game saved,
// and any a player wrote for it, has one; a file given by mistake (the main
// configuration, the high score, a player's notes) has none.
bool Config::readsAsOptions(const std::string& text)
{
    if (text.find_first_not_of(" \t\r\n") == std::string::npos)
        return true;
    for (std::size_t line = 0; line < text.size();) {
        const std::size_t end = std::min(text.find('\n', line), text.size());
        const std::size_t start = text.find_first_not_of(BLANKS_AND_NUL, line);
        if (start < end) {
            const std::size_t stop = std::min(text.find_first_of(BLANKS_AND_NUL, start), end);
            const std::string word = text.substr(start, stop - start);
            if (word == OPTFILE_OPT || isFlag(word))
                return true;
        }
        line = end + 1;
    }
    return false;
}

// Values far outnumber flags in a file, and every flag starts with "--".
const Config::Parser::Flag* Config::gameFlag(const std::string& token)
{
    if (token.size() < 3 || token[0] != '-' || token[1] != '-')
        return nullptr;
    static const std::unordered_map<std::string, const Parser::Flag*> l_byName = [] {
        std::unordered_map<std::string, const Parser::Flag*> byName;
        for (const Parser::Flag* entry = gameFlags(); entry->flag; ++entry)
            byName.emplace(entry->flag, entry);
        return byName;
    }();
    const auto found = l_byName.find(token);
    return found == l_byName.end() ? nullptr : found->second;
}

// One pass over the text, each token read once: an entry is a flag and the
// values after it, as far as they are no flags themselves (a flag left
// without its value must not take the next entry down with it). The first
// entry of each flag that applies wins, as on the command line; a bad entry
// is named and costs itself alone.
void Config::applyFileText(const std::string& text, FileMessages& messages)
{
    std::vector<const Parser::Flag*> applied;
    // A file of the same bad entry over and over runs its handler once.
    std::unordered_map<std::string, std::string> failedEntries;
    std::size_t at = 0;
    // Kept across entries, so that a file of millions of them allocates
    // nothing per entry.
    std::string token;
    std::vector<std::string> entryTokens;
    std::string key;
    while (OptionText::nextToken(text, at, token)) {
        const Parser::Flag* entry = gameFlag(token);
        if (!entry || entry == gameFlags()) {
            if (messages.next())
                Util::Report::warning(messages.where,
                                      "\"" + OptionText::shown(token) + "\" is no option; it is ignored");
            continue;
        }
        entryTokens.assign(1, token);
        takeValues(text, at, valueCount(token), entryTokens);
        if (std::find(applied.begin(), applied.end(), entry) != applied.end()) {
            reportRepeat(token, messages);
            continue;
        }
        entryKey(entryTokens, key);
        const auto failed = failedEntries.find(key);
        if (failed != failedEntries.end())
            reportFailure(failed->second, messages);
        else if (applyEntry(*entry, entryTokens, messages))
            applied.push_back(entry);
        else if (failedEntries.size() < MAX_KEPT_FAILURES)
            failedEntries.emplace(key, messages.shown() ? failure() : std::string());
    }
    messages.summary();
}

// The same words and the same cap as for the options file: a flag given
// again takes its values with it, and only as many as the flag takes.
void Config::warnLeftOver(int argc, char** argv, int first, const std::string& where)
{
    FileMessages messages{where, false, "arguments"};
    for (int i = first; i < argc; ++i) {
        const std::string token = argv[i] ? argv[i] : "";
        if (token == OPTFILE_OPT || isFlag(token)) {
            reportRepeat(token, messages);
            for (int values = valueCount(token);
                 values > 0 && i + 1 < argc && !isFlag(argv[i + 1] ? argv[i + 1] : ""); --values)
                ++i;
        } else if (messages.next()) {
            Util::Report::warning(where, "the argument \"" + OptionText::shown(token)
                                             + "\" is no option of the game; it is ignored");
        }
    }
    messages.summary();
}

void Config::entryKey(const std::vector<std::string>& entryTokens, std::string& key)
{
    key.clear();
    for (const std::string& token : entryTokens)
        key.append(token).push_back('\0');
}

// A NUL byte ends the entry before it: the words after it were never that
// flag's values, and taking them would carry the damage to other options.
void Config::takeValues(const std::string& text, std::size_t& at, int count, std::vector<std::string>& values)
{
    std::string value;
    for (std::size_t before = at; count > 0 && OptionText::nextToken(text, at, value); before = at, --count) {
        if (isFlag(value) || nulBetween(text, before, at)) {
            at = before;
            return;
        }
        values.push_back(value);
    }
}

void Config::reportFailure(const std::string& failure, FileMessages& messages)
{
    if (messages.next())
        Util::Report::warning(messages.where, failure + "; that entry is skipped, the others apply");
}

void Config::reportRepeat(const std::string& flag, FileMessages& messages)
{
    if (messages.next())
        Util::Report::warning(messages.where,
                              flag + " is given again; the first one applies, this one is ignored");
}

// Runs the one flag over its entry; values it leaves are ignored words.
bool Config::applyEntry(const Parser::Flag& flag, std::vector<std::string>& entryTokens, FileMessages& messages)
{
    const Parser::Flag table[] = {flag, {nullptr, nullptr}};
    std::vector<char*> args;
    for (std::string& token : entryTokens)
        args.push_back(&token[0]);
    args.push_back(nullptr);
    int count = static_cast<int>(entryTokens.size());
    if (runTable(table, &count, args.data()) != RESULT_OK) {
        reportFailure(messages.shown() ? failure() : std::string(), messages);
        return false;
    }
    if (!m_impl->valueLeftOut.empty())
        if (messages.next())
            Util::Report::warning(messages.where,
                                  m_impl->valueLeftOut + " has no file name after it; it is ignored");
    for (int i = 0; i < count; ++i)
        if (messages.next())
            Util::Report::warning(messages.where,
                                  "\"" + OptionText::shown(args[i]) + "\" is no option; it is ignored");
    return true;
}

// The file is read without "--help": a damaged file would otherwise print
// the help and end every start, and as it is only rewritten by a normal exit
// it would go on doing so. "--optfile" is no flag here either.
//
// A missing or empty file is no fault: it is written at exit. A file that is
// there but does not read (a folder, a pipe, no permission, far too large)
// is left alone: writing this run's options over it would lose what the
// player saved. So is a file with text in which no line begins with an
// option: "--optfile" named some other file by mistake, and its words are
// neither applied nor quoted. Plain UTF-16 text, as an editor may re-save
// the file, is read as the text it holds and saved back in the game's form.
// Unless it is the game's own and damaged: one
// of nothing but NUL bytes, or one under the options file's name, is saved
// over once a copy of it is kept (keepDamaged), as is one with NUL bytes in
// its lines, whose entries around them apply.
bool Config::loadOptFile()
{
    const std::string fileName = *getStringPtr(Game::OPTION_OPTIONS_FILE);
    FileMessages messages{"Options file \"" + Format::printable(fileName) + "\"", m_impl->quiet};
    keepOptFile(false);
    m_impl->fileRead = false;
    const Files::FileLimit::Verdict verdict = Files::FileLimit::check(fileName);
    std::string text;
    std::string why = Files::FileLimit::reason(fileName, verdict);
    bool utf16 = false;
    const Files::TextFile::Outcome outcome =
        why.empty() ? Files::TextFile::read(fileName, text, "\n", why, utf16) : Files::TextFile::REFUSED;
    if (outcome == Files::TextFile::REFUSED || outcome == Files::TextFile::UNREADABLE) {
        keepOptFile(true);
        if (messages.next())
            Util::Report::warning(messages.where,
                                  "cannot be read (" + why
                                      + "); the game starts with the default options and leaves the "
                                        "file as it is: this run's options are not saved to it");
        return false;
    }
    if (outcome == Files::TextFile::READ && !readsAsOptions(text)) {
        const std::string damage = ownDamage(fileName, text, utf16);
        if (damage.empty()) {
            keepOptFile(true);
            if (messages.next())
                Util::Report::warning(messages.where,
                                      "holds no options (no line begins with a flag such as --fov): it "
                                      "is no options file; the game starts with the default options and "
                                      "leaves the file as it is: this run's options are not saved to it");
            return false;
        }
        keepDamaged(damage, "the game starts with the default options", messages);
        m_impl->readLines = optionsLines();
        return true;
    }
    if (outcome == Files::TextFile::READ && holdsNul(text))
        keepDamaged(nulDamage(text), "the entries around the NUL bytes apply", messages);
    // The game's form says all that plain UTF-16 text does: no copy is kept.
    if (utf16 && messages.next())
        Util::Report::warning(messages.where, "is UTF-16 text, as an editor may save it: its options are read "
                                              "from that form and saved back in the game's form at exit");
    m_impl->fileRead = outcome == Files::TextFile::READ;
    applyFileText(text, messages);
    m_impl->readLines = optionsLines();
    return true;
}

// A damaged file of the game's own is saved over at exit, as it holds
// nothing more to lose than the copy kept of it beside it; with no copy,
// it is left as it is. A second look at the file (quiet) makes no copy.
void Config::keepDamaged(const std::string& damage, const std::string& applies, FileMessages& messages)
{
    if (m_impl->quiet)
        return;
    const std::string fileName = *getStringPtr(Game::OPTION_OPTIONS_FILE);
    std::string why;
    const std::string copy = Files::DamagedCopy::keep(fileName, why);
    keepOptFile(copy.empty());
    if (!messages.next())
        return;
    if (copy.empty())
        Util::Report::warning(messages.where,
                              applies
                                  + "; the file is left as it is, as no copy of it can be kept: this run's "
                                    "options are not saved to it",
                              damage + "; " + why);
    else
        Util::Report::warning(messages.where,
                              applies + "; a copy of the file is kept as \"" + Format::printable(copy)
                                  + "\" and this run's options are saved over the file at exit",
                              damage);
}

// Another game may save the same file at this moment: the read in
// linesToSave and the write are one step that it waits for, so its save
// cannot fall between them and be written over.
bool Config::saveOptFile()
{
    const std::string& fileName = *getStringPtr(Game::OPTION_OPTIONS_FILE);
    const Files::FileLock lock(fileName);
    if (!lock.why().empty())
        Util::Report::warning("Options file \"" + Format::printable(fileName) + "\"",
                              lock.why() + "; it is saved without taking turns with other games");
    std::vector<std::string> lines;
    if (!linesToSave(lines)) {
        Util::Report::fault("Options file \"" + Format::printable(fileName) + "\"",
                            "changed since the start and cannot be read now; it is left as it is");
        return false;
    }
    std::string why;
    if (Files::TextFile::save(fileName, Format::asString(lines), why))
        return true;
    // A link that leads nowhere has no file behind it to keep.
    const bool there = Files::FileLimit::check(fileName) != Files::FileLimit::MISSING;
    Util::Report::fault("Options file \"" + Format::printable(fileName) + "\"",
                        "could not be written (" + why + "); "
                            + (there ? "the file on disk is unchanged" : "no file is there now either"));
    return false;
}

// Another game in the same folder may have saved since this one read the
// file: each line this run left as it read it takes what the file holds
// now, so only this run's own changes go over the other game's. False when
// the file is there but no longer reads.
bool Config::linesToSave(std::vector<std::string>& lines) const
{
    lines = optionsLines();
    if (m_impl->readLines.size() != lines.size())
        return true;
    Config onDisk;
    *onDisk.getStringPtr(Game::OPTION_OPTIONS_FILE) = *getStringPtr(Game::OPTION_OPTIONS_FILE);
    onDisk.m_impl->quiet = true;
    if (!onDisk.loadOptFile())
        return false;
    if (!onDisk.m_impl->fileRead)
        return true;
    const std::vector<std::string> theirs = onDisk.optionsLines();
    for (std::size_t i = 0; i < lines.size(); ++i)
        if (lines[i] == m_impl->readLines[i])
            lines[i] = theirs[i];
    return true;
}

std::vector<std::string> Config::optionsLines() const
{
    const std::pair<const char*, std::string> lines[] = {
        {FULLSCREEN_OPT, OptionText::onOff(*getBoolPtr(Game::OPTION_FULLSCREEN))},
        {WSIZE_OPT,
         OptionText::size(*getIntPtr(Game::OPTION_WINDOW_WIDTH), *getIntPtr(Game::OPTION_WINDOW_HEIGHT))},
        {MUSIC_OPT,
         OptionText::volume(*getBoolPtr(Game::OPTION_MUSIC_ON), *getUIntPtr(Game::OPTION_MUSIC_VOLUME))},
        {SFXS_OPT,
         OptionText::volume(*getBoolPtr(Game::OPTION_EFFECTS_ON), *getUIntPtr(Game::OPTION_EFFECTS_VOLUME))},
        {MENU_INPUT_OPT, OptionText::fileToken(*getStringPtr(Game::OPTION_MENU_PROFILE))},
        {GAME_INPUT_OPT, OptionText::fileToken(*getStringPtr(Game::OPTION_GAME_PROFILE))},
        {AUTOPAUSE_OPT, std::to_string(*getIntPtr(Game::OPTION_AUTO_PAUSE))},
        {SENSITIVITY_OPT, OptionText::number(*getFloatPtr(Game::OPTION_SENSITIVITY))},
        {FOV_OPT, OptionText::number(*getFloatPtr(Game::OPTION_PLAY_FOV))},
        {REVY_OPT, OptionText::onOff(*getBoolPtr(Game::OPTION_REVERSE_Y))},
        {FPS_OPT, OptionText::onOff(*getBoolPtr(Game::OPTION_SHOW_FRAME_RATE))},
        {TILT_OPT, OptionText::number(*getFloatPtr(Game::OPTION_TILT))},
        {SMOOTH_OPT, OptionText::onOff(*getBoolPtr(Game::OPTION_SMOOTH))},
    };
    std::vector<std::string> text;
    for (const auto& line : lines)
        text.push_back(std::string(line.first) + " " + line.second);
    return text;
}

} // namespace KWEP

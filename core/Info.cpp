#include "core/Info.h"

#include "core/Conversions.h"
#include "core/FormatUtils.h"
#include "core/Report.h"
#include "core/TextFile.h"

#include <algorithm>
#include <deque>
#include <string_view>
#include <unordered_map>
#include <unordered_set>
#include <utility>

namespace CFG {

namespace {

const char* const SELECTOR_SEPARATOR = "??";
const char* const REFERENCE_MARK = "::";
const char* const FILE_END_MARKER = "END_OF_CFG_RESOURCES";
const char* const ADDED_KEY_END_MARKER = "END_OF_ADDED_KEY";
const char* const OVERLAY_SUFFIX = ".MOD";

// Answers nested deeper than this (a reference inside a reference ...) give
// "" like a cycle, so a long chain in a data file cannot exhaust the stack.
const std::size_t MAX_ANSWER_DEPTH = 256;

// One lookup expands at most this many references and builds an answer of at
// most this many bytes; lines that refer to each other several times each would
// otherwise cost exponential time and memory.
const std::size_t MAX_LOOKUP_EXPANSIONS = 1000;
const std::size_t MAX_ANSWER_LENGTH = 1u << 20;

// A message names at most this many keys of a cycle or a chain.
const std::size_t MAX_NAMED_KEYS = 8;

// The work of the lookup under way, counted across every layer it asks: a
// layer's question to its parent belongs to the same lookup, so an overlay
// over a file of such lines cannot start a fresh budget for each of its own.
// Each thread has its own, so that lookups in configurations of their own on
// two threads do not mix. That makes no configuration safe to read from two
// threads at once: a layer keeps the keys it is answering, and most
// configurations share the override layer as their parent. The sound thread
// decodes files and reads none.
struct Lookup {
    std::size_t depth = 0;
    std::size_t expansions = 0;
    bool overBudget = false;
    // The first cycle or over-long chain the lookup met, in words, and the
    // file that holds it ("" for keys added one by one).
    std::string trouble;
    std::string troubleFile;
};
thread_local Lookup s_lookup;

// The lines of a text, as views into it: the text outlives the parse.
typedef std::vector<std::string_view> Lines;

std::string_view trimEnd(std::string_view text)
{
    std::string_view::size_type last = text.find_last_not_of(Util::BLANKS);
    return last == std::string_view::npos ? std::string_view() : text.substr(0, last + 1);
}

// The text's non-empty lines, without their line ends.
void splitLines(std::string_view text, Lines& lines)
{
    lines.reserve(static_cast<std::size_t>(std::count(text.begin(), text.end(), '\n')) + 1);
    while (!text.empty()) {
        const std::string_view::size_type end = std::min(text.find('\n'), text.size());
        if (end > 0)
            lines.push_back(text.substr(0, end));
        text.remove_prefix(std::min(end + 1, text.size()));
    }
}

// All '"' at the start and at the end go; those inside stay.
std::string stripQuotes(std::string value)
{
    std::string::size_type first = value.find_first_not_of('"');
    if (first == std::string::npos)
        return std::string();
    value.erase(value.find_last_not_of('"') + 1);
    value.erase(0, first);
    return value;
}

bool isWhite(char c) { return c == ' ' || c == '\t' || c == '\n' || c == '\r'; }

// The text from..to without white space at either end.
std::string_view trimmedPart(std::string_view text, std::string_view::size_type from,
                             std::string_view::size_type to)
{
    while (from < to && isWhite(text[from]))
        ++from;
    while (to > from && isWhite(text[to - 1]))
        --to;
    return text.substr(from, to - from);
}

// The number of the line that starts at the view, counted in the whole text.
std::size_t lineNumberOf(std::string_view text, std::string_view line)
{
    const std::size_t offset = static_cast<std::size_t>(line.data() - text.data());
    return 1 + static_cast<std::size_t>(std::count(text.begin(), text.begin() + offset, '\n'));
}

bool endsWith(const std::string& text, const std::string& tail)
{
    return text.size() >= tail.size() && text.compare(text.size() - tail.size(), tail.size(), tail) == 0;
}

// "A -> B -> C", the middle left out when there are too many to read.
std::string keyChain(const std::vector<const std::string*>& keys, std::size_t from, const std::string& last)
{
    std::string chain;
    const std::size_t count = keys.size() - from;
    for (std::size_t i = from; i < keys.size(); ++i) {
        if (count > MAX_NAMED_KEYS && i == from + MAX_NAMED_KEYS / 2) {
            chain += "... -> ";
            i = keys.size() - MAX_NAMED_KEYS / 2;
        }
        chain += *keys[i] + " -> ";
    }
    return chain + last;
}

std::string configurationName(const std::string& file)
{
    return file.empty() ? std::string("Configuration") : "Configuration file \"" + Format::printable(file) + "\"";
}

} // namespace

class Info::Impl {
public:
    struct Node;
    // Hashed: a lookup compares whole names once, and names are
    // case-sensitive; owns the sub-maps of its nodes. keys() sorts what it lists.
    typedef std::unordered_map<std::string, Node> Map;

    // A plain entry (value, no sub-map) or a selector block (value is the
    // selector key's name, sub-map owned and never null). file is the name of
    // the file it was read from, kept in files; null for an added key.
    struct Node {
        Node(std::string v, Map* m, const std::string* f) : value(std::move(v)), subMap(m), file(f) {}
        std::string value;
        Map* subMap;
        const std::string* file;
    };

    explicit Impl(Info* p) : parent(p) {}
    ~Impl() { deleteMap(entries); }

    bool addConfig(const std::string& fileName);
    bool add(const std::string& key, const std::string& value);
    void keys(std::vector<std::string>& names) const;
    std::string get(const std::string& key);
    std::string get(const Map& map, const std::string& name);
    bool populateMap(Map& map, Lines::size_type& position, const Lines& lines, const std::string& endMarker);
    static bool readKeyVal(std::string_view text, std::string& key, std::string& value,
                           const std::string& separator);
    static void deleteMap(Map& map);

    Map entries;
    Info* parent;
    bool quiet = false;
    // The names of the files read, for the nodes to point at; a deque keeps
    // their addresses while it grows.
    std::deque<std::string> files;
    // What the last outermost lookup met (see Lookup::trouble), with its file.
    std::string lastTrouble;

private:
    // What one read of a file met that the syntax lets pass but a whole,
    // hand-written file would not hold: the reader tells the player so.
    struct ParseReport {
        std::size_t strayLines = 0;
        std::string_view firstStray;
        std::string unclosedBlock;
        bool endMarker = false;
        bool quoteRunsOut = false;
        bool lastLineOpen = false;
    };
    void reportDamage(const std::string& fileName, std::string_view text) const;

    bool readFile(const std::string& fileName, bool& parsed);
    bool completeQuotedValue(std::string& value, Lines::size_type& position, const Lines& lines);
    std::string expandReferences(const std::string& raw);
    bool isAnswering(const std::string& key) const;
    void noteCycle(const std::string& key);
    void noteLongChain(const std::string& key);
    std::string fileOf(const std::string& key) const;
    void reportTrouble();
    static void store(Map& map, std::string name, Node node);

    // Keys whose answer is being built, innermost last; asking one of them
    // again is a cycle. A short list of the callers' own strings, which live
    // until their answers are built; it keeps its room between lookups.
    std::vector<const std::string*> m_answering;
    ParseReport m_report;
    // The file the parse under way reads; null for an added key.
    const std::string* m_file = nullptr;
    // The troubles told already: a key read on every frame names its cycle once.
    std::unordered_set<std::string> m_told;
};

bool Info::Impl::addConfig(const std::string& fileName)
{
    bool parsed = false;
    if (!readFile(fileName, parsed))
        return false;
    bool ignored = false;
    for (std::string overlay = fileName + OVERLAY_SUFFIX; readFile(overlay, ignored); overlay += OVERLAY_SUFFIX) {
    }
    return parsed;
}

// False when the file is missing or empty; otherwise parses it into the entry
// map and stores the parse result in parsed.
bool Info::Impl::readFile(const std::string& fileName, bool& parsed)
{
    std::string text;
    bool lastLineOpen = false;
    if (!Files::TextFile::load(fileName, text, "\n", lastLineOpen))
        return false;
    Lines lines;
    splitLines(text, lines);
    Lines::size_type position = 0;
    m_report = ParseReport();
    m_report.lastLineOpen = lastLineOpen;
    if (files.empty() || files.back() != fileName)
        files.push_back(fileName);
    m_file = &files.back();
    parsed = populateMap(entries, position, lines, FILE_END_MARKER);
    m_file = nullptr;
    m_report.quoteRunsOut = !parsed;
    if (!quiet)
        reportDamage(fileName, text);
    return true;
}

// One message per kind of damage, each naming the file.
void Info::Impl::reportDamage(const std::string& fileName, std::string_view text) const
{
    const std::string name = "Configuration file \"" + Format::printable(fileName) + "\"";
    if (m_report.strayLines > 0) {
        const std::string line = "line " + std::to_string(lineNumberOf(text, m_report.firstStray));
        const std::string more = m_report.strayLines > 1 ? "; it and " + std::to_string(m_report.strayLines - 1)
                                                               + " more such lines are ignored"
                                                         : "; it is ignored";
        Util::Report::warning(name, line + " is not a key, a block or a comment" + more);
    }
    if (m_report.quoteRunsOut)
        Util::Report::warning(name, "a quoted value runs past the end of the file");
    else if (!m_report.unclosedBlock.empty())
        Util::Report::warning(name,
                              "the block " + m_report.unclosedBlock + " is not closed before the end of the file");
    // What follows the end marker is never read, so it cannot be cut short.
    if (!m_report.endMarker && !m_report.quoteRunsOut && m_report.lastLineOpen)
        Util::Report::warning(name, Files::TextFile::CUT_SHORT);
}

bool Info::Impl::add(const std::string& key, const std::string& value)
{
    const std::string line = key + " " + KEY_VALUE_SEPARATOR + " " + value;
    Lines lines(1, line);
    Lines::size_type position = 0;
    return populateMap(entries, position, lines, ADDED_KEY_END_MARKER);
}

void Info::Impl::keys(std::vector<std::string>& names) const
{
    // Sorting the map's own names and copying them once moves no strings.
    std::vector<const std::string*> sorted;
    sorted.reserve(entries.size());
    for (Map::const_iterator it = entries.begin(); it != entries.end(); ++it)
        sorted.push_back(&it->first);
    std::sort(sorted.begin(), sorted.end(), [](const std::string* a, const std::string* b) { return *a < *b; });
    names.clear();
    names.reserve(sorted.size());
    for (const std::string* name : sorted)
        names.push_back(*name);
}

// The line parser. Open selector blocks are kept on a list rather than on the
// call stack, so deeply nested blocks in a damaged file cannot overflow it.
// Returns false only when a quoted value runs past the last line.
bool Info::Impl::populateMap(Map& map, Lines::size_type& position, const Lines& lines,
                             const std::string& endMarker)
{
    struct Level {
        Map* map;
        std::string endMarker;
        std::string name;
    };
    std::vector<Level> levels(1, Level{&map, endMarker, std::string()});
    for (; position < lines.size(); ++position) {
        // The key and the value are trimmed on their own, so the line need not be.
        const std::string_view line = lines[position];
        const std::string_view::size_type first = line.find_first_not_of(Util::BLANKS);
        if (first != std::string_view::npos && line[first] == '#')
            continue;
        std::string key;
        std::string value;
        if (readKeyVal(line, key, value, KEY_VALUE_SEPARATOR)) {
            if (!completeQuotedValue(value, position, lines))
                return false;
            store(*levels.back().map, std::move(key), Node(stripQuotes(std::move(value)), nullptr, m_file));
        } else if (readKeyVal(line, key, value, SELECTOR_SEPARATOR)) {
            Map* block = new Map;
            store(*levels.back().map, key, Node(value, block, m_file));
            levels.push_back(Level{block, value, key});
        } else if (trimmedPart(line, 0, line.size()) == levels.back().endMarker) {
            levels.pop_back();
            if (levels.empty()) {
                m_report.endMarker = true;
                return true;
            }
        } else if (first != std::string_view::npos) {
            if (m_report.strayLines++ == 0)
                m_report.firstStray = line;
        }
    }
    if (levels.size() > 1)
        m_report.unclosedBlock = levels.back().name + " ?? " + levels.back().endMarker;
    return true;
}

// A value opened with '"' and not closed on its line takes the following raw
// lines until it ends with '"'. A trailing '\' joins the next line directly;
// a trailing "\n\" gives a newline. False when the lines run out first.
bool Info::Impl::completeQuotedValue(std::string& value, Lines::size_type& position, const Lines& lines)
{
    if (value.empty() || value[0] != '"' || (value.size() > 1 && value.back() == '"'))
        return true;
    do {
        if (++position >= lines.size())
            return false;
        if (value.back() == '\\') {
            value.pop_back();
            if (value.size() > 1 && endsWith(value, "\\n")) {
                value.resize(value.size() - 2);
                value += '\n';
            }
        } else {
            value += '\n';
        }
        value += trimEnd(lines[position]);
    } while (value.back() != '"');
    return true;
}

bool Info::Impl::readKeyVal(std::string_view text, std::string& key, std::string& value,
                            const std::string& separator)
{
    std::string_view::size_type at = text.find(separator);
    if (at == std::string_view::npos)
        return false;
    key = trimmedPart(text, 0, at);
    std::string_view::size_type rest = at + separator.size();
    if (rest < text.size())
        value = trimmedPart(text, rest, text.size());
    return true;
}

// Replaces any entry of that name, deleting it with everything below it.
void Info::Impl::store(Map& map, std::string name, Node node)
{
    const std::pair<Map::iterator, bool> added = map.try_emplace(std::move(name), std::move(node));
    if (added.second)
        return;
    Map replaced;
    replaced.emplace(added.first->first, added.first->second);
    added.first->second = std::move(node);
    deleteMap(replaced);
}

// Deletes every node of the map and the sub-maps below them, then empties it.
// Works through a list instead of recursing, whatever the nesting depth.
void Info::Impl::deleteMap(Map& map)
{
    std::vector<Map*> pending;
    for (Map::iterator it = map.begin(); it != map.end(); ++it)
        if (it->second.subMap != nullptr)
            pending.push_back(it->second.subMap);
    map.clear();
    while (!pending.empty()) {
        Map* subMap = pending.back();
        pending.pop_back();
        for (Map::iterator it = subMap->begin(); it != subMap->end(); ++it)
            if (it->second.subMap != nullptr)
                pending.push_back(it->second.subMap);
        delete subMap;
    }
}

// Lookup in one map: a selector block selects, by the full answer for its
// selector key, the entry of its own map (again and again for nested blocks);
// a plain entry gives the parent's answer for its name when that is not empty.
std::string Info::Impl::get(const Map& map, const std::string& name)
{
    const Map* current = &map;
    // The name itself until a selector block picks another.
    const std::string* wanted = &name;
    std::string selected;
    for (;;) {
        Map::const_iterator it = current->find(*wanted);
        if (it == current->end())
            return std::string();
        const Node* node = &it->second;
        if (node->subMap == nullptr) {
            if (parent != nullptr) {
                std::string inherited = parent->get(*wanted);
                if (!inherited.empty())
                    return inherited;
            }
            return node->value;
        }
        selected = get(node->value);
        wanted = &selected;
        current = node->subMap;
    }
}

// The full answer. A key asked again while its own answer is being built
// (a reference or a selector key that leads back to it) answers "".
std::string Info::Impl::get(const std::string& key)
{
    // An empty layer (the override layer, mostly) answers "" at once.
    if (entries.empty())
        return std::string();
    const bool outermost = s_lookup.depth == 0;
    if (outermost) {
        s_lookup.expansions = 0;
        s_lookup.overBudget = false;
        s_lookup.trouble.clear();
        lastTrouble.clear();
    }
    if (s_lookup.overBudget || ++s_lookup.expansions > MAX_LOOKUP_EXPANSIONS) {
        s_lookup.overBudget = true;
        return std::string();
    }
    if (m_answering.size() >= MAX_ANSWER_DEPTH) {
        noteLongChain(key);
        return std::string();
    }
    if (isAnswering(key)) {
        noteCycle(key);
        return std::string();
    }
    m_answering.push_back(&key);
    ++s_lookup.depth;
    std::string answer = get(entries, key);
    if (answer.find(REFERENCE_MARK) != std::string::npos)
        answer = expandReferences(answer);
    --s_lookup.depth;
    m_answering.pop_back();
    if (answer.size() > MAX_ANSWER_LENGTH)
        s_lookup.overBudget = true;
    if (!outermost)
        return answer;
    if (s_lookup.overBudget) {
        s_lookup.trouble = "the answer for the key " + key + " refers to other keys too often or grows too long";
        s_lookup.troubleFile = fileOf(key);
        answer.clear();
    }
    if (!s_lookup.trouble.empty())
        reportTrouble();
    return answer;
}

// A key asked again while its own answer is being built: the reference that
// asked it reads as empty.
void Info::Impl::noteCycle(const std::string& key)
{
    if (!s_lookup.trouble.empty())
        return;
    std::size_t from = 0;
    while (*m_answering[from] != key)
        ++from;
    s_lookup.trouble = "the key " + key + " refers back to itself (" + keyChain(m_answering, from, key) + ")";
    s_lookup.troubleFile = fileOf(key);
}

// The chain is named by its first keys and the file of the key where it was
// cut, the one that holds the long part of it.
void Info::Impl::noteLongChain(const std::string& key)
{
    if (!s_lookup.trouble.empty())
        return;
    s_lookup.trouble = "the key " + *m_answering.front() + " refers through a chain of more than "
                     + std::to_string(MAX_ANSWER_DEPTH) + " keys (" + keyChain(m_answering, 0, key) + ")";
    s_lookup.troubleFile = fileOf(key);
}

std::string Info::Impl::fileOf(const std::string& key) const
{
    Map::const_iterator it = entries.find(key);
    return it != entries.end() && it->second.file != nullptr ? *it->second.file : std::string();
}

// Once per configuration and trouble; whyEmpty() still answers it each time.
void Info::Impl::reportTrouble()
{
    lastTrouble = s_lookup.trouble;
    if (!s_lookup.troubleFile.empty())
        lastTrouble += " in \"" + Format::printable(s_lookup.troubleFile) + "\"";
    if (!m_told.insert(lastTrouble).second)
        return;
    const char* effect = s_lookup.overBudget ? "; it reads as empty" : "; that reference reads as empty";
    Util::Report::warning(configurationName(s_lookup.troubleFile), s_lookup.trouble + effect);
}

bool Info::Impl::isAnswering(const std::string& key) const
{
    for (const std::string* answering : m_answering)
        if (*answering == key)
            return true;
    return false;
}

// Replaces every ::NAME:: by the answer for NAME. A pair enclosing nothing or
// white space, and an unpaired "::" with what follows it, stay as written.
std::string Info::Impl::expandReferences(const std::string& raw)
{
    std::vector<std::string> pieces;
    Util::splitString(raw, REFERENCE_MARK, pieces, true);
    if (pieces.empty())
        return raw;
    std::string result = pieces[0];
    const std::size_t last = pieces.size() - 1;
    for (std::size_t i = 1; i <= last; i += 2) {
        if (s_lookup.overBudget || result.size() > MAX_ANSWER_LENGTH) {
            s_lookup.overBudget = true;
            return std::string();
        }
        const std::string& piece = pieces[i];
        if (i == last) {
            result += REFERENCE_MARK + piece;
            break;
        }
        if (!piece.empty() && piece.find_first_of(Util::BLANKS) == std::string::npos)
            result += get(piece);
        else
            result += REFERENCE_MARK + piece + REFERENCE_MARK;
        result += pieces[i + 1];
    }
    return result;
}

Info::Info(Info* parent) : m_impl(new Impl(parent)) {}

Info::Info(const std::string& fileName, Info* parent) : m_impl(new Impl(parent))
{
    if (!m_impl->addConfig(fileName))
        m_impl->deleteMap(m_impl->entries);
}

Info::~Info() = default;

void Info::reset()
{
    Impl::deleteMap(m_impl->entries);
    m_impl->files.clear();
    m_impl->lastTrouble.clear();
}

void Info::setQuiet(bool quiet) { m_impl->quiet = quiet; }

bool Info::addConfig(const std::string& fileName) { return m_impl->addConfig(fileName); }

bool Info::add(const std::string& key, const std::string& value) { return m_impl->add(key, value); }

std::string Info::get(const std::string& key) const { return m_impl->get(key); }

std::string Info::whyEmpty(const std::string& key) const
{
    m_impl->get(key);
    return m_impl->lastTrouble;
}

void Info::keys(std::vector<std::string>& names) const { m_impl->keys(names); }

} // namespace CFG

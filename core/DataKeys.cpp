/*
 * Checks a data file's keys against the declared table of its kind. Each key the file holds is
 * matched against the declared names, whose angle-bracket placeholders take words gathered from
 * the file itself. For whole files, each needed name is then expanded over those words to find
 * keys that are missing or empty. Declared names are cut into literal and placeholder pieces once
 * per run and reused by both passes. check() and checkOverrides() turn the problems into warnings,
 * each file at most once per run, through a shared, locked set of checked names.
 */
#include "core/DataKeys.h"

#include <map>
#include <mutex>
#include <set>

#include "core/Conversions.h"
#include "core/FormatUtils.h"
#include "core/Report.h"

namespace CFG {

namespace {

// A declared name cut into its literal text and its placeholders.
struct Piece {
    std::string text;
    bool placeholder;
};

// The words each placeholder stands for in one file; a placeholder that has
// no entry matches any text (<N> any whole number).
using WordSets = std::map<std::string, std::vector<std::string>>;
using Bindings = std::map<std::string, std::string>;

// Splits at each <...> pair, so "<SHAPE>_TYPE" gives placeholder SHAPE then literal "_TYPE". A '<'
// with no later '>' leaves the rest of the name, '<' included, as literal text, and an empty name
// gives no pieces.
std::vector<Piece> cut(const std::string& name)
{
    std::vector<Piece> pieces;
    std::string::size_type at = 0;
    while (at < name.size()) {
        const std::string::size_type open = name.find('<', at);
        const std::string::size_type close = open == std::string::npos ? open : name.find('>', open);
        if (close == std::string::npos) {
            pieces.push_back({name.substr(at), false});
            break;
        }
        if (open > at)
            pieces.push_back({name.substr(at, open - at), false});
        pieces.push_back({name.substr(open + 1, close - open - 1), true});
        at = close + 1;
    }
    return pieces;
}

bool isDigit(char c) { return c >= '0' && c <= '9'; }

bool endsWith(const std::string& text, const std::string& end)
{
    return text.size() >= end.size() && text.compare(text.size() - end.size(), end.size(), end) == 0;
}

// Backtracking match of the key, from position at, against the pieces from i onward; it succeeds
// only when the pieces use up the whole key. For example, <N>_X against "12_X": the run "1" leaves
// "2_X", which fails, then "12" leaves "_X", which matches.
bool matches(const std::string& key, std::string::size_type at, const std::vector<Piece>& pieces, std::size_t i,
             const WordSets& sets)
{
    if (i == pieces.size())
        return at == key.size();
    const Piece& piece = pieces[i];
    if (!piece.placeholder)
        return key.compare(at, piece.text.size(), piece.text) == 0
            && matches(key, at + piece.text.size(), pieces, i + 1, sets);
    const auto found = sets.find(piece.text);
    if (found != sets.end()) {
        for (const std::string& word : found->second) {
            if (!word.empty() && key.compare(at, word.size(), word) == 0
                && matches(key, at + word.size(), pieces, i + 1, sets))
                return true;
        }
        // A placeholder that has a set never falls back to matching any text.
        return false;
    }
    const bool digits = piece.text == "N";
    // A placeholder without a set tries every non-empty run, shortest first; for <N> the search
    // gives up at the first non-digit.
    for (std::string::size_type end = at + 1; end <= key.size(); ++end) {
        if (digits && !isDigit(key[end - 1]))
            return false;
        if (matches(key, end, pieces, i + 1, sets))
            return true;
    }
    return false;
}

std::vector<std::string> words(const std::string& text)
{
    std::vector<std::string> found;
    Util::tokenizeStr(text, found, Util::BLANKS);
    return found;
}

void append(std::vector<std::string>& to, const std::vector<std::string>& more)
{
    to.insert(to.end(), more.begin(), more.end());
}

// The springs: the fourth field of each DAMPED entry of the joint list.
std::vector<std::string> springs(const Info& file)
{
    std::vector<std::string> names;
    for (const std::string& entry : words(file.get("JOINT_LIST"))) {
        std::vector<std::string> fields;
        Util::splitString(entry, ":", fields, false);
        // Entries with another field count or another first field are skipped, so a joint that is
        // not DAMPED adds no spring.
        if (fields.size() == 4 && fields[0] == "DAMPED")
            names.push_back(fields[3]);
    }
    return names;
}

// The model parts: those of MODEL_PART_LIST and of any <ITEM>_MODEL_PART_LIST.
std::vector<std::string> modelParts(const std::vector<std::string>& keys, const Info& file)
{
    static const std::string l_suffix = "MODEL_PART_LIST";
    std::vector<std::string> parts;
    // Every key ending in the suffix counts, MODEL_PART_LIST itself included, so the parts of all
    // such lists share one <PART> set.
    for (const std::string& key : keys) {
        if (key.size() >= l_suffix.size()
            && key.compare(key.size() - l_suffix.size(), l_suffix.size(), l_suffix) == 0)
            append(parts, words(file.get(key)));
    }
    return parts;
}

// The fixed word set for <PAGE> in menus files.
const std::vector<std::string>& menuPages()
{
    static const std::vector<std::string> l_pages = {
        "PAGE_MAIN",        "PAGE_PAUSE",         "PAGE_MAIN_PROFILES", "PAGE_MAIN_CONFIGURE", "PAGE_MAIN_HELP",
        "PAGE_CONFIG_GAME", "PAGE_CONFIG_SCREEN", "PAGE_CONFIG_SOUND",  "PAGE_SCREEN_RES",     "PAGE_SCREEN_FOV"};
    return l_pages;
}

// Only item and menus files get sets; in every other kind, each placeholder matches any non-empty
// text.
WordSets wordSets(DataKeys::Kind kind, const std::vector<std::string>& keys, const Info& file)
{
    WordSets sets;
    if (kind == DataKeys::ITEM) {
        sets["BODY"] = words(file.get("BODY_LIST"));
        sets["SHAPE"] = words(file.get("SHAPE_LIST"));
        sets["PART"] = modelParts(keys, file);
        sets["SPRING"] = springs(file);
    }
    if (kind == DataKeys::MENUS)
        sets["PAGE"] = menuPages();
    return sets;
}

// Writes the name with each placeholder replaced by its bound word; every placeholder in the
// pieces must be bound, since bindings.at() throws otherwise.
std::string bind(const std::vector<Piece>& pieces, const Bindings& bindings)
{
    std::string text;
    for (const Piece& piece : pieces)
        text += piece.placeholder ? bindings.at(piece.text) : piece.text;
    return text;
}

// An empty condition, or one without '=', always holds. Otherwise the part before the first '=' is
// filled from the same bindings, and the file's value for that key must equal the rest exactly:
// "<SHAPE>_TYPE=CIRCLE" with SHAPE bound to ball holds only when ball_TYPE reads CIRCLE.
bool holdsWhen(const char* condition, const Bindings& bindings, const Info& file)
{
    const std::string text = condition;
    const std::string::size_type equals = text.find('=');
    if (text.empty() || equals == std::string::npos)
        return true;
    return file.get(bind(cut(text.substr(0, equals)), bindings)) == text.substr(equals + 1);
}

// Calls found(bindings) for every way of giving the name's placeholders a
// word of their sets; none when one of them has no set.
template <typename Found>
void expand(const std::vector<Piece>& pieces, std::size_t i, const WordSets& sets, Bindings& bindings, Found found)
{
    if (i == pieces.size()) {
        found(bindings);
        return;
    }
    // A placeholder named twice in one name is bound at its first place and reused, so both places
    // get the same word.
    if (!pieces[i].placeholder || bindings.count(pieces[i].text) != 0) {
        expand(pieces, i + 1, sets, bindings, found);
        return;
    }
    const auto set = sets.find(pieces[i].text);
    // A placeholder with no set yields no bindings at all, so needed names holding <N> or <ITEM>
    // are never reported missing.
    if (set == sets.end())
        return;
    for (const std::string& word : set->second) {
        bindings[pieces[i].text] = word;
        expand(pieces, i + 1, sets, bindings, found);
    }
    // Drops this placeholder's binding so that the caller's next word starts from the bindings it
    // had.
    bindings.erase(pieces[i].text);
}

// The declared names of each kind, cut once.
const std::vector<Piece>& cutName(DataKeys::Kind kind, std::size_t index)
{
    // Built on first use from declared(), so the index follows the table's order; a function-local
    // static is initialised only once, even with concurrent callers.
    static const std::vector<std::vector<std::vector<Piece>>> l_cut = [] {
        std::vector<std::vector<std::vector<Piece>>> all(DataKeys::KIND_COUNT);
        for (int kind = 0; kind < DataKeys::KIND_COUNT; ++kind) {
            for (const DataKeys::Key& key : DataKeys::declared(static_cast<DataKeys::Kind>(kind)))
                all[kind].push_back(cut(key.name));
        }
        return all;
    }();
    return l_cut[kind][index];
}

bool declaredIn(DataKeys::Kind kind, const std::string& key, const WordSets& sets)
{
    const std::size_t count = DataKeys::declared(kind).size();
    for (std::size_t i = 0; i < count; ++i) {
        const std::vector<Piece>& pieces = cutName(kind, i);
        // Most names differ in their last letters: a cheap first test.
        if (!pieces.back().placeholder && !endsWith(key, pieces.back().text))
            continue;
        if (matches(key, 0, pieces, 0, sets))
            return true;
    }
    return false;
}

DataKeys::Problem ignored(const std::string& key)
{
    return {"the key " + Format::printable(key) + " is ignored", "nothing reads it; is its name misspelt?"};
}

void report(const std::string& where, const std::vector<DataKeys::Problem>& problems)
{
    for (const DataKeys::Problem& problem : problems)
        Util::Report::warning(where, problem.what, problem.why);
}

// True the first time a file is checked in this run.
bool firstCheck(const std::string& name)
{
    static std::mutex l_lock;
    static std::set<std::string> l_checked;
    const std::lock_guard<std::mutex> hold(l_lock);
    // insert().second is true only for a name not seen before; the lock lets checks on several
    // threads agree on which one was first.
    return l_checked.insert(name).second;
}

} // namespace

std::vector<DataKeys::Problem> DataKeys::problems(Kind kind, const Info& file, bool whole)
{
    std::vector<std::string> keys;
    file.keys(keys);
    // The sets are built once and serve both the unknown-key pass and the missing-key pass.
    const WordSets sets = wordSets(kind, keys, file);
    std::vector<Problem> found;
    for (const std::string& key : keys) {
        if (!declaredIn(kind, key, sets))
            found.push_back(ignored(key));
    }
    const std::vector<Key>& table = DataKeys::declared(kind);
    std::set<std::string> named; // a word may stand in two lists
    for (std::size_t i = 0; i < table.size(); ++i) {
        const Key& declared = table[i];
        // Partial files (whole false) and keys that are not NEEDED skip the missing-key pass.
        if (!whole || declared.need != NEEDED)
            continue;
        const std::vector<Piece>& pieces = cutName(kind, i);
        Bindings bindings;
        expand(pieces, 0, sets, bindings, [&](const Bindings& words) {
            const std::string key = bind(pieces, words);
            // A key counts as missing when its condition holds and its value is empty; the named
            // set keeps each such key to one problem, even when two declarations or bindings
            // produce it.
            if (holdsWhen(declared.neededWhen, words, file) && file.get(key).empty() && named.insert(key).second)
                found.push_back({"the key " + Format::printable(key) + " is missing or empty",
                                 std::string(declared.reader) + " needs it: " + declared.range});
        });
    }
    return found;
}

// Each kind is tried with empty sets, so any placeholder matches any non-empty text and <N> any
// digits; the first kind that matches ends the search.
std::vector<DataKeys::Problem> DataKeys::unknownAnywhere(const Info& file)
{
    std::vector<std::string> keys;
    file.keys(keys);
    std::vector<Problem> found;
    for (const std::string& key : keys) {
        bool known = false;
        for (int kind = 0; kind < KIND_COUNT && !known; ++kind)
            known = declaredIn(static_cast<Kind>(kind), key, WordSets());
        if (!known)
            found.push_back(ignored(key));
    }
    return found;
}

std::string DataKeys::where(Kind kind, const std::string& fileName)
{
    // Indexed by Kind, so this order must follow the enum from MAIN to INPUT_PROFILE.
    static const char* const l_what[KIND_COUNT] = {"The main configuration", "The item file",  "The level file",
                                                   "The physics file",       "The menus file", "The sounds file",
                                                   "The input profile"};
    return std::string(l_what[kind]) + " \"" + Format::printable(fileName) + "\"";
}

bool DataKeys::check(Kind kind, const Info& file, const std::string& fileName, bool whole)
{
    // The once-only name joins the kind's number and the file name, so one file checked as two
    // kinds is checked once for each.
    if (!firstCheck(std::to_string(kind) + ":" + fileName))
        return false;
    report(where(kind, fileName), problems(kind, file, whole));
    return true;
}

void DataKeys::checkOverrides(const Info& file, const std::string& fileName)
{
    // The "settings:" prefix keeps these names apart from check()'s, which start with a number.
    if (firstCheck("settings:" + fileName))
        report("The settings file \"" + Format::printable(fileName) + "\"", unknownAnywhere(file));
}

} // namespace CFG

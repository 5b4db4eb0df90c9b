/*
 * Tests CFG::DataKeys, which checks the keys of a loaded CFG::Info against the keys declared for
 * one kind of configuration file. It reports each unknown key as ignored and each needed key as
 * missing or empty. Small configurations are built from "KEY == value" lines, most starting from a
 * minimal item file and changing one key at a time, and the problems are compared as text. Further
 * tests run the check over the shipped data files under the source folder. They also check that
 * data/KEYS.md lists every declared key of every kind, in declared order, in the row format built
 * here.
 */
#include "core/DataKeys.h"
#include "core/Info.h"

#include <gtest/gtest.h>

#include <dirent.h>

#include <fstream>
#include <sstream>
#include <string>
#include <vector>

namespace {

using CFG::DataKeys;

// FRELMORY_SOURCE_DIR comes from the build; every shipped file and the reference are read relative
// to it.
const std::string SOURCE = std::string(FRELMORY_SOURCE_DIR) + "/";

// A snowman's head: one body, one circle shape, one drawn circle.
const std::vector<std::string> HEAD = {
    "BODY_LIST == HEAD",       "HEAD_MASS == 150",           "HEAD_MOMENT == 12700",
    "SHAPE_LIST == HEAD_BALL", "HEAD_BALL_BODY_REF == HEAD", "HEAD_BALL_TYPE == CIRCLE",
    "HEAD_BALL_RADIUS == 13",  "MODEL_PART_LIST == HEAD",    "HEAD_PART_TYPE == LINE_CIRCLE",
    "HEAD_PART_RADIUS == 13",  "PART_BODY_LIST == HEAD:HEAD"};

void addLines(CFG::Info& info, const std::vector<std::string>& lines)
{
    for (const std::string& line : lines) {
        // Splits each line at the first " == ". A line written as "KEY == " adds an empty value,
        // which the check reports as missing. The ASSERT ends only this helper, and the calling
        // test goes on.
        const std::string::size_type at = line.find(" == ");
        ASSERT_TRUE(info.add(line.substr(0, at), line.substr(at + 4))) << line;
    }
}

// "what: why" of each problem, to compare whole.
std::vector<std::string> said(const std::vector<DataKeys::Problem>& problems)
{
    std::vector<std::string> lines;
    for (const DataKeys::Problem& problem : problems)
        lines.push_back(problem.what + ": " + problem.why);
    return lines;
}

std::vector<std::string> whats(const std::vector<DataKeys::Problem>& problems)
{
    std::vector<std::string> lines;
    for (const DataKeys::Problem& problem : problems)
        lines.push_back(problem.what);
    return lines;
}

// Every declared key of the kind without placeholders, each with a value.
std::vector<std::string> everyPlainKey(DataKeys::Kind kind)
{
    std::vector<std::string> lines;
    // Keys holding '<' are patterns filled with item or page names and have no single literal
    // line, so they are left out. The value X only has to be non-empty: the cases built from these
    // lines expect no problem beyond the one each adds or removes.
    for (const DataKeys::Key& key : DataKeys::declared(kind)) {
        if (std::string(key.name).find('<') == std::string::npos)
            lines.push_back(std::string(key.name) + " == X");
    }
    return lines;
}

std::vector<std::string> without(std::vector<std::string> lines, const std::string& key)
{
    std::vector<std::string> kept;
    for (const std::string& line : lines) {
        // Matches the key followed by a space, so removing one key never removes a longer key that
        // starts with the same name.
        if (line.compare(0, key.size() + 1, key + " ") != 0)
            kept.push_back(line);
    }
    return kept;
}

struct Case {
    const char* name;
    DataKeys::Kind kind;
    std::vector<std::string> lines;
    std::vector<std::string> expected; // the problems' WHATs
};

std::vector<Case> cases()
{
    // Each variant starts from HEAD and changes only the keys it tests, so any other problem would
    // show up in its expected list.
    std::vector<std::string> misspelt = without(HEAD, "HEAD_BALL_RADIUS");
    misspelt.push_back("HEAD_BALL_RADUIS == 13");
    // The POLYGON variant swaps the radius for a polygon count and one POLY_ point line; it
    // expects no missing radius, since the radius is needed only for a CIRCLE.
    std::vector<std::string> polygon = without(without(HEAD, "HEAD_BALL_RADIUS"), "HEAD_BALL_TYPE");
    polygon.push_back("HEAD_BALL_TYPE == POLYGON");
    polygon.push_back("HEAD_BALL_NUM_POLYS == 1");
    polygon.push_back("POLY_HEAD_BALL1 == 0,0 1,0 0,1");
    std::vector<std::string> strays = HEAD;
    strays.push_back("POLY_HEAD_BALLX == 0,0");       // no number
    strays.push_back("POLY_NECK1 == 0,0");            // no such shape
    strays.push_back("NECK_PART_RADIUS == 3");        // no such part
    strays.push_back("HEAD_MODEL_PART_LIST == HEAD"); // the item's own list
    std::vector<std::string> spring = HEAD;
    // The joint entry names BOUNCE, which makes BOUNCE_K_FORCE a known key; BOUNCY_K_FORCE differs
    // by one letter and is reported.
    spring.push_back("JOINT_LIST == DAMPED:HEAD:HEAD:BOUNCE");
    spring.push_back("BOUNCE_K_FORCE == 10");
    spring.push_back("BOUNCY_K_FORCE == 10");
    std::vector<std::string> emptyValue = without(HEAD, "HEAD_PART_RADIUS");
    emptyValue.push_back("HEAD_PART_RADIUS == ");
    emptyValue.push_back("HEAD_MODEL_PART_LIST == HEAD"); // the part in two lists: named once
    std::vector<std::string> mainFile = everyPlainKey(DataKeys::MAIN);
    mainFile.push_back("MAP_ONN == YES");
    // Expected WHATs list ignored keys before missing ones, as in the misspelt case. Among ignored
    // keys they follow name order rather than the order the lines were added: the strays case
    // lists NECK_PART_RADIUS first.
    return {
        {"sound item", DataKeys::ITEM, HEAD, {}},
        {"misspelt radius",
         DataKeys::ITEM,
         misspelt,
         {"the key HEAD_BALL_RADUIS is ignored", "the key HEAD_BALL_RADIUS is missing or empty"}},
        {"a polygon needs no radius", DataKeys::ITEM, polygon, {}},
        {"keys of no shape or part",
         DataKeys::ITEM,
         strays,
         {"the key NECK_PART_RADIUS is ignored", "the key POLY_HEAD_BALLX is ignored",
          "the key POLY_NECK1 is ignored"}},
        {"spring keys", DataKeys::ITEM, spring, {"the key BOUNCY_K_FORCE is ignored"}},
        {"empty drawn radius", DataKeys::ITEM, emptyValue, {"the key HEAD_PART_RADIUS is missing or empty"}},
        {"missing menu label",
         DataKeys::MENUS,
         without(everyPlainKey(DataKeys::MENUS), "PAGE_GAME_SMOOTH_ITEM"),
         {"the key PAGE_GAME_SMOOTH_ITEM is missing or empty"}},
        {"menu page keys",
         DataKeys::MENUS,
         [] {
             std::vector<std::string> lines = everyPlainKey(DataKeys::MENUS);
             lines.push_back("PAGE_SCREEN_FOV_TITLE_POS == 0,0,0");
             lines.push_back("PAGE_SCREEN_FOOV_TITLE == FOV");
             return lines;
         }(),
         {"the key PAGE_SCREEN_FOOV_TITLE is ignored"}},
        {"unknown main key", DataKeys::MAIN, mainFile, {"the key MAP_ONN is ignored"}},
        {"main file lacking what it needs",
         DataKeys::MAIN,
         without(everyPlainKey(DataKeys::MAIN), "TEXT_SCALE"),
         {"the key TEXT_SCALE is missing or empty"}},
        {"kept physics keys",
         DataKeys::PHYSICS,
         [] {
             std::vector<std::string> lines = everyPlainKey(DataKeys::PHYSICS); // STATIC_HASH_DIM among them
             lines.push_back("GRAVTY == 0,-1");
             return lines;
         }(),
         {"the key GRAVTY is ignored"}},
        {"input profile",
         DataKeys::INPUT_PROFILE,
         {"MOUSE_ON == YES", "MOUSE == YES"},
         {"the key MOUSE is ignored"}},
    };
}

TEST(DataKeys, NamesIgnoredAndMissingKeys)
{
    // A fresh Info for each case keeps one case's keys out of the next.
    for (const Case& c : cases()) {
        CFG::Info info(nullptr);
        addLines(info, c.lines);
        EXPECT_EQ(whats(DataKeys::problems(c.kind, info)), c.expected) << c.name;
    }
}

TEST(DataKeys, SaysWhyAndWhere)
{
    // The why text names the reader that needs the key and the condition, here a radius above 0
    // for a CIRCLE.
    std::vector<std::string> lines = without(HEAD, "HEAD_BALL_RADIUS");
    lines.push_back("HEAD_BALL_RADUIS == 13");
    CFG::Info info(nullptr);
    addLines(info, lines);
    EXPECT_EQ(said(DataKeys::problems(DataKeys::ITEM, info)),
              (std::vector<std::string>{
                  "the key HEAD_BALL_RADUIS is ignored: nothing reads it; is its name misspelt?",
                  "the key HEAD_BALL_RADIUS is missing or empty: Physics::BlueprintReader needs it: above 0 for a "
                  "CIRCLE"}));
    EXPECT_EQ(DataKeys::where(DataKeys::ITEM, "data/x.cfg"), "The item file \"data/x.cfg\"");
    // A further main configuration only adds: what it lacks is no fault.
    CFG::Info further(nullptr);
    addLines(further, {"MAP_ON == NO", "MAP_OFF == YES"});
    // With false the missing-key check is left out, so only the unknown MAP_OFF is reported though
    // the file lacks most MAIN keys.
    EXPECT_EQ(whats(DataKeys::problems(DataKeys::MAIN, further, false)),
              std::vector<std::string>{"the key MAP_OFF is ignored"});
}

TEST(DataKeys, SettingsFileMayHoldAnyKindsKeys)
{
    CFG::Info info(nullptr);
    // Keys of the main, item, menu and physics kinds pass together, including an item key with no
    // item lists around it; only MAP_ONN, which no kind declares, is reported.
    addLines(info, {"MAP_ON == NO", "HEAD_BALL_RADIUS == 14", "PAGE_MAIN_TITLE == HI", "GRAVITY == 0,-10",
                    "MAP_ONN == NO"});
    EXPECT_EQ(whats(DataKeys::unknownAnywhere(info)), std::vector<std::string>{"the key MAP_ONN is ignored"});
}

std::vector<std::string> filesIn(const std::string& folder, const std::string& ending)
{
    std::vector<std::string> names;
    // A folder that won't open yields no names, and the size check in the shipped-data test then
    // fails.
    DIR* dir = opendir((SOURCE + folder).c_str());
    if (dir == nullptr)
        return names;
    while (dirent* entry = readdir(dir)) {
        const std::string name = entry->d_name;
        // Requiring a name longer than the ending skips a file named only ".cfg".
        if (name.size() > ending.size() && name.compare(name.size() - ending.size(), ending.size(), ending) == 0)
            names.push_back(folder + name);
    }
    closedir(dir);
    return names;
}

TEST(DataKeys, ShippedDataHasNoProblems)
{
    std::vector<std::pair<DataKeys::Kind, std::string>> files = {
        {DataKeys::MAIN, "KWEP.cfg"},
        {DataKeys::LEVEL, "data/Config/Levels/LEVEL.cfg"},
        {DataKeys::PHYSICS, "data/Config/Levels/PHYSICS.cfg"},
        {DataKeys::MENUS, "data/Config/KWEP_MENUS.cfg"},
        {DataKeys::SOUNDS, "data/Config/KWEP_SOUNDS.cfg"}};
    for (const std::string& name : filesIn("data/Config/Items/", ".cfg"))
        files.push_back({DataKeys::ITEM, name});
    for (const std::string& name : filesIn("data/Config/Input/", ".cfg"))
        files.push_back({DataKeys::INPUT_PROFILE, name});
    // Five files are listed by hand, so more than 15 means the two folders gave at least 11
    // between them.
    ASSERT_GT(files.size(), 15u);
    for (const auto& file : files) {
        CFG::Info info(SOURCE + file.second, nullptr);
        std::vector<std::string> keys;
        info.keys(keys);
        // A file with no keys would have nothing to report, so an empty key list fails here rather
        // than passing quietly.
        ASSERT_FALSE(keys.empty()) << file.second;
        EXPECT_EQ(said(DataKeys::problems(file.first, info)), std::vector<std::string>()) << file.second;
    }
}

// The reference's row of a key, as data/KEYS.md writes it.
std::string row(const DataKeys::Key& key)
{
    std::string range = key.range;
    if (key.need == DataKeys::NEEDED) {
        // A neededWhen of "A=B" becomes "when A is B", so a range "above 0" reads "above 0
        // (needed, when A is B)". An empty condition leaves just "(needed)", and only the first
        // '=' is replaced.
        std::string when = key.neededWhen;
        const std::string::size_type equals = when.find('=');
        if (equals != std::string::npos)
            when.replace(equals, 1, " is ");
        range += " (needed" + (when.empty() ? std::string() : ", when " + when) + ")";
    }
    if (key.need == DataKeys::KEPT)
        range += " (kept, not read)";
    return "| `" + std::string(key.name) + "` | " + key.reader + " | " + key.unit + " | " + range + " |";
}

// The table rows under the heading "## title", up to the next heading.
std::vector<std::string> documentedRows(const std::string& text, const std::string& title)
{
    std::vector<std::string> rows;
    std::istringstream lines(text);
    std::string line;
    bool inside = false;
    while (std::getline(lines, line)) {
        // Any line starting "## " opens or closes a section, so a heading with another title ends
        // the current one. Lines starting "### " fail this test and stay inside it.
        if (line.compare(0, 3, "## ") == 0) {
            inside = line == "## " + title;
            continue;
        }
        // Only rows whose first cell opens with a backtick count, which leaves out each table's
        // header and separator rows.
        if (inside && line.compare(0, 3, "| `") == 0)
            rows.push_back(line);
    }
    return rows;
}

TEST(DataKeys, ReferenceListsEveryDeclaredKey)
{
    std::ifstream file(SOURCE + "data/KEYS.md");
    ASSERT_TRUE(file.good());
    std::stringstream text;
    text << file.rdbuf();
    // Comparing whole vectors makes each section's rows follow the declared order of its kind,
    // with nothing added or left out.
    for (int kind = 0; kind < DataKeys::KIND_COUNT; ++kind) {
        std::vector<std::string> expected;
        for (const DataKeys::Key& key : DataKeys::declared(static_cast<DataKeys::Kind>(kind)))
            expected.push_back(row(key));
        const char* title = DataKeys::title(static_cast<DataKeys::Kind>(kind));
        EXPECT_EQ(documentedRows(text.str(), title), expected) << "data/KEYS.md, section \"" << title << "\"";
    }
}

} // namespace

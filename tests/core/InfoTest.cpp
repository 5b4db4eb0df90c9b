#include "core/CFG.h"
#include "core/Info.h"
#include "TempFolder.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <fstream>
#include <string>
#include <vector>

namespace {

// Set by the build at compile time; the worked example reads its files from there.
const std::string DATA_DIR = std::string(FRELMORY_TEST_DATA_DIR) + "/config/";

// A private folder for configuration files written by a test, removed with
// its files afterwards. The process-wide layers are emptied around each test.
class ConfigFiles : public ::testing::Test {
protected:
    void SetUp() override
    {
        ASSERT_TRUE(folder_.ok());
        // The layers are process-wide, so both are emptied before a test and again after it,
        // keeping one test's keys out of the next.
        CFG::s_Overrides.reset();
        CFG::s_GlobalConfig.reset();
    }

    void TearDown() override
    {
        CFG::s_Overrides.reset();
        CFG::s_GlobalConfig.reset();
    }

    std::string write(const std::string& name, const std::string& text)
    {
        const std::string path = folder_.file(name);
        // The temporary stream is flushed and closed at the end of the statement, so the file is
        // complete before its path is returned.
        std::ofstream(path, std::ios::binary) << text;
        return path;
    }

    TestSupport::TempFolder folder_{"cfg"};
};

struct Answer {
    const char* key;
    const char* expected;
};

TEST_F(ConfigFiles, WorkedExampleAnswersThroughOverridesOverlayAndReferences)
{
    // Overrides go in before the main file, which then answers through them as its parent.
    ASSERT_TRUE(CFG::getDefaultOverrides()->addConfig(DATA_DIR + "SETTINGS_KWEP.cfg"));
    ASSERT_TRUE(CFG::setConfig(DATA_DIR + "KWEP.cfg"));

    const Answer answers[] = {
        {"WIDTH", "1280"},
        {"HEIGHT", "720"},
        {"DEBUG", ""},
        {"MODE", "SLOW"},
        {"SIZE", "32"},
        {"SLOW", ""},
        {"GREETING", "Hello World!"},
        {"PATH", "data::cfg"},
        {"NOTE", "see ::ODD NAME:: here"},
        {"TITLE", "  Snow  "},
        {"TEXT", "first line\n   second line"},
        {"LATE", ""},
    };
    for (const Answer& a : answers)
        EXPECT_EQ(CFG::get(a.key), a.expected) << a.key;

    std::vector<std::string> names(1, "stale");
    // keys() replaces what the vector held, so "stale" is gone, and lists the names in sorted
    // order.
    CFG::s_GlobalConfig.keys(names);
    const std::vector<std::string> expected = {"GREETING", "HEIGHT", "MODE",  "NOTE", "PATH",
                                               "SIZE",     "TEXT",   "TITLE", "WHO",  "WIDTH"};
    EXPECT_EQ(names, expected);

    // A plain entry selected in a block is first asked of the parent by its name.
    CFG::getDefaultOverrides()->add("SLOW", "16");
    EXPECT_EQ(CFG::get("SIZE"), "16");
}

TEST_F(ConfigFiles, CrLfLinesParseLikeLfLines)
{
    std::ifstream in(DATA_DIR + "KWEP.cfg", std::ios::binary);
    std::string line;
    std::string crlf;
    // getline drops each "\n", so appending "\r\n" turns every line into a CRLF line.
    while (std::getline(in, line))
        crlf += line + "\r\n";
    CFG::Info lf(DATA_DIR + "KWEP.cfg", nullptr);
    // Written before dos.cfg is loaded, so the overlay is read along with it, in CRLF form too.
    write("dos.cfg.MOD", "HEIGHT == 720\r\n");
    CFG::Info dos(write("dos.cfg", crlf), nullptr);

    std::vector<std::string> lfKeys;
    std::vector<std::string> dosKeys;
    lf.keys(lfKeys);
    dos.keys(dosKeys);
    EXPECT_EQ(dosKeys, lfKeys);
    for (const std::string& key : lfKeys)
        EXPECT_EQ(dos.get(key), lf.get(key)) << key;
    EXPECT_EQ(dos.get("TEXT"), "first line\n   second line");
}

struct LineCase {
    const char* text;
    const char* key;
    const char* expected;
};

TEST_F(ConfigFiles, LineRulesGiveTheseAnswers)
{
    // Traces: "A == x == y" splits at the first "==". A comment must start its line, so "# not a
    // comment" stays in the value. Inside quotes an empty line is dropped but a line of blanks
    // becomes an empty line, and a backslash at a line end joins the two lines. A later definition
    // of a key replaces an earlier one, whether plain or a block.
    const LineCase cases[] = {
        {"A ==\n", "A", ""},
        {"A ?? B == 1\n", "A ?? B", "1"},
        {"A == x == y\n", "A", "x == y"},
        {"  # A == 1\nA # B == 2\n", "A # B", "2"},
        {"  # A == 1\n", "A", ""},
        {"A == 1 # not a comment\n", "A", "1 # not a comment"},
        {"WIDTH == 1\nwidth == 2\n", "width", "2"},
        {"WIDTH == 1\nwidth == 2\n", "WIDTH", "1"},
        {"A == \"\"\n", "A", ""},
        {"A == a \"b\"\n", "A", "a \"b"},
        {"A == \"\n\"\n", "A", "\n"},
        {"A == \"ab\\\ncd\"\n", "A", "abcd"},
        {"A == \"ab\\n\\\ncd\"\n", "A", "ab\ncd"},
        {"A == \"a\n\nb\"\n", "A", "a\nb"},
        {"A == \"a\n   \nb\"\n", "A", "a\n\nb"},
        {"A == \"a\n# x == y ?? z\nb\"\n", "A", "a\n# x == y ?? z\nb"},
        {"== 5\n", "", "5"},
        {"S ?? M\n== 7\nX == 8\nM\n", "S", "7"},
        {"S ?? M\nX == 8\nM\nM == Y\n", "S", ""},
        {"S ?? M\nX == 8\nM\nS == plain\n", "S", "plain"},
        {"S == plain\nS ?? M\nX == 8\nM\nM == X\n", "S", "8"},
        {"M == A\nN == B\nS ?? M\nA ?? N\nB == deep\nN\nM\n", "S", "deep"},
        {"S ?? M\nEND_OF_CFG_RESOURCES\nX == 1\nM\nM == X\n", "S", "1"},
        {"M\nA == 1\n", "A", "1"},
        {"A == ::B::\nB == ::C::\nC == end\n", "A", "end"},
        {"A == x::::y\n", "A", "x::::y"},
        {"A == x::\n", "A", "x::"},
        {"A == ::U:: u\n", "A", " u"},
        {"A == \"  ::B::  \"\nB == b\n", "A", "  b  "},
    };
    int n = 0;
    for (const LineCase& c : cases) {
        // Each case gets a file of its own, named by the running count n.
        CFG::Info info(write("case" + std::to_string(n++) + ".cfg", c.text), nullptr);
        EXPECT_EQ(info.get(c.key), c.expected) << c.text;
    }
}

TEST_F(ConfigFiles, UnclosedQuoteKeepsEarlierEntriesAndStillReadsOverlay)
{
    const std::string file = write("open.cfg", "A == 1\nB == \"never closed\nC == 3\n");
    write("open.cfg.MOD", "D == 4\n");

    // setConfig reports the failed parse, yet keeps A, drops B and everything after it, and still
    // reads the overlay's D.
    EXPECT_FALSE(CFG::setConfig(file));
    EXPECT_EQ(CFG::get("A"), "1");
    EXPECT_EQ(CFG::get("B"), "");
    EXPECT_EQ(CFG::get("C"), "");
    EXPECT_EQ(CFG::get("D"), "4");

    // Built directly from the same file, the Info answers neither A nor the overlay's D.
    CFG::Info own(file, nullptr);
    EXPECT_EQ(own.get("A"), "");
    EXPECT_EQ(own.get("D"), "");
}

TEST_F(ConfigFiles, OverlayChainStopsAtTheFirstGap)
{
    const std::string file = write("f.cfg", "A == base\nB == base\n");
    write("f.cfg.MOD", "A == mod1\nC == \"open\n");
    write("f.cfg.MOD.MOD", "B == mod2\n");
    write("f.cfg.MOD.MOD.MOD.MOD", "A == beyond the gap\n");

    CFG::Info info(CFG::getDefaultOverrides());
    // Trace: f.cfg.MOD sets A and fails on its open quote, f.cfg.MOD.MOD is still read and sets B,
    // and f.cfg.MOD.MOD.MOD does not exist, so the file four levels down is never tried.
    EXPECT_TRUE(info.addConfig(file)); // an overlay's failed parse does not count
    EXPECT_EQ(info.get("A"), "mod1");
    EXPECT_EQ(info.get("B"), "mod2");
    EXPECT_EQ(info.get("C"), "");
}

TEST_F(ConfigFiles, MissingOrEmptyFileChangesNothingAndTriesNoOverlay)
{
    write("missing.cfg.MOD", "A == overlay\n");
    const std::string empty = write("empty.cfg", "");
    write("empty.cfg.MOD", "A == overlay\n");

    CFG::Info info(nullptr);
    ASSERT_TRUE(info.add("A", "kept"));
    // A missing file and an empty one both return false, and the key added earlier survives both.
    EXPECT_FALSE(info.addConfig(folder_.file("missing.cfg")));
    EXPECT_FALSE(info.addConfig(empty));
    EXPECT_EQ(info.get("A"), "kept");
    EXPECT_FALSE(CFG::addConfig(empty));
}

TEST_F(ConfigFiles, UnclosedSelectorBlockTakesTheRestAndSucceeds)
{
    CFG::Info info(nullptr);
    // The block never closes, so the marker and Y fall inside it: S finds X, Y is never defined,
    // and the keys are only M and S.
    EXPECT_TRUE(
        info.addConfig(write("block.cfg", "M == X\nS ?? M\nX == in block\nEND_OF_CFG_RESOURCES\nY == 2\n")));
    EXPECT_EQ(info.get("S"), "in block");
    EXPECT_EQ(info.get("Y"), "");
    std::vector<std::string> names;
    info.keys(names);
    EXPECT_EQ(names, (std::vector<std::string>{"M", "S"}));
}

TEST_F(ConfigFiles, CyclesAnswerEmptyInsteadOfRecursing)
{
    // A key met again while it is being expanded reads as empty, so "x::A::y" gives "xy". In the
    // fourth case T refers back to S, so T is empty and S falls to its keyless entry, "loop".
    const LineCase cases[] = {
        {"A == x::A::y\n", "A", "xy"},
        {"A == a::B::\nB == b::A::\n", "A", "ab"},
        {"S ?? S\nX == 1\nS\n", "S", ""},
        {"S ?? T\n== loop\nT\nT == ::S::\n", "S", "loop"},
        {"S ?? T\nX == 1\nT\nT == ::U::\nU ?? S\nX == 2\nS\n", "S", ""},
    };
    int n = 0;
    for (const LineCase& c : cases) {
        CFG::Info info(write("cycle" + std::to_string(n++) + ".cfg", c.text), nullptr);
        EXPECT_EQ(info.get(c.key), c.expected) << c.text;
    }

    // A cycle in the parent is answered there; the child still expands its own.
    CFG::Info parent(write("pcycle.cfg", "A == ::A::p\n"), nullptr);
    CFG::Info child(write("ccycle.cfg", "A == c\n"), &parent);
    // The parent defines A, expands its own cycle to "p", and the child takes that non-empty
    // answer.
    EXPECT_EQ(child.get("A"), "p");
}

// A cycle or a chain cut short is named once, with its keys and the file
// that holds it (the settings file under the main one, for a chain there),
// and whyEmpty() names it each time; a key that is simply missing names none.
TEST_F(ConfigFiles, CyclesAndLongChainsAreNamedWithTheirFile)
{
    std::string chain = "LEVEL == ::K0::\n";
    // A chain of 300 links, past the 256 limit the message names.
    for (int i = 0; i < 300; ++i)
        chain += "K" + std::to_string(i) + " == ::K" + std::to_string(i + 1) + "::\n";
    struct Case {
        const char* name;
        std::string overrides; // written to settings.cfg, the parent
        std::string main;      // written to main.cfg
        const char* file;      // the file the message names
        const char* named;
    };
    const Case cases[] = {
        {"itself", "", "LEVEL == ::LEVEL::\n", "main.cfg", "the key LEVEL refers back to itself (LEVEL -> LEVEL)"},
        {"through another key", "", "LEVEL == a::LOOP::\nLOOP == ::LEVEL::\n", "main.cfg",
         "the key LEVEL refers back to itself (LEVEL -> LOOP -> LEVEL)"},
        {"a chain in the settings", chain, "LEVEL ==\n", "settings.cfg",
         "the key LEVEL refers through a chain of more than 256 keys (LEVEL -> K0 -> K1 -> K2 -> ... -> K251 -> "
         "K252 -> K253 -> K254 -> K255)"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        CFG::Info settings(write("settings.cfg", c.overrides), nullptr);
        // settings is the parent; in the third case main defines LEVEL as empty, so the lookup
        // goes to settings, whose chain is the one reported.
        CFG::Info main(write("main.cfg", c.main), &settings);
        ::testing::internal::CaptureStderr();
        main.get("LEVEL");
        // Asked twice, yet the expected stream holds one message.
        main.get("LEVEL");
        const std::string errors = ::testing::internal::GetCapturedStderr();
        const std::string where = "\"" + folder_.file(c.file) + "\"";
        EXPECT_EQ(errors, "Configuration file " + where + ": " + c.named + "; that reference reads as empty\n");
        // whyEmpty() gives the same text on every call, followed by the file that holds the cycle
        // or chain.
        EXPECT_EQ(main.whyEmpty("LEVEL"), c.named + (" in " + where));
        EXPECT_EQ(main.whyEmpty("NOWHERE"), "");
    }
}

// Seventeen lines, each naming the one before four times: 4^16 expansions unbounded.
TEST_F(ConfigFiles, ExponentialReferencesAnswerEmptyWithinBoundedWork)
{
    std::string text = "k0 == base value\n";
    // Trace: k1 holds four copies of "base value", k2 sixteen, and each level multiplies by four,
    // so k17 is refused within bounded work and reads as empty.
    for (int i = 1; i <= 17; ++i) {
        std::string ref = "::k" + std::to_string(i - 1) + "::";
        text += "k" + std::to_string(i) + " == " + ref + ref + ref + ref + "\n";
    }
    CFG::Info info(write("exponential.cfg", text), nullptr);
    EXPECT_EQ(info.get("k17"), "");
    std::string sixteen;
    for (int i = 0; i < 16; ++i)
        sixteen += "base value";
    EXPECT_EQ(info.get("k2"), sixteen);
    EXPECT_EQ(info.get("k0"), "base value");
}

TEST_F(ConfigFiles, DamagedFilesNeitherCrashNorHang)
{
    std::string garbage;
    unsigned state = 12345;
    for (int i = 0; i < 200000; ++i) {
        // A fixed linear congruential sequence, so the damaged bytes are the same on every run.
        state = state * 1103515245u + 12345u;
        garbage += static_cast<char>(state >> 16);
    }
    // A single line of 1 MiB of x's must come back whole.
    std::string longLine = "LONG == " + std::string(1 << 20, 'x') + "\n";
    std::string deep = "M == K\n";
    std::string chain;
    for (int i = 0; i < 20000; ++i) {
        // 20000 nested blocks that never close, and a chain of 20000 references far past the 256
        // limit; the chain's last key names an undefined key, so it reads as empty too.
        deep += "S ?? M\n";
        chain += "K" + std::to_string(i) + " == ::K" + std::to_string(i + 1) + "::\n";
    }

    CFG::Info info(nullptr);
    info.addConfig(write("garbage.cfg", garbage));
    info.get("A");
    EXPECT_TRUE(info.addConfig(write("long.cfg", longLine)));
    EXPECT_EQ(info.get("LONG").size(), std::size_t(1) << 20);
    EXPECT_TRUE(info.addConfig(write("deep.cfg", deep)));
    EXPECT_EQ(info.get("S"), "");
    EXPECT_TRUE(info.addConfig(write("chain.cfg", chain)));
    EXPECT_EQ(info.get("K0"), "");
    EXPECT_EQ(info.get("K19999"), "");
}

// A file whose text the syntax lets pass but that a whole file would not
// hold gets one message per kind of damage, each naming the file; a whole
// file gets none. The entries read before the damage stay.
TEST_F(ConfigFiles, DamageIsReportedNamingTheFile)
{
    struct Case {
        const char* text;
        const char* message; // null: no message at all
    };
    // The end marker stops the checks, so text after it with no line end draws no message. "1 ==
    // x" inside a block is the entry chosen by A's value, 1.
    const Case cases[] = {
        {"A == 1\n# note\n\n  \nB ?? A\n1 == x\nA\n", nullptr},
        {"A == 1\nEND_OF_CFG_RESOURCES\ncut sho", nullptr},
        {"A == 1\nstray words\nmore\n", "line 2 is not a key, a block or a comment; it and 1 more such lines"},
        {"A == 1\n\nstray\n", "line 3 is not a key, a block or a comment; it is ignored"},
        {"A == 1\nB == 2", "the last line has no line end"},
        {"A == 1\nB ?? A\n1 == x\n", "the block B ?? A is not closed"},
        {"A == 1\nB == \"open\nstill open\n", "a quoted value runs past the end of the file"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.text);
        const std::string path = write("damaged.cfg", c.text);
        ::testing::internal::CaptureStderr();
        CFG::Info info(nullptr);
        info.addConfig(path);
        const std::string errors = ::testing::internal::GetCapturedStderr();
        // In every case A was read before the damage and keeps its value.
        EXPECT_EQ(info.get("A"), "1");
        if (c.message == nullptr) {
            EXPECT_EQ(errors, "");
        } else {
            // rfind from position 0 checks that the errors begin with the expected text; the
            // newline count checks that there is exactly one message.
            EXPECT_EQ(errors.rfind("Configuration file \"" + path + "\": " + c.message, 0), 0u) << errors;
            EXPECT_EQ(std::count(errors.begin(), errors.end(), '\n'), 1) << errors;
        }
    }
}

TEST_F(ConfigFiles, AddParsesOneKeyLine)
{
    CFG::Info info(nullptr);
    // add() parses a "key == value" line built from its arguments: "#B" makes a comment, "\"open"
    // an unclosed quote, and "D == E" with "7" gives key D with value "E == 7".
    EXPECT_TRUE(info.add("A", "5"));
    EXPECT_EQ(info.get("A"), "5");
    EXPECT_TRUE(info.add("#B", "6"));
    EXPECT_EQ(info.get("#B"), "");
    EXPECT_FALSE(info.add("C", "\"open"));
    EXPECT_TRUE(info.add("D == E", "7"));
    EXPECT_EQ(info.get("D"), "E == 7");
    std::vector<std::string> names;
    info.keys(names);
    EXPECT_EQ(names, (std::vector<std::string>{"A", "D"}));
}

TEST_F(ConfigFiles, OnlyKeysThisFileDefinesAreTakenFromTheParent)
{
    CFG::Info parent(write("over.cfg", "A == over\nB == over\nR == ::B::\n"), nullptr);
    CFG::Info child(write("own.cfg", "A == own\nB == ::A::\nR == mine\nE == mine\n"), &parent);
    EXPECT_EQ(child.get("A"), "over");
    // For keys the child defines, it asks the parent first and takes any non-empty answer from
    // there.
    EXPECT_EQ(child.get("B"), "over"); // the parent's answer, not the child's reference
    EXPECT_EQ(child.get("R"), "over"); // expanded by the parent against its own keys
    // Z is defined by neither.
    EXPECT_EQ(child.get("Z"), "");
    parent.add("E", "");
    EXPECT_EQ(child.get("E"), "mine"); // an empty parent answer does not count

    // The parent's expanded answer is expanded once more against the child's keys.
    CFG::Info outer(write("outer.cfg", "P == ::L::Y::\nL == x::\n"), nullptr);
    CFG::Info inner(write("inner.cfg", "P == own\nY == kid\n"), &outer);
    // Trace: ::L:: becomes "x::", leaving "x::Y::", which the parent cannot expand further; the
    // child then expands ::Y:: against its own keys, giving "xkid".
    EXPECT_EQ(outer.get("P"), "x::Y::");
    EXPECT_EQ(inner.get("P"), "xkid");
}

} // namespace

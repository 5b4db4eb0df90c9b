/*
 * Checks a random text generator that reads rule files and expands rules. Each rule has a '%'
 * header, optionally with '{' and variant letters, followed by weighted entries. Expanding a rule
 * picks an entry by a random draw, then follows backslash references and {a|b} groups. The
 * Scripted source feeds fixed draws so each pick is known, and rule files go into a temporary
 * folder. Later cases cover malformed text, self-reference, a length cap, parse messages, repeated
 * parses and the RandANSI source.
 */
#include <gtest/gtest.h>

#include "TempFolder.h"

#include <fstream>
#include <string>
#include <vector>

#include "core/RandANSI.h"
#include "core/Spurt.h"

namespace {

// Answers the scripted numbers in turn, starting over after the last.
class Scripted : public RNG::I_Random {
public:
    explicit Scripted(std::vector<float> values) : m_values(std::move(values)) {}
    void initialise(unsigned int) override {}
    void initialise(unsigned int*, int) override {}
    // m_next counts every call and the modulo wraps it, so a one-value script answers that value
    // every time.
    float getFloat() override { return m_values[m_next++ % m_values.size()]; }

private:
    std::vector<float> m_values;
    std::size_t m_next = 0;
};

std::string writeRules(const std::string& name, const std::string& text)
{
    // In a folder of this test process's own that goes when the process ends.
    static const TestSupport::TempFolder l_folder("spurt");
    // Names are reused: Loaded always writes 'ok', and each parse reads the file right after it is
    // rewritten.
    std::string path = l_folder.file(name);
    std::ofstream(path, std::ios::binary) << text;
    return path;
}

// A generator loaded from the text; fails the test when the text is refused.
struct Loaded {
    // random is declared before spurt, so it is built first and spurt gets the address of a
    // finished object; the default draw 0 picks the first entry.
    Loaded(const std::string& text, std::vector<float> values = {0.0f}) : random(std::move(values)), spurt(&random)
    {
        std::string error;
        EXPECT_TRUE(spurt.parse(writeRules("ok", text), error)) << error;
    }
    std::string get(const std::string& rule, bool expectOk = true)
    {
        std::string out;
        EXPECT_EQ(expectOk, spurt.get(out, rule)) << rule;
        return out;
    }
    Scripted random;
    Stuff::Spurt spurt;
};

} // namespace

TEST(Spurt, PicksEntriesByCumulativeWeight)
{
    const struct {
        float draw;
        const char* expected;
    } cases[] = {{0.0f, "a"},
                 {0.25f, "b"},
                 {0.5f, "c"},
                 {0.75f, "c"},
                 {0.999f, "c"},
                 // A source answering exactly 1 still picks the last entry.
                 {1.0f, "c"},
                 {1.5f, "c"},
                 {-0.5f, "a"}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.draw);
        // In 'w', 'a' has no weight bracket and counts 1, then b 1 and c 2, for a total of 4. A
        // draw of 0.25 reaches b's share, 0.5 and above fall to c, draws of 1 or more stay on c,
        // and negative ones stay on a.
        Loaded rules("% w\na\n(1) b\n( 2 ) c\n", {c.draw});
        EXPECT_EQ(c.expected, rules.get("w"));
    }
    // A weight of 0 gives no share, so 'never' is not picked even at draw 0.
    Loaded zero("%z\n(0) never\nalways\n", {0.0f});
    EXPECT_EQ("always", zero.get("z"));
}

TEST(Spurt, ExpandsVariantsAndNestedReferences)
{
    // A group's first alternative is for no variant, and later ones follow the header's letters:
    // /p takes 's', and the undeclared /x takes the first. /& passes the caller's variant on, so
    // <\amp/p> gives 'cats'. In trio, y picks the third alternative.
    Loaded rules("# variants\n"
                 "% word { p\r\n"
                 "cat{|s}\n"
                 "\n"
                 "%ref\n"
                 "\\word,\\word/p,\\word/x.\n"
                 "% amp { p\n"
                 "\\word/&\n"
                 "% outer\n"
                 "<\\amp/p>\n"
                 "% sel { q\n"
                 "{ok|\\missing}\n"
                 "% trio { xy\n"
                 "{0|1|2}{0|1}\n");
    EXPECT_EQ("cat", rules.get("word"));
    EXPECT_EQ("cat,cats,cat.", rules.get("ref"));
    EXPECT_EQ("<cats>", rules.get("outer"));
    EXPECT_EQ("ok", rules.get("sel"));
    std::string out = "keep:";
    // The q variant takes \missing, which fails, and out keeps what it held before.
    EXPECT_FALSE(rules.spurt.expand(out, "sel/q", ' '));
    EXPECT_EQ("keep:", out);
    out.clear();
    EXPECT_TRUE(rules.spurt.expand(out, "trio/y", ' '));
    EXPECT_EQ("2", out); // a group with fewer alternatives gives nothing
    out = "keep";
    // An unknown rule returns false and leaves out unchanged; otherwise get appends.
    EXPECT_FALSE(rules.spurt.get(out, "nope"));
    EXPECT_EQ("keep", out);
}

TEST(Spurt, MalformedEntryTextFailsTheExpansion)
{
    const struct {
        const char* text;
        bool ok;
        const char* out;
    } cases[] = {
        {"{a{b}}", false, "a"},
        {"a}b", false, "a"},
        {"a|b", false, "a"},
        {"x\\ y", false, "x"},
        {"x\\", false, "x"},
        {"x\\a/", false, "x"},
        {"{a|b", true, "a"},
        {"x\\other!", true, "xo!"},
        {"x\\nope", false, "x"},
        // A reference without a name fails even where its alternative is not copied.
        {"{a|\\/x}b", false, "a"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.text);
        // Each case is rule r, with 'other' giving 'o'. A failing text leaves in out what was
        // copied before the fault, while an unclosed group and a reference name ended by '!' still
        // succeed.
        Loaded rules(std::string("%r\n") + c.text + "\n%other\no\n");
        EXPECT_EQ(c.out, rules.get("r", c.ok));
    }
}

TEST(Spurt, SelfReferringRulesStopInsteadOfRunningAway)
{
    Loaded rules("%loop\n\\loop\n"
                 "%twice\n\\twice\\twice\n"
                 "%a\n\\b\n%b\n\\a\n"
                 "%deep\n1\\d2\n%d2\n2\\d3\n%d3\n3\\d4\n%d4\n4\\d5\n%d5\n5\\d6\n%d6\n6\\d7\n%d7\n7\\d8\n%d8\n8\n");
    // Direct, doubled and mutual self-references fail, while a chain eight rules deep still
    // expands.
    rules.get("loop", false);
    rules.get("twice", false);
    rules.get("a", false);
    EXPECT_EQ("12345678", rules.get("deep"));
}

TEST(Spurt, PhraseBeyondTheLengthCapFailsTheExpansion)
{
    // Each expansion of "big" repeats a 1000-byte entry 200 times: 200 kB.
    std::string rules = "%long\n" + std::string(1000, 'x') + "\n%big\n";
    for (int i = 0; i < 200; ++i)
        rules += "\\long";
    rules += "\n%small\n\\long\\long\n";
    Loaded loaded(rules);
    // big fails at 200000 bytes, and later expansions still work: small gives its 2000 bytes.
    loaded.get("big", false);
    EXPECT_EQ(std::string(2000, 'x'), loaded.get("small"));
}

TEST(Spurt, ParseReportsTheFirstFaultWithItsMessage)
{
    const struct {
        const char* name;
        std::string text;
        std::string error;
    } cases[] = {
        {"empty", "", "Failed load: "},
        {"entry_first", "text first\n%a\nx\n", "Invalid DataDefiniton line: text first"},
        {"blank_line_first", " \t \n%a\nx\n", "Invalid DataDefiniton line: "},
        {"name_with_brace", "%a{\nx\n", "Invalid DataDefiniton line: %a{"},
        {"closing_brace", "% a { p }\nx\n", "Invalid DataDefiniton line: % a { p }"},
        {"header_only_percent", "%\nx\n", "Invalid DataDefiniton line: %"},
        {"binary", std::string("\x01\xff\x7f\0z", 5),
         std::string("Invalid DataDefiniton line: \x01\xff\x7f\0z", 33)},
        {"header_after_header", "%a\n%b\nx\n", "No entries for rule definition: a"},
        {"only_comments", "%a\n# c\n\n", "No entries for rule definition: a"},
        {"open_weight", "%a\n(2 text\n", "Invalid rule line: (2 text"},
        {"empty_weight", "%a\n()x\n", "Invalid rule line: ()x"},
        {"no_text", "%a\n(3)\n", "Invalid rule line: (3)"},
        {"huge_weight", "%a\n(99999999999) x\n", "Invalid rule line: (99999999999) x"},
        {"total_overflow", "%a\n(2147483647) x\n(1) y\n", "Invalid rule line: (1) y"},
    };
    // A weight beyond int range is refused on its own line, and so is the line whose weight would
    // push the total past 2147483647.
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        std::string path = writeRules(c.name, c.text);
        // An empty file fails with the same message as a file that cannot be opened, naming the
        // path.
        std::string expected = c.error == "Failed load: " ? c.error + path : c.error;
        Stuff::Spurt spurt(nullptr);
        std::string error = "old";
        EXPECT_FALSE(spurt.parse(path, error));
        EXPECT_EQ(expected, error);
    }
    Stuff::Spurt spurt(nullptr);
    std::string error;
    EXPECT_FALSE(spurt.parse(::testing::TempDir() + "frelmory_spurt_missing", error));
    EXPECT_EQ("Failed load: " + ::testing::TempDir() + "frelmory_spurt_missing", error);
}

TEST(Spurt, KeepsEarlierRulesAndTheFirstOfARepeatedName)
{
    Scripted random({0.0f});
    Stuff::Spurt spurt(&random);
    std::string error, out;
    // This file defines a, then fails at b, which has no entries; a stays. The second parse adds c
    // but keeps the first a, and get appends, giving 'first' then 'third'.
    EXPECT_FALSE(spurt.parse(writeRules("partial", "%a\nfirst\n%b\n"), error));
    EXPECT_TRUE(spurt.parse(writeRules("again", "%a\nsecond\n%c\nthird\n"), error));
    EXPECT_TRUE(spurt.get(out, "a"));
    EXPECT_TRUE(spurt.get(out, "c"));
    EXPECT_FALSE(spurt.get(out, "b"));
    EXPECT_EQ("firstthird", out);
}

TEST(RandANSI, AnswersInUnitIntervalAndRepeatsWithItsSeed)
{
    RNG::RandANSI rng(7);
    std::vector<float> first;
    double sum = 0;
    for (int i = 0; i < 2000; ++i) {
        float f = rng.getFloat();
        ASSERT_GE(f, 0.0f);
        ASSERT_LT(f, 1.0f);
        first.push_back(f);
        sum += f;
    }
    // All 2000 draws lie in [0, 1) with a mean within 0.05 of 0.5; reseeding with {7, 99} then
    // repeats the sequence that seed 7 gave.
    EXPECT_NEAR(0.5, sum / first.size(), 0.05);
    unsigned int seeds[] = {7, 99};
    rng.initialise(seeds, 2);
    for (float f : first)
        ASSERT_EQ(f, rng.getFloat());

    // The generator's own source (null given) produces text too.
    Stuff::Spurt spurt(nullptr);
    std::string error, out;
    // Both entries read 'x', so the result does not depend on which one the source picks.
    ASSERT_TRUE(spurt.parse(writeRules("own_source", "%r\nx\n(3) x\n"), error));
    EXPECT_TRUE(spurt.get(out, "r"));
    EXPECT_EQ("x", out);
}

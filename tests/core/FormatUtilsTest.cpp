/*
 * Checks the text helpers: capitaliseSentences, asString joining lines and pages, padto spreading
 * words to a width, and printable escaping bytes a terminal would act on.
 */
#include <gtest/gtest.h>

#include "core/FormatUtils.h"

namespace {

TEST(CapitaliseSentences, RaisesTheFirstLetterOfEachSentence)
{
    // After "! " the letter raised is the first one in "apples": the digits before it do not use
    // up the sentence start, and the "." in "3.5" starts nothing.
    EXPECT_EQ(Format::capitaliseSentences("hello. world! 3.5 apples? yes"), "Hello. World! 3.5 Apples? Yes");
    EXPECT_EQ(Format::capitaliseSentences("...and"), "...And");
    EXPECT_EQ(Format::capitaliseSentences("\"ok\" Then. \xe9t\xe9 b"), "\"Ok\" Then. \xe9T\xe9 b");
    EXPECT_EQ(Format::capitaliseSentences(""), "");
}

TEST(AsString, JoinsLinesAndPages)
{
    EXPECT_EQ(Format::asString(std::vector<std::string>()), "");
    // Every line, empty ones included, ends with a newline.
    EXPECT_EQ(Format::asString(std::vector<std::string>{"a", ""}), "a\n\n");
    const std::vector<std::vector<std::string>> pages{{"x", "y"}, {"z"}};
    EXPECT_EQ(Format::asString(pages, ""), "x\ny\nz\n");
    // The separator follows each page, the last one included.
    EXPECT_EQ(Format::asString(pages, "--"), "x\ny\n--z\n--");
}

TEST(Padto, SpreadsGapsLeftToRightByTheRunningCarry)
{
    struct Case {
        const char* text;
        unsigned int width;
        const char* padded;
    };
    // Trace for "aa bb cc dd" at 15: 11 characters leave 4 blanks over 3 gaps, 1.33 each. The
    // carry gives 1, then 1 (0.33 + 1.33), then 2 (0.67 + 1.33), filling the width exactly.
    const Case cases[] = {
        {"a b c d", 12, "a  b   c  d"}, // float carry ends one column short
        {"aa bb cc dd", 15, "aa  bb  cc   dd"},
        {"a b c", 8, "a  b   c"}, // 3 extra over 2 gaps: 1 then 2
        {"The quick brown fox", 20, "The quick brown  fox"},
        {"exact fit", 9, "exact fit"},
        {"  single  ", 20, "  single  "}, // one word stays as it is
        {"   ", 10, ""},
        {"", 10, ""},
        {" lead  and trail ", 20, "lead  and   trail"}, // outer blanks count as room
    };
    for (const Case& c : cases)
        EXPECT_EQ(Format::padto(c.text, c.width), c.padded) << c.text;
}

TEST(Padto, TextLongerThanTheWidthComesBackUnchanged)
{
    // The unsigned width difference would otherwise ask for billions of blanks.
    EXPECT_EQ(Format::padto("far too long for it", 5), "far too long for it");
    // Width zero is the far end of the same rule.
    EXPECT_EQ(Format::padto("x y", 0), "x y");
}

} // namespace

TEST(Printable, EscapesWhatATerminalWouldActOnAndKeepsTheRest)
{
    // The expected strings hold literal backslash text, so each escape in the result is a
    // backslash followed by a letter, or by x and two hex digits; the cases pin down which byte
    // sequences are escaped and which pass through unchanged.
    const std::pair<std::string, std::string> cases[] = {
        {"plain/path name.cfg", "plain/path name.cfg"},
        {"a\nb\rc\td", "a\\nb\\rc\\td"},
        {std::string("\x1b[2J\x07", 5) + std::string(1, '\0') + "\x7f", "\\x1b[2J\\x07\\x00\\x7f"},
        {"\xc2\x9b"
         "31m",
         "\\xc2\\x9b31m"},
        {"caf\xc3\xa9 \xc2\xa0", "caf\xc3\xa9 \xc2\xa0"},
        {"\xc2", "\xc2"},
    };
    for (const auto& c : cases)
        EXPECT_EQ(Format::printable(c.first), c.second);
}

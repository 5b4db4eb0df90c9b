#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "core/WholePages.h"

namespace {

// Each page's words, single-spaced, so that the cases read without the
// blanks full justification spreads.
std::vector<std::string> wordsOfPages(int width, int rows, const std::string& text)
{
    std::vector<std::string> out;
    for (const Format::WholePages::Page& page : Format::WholePages(width, rows).layOut(text)) {
        EXPECT_LE(page.size(), static_cast<std::size_t>(rows < 1 ? 1 : rows)) << text;
        std::string words;
        for (const std::string& line : page) {
            EXPECT_LE(line.size(), static_cast<std::size_t>(width < 1 ? 1 : width)) << line;
            for (char c : line)
                if (c != ' ' || (!words.empty() && words.back() != ' '))
                    words += c;
            if (!words.empty() && words.back() != ' ')
                words += ' ';
        }
        if (!words.empty())
            words.pop_back();
        out.push_back(words);
    }
    return out;
}

} // namespace

TEST(WholePages, PagesTurnBetweenSentencesAndHoldWhatFits)
{
    typedef std::vector<std::string> Pages;
    const struct {
        const char* name;
        int width, rows;
        std::string text;
        Pages pages;
    } cases[] = {
        // Cut at its second line, "Dd ee ff gg." would run onto the next page.
        {"a sentence that would break begins the next page",
         10,
         2,
         "Aa bb cc. Dd ee ff gg. Hh.",
         {"Aa bb cc.", "Dd ee ff gg. Hh."}},
        {"sentences fill a page, across paragraphs",
         10,
         3,
         "Aa. Bb.\nCc dd.\nEe ff gg hh ii.",
         {"Aa. Bb. Cc dd.", "Ee ff gg hh ii."}},
        {"questions and quoted ends end sentences too",
         8,
         1,
         "Is it? \"Yes.\" Go!",
         {"Is it?", "\"Yes.\"", "Go!"}},
        {"a sentence longer than a page is cut where its lines end",
         3,
         2,
         "a b c d e f g h i j",
         {"a b c d", "e f g h", "i j"}},
        {"<NP> begins a page with room left", 20, 5, "Aa.\n<NP> Bb.\nCc.", {"Aa.", "Bb. Cc."}},
        {"a text without words is one empty page", 10, 3, " \n \n", {""}},
        {"sizes below one are one", 0, 0, "ab", {"a", "b"}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        EXPECT_EQ(wordsOfPages(c.width, c.rows, c.text), c.pages);
    }
}

// A page as high as any count allows holds the whole text, however many
// sentences it has.
TEST(WholePages, AnEndlessPageHoldsTheWholeText)
{
    std::string text;
    for (int i = 0; i < 2000; ++i)
        text += "Word" + std::to_string(i) + " more words here. ";
    const std::vector<Format::WholePages::Page> pages = Format::WholePages(40, 2147483647).layOut(text);
    ASSERT_EQ(pages.size(), 1u);
    EXPECT_EQ(pages[0].front().compare(0, 6, "Word0 "), 0);
    EXPECT_NE(pages[0].back().find("here."), std::string::npos);
    EXPECT_TRUE(pages[0][pages[0].size() - 2].find("Word1999") != std::string::npos
                || pages[0].back().find("Word1999") != std::string::npos);
}

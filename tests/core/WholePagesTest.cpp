/*
 * Checks Format::WholePages, which lays text out in pages of a given width and row count. A page
 * turns between sentences and is cut inside a sentence only when that sentence cannot fit on a
 * page of its own. Hand-written cases, a page of the largest int height, and a reference layout
 * run on many pseudo-random texts fix the expected pages. A stop callback must return the pages
 * laid out so far.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "core/Conversions.h"
#include "core/Pagitizer.h"
#include "core/WholePages.h"

namespace {

// Each page's words, single-spaced, so that the cases read without the
// blanks full justification spreads.
std::vector<std::string> wordsOfPages(int width, int rows, const std::string& text)
{
    // Each page must keep within its rows and each line within its width, with sizes below one
    // counting as one.
    std::vector<std::string> out;
    for (const Format::WholePages::Page& page : Format::WholePages(width, rows).layOut(text)) {
        EXPECT_LE(page.size(), static_cast<std::size_t>(rows < 1 ? 1 : rows)) << text;
        std::string words;
        for (const std::string& line : page) {
            EXPECT_LE(line.size(), static_cast<std::size_t>(width < 1 ? 1 : width)) << line;
            // A blank is kept only after a non-blank, so runs of the blanks added by justification
            // collapse into one.
            for (char c : line)
                if (c != ' ' || (!words.empty() && words.back() != ' '))
                    words += c;
            // A blank joins the last word of one line to the first word of the next.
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
    // Rows at the largest int; 2000 sentences still fit on one page.
    const std::vector<Format::WholePages::Page> pages = Format::WholePages(40, 2147483647).layOut(text);
    ASSERT_EQ(pages.size(), 1u);
    EXPECT_EQ(pages[0].front().compare(0, 6, "Word0 "), 0);
    EXPECT_NE(pages[0].back().find("here."), std::string::npos);
    // The last sentence's word may end on either of the last two lines, depending on where the
    // line breaks fall.
    EXPECT_TRUE(pages[0][pages[0].size() - 2].find("Word1999") != std::string::npos
                || pages[0].back().find("Word1999") != std::string::npos);
}

namespace {

// The layout by its definition: the most sentences whose lines fit in the
// room left, searched by halves among all the rest of the paragraph, the
// pages filled and cut as WholePages does.
std::vector<Format::WholePages::Page> layOutByDefinition(int width, int rows, const std::string& text)
{
    typedef Format::WholePages::Page Page;
    // Formats the joined sentences with full alignment at the page width. It gathers the lines
    // from every page the Pagitizer produces and drops trailing lines of only blanks or tabs.
    const auto linesOf = [&](const std::vector<std::string>& sentences, std::size_t first, std::size_t count) {
        std::string joined;
        for (std::size_t i = first; i < first + count; ++i)
            joined += (i == first ? "" : " ") + sentences[i];
        Format::Pagitizer pagitizer(Format::ALIGN_FULL, 0, static_cast<unsigned int>(width));
        Format::Pagitizer::Pages pages;
        pagitizer.format(joined, pages);
        Page lines;
        for (const Page& page : pages)
            lines.insert(lines.end(), page.begin(), page.end());
        while (!lines.empty() && lines.back().find_first_not_of(" \t") == std::string::npos)
            lines.pop_back();
        return lines;
    };
    std::vector<Page> pages;
    Page page;
    // Closes the current page if it has lines. An empty page is never added.
    const auto turn = [&] {
        if (!page.empty())
            pages.push_back(page);
        page.clear();
    };
    std::vector<std::string> paragraphs;
    Util::splitString(text, "\n", paragraphs, false);
    for (const std::string& paragraph : paragraphs) {
        std::vector<std::string> words, sentences;
        Util::splitString(paragraph, " ", words, false);
        std::string sentence;
        for (const std::string& word : words) {
            sentence += (sentence.empty() ? "" : " ") + word;
            // A word ends a sentence when its last character, ignoring closing quotes and
            // parentheses, is '.', '?' or '!'. For example, "jk." in quotes ends one.
            const std::size_t last = word.find_last_not_of("\"')");
            if (last != std::string::npos && std::string(".?!").find(word[last]) != std::string::npos) {
                sentences.push_back(sentence);
                sentence.clear();
            }
        }
        if (!sentence.empty())
            sentences.push_back(sentence);
        // <NP> at the start of a paragraph turns the page and is removed from the first sentence.
        if (!sentences.empty() && sentences.front().compare(0, 4, "<NP>") == 0) {
            turn();
            sentences.front().erase(0, 4);
        }
        for (std::size_t first = 0; first < sentences.size();) {
            std::size_t fit = 0;
            // Binary search for the most sentences that fit in the rows left. A count of fit
            // always fits, and beyond is one more than the sentences left. For example, with 3
            // left, fit=0 and beyond=4 try 2 first.
            std::size_t beyond = sentences.size() - first + 1;
            while (beyond - fit > 1) {
                const std::size_t middle = fit + (beyond - fit) / 2;
                if (linesOf(sentences, first, middle).size() <= static_cast<std::size_t>(rows) - page.size())
                    fit = middle;
                else
                    beyond = middle;
            }
            // Nothing fits in the room left on a page already begun, so the page turns and the
            // search repeats on an empty page.
            if (fit == 0 && !page.empty()) {
                turn();
                continue;
            }
            // If not even one sentence fits on an empty page, that sentence is laid out anyway,
            // and the page turns whenever it fills.
            for (const std::string& line : linesOf(sentences, first, std::max<std::size_t>(fit, 1))) {
                if (page.size() == static_cast<std::size_t>(rows))
                    turn();
                page.push_back(line);
            }
            first += std::max<std::size_t>(fit, 1);
            // The page turns when more sentences in this paragraph are waiting or the page is
            // full. Otherwise the next paragraph continues on it.
            if (first < sentences.size() || page.size() == static_cast<std::size_t>(rows))
                turn();
        }
    }
    turn();
    // A text with no lines gives one page holding one empty line.
    if (pages.empty())
        pages.push_back(Page(1, ""));
    return pages;
}

} // namespace

// A page's search looks only at the sentences whose words could fit in its
// lines; commands, which take no room, words of '_' alone, which may end as a
// dropped blank line, and words cut across lines must not make it stop short.
TEST(WholePages, LaysOutAsTheDefinitionSaysWhateverTheWords)
{
    const char* const words[] = {"a",     "bb",   "ccc.",  "dddd",    "eeeeeeeeeeeeeeeeeee.",
                                 "<AC>",  "<I2>", "<CR>",  "<NP>",    "___",
                                 "_",     "f_g.", "hi?",   "\"jk.\"", "<AR>",
                                 "lmnop", "q!",   "<P2W>", "rs."};
    const int sizes[][2] = {{5, 1}, {8, 2}, {12, 3}, {20, 4}, {7, 6}};
    unsigned int seed = 7;
    for (int round = 0; round < 60; ++round) {
        std::string text;
        const int count = 10 + round * 3;
        for (int i = 0; i < count; ++i) {
            // A linear congruential step with a fixed seed, so every run tests the same texts. A
            // pick equal to the word count, 19, adds a newline instead of a word.
            seed = seed * 1103515245u + 12345u;
            const unsigned int pick = (seed >> 16) % (sizeof words / sizeof words[0] + 1);
            text += pick == sizeof words / sizeof words[0] ? std::string("\n") : std::string(words[pick]) + " ";
        }
        for (const auto& size : sizes) {
            SCOPED_TRACE(text + " at " + std::to_string(size[0]) + " x " + std::to_string(size[1]));
            EXPECT_EQ(Format::WholePages(size[0], size[1]).layOut(text),
                      layOutByDefinition(size[0], size[1], text));
        }
    }
}

// Asked to stop, the layout gives the pages it has laid out so far.
TEST(WholePages, StopsWhenAskedWithThePagesSoFar)
{
    std::string text;
    for (int i = 0; i < 200; ++i)
        text += "Sentence number " + std::to_string(i) + " is here. ";
    const Format::WholePages pager(30, 2);
    const std::vector<Format::WholePages::Page> whole = pager.layOut(text);
    int asked = 0;
    // The callback asks to stop from its sixth call onward. The pages returned must be the first
    // pages of the full layout.
    const std::vector<Format::WholePages::Page> cut = pager.layOut(text, [&] { return ++asked > 5; });
    ASSERT_GT(whole.size(), 10u);
    ASSERT_FALSE(cut.empty());
    ASSERT_LT(cut.size(), whole.size());
    EXPECT_EQ(cut, std::vector<Format::WholePages::Page>(whole.begin(), whole.begin() + cut.size()));
    // Stopping at the first call still yields one page with one empty line.
    EXPECT_EQ(pager.layOut(text, [] { return true; }), std::vector<Format::WholePages::Page>(1, {""}));
}

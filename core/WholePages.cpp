#include "core/WholePages.h"

#include <algorithm>

#include "core/Conversions.h"
#include "core/FormatUtils.h"
#include "core/Pagitizer.h"

namespace Format {

namespace {

const char NEW_PAGE[] = "<NP>";

bool endsSentence(const std::string& word)
{
    const std::string::size_type last = word.find_last_not_of("\"')");
    return last != std::string::npos && (word[last] == '.' || word[last] == '?' || word[last] == '!');
}

// The paragraph's sentences, each with its words joined by one blank.
std::vector<std::string> sentencesOf(const std::string& paragraph)
{
    std::vector<std::string> words;
    Util::splitString(paragraph, " ", words, false);
    std::vector<std::string> sentences;
    std::string sentence;
    for (const std::string& word : words) {
        sentence += (sentence.empty() ? "" : " ") + word;
        if (endsSentence(word)) {
            sentences.push_back(sentence);
            sentence.clear();
        }
    }
    if (!sentence.empty())
        sentences.push_back(sentence);
    return sentences;
}

std::string joined(const std::vector<std::string>& sentences, std::size_t count)
{
    std::string text;
    for (std::size_t i = 0; i < count; ++i)
        text += (i == 0 ? "" : " ") + sentences[i];
    return text;
}

// The pages a page fills up into, and the one being filled.
struct Filling {
    std::vector<WholePages::Page> pages;
    WholePages::Page page;

    void turn()
    {
        if (!page.empty())
            pages.push_back(page);
        page.clear();
    }
};

} // namespace

WholePages::WholePages(int width, int rows)
    : m_width(static_cast<unsigned int>(std::max(width, 1))), m_rows(static_cast<std::size_t>(std::max(rows, 1)))
{
}

// One paragraph's lines, without the empty line the formatter closes with.
std::vector<std::string> WholePages::linesOf(const std::string& text) const
{
    Pagitizer pagitizer(ALIGN_FULL, 0, m_width);
    Pagitizer::Pages pages;
    pagitizer.format(text, pages);
    std::vector<std::string> lines;
    for (const Page& page : pages)
        for (const std::string& line : page)
            lines.push_back(line);
    while (!lines.empty() && lines.back().find_first_not_of(Util::BLANKS) == std::string::npos)
        lines.pop_back();
    return lines;
}

// How many of the first sentences fit in `rows` lines, searched by halves:
// more sentences never take fewer lines.
std::size_t WholePages::sentencesThatFit(const std::vector<std::string>& sentences, std::size_t rows) const
{
    std::size_t fit = 0;
    std::size_t beyond = sentences.size() + 1;
    while (beyond - fit > 1) {
        const std::size_t middle = fit + (beyond - fit) / 2;
        if (linesOf(joined(sentences, middle)).size() <= rows)
            fit = middle;
        else
            beyond = middle;
    }
    return fit;
}

std::vector<WholePages::Page> WholePages::layOut(const std::string& text) const
{
    Filling filling;
    std::vector<std::string> paragraphs;
    Util::splitString(text, "\n", paragraphs, false);
    for (const std::string& paragraph : paragraphs) {
        std::vector<std::string> sentences = sentencesOf(paragraph);
        if (!sentences.empty() && sentences.front().compare(0, sizeof NEW_PAGE - 1, NEW_PAGE) == 0) {
            filling.turn();
            sentences.front().erase(0, sizeof NEW_PAGE - 1);
        }
        while (!sentences.empty()) {
            const std::size_t fit = sentencesThatFit(sentences, m_rows - filling.page.size());
            if (fit == 0 && !filling.page.empty()) {
                filling.turn();
                continue;
            }
            // Too long for a page of its own: cut where the lines end.
            const std::vector<std::string> lines = linesOf(joined(sentences, std::max<std::size_t>(fit, 1)));
            for (const std::string& line : lines) {
                if (filling.page.size() == m_rows)
                    filling.turn();
                filling.page.push_back(line);
            }
            sentences.erase(sentences.begin(),
                            sentences.begin() + static_cast<std::ptrdiff_t>(std::max<std::size_t>(fit, 1)));
            if (!sentences.empty() || filling.page.size() == m_rows)
                filling.turn();
        }
    }
    filling.turn();
    if (filling.pages.empty())
        filling.pages.push_back(Page(1, ""));
    return filling.pages;
}

} // namespace Format

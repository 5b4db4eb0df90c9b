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

std::string joined(const std::vector<std::string>& sentences, std::size_t first, std::size_t count)
{
    std::string text;
    for (std::size_t i = first; i < first + count; ++i)
        text += (i == first ? "" : " ") + sentences[i];
    return text;
}

bool isCommandWord(const std::string& word)
{
    return word.size() > 2 && word.front() == '<' && word.back() == '>';
}

// The columns the sentence's words take at least, a blank after each: a line
// holds words and the blanks between them within its width, so a text that
// needs more than (width + 1) times rows of them cannot fit in rows lines.
// Commands take no column, nor do words of '_' alone, which may end as a
// blank line that is dropped.
std::size_t columnsOf(const std::string& sentence)
{
    std::vector<std::string> words;
    Util::splitString(sentence, " ", words, false);
    std::size_t columns = 0;
    for (const std::string& word : words)
        if (!isCommandWord(word) && word.find_first_not_of('_') != std::string::npos)
            columns += word.size() + 1;
    return columns;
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

// How many of the sentences from first on fit in `rows` lines, searched by
// halves among those whose columns could fit at all: more sentences never
// take fewer lines. Searching only those keeps a page's work to its own
// text, so a long paragraph is laid out in time that grows with its length.
std::size_t WholePages::sentencesThatFit(const std::vector<std::string>& sentences,
                                         const std::vector<std::size_t>& columns, std::size_t first,
                                         std::size_t rows) const
{
    const std::size_t room = rows * (static_cast<std::size_t>(m_width) + 1);
    std::size_t candidates = 0;
    for (std::size_t taken = 0; first + candidates < sentences.size(); ++candidates) {
        taken += columns[first + candidates];
        if (taken > room)
            break;
    }
    std::size_t fit = 0;
    std::size_t beyond = candidates + 1;
    while (beyond - fit > 1) {
        const std::size_t middle = fit + (beyond - fit) / 2;
        if (linesOf(joined(sentences, first, middle)).size() <= rows)
            fit = middle;
        else
            beyond = middle;
    }
    return fit;
}

std::vector<WholePages::Page> WholePages::layOut(const std::string& text, const std::function<bool()>& stop) const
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
        std::vector<std::size_t> columns;
        for (const std::string& sentence : sentences)
            columns.push_back(columnsOf(sentence));
        for (std::size_t first = 0; first < sentences.size();) {
            if (stop && stop())
                return filling.pages.empty() ? std::vector<Page>(1, Page(1, "")) : filling.pages;
            const std::size_t fit = sentencesThatFit(sentences, columns, first, m_rows - filling.page.size());
            if (fit == 0 && !filling.page.empty()) {
                filling.turn();
                continue;
            }
            // Too long for a page of its own: cut where the lines end.
            const std::size_t taken = std::max<std::size_t>(fit, 1);
            const std::vector<std::string> lines = linesOf(joined(sentences, first, taken));
            for (const std::string& line : lines) {
                if (filling.page.size() == m_rows)
                    filling.turn();
                filling.page.push_back(line);
            }
            first += taken;
            if (first < sentences.size() || filling.page.size() == m_rows)
                filling.turn();
        }
    }
    filling.turn();
    if (filling.pages.empty())
        filling.pages.push_back(Page(1, ""));
    return filling.pages;
}

} // namespace Format

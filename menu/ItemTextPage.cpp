#include "menu/ItemTextPage.h"

#include <algorithm>
#include <vector>

#include "core/TextFile.h"
#include "core/WholePages.h"

namespace Menu {

ItemTextPage::ItemTextPage(MenuPage* page, const std::string& fileName, int charsWide,
                           int charsHigh)
    : MenuItem(KIND_TEXT_PAGE, page, "", false),
      m_charsWide(std::max(charsWide, 1)), m_charsHigh(std::max(charsHigh, 1)),
      m_curLine(0), m_numLines(1)
{
    layOut(fileName);
}

ItemTextPage::~ItemTextPage() = default;

// Lines of a paragraph are joined by a blank, an empty line of the file
// separates paragraphs; the text is fully justified to the width and laid out
// in pages that turn between sentences, so that no sentence is read in two
// halves (Format::WholePages).
void ItemTextPage::layOut(const std::string& fileName)
{
    std::string text;
    m_pageStarts.assign(1, 0);
    if (Files::TextFile::load(fileName, text, " ")) {
        const std::vector<Format::WholePages::Page> pages =
            Format::WholePages(m_charsWide, m_charsHigh).layOut(text);
        text.clear();
        int lines = 0;
        for (const Format::WholePages::Page& page : pages) {
            if (lines > 0)
                m_pageStarts.push_back(lines);
            for (const std::string& line : page)
                text += line + '\n';
            lines += static_cast<int>(page.size());
        }
    } else {
        text = "MISSING TEXT FILE: " + fileName + '\n';
    }
    setLabel(text);
    m_numLines = static_cast<int>(std::count(text.begin(), text.end(), '\n'));
}

// From the current line to the end of its page.
std::string ItemTextPage::getString() const
{
    const std::string& text = getLabel();
    std::string::size_type start = 0;
    for (int line = 0; line < m_curLine; ++line)
        start = text.find('\n', start) + 1;
    const int page = getPageOf(m_curLine);
    const int pageEnd = page + 1 < getNumPages() ? m_pageStarts[static_cast<std::size_t>(page) + 1] : m_numLines;
    std::string::size_type end = start;
    for (int line = m_curLine; line < pageEnd; ++line)
        end = text.find('\n', end) + 1;
    return text.substr(start, end - start);
}

namespace {

// The text with each run of blanks made one blank, and none in front.
std::string singleSpaced(const std::string& text)
{
    std::string out;
    for (char c : text) {
        const bool blank = c == ' ' || c == '\n' || c == '\t';
        if (!blank)
            out += c;
        else if (!out.empty() && out.back() != ' ')
            out += ' ';
    }
    return out;
}

} // namespace

bool ItemTextPage::showPageBeginning(const std::string& words)
{
    const std::string wanted = singleSpaced(words);
    if (wanted.empty())
        return false;
    const int shown = m_curLine;
    for (int page = 0; page < getNumPages(); ++page) {
        m_curLine = getPageStart(page);
        if (singleSpaced(getString()).compare(0, wanted.size(), wanted) == 0)
            return true;
    }
    m_curLine = shown;
    return false;
}

void ItemTextPage::accept() {}
void ItemTextPage::cancel() {}
MenuItem* ItemTextPage::select() { return nullptr; }
bool ItemTextPage::handleKey(unsigned char) { return false; }

int ItemTextPage::getCharsWide() const { return m_charsWide; }
int ItemTextPage::getCharsHigh() const { return m_charsHigh; }
int ItemTextPage::getNumLines() const { return m_numLines; }
int ItemTextPage::getNumPages() const
{
    return static_cast<int>(m_pageStarts.size());
}

int ItemTextPage::getPageOf(int line) const
{
    const auto after = std::upper_bound(m_pageStarts.begin(), m_pageStarts.end(), line);
    return after == m_pageStarts.begin() ? 0 : static_cast<int>(after - m_pageStarts.begin()) - 1;
}

int ItemTextPage::getPageStart(int page) const
{
    const int last = getNumPages() - 1;
    return m_pageStarts[static_cast<std::size_t>(std::max(0, std::min(page, last)))];
}

int ItemTextPage::getCurLineNum() const { return m_curLine; }

void ItemTextPage::setCurLineNum(int line)
{
    m_curLine = std::max(0, std::min(line, m_numLines - 1));
}

void ItemTextPage::setPageSize(int charsWide, int charsHigh)
{
    m_charsWide = std::max(charsWide, 1);
    m_charsHigh = std::max(charsHigh, 1);
}

} // namespace Menu

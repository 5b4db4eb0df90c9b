#include "menu/ItemTextPage.h"

#include <algorithm>
#include <vector>

#include "core/FileLimit.h"
#include "core/FormatUtils.h"
#include "core/QuitSignals.h"
#include "core/TextFile.h"
#include "core/WholePages.h"

namespace Menu {

ItemTextPage::ItemTextPage(MenuPage* page, const std::string& fileName, int charsWide, int charsHigh)
    : MenuItem(KIND_TEXT_PAGE, page, "", false), m_charsWide(std::max(charsWide, 1)),
      m_charsHigh(std::max(charsHigh, 1)), m_curLine(0), m_numLines(1)
{
    layOut(fileName);
}

ItemTextPage::~ItemTextPage() = default;

namespace {

// What the page shows for a file that gave no text, line by line: what is
// wrong with it, its words wrapped to the page's width, and then the file's
// name, only its last part when the whole is wider than the page, and cut
// to the width from the front when that is wider still. No line runs past
// the page's edge, under whatever lies beside the page.
std::vector<std::string> notReadNotice(Files::TextFile::Outcome outcome, const std::string& fileName,
                                       std::size_t width)
{
    const std::vector<std::string> words =
        outcome == Files::TextFile::MISSING
            ? std::vector<std::string>{"MISSING", "TEXT", "FILE"}
            : std::vector<std::string>{outcome == Files::TextFile::EMPTY ? "EMPTY" : "UNREADABLE", "TEXT", "FILE"};
    std::vector<std::string> lines(1);
    for (const std::string& word : words) {
        if (!lines.back().empty() && lines.back().size() + 1 + word.size() > width)
            lines.emplace_back();
        lines.back() += (lines.back().empty() ? "" : " ") + word.substr(0, width);
    }
    std::string name = Format::printable(fileName);
    if (name.size() > width)
        name.erase(0, name.find_last_of('/') + 1);
    if (name.size() > width)
        name.erase(0, name.size() - width);
    if (!name.empty())
        lines.push_back(name);
    return lines;
}

} // namespace

// Lines of a paragraph are joined by a blank, an empty line of the file
// separates paragraphs; the text is fully justified to the width and laid out
// in pages that turn between sentences, so that no sentence is read in two
// halves (Format::WholePages). A file that gives no text leaves a notice on
// the page instead, and why in whyUnread.
void ItemTextPage::layOut(const std::string& fileName)
{
    std::string text;
    std::string systemWhy;
    const Files::FileLimit::Verdict verdict = Files::FileLimit::check(fileName);
    const Files::TextFile::Outcome outcome =
        verdict == Files::FileLimit::NOT_REGULAR || verdict == Files::FileLimit::TOO_LARGE
            ? Files::TextFile::REFUSED
            : Files::TextFile::read(fileName, text, " ", systemWhy);
    m_whyUnread.clear();
    m_unreadFile.clear();
    m_unreadReason.clear();
    std::vector<Format::WholePages::Page> pages;
    if (outcome == Files::TextFile::READ) {
        // A quit signal is answered by the first frame, which a long text
        // would hold off while it is laid out for nobody.
        pages = Format::WholePages(m_charsWide, m_charsHigh).layOut(text, [] {
            return Util::QuitSignals::asked() != 0;
        });
    } else {
        // A page that names no file has no file to name.
        m_whyUnread = fileName.empty() ? std::string() : Files::TextFile::whyUnusable(fileName);
        if (m_whyUnread.empty() && !fileName.empty())
            m_whyUnread = "\"" + Format::printable(fileName) + "\" does not read";
        if (!m_whyUnread.empty())
            keepUnread(fileName);
        const std::vector<std::string> lines =
            notReadNotice(outcome, fileName, static_cast<std::size_t>(m_charsWide));
        for (std::size_t line = 0; line < lines.size(); ++line) {
            if (line % static_cast<std::size_t>(m_charsHigh) == 0)
                pages.emplace_back();
            pages.back().push_back(lines[line]);
        }
    }
    m_pageStarts.assign(1, 0);
    m_lineStarts.assign(1, 0);
    text.clear();
    int lines = 0;
    for (const Format::WholePages::Page& page : pages) {
        if (lines > 0)
            m_pageStarts.push_back(lines);
        for (const std::string& line : page) {
            text += line + '\n';
            m_lineStarts.push_back(text.size());
        }
        lines += static_cast<int>(page.size());
    }
    setLabel(text);
    m_numLines = static_cast<int>(std::count(text.begin(), text.end(), '\n'));
}

// From the current line to the end of its page.
std::string ItemTextPage::getString() const
{
    const int page = getPageOf(m_curLine);
    const int pageEnd = page + 1 < getNumPages() ? m_pageStarts[static_cast<std::size_t>(page) + 1] : m_numLines;
    const std::size_t start = m_lineStarts[static_cast<std::size_t>(m_curLine)];
    return getLabel().substr(start, m_lineStarts[static_cast<std::size_t>(pageEnd)] - start);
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

const std::string& ItemTextPage::whyUnread() const { return m_whyUnread; }

// Every reason names the file first, as "\"NAME\" is missing".
void ItemTextPage::keepUnread(const std::string& fileName)
{
    m_unreadFile = fileName;
    const std::string named = "\"" + Format::printable(fileName) + "\" ";
    m_unreadReason =
        m_whyUnread.compare(0, named.size(), named) == 0 ? "it " + m_whyUnread.substr(named.size()) : m_whyUnread;
}

int ItemTextPage::getCharsWide() const { return m_charsWide; }
int ItemTextPage::getCharsHigh() const { return m_charsHigh; }
int ItemTextPage::getNumLines() const { return m_numLines; }
int ItemTextPage::getNumPages() const { return static_cast<int>(m_pageStarts.size()); }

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

void ItemTextPage::setCurLineNum(int line) { m_curLine = std::max(0, std::min(line, m_numLines - 1)); }

void ItemTextPage::setPageSize(int charsWide, int charsHigh)
{
    m_charsWide = std::max(charsWide, 1);
    m_charsHigh = std::max(charsHigh, 1);
}

} // namespace Menu

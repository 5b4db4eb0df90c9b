#ifndef FRELMORY_CORE_WHOLEPAGES_H
#define FRELMORY_CORE_WHOLEPAGES_H

#include <functional>
#include <string>
#include <vector>

namespace Format {

// Lays a text out in pages of at most `rows` lines, fully justified to
// `width` columns, that turn only between sentences: a sentence that would
// not fit on a page begins the next one, and the rest of its paragraph is
// laid out again from there. A sentence longer than a whole page is the one
// thing cut across pages. Paragraphs are separated by '\n'; one that begins
// with the word <NP> begins a new page.
class WholePages {
public:
    typedef std::vector<std::string> Page;

    // Width and rows below 1 are taken as 1.
    WholePages(int width, int rows);

    // The pages of the text; a text without words gives one empty page.
    // When stop answers true (it is asked after each page) the pages laid
    // out so far are given: a long text need not hold up a program asked
    // to end.
    std::vector<Page> layOut(const std::string& text, const std::function<bool()>& stop = nullptr) const;

private:
    std::vector<std::string> linesOf(const std::string& text) const;
    std::size_t sentencesThatFit(const std::vector<std::string>& sentences,
                                 const std::vector<std::size_t>& columns, std::size_t first,
                                 std::size_t rows) const;

    unsigned int m_width;
    std::size_t m_rows;
};

} // namespace Format

#endif

#ifndef FRELMORY_MENU_ITEMTEXTPAGE_H
#define FRELMORY_MENU_ITEMTEXTPAGE_H

#include "menu/MenuItem.h"

#include <string>
#include <vector>

namespace Menu {

// The text block of a text page: a file word-wrapped to a width in
// characters, of which a window of lines is shown. Keeps the whole formatted
// text, every line ending in one newline; getString gives the window only.
class ItemTextPage : public MenuItem {
public:
    // Width and height below 1 are taken as 1.
    ItemTextPage(MenuPage* page, const std::string& fileName, int charsWide, int charsHigh);
    ~ItemTextPage() override;

    std::string getString() const override;
    void accept() override;
    void cancel() override;
    MenuItem* select() override;
    bool handleKey(unsigned char key) override;

    virtual int getCharsWide() const;
    virtual int getCharsHigh() const;
    virtual int getNumLines() const;
    // Pages hold at most charsHigh lines and turn between sentences, so
    // they may hold fewer.
    virtual int getNumPages() const;
    // The page the line is on, and the first line of a page (limited to the
    // pages there are).
    virtual int getPageOf(int line) const;
    virtual int getPageStart(int page) const;
    virtual int getCurLineNum() const;
    // Limited to 0 .. number of lines - 1.
    virtual void setCurLineNum(int line);
    // Shows the first page whose text begins with the words (however the
    // justified lines spread the blanks between them); false, showing what it
    // showed, when no page does.
    bool showPageBeginning(const std::string& words);
    // Stores the sizes (each at least 1) without wrapping the text again.
    virtual void setPageSize(int charsWide, int charsHigh);

    // The whole formatted text.
    const std::string& getText() const { return getLabel(); }
    // Why the file gave no text, as words that name it (missing, empty, not
    // a regular file, too large, or the system's reason); "" when it did,
    // or when no file is named.
    // The page then shows what is wrong and the file's name, in lines no
    // wider than the page.
    const std::string& whyUnread() const;
    // The same for a report whose WHERE names the file: the file as the page
    // names it, and the reason alone ("it is missing"); "" when whyUnread is.
    const std::string& unreadFile() const { return m_unreadFile; }
    const std::string& unreadReason() const { return m_unreadReason; }

private:
    void layOut(const std::string& fileName);
    void keepUnread(const std::string& fileName);

    int m_charsWide;
    int m_charsHigh;
    int m_curLine;
    int m_numLines;
    std::vector<int> m_pageStarts; // the first line of each page, from 0
    // Where each line begins in the text, and the text's end after the last:
    // a page is found at once however far into a long text it lies.
    std::vector<std::size_t> m_lineStarts;
    std::string m_whyUnread;
    std::string m_unreadFile;
    std::string m_unreadReason;
};

} // namespace Menu

#endif

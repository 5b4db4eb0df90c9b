/*
 * Builds a page for a text file: the title, the text item and, when the text needs more than one
 * window, a scroll-up line and then a scroll-down line. Opening always uses wrap-around and steps
 * past a leading scroll line.
 */
#include "menu/MenuTextPage.h"

#include "menu/ItemChangeTextPage.h"
#include "menu/ItemTextPage.h"

namespace Menu {

std::string MenuTextPage::s_scrollUpText = "SCROLL UP";
std::string MenuTextPage::s_scrollDownText = "SCROLL DOWN";
std::string MenuTextPage::s_firstPageText;
std::string MenuTextPage::s_lastPageText;

MenuTextPage::MenuTextPage(const std::string& title, const std::string& fileName, int charsWide, int charsHigh,
                           int pageId)
    : MenuPage(title, pageId)
{
    ItemTextPage* text = new ItemTextPage(this, fileName, charsWide, charsHigh);
    addItem(text);
    if (text->getNumPages() > 1) {
        // The steps -1 and +1 go in as lineChange. The end labels stay empty unless the game
        // assigns the statics first.
        addItemChangeTextPage(s_scrollUpText, text, -1, s_firstPageText);
        addItemChangeTextPage(s_scrollDownText, text, +1, s_lastPageText);
    }
}

MenuTextPage::~MenuTextPage() = default;

MenuItem* MenuTextPage::open(MenuItem* from)
{
    // The flag is static so that the pointer handed to open stays valid while the page reads it.
    // The flag of from's page is not used.
    static const bool l_alwaysWrap = true;
    MenuItem* item = MenuPage::open(from, &l_alwaysWrap);
    // With the order title, text, up, down, a scroll line found first is the up line, and the item
    // below it is the down line.
    if (item != nullptr && item->getType() == MenuItem::KIND_CHANGE_TEXT_PAGE)
        return itemBelow(item);
    return item;
}

ItemTextPage* MenuTextPage::addItemTextPage(const std::string& fileName, int charsWide, int charsHigh)
{
    ItemTextPage* item = new ItemTextPage(this, fileName, charsWide, charsHigh);
    addItem(item);
    return item;
}

ItemChangeTextPage* MenuTextPage::addItemChangeTextPage(const std::string& label, ItemTextPage* target,
                                                        int lineChange, const std::string& endLabel)
{
    ItemChangeTextPage* item = new ItemChangeTextPage(this, label, target, lineChange, endLabel);
    addItem(item);
    return item;
}

} // namespace Menu

#ifndef FRELMORY_MENU_ITEMCHANGETEXTPAGE_H
#define FRELMORY_MENU_ITEMCHANGETEXTPAGE_H

#include "menu/MenuItem.h"

namespace Menu {

class ItemTextPage;

// A scroll line of a text page: every RETURN turns the text block's window
// one whole page in the direction of its line change, never past the
// first or the last page, and, when the window moved, raises EVENT_MENUCHOICE at once.
// Where it can turn no further it reads its end label, when it has one, so
// that the player sees why a press does nothing.
class ItemChangeTextPage : public MenuItem {
public:
    ItemChangeTextPage(MenuPage* page, const std::string& label, ItemTextPage* target, int lineChange,
                       const std::string& endLabel = "");
    ~ItemChangeTextPage() override;

    void accept() override;
    void cancel() override;
    MenuItem* select() override;
    bool handleKey(unsigned char key) override;
    std::string getString() const override;

private:
    // Whether the window stands on the page it turns towards last.
    bool atEnd() const;

    ItemTextPage* m_target; // not owned
    int m_lineChange;       // -1 scrolls up, +1 down
    std::string m_endLabel; // shown at the end; "" keeps the label
};

} // namespace Menu

#endif

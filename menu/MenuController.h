#ifndef FRELMORY_MENU_MENUCONTROLLER_H
#define FRELMORY_MENU_MENUCONTROLLER_H

#include "core/I_EventConsumer.h"

namespace Input {
class PressGuard;
}

namespace Menu {

class MenuItem;

// Drives the menus: hands key events (EVENT_KEY) and the menu actions
// EVENT_MENU_DOWN, EVENT_MENU_UP, EVENT_MENU_BACK and EVENT_MENU_SELECT to the
// current item as key codes, makes the item that comes back current and
// announces each change with EVENT_MENUITEM, queued. Owns neither pages nor items.
class MenuController : public EVT::I_EventConsumer {
public:
    MenuController();
    ~MenuController() override;

    // With an item: subscribes, opens the item's page without a back item
    // and makes the item current. With null: unsubscribes, no current item.
    void init(MenuItem* item);
    void setCurItem(MenuItem* item);
    void handleEvent(EVT::I_Event* event) override;

    // A key pressed too soon after a page opened (Input::PressGuard::tooSoon)
    // does nothing. Null: every key acts. Not owned; it must outlive the
    // controller, or be taken back first.
    void setPressGuard(const Input::PressGuard* guard);
    void setUseKeys(bool useKeys);
    bool getUseKeys() const;
    void setWrapAround(bool wrapAround);
    bool getWrapAround() const;

    MenuItem* getCurItem() const { return m_curItem; }
    unsigned long getCurItemId() const { return m_curItemId; }

private:
    MenuItem* liveCurItem() const;
    void keypress(unsigned char key);

    MenuItem* m_curItem;       // not owned; trusted only while its id is registered
    unsigned long m_curItemId; // 0 without a current item
    bool m_useKeys;
    const Input::PressGuard* m_guard; // not owned
    bool m_wrapAround;                // pages opened from the controller read it through a pointer
};

} // namespace Menu

#endif

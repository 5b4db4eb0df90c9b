#ifndef KWEP_CLIENTMENUS_H
#define KWEP_CLIENTMENUS_H

#include <memory>
#include <string>
#include <utility>
#include <vector>

#include "client/MenuLayout.h"
#include "core/I_EventConsumer.h"
#include "core/Vector3.h"

namespace EVT {
class Event_MenuChoice;
class Event_MenuItem;
class Event_MenuPage;
} // namespace EVT
namespace Game {
class MoveableItem;
}
namespace Input {
class I_ScreenAreaRenderer;
class InputController;
class PressGuard;
} // namespace Input
namespace Menu {
class I_MenuItemChosen;
class MenuController;
class MenuItem;
class MenuPage;
} // namespace Menu
namespace Text3D {
class Font;
class TextObject;
class TextRenderer;
} // namespace Text3D

namespace KWEP {

// The game's menu tree, built afresh from the menus file every time the menus
// are shown, and its drawing: the open page's title, text body and items are
// 3-D texts seen through the menus' own camera, laid out in rows around the
// current item on the page, item and choice events of the menu engine
// (EVENT_MENUPAGE, EVENT_MENUITEM, EVENT_MENUCHOICE), and the band that marks
// the current line for every input profile (on EVENT_RENDER). Every page event also picks the active input
// controller: the text-page one on a page with a text body, the menu one on every other.
class ClientMenus : public EVT::I_EventConsumer {
public:
    // The page slots; the page id given to each page is its slot.
    enum MenuPages {
        PAGE_MAIN = 0,
        PAGE_MAIN_HELP = 1,
        PAGE_MAIN_PROFILES = 2,
        PAGE_MAIN_CONFIGURE = 4,
        PAGE_CONFIG_GAME = 7,
        PAGE_CONFIG_SCREEN = 8,
        PAGE_CONFIG_SOUND = 9,
        PAGE_SCREEN_RES = 10,
        PAGE_SCREEN_FOV = 11,
        NUM_PAGE_SLOTS = 17
    };

    // Builds the pages while create runs.
    class MenuMaker;

    // One shown line. The item is trusted only while its id is registered;
    // the text belongs to the text renderer.
    struct ShownItem {
        const Menu::MenuItem* item;
        unsigned long id;
        Text3D::TextObject* text;
    };
    typedef std::vector<ShownItem> ShownList;
    typedef MathStuff::Vector3<float> Vec;

    // An empty tree, subscribed to EVENT_MENUPAGE, EVENT_MENUITEM and EVENT_MENUCHOICE.
    ClientMenus();
    // Deletes the camera, the texts and the pages, and stops the menu controller.
    ~ClientMenus() override;

    ClientMenus(const ClientMenus&) = delete;
    ClientMenus& operator=(const ClientMenus&) = delete;

    // The option handler (not owned) the option items call; before create.
    void setChooseHandler(Menu::I_MenuItemChosen* handler);
    // The area renderer (not owned, may be null) that draws the band marking
    // the current line on every render event (EVENT_RENDER).
    void setBandRenderer(Input::I_ScreenAreaRenderer* renderer);
    // The guard each page starts as it opens, and that the menu controller
    // and the menu input controllers heed while the menus are made; not
    // owned, and taken back from them when the menus go.
    void setPressGuard(Input::PressGuard* guard);
    // The profile files of the menu and text-page input controllers, named
    // when an area of theirs lies over a page's text.
    void setProfileFiles(const std::string& menuFile, const std::string& textPageFile);
    // The words that begin the help's part for the menu profile in force: the
    // help opens on the page they begin (on its first page when none does).
    void setHelpOpening(const std::string& words);
    // Words the main page shows below its lines (at PAGE_MAIN_NOTE_POS, in
    // lines of at most PAGE_MAIN_NOTE_COLS letters), such as how a switch
    // works the menus; "" for none.
    void setMainPageNote(const std::string& words);
    // Words every text page shows below its lines (at TPAGE_NOTE_POS, in lines
    // of at most TPAGE_NOTE_COLS letters), such as how a switch works there
    // when it differs from the menus; "" for none.
    void setTextPageNote(const std::string& words);
    // The note in lines of at most `columns` letters, broken between words
    // (a longer word keeps a line of its own); one line for 0 or less.
    static std::string noteLines(const std::string& words, int columns);

    // Builds the tree from the menus file, makes the menu camera the world's
    // camera item and starts the controller on the play item (the resume item
    // when paused). Once per object: a second call does nothing. The
    // controllers and the font are not owned and must outlive this object. A
    // missing file gives an empty tree: empty labels, positions at the
    // origin, no choices.
    void create(Menu::MenuController* controller, const Text3D::Font* font, Input::InputController* menuInput,
                Input::InputController* textPageInput, const std::string& fileName, bool paused);

    void handleEvent(EVT::I_Event* event) override;

    // Shows the event's page, when it is one of this tree's pages.
    void createPage(EVT::Event_MenuPage* event);
    // Moves the mark from the previous current item to the new one.
    void menuItemChanged(EVT::Event_MenuItem* event);
    // Brings every shown text up to date with its item.
    void menuItemChoiceChanged(EVT::Event_MenuChoice* event);

    // Puts one text on a row of the shown page; its x stays.
    void setItemPos(Text3D::TextObject* text, int row);
    // Lays the row items out with the item (the first row item for null) on
    // the middle row; an item that is not a shown row item changes nothing.
    void centrePage(const Menu::MenuItem* item);
    int numItemRows() const;
    int middleRowNum() const;
    // Shows the item's text at the position and appends it to the shown list.
    Text3D::TextObject* addMenuObject(const Menu::MenuItem* item, const Vec& position);

    Menu::MenuPage* getPage(int slot) const;
    // A text page whose file gave no text: its title, the file and why not.
    struct UnreadText {
        std::string page;
        std::string file;
        std::string why; // "it is missing", ...
    };
    std::vector<UnreadText> unreadTexts() const;
    const ShownList& getShownList() const { return m_shown; }
    // The note the open page shows below its lines, or null for none.
    const Text3D::TextObject* getNote() const { return m_note; }
    int getCurrentPage() const { return m_currentPage; }
    const Game::MoveableItem* getCamera() const { return m_camera.get(); }
    // The shown line that is current, or null (none yet, or deleted).
    const ShownItem* getCurrentShown();
    // Draws the band around the current line; nothing without one.
    void drawBand();

private:
    MenuLayout layout() const;
    // Whether the page is one of this tree's and carries the id.
    bool isOwnPage(const Menu::MenuPage* page, unsigned long pageID) const;
    ShownItem* findShown(unsigned long id);
    void chooseInputController(bool textPage);
    // Hands the guard (or null) to the menu controller and both menu input
    // controllers.
    void heedGuard(const Input::PressGuard* guard);
    // A message naming the profile file when one of its visible areas lies
    // over a letter of the page just laid out; once per page and file.
    void warnCoveredText(bool textPage);
    // Shows a note that is not a line of the page: the band never reaches it.
    void showNote(const std::string& words, const Vec& position, int columns);
    bool screenView(float& fov, float& aspect) const;
    void deletePages();

    ShownList m_shown;
    Text3D::TextObject* m_note = nullptr;    // belongs to the text renderer
    Menu::MenuController* m_controller;      // not owned
    Input::InputController* m_menuInput;     // not owned
    Input::InputController* m_textPageInput; // not owned
    std::unique_ptr<Game::MoveableItem> m_camera;
    std::unique_ptr<Text3D::TextRenderer> m_renderer; // with every shown text
    Menu::I_MenuItemChosen* m_chooseHandler;          // not owned
    Input::I_ScreenAreaRenderer* m_bandRenderer;      // not owned
    Input::PressGuard* m_guard = nullptr;             // not owned
    unsigned long m_currentId;                        // id of the current item while it is shown, else 0
    std::string m_menuProfileFile;
    std::string m_textPageProfileFile;
    std::string m_helpOpening;
    std::string m_mainPageNote;
    std::string m_textPageNote;
    std::vector<std::string> m_warned; // "file page" pairs already reported

    // Menu-wide defaults of the per-page positions.
    Vec m_titlePos;
    Vec m_itemPos;
    Vec m_textPagePos;
    Vec m_selectedMove;
    Vec m_mainNotePos;
    int m_mainNoteCols = 0; // letters a line of the note holds; 0 for one line
    Vec m_textNotePos;
    int m_textNoteCols = 0; // as m_mainNoteCols, for the text pages' note

    float m_fixedRowYAdjust; // lift of the current item per reserved row
    float m_nonSelectedYAdjust;
    bool m_spin; // the current item turns
    float m_rowHeight;
    int m_totalRows;
    int m_textPageCols;
    int m_textPageRows;

    int m_reservedRows; // R: rows above the items taken by a text body
    int m_firstRowItem; // index in the shown list

    Menu::MenuPage* m_pages[NUM_PAGE_SLOTS]; // owned; null for an empty slot
    Vec m_pageTitlePos[NUM_PAGE_SLOTS];
    Vec m_pageItemPos[NUM_PAGE_SLOTS];
    Vec m_pageTextPagePos[NUM_PAGE_SLOTS];
    Vec m_pageSelectedMove[NUM_PAGE_SLOTS];
    int m_currentPage;
};

} // namespace KWEP

#endif

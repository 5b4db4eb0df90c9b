/*
 * Turns the menu tree's bus events into 3D text on screen. A page event lays out the title, an
 * optional text page and the item rows. Item events move and spin the current line and centre the
 * rows around it; choice events refresh the items' text. Each shown line is kept in m_shown with
 * its item's id, and the id is checked against the live-id table before the item is read, since
 * events can outlive the items they name. create() runs once before any page appears: it builds
 * the camera, renderer and tree, and hands the press guard to the controller and both input
 * controllers. On each render event a band is drawn at the current line.
 */
#include "client/ClientMenus.h"

#include <algorithm>

#include "client/MenuBand.h"
#include "client/MenuMaker.h"
#include "core/EventBus.h"
#include "core/EventIds.h"
#include "core/Event_MenuChoice.h"
#include "core/Event_MenuItem.h"
#include "core/Event_MenuPage.h"
#include "core/FormatUtils.h"
#include "core/IDHashTable.h"
#include "core/Pagitizer.h"
#include "core/Report.h"
#include "core/TestHooks.h"
#include "input/I_ScreenAreaRenderer.h"
#include "input/InputController.h"
#include "input/PressGuard.h"
#include "input/ScreenArea.h"
#include "input/Screen.h"
#include "menu/ItemTextPage.h"
#include "menu/MenuController.h"
#include "menu/MenuItem.h"
#include "menu/MenuPage.h"
#include "shell/I_Config.h"
#include "shell/I_Game.h"
#include "shell/I_World.h"
#include "shell/MoveableItem.h"
#include "shell/OptionKey.h"
#include "shell/TextObject.h"
#include "shell/TextRenderer.h"

namespace KWEP {

namespace {

// The bus events this object consumes, subscribed in the constructor.
const int SUBSCRIBED_IDS[] = {EVT::EVENT_MENUPAGE, EVT::EVENT_MENUITEM, EVT::EVENT_MENUCHOICE, EVT::EVENT_RENDER};

// Id 0 is never alive; m_currentId holds it when no line is current.
bool isAlive(unsigned long id) { return id != 0 && Util::IDHashTable<unsigned long>::instance().isAlive(id); }

Game::I_World* world()
{
    Game::I_Game* game = Game::I_Game::instance();
    return game != nullptr ? game->getWorld() : nullptr;
}

} // namespace

ClientMenus::ClientMenus()
    : m_controller(nullptr), m_menuInput(nullptr), m_textPageInput(nullptr), m_chooseHandler(nullptr),
      m_bandRenderer(nullptr), m_currentId(0), m_fixedRowYAdjust(0.0f), m_nonSelectedYAdjust(0.0f), m_spin(false),
      m_rowHeight(0.0f), m_totalRows(0), m_textPageCols(0), m_textPageRows(0), m_reservedRows(0),
      m_firstRowItem(0), m_pages(), m_currentPage(0)
{
    for (int id : SUBSCRIBED_IDS)
        EVT::EventBus::instance()->addConsumer(id, this);
}

ClientMenus::~ClientMenus()
{
    Game::I_World* gameWorld = world();
    // The world's camera is cleared only while it is still this object's, so a camera set by
    // anything else is left in place.
    if (gameWorld != nullptr && m_camera != nullptr && gameWorld->getCameraItem() == m_camera.get())
        gameWorld->setCameraItem(nullptr);
    // Reset here, not left to the members, so that they go before the pages.
    m_camera.reset();
    m_renderer.reset();
    deletePages();
    m_shown.clear();
    // The controller and both inputs are given a null guard, and the controller a null start item,
    // so none of them keeps what this object gave it.
    heedGuard(nullptr);
    if (m_controller != nullptr)
        m_controller->init(nullptr);
}

void ClientMenus::heedGuard(const Input::PressGuard* guard)
{
    if (m_controller != nullptr)
        m_controller->setPressGuard(guard);
    for (Input::InputController* input : {m_menuInput, m_textPageInput})
        if (input != nullptr)
            input->setPressGuard(guard);
}

void ClientMenus::deletePages()
{
    // Each slot is nulled after deletion, so isOwnPage and unreadTexts find no page there.
    for (Menu::MenuPage*& page : m_pages) {
        delete page;
        page = nullptr;
    }
}

void ClientMenus::setChooseHandler(Menu::I_MenuItemChosen* handler) { m_chooseHandler = handler; }

void ClientMenus::setBandRenderer(Input::I_ScreenAreaRenderer* renderer) { m_bandRenderer = renderer; }

void ClientMenus::setPressGuard(Input::PressGuard* guard) { m_guard = guard; }

void ClientMenus::setProfileFiles(const std::string& menuFile, const std::string& textPageFile)
{
    m_menuProfileFile = menuFile;
    m_textPageProfileFile = textPageFile;
}

void ClientMenus::setHelpOpening(const std::string& words) { m_helpOpening = words; }

void ClientMenus::setMainPageNote(const std::string& words) { m_mainPageNote = words; }

void ClientMenus::setTextPageNote(const std::string& words) { m_textPageNote = words; }

std::string ClientMenus::noteLines(const std::string& words, int columns)
{
    if (columns <= 0)
        return words;
    // Wraps the words to the given column count; zero or negative columns return them unwrapped
    // above.
    Format::Pagitizer pager(Format::ALIGN_LEFT, 0, static_cast<unsigned int>(columns));
    Format::Pagitizer::Pages pages;
    pager.format(words, pages);
    std::string lines = Format::asString(pages, "");
    // Trailing newlines are trimmed, so "ab\n\n" becomes "ab"; text made only of newlines leaves
    // an empty string.
    const std::string::size_type end = lines.find_last_not_of('\n');
    lines.erase(end == std::string::npos ? 0 : end + 1);
    return lines;
}

void ClientMenus::create(Menu::MenuController* controller, const Text3D::Font* font,
                         Input::InputController* menuInput, Input::InputController* textPageInput,
                         const std::string& fileName, bool paused)
{
    if (m_renderer != nullptr)
        return; // built already: a second tree would leave the first unowned
    MenuMaker maker(*this, fileName);
    maker.readMenuWide();
    m_controller = controller;
    m_menuInput = menuInput;
    m_textPageInput = textPageInput;
    m_camera = std::make_unique<Game::MoveableItem>(nullptr);
    if (world() != nullptr)
        world()->setCameraItem(m_camera.get());
    m_renderer = std::make_unique<Text3D::TextRenderer>(font, 40, 20);
    Menu::MenuItem* start = maker.makeTree(paused);
    // Handed out only after the tree is built: the guard set by setPressGuard reaches the
    // controller and both inputs here.
    heedGuard(m_guard);
    if (m_controller != nullptr)
        m_controller->init(start);
}

void ClientMenus::handleEvent(EVT::I_Event* event)
{
    // The event is read without a null check; each case passes on a cast that the called method
    // checks for null.
    switch (event->getEventID()) {
    case EVT::EVENT_MENUPAGE:
        createPage(EVT::eventCast<EVT::Event_MenuPage>(event));
        break;
    case EVT::EVENT_MENUITEM:
        menuItemChanged(EVT::eventCast<EVT::Event_MenuItem>(event));
        break;
    case EVT::EVENT_MENUCHOICE:
        menuItemChoiceChanged(EVT::eventCast<EVT::Event_MenuChoice>(event));
        break;
    case EVT::EVENT_RENDER:
        drawBand();
        break;
    default:
        break;
    }
}

// A queued page event may come from a tree deleted since it was raised, and
// a page of this tree may since have taken the old page's address: the
// event's page id is matched with this tree's pages before the pointer is
// followed.
void ClientMenus::createPage(EVT::Event_MenuPage* event)
{
    // Without a renderer, create has not run and there is nothing to draw into.
    if (event == nullptr || !isOwnPage(event->page, event->pageID) || m_renderer == nullptr)
        return;
    // The press that chose this page, or the next one of a double press,
    // must not choose on it too.
    if (m_guard != nullptr)
        m_guard->opened();
    // Clearing the text, the shown lines, the note and the current id first leaves nothing of the
    // previous page reachable.
    m_renderer->clear();
    m_shown.clear();
    m_note = nullptr;
    m_currentId = 0;
    const Menu::MenuPage* page = event->page;
    m_currentPage = page->getPageId();
    const Menu::MenuPage::ItemList& items = page->itemList();
    // Item 0 is placed as the title. The page counts as a text page when its second item is of the
    // text-page kind.
    const bool textPage = items.size() > 1 && items[1]->getType() == Menu::MenuItem::KIND_TEXT_PAGE;
    // Example: a text page of 8 rows reserves 9, so the first item row stands 9 row heights below
    // the item position.
    m_reservedRows = textPage ? m_textPageRows + 1 : 0;
    chooseInputController(textPage);
    if (!items.empty())
        addMenuObject(items[0], m_pageTitlePos[m_currentPage]);
    if (textPage)
        addMenuObject(items[1], m_pageTextPagePos[m_currentPage]);
    const Vec& itemPos = m_pageItemPos[m_currentPage];
    const float top = itemPos.y - static_cast<float>(m_reservedRows) * m_rowHeight;
    // i starts past the lines already shown (the title, and the text page if any), and k counts
    // item rows from 0. On a text page, item 2 goes at top and item 3 one row height lower.
    for (std::size_t i = m_shown.size(), k = 0; i < items.size(); ++i, ++k)
        addMenuObject(items[i], Vec(itemPos.x, top - static_cast<float>(k) * m_rowHeight, itemPos.z));
    if (m_currentPage == PAGE_MAIN)
        showNote(m_mainPageNote, m_mainNotePos, m_mainNoteCols);
    if (textPage)
        showNote(m_textPageNote, m_textNotePos, m_textNoteCols);
    // With no current item, centring takes the first item row as selected.
    centrePage(nullptr);
}

void ClientMenus::showNote(const std::string& words, const Vec& position, int columns)
{
    if (!words.empty())
        m_note = m_renderer->display(position, noteLines(words, columns).c_str());
}

// The page stays usable under such an area: the letters show through the
// translucent shape and the band still marks the current line.
void ClientMenus::warnCoveredText(bool textPage)
{
    const Input::InputController* input = textPage ? m_textPageInput : m_menuInput;
    const std::string& file = textPage ? m_textPageProfileFile : m_menuProfileFile;
    float fov = 0.0f;
    float aspect = 0.0f;
    // Nothing is checked without an input, a profile file, shown lines, or a screen and field of
    // view.
    if (input == nullptr || file.empty() || m_shown.empty() || !screenView(fov, aspect))
        return;
    // Each file and page pair is warned about once. The key joins the file name, a space and the
    // page's number.
    const std::string key = file + " " + std::to_string(m_currentPage);
    if (std::find(m_warned.begin(), m_warned.end(), key) != m_warned.end())
        return;
    // Every shape of every area is tested against the letters of every shown line; the first
    // overlap found gives the warning and ends the search.
    for (const Input::ScreenArea* area : input->getAreas()) {
        for (const MenuBand::Box& shape : MenuBand::shapesOf(*area, aspect)) {
            for (const ShownItem& shown : m_shown) {
                MenuBand::Box letters{};
                if (!MenuBand::lettersOf(*shown.text, fov, aspect, letters) || !MenuBand::overlap(letters, shape))
                    continue;
                m_warned.push_back(key);
                Util::Report::warning("The input profile \"" + Format::printable(file) + "\"",
                                      "puts its area \"" + Format::printable(area->getName())
                                          + "\" over the text of the menu page \""
                                          + m_shown.front().text->getText()
                                          + "\"; move the area to keep the text clear.");
                return;
            }
        }
    }
}

// The menus' field of view (degrees) and the window's width over its height.
bool ClientMenus::screenView(float& fov, float& aspect) const
{
    const Devices::Screen* screen = m_bandRenderer != nullptr ? m_bandRenderer->getScreen() : nullptr;
    Game::I_Game* game = Game::I_Game::instance();
    Game::I_Config* config = game != nullptr ? game->getConfig() : nullptr;
    const float* menuFov = config != nullptr ? config->getFloatPtr(Game::OPTION_MENU_FOV) : nullptr;
    if (screen == nullptr || menuFov == nullptr || screen->getHeight() <= 0)
        return false;
    fov = *menuFov;
    // Example: 1280 by 720 gives an aspect of about 1.78.
    aspect = static_cast<float>(screen->getWidth()) / static_cast<float>(screen->getHeight());
    return true;
}

bool ClientMenus::isOwnPage(const Menu::MenuPage* page, unsigned long pageID) const
{
    // The address and the id must both match, so a page at a deleted page's address but with
    // another id is refused.
    const auto same = [&](const Menu::MenuPage* own) { return own == page && own->getID() == pageID; };
    return page != nullptr && std::find_if(std::begin(m_pages), std::end(m_pages), same) != std::end(m_pages);
}

// Switching one off before the other on keeps both from reacting at once.
// The page opens under a pointer that has not moved: the area it rests in
// must not act on the page that opened (nor look armed) until it is entered.
void ClientMenus::chooseInputController(bool textPage)
{
    Input::InputController* off = textPage ? m_menuInput : m_textPageInput;
    Input::InputController* on = textPage ? m_textPageInput : m_menuInput;
    if (off != nullptr)
        off->setActive(false);
    if (on != nullptr) {
        on->setActive(true);
        on->restPointer();
    }
}

void ClientMenus::menuItemChanged(EVT::Event_MenuItem* event)
{
    if (event == nullptr)
        return;
    // The old line is put back by undoing the page's selected move and stopping its spin.
    ShownItem* previous = event->oldItem != nullptr ? findShown(event->oldID) : nullptr;
    if (previous != nullptr) {
        previous->text->move(-m_pageSelectedMove[m_currentPage]);
        previous->text->spin(false);
    }
    ShownItem* current = event->newItem != nullptr ? findShown(event->newID) : nullptr;
    // m_currentId drops to 0 when the new item is not among the shown lines, so no band is drawn
    // for it.
    m_currentId = current != nullptr ? current->id : 0;
    if (current == nullptr)
        return;
    // The line the band moves to is announced (Util::TestHooks): a scripted
    // run holds the switch until it is there.
    if (Util::TestHooks::announcing())
        Util::TestHooks::announce("menu line " + current->item->getString());
    centrePage(current->item);
    current->text->move(m_pageSelectedMove[m_currentPage]);
    // This extra offset scales with the reserved rows, so it is zero except on text pages.
    current->text->move(Vec(0.0f, static_cast<float>(m_reservedRows) * m_fixedRowYAdjust, 0.0f));
    current->text->spin(m_spin);
    // Measured only now: the rows stand where they are drawn once a line is
    // current, not where the page's first layout put them a moment before.
    warnCoveredText(m_reservedRows > 0);
}

// The items shown may have been deleted since the page was drawn (closing a
// choice page deletes its back item before the page event arrives): only
// items whose ids are still registered are read.
void ClientMenus::menuItemChoiceChanged(EVT::Event_MenuChoice* event)
{
    if (event == nullptr)
        return;
    ShownItem* chosen = event->item != nullptr ? findShown(event->itemID) : nullptr;
    if (chosen != nullptr) {
        // The chosen line takes its item's new string. After that, every living line is re-read
        // and reset wherever its text differs.
        chosen->text->setText(chosen->item->getString().c_str());
        if (m_spin)
            chosen->text->spin(true);
    }
    for (ShownItem& shown : m_shown) {
        if (!isAlive(shown.id))
            continue;
        const std::string text = shown.item->getString();
        if (text != shown.text->getText())
            shown.text->setText(text.c_str());
    }
}

MenuLayout ClientMenus::layout() const
{
    MenuLayout rows(m_totalRows, m_rowHeight, m_nonSelectedYAdjust);
    // The item count leaves out the title and the text page, and never goes below zero.
    const int itemCount = static_cast<int>(m_shown.size()) - m_firstRowItem;
    rows.setPage(m_reservedRows, std::max(itemCount, 0), m_controller != nullptr && m_controller->getWrapAround());
    return rows;
}

void ClientMenus::setItemPos(Text3D::TextObject* text, int row)
{
    if (text == nullptr)
        return;
    const MenuLayout rows = layout();
    const Vec& itemPos = m_pageItemPos[m_currentPage];
    const Vec& position = text->getOrientation().position;
    // Only y and z come from the layout; x stays where the page put it.
    const float y = rows.rowY(itemPos.y, row);
    const float z = rows.rowZ(itemPos.z, row);
    // move takes an offset, so the difference from the current position is passed.
    text->move(Vec(0.0f, y - position.y, z - position.z));
}

void ClientMenus::centrePage(const Menu::MenuItem* item)
{
    const int size = static_cast<int>(m_shown.size());
    // The first item row skips the title and, on a text page, the text item. min keeps it within a
    // page that has fewer lines.
    m_firstRowItem = std::min(m_reservedRows != 0 ? 2 : 1, size);
    int selected = m_firstRowItem;
    // Example: five shown lines on a plain page give a first row of 1. An item at index 3 gives
    // selected 3, which is row offset 2.
    if (item != nullptr) {
        while (selected < size && m_shown[selected].id != item->getID())
            ++selected;
    }
    // An item that is not shown leaves the rows where they are.
    if (selected >= size)
        return;
    // The rows fold when menu input is missing or inactive (as on a text page), or when
    // wrap-around is on.
    const bool fold = m_menuInput == nullptr || !m_menuInput->isActive()
                   || (m_controller != nullptr && m_controller->getWrapAround());
    const std::vector<int> rows = layout().itemRows(selected - m_firstRowItem, fold);
    // rows[i] is the layout row of the i-th item line, counted from the first item row.
    for (std::size_t i = 0; i < rows.size(); ++i)
        setItemPos(m_shown[m_firstRowItem + i].text, rows[i]);
}

int ClientMenus::numItemRows() const { return layout().numItemRows(); }
int ClientMenus::middleRowNum() const { return layout().middleRowNum(); }

ClientMenus::ShownItem* ClientMenus::findShown(unsigned long id)
{
    // Dead ids return null before the list is searched, so a deleted item's line is never handed
    // out.
    if (!isAlive(id))
        return nullptr;
    for (ShownItem& shown : m_shown) {
        if (shown.id == id)
            return &shown;
    }
    return nullptr;
}

Text3D::TextObject* ClientMenus::addMenuObject(const Menu::MenuItem* item, const Vec& position)
{
    if (item == nullptr || m_renderer == nullptr)
        return nullptr;
    Text3D::TextObject* text = m_renderer->display(position, item->getString().c_str());
    // The id is stored beside the pointer so the item can be checked as alive before it is read.
    m_shown.push_back(ShownItem{item, item->getID(), text});
    return text;
}

const ClientMenus::ShownItem* ClientMenus::getCurrentShown() { return findShown(m_currentId); }

void ClientMenus::drawBand()
{
    const ShownItem* current = getCurrentShown();
    float fov = 0.0f;
    float aspect = 0.0f;
    MenuBand::Box box{};
    // No band is drawn without a living current line and a screen view, or when its box cannot be
    // worked out.
    if (current != nullptr && current->text != nullptr && screenView(fov, aspect)
        && MenuBand::boxOf(*current->text, fov, aspect, box))
        MenuBand::draw(m_bandRenderer, box);
}

std::vector<ClientMenus::UnreadText> ClientMenus::unreadTexts() const
{
    std::vector<UnreadText> unread;
    for (const Menu::MenuPage* page : m_pages) {
        const Menu::MenuPage::ItemList* items = page != nullptr ? &page->itemList() : nullptr;
        // Only a page whose second item is an ItemTextPage can report unread text, and the page's
        // title names it.
        const Menu::ItemTextPage* text =
            items != nullptr && items->size() > 1 ? dynamic_cast<const Menu::ItemTextPage*>((*items)[1]) : nullptr;
        if (text != nullptr && !text->whyUnread().empty())
            unread.push_back(UnreadText{(*items)[0]->getString(), text->unreadFile(), text->unreadReason()});
    }
    return unread;
}

Menu::MenuPage* ClientMenus::getPage(int slot) const
{
    // Slots out of range give null instead of an index past the array.
    return slot >= 0 && slot < NUM_PAGE_SLOTS ? m_pages[slot] : nullptr;
}

} // namespace KWEP

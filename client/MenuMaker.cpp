/*
 * Builds the client's menu tree from a menu data file into the slots of a ClientMenus.
 * readMenuWide copies menu-wide texts, positions and counts into it; makeTree then creates each
 * page in its slot and fills it by pointing m_slot at it with setReceivingPage, after which the
 * add helpers append items there. An item that opens a page takes that page's slot value when it
 * is added, so target pages are made first. Choice items start at the value in force in the game's
 * config, and a value in force that the file's lists lack is added so the page can show it.
 */
#include "client/MenuMaker.h"

#include <algorithm>

#include "client/Config.h"
#include "client/I_MenuItemChosen.h"
#include "client/MenuPos.h"
#include "client/OptionText.h"
#include "core/CFG.h"
#include "core/Conversions.h"
#include "core/DataKeys.h"
#include "core/Event.h"
#include "core/EventIds.h"
#include "menu/ItemBack.h"
#include "menu/ItemTextPage.h"
#include "menu/MenuChoicePage.h"
#include "menu/MenuPage.h"
#include "menu/MenuTextPage.h"
#include "shell/I_Config.h"
#include "input/Screen.h"
#include "shell/I_Game.h"
#include "shell/OptionKey.h"

namespace KWEP {

namespace {

// Row and column counts used when the file gives none, or none above 0.
const int DEFAULT_TOTAL_ROWS = 9;
const int DEFAULT_TEXT_PAGE_COLS = 30;
const int DEFAULT_TEXT_PAGE_ROWS = 6;
const int MAX_ROW_COUNT = 1 << 20;

// Largest unsigned int, used as the parse fallback so an unreadable volume choice only matches a
// volume of exactly this value.
const unsigned int NO_VOLUME = 4294967295u;

// Put after the value in force on a choice page when the file names no mark.
const char* const DEFAULT_CHOSEN_MARK = " NOW";

Game::I_Config* options()
{
    // Null without a game instance; every caller checks before reading an option.
    Game::I_Game* game = Game::I_Game::instance();
    return game != nullptr ? game->getConfig() : nullptr;
}

// The position of the first choice that reads as the value, or -1.
int indexOfValue(const std::vector<std::string>& choices, float value)
{
    for (std::size_t i = 0; i < choices.size(); ++i) {
        // A choice that does not parse reads as value + 1, so it does not match: value 90 and
        // choice "wide" give 91.
        if (Util::strToNum<float>(choices[i], 10, value + 1.0f) == value)
            return static_cast<int>(i);
    }
    // Also the answer for an empty list.
    return -1;
}

// The window size in force, as the size page writes it ("640x480"), or empty.
std::string windowSize()
{
    Game::I_Game* game = Game::I_Game::instance();
    const Devices::Screen* screen = game != nullptr ? game->getScreen() : nullptr;
    // The empty answer equals no "WxH" label built in makeScreenPages, so no size is marked.
    if (screen == nullptr)
        return "";
    // 640 by 480 gives "640x480", the same form as the labels made from getResolutions, so
    // std::find there can match it.
    return Util::numToStr(screen->getWidth(), 10, 0) + "x" + Util::numToStr(screen->getHeight(), 10, 0);
}

// The window's size joins the sizes offered, so that the page marks it even
// when the screen's list of modes lacks it.
void offerSizeInForce(Menu::I_MenuItemChosen& handler)
{
    Game::I_Game* game = Game::I_Game::instance();
    const Devices::Screen* screen = game != nullptr ? game->getScreen() : nullptr;
    if (screen != nullptr)
        handler.offerSizeInForce(screen->getWidth(), screen->getHeight());
}

// The play field of view in force joins the angles offered, before the
// first larger one, so that the page marks it even when the menu file does
// not list it (a --fov flag or an options file may set any angle). Returns
// its position, or -1 when there is none to mark.
int offerAngleInForce(std::vector<std::string>& angles)
{
    Game::I_Config* config = options();
    const float* fov = config != nullptr ? config->getFloatPtr(Game::OPTION_PLAY_FOV) : nullptr;
    // The negated range test also rejects NaN; no angle is inserted and no choice is marked.
    if (fov == nullptr || !(*fov >= MIN_FOV && *fov <= MAX_FOV))
        return -1;
    // Already listed: its position is returned and the list is left unchanged.
    const int listed = indexOfValue(angles, *fov);
    if (listed >= 0)
        return listed;
    std::size_t at = 0;
    // An unreadable entry reads as the fov itself, which is not larger, so it is passed over.
    // Choices 60, 90, 120 with fov 75 stop at position 1; the list becomes 60, 75, 90, 120 and 1
    // is returned.
    while (at < angles.size() && !(Util::strToNum<float>(angles[at], 10, *fov) > *fov))
        ++at;
    angles.insert(angles.begin() + static_cast<std::ptrdiff_t>(at), OptionText::number(*fov));
    return static_cast<int>(at);
}

void markChosen(Menu::MenuPage* page, int index)
{
    // Pages that are not choice pages are left unmarked.
    if (Menu::MenuChoicePage* choices = dynamic_cast<Menu::MenuChoicePage*>(page))
        choices->setChosen(index);
}

} // namespace

ClientMenus::MenuMaker::MenuMaker(ClientMenus& menus, const std::string& fileName)
    : m_menus(menus), m_info(fileName, CFG::getDefaultOverrides()), m_slot(PAGE_MAIN)
{
    CFG::DataKeys::check(CFG::DataKeys::MENUS, m_info, fileName);
}

void ClientMenus::MenuMaker::readMenuWide()
{
    Game::I_Config* config = options();
    float* menuFov = config != nullptr ? config->getFloatPtr(Game::OPTION_MENU_FOV) : nullptr;
    if (menuFov != nullptr)
        *menuFov = Util::strToNum<float>(m_info.get("MENU_FOV"), 10, 0.0f);
    Menu::ItemBack::s_backItemText = m_info.get("PAGE_BACK_ITEM");
    Menu::MenuTextPage::s_scrollUpText = m_info.get("TPAGE_SCROLL_UP_ITEM");
    Menu::MenuTextPage::s_scrollDownText = m_info.get("TPAGE_SCROLL_DN_ITEM");
    Menu::MenuTextPage::s_firstPageText = m_info.get("TPAGE_FIRST_PAGE_ITEM");
    Menu::MenuTextPage::s_lastPageText = m_info.get("TPAGE_LAST_PAGE_ITEM");
    const std::string mark = m_info.get("ITEM_CHOSEN_MARK");
    // An empty or missing mark falls back to " NOW".
    Menu::MenuChoicePage::s_chosenMark = mark.empty() ? DEFAULT_CHOSEN_MARK : mark;
    getMenuPos(m_info, m_menus.m_titlePos, "MENU_TITLE_POS");
    getMenuPos(m_info, m_menus.m_itemPos, "MENU_ITEMS_POS");
    getMenuPos(m_info, m_menus.m_textPagePos, "MENU_TPAGE_POS");
    getMenuPos(m_info, m_menus.m_selectedMove, "MENU_SELECTED_ITEM_MOVE");
    getMenuPos(m_info, m_menus.m_mainNotePos, "PAGE_MAIN_NOTE_POS");
    // Note columns default to 0 when the key is missing or unreadable.
    m_menus.m_mainNoteCols = Util::strToNum<int>(m_info.get("PAGE_MAIN_NOTE_COLS"), 10, 0);
    getMenuPos(m_info, m_menus.m_textNotePos, "TPAGE_NOTE_POS");
    m_menus.m_textNoteCols = Util::strToNum<int>(m_info.get("TPAGE_NOTE_COLS"), 10, 0);
    // Only the exact text "YES" turns spinning on.
    m_menus.m_spin = m_info.get("MENU_SELECTED_ITEM_SPIN") == "YES";
    m_menus.m_fixedRowYAdjust = Util::strToNum<float>(m_info.get("MENU_FIXED_ROW_YADJUST"), 10, 0.0f);
    m_menus.m_nonSelectedYAdjust = Util::strToNum<float>(m_info.get("MENU_NONSELECTED_YADJUST"), 10, 0.0f);
    m_menus.m_rowHeight = Util::strToNum<float>(m_info.get("MENU_ROW_HEIGHT"), 10, 0.0f);
    // Row and column counts pass through getRowCount's fallback and cut.
    m_menus.m_totalRows = getRowCount("MENU_TOTAL_NUM_ROWS", DEFAULT_TOTAL_ROWS);
    m_menus.m_textPageCols = getRowCount("MENU_TEXT_PAGE_COLS", DEFAULT_TEXT_PAGE_COLS);
    m_menus.m_textPageRows = getRowCount("MENU_TEXT_PAGE_ROWS", DEFAULT_TEXT_PAGE_ROWS);
}

// A count below 1 would put no row under the current item; counts beyond any
// screen are cut, which keeps the row sums far from int overflow.
int ClientMenus::MenuMaker::getRowCount(const std::string& key, int fallback) const
{
    const int count = Util::strToNum<int>(m_info.get(key), 10, fallback);
    // A missing key parses as the fallback; "0" or "-3" give the fallback 9 for total rows, and
    // "5000000" is cut to 1048576.
    return count < 1 ? fallback : std::min(count, MAX_ROW_COUNT);
}

// A page is always made before the item that opens it.
Menu::MenuItem* ClientMenus::MenuMaker::makeTree(bool paused)
{
    // The pause page is the main page under its own title and positions when
    // the file gives them, so that a paused player sees that the game waits.
    const bool ownPausePage = paused && !m_info.get("PAGE_PAUSE_TITLE").empty();
    // The pause page goes into the PAGE_MAIN slot too, so every item below that targets the main
    // page reaches it.
    newMenuPage(PAGE_MAIN, ownPausePage ? "PAGE_PAUSE" : "PAGE_MAIN");
    newMenuPage(PAGE_MAIN_PROFILES, "PAGE_MAIN_PROFILES");
    newMenuPage(PAGE_MAIN_CONFIGURE, "PAGE_MAIN_CONFIGURE");
    // Made before openHelpOnOwnPart, which reads this page's items, and before makeMainPage adds
    // the item that opens it.
    newTextPage(PAGE_MAIN_HELP, "PAGE_MAIN_HELP", "MAIN_HELP");
    openHelpOnOwnPart();
    Menu::MenuItem* start = makeMainPage(paused);
    makeConfigurePages();
    makeScreenPages();
    makeSoundPage();
    return start;
}

Menu::MenuItem* ClientMenus::MenuMaker::makeMainPage(bool paused)
{
    setReceivingPage(PAGE_MAIN);
    addItemGotoPage("PAGE_HELP_ITEM", PAGE_MAIN_HELP);
    // The returned start item is the play or resume item, whichever was added.
    Menu::MenuItem* start = paused ? addItemEvent("PAGE_MAIN_RESUME_ITEM", EVT::EVENT_RESUME)
                                   : addItemEvent("PAGE_MAIN_PLAY_ITEM", EVT::EVENT_PLAY);
    addItemGotoPage("PAGE_MAIN_CONFIGURE_ITEM", PAGE_MAIN_CONFIGURE);
    // Going back from the pause page goes back into play, as Esc paused it.
    if (paused) {
        // Leaving the pause page acts as the resume item.
        m_menus.m_pages[PAGE_MAIN]->setLeaveItem(start);
        // While paused the quit item raises EVENT_MENUS; otherwise the exit item raises
        // EVENT_QUIT.
        addItemEvent("PAGE_MAIN_QUIT_ITEM", EVT::EVENT_MENUS);
    } else
        addItemEvent("PAGE_MAIN_EXIT_ITEM", EVT::EVENT_QUIT);
    return start;
}

void ClientMenus::MenuMaker::makeConfigurePages()
{
    // These three pages exist before the configure page gets the items that open them.
    newMenuPage(PAGE_CONFIG_GAME, "PAGE_CONFIG_GAME");
    newMenuPage(PAGE_CONFIG_SCREEN, "PAGE_CONFIG_SCREEN");
    newMenuPage(PAGE_CONFIG_SOUND, "PAGE_CONFIG_SOUND");
    setReceivingPage(PAGE_MAIN_CONFIGURE);
    addItemGotoPage("PAGE_CONFIG_GAME_ITEM", PAGE_CONFIG_GAME);
    addItemGotoPage("PAGE_CONFIG_SCREEN_ITEM", PAGE_CONFIG_SCREEN);
    addItemGotoPage("PAGE_CONFIG_SOUND_ITEM", PAGE_CONFIG_SOUND);
    setReceivingPage(PAGE_CONFIG_GAME);
    // Starts on choice 1 when the option is on, else on choice 0.
    addOnOffChoice("PAGE_GAME_SMOOTH_ITEM", "ITEM_CHOICES_SMOOTH", Game::OPTION_SMOOTH,
                   &Menu::I_MenuItemChosen::choseSmooth);
}

void ClientMenus::MenuMaker::makeScreenPages()
{
    std::vector<std::string> sizes;
    // Without a handler no sizes are offered and the resolution page gets no choices; the size in
    // force is offered before the list is read so it can appear in it.
    if (m_menus.m_chooseHandler != nullptr) {
        offerSizeInForce(*m_menus.m_chooseHandler);
        for (const std::pair<int, int>& size : m_menus.m_chooseHandler->getResolutions())
            sizes.push_back(Util::numToStr(size.first, 10, 0) + "x" + Util::numToStr(size.second, 10, 0));
    }
    newChoicePage(PAGE_SCREEN_RES, "PAGE_SCREEN_RES", sizes, &Menu::I_MenuItemChosen::choseResolution);
    const auto size = std::find(sizes.begin(), sizes.end(), windowSize());
    // Marked by text equality with the window size, or -1 when it is not among the labels.
    markChosen(m_menus.m_pages[PAGE_SCREEN_RES],
               size != sizes.end() ? static_cast<int>(size - sizes.begin()) : -1);
    std::vector<std::string> angles = getChoices("ITEM_CHOICES_FOV");
    // The index is taken after any insertion, so it points into the list the page is given.
    const int angle = offerAngleInForce(angles);
    newChoicePage(PAGE_SCREEN_FOV, "PAGE_SCREEN_FOV", angles, &Menu::I_MenuItemChosen::choseFieldOfView);
    markChosen(m_menus.m_pages[PAGE_SCREEN_FOV], angle);
    setReceivingPage(PAGE_CONFIG_SCREEN);
    addItemGotoPage("PAGE_SCREEN_RES_ITEM", PAGE_SCREEN_RES);
    addOnOffChoice("PAGE_SCREEN_FULLSCREEN_ITEM", "ITEM_CHOICES_FULLSCREEN", Game::OPTION_FULLSCREEN,
                   &Menu::I_MenuItemChosen::choseFullscreen);
    addItemGotoPage("PAGE_SCREEN_FOV_ITEM", PAGE_SCREEN_FOV);
    addOnOffChoice("PAGE_SCREEN_VSYNC_ITEM", "ITEM_CHOICES_VSYNC", Game::OPTION_VSYNC,
                   &Menu::I_MenuItemChosen::choseVSync);
}

void ClientMenus::MenuMaker::makeSoundPage()
{
    setReceivingPage(PAGE_CONFIG_SOUND);
    addOnOffChoice("PAGE_SOUND_ENABLE_SFX_ITEM", "ITEM_CHOICES_ENABLE_SFX", Game::OPTION_EFFECTS_ON,
                   &Menu::I_MenuItemChosen::choseEnableSfx);
    addOnOffChoice("PAGE_SOUND_ENABLE_MUSIC_ITEM", "ITEM_CHOICES_ENABLE_MUSIC", Game::OPTION_MUSIC_ON,
                   &Menu::I_MenuItemChosen::choseEnableMusic);
    addVolumeChoice("PAGE_SOUND_MUSIC_VOL_ITEM", "ITEM_CHOICES_MUSIC_VOL", Game::OPTION_MUSIC_VOLUME,
                    &Menu::I_MenuItemChosen::choseMusicVol);
    addVolumeChoice("PAGE_SOUND_SFX_VOL_ITEM", "ITEM_CHOICES_SFX_VOL", Game::OPTION_EFFECTS_VOLUME,
                    &Menu::I_MenuItemChosen::choseSfxVol);
}

void ClientMenus::MenuMaker::newMenuPage(MenuPages slot, const std::string& prefix)
{
    // Title from the prefix's _TITLE key; setPagePositions then gives the page its positions.
    m_menus.m_pages[slot] = new Menu::MenuPage(m_info.get(prefix + "_TITLE"), slot);
    setPagePositions(slot, prefix);
}

// A player reads first how their own input works, and pages back for the rest.
void ClientMenus::MenuMaker::openHelpOnOwnPart()
{
    const Menu::MenuPage::ItemList& items = m_menus.m_pages[PAGE_MAIN_HELP]->itemList();
    // Looks for the text item at position 1; with a shorter list or another kind of item there,
    // nothing is set.
    if (Menu::ItemTextPage* text = items.size() > 1 ? dynamic_cast<Menu::ItemTextPage*>(items[1]) : nullptr)
        text->showPageBeginning(m_menus.m_helpOpening);
}

void ClientMenus::MenuMaker::newTextPage(MenuPages slot, const std::string& pagePrefix,
                                         const std::string& textPrefix)
{
    const int cols = Util::strToNum<int>(m_info.get(textPrefix + "_COLS"), 10, m_menus.m_textPageCols);
    // Per-text counts fall back to the menu-wide text page counts when missing or unreadable.
    const int rows = Util::strToNum<int>(m_info.get(textPrefix + "_ROWS"), 10, m_menus.m_textPageRows);
    m_menus.m_pages[slot] = new Menu::MenuTextPage(m_info.get(pagePrefix + "_TITLE"),
                                                   m_info.get(textPrefix + "_FILE"), cols, rows, slot);
    m_menus.m_pageTextPagePos[slot] = m_menus.m_textPagePos;
    // The text position starts from the menu-wide one and getMenuPos may override it from the
    // text's own key.
    getMenuPos(m_info, m_menus.m_pageTextPagePos[slot], textPrefix + "_TPAGE_POS");
    setPagePositions(slot, pagePrefix);
}

void ClientMenus::MenuMaker::newChoicePage(MenuPages slot, const std::string& prefix,
                                           const std::vector<std::string>& labels, Handler handler)
{
    m_menus.m_pages[slot] =
        new Menu::MenuChoicePage(m_info.get(prefix + "_TITLE"), labels, callBack(handler), slot);
    setPagePositions(slot, prefix);
}

void ClientMenus::MenuMaker::setPagePositions(MenuPages slot, const std::string& prefix)
{
    m_menus.m_pageTitlePos[slot] = m_menus.m_titlePos;
    m_menus.m_pageItemPos[slot] = m_menus.m_itemPos;
    // Each page starts from the menu-wide positions before getMenuPos reads the page's own keys
    // below.
    m_menus.m_pageSelectedMove[slot] = m_menus.m_selectedMove;
    getMenuPos(m_info, m_menus.m_pageTitlePos[slot], prefix + "_TITLE_POS");
    getMenuPos(m_info, m_menus.m_pageItemPos[slot], prefix + "_ITEM_POS");
    getMenuPos(m_info, m_menus.m_pageSelectedMove[slot], prefix + "_SELECTED_MOVE");
}

void ClientMenus::MenuMaker::setReceivingPage(MenuPages slot) { m_slot = slot; }

Menu::MenuItem* ClientMenus::MenuMaker::addItemGotoPage(const std::string& labelKey, MenuPages target)
{
    // Added to whichever page setReceivingPage last chose.
    return m_menus.m_pages[m_slot]->addItemGotoPage(m_info.get(labelKey), m_menus.m_pages[target]);
}

Menu::MenuItem* ClientMenus::MenuMaker::addItemEvent(const std::string& labelKey, int eventId)
{
    const EVT::Event event(eventId);
    return m_menus.m_pages[m_slot]->addItemEvent(m_info.get(labelKey), &event);
}

Menu::ItemCallBackMultiChoice* ClientMenus::MenuMaker::addItemMultiChoice(const std::string& labelKey,
                                                                          const std::string& choicesKey,
                                                                          unsigned int startIndex, Handler handler)
{
    return m_menus.m_pages[m_slot]->addItemCallBackMultiChoice(m_info.get(labelKey), getChoices(choicesKey),
                                                               startIndex, callBack(handler));
}

Menu::ItemCallBackMultiChoice* ClientMenus::MenuMaker::addOnOffChoice(const std::string& labelKey,
                                                                      const std::string& choicesKey, int optionKey,
                                                                      Handler handler)
{
    Game::I_Config* config = options();
    const bool* option = config != nullptr ? config->getBoolPtr(optionKey) : nullptr;
    // A missing option starts on choice 0.
    const unsigned int start = option != nullptr && *option ? 1 : 0;
    return addItemMultiChoice(labelKey, choicesKey, start, handler);
}

Menu::ItemCallBackMultiChoice* ClientMenus::MenuMaker::addVolumeChoice(const std::string& labelKey,
                                                                       const std::string& choicesKey,
                                                                       int optionKey, Handler handler)
{
    Game::I_Config* config = options();
    const unsigned int* option = config != nullptr ? config->getUIntPtr(optionKey) : nullptr;
    std::vector<std::string> choices = getChoices(choicesKey);
    unsigned int start = 0;
    if (option != nullptr) {
        // Unreadable choices read as NO_VOLUME and are passed over. Choices 0, 50, 100 with volume
        // 75 run start to 3; "75" is appended, so start names it.
        while (start < choices.size() && Util::strToNum<unsigned int>(choices[start], 10, NO_VOLUME) != *option)
            ++start;
        if (start == choices.size())
            choices.push_back(Util::numToStr(*option, 10, 0));
    }
    return m_menus.m_pages[m_slot]->addItemCallBackMultiChoice(m_info.get(labelKey), choices, start,
                                                               callBack(handler));
}

std::vector<std::string> ClientMenus::MenuMaker::getChoices(const std::string& key) const
{
    std::vector<std::string> choices;
    // Choices are the key's value split at commas.
    Util::splitString(m_info.get(key), ",", choices, false);
    return choices;
}

Menu::ChoiceCallBack ClientMenus::MenuMaker::callBack(Handler handler) const
{
    // Every callback goes to the menus' choose handler, with the given member as the method to
    // call.
    return Menu::ChoiceCallBack(m_menus.m_chooseHandler, handler);
}

} // namespace KWEP

#include "client/GameClient.h"

#include <algorithm>
#include <climits>
#include <memory>
#include <utility>
#include <vector>

#include "client/ClientMenus.h"
#include "client/GameClientImpl.h"
#include "client/InputEventManager.h"
#include "core/CFG.h"
#include "core/Conversions.h"
#include "core/Event.h"
#include "core/EventBus.h"
#include "core/EventIds.h"
#include "core/EventWithString.h"
#include "core/Event_Effect.h"
#include "core/Event_Score.h"
#include "core/FormatUtils.h"
#include "core/Event_Sound.h"
#include "core/Event_View.h"
#include "core/FormatUtils.h"
#include "core/Pagitizer.h"
#include "core/PointsString.h"
#include "core/Report.h"
#include "core/Spurt.h"
#include "core/TestHooks.h"
#include "input/InputController.h"
#include "input/Keyboard.h"
#include "input/Mouse.h"
#include "input/Screen.h"
#include "input/rglScreenAreaRenderer.h"
#include "menu/MenuController.h"
#include "physics/ChipmunkItem.h"
#include "physics/LevelFile.h"
#include "shell/CameraItem.h"
#include "shell/Font.h"
#include "shell/I_Config.h"
#include "shell/OptionKey.h"
#include "shell/TextRenderer.h"
#include "world/Carrot.h"
#include "world/CarrotCamera.h"
#include "world/GameStuff.h"
#include "world/Player.h"
#include "world/Snowman.h"
#include "world/World.h"
#include "world/glHUD.h"

namespace KWEP {

namespace {

// Sizes of the story and end pages' text renderer.
const int PAGE_COLUMNS = 40;
const int PAGE_ROWS = 20;
// The page width when STORY_PAGE_COLS is missing or below one column.
const int DEFAULT_PAGE_COLS = 40;

const char FALLBACK_END_TEXT[] = "YOU WON (I think)";

// When play begins, the pointer may still be on the move that left the story
// page: the areas it comes to wait until it has rested this long, so that a
// move down into the pause area does not pause the new level however slow it
// is. As long as the pause area's dwell, so that a rest there is a rest.
const long PLAY_SETTLE_MS = 1000;

int decimal(const std::string& key) { return Util::strToNum<int>(CFG::get(key), 10, INT_MIN); }

MathStuff::Vector3<float> point(const std::string& key)
{
    return MathStuff::PointsString(0.0f, false).stringToPoint(CFG::get(key));
}

unsigned long colour(const std::string& key)
{
    return Util::strToNum<unsigned long>(CFG::get(key), 16, 0xFFFFFFFFUL);
}

// The view event that changes the field of view alone.
void raiseFieldOfView(float fov)
{
    Render::ViewData view;
    view.fov = fov;
    EVT::Event_View event(EVT::EVENT_VIEW, EVT::Event_View::PERSPECTIVE, view);
    EVT::EventBus::instance()->raiseEvent(&event, false);
}

// A level that has begun is announced (Util::TestHooks), as the first frame
// is: a scripted run waits for it instead of for a fixed time.
void traceLevelBegun(int level) { Util::TestHooks::announce("level " + std::to_string(level) + " begun"); }

// The end page announces which of its texts it shows (the rule and what the
// carrot did), so a scripted run can tell a game nobody played from one that
// was lost.
void traceEndPage(const std::string& rule) { Util::TestHooks::announce("end page " + rule); }

void raiseQueued(EVT::I_Event& event) { EVT::EventBus::instance()->raiseEvent(&event, true); }

// The snowman's throw countdown is announced each time a frame changes it,
// with the milliseconds that frame moved the game on: a run in real time can
// see how far one frame took it.
void traceCountdown(World& world, long frameMs)
{
    static int l_shown = INT_MIN;
    if (!Util::TestHooks::announcing())
        return;
    std::vector<unsigned long> ids;
    world.getItems("BOSS", ids);
    for (unsigned long id : ids) {
        if (const Snowman* snowman = dynamic_cast<const Snowman*>(world.findItem(id))) {
            const int left = std::max(snowman->getThrowTimer(), 0);
            if (left != l_shown)
                Util::TestHooks::announce("countdown " + std::to_string(left) + " ms after a frame of "
                                          + std::to_string(frameMs) + " ms");
            l_shown = left;
            return;
        }
    }
}

// The x of the first body of the first live actor of the kind; false when
// there is none. Decorations may share the kind: they are not the actor.
template <class Actor>
bool firstActorX(World& world, const char* kind, float& x)
{
    std::vector<unsigned long> ids;
    world.getItems(kind, ids);
    for (unsigned long id : ids) {
        const Actor* actor = dynamic_cast<Actor*>(world.findItem(id));
        const Physics::ChipmunkItem* item = actor ? actor->getChipmunkItem() : nullptr;
        std::vector<MathStuff::Orientation<float>> bodies;
        if (item)
            item->getPositions(bodies);
        if (!bodies.empty()) {
            x = bodies.front().position.x;
            return true;
        }
    }
    return false;
}

// A reference to the rule that hands on the variant letter it is expanded with.
std::string variantOf(const std::string& rule) { return rule + "/&"; }

// Appends the rule's expansion in the variant, or nothing: a failed expansion
// leaves its start behind, which must not reach the page.
bool expandWhole(const Stuff::Spurt& rules, std::string& out, const std::string& rule, char variant)
{
    std::string whole;
    if (!rules.expand(whole, variantOf(rule), variant))
        return false;
    out += whole;
    return true;
}

std::string replaceAll(std::string text, const std::string& from, const std::string& to)
{
    for (std::string::size_type at = text.find(from); at != std::string::npos;
         at = text.find(from, at + to.size()))
        text.replace(at, from.size(), to);
    return text;
}

} // namespace

void GameClient::startingGame()
{
    Impl& d = *m_impl;
    switchControllers(false);
    hideAreas(true);
    deleteMenus();
    replaceMainCamera();
    d.pageText.reset();
    d.pageText = std::make_unique<Text3D::TextRenderer>(d.font.get(), PAGE_COLUMNS, PAGE_ROWS);
    std::string text;
    if (!d.spurter || !d.spurter->get(text, CFG::get("STORY_START_RULE")))
        text = CFG::get("STORY_PAGE_MISSING");
    else
        text += goOnText();
    showPage(text);
}

void GameClient::startGame()
{
    GameStuff::newGame();
    beginLevel(0);
}

void GameClient::beginLevel(int level)
{
    Impl& d = *m_impl;
    World* world = getWorld();
    if (!world)
        return;
    deletePage();
    hideAreas(false);
    if (Input::InputController* game = getGameInputController()) {
        game->restPointerWhileMoving(PLAY_SETTLE_MS);
        // A pointer on its way along the bottom edge must not pause play.
        game->dwellOnlyAtRest();
    }
    setPlayBackground();
    raiseFieldOfView(*getConfig()->getFloatPtr(Game::OPTION_PLAY_FOV));
    if (getKeyboard())
        getKeyboard()->reset();
    setMouse(true);
    replaceMainCamera();
    world->stasis(false);
    world->genisis(CFG::get("LEVEL_FILE"));
    d.level = level;
    d.levelCleared = false;
    d.carrot.clear();
    GameStuff::setLevelCount(level);
    GameStuff::createSnowman(world);
    if (level == 0) {
        d.score = 0;
        if (glHUD* hud = dynamic_cast<glHUD*>(getHUD()))
            hud->setScore(0);
    }
    if (!placePlayer(*world))
        return;
    makeMapCamera();
    d.levelInput.reset();
    d.levelInput = std::make_unique<InputEventManager>();
    EVT::EventBus* bus = EVT::EventBus::instance();
    bus->addConsumer(EVT::EVENT_SNOWMAN_DOWN, this);
    for (int id = EVT::EVENT_SNOWMAN_MADE; id <= EVT::EVENT_ITEM_RELEASED; ++id)
        bus->addConsumer(id, this);
    // 0 would leave the smoothing as it was: off must be said with 2.
    EVT::Event_Effect smooth(EVT::EVENT_EFFECT);
    smooth.lineSmooth = *getConfig()->getBoolPtr(Game::OPTION_SMOOTH) ? 1 : 2;
    EVT::EventBus::instance()->raiseEvent(&smooth, false);
    if (getHUD())
        getHUD()->setOn(true);
    static const MathStuff::Vector3<float> l_killTextPos = point("KILL_TEXT_POS");
    world->addText(countText(level), l_killTextPos, 1.0f, 0.0f, Physics::ChipmunkItem::XYPart(), 0.0f);
    traceLevelBegun(level);
}

namespace {

// The ALL_ITEMS entries of the PLAYER kind: each one's item name and file.
std::vector<std::pair<std::string, std::string>> playerEntries()
{
    std::vector<std::string> records;
    Util::splitString(CFG::get("ALL_ITEMS"), "ITEM:", records, false);
    std::vector<std::pair<std::string, std::string>> entries;
    for (const std::string& record : records) {
        std::vector<std::string> words;
        Util::tokenizeStr(record, words, Util::BLANKS);
        if (words.size() == 3 && words[1] == "PLAYER")
            entries.emplace_back(words[0], words[2]);
    }
    return entries;
}

// Whether the level file places an item of one of the names.
bool levelPlacesOneOf(const std::string& levelFile,
                      const std::vector<std::pair<std::string, std::string>>& entries)
{
    // The level was read, and its damage named, as it began: this second
    // read says nothing.
    Physics::LevelFile level;
    {
        const Util::Report::Hush hush;
        level.load(levelFile);
    }
    for (const Physics::LevelFile::ItemInfo& item : level.getItemInfos())
        for (const auto& entry : entries)
            if (item.name == entry.first)
                return true;
    return false;
}

// Why a level holds no single PLAYER item. A level file that places none
// (cut short, or its ITEMS lost) is the damaged file; otherwise the item
// list or the item file left the item out. Each file is named once.
std::string playerSources(const std::string& levelFile)
{
    const std::vector<std::pair<std::string, std::string>> entries = playerEntries();
    if (!entries.empty() && !levelPlacesOneOf(levelFile, entries))
        return "the level file places no " + entries.front().first
             + " item (ITEMS); it may be damaged or cut short";
    std::vector<std::string> files;
    for (const auto& entry : entries)
        if (std::find(files.begin(), files.end(), entry.second) == files.end())
            files.push_back(entry.second);
    std::string text =
        "it comes from " + std::to_string(entries.size()) + " PLAYER entries in ALL_ITEMS (KWEP.cfg)";
    for (std::size_t i = 0; i < files.size() && i < 3; ++i)
        text += (i == 0 ? ", item file \"" : ", \"") + files[i] + "\"";
    return text + " (a damaged item file or list leaves it out)";
}

} // namespace

// The level must hold exactly one grab hand: without it nothing can be
// played. The game then ends through the normal shutdown with exit code 1.
bool GameClient::placePlayer(World& world)
{
    Impl& d = *m_impl;
    std::vector<unsigned long>& players = getPlayerIds();
    const int found = world.getItems("PLAYER", players);
    if (found != 1) {
        const std::string levelFile = CFG::get("LEVEL_FILE");
        Util::Report::fault(getProgramName(), "the level \"" + Format::printable(levelFile)
                                                  + "\" must hold exactly one PLAYER item but holds "
                                                  + std::to_string(found) + "; " + playerSources(levelFile));
        setExitCode(EXIT_FAILED);
        EVT::Event quit(EVT::EVENT_QUIT);
        EVT::EventBus::instance()->raiseEvent(&quit, false);
        return false;
    }
    Player* player = dynamic_cast<Player*>(world.findItem(players.front()));
    if (glHUD* hud = dynamic_cast<glHUD*>(getHUD()))
        hud->setWorld(&world);
    d.mainCamera->setTrackedItem(player);
    MathStuff::Orientation<float>& own = d.mainCamera->getCameraOrientation();
    own.position = point("CAMERA_XYZ");
    own.direction = point("CAMERA_FACE");
    own.up = point("CAMERA_UP");
    world.setCameraItem(d.mainCamera.get());
    if (player)
        player->setWorld(&world);
    return true;
}

bool GameClient::makeMapCamera()
{
    Impl& d = *m_impl;
    World* world = getWorld();
    if (!world || CFG::get("MAP_ON") != "YES")
        return false;
    std::vector<unsigned long> first;
    std::vector<unsigned long> second;
    world->getItems(CFG::get("MAP_ITEM1"), first);
    world->getItems(CFG::get("MAP_ITEM2"), second);
    Game::WorldItem* item1 = first.empty() ? nullptr : world->findItem(first.front());
    Game::WorldItem* item2 = second.empty() ? nullptr : world->findItem(second.front());
    if (!item1 || !item2)
        return false;
    dropMapCamera();
    d.mapCamera = std::make_unique<CarrotCamera>();
    d.mapCamera->setTrackedItems(item1, item2);
    MathStuff::Orientation<float> offset = d.mapCamera->getCameraOrientation();
    offset.position = point("MAP_CAMERA_XYZ");
    d.mapCamera->setOrientation(offset);
    world->addCamera(d.mapCamera.get());
    return true;
}

void GameClient::nextLevel()
{
    World* world = getWorld();
    deleteAndClearCamera();
    dropMapCamera();
    getPlayerIds().clear();
    if (getHUD())
        getHUD()->setOn(false);
    if (world) {
        world->stasis(false);
        world->apocalypse();
    }
    beginLevel(m_impl->level + 1);
}

void GameClient::pauseGame()
{
    World* world = getWorld();
    if (getHUD())
        getHUD()->setOn(false);
    if (world) {
        world->removeCamera(m_impl->mapCamera.get());
        world->stasis(true);
    }
    createMenus(true);
}

void GameClient::resumeGame()
{
    Impl& d = *m_impl;
    World* world = getWorld();
    switchControllers(false);
    deleteMenus();
    if (world) {
        world->setCameraItem(d.mainCamera.get());
        world->addCamera(d.mapCamera.get());
        world->stasis(false);
    }
    raiseFieldOfView(*getConfig()->getFloatPtr(Game::OPTION_PLAY_FOV));
    if (getHUD())
        getHUD()->setOn(true);
    if (getKeyboard())
        getKeyboard()->reset();
    setMouse(true);
    setPlayBackground();
}

void GameClient::endGame()
{
    leavePlay();
    setMouse(false);
    const Devices::Screen* screen = getScreen();
    if (getMouse() && screen)
        getMouse()->warpPosition(screen->getWidth() / 2, screen->getHeight() / 2);
    dropLevelParts();
    deletePage();
    if (getWorld())
        getWorld()->apocalypse();
    createMenus(false);
}

void GameClient::endingGame(const std::string& rule)
{
    Impl& d = *m_impl;
    leavePlay();
    dropLevelParts();
    if (getWorld())
        getWorld()->apocalypse();
    raiseFieldOfView(*getConfig()->getFloatPtr(Game::OPTION_MENU_FOV));
    switchControllers(false);
    hideAreas(true);
    replaceMainCamera();
    d.pageText.reset();
    d.pageText = std::make_unique<Text3D::TextRenderer>(d.font.get(), PAGE_COLUMNS, PAGE_ROWS);
    // Until it takes presses the page shows no way to leave it: how to leave
    // appears as it starts to listen (endPageListens).
    d.endPageWhole = endPageText(rule);
    const std::string goOn = goOnText();
    const std::size_t cut = d.endPageWhole.size() - goOn.size();
    const bool endsWithGoOn = !goOn.empty() && d.endPageWhole.size() > goOn.size()
                           && d.endPageWhole.compare(cut, goOn.size(), goOn) == 0;
    showPage(endsWithGoOn ? d.endPageWhole.substr(0, cut) : d.endPageWhole);
    traceEndPage(rule + CarrotRecord::suffix(d.carrot.outcome()));
}

void GameClient::endPageListens()
{
    Impl& d = *m_impl;
    if (!d.pageText)
        return;
    d.pageText->clear();
    showPage(d.endPageWhole);
    Util::TestHooks::announce("end page listens");
}

// The first steps of every way out of play: the HUD goes, the world runs
// again and the player items are deleted.
void GameClient::leavePlay()
{
    if (getHUD())
        getHUD()->setOn(false);
    World* world = getWorld();
    if (world)
        world->stasis(false);
    std::vector<unsigned long>& players = getPlayerIds();
    for (unsigned long id : players) {
        Game::WorldItem* item = world ? world->findItem(id) : nullptr;
        delete item;
    }
    players.clear();
}

// The level's own parts: the cameras and the level's input consumer.
void GameClient::dropLevelParts()
{
    if (getKeyboard())
        getKeyboard()->reset();
    deleteAndClearCamera();
    dropMapCamera();
    m_impl->levelInput.reset();
}

std::string GameClient::endPageText(const std::string& rule)
{
    Impl& d = *m_impl;
    if (d.score > d.highScore)
        d.highScore = d.score;
    std::string text = replaceAll(CFG::get("END_SCORE_FORMAT"), "[HIGH]", Util::numToStr(d.highScore, 10, 0));
    text = replaceAll(text, "[SCORE]", Util::numToStr(d.score, 10, 0));
    std::string ending;
    if (d.spurter && (expandFitting(ending, rule) || d.spurter->expand(ending, variantOf(rule), phraseVariant())))
        text += ending + goOnText();
    else
        text += CFG::get("END_GAME_TEXT");
    return text.empty() ? FALLBACK_END_TEXT : text;
}

// The variant of the rule for what the carrot did; false when it has none.
bool GameClient::expandFitting(std::string& out, const std::string& rule) const
{
    const Impl& d = *m_impl;
    const CarrotRecord::Outcome outcome = d.carrot.outcome();
    const CarrotRecord::Outcome broader = CarrotRecord::broader(outcome);
    return expandWhole(*d.spurter, out, rule + CarrotRecord::suffix(outcome), phraseVariant())
        || (broader != outcome
            && expandWhole(*d.spurter, out, rule + CarrotRecord::suffix(broader), phraseVariant()));
}

// The letter that picks the play profile's words in the phrase rules (its
// PHRASE_VARIANT); a blank, the keys and mouse, when it names none.
char GameClient::phraseVariant() const
{
    const InputConfig* profile = m_impl->gameProfile.get();
    const std::string letter = profile != nullptr ? profile->get("PHRASE_VARIANT") : std::string();
    return letter.size() == 1 ? letter[0] : ' ';
}

// A paragraph of its own below the page's text.
std::string GameClient::goOnText() const
{
    const Impl& d = *m_impl;
    const std::string rule = CFG::get("GO_ON_RULE");
    std::string words;
    if (!d.spurter || rule.empty() || !d.spurter->expand(words, variantOf(rule), phraseVariant()))
        return "";
    return "\n" + words;
}

std::string GameClient::countText(int level)
{
    static const int l_numLevels = decimal("NUM_LEVELS");
    return Util::numToStr(clampToInt(static_cast<long long>(l_numLevels) - level + 1), 10, 0)
         + CFG::get("KILL_TEXT");
}

// 36: the first fall of the level's snowman clears it; a second one (the
// snowman may fall again before the level ends) must not skip a level.
void GameClient::levelCleared()
{
    static const int l_numLevels = decimal("NUM_LEVELS");
    Impl& d = *m_impl;
    if (d.levelCleared)
        return;
    d.levelCleared = true;
    if (d.level < l_numLevels) {
        EVT::Event next(EVT::EVENT_NEXT_LEVEL);
        raiseQueued(next);
        return;
    }
    const int bonusPoints = clampToInt(static_cast<long long>(d.level) * decimal("WON_SCORE_BONUS"));
    EVT::Event_Score bonus(EVT::EVENT_SCORE, bonusPoints);
    raiseQueued(bonus);
    EVT::EventWithString won(EVT::EVENT_GAME_OVER, CFG::get("WON_GAME_RULE"));
    raiseQueued(won);
    EVT::Event_Sound song(EVT::EVENT_SOUND, "WIN_SONG", true, 0, 0);
    raiseQueued(song);
}

std::string GameClient::layoutPage(const std::string& text)
{
    int columns = decimal("STORY_PAGE_COLS");
    if (columns < 1)
        columns = DEFAULT_PAGE_COLS;
    Format::Pagitizer pager(Format::ALIGN_FULL, 0, static_cast<unsigned int>(columns));
    Format::Pagitizer::Pages pages;
    pager.format(text, pages);
    std::string laidOut = Format::capitaliseSentences(Format::asString(pages, ""));
    const std::string::size_type end = laidOut.find_last_not_of(Util::BLANKS);
    laidOut.erase(end == std::string::npos ? 0 : end + 1);
    return laidOut;
}

void GameClient::showPage(const std::string& text)
{
    if (m_impl->pageText)
        m_impl->pageText->display(point("STORY_PAGE_XYZ"), layoutPage(text).c_str());
}

void GameClient::createMenus(bool paused)
{
    Impl& d = *m_impl;
    *getConfig()->getULongPtr(Game::OPTION_CLEAR_COLOUR) = colour("MENU_BACKGROUND");
    setMouse(false);
    deleteMenus();
    d.menus = std::make_unique<ClientMenus>();
    d.menus->setChooseHandler(d.chooser.get());
    d.menus->setBandRenderer(d.areaRenderer.get());
    d.menus->setPressGuard(&d.pages.guard);
    if (d.menuProfile) {
        d.menus->setProfileFiles(d.menuProfile->get("MENU_INPUT_FILE"), d.menuProfile->get("TPAGE_INPUT_FILE"));
        d.menus->setHelpOpening(d.menuProfile->get("HELP_OPENS_ON"));
        d.menus->setMainPageNote(d.menuProfile->get("MAIN_PAGE_NOTE"));
        d.menus->setTextPageNote(d.menuProfile->get("TEXT_PAGE_NOTE"));
    }
    switchControllers(true);
    hideAreas(false);
    Menu::MenuController* controller = getMenuController();
    if (controller && d.menuProfile) {
        controller->setUseKeys(d.menuProfile->getUseKeys());
        controller->setWrapAround(d.menuProfile->getWrapAround());
    }
    d.menus->create(controller, d.font.get(), getMenuInputController(), getTPageInputController(),
                    CFG::get("MENUS_CONFIG_FILE"), paused);
    nameUnreadTexts();
    raiseFieldOfView(*getConfig()->getFloatPtr(Game::OPTION_MENU_FOV));
}

// The menus are made again each time they show: a text page whose file gave
// no text is named once a run.
void GameClient::nameUnreadTexts()
{
    Impl& d = *m_impl;
    for (const auto& unread : d.menus->unreadTexts()) {
        const std::string where = "The text file \"" + Format::printable(unread.file) + "\"";
        if (std::find(d.unreadTextsNamed.begin(), d.unreadTextsNamed.end(), where + unread.why)
            != d.unreadTextsNamed.end())
            continue;
        d.unreadTextsNamed.push_back(where + unread.why);
        Util::Report::warning(where, "the menu page \"" + Format::printable(unread.page) + "\" has no text",
                              unread.why);
    }
}

void GameClient::updateWorld(long ms)
{
    World* world = getWorld();
    if (!world)
        return;
    world->update(ms);
    traceCountdown(*world, ms);
    if (m_impl->carrot.inFlight())
        watchFlight(*world);
}

// How far the carrot got, against the snowman, in the plane of play. Nothing
// to note while either is gone.
void GameClient::watchFlight(World& world)
{
    float carrotX = 0.0f;
    float snowmanX = 0.0f;
    if (firstActorX<Carrot>(world, "VEG", carrotX) && firstActorX<Snowman>(world, "BOSS", snowmanX))
        m_impl->carrot.noteFlight(carrotX, snowmanX);
}

// A release, and where the hand's carrot hung when let go: before hanging
// straight down, the end page's advice says to let go later, not sooner.
void GameClient::noteLetGo()
{
    m_impl->carrot.note(EVT::EVENT_ITEM_RELEASED);
    World* world = getWorld();
    for (unsigned long id : getPlayerIds())
        if (const Player* hand = dynamic_cast<const Player*>(world ? world->findItem(id) : nullptr))
            m_impl->carrot.noteLetGoBehind(hand->letGoBehind());
}

void GameClient::setPlayBackground()
{
    *getConfig()->getULongPtr(Game::OPTION_CLEAR_COLOUR) = colour("GAME_BACKGROUND");
}

// The pointer as the profile in force wants it: the game profile's in play,
// the menu profile's in the menus.
void GameClient::setMouse(bool gameProfile)
{
    const InputConfig* profile = gameProfile ? m_impl->gameProfile.get() : m_impl->menuProfile.get();
    if (getMouse())
        getMouse()->setParams(profile && profile->isMouseOn(), *getConfig()->getBoolPtr(Game::OPTION_REVERSE_Y), 0,
                              0);
}

// The story and end pages leave the play profile at work but show none of
// its areas; the menus and play show them.
void GameClient::hideAreas(bool hidden)
{
    if (m_impl->areaRenderer)
        m_impl->areaRenderer->setHidden(hidden);
}

// An empty slot is left alone: its profile names no controller file.
void GameClient::switchControllers(bool menus)
{
    if (Input::InputController* game = getGameInputController())
        game->setActive(!menus);
    if (Input::InputController* menu = getMenuInputController())
        menu->setActive(menus);
}

void GameClient::replaceMainCamera()
{
    deleteAndClearCamera();
    m_impl->mainCamera = std::make_unique<Game::CameraItem>();
    if (getWorld())
        getWorld()->setCameraItem(m_impl->mainCamera.get());
}

void GameClient::deleteAndClearCamera() { m_impl->mainCamera.reset(); }

void GameClient::dropMapCamera()
{
    std::unique_ptr<CarrotCamera> camera = std::move(m_impl->mapCamera);
    if (camera && getWorld())
        getWorld()->removeCamera(camera.get());
}

// A menu profile chosen while the menus were shown takes effect once they are
// gone: they drive the controllers of slots 1 and 2, which a rebuild may
// delete or replace.
void GameClient::deleteMenus()
{
    m_impl->menus.reset();
    if (!m_impl->menuInputPending)
        return;
    m_impl->menuInputPending = false;
    createMenuInputControllers();
}

void GameClient::deletePage() { m_impl->pageText.reset(); }

// A level still standing at shutdown goes before the font its texts use. The
// HUD's texts are world items too: they go first, so the level's end does not
// delete them under the HUD.
void GameClient::dropLevel()
{
    if (getHUD())
        getHUD()->setOn(false);
    World* world = getWorld();
    if (world && world->getPhysicsWorld()) {
        dropLevelParts();
        world->apocalypse();
    }
}

} // namespace KWEP

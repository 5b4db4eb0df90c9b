#include "client/GameClient.h"

#include <algorithm>
#include <cstring>
#include <ctime>
#include <memory>
#include <vector>

#include "client/ClientFSM.h"
#include "client/ClientMenus.h"
#include "client/Config.h"
#include "client/GameClientImpl.h"
#include "client/I_MenuItemChosen.h"
#include "client/InputEventManager.h"
#include "client/ScoreLine.h"
#include "client/clientMain.h"
#include "core/CFG.h"
#include "core/Conversions.h"
#include "core/DamagedCopy.h"
#include "core/EventBus.h"
#include "core/EventIds.h"
#include "core/FileLimit.h"
#include "core/FileLock.h"
#include "core/FormatUtils.h"
#include "core/Event_ConfigChange.h"
#include "core/Event_Score.h"
#include "core/Report.h"
#include "core/Spurt.h"
#include "core/TextFile.h"
#include "input/InputController.h"
#include "input/Screen.h"
#include "input/rglScreenAreaRenderer.h"
#include "render/LoaderDMF.h"
#include "render/rglModelMaker.h"
#include "shell/Background.h"
#include "shell/CameraItem.h"
#include "shell/Font.h"
#include "shell/I_WindowApp.h"
#include "shell/OptionKey.h"
#include "shell/RandSimple.h"
#include "shell/TextRenderer.h"
#include "shell/I_SoundController.h"
#include "sound/SoundManager.h"
#include "world/CarrotCamera.h"
#include "world/GameStuff.h"
#include "world/World.h"
#include "world/glHUD.h"

namespace KWEP {

namespace {

// The high score of a first game, and of a file that does not hold one.
const int DEFAULT_HIGH_SCORE = 887395;
const char HIGH_SCORE_KEY[] = "HIGH_SCORE";
// The high-score file's own name: a file of that name is the game's,
// whatever it holds now.
const char SCORE_FILE_NAME[] = "KWEP_HIGHSCORE.cfg";
// No window has a longer side: the X protocol carries it in 16 bits.
const int MAX_WINDOW_SIDE = 65535;
// The phrases' seed on a fixed step.
const unsigned FIXED_PHRASE_SEED = 424242;

// A report's WHERE for the high-score file.
std::string scoreFileWhere(const std::string& fileName)
{
    return "The high-score file \"" + Format::printable(fileName) + "\"";
}

// Why a key the game needs reads as empty: a cycle or an over-long chain of
// references is named where it is; otherwise the main configuration lacks
// the key (cut short, mostly).
std::string missingKey(const std::string& key)
{
    const std::string why = CFG::whyEmpty(key);
    return why.empty() ? "the key " + key + " is missing from the configuration \"" + MAIN_CONFIG + "\"" : why;
}

// Splits one offset token into its glyph and number texts.
std::vector<std::string> offsetParts(const std::string& piece)
{
    std::vector<std::string> parts;
    if (piece[0] == ':') {
        // The colon glyph: ":" and the number after the second character.
        parts.push_back(":");
        if (piece.size() > 2)
            parts.push_back(piece.substr(2));
        return parts;
    }
    Util::splitString(piece, ":", parts, false);
    return parts;
}

// A reader's message can quote a damaged file's bytes; the terminal gets no
// more than a line's worth, control characters escaped.
std::string printable(std::string text)
{
    const std::size_t MAX_QUOTED = 120;
    if (text.size() > MAX_QUOTED)
        text = text.substr(0, MAX_QUOTED) + "...";
    return Format::printable(text);
}

// The high-score file as a configuration, all or nothing; quiet tells
// nothing of its damage, which the read of the high score itself tells.
void readScoreFile(CFG::Info& file, const std::string& fileName, bool quiet)
{
    file.setQuiet(quiet);
    if (!file.addConfig(fileName))
        file.reset();
}

// The text as a whole number in int range: true when it reads.
bool wholeInt(const std::string& text, int& number)
{
    const std::string::size_type digits = text.compare(0, 1, "-") == 0 ? 1 : 0;
    if (text.size() <= digits || text.find_first_not_of("0123456789", digits) != std::string::npos)
        return false;
    const int none = INT32_MIN;
    const int value = Util::strToNum<int>(text, 10, none);
    if (value == none)
        return false;
    number = value;
    return true;
}

// The file's HIGH_SCORE value, read as a whole number in int range: true
// when it reads. present tells whether the file has the key at all.
bool highScoreOf(const CFG::Info& file, bool& present, int& highScore)
{
    std::vector<std::string> keys;
    file.keys(keys);
    present = std::find(keys.begin(), keys.end(), HIGH_SCORE_KEY) != keys.end();
    return wholeInt(Util::trim(file.get(HIGH_SCORE_KEY), Util::BLANKS), highScore);
}

bool isBlank(const std::string& text) { return text.find_first_not_of(" \t\r\n") == std::string::npos; }

// What the high-score file was found to hold.
enum ScoreFound {
    NO_SCORE,  // no HIGH_SCORE line in any form the game reads
    BAD_SCORE, // a HIGH_SCORE that is no whole number in int range
    GAME_FORM, // "HIGH_SCORE == N", read as a configuration
    NEAR_FORM  // another form of the line, or UTF-16 text (see ScoreLine)
};

// The high score of the file's text (read from it, plain UTF-16 decoded):
// in the game's form, read as a configuration, or else in a near one, with
// form saying which ("UTF-16 text", the line as it stands). report tells the
// configuration reader's findings of a file in the game's form; value is
// the text of a HIGH_SCORE the game cannot keep.
ScoreFound findHighScore(const std::string& fileName, const std::string& text, bool utf16, bool report,
                         int& highScore, std::string& form, std::string& value)
{
    if (!utf16) {
        CFG::Info file(CFG::getDefaultOverrides());
        readScoreFile(file, fileName, true);
        bool present = false;
        if (highScoreOf(file, present, highScore)) {
            if (report) {
                CFG::Info reported(CFG::getDefaultOverrides());
                readScoreFile(reported, fileName, false);
            }
            return GAME_FORM;
        }
        value = file.get(HIGH_SCORE_KEY);
        if (present)
            return BAD_SCORE;
    }
    std::string line;
    if (!ScoreLine::find(text, line, value))
        return NO_SCORE;
    if (!wholeInt(value, highScore))
        return BAD_SCORE;
    form = utf16 ? "UTF-16 text" : std::string();
    if (!utf16 || line.compare(0, std::strlen(HIGH_SCORE_KEY), HIGH_SCORE_KEY) != 0
        || line.find("==") == std::string::npos)
        form += std::string(form.empty() ? "" : ", ") + "\"" + printable(line) + "\"";
    return NEAR_FORM;
}

// Why a file with no HIGH_SCORE the game can read is its own and damaged,
// not another file named by mistake: it holds nothing but NUL bytes, or no
// HIGH_SCORE line and the high-score file's name. "" when it is neither.
// utf16 tells that the text was decoded from plain UTF-16.
std::string scoreDamage(const std::string& fileName, const std::string& text, bool utf16)
{
    if (text.find_first_not_of(std::string(" \t\r\n\0", 5)) == std::string::npos)
        return "it holds nothing but NUL bytes, as a power cut while it is saved leaves a file: it is damaged";
    const std::size_t slash = fileName.find_last_of('/');
    const std::string base = slash == std::string::npos ? fileName : fileName.substr(slash + 1);
    if (base != SCORE_FILE_NAME)
        return std::string();
    return std::string(utf16 ? "it is UTF-16 text that holds" : "it holds")
         + " no HIGH_SCORE line, yet bears the high-score file's name: it is damaged";
}

// A file that is there and holds nothing but blanks.
bool blankFile(const std::string& fileName)
{
    std::string text;
    std::string why;
    bool utf16 = false;
    const Files::TextFile::Outcome outcome = Files::TextFile::read(fileName, text, "\n", why, utf16);
    return outcome == Files::TextFile::EMPTY || (outcome == Files::TextFile::READ && isBlank(text));
}

// A configuration that lacks the key names the key, not an empty file.
bool loadSplash(Game::Background& background)
{
    const std::string splash = CFG::get("SPLASH_SCREEN");
    if (!splash.empty())
        return background.load(splash);
    Util::Report::warning("The splash picture",
                          "is not named: " + missingKey("SPLASH_SCREEN") + "; none is drawn");
    return false;
}

// On the wall clock every start tells its own story. On a fixed step the
// words, and the letters that fly and bounce, come the same every run, so
// the same input replays the same game.
unsigned phraseSeed(const Game::I_WindowApp* window)
{
    if (window && window->fixedStep())
        return FIXED_PHRASE_SEED;
    return static_cast<unsigned>(std::time(nullptr));
}

// The largest width and height among the screen's sizes; {0, 0} for none.
std::pair<int, int> largestSize(const Menu::I_MenuItemChosen::Resolutions& sizes)
{
    std::pair<int, int> largest(0, 0);
    for (const std::pair<int, int>& size : sizes) {
        largest.first = std::max(largest.first, size.first);
        largest.second = std::max(largest.second, size.second);
    }
    return largest;
}

} // namespace

GameClient::Impl::Impl() = default;
GameClient::Impl::~Impl() = default;

GameClient::GameClient(int* argc, char** argv) : TheGame(argc, argv), m_impl(new Impl) {}

GameClient::~GameClient() { shutdownGame(); }

bool GameClient::initGame(int*, char**)
{
    Game::Background* background = getBackground();
    if (background && loadSplash(*background)) {
        background->render();
        if (getWindowApp())
            getWindowApp()->showWindow();
    }
    loadHighScore();
    if (!checkStartFiles() || !buildParts())
        return false;
    getClientConfig()->setSaveOnExit(true);
    m_impl->started = true;
    return true;
}

void GameClient::prepareDrawing()
{
    // The areas first: the world's pass puts the view back when it ends.
    if (m_impl->areaRenderer)
        m_impl->areaRenderer->prepareDrawing();
    if (World* world = getWorld())
        world->prepareDrawing();
}

// Every file the game cannot start without, in order; the first one missing
// stops it. A file named by keys the configuration lacks is reported by the
// missing key: the configuration is what is damaged, not a data file. The
// input profiles are not among them: the profile built into the game stands
// in for any that does not read.
bool GameClient::checkStartFiles()
{
    struct StartFile {
        std::string path;
        const char* what;
        std::vector<const char*> keys;
    };
    const std::string font = CFG::get("MODELS_DIR") + "/Font_" + CFG::get("FONT") + ".dmf";
    const StartFile files[] = {
        {CFG::get("MENUS_CONFIG_FILE"), "the menus file (MENUS_CONFIG_FILE)", {"MENUS_CONFIG_FILE"}},
        {font, "the font model (MODELS_DIR and FONT)", {"MODELS_DIR", "FONT"}},
        {CFG::get("LEVEL_FILE"), "the level file (LEVEL_FILE)", {"LEVEL_FILE"}},
    };
    for (const StartFile& file : files) {
        for (const char* key : file.keys)
            if (CFG::get(key).empty())
                return fail(std::string(file.what) + ": " + missingKey(key));
        const std::string why = Files::TextFile::whyUnusable(file.path);
        if (!why.empty())
            return fail(std::string(file.what) + " " + why);
    }
    return true;
}

bool GameClient::buildParts()
{
    Impl& d = *m_impl;
    makeSound();
    d.areaRenderer = std::make_unique<rglScreenAreaRenderer>(getScreen());
    if (!createMenuInputControllers() || !createGameInputControllers()) {
        setExitCode(EXIT_FAILED);
        return false;
    }
    World* world = new World();
    setWorld(world);
    glHUD* hud = new glHUD();
    setHUD(hud);
    setModelMaker(new RGL::rglModelMaker(CFG::get("MODELS_DIR").c_str(), ".dmf", new Model::LoaderDMF()));
    d.font = std::make_unique<Text3D::Font>(CFG::get("FONT"), readLetterOffsets(CFG::get("FONT_YADJ_FILE")));
    reportMissingLetters(*d.font);
    hud->setFont(d.font.get());
    world->setFont(d.font.get());
    d.chooser = std::make_unique<Menu::I_MenuItemChosen>();
    if (getWindowApp()) {
        Menu::I_MenuItemChosen::Resolutions sizes;
        getWindowApp()->getAllowedSizes(sizes);
        d.chooser->setResolutions(sizes);
        d.largestWindow = largestSize(sizes);
    }
    d.phraseRandom = std::make_unique<RNG::RandSimple>(phraseSeed(getWindowApp()));
    d.spurter = std::make_unique<Stuff::Spurt>(d.phraseRandom.get());
    std::string error;
    const std::string story = CFG::get("STORY_SPG");
    if (story.empty()) {
        Util::Report::warning("The phrase rules", "are not named: " + missingKey("STORY_SPG")
                                                      + "; the story and the bangs get their fixed texts");
        d.spurter.reset();
    } else if (!d.spurter->parse(story, error)) {
        Util::Report::warning("The phrase rules \"" + Format::printable(story) + "\" (STORY_SPG)",
                              "cannot be read; the story and the bangs get their fixed texts", printable(error));
        d.spurter.reset();
    } else if (Files::TextFile::endsCutShort(story)) {
        Util::Report::warning("The phrase rules \"" + Format::printable(story) + "\"", Files::TextFile::CUT_SHORT);
    }
    GameStuff::setSpurter(d.spurter.get());
    EVT::EventBus* bus = EVT::EventBus::instance();
    bus->addConsumer(EVT::EVENT_CONFIGCHANGE, this);
    bus->addConsumer(EVT::EVENT_SCORE, this);
    world->defineItems(CFG::get("ALL_ITEMS"));
    d.fsm = std::make_unique<ClientFSM>();
    d.fsm->create(this);
    return true;
}

// The sound manager opens the audio output, which may hold the start for
// seconds (a sound server that does not answer). While it opens, the frame
// loop runs, drawing the splash and answering the window, and the manager
// is made at the first update after the opening ended or was given up.
void GameClient::makeSound()
{
    Impl& d = *m_impl;
    Sound::I_SoundController* controller = getSoundController();
    const bool wasPending = d.soundPending;
    d.soundPending = controller && controller->opening();
    if (d.soundPending && !wasPending)
        EVT::EventBus::instance()->addConsumer(EVT::EVENT_UPDATE, this);
    if (d.soundPending)
        return;
    if (wasPending)
        EVT::EventBus::instance()->removeConsumer(EVT::EVENT_UPDATE, this);
    d.sound = std::make_unique<SoundManager>(controller, CFG::get("SOUNDS_CONFIG_FILE"));
}

bool GameClient::soundOpening() const { return m_impl->soundPending; }

// The menus and the level's texts are written in capitals and digits; a
// damaged font model that lost them draws menus without text.
void GameClient::reportMissingLetters(const Text3D::Font& font) const
{
    static const char l_needed[] = "ABCDEFGHIJKLMNOPQRSTUVWXYZ0123456789";
    const std::string missing = font.lacking(l_needed);
    if (missing.empty())
        return;
    const std::string file = CFG::get("MODELS_DIR") + "/Font_" + CFG::get("FONT") + ".dmf";
    Util::Report::warning(
        getProgramName(),
        "the font model \"" + Format::printable(file) + "\" lacks "
            + (missing.size() == sizeof(l_needed) - 1 ? "every letter" : "the letters " + missing)
            + "; text shows without them");
}

bool GameClient::fail(const std::string& what)
{
    Util::Report::fault(getProgramName(), "cannot start", what);
    setExitCode(EXIT_FAILED);
    return false;
}

void GameClient::shutdownGame()
{
    storeWindowSize();
    deleteParts();
    saveHighScore();
    m_impl->highScore = 0;
}

// The window system went away under the game, or a quit came while the
// window was being made: the run was the player's to end, and its options
// are saved even when the start had not yet come as far as allowing the
// shutdown's save. A start that failed keeps the file as it was.
void GameClient::saveFiles()
{
    storeWindowSize();
    saveHighScore();
    Config* config = getClientConfig();
    if (!config)
        return;
    if (isReady() && getExitCode() == EXIT_OK)
        config->setSaveOnExit(true);
    config->saveIfDue();
}

void GameClient::loadHighScore()
{
    Impl& d = *m_impl;
    const std::string fileName = CFG::get("SCORE_FILE");
    if (fileName.empty())
        Util::Report::warning("The high score", "is neither read nor saved: " + missingKey("SCORE_FILE"));
    std::string why;
    std::string damage;
    d.keepScoreFile = !scoreFileReads(fileName, why, damage);
    if (!damage.empty())
        d.keepScoreFile = !keepDamagedScoreFile(fileName, damage);
    else if (d.keepScoreFile)
        Util::Report::warning(scoreFileWhere(fileName), why + "; the game starts from the high score "
                                                            + std::to_string(DEFAULT_HIGH_SCORE)
                                                            + " and leaves the file as it is");
    else if (blankFile(fileName))
        Util::Report::warning(scoreFileWhere(fileName), "is empty; the game starts from the high score "
                                                            + std::to_string(DEFAULT_HIGH_SCORE)
                                                            + " and saves the high score there");
    d.highScore = DEFAULT_HIGH_SCORE;
    std::string form;
    if (!d.keepScoreFile && damage.empty() && highScoreIn(fileName, d.highScore, form) && !form.empty())
        Util::Report::warning(scoreFileWhere(fileName), "holds the high score " + std::to_string(d.highScore)
                                                            + " in another form than the game's (" + form
                                                            + "); it is read and saved back in the game's form (\""
                                                            + HIGH_SCORE_KEY + " == " + std::to_string(d.highScore)
                                                            + "\") at exit");
    d.highScoreRead = d.highScore;
}

// A damaged high-score file is saved over at exit, as it holds nothing more
// to lose than the copy kept of it beside it; with no copy, it is left as
// it is.
bool GameClient::keepDamagedScoreFile(const std::string& fileName, const std::string& damage)
{
    std::string why;
    const std::string copy = Files::DamagedCopy::keep(fileName, why);
    const std::string where = scoreFileWhere(fileName);
    const std::string starts = "the game starts from the high score " + std::to_string(DEFAULT_HIGH_SCORE);
    if (copy.empty())
        Util::Report::warning(where, starts + " and leaves the file as it is, as no copy of it can be kept",
                              damage + "; " + why);
    else
        Util::Report::warning(where,
                              starts + ", keeps a copy of the file as \"" + Format::printable(copy)
                                  + "\" and saves the high score over the file",
                              damage);
    return !copy.empty();
}

// A game that never started leaves the player's high-score file alone, as
// it leaves the options file.
void GameClient::saveHighScore()
{
    const Impl& d = *m_impl;
    if (d.highScore == 0 || !d.started)
        return;
    const std::string fileName = CFG::get("SCORE_FILE");
    if (fileName.empty()) {
        if (d.highScore > d.highScoreRead)
            Util::Report::fault("The new high score " + std::to_string(d.highScore),
                                "is not saved: " + missingKey("SCORE_FILE"));
        return;
    }
    std::string why;
    if (!d.keepScoreFile && keepHighestScore(fileName, d.highScore, why))
        return;
    if (d.highScore > d.highScoreRead)
        Util::Report::fault(scoreFileWhere(fileName),
                            "the new high score " + std::to_string(d.highScore) + " is not saved",
                            why.empty() ? "the file did not read at the start" : why);
}

// Another game in the same folder may have saved a higher score since this
// one read the file: the file is read again, and a high score on disk is
// never lowered. The read and the write are one step that another game
// saving at the same moment waits for.
bool GameClient::keepHighestScore(const std::string& fileName, int highScore, std::string& why)
{
    const Files::FileLock lock(fileName);
    if (!lock.why().empty())
        Util::Report::warning(scoreFileWhere(fileName),
                              lock.why() + "; it is saved without taking turns with other games");
    std::string damage;
    if (!scoreFileReads(fileName, why, damage))
        return false;
    // A damaged file was named at the start; it holds no high score to keep.
    // One in a near form is saved back in the game's form, never lower.
    int onDisk = 0;
    std::string form;
    const bool kept = damage.empty() && highScoreIn(fileName, onDisk, form);
    if (!kept || !form.empty() || onDisk < highScore)
        writeHighScore(fileName, kept ? std::max(onDisk, highScore) : highScore);
    return true;
}

// A minimised window reports a side of a pixel or less, and a window lost
// to another program may have reported a side no window can have: the
// options file keeps the size the player had instead.
// Another program may make the window larger than the screen; the next
// start would open it at the screen's size, and the size the player chose
// would be lost. Such a size is not kept.
void GameClient::storeWindowSize()
{
    const Devices::Screen* screen = getScreen();
    int* width = getConfig() ? getConfig()->getIntPtr(Game::OPTION_WINDOW_WIDTH) : nullptr;
    int* height = getConfig() ? getConfig()->getIntPtr(Game::OPTION_WINDOW_HEIGHT) : nullptr;
    const auto real = [](int side) { return side > 1 && side <= MAX_WINDOW_SIDE; };
    if (!screen || !width || !height || !real(screen->getWidth()) || !real(screen->getHeight()))
        return;
    const std::pair<int, int>& largest = m_impl->largestWindow;
    if (largest.first > 0 && (screen->getWidth() > largest.first || screen->getHeight() > largest.second))
        return;
    *width = screen->getWidth();
    *height = screen->getHeight();
}

// Each reset clears the pointer before the part goes, so a part's
// destructor that calls back into the client finds it gone. The order is
// that of the declarations in Impl, with the steps that must come between.
void GameClient::deleteParts()
{
    Impl& d = *m_impl;
    d.fsm.reset();
    // Menus taken down at shutdown rebuild no controllers.
    d.menuInputPending = false;
    deleteMenus();
    d.chooser.reset();
    // The level's texts and the HUD's are made of the font's letters.
    dropLevel();
    d.font.reset();
    d.sound.reset();
    d.pageText.reset();
    clearControllers(0);
    d.areaRenderer.reset();
    d.mainCamera.reset();
    // The world lets go of the map camera first.
    dropMapCamera();
    d.levelInput.reset();
    d.menuProfile.reset();
    d.gameProfile.reset();
    // The world's actors stop using the phrase rules before they go.
    if (d.spurter)
        GameStuff::setSpurter(nullptr);
    d.spurter.reset();
    d.phraseRandom.reset();
}

void GameClient::handleEvent(EVT::I_Event* event)
{
    if (!event)
        return;
    switch (event->getEventID()) {
    case EVT::EVENT_SCORE: {
        const EVT::Event_Score* score = EVT::eventCast<EVT::Event_Score>(event);
        if (!score)
            return;
        m_impl->score = clampToInt(static_cast<long long>(m_impl->score) + score->points);
        if (glHUD* hud = dynamic_cast<glHUD*>(getHUD()))
            hud->setScore(m_impl->score);
        return;
    }
    case EVT::EVENT_CONFIGCHANGE: {
        const EVT::Event_ConfigChange* change = EVT::eventCast<EVT::Event_ConfigChange>(event);
        if (change && change->key == Game::OPTION_MENU_PROFILE && m_impl->menus)
            m_impl->menuInputPending = true;
        else if (change && change->key == Game::OPTION_MENU_PROFILE)
            createMenuInputControllers();
        else if (change && change->key == Game::OPTION_GAME_PROFILE)
            createGameInputControllers();
        return;
    }
    case EVT::EVENT_UPDATE:
        if (m_impl->soundPending)
            makeSound();
        return;
    case EVT::EVENT_SNOWMAN_DOWN:
        levelCleared();
        return;
    case EVT::EVENT_ITEM_RELEASED:
        noteLetGo();
        return;
    default:
        m_impl->carrot.note(event->getEventID());
        return;
    }
}

int GameClient::getScore() const { return m_impl->score; }
int GameClient::getHighScore() const { return m_impl->highScore; }
ClientFSM* GameClient::getStateMachine() const { return m_impl->fsm.get(); }
PageState& GameClient::getPageState() const { return m_impl->pages; }

void GameClient::setLevel(int level)
{
    m_impl->level = level;
    m_impl->levelCleared = false;
    m_impl->carrot.clear();
}
void GameClient::setSpurter(Stuff::Spurt* spurter)
{
    if (m_impl->spurter)
        GameStuff::setSpurter(nullptr);
    m_impl->spurter.reset(spurter);
}

void GameClient::setGameProfile(InputConfig* profile) { m_impl->gameProfile.reset(profile); }
void GameClient::setScore(int score) { m_impl->score = score; }
void GameClient::setHighScore(int highScore) { m_impl->highScore = highScore; }
void GameClient::setStarted() { m_impl->started = true; }

int GameClient::readHighScore(const std::string& fileName)
{
    int highScore = DEFAULT_HIGH_SCORE;
    // A damaged value counts as none, so the player gets the start value back.
    return highScoreIn(fileName, highScore) ? highScore : DEFAULT_HIGH_SCORE;
}

bool GameClient::highScoreIn(const std::string& fileName, int& highScore)
{
    std::string form;
    return highScoreIn(fileName, highScore, form);
}

bool GameClient::highScoreIn(const std::string& fileName, int& highScore, std::string& form)
{
    std::string text;
    std::string why;
    bool utf16 = false;
    if (Files::TextFile::read(fileName, text, "\n", why, utf16) != Files::TextFile::READ)
        return false;
    std::string value;
    int found = 0;
    const ScoreFound outcome = findHighScore(fileName, text, utf16, true, found, form, value);
    if (outcome != GAME_FORM && outcome != NEAR_FORM)
        return false;
    highScore = found;
    return true;
}

bool GameClient::scoreFileReads(const std::string& fileName, std::string& why)
{
    std::string damage;
    return scoreFileReads(fileName, why, damage);
}

bool GameClient::scoreFileReads(const std::string& fileName, std::string& why, std::string& damage)
{
    const Files::FileLimit::Verdict verdict = Files::FileLimit::check(fileName);
    why = Files::FileLimit::reason(verdict);
    if (!why.empty())
        return false;
    std::string text;
    std::string error;
    bool utf16 = false;
    const Files::TextFile::Outcome outcome = Files::TextFile::read(fileName, text, "\n", error, utf16);
    if (outcome == Files::TextFile::UNREADABLE || outcome == Files::TextFile::REFUSED) {
        why = "cannot be read (" + (error.empty() ? "refused" : error) + ")";
        return false;
    }
    if (outcome != Files::TextFile::READ || isBlank(text))
        return true;
    int highScore = 0;
    std::string form;
    std::string value;
    switch (findHighScore(fileName, text, utf16, false, highScore, form, value)) {
    case GAME_FORM:
    case NEAR_FORM:
        return true;
    case BAD_SCORE:
        why = "holds a HIGH_SCORE that is no whole number the game can keep (\"" + printable(value) + "\")";
        return false;
    default:
        damage = scoreDamage(fileName, text, utf16);
        why = damage.empty() ? "holds no HIGH_SCORE line: it is no high-score file" : std::string();
        return !damage.empty();
    }
}

bool GameClient::writeHighScore(const std::string& fileName, int highScore)
{
    const std::string line = std::string(HIGH_SCORE_KEY) + " == " + Util::numToStr(highScore, 10, 0);
    std::string why;
    if (Files::TextFile::save(fileName, line, why))
        return true;
    Util::Report::fault(scoreFileWhere(fileName), "the high score could not be written", why);
    return false;
}

GameClient::Offsets GameClient::readLetterOffsets(const std::string& fileName)
{
    std::string text;
    if (fileName.empty() || !Files::TextFile::load(fileName, text, " ")) {
        Util::Report::warning("The letter offsets \"" + Format::printable(fileName) + "\" (FONT_YADJ_FILE)",
                              "are missing or empty; every letter stands on the line");
        return Offsets();
    }
    std::size_t skipped = 0;
    const Offsets offsets = parseLetterOffsets(text, &skipped);
    if (skipped > 0)
        Util::Report::warning("The letter offsets \"" + Format::printable(fileName) + "\"",
                              "hold " + std::to_string(skipped)
                                  + " pieces that are not a glyph, a colon and a number; they are ignored");
    if (Files::TextFile::endsCutShort(fileName))
        Util::Report::warning("The letter offsets \"" + Format::printable(fileName) + "\"",
                              Files::TextFile::CUT_SHORT);
    return offsets;
}

GameClient::Offsets GameClient::parseLetterOffsets(const std::string& text, std::size_t* skipped)
{
    Offsets offsets;
    std::vector<std::string> pieces;
    Util::splitString(text, " ", pieces, false);
    for (const std::string& raw : pieces) {
        const std::string::size_type start = raw.find_first_not_of(Util::BLANKS);
        if (start == std::string::npos)
            continue;
        const std::vector<std::string> parts = offsetParts(raw.substr(start));
        if (parts.size() == 2)
            offsets.push_back(std::make_pair(parts[0], Util::strToNum<float>(parts[1], 10, 0.0f)));
        else if (skipped != nullptr)
            ++*skipped;
    }
    return offsets;
}

} // namespace KWEP

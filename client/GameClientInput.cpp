#include "client/GameClient.h"

#include <memory>
#include <set>
#include <utility>

#include "client/GameClientImpl.h"
#include "core/CFG.h"
#include "core/Conversions.h"
#include "core/DataKeys.h"
#include "core/EventIds.h"
#include "core/FormatUtils.h"
#include "core/Report.h"
#include "core/TextFile.h"
#include "input/CreateSicFiles.h"
#include "input/InputController.h"
#include "input/ScreenArea.h"
#include "input/Switch.h"
#include "input/TriggerId.h"
#include "input/rglScreenAreaRenderer.h"
#include "menu/MenuController.h"
#include "shell/I_Config.h"
#include "shell/OptionKey.h"

namespace KWEP {

namespace {

const unsigned MENU_SLOT = 1;
const unsigned TPAGE_SLOT = 2;
const unsigned GAME_SLOT = 3;

// YES or NO; a missing key is NO. Any other value is NO as well, and named,
// since the player meant something by it.
bool isYes(const CFG::Info& info, const char* key, const std::string& profile)
{
    const std::string value = info.get(key);
    if (value != "YES" && value != "NO" && !value.empty())
        Util::Report::warning("The input profile \"" + Format::printable(profile) + "\"",
                              std::string(key) + " reads \"" + Format::printable(value)
                                  + "\", which is neither YES nor NO; it is taken as NO");
    return value == "YES";
}

std::vector<std::string> fileList(const std::string& text)
{
    std::vector<std::string> pieces;
    Util::splitString(text, ",", pieces, false);
    for (std::string& piece : pieces)
        piece = Util::trim(piece, Util::BLANKS);
    return pieces;
}

// The actions a switch raises.
std::vector<const Input::ActionId*> actionsOf(const Input::Switch& sw)
{
    return {&sw.getPressActionId(), &sw.getReleaseActionId(), &sw.getHoldPressActionId(),
            &sw.getHoldReleaseActionId()};
}

// The areas whose switches can ever work. Every area the pointer can enter
// when the controller follows the pointer; without it, only the area a
// controller starts in (ANYWHERE) and those its switches there lead to by
// name.
std::set<std::string> reachableAreas(const Input::InputController& controller, bool pointerMoves)
{
    std::set<std::string> named;
    for (const Input::ScreenArea* area : controller.getAreas())
        named.insert(area->getName());
    std::set<std::string> reached;
    for (const std::string& name : named)
        if (pointerMoves || name == "ANYWHERE")
            reached.insert(name);
    for (bool grew = true; grew;) {
        grew = false;
        for (unsigned int n = 1; controller.getSwitch(n); ++n) {
            const Input::Switch& sw = *controller.getSwitch(n);
            const Input::ScreenArea* area = controller.getArea(static_cast<unsigned int>(sw.getTriggerAreaId()));
            if (!area || !reached.count(area->getName()) || sw.getTriggerId().getType() == Input::TriggerId::MOUSE)
                continue;
            for (const Input::ActionId* action : actionsOf(sw))
                if (action->getId() == EVT::EVENT_GOTO_AREA && named.count(action->getString()))
                    grew = reached.insert(action->getString()).second || grew;
        }
    }
    return reached;
}

// The actions the switches of the controller that can ever work raise: those
// in an area the player can reach (see reachableAreas), from a trigger the
// controller heeds (mouse switches are not heeded with the mouse off).
std::set<int> reachableActions(const Input::InputController* controller, bool mouseOn, bool pointerMoves)
{
    std::set<int> raised;
    if (!controller)
        return raised;
    const std::set<std::string> reached = reachableAreas(*controller, pointerMoves);
    for (unsigned int n = 1; controller->getSwitch(n); ++n) {
        const Input::Switch& sw = *controller->getSwitch(n);
        const Input::ScreenArea* area = controller->getArea(static_cast<unsigned int>(sw.getTriggerAreaId()));
        if (!area || !reached.count(area->getName()))
            continue;
        if (!mouseOn && sw.getTriggerId().getType() == Input::TriggerId::MOUSE)
            continue;
        for (const Input::ActionId* action : actionsOf(sw))
            raised.insert(action->getId());
    }
    return raised;
}

// True when one of the actions does more than move between areas.
bool doesMore(const std::set<int>& actions)
{
    for (int action : actions)
        if (action != 0 && action != EVT::EVENT_GOTO_AREA)
            return true;
    return false;
}

// The menus answer only the menu actions: a player must be able to move
// the band and to choose the line it is on.
bool answersMenus(const std::set<int>& actions)
{
    return actions.count(EVT::EVENT_MENU_SELECT)
        && (actions.count(EVT::EVENT_MENU_DOWN) || actions.count(EVT::EVENT_MENU_UP));
}

// Names a profile the generators build in memory rather than a file.
const std::string BUILT_IN_FILE = "built-in:";

// The keys of the standard profile of the slot as the game ships them, for
// when that file gives no input that acts.
std::vector<std::pair<std::string, std::string>> builtInProfile(int key)
{
    if (key == Game::OPTION_MENU_PROFILE)
        return {{"MOUSE_ON", "YES"},
                {"MENUS_USE_KEYS", "YES"},
                {"MENUS_WRAP_AROUND", "YES"},
                {"MENU_INPUT_FILE", BUILT_IN_FILE + "KWEP_MENUS_STANDARD.sic"},
                {"TPAGE_INPUT_FILE", BUILT_IN_FILE + "KWEP_MENUS_TPAGE_STANDARD.sic"}};
    return {{"MOUSE_ON", "YES"}, {"GAME_INPUT_FILE", BUILT_IN_FILE + "KWEP_GAME_STANDARD.sic"}};
}

// The profile the game ships for the slot, in the configuration's folder.
std::string standardProfile(int key)
{
    return CFG::get("CONFIG_DIR")
         + (key == Game::OPTION_MENU_PROFILE ? "Input/KWEP_MENU_INPUT_STANDARD.cfg"
                                             : "Input/KWEP_GAME_INPUT_STANDARD.cfg");
}

} // namespace

GameClient::InputConfig::InputConfig(const std::string& fileName)
    : CFG::Info(fileName, CFG::getDefaultOverrides()), m_fileName(fileName)
{
    CFG::DataKeys::check(CFG::DataKeys::INPUT_PROFILE, *this, fileName);
    readKeys();
}

GameClient::InputConfig::InputConfig(const std::string& name,
                                     const std::vector<std::pair<std::string, std::string>>& keys)
    : CFG::Info(CFG::getDefaultOverrides()), m_fileName(name)
{
    for (const auto& key : keys)
        add(key.first, key.second);
    readKeys();
}

void GameClient::InputConfig::readKeys()
{
    m_mouseOn = isYes(*this, "MOUSE_ON", m_fileName);
    m_useKeys = isYes(*this, "MENUS_USE_KEYS", m_fileName);
    m_wrapAround = isYes(*this, "MENUS_WRAP_AROUND", m_fileName);
    m_powerSelectWrapAround = isYes(*this, "POWER_SELECT_WRAP_AROUND", m_fileName);
    m_powerFile = get("POWER_CONFIG_FILE");
    m_busFile = get("BUS_CONFIG_FILE");
    m_otherFiles = fileList(get("OTHER_INPUT_FILES"));
}

std::string GameClient::setInputController(unsigned index, const std::string& file, const std::string& key)
{
    Impl& d = *m_impl;
    if (d.controllers.size() <= index)
        d.controllers.resize(index + 1);
    std::unique_ptr<Input::InputController>& slot = d.controllers[index];
    if (file.empty()) {
        slot.reset();
        return std::string();
    }
    if (!slot)
        slot = std::make_unique<Input::InputController>(static_cast<int>(index), d.areaRenderer.get());
    const bool builtIn = file.compare(0, BUILT_IN_FILE.size(), BUILT_IN_FILE) == 0;
    std::string why;
    if (!builtIn)
        why = CreateSicFiles::whyNotRead(*slot, file);
    else if (!CreateSicFiles::readBuiltIn(*slot, file.substr(BUILT_IN_FILE.size())))
        why = "\"" + Format::printable(file) + "\" is no profile built into the game";
    return why.empty() || key.empty() ? why : "its " + key + " " + why;
}

std::string GameClient::addOtherInputs(const std::vector<std::string>& files, const std::string& key)
{
    for (const std::string& file : files) {
        const std::string why =
            setInputController(static_cast<unsigned>(m_impl->controllers.size() + 1), file, key);
        if (!why.empty())
            return why;
    }
    return std::string();
}

// Replaces the profile by the one the source gives; says why not, after
// the profile's name, when its file does not read.
std::string GameClient::loadProfile(std::unique_ptr<InputConfig>& profile, int key, ProfileSource source)
{
    profile.reset();
    if (source == BUILT_IN) {
        profile = std::make_unique<InputConfig>("the profile built into the game", builtInProfile(key));
        return std::string();
    }
    const std::string file = source == STANDARD ? standardProfile(key) : profileInUse(key);
    if (source == CHOSEN && file != chosenProfile(key))
        Util::Report::warning(getProgramName(),
                              std::string("the ") + (key == Game::OPTION_MENU_PROFILE ? "menu" : "game")
                                  + " input profile " + Files::TextFile::whyUnusable(chosenProfile(key))
                                  + "; the standard profile is used instead");
    profile = std::make_unique<InputConfig>(file);
    const std::string why = Files::TextFile::whyUnusable(file);
    const std::string quoted = "\"" + Format::printable(file) + "\" ";
    return why.compare(0, quoted.size(), quoted) == 0 ? why.substr(quoted.size()) : why;
}

std::string GameClient::chosenProfile(int key) const
{
    const std::string* name = getConfig() ? getConfig()->getStringPtr(key) : nullptr;
    return name ? *name : std::string();
}

// A chosen profile that is gone (a file moved, a folder renamed) leaves the
// player's choice in the options, for when it comes back; the standard
// profile plays this run.
std::string GameClient::profileInUse(int key) const
{
    const std::string chosen = chosenProfile(key);
    return Files::TextFile::whyUnusable(chosen).empty() ? chosen : standardProfile(key);
}

// A profile that does not read (its file or a controller file it names
// missing, empty or damaged), or that leaves the player no way to act
// (lines lost, a misspelt key, a value that is no YES), is named and
// replaced, for this run only, by the standard profile, and that one, when
// it fails as well, by the profile built into the game; the option keeps
// the player's choice.
GameClient::ProfileSource GameClient::fallBack(const InputConfig& profile, int key, const char* what,
                                               const std::string& problem)
{
    const bool standard = profile.getFileName() == standardProfile(key);
    Util::Report::warning(getProgramName(),
                          std::string("the ") + (standard ? "standard " : "") + what + " input profile \""
                              + Format::printable(profile.getFileName()) + "\" " + problem + "; "
                              + (standard ? "the profile built into the game" : "the standard profile")
                              + " is used instead");
    return standard ? BUILT_IN : STANDARD;
}

// Each round moves on to a later source, so the loop ends; the built-in
// profile always reads.
bool GameClient::createInputs(const ProfileKind& kind)
{
    for (ProfileSource source = CHOSEN;;) {
        const std::string why = (this->*kind.create)(source);
        if (source == BUILT_IN)
            return why.empty();
        if (why.empty() && (this->*kind.acts)())
            return true;
        source = fallBack(*(m_impl.get()->*kind.profile), kind.key, kind.what,
                          why.empty() ? "gives no input that acts" : why);
    }
}

bool GameClient::createMenuInputControllers()
{
    return createInputs({Game::OPTION_MENU_PROFILE, "menu", &Impl::menuProfile, &GameClient::createMenuInputs,
                         &GameClient::menuInputsAct});
}

bool GameClient::menuInputsAct() const
{
    const Impl& d = *m_impl;
    // With the mouse off the menu controllers never see the pointer; with
    // the keys off the menus hear only what the menu controller's switches
    // raise, and a text page (HOW TO PLAY) only the text-page controller's,
    // which must let the player leave it.
    const bool mouseOn = d.menuProfile->isMouseOn();
    return d.menuProfile->getUseKeys()
        || (answersMenus(reachableActions(getMenuInputController(), mouseOn, mouseOn))
            && answersMenus(reachableActions(getTPageInputController(), mouseOn, mouseOn)));
}

std::string GameClient::createMenuInputs(ProfileSource source)
{
    Impl& d = *m_impl;
    std::string why = loadProfile(d.menuProfile, Game::OPTION_MENU_PROFILE, source);
    if (!why.empty())
        return why;
    why = setInputController(MENU_SLOT, d.menuProfile->get("MENU_INPUT_FILE"), "MENU_INPUT_FILE");
    if (why.empty())
        why = setInputController(TPAGE_SLOT, d.menuProfile->get("TPAGE_INPUT_FILE"), "TPAGE_INPUT_FILE");
    if (!why.empty())
        return "does not read: " + why;
    if (!d.menuProfile->isMouseOn()) {
        for (unsigned slot : {MENU_SLOT, TPAGE_SLOT})
            if (Input::InputController* controller = getInputController(slot))
                controller->setIgnoreTriggerType(Input::TriggerId::MOUSE);
    }
    if (Menu::MenuController* menus = getMenuController()) {
        menus->setUseKeys(d.menuProfile->getUseKeys());
        menus->setWrapAround(d.menuProfile->getWrapAround());
    }
    return std::string();
}

// The extra controllers belong to the profile that listed them: a new game
// profile brings its own.
bool GameClient::createGameInputControllers()
{
    return createInputs({Game::OPTION_GAME_PROFILE, "game", &Impl::gameProfile, &GameClient::createGameInputs,
                         &GameClient::gameInputsAct});
}

bool GameClient::gameInputsAct() const
{
    const Impl& d = *m_impl;
    for (std::size_t slot = GAME_SLOT; slot < d.controllers.size(); ++slot)
        if (doesMore(reachableActions(d.controllers[slot].get(), d.gameProfile->isMouseOn(), true)))
            return true;
    return false;
}

std::string GameClient::createGameInputs(ProfileSource source)
{
    Impl& d = *m_impl;
    clearControllers(GAME_SLOT + 1);
    std::string why = loadProfile(d.gameProfile, Game::OPTION_GAME_PROFILE, source);
    if (!why.empty())
        return why;
    why = setInputController(GAME_SLOT, d.gameProfile->get("GAME_INPUT_FILE"), "GAME_INPUT_FILE");
    if (why.empty())
        why = addOtherInputs(d.gameProfile->getOtherInputFiles(), "OTHER_INPUT_FILES");
    return why.empty() ? why : "does not read: " + why;
}

void GameClient::clearControllers(std::size_t from)
{
    // Each slot leaves the list before its controller goes.
    std::vector<std::unique_ptr<Input::InputController>>& controllers = m_impl->controllers;
    while (controllers.size() > from) {
        const std::unique_ptr<Input::InputController> doomed = std::move(controllers.back());
        controllers.pop_back();
    }
}

Input::InputController* GameClient::getInputController(unsigned index) const
{
    return index < m_impl->controllers.size() ? m_impl->controllers[index].get() : nullptr;
}

Input::InputController* GameClient::getMenuInputController() const { return getInputController(MENU_SLOT); }
Input::InputController* GameClient::getTPageInputController() const { return getInputController(TPAGE_SLOT); }
Input::InputController* GameClient::getGameInputController() const { return getInputController(GAME_SLOT); }
std::size_t GameClient::getInputSlotCount() const { return m_impl->controllers.size(); }

} // namespace KWEP

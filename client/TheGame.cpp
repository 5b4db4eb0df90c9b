/*
 * Builds the game root from the options and records how the program must end. The instance is
 * published through g_pInstance only after the options are accepted, and cleared only by that same
 * object.
 */
#include "client/TheGame.h"

#include "client/Config.h"
#include "core/Debug.h"
#include "core/Report.h"
#include "shell/OptionKey.h"
#include "world/World.h"

namespace KWEP {

TheGame* g_pInstance = nullptr;

struct TheGame::Impl {
    bool ready = false;
    int exitCode = EXIT_OK;
    std::string programName = "frelmory";
    std::vector<unsigned long> playerIds;
};

TheGame::TheGame(int* argc, char** argv) : m_impl(new Impl)
{
    if (argc && *argc > 0 && argv && argv[0] && argv[0][0] != '\0')
        m_impl->programName = argv[0];
    // The game root owns the options from here on.
    Config* config = new Config();
    setConfig(config);
    // After "--help" the exit code stays EXIT_OK and no fault is printed, while any other failure
    // reports and sets EXIT_INVALID.
    if (!config->initialise(argc, argv)) {
        if (!config->helpShown()) {
            Util::Report::fault(m_impl->programName, "COMMAND LINE NOT VALID");
            Util::Report::fault(m_impl->programName, config->failure());
            m_impl->exitCode = EXIT_INVALID;
        }
        return;
    }
    const int* flags = config->getIntPtr(Game::OPTION_DEBUG_FLAGS);
    if (flags)
        Util::Debug::setFlags(*flags);
    m_impl->ready = true;
    // A root whose options failed never becomes the instance.
    g_pInstance = this;
}

TheGame::~TheGame()
{
    // A second root that never registered leaves the registered one in place.
    if (g_pInstance == this)
        g_pInstance = nullptr;
}

TheGame* TheGame::instance() { return g_pInstance; }

// Null also when the shell's world is not a World.
World* TheGame::getWorld() const { return dynamic_cast<World*>(Game::I_Game::getWorld()); }

Config* TheGame::getClientConfig() const { return dynamic_cast<Config*>(getConfig()); }

bool TheGame::isReady() const { return m_impl->ready; }

int TheGame::getExitCode() const { return m_impl->exitCode; }

void TheGame::setExitCode(int code)
{
    // Only the first failure sticks: setExitCode(1) followed by setExitCode(2) leaves 1.
    if (m_impl->exitCode == EXIT_OK)
        m_impl->exitCode = code;
}

const std::string& TheGame::getProgramName() const { return m_impl->programName; }

std::vector<unsigned long>& TheGame::getPlayerIds() { return m_impl->playerIds; }

} // namespace KWEP

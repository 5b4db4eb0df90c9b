/*
 * Builds the game's option defaults and parses its command line in two passes. The constructor
 * fills the defaults, partly from the configuration store. initialise runs a table holding only
 * "--optfile", then loadOptFile, then the game's flag table over what is left. runTable clears the
 * previous parse's failure notes before each parse. failed and failedNumber record a failure,
 * which failure() later turns into a message. The destructor writes the options file only when the
 * save on exit is on and the file is not kept.
 */
#include "client/Config.h"

#include "client/ConfigImpl.h"
#include "client/OptionText.h"

#include "core/CFG.h"
#include "core/Conversions.h"
#include "core/Report.h"
#include "shell/OptionKey.h"

#include <algorithm>
#include <cmath>
#include <vector>

namespace KWEP {

namespace {

// Relative paths: the constructor puts the CONFIG_DIR value in front of them.
const char* const MENU_PROFILE = "Input/KWEP_MENU_INPUT_STANDARD.cfg";
const char* const GAME_PROFILE = "Input/KWEP_GAME_INPUT_STANDARD.cfg";
const float DEFAULT_FOV = 33.0f;
// The shell's planes, kept when the configuration gives no usable one: a
// near plane of 0 would leave the perspective without depth resolution.
const float DEFAULT_NEAR = 1.0f;
const float DEFAULT_FAR = 50000.0f;
const unsigned long DEFAULT_BACKGROUND = 0xFFFFFFFFul;

// Reads the key as a decimal number. Anything not finite or not above zero gives the fallback, so
// a MIN_Z of "0" or "-5" still yields DEFAULT_NEAR (1.0).
float planeFromConfig(const char* key, float fallback)
{
    const float value = Util::strToNum<float>(CFG::get(key), 10, fallback);
    return (std::isfinite(value) && value > 0.0f) ? value : fallback;
}

} // namespace

Config::Config() : m_impl(new Impl)
{
    const std::string configDir = CFG::get("CONFIG_DIR");
    *getStringPtr(Game::OPTION_OPTIONS_FILE) = OPTIONS_FILE_NAME;
    *getStringPtr(Game::OPTION_MENU_PROFILE) = configDir + MENU_PROFILE;
    *getStringPtr(Game::OPTION_GAME_PROFILE) = configDir + GAME_PROFILE;
    *getFloatPtr(Game::OPTION_MENU_FOV) = DEFAULT_FOV;
    *getFloatPtr(Game::OPTION_PLAY_FOV) = DEFAULT_FOV;
    *getFloatPtr(Game::OPTION_NEAR_PLANE) = planeFromConfig("MIN_Z", DEFAULT_NEAR);
    *getFloatPtr(Game::OPTION_FAR_PLANE) = planeFromConfig("MAX_Z", DEFAULT_FAR);
    *getULongPtr(Game::OPTION_CLEAR_COLOUR) =
        Util::strToNum<unsigned long>(CFG::get("MENU_BACKGROUND"), 16, DEFAULT_BACKGROUND);
    // These three options live in the Impl rather than in the shell's own storage.
    addFloatPtr(Game::OPTION_SENSITIVITY, &m_impl->sensitivity);
    addFloatPtr(Game::OPTION_TILT, &m_impl->tilt);
    addBoolPtr(Game::OPTION_SMOOTH, &m_impl->smooth);
}

Config::~Config() { saveIfDue(); }

void Config::saveIfDue()
{
    if (m_impl->saveOnExit && !m_impl->keepFile)
        saveOptFile();
}

// Both passes work on a copy of the line, so that a failure in the second
// leaves the caller's line whole, as one in the first does.
bool Config::initialise(int* argc, char** argv)
{
    static const Parser::Flag l_optFileTable[] = {
        {OPTFILE_OPT, &Config::optFileOptFn},
        {nullptr, nullptr},
    };
    // A null argc or argv is parsed as an empty line. The copy ends with a null entry, as main's
    // argv does, so the parser sees the line's end.
    int count = (argc && argv) ? *argc : 0;
    std::vector<char*> line(argv, argv + count);
    line.push_back(nullptr);
    // This pass knows only "--optfile". The file it names is therefore loaded before any game flag
    // applies, and flags given on the line win over the file's entries.
    int result = runTable(l_optFileTable, &count, line.data());
    warnValueLeftOut();
    if (result == RESULT_OK) {
        loadOptFile();
        result = parseGameOpts(&count, line.data());
        warnValueLeftOut();
    }
    if (result == RESULT_OK && argc && argv) {
        // Copies the count remaining tokens plus the closing null back. On failure the caller's
        // argv and argc stay untouched.
        std::copy(line.begin(), line.begin() + count + 1, argv);
        *argc = count;
    }
    setStatus(result == RESULT_OK);
    return getStatus();
}

// A file flag given last, with no value after it, is accepted and does
// nothing; the player is told, as a misspelt flag is.
void Config::warnValueLeftOut() const
{
    if (!m_impl->valueLeftOut.empty())
        Util::Report::warning("The command line",
                              "gives " + m_impl->valueLeftOut + " no file name after it; it is ignored");
}

bool Config::helpShown() const { return m_impl->helpShown; }

void Config::setSaveOnExit(bool save) { m_impl->saveOnExit = save; }

bool Config::getSaveOnExit() const { return m_impl->saveOnExit; }

int Config::parseGameOpts(int* argc, char** argv) { return runTable(gameFlags(), argc, argv); }

const Config::Parser::Flag* Config::gameFlags()
{
    static const Parser::Flag l_table[] = {
        {HELP_OPT, &Config::helpOptFn},
        {MENU_INPUT_OPT, &Config::menuInputOptFn},
        {GAME_INPUT_OPT, &Config::gameInputOptFn},
        {AUTOPAUSE_OPT, &Config::autoPauseOptFn},
        {SENSITIVITY_OPT, &Config::sensitivityOptFn},
        {MUSIC_OPT, &Config::musicOptFn},
        {SFXS_OPT, &Config::sfxsOptFn},
        {WSIZE_OPT, &Config::windowSizeOptFn},
        {FULLSCREEN_OPT, &Config::fullscreenOptFn},
        {FOV_OPT, &Config::fovOptFn},
        {REVY_OPT, &Config::reverseYAxisOptFn},
        {VSYNC_OPT, &Config::vsyncOptFn},
        {FPS_OPT, &Config::fpsOptFn},
        {DEBUG_OPT, &Config::debugOptFn},
        {TILT_OPT, &Config::tiltOptFn},
        {SMOOTH_OPT, &Config::smoothOptFn},
        {nullptr, nullptr},
    };
    return l_table;
}

int Config::runTable(const Parser::Flag* table, int* argc, char** argv)
{
    // Every parse starts with no failure noted. This also holds for the one-entry tables
    // applyEntry runs for each line of the options file, so failure() always describes the most
    // recent parse.
    m_impl->helpShown = false;
    m_impl->failedFlag.clear();
    m_impl->valueLeftOut.clear();
    m_impl->failedTakes = "";
    m_impl->failedRange = false;
    m_impl->failedValue.clear();
    Parser parser;
    const int result = parser.parse(*this, table, argc, argv);
    m_impl->helpShown = (result == RESULT_HELP_SHOWN);
    return result;
}

int Config::failed(const char* flag, const char* takes)
{
    m_impl->failedFlag = flag;
    m_impl->failedTakes = takes;
    return RESULT_INVALID;
}

// Records the bad word and the accepted range, then notes the flag as failed does.
int Config::failedNumber(const char* flag, const char* takes, const std::string& value, float low, float high)
{
    m_impl->failedRange = true;
    m_impl->failedValue = value;
    m_impl->failedLow = low;
    m_impl->failedHigh = high;
    return failed(flag, takes);
}

std::string Config::failure() const
{
    const Impl& d = *m_impl;
    std::string takes = d.failedTakes;
    // The range is added to what the flag takes whenever failedNumber was the cause.
    if (d.failedRange)
        takes += " from " + OptionText::number(d.failedLow) + " to " + OptionText::number(d.failedHigh);
    // An empty failedValue stands for a word that is no number. It falls through to the "missing
    // or not valid" message, even when a range was recorded.
    if (!d.failedValue.empty())
        return "the value " + OptionText::shown(d.failedValue) + " of " + d.failedFlag
             + " is out of range: it takes " + takes;
    return "the value of " + d.failedFlag + " is missing or not valid: it takes " + takes;
}

bool Config::keepsOptFile() const { return m_impl->keepFile; }

void Config::keepOptFile(bool keep) { m_impl->keepFile = keep; }

const std::string& Config::failedFlag() const { return m_impl->failedFlag; }

} // namespace KWEP

// The flag handlers of KWEP::Config. Each takes its values from the parser
// and returns RESULT_OK, or RESULT_INVALID (after noting its flag) when a
// value is missing or does not fit the option, leaving the option as it was.
#include "client/Config.h"
#include "client/ConfigImpl.h"
#include "core/Report.h"

#include "client/OptionNumber.h"
#include "client/OptionText.h"
#include "shell/OptionKey.h"

#include <algorithm>
#include <vector>

namespace KWEP {

namespace {

// The next token whole: a value is its whole word, so "4\n5", " 45" or
// "on x" is refused, not cut to its first word. False when no token was left.
bool nextWord(Config::Parser* parser, std::string& word) { return parser->getNextToken(word); }

} // namespace

int Config::optFileOptFn(Parser* parser) { return fileValue(parser, Game::OPTION_OPTIONS_FILE, OPTFILE_OPT); }

int Config::menuInputOptFn(Parser* parser) { return fileValue(parser, Game::OPTION_MENU_PROFILE, MENU_INPUT_OPT); }

int Config::gameInputOptFn(Parser* parser) { return fileValue(parser, Game::OPTION_GAME_PROFILE, GAME_INPUT_OPT); }

int Config::autoPauseOptFn(Parser* parser)
{
    const char* const takes = "a whole number of seconds";
    std::string word;
    int seconds = 0;
    if (!nextWord(parser, word) || !OptionNumber::read(word, seconds))
        return failedNumber(AUTOPAUSE_OPT, takes, "", 0, MAX_AUTO_PAUSE);
    if (seconds < 0 || seconds > MAX_AUTO_PAUSE)
        return failedNumber(AUTOPAUSE_OPT, takes, word, 0, MAX_AUTO_PAUSE);
    *getIntPtr(Game::OPTION_AUTO_PAUSE) = seconds;
    return RESULT_OK;
}

int Config::sensitivityOptFn(Parser* parser)
{
    return floatValue(parser, Game::OPTION_SENSITIVITY, MIN_SENSITIVITY, MAX_SENSITIVITY, SENSITIVITY_OPT);
}

int Config::musicOptFn(Parser* parser)
{
    return volumeValue(parser, Game::OPTION_MUSIC_ON, Game::OPTION_MUSIC_VOLUME, MUSIC_OPT);
}

int Config::sfxsOptFn(Parser* parser)
{
    return volumeValue(parser, Game::OPTION_EFFECTS_ON, Game::OPTION_EFFECTS_VOLUME, SFXS_OPT);
}

// Both sides or neither: a window narrower or lower than one pixel cannot
// be opened. One too small to read the menus in opens at the smallest size
// that can, and that size is what the options file keeps.
int Config::windowSizeOptFn(Parser* parser)
{
    std::string widthWord;
    std::string heightWord;
    int width = 0;
    int height = 0;
    if (!nextWord(parser, widthWord) || !nextWord(parser, heightWord) || !OptionNumber::read(widthWord, width)
        || !OptionNumber::read(heightWord, height) || width < 1 || height < 1)
        return failed(WSIZE_OPT, "a width and a height, whole numbers of pixels from 1");
    if (width < MIN_WINDOW_WIDTH || height < MIN_WINDOW_HEIGHT) {
        Util::Report::warning("The window size " + std::to_string(width) + " x " + std::to_string(height),
                              "the window opens at " + std::to_string(std::max(width, MIN_WINDOW_WIDTH)) + " x "
                                  + std::to_string(std::max(height, MIN_WINDOW_HEIGHT)),
                              "too small to read the menus");
        width = std::max(width, MIN_WINDOW_WIDTH);
        height = std::max(height, MIN_WINDOW_HEIGHT);
    }
    *getIntPtr(Game::OPTION_WINDOW_WIDTH) = width;
    *getIntPtr(Game::OPTION_WINDOW_HEIGHT) = height;
    return RESULT_OK;
}

int Config::fullscreenOptFn(Parser* parser) { return onOffValue(parser, Game::OPTION_FULLSCREEN, FULLSCREEN_OPT); }

int Config::fovOptFn(Parser* parser)
{
    return floatValue(parser, Game::OPTION_PLAY_FOV, MIN_FOV, MAX_FOV, FOV_OPT);
}

int Config::reverseYAxisOptFn(Parser* parser) { return onOffValue(parser, Game::OPTION_REVERSE_Y, REVY_OPT); }

int Config::vsyncOptFn(Parser* parser) { return onOffValue(parser, Game::OPTION_VSYNC, VSYNC_OPT); }

int Config::fpsOptFn(Parser* parser) { return onOffValue(parser, Game::OPTION_SHOW_FRAME_RATE, FPS_OPT); }

// Unknown names add nothing; only a missing value fails.
int Config::debugOptFn(Parser* parser)
{
    std::string word;
    if (!nextWord(parser, word))
        return failed(DEBUG_OPT, "the names of diagnostic flags joined by +");
    *getIntPtr(Game::OPTION_DEBUG_FLAGS) = getDebugFlags(word);
    return RESULT_OK;
}

int Config::tiltOptFn(Parser* parser)
{
    return floatValue(parser, Game::OPTION_TILT, -MAX_TILT, MAX_TILT, TILT_OPT);
}

int Config::smoothOptFn(Parser* parser) { return onOffValue(parser, Game::OPTION_SMOOTH, SMOOTH_OPT); }

// A missing value keeps the file name (and fails only when there is none),
// and the flag is noted for a warning; an empty one fails and keeps it too. The name is the whole argument, so a
// name with blanks stays whole.
int Config::fileValue(Parser* parser, int key, const char* flag)
{
    std::string& file = *getStringPtr(key);
    std::string name;
    const bool given = parser->getNextToken(name);
    if (given && name.empty())
        return failed(flag, "a file name");
    if (!given)
        m_impl->valueLeftOut = flag;
    if (!name.empty())
        file = name;
    return file.empty() ? failed(flag, "a file name") : RESULT_OK;
}

int Config::onOffValue(Parser* parser, int key, const char* flag)
{
    std::string word;
    if (!nextWord(parser, word) || (word != "on" && word != "off"))
        return failed(flag, "on or off");
    *getBoolPtr(key) = (word == "on");
    return RESULT_OK;
}

// "off" and "on" switch the sound kind and keep its volume; a number also
// sets the volume. One above MAX_VOLUME is taken as MAX_VOLUME, with a
// warning, not refused: an options file saved with such a volume keeps the
// sound on and loud.
int Config::volumeValue(Parser* parser, int onKey, int volumeKey, const char* flag)
{
    std::string word;
    unsigned int percent = 0;
    const char* const takes = "off, on or a volume in per cent";
    if (!nextWord(parser, word))
        return failed(flag, takes);
    if (word == "off" || word == "on") {
        *getBoolPtr(onKey) = (word == "on");
        return RESULT_OK;
    }
    if (!OptionNumber::read(word, percent))
        return failed(flag, takes);
    if (percent > MAX_VOLUME) {
        Util::Report::warning("The volume " + OptionText::shown(word) + " of " + flag,
                              "is above " + std::to_string(MAX_VOLUME) + " per cent; it is taken as "
                                  + std::to_string(MAX_VOLUME));
        percent = MAX_VOLUME;
    }
    *getBoolPtr(onKey) = true;
    *getUIntPtr(volumeKey) = percent;
    return RESULT_OK;
}

int Config::floatValue(Parser* parser, int key, float low, float high, const char* flag)
{
    std::string word;
    float value = 0.0f;
    if (!nextWord(parser, word) || !OptionNumber::read(word, value))
        return failedNumber(flag, "a number", "", low, high);
    if (value < low || value > high)
        return failedNumber(flag, "a number", word, low, high);
    *getFloatPtr(key) = value;
    return RESULT_OK;
}

} // namespace KWEP

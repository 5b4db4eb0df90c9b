// The help text of KWEP::Config: every flag with its argument form, the
// explanation from the configuration and the value it has now.
#include "client/Config.h"

#include "client/OptionText.h"
#include "core/CFG.h"
#include "core/Conversions.h"
#include "shell/OptionKey.h"

#include <iostream>
#include <limits>

namespace KWEP {

namespace {

// Printed once before the flag rows; it ends in "Flags:" so the rows follow it directly.
const char* const INTRODUCTION =
    "The first argument may name a settings file, SETTINGS_<name>.cfg, whose keys\n"
    "take the place of those in KWEP.cfg: one holding \"MENUS_CONFIG_FILE == my.cfg\"\n"
    "reads the menus from my.cfg and leaves everything else as it is.\n"
    "Flags:\n";
// Starts both the explanation row and the value row of each flag, so the two rows line up with
// each other.
const char* const INDENT = "   ";
// Shown as the current value of a file option whose name is empty.
const char* const NO_FILE = "<NONE>";
const char* const FILE_FORM = "<file>";
const char* const ON_OFF_FORM = "<on | off>";
const char* const VOLUME_FORM = "<off | volume percent>";
const char* const ANGLE_FORM = "<angle>";
// A width beyond any screen; a configuration asking for more gets this.
const unsigned int MAX_PADDING = 1000;

// One flag's help: infoKey is a CFG key whose value is the explanation, and an empty value means
// the flag gets no value row.
struct HelpLine {
    const char* flag;
    std::string form;
    const char* infoKey;
    std::string value;
};

// INFO_PADLEN; 0 when it is missing or not a number, so heads are then
// printed without added blanks.
std::size_t padding()
{
    // The largest unsigned value is the fallback, so a missing or unreadable INFO_PADLEN (or one
    // equal to that maximum) gives 0; for example, 5000 is cut to MAX_PADDING, 1000.
    const unsigned int none = std::numeric_limits<unsigned int>::max();
    const unsigned int width = Util::strToNum<unsigned int>(CFG::get("INFO_PADLEN"), 10, none);
    if (width == none)
        return 0;
    return width > MAX_PADDING ? MAX_PADDING : width;
}

// Adds blanks up to width. A head already that long or longer comes back unchanged, so its
// explanation follows right after the head's trailing blank.
std::string padded(std::string head, std::size_t width)
{
    if (head.size() < width)
        head.append(width - head.size(), ' ');
    return head;
}

// An unset file reads as NO_FILE rather than as nothing.
std::string fileShown(const std::string& file) { return file.empty() ? NO_FILE : file; }

// No debug flag set reads as the word the flag takes for it.
std::string debugShown(const std::string& flags) { return flags.empty() ? "NONE" : flags; }

// column is the blank run as wide as the padded head, so the value row starts under the
// explanation.
void writeLine(std::ostream& out, const HelpLine& line, std::size_t width, const std::string& column,
               const std::string& valuePrefix)
{
    // A flag with an empty form (--help) gets a head ending in two blanks.
    const std::string head = std::string(line.flag) + " " + line.form + " ";
    out << INDENT << padded(head, width) << CFG::get(line.infoKey) << "\n";
    // A flag without a value of its own (--help) gets no value line: an empty
    // "now:" would read as an option left unset.
    if (!line.value.empty())
        out << INDENT << column << valuePrefix << line.value << "\n";
}

} // namespace

// The parser is not read. The distinct result lets the caller tell a help request from a plain
// RESULT_OK.
int Config::helpOptFn(Parser*)
{
    writeHelp(std::cout);
    return RESULT_HELP_SHOWN;
}

void Config::writeHelp(std::ostream& out) const
{
    // The form lists the names getDebugFlags returns for a mask with all sixteen low bits set.
    const std::string debugForm = "<NONE | " + getDebugFlags(0xFFFF) + ">";
    // Rows print in this order, and the values are read now, so the help shows the options as the
    // parses so far left them.
    const HelpLine lines[] = {
        {HELP_OPT, "", "HELP_FLAGSTR_INFO", ""},
        {OPTFILE_OPT, FILE_FORM, "OPTFILE_FLAGSTR_INFO", fileShown(*getStringPtr(Game::OPTION_OPTIONS_FILE))},
        {MENU_INPUT_OPT, FILE_FORM, "MENU_INPUT_FLAGSTR_INFO",
         fileShown(*getStringPtr(Game::OPTION_MENU_PROFILE))},
        {GAME_INPUT_OPT, FILE_FORM, "GAME_INPUT_FLAGSTR_INFO",
         fileShown(*getStringPtr(Game::OPTION_GAME_PROFILE))},
        {AUTOPAUSE_OPT, "<seconds>", "AUTOPAUSE_FLAGSTR_INFO",
         std::to_string(*getIntPtr(Game::OPTION_AUTO_PAUSE))},
        {SENSITIVITY_OPT, "<value>", "SENSITIVITY_FLAGSTR_INFO",
         OptionText::number(*getFloatPtr(Game::OPTION_SENSITIVITY))},
        {MUSIC_OPT, VOLUME_FORM, "MUSIC_FLAGSTR_INFO",
         OptionText::volume(*getBoolPtr(Game::OPTION_MUSIC_ON), *getUIntPtr(Game::OPTION_MUSIC_VOLUME))},
        {SFXS_OPT, VOLUME_FORM, "SFXS_FLAGSTR_INFO",
         OptionText::volume(*getBoolPtr(Game::OPTION_EFFECTS_ON), *getUIntPtr(Game::OPTION_EFFECTS_VOLUME))},
        {WSIZE_OPT, "<width> <height>", "WSIZE_FLAGSTR_INFO",
         OptionText::size(*getIntPtr(Game::OPTION_WINDOW_WIDTH), *getIntPtr(Game::OPTION_WINDOW_HEIGHT))},
        {FULLSCREEN_OPT, ON_OFF_FORM, "FULLSCREEN_FLAGSTR_INFO",
         OptionText::onOff(*getBoolPtr(Game::OPTION_FULLSCREEN))},
        {FOV_OPT, ANGLE_FORM, "FOV_FLAGSTR_INFO", OptionText::number(*getFloatPtr(Game::OPTION_PLAY_FOV))},
        {REVY_OPT, ON_OFF_FORM, "REVY_FLAGSTR_INFO", OptionText::onOff(*getBoolPtr(Game::OPTION_REVERSE_Y))},
        {VSYNC_OPT, ON_OFF_FORM, "VSYNC_FLAGSTR_INFO", OptionText::onOff(*getBoolPtr(Game::OPTION_VSYNC))},
        {FPS_OPT, ON_OFF_FORM, "FPS_FLAGSTR_INFO", OptionText::onOff(*getBoolPtr(Game::OPTION_SHOW_FRAME_RATE))},
        {DEBUG_OPT, debugForm, "DEBUG_FLAGSTR_INFO",
         debugShown(getDebugFlags(*getIntPtr(Game::OPTION_DEBUG_FLAGS)))},
        {TILT_OPT, ANGLE_FORM, "TILT_FLAGSTR_INFO", OptionText::number(*getFloatPtr(Game::OPTION_TILT))},
        {SMOOTH_OPT, ON_OFF_FORM, "SMOOTH_FLAGSTR_INFO", OptionText::onOff(*getBoolPtr(Game::OPTION_SMOOTH))},
    };
    const std::size_t width = padding();
    // With width 0 this is a single blank, so the value row is then indented one blank past
    // INDENT.
    const std::string column = padded(" ", width);
    // The text put before each current value; it is fetched once for all rows.
    const std::string valuePrefix = CFG::get("INFO_DEFSTR");
    out << INTRODUCTION;
    for (const HelpLine& line : lines)
        writeLine(out, line, width, column, valuePrefix);
    out << "\n";
    // Flushed so the whole help is out before the caller acts on RESULT_HELP_SHOWN.
    out.flush();
}

} // namespace KWEP

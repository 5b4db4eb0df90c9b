// Writes the game's own music and effects into the folder given on the command
// line (created when missing); the game ships them in data/Sounds.

#include "core/Report.h"
#include "sound/GameSounds.h"

#include <filesystem>
#include <iostream>
#include <system_error>

int main(int argc, char** argv)
{
    if (argc != 2) {
        std::cerr << "usage: " << argv[0] << " OUTPUT_FOLDER" << std::endl;
        return 1;
    }
    std::error_code error;
    std::filesystem::create_directories(argv[1], error);
    if (error) {
        Util::Report::fault("make-sounds", std::string("cannot write into ") + argv[1], error.message());
        return 1;
    }
    return SoundMaker::GameSounds::writeAll(argv[1]) ? 0 : 1;
}

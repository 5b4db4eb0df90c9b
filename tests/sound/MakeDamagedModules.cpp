// make-damaged-modules FOLDER: writes the damaged tracker modules of the
// fuzzing corpus into FOLDER, each under its own name.
#include "TrackerModules.h"

#include <fstream>
#include <iostream>
#include <string>

int main(int argc, char** argv)
{
    if (argc != 2) {
        std::cerr << "usage: " << argv[0] << " FOLDER" << std::endl;
        return 2;
    }
    for (int i = 0; i < SoundTest::DAMAGED_MODULE_COUNT; ++i) {
        const SoundTest::DamagedModule& module = SoundTest::DAMAGED_MODULES[i];
        const std::string path = std::string(argv[1]) + "/" + module.name;
        const std::string bytes = module.write(module.song);
        std::ofstream out(path, std::ios::binary);
        if (!out.write(bytes.data(), static_cast<std::streamsize>(bytes.size())) || !out.flush()) {
            std::cerr << "make-damaged-modules: cannot write " << path << std::endl;
            return 1;
        }
    }
    return 0;
}

// make-splash FILE: draws the splash picture and writes it as a TGA file.
#include <cstdio>

#include "client/SplashPicture.h"
#include "core/Report.h"

int main(int argc, char** argv)
{
    if (argc != 2) {
        std::fprintf(stderr, "usage: make-splash FILE.tga\n");
        return 1;
    }
    if (!KWEP::SplashPicture().save(argv[1])) {
        Util::Report::fault("make-splash", std::string(argv[1]) + " could not be written");
        return 1;
    }
    return 0;
}

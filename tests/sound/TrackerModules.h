#ifndef TESTS_SOUND_TRACKERMODULES_H
#define TESTS_SOUND_TRACKERMODULES_H

#include <string>

namespace SoundTest {

// The smallest IT, XM and S3M files the module library plays: two channels,
// no instruments, one pattern of silent rows played once (an XM or IT plays
// a second pattern after it, so that a fault need not sit in the first). Each
// value below is written as given, so a test can damage one of them. Speed
// is ticks a row, tempo beats a minute.
struct TrackerSong {
    int speed = 6;
    int tempo = 125;
    int secondPatternRows = 64;
};

std::string itModule(const TrackerSong& song);
std::string xmModule(const TrackerSong& song);
std::string s3mModule(const TrackerSong& song);

// The damaged ones kept in the fuzzing corpus, by file name.
struct DamagedModule {
    const char* name;
    std::string (*write)(const TrackerSong&);
    TrackerSong song;
};
extern const DamagedModule DAMAGED_MODULES[];
extern const int DAMAGED_MODULE_COUNT;

} // namespace SoundTest

#endif

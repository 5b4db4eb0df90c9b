#ifndef FRELMORY_SOUND_DECODEDSOUND_H
#define FRELMORY_SOUND_DECODEDSOUND_H

#include "core/FileLimit.h"

#include <string>
#include <vector>

namespace Media {

// What every whole-file decoder keeps (the file, its samples and why the last
// load failed) and the way each load begins.
struct DecodedSound {
    std::string path;
    std::vector<unsigned char> pcm; // the samples of the last load that worked
    std::string error;              // why the last load failed

    // The reason a file that is missing, too large or no regular file gives.
    static constexpr const char* CANNOT_OPEN = "the file cannot be opened";

    bool fail(const std::string& why)
    {
        error = why;
        return false;
    }

    // Drops the samples of an earlier load and admits the file; false, with the
    // reason kept, when it is not to be read.
    bool beginLoad()
    {
        pcm.clear();
        return Files::FileLimit::admit(path) || fail(CANNOT_OPEN);
    }
};

} // namespace Media

#endif

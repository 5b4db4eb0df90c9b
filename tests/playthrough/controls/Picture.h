#ifndef PLAYTHROUGH_PICTURE_H
#define PLAYTHROUGH_PICTURE_H

#include <cstddef>
#include <vector>

namespace PlayThrough {

// The window's picture as it was drawn: RGB, the top row first, as a person
// sees it. The game's side reads it back from the window (WholeRun.h).
struct Picture {
    int width = 0;
    int height = 0;
    std::vector<unsigned char> rgb;

    const unsigned char* at(int x, int y) const { return &rgb[(static_cast<std::size_t>(y) * width + x) * 3]; }
};

} // namespace PlayThrough

#endif

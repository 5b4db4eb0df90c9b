#ifndef INPUT_SCREENAREAICON_H
#define INPUT_SCREENAREAICON_H

namespace KWEP {
// The icon an on-screen area draws, by the number input profiles give it
// ("IconId"): the numbers are the profiles', so a new icon goes before
// ICON_COUNT and no number changes. Any other number draws the rectangle.
enum ScreenAreaIcon {
    ICON_RECTANGLE = 0, // the filled rectangle
    ICON_DOWN = 1,      // an arrow pointing down
    ICON_RIGHT = 2,     // an arrow pointing right
    ICON_UP = 3,        // an arrow pointing up
    ICON_LEFT = 4,      // an arrow pointing left
    ICON_OUTLINE = 5,   // the outline only
    ICON_FRAME = 6,     // a frame inside the rectangle
    ICON_FLAG = 7,      // a flag standing on the top edge
    ICON_PAUSE = 8,     // two upright bars
    ICON_LET_GO = 9,    // an opening hand above an arrow pointing down
    ICON_COUNT
};
} // namespace KWEP

#endif

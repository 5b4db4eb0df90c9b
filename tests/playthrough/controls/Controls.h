#ifndef PLAYTHROUGH_CONTROLS_H
#define PLAYTHROUGH_CONTROLS_H

namespace PlayThrough {

namespace Sim {

// The game's key codes of the keys the players press.
const unsigned char SPACE = 32;

// All a simulated player has of the game besides the pictures it is shown:
// the frame it is in and the window's input, as a person has the screen, a
// clock and the keys. It names no part of the game: the players build as a
// library of their own (sim_players) that has it and Picture.h alone, so a
// player that read the game's state would not compile or would not link.
class Controls {
public:
    virtual ~Controls() {}

    virtual int frame() const = 0;
    // Input as the window library hands it to the window's callbacks: the
    // game's key code, the button mask (1 left, 2 right, 4 middle), pixels.
    virtual void key(unsigned char code, bool pressed) = 0;
    virtual void button(int mask, bool pressed) = 0;
    virtual void pointer(int x, int y) = 0;
};

} // namespace Sim

} // namespace PlayThrough

#endif

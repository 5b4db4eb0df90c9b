#ifndef GAME_CREATIONWATCHDOG_H
#define GAME_CREATIONWATCHDOG_H

#include <memory>

namespace Game {

// While the window is being made the game is inside the window library, the
// X library and the GL driver, which may wait for an answer of the X server
// that never comes: a window another program destroyed as it was made, a
// server that stopped answering. The frame loop, which answers the window's
// loss and the quit signals, is not running yet, so nothing would.
//
// This watch runs on a thread of its own for as long as it lives (the making
// of one window). Once the window is known lost (X11WindowLoss::lost) or a
// quit signal has come (Util::QuitSignals), it has the last words save what
// the game keeps on disk, which needs no X server, and ends the process: with
// status 0 for the loss, as an unsafe loss does, and by the signal for a
// quit, as the game's own quit does. Its destructor, the making being over,
// stops the watch; an end under way is let finish.
//
// The GL library may meet a broken connection to the X server before the X
// library does, and fault on the answer it never got. A memory fault on the
// thread that made the watch, once the connection is known gone
// (X11WindowLoss::connectionGone), holds that thread in the signal handler,
// where nothing may be saved, and this watch reports the loss, saves and
// ends as for any loss. Any other fault goes on to the handler that was in
// place before, and ends the game as it would have.
//
// Only the window library, the X library and the GL driver run on the
// making thread while the watch lives; its owner touches nothing the save
// reads until the watch is gone, so one thread at a time touches the game.
class CreationWatchdog {
public:
    explicit CreationWatchdog(void (*lastWords)());
    ~CreationWatchdog();

    CreationWatchdog(const CreationWatchdog&) = delete;
    CreationWatchdog& operator=(const CreationWatchdog&) = delete;

private:
    struct Impl;
    std::unique_ptr<Impl> m_impl;
};

} // namespace Game

#endif

#ifndef FRELMORY_CORE_QUITSIGNALS_H
#define FRELMORY_CORE_QUITSIGNALS_H

namespace Util {

// SIGTERM, SIGINT (Ctrl-C) and SIGHUP (the terminal closed, a logout) ask
// the game to quit as the player's own quit does: the handler only notes
// the signal, the frame loop sees the note and raises the quit event, and
// the options and the high score are saved on the way out. After that the
// program ends by the same signal, so the shell or script that started it
// sees what ended it (exit status 128 + the signal's number). A signal the
// game was started with ignored (nohup, a background job) stays ignored.
// SIGQUIT (Ctrl-\) keeps its default: it ends the game at once, with a core
// dump where the system keeps them, the way out of a game that hangs.
//
// SIGPIPE gets a handler that does nothing, so that a message written to
// an error stream whose reader has gone (a closed terminal's pipe) fails
// instead of killing the game; SIGXFSZ the same, so that a save beyond the
// file-size limit (ulimit -f) fails with its reason and is reported, the
// file on disk left as it was. A program the game starts gets the
// defaults back, as exec resets handlers.
class QuitSignals {
public:
    QuitSignals() = delete;

    // Installs the handlers; the real program calls it once, first thing.
    static void install();

    // The signal that asked the game to quit, or 0; the first one when
    // several came, so that the message and the end name the same. Any
    // thread may ask.
    static int asked();

    // Says "The game was asked to end (...); it saves and quits" the first
    // time it is called after a signal asked; true then, false otherwise.
    // The frame loop calls it to end the run.
    static bool tell();

    // Once the game is taken down and saved: when a signal asked for the
    // end, the program says so (once: a signal that came during the save
    // found no frame loop to say it) and ends by it now; otherwise returns.
    static void endAsAsked();
};

} // namespace Util

#endif

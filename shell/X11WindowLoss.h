#ifndef GAME_X11WINDOWLOSS_H
#define GAME_X11WINDOWLOSS_H

struct GLFWwindow;

namespace Game {

// Another X client may destroy the game's window, or close the game's
// connection to the X server. Every later drawing to the window is then an
// X error, and the X library's own handler ends the process at once, losing
// what the shutdown saves.
//
// The frame loop asks destroyed() before it draws: the X server announces a
// destroyed window (DestroyNotify), so the game learns of the loss before
// the GL library meets the lost drawable, and ends the run as a closed
// window does. An X error about the game's window or its GL drawable is
// noted the same way and reported once on the error stream; errors about
// anything else go to the handler that was in place before.
//
// The window library puts the X library's own handler back after some of
// its calls, those that make the window among them, so the errors about the
// window are also taken by the display's own hooks, which come before any
// handler: from the moment the window is being made (watchCreation), when
// its ids are not known yet and an error about a window or drawable that is
// gone can only be about it.
//
// Two losses leave nothing safe to go back to: the GL library's own query
// of the drawable's size failing (the window went between the loop's look
// and the drawing; the library would go on with sizes never filled in), and
// the connection to the X server breaking. Then the last words given to
// onUnsafeLoss save what the game keeps on disk, and the process ends at
// once with exit status 0.
class X11WindowLoss {
public:
    // The X ids of the game's window and of its GL drawable (0 when it has
    // none of its own); an error about either is the window's loss.
    static void own(unsigned long window, unsigned long drawable);
    // The same for the window library's window (its X window and GLX
    // window), whose display destroyed() asks.
    static void own(GLFWwindow* window);
    // Watches the window library's display before it makes the window:
    // clears a loss noted before and hooks the display. own(window) then
    // names the window made; own(0, 0) once the display is closed.
    static void watchCreation();
    // Installs the handlers; call it again before each use of the window:
    // the window library puts the X library's own handler back after some
    // calls. Called before the window library opens its display, so that a
    // connection broken at the first request already ends as a loss.
    static void watch();
    // Puts back the handlers found by the first watch.
    static void unwatch();
    // Whether an X error about the window arrived since the last forget.
    static bool lost();
    static void forget();
    // Whether the window is gone: a loss noted already, or the X server's
    // word that the window was destroyed. One round trip to the server.
    static bool destroyed();
    // What to do before the process ends on an unsafe loss; null for nothing.
    static void onUnsafeLoss(void (*lastWords)());
    // Whether the X server's end of the watched display's connection is
    // closed, or the X library has closed its own. Safe in a signal handler:
    // one poll of the connection, and nothing else.
    static bool connectionGone();
    // Notes the broken connection found some other way than by the X
    // library (a GL library that met it), with its message.
    static void noteConnectionGone();
    // Whether an unsafe loss is being saved and ended on this thread or
    // another. Safe in a signal handler.
    static bool ending();
};

} // namespace Game

#endif

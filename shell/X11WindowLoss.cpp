#include "shell/X11WindowLoss.h"

#include "core/Report.h"

#include <GLFW/glfw3.h>
#include <X11/Xlib.h>
#include <X11/Xlibint.h>
#include <X11/Xproto.h>

#include <atomic>
#include <cstdio>
#include <poll.h>
#include <unistd.h>

// The window library's native access (GLFW 3.2 and later). Its own header
// for them also wants the XRandR headers, which nothing else here needs.
extern "C" {
Display* glfwGetX11Display(void);
Window glfwGetX11Window(GLFWwindow* window);
XID glfwGetGLXWindow(GLFWwindow* window);
}

namespace Game {

namespace {

// Read by the watch over the window's making too (CreationWatchdog).
std::atomic<bool> g_lost{false};
bool g_watching = false;
XErrorHandler g_previous = nullptr;
XIOErrorHandler g_previousIO = nullptr;
Display* g_display = nullptr; // the window library's; null without a window
XID g_window = 0;
XID g_drawable = 0;
void (*g_lastWords)() = nullptr;
bool g_asking = false; // destroyed() has a question about the window out
bool g_answerFailed = false;
// The hooked display's connection, -1 without one, and whether an unsafe
// loss is being ended: both read in a signal handler (CreationWatchdog).
std::atomic<int> g_connection{-1};
std::atomic<bool> g_ending{false};
const char BROKEN[] = "the connection to the X server broke";

// The window library puts the X library's own handler back after some of
// its calls, among them the ones that make the window; that handler ends
// the process on the first error. The display's own hook for each error
// code comes before any handler and stays whatever the handlers do: it
// takes the errors about the game's window from the moment the window is
// being made, and hands the rest on.
typedef Bool (*WireToError)(Display*, XErrorEvent*, xError*);
const int ERROR_CODES = 256;
Display* g_hooked = nullptr; // the display the hooks are on
WireToError g_previousHooks[ERROR_CODES] = {};
bool g_creating = false; // the window is being made; its ids are not known yet
int g_glxErrors = -1;    // the GLX extension's first error code

// GLX's own errors about a drawable, after its first error code.
const int GLX_BAD_DRAWABLE = 2;
const int GLX_BAD_CURRENT_WINDOW = 5;
const int GLX_BAD_CURRENT_DRAWABLE = 11;
const int GLX_BAD_WINDOW = 12;

// An error that says a window or drawable is gone.
bool aboutADrawable(int code)
{
    if (code == BadWindow || code == BadDrawable) {
        return true;
    }
    if (g_glxErrors < 0) {
        return false;
    }
    const int glx = code - g_glxErrors;
    return glx == GLX_BAD_DRAWABLE || glx == GLX_BAD_CURRENT_WINDOW || glx == GLX_BAD_CURRENT_DRAWABLE
        || glx == GLX_BAD_WINDOW;
}

bool aboutOurWindow(const XErrorEvent& error)
{
    // While the window is being made, the only window the game has is that
    // one; a drawable that is gone then is it.
    if (g_creating) {
        return aboutADrawable(error.error_code);
    }
    return error.resourceid != 0 && (error.resourceid == g_window || error.resourceid == g_drawable);
}

// With last words the game saves on its way out, whichever way it ends.
const char* outcome() { return g_lastWords != nullptr ? "the game saves and ends" : "the game ends"; }

void noteLoss(const char* how)
{
    if (!g_lost) {
        Util::Report::fault(std::string("The window was lost (") + how + ")", outcome());
    }
    g_lost = true;
}

// Nothing can go back to the library that met the loss: save and end now.
// A loss noted already has had its message.
[[noreturn]] void endNow(const char* how)
{
    g_ending = true;
    if (!g_lost) {
        Util::Report::fault(std::string("The window was lost (") + how + ")", outcome());
    }
    if (g_lastWords != nullptr) {
        g_lastWords();
    }
    std::fflush(nullptr);
    ::_exit(0);
}

// An error about the game's window: the window is lost.
void takeError(Display* display, const XErrorEvent* error)
{
    if (g_asking) {
        g_answerFailed = true;
        return;
    }
    char text[160] = "";
    XGetErrorText(display, error->error_code, text, sizeof text);
    char how[240] = "";
    std::snprintf(how, sizeof how, "X error: %s, request %d", text, static_cast<int>(error->request_code));
    if (error->request_code == X_GetGeometry) {
        endNow(how);
    }
    noteLoss(how);
}

int noteError(Display* display, XErrorEvent* error)
{
    if (!aboutOurWindow(*error)) {
        return g_previous != nullptr ? g_previous(display, error) : 0;
    }
    takeError(display, error);
    return 0;
}

// False takes the error away from every handler.
Bool hookError(Display* display, XErrorEvent* error, xError* wire)
{
    const WireToError previous = g_previousHooks[wire->errorCode];
    if (previous != nullptr && previous(display, error, wire) == False) {
        return False;
    }
    if (display != g_hooked || !aboutOurWindow(*error)) {
        return True;
    }
    takeError(display, error);
    return False;
}

void hookDisplay(Display* display)
{
    if (display == nullptr || display == g_hooked) {
        return;
    }
    g_hooked = display;
    int opcode = 0;
    int firstEvent = 0;
    int firstError = 0;
    g_connection = ConnectionNumber(display);
    g_glxErrors = XQueryExtension(display, "GLX", &opcode, &firstEvent, &firstError) ? firstError : -1;
    for (int code = 1; code < ERROR_CODES; ++code) {
        g_previousHooks[code] = XESetWireToError(display, code, hookError);
    }
}

int noteBrokenConnection(Display*) { endNow(BROKEN); }

} // namespace

void X11WindowLoss::own(unsigned long window, unsigned long drawable)
{
    g_window = window;
    g_drawable = drawable;
    g_display = nullptr;
    g_creating = false;
    // The window library closes its display with its last window.
    if (window == 0) {
        g_hooked = nullptr;
        g_connection = -1;
    }
}

void X11WindowLoss::watchCreation()
{
    g_lost = false;
    hookDisplay(glfwGetX11Display());
    g_creating = g_hooked != nullptr;
    watch();
}

void X11WindowLoss::own(GLFWwindow* window)
{
    own(window != nullptr ? glfwGetX11Window(window) : 0, window != nullptr ? glfwGetGLXWindow(window) : 0);
    g_display = window != nullptr ? glfwGetX11Display() : nullptr;
}

void X11WindowLoss::watch()
{
    const XErrorHandler previous = XSetErrorHandler(noteError);
    const XIOErrorHandler previousIO = XSetIOErrorHandler(noteBrokenConnection);
    if (!g_watching) {
        g_previous = previous;
        g_previousIO = previousIO;
        g_watching = true;
    }
}

void X11WindowLoss::unwatch()
{
    if (g_watching) {
        XSetErrorHandler(g_previous);
        XSetIOErrorHandler(g_previousIO);
        g_watching = false;
    }
}

bool X11WindowLoss::lost() { return g_lost; }

void X11WindowLoss::forget() { g_lost = false; }

bool X11WindowLoss::destroyed()
{
    if (g_lost || g_display == nullptr || g_window == 0) {
        return g_lost;
    }
    // One question about the window, answered at once: a window destroyed
    // before it makes the answer an error, even when the window library's
    // event handling has already taken the server's DestroyNotify.
    g_asking = true;
    g_answerFailed = false;
    int x = 0;
    int y = 0;
    Window child = 0;
    XTranslateCoordinates(g_display, g_window, g_window, 0, 0, &x, &y, &child);
    g_asking = false;
    XEvent event;
    if (XCheckTypedWindowEvent(g_display, g_window, DestroyNotify, &event) || g_answerFailed) {
        noteLoss("another program destroyed it");
    }
    return g_lost;
}

void X11WindowLoss::onUnsafeLoss(void (*lastWords)()) { g_lastWords = lastWords; }

bool X11WindowLoss::connectionGone()
{
    pollfd connection{g_connection, POLLRDHUP, 0};
    if (connection.fd < 0 || ::poll(&connection, 1, 0) != 1) {
        return false;
    }
    return (connection.revents & (POLLRDHUP | POLLHUP | POLLERR | POLLNVAL)) != 0;
}

void X11WindowLoss::noteConnectionGone() { noteLoss(BROKEN); }

bool X11WindowLoss::ending() { return g_ending; }

} // namespace Game

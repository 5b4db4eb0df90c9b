#include "shell/X11WindowLoss.h"

#include "core/Report.h"

#include <GLFW/glfw3.h>
#include <X11/Xlib.h>
#include <X11/Xproto.h>

#include <cstdio>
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

bool g_lost = false;
bool g_watching = false;
XErrorHandler g_previous = nullptr;
XIOErrorHandler g_previousIO = nullptr;
Display* g_display = nullptr;   // the window library's; null without a window
XID g_window = 0;
XID g_drawable = 0;
void (*g_lastWords)() = nullptr;
bool g_asking = false;      // destroyed() has a question about the window out
bool g_answerFailed = false;

bool aboutOurWindow(const XErrorEvent& error) {
    return error.resourceid != 0 && (error.resourceid == g_window || error.resourceid == g_drawable);
}

void noteLoss(const char* how) {
    if (!g_lost) {
        Util::Report::fault(std::string("The window was lost (") + how + ")", "the game ends");
    }
    g_lost = true;
}

// Nothing can go back to the library that met the loss: save and end now.
[[noreturn]] void endNow(const char* how) {
    Util::Report::fault(std::string("The window was lost (") + how + ")", "the game saves and ends");
    if (g_lastWords != nullptr) {
        g_lastWords();
    }
    std::fflush(nullptr);
    ::_exit(0);
}

int noteError(Display* display, XErrorEvent* error) {
    if (!aboutOurWindow(*error)) {
        return g_previous != nullptr ? g_previous(display, error) : 0;
    }
    if (g_asking) {
        g_answerFailed = true;
        return 0;
    }
    char text[160] = "";
    XGetErrorText(display, error->error_code, text, sizeof text);
    char how[240] = "";
    std::snprintf(how, sizeof how, "X error: %s, request %d", text, static_cast<int>(error->request_code));
    if (error->request_code == X_GetGeometry) {
        endNow(how);
    }
    noteLoss(how);
    return 0;
}

int noteBrokenConnection(Display*) {
    endNow("the connection to the X server broke");
}

} // namespace

void X11WindowLoss::own(unsigned long window, unsigned long drawable) {
    g_window = window;
    g_drawable = drawable;
    g_display = nullptr;
}

void X11WindowLoss::own(GLFWwindow* window) {
    own(window != nullptr ? glfwGetX11Window(window) : 0, window != nullptr ? glfwGetGLXWindow(window) : 0);
    g_display = window != nullptr ? glfwGetX11Display() : nullptr;
}

void X11WindowLoss::watch() {
    const XErrorHandler previous = XSetErrorHandler(noteError);
    const XIOErrorHandler previousIO = XSetIOErrorHandler(noteBrokenConnection);
    if (!g_watching) {
        g_previous = previous;
        g_previousIO = previousIO;
        g_watching = true;
    }
}

void X11WindowLoss::unwatch() {
    if (g_watching) {
        XSetErrorHandler(g_previous);
        XSetIOErrorHandler(g_previousIO);
        g_watching = false;
    }
}

bool X11WindowLoss::lost() {
    return g_lost;
}

void X11WindowLoss::forget() {
    g_lost = false;
}

bool X11WindowLoss::destroyed() {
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

void X11WindowLoss::onUnsafeLoss(void (*lastWords)()) {
    g_lastWords = lastWords;
}

} // namespace Game

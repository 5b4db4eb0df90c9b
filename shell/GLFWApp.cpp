#include "shell/GLFWApp.h"

#include "core/Event.h"
#include "core/EventBus.h"
#include "core/EventIds.h"
#include "core/Event_EnterLeave.h"
#include "core/Event_Joypad.h"
#include "core/Event_Key.h"
#include "core/Event_Mouse.h"
#include "core/Event_Screen.h"
#include "core/Event_SetMouse.h"
#include "core/Event_Update.h"
#include "core/QuitSignals.h"
#include "core/Report.h"
#include "core/TestHooks.h"
#include "input/Screen.h"
#include "shell/CreationWatchdog.h"
#include "shell/FrameClock.h"
#include "shell/FrameRateCounter.h"
#include "shell/GLFWInput.h"
#include "shell/I_Config.h"
#include "shell/I_Game.h"
#include "shell/OptionKey.h"
#include "shell/X11WindowLoss.h"

#include <GL/glew.h>
#include <GLFW/glfw3.h>

#include <algorithm>
#include <chrono>
#include <cstring>
#include <mutex>
#include <set>
#include <string>
#include <thread>

namespace Game {

namespace {

// The open window and what its callbacks need; the callbacks are plain
// functions, so this lives at file scope. Reset when a window opens.
struct WindowState {
    GLFWwindow* window = nullptr;
    const GLFWApp* owner = nullptr;
    std::string title;       // the title given to the constructor
    bool mouseActive = true; // mouse events are raised only while true; follows the focus
    bool focused = false;    // the focus as the window library last reported it
    int pointerX = 0;        // last reported or warped pointer position, window pixels
    int pointerY = 0;
    // Set by a warp until the next report: the window library may answer a
    // warp with a report of the warp's target, which is the game's move.
    bool warpPending = false;
    bool lookedForJoysticks = false;
    std::vector<int> joysticks; // joysticks present at the first frame
    FrameClock clock;
    FrameRateCounter frameRate;
    // Set by the quit event; ends the frame loop. It stays set while the
    // window is open, so a second loop returns at once; a new window starts
    // with it clear.
    bool exitApp = false;
    // The clear colour the window's context holds, once set: nothing else in
    // the game sets it, so a frame sets it only when the option changed.
    bool clearColourSet = false;
    unsigned long clearColour = 0;
};

WindowState g_window;

// The first frame of the loop is announced (Util::TestHooks): start-up is
// over then, and a benchmark can time it from outside.
void traceFirstFrame()
{
    static bool l_traced = false;
    if (l_traced) {
        return;
    }
    l_traced = true;
    Util::TestHooks::announce("first frame drawn");
}

void raise(EVT::I_Event& event) { EVT::EventBus::instance()->raiseEvent(&event, false); }

void raiseScreen(int width, int height)
{
    EVT::Event_Screen event(EVT::EVENT_SCREEN, GLFWInput::screenSide(width), GLFWInput::screenSide(height));
    raise(event);
}

// fromWindow: the window tells the pointer's place itself, no device reported it.
void raiseMouse(int mask, bool pressed, bool fromWindow = false)
{
    if (!g_window.mouseActive) {
        return;
    }
    EVT::Event_Mouse event(EVT::EVENT_MOUSE, g_window.pointerX, g_window.pointerY, mask, pressed, fromWindow);
    raise(event);
}

const I_Config* options()
{
    const I_Game* game = I_Game::instance();
    return game != nullptr ? game->getConfig() : nullptr;
}

bool boolOption(int key, bool fallback)
{
    const I_Config* config = options();
    const bool* value = config != nullptr ? config->getBoolPtr(key) : nullptr;
    return value != nullptr ? *value : fallback;
}

unsigned long colourOption(int key)
{
    const I_Config* config = options();
    const unsigned long* value = config != nullptr ? config->getULongPtr(key) : nullptr;
    return value != nullptr ? *value : 0UL;
}

// A pointer coordinate in whole pixels. While the cursor is hidden the window
// library reports an unbounded virtual position, so keep it in range.
int toPixel(double position)
{
    const double limit = 1e9;
    if (!(position > -limit)) {
        return static_cast<int>(-limit);
    }
    return static_cast<int>(position < limit ? position : limit);
}

void rememberPointer(double x, double y)
{
    g_window.pointerX = toPixel(x);
    g_window.pointerY = toPixel(y);
}

// Moves the pointer; the remembered position follows even when the window
// library leaves the pointer alone (it warps only a focused window).
void warpPointer(int x, int y)
{
    g_window.pointerX = x;
    g_window.pointerY = y;
    g_window.warpPending = true;
    glfwSetCursorPos(g_window.window, x, y);
}

// Shows the cursor. A hidden cursor comes back at the centre of the window,
// whatever position the window library kept from before it was hidden.
void showCursor()
{
    const bool wasHidden = glfwGetInputMode(g_window.window, GLFW_CURSOR) == GLFW_CURSOR_DISABLED;
    glfwSetInputMode(g_window.window, GLFW_CURSOR, GLFW_CURSOR_NORMAL);
    if (wasHidden) {
        int width = 0;
        int height = 0;
        glfwGetWindowSize(g_window.window, &width, &height);
        warpPointer(width / 2, height / 2);
    }
}

void WindowCloseFunc(GLFWwindow*);

// A window another X client destroyed ends the run as a closed one does,
// and nothing more is drawn: a GL call that reaches the lost drawable may
// leave the GL library working with sizes it never got.
bool endIfLost()
{
    if (!X11WindowLoss::lost()) {
        return false;
    }
    if (!g_window.exitApp) {
        WindowCloseFunc(g_window.window);
    }
    g_window.exitApp = true;
    return true;
}

// Whether the window is gone, asking the X server; see endIfLost.
bool windowGone()
{
    X11WindowLoss::watch();
    X11WindowLoss::destroyed();
    return endIfLost();
}

// Shows the picture and then handles the window's input, which raises the
// input events from inside this call.
void swapAndPoll()
{
    X11WindowLoss::watch();
    glfwSwapBuffers(g_window.window);
    glfwPollEvents();
    endIfLost();
}

// What the game keeps on disk is saved when the window system goes away
// under it and the process must end at once. Both the X library's handler
// and the watch over the window's making may come here, on two threads: the
// first saves and ends the process, the second waits for that end, so the
// files are never written twice at once. The lock is never let go.
void saveBeforeEnding()
{
    static std::mutex l_saving;
    l_saving.lock();
    if (I_Game* game = I_Game::instance()) {
        game->saveFiles();
    }
}

// The largest size the screen offers: its biggest video mode, or its current
// mode when it lists none. {0, 0} when there is no screen to ask.
std::pair<int, int> largestScreenSize()
{
    GLFWmonitor* monitor = glfwGetPrimaryMonitor();
    if (monitor == nullptr) {
        return std::make_pair(0, 0);
    }
    std::pair<int, int> largest(0, 0);
    int count = 0;
    const GLFWvidmode* modes = glfwGetVideoModes(monitor, &count);
    for (int i = 0; modes != nullptr && i < count; ++i) {
        largest.first = std::max(largest.first, modes[i].width);
        largest.second = std::max(largest.second, modes[i].height);
    }
    const GLFWvidmode* current = glfwGetVideoMode(monitor);
    if (current != nullptr) {
        largest.first = std::max(largest.first, current->width);
        largest.second = std::max(largest.second, current->height);
    }
    return largest;
}

// A window far larger than the screen makes some drivers work for minutes
// (a software renderer allocates every pixel); it opens at the screen's
// largest size instead, with a message.
void fitToScreen(int& width, int& height)
{
    const std::pair<int, int> screen = largestScreenSize();
    if (screen.first <= 0 || screen.second <= 0 || (width <= screen.first && height <= screen.second)) {
        return;
    }
    const int fittedWidth = std::min(width, screen.first);
    const int fittedHeight = std::min(height, screen.second);
    Util::Report::warning("The window size " + std::to_string(width) + " x " + std::to_string(height),
                          "is larger than the screen allows (" + std::to_string(screen.first) + " x "
                              + std::to_string(screen.second) + "); the window opens at "
                              + std::to_string(fittedWidth) + " x " + std::to_string(fittedHeight));
    width = fittedWidth;
    height = fittedHeight;
}

std::string unopened(int width, int height)
{
    return "The window (" + std::to_string(width) + " x " + std::to_string(height) + ") could not be opened";
}

void printOpenFailure(const char* what, int width, int height)
{
    const char* reason = nullptr;
    glfwGetError(&reason);
    Util::Report::fault(unopened(width, height), what, reason != nullptr ? reason : "");
}

// Ends the window library's use of the X server, and the watch over it.
void closeWindowSystem()
{
    glfwTerminate();
    X11WindowLoss::unwatch();
    X11WindowLoss::own(0, 0);
    X11WindowLoss::onUnsafeLoss(nullptr);
}

// Makes the window, at a size that fits the screen, and its GL entry
// points; null, with the fault reported, when it cannot. The watch over the
// making lives for this call alone and may save on its own thread: until it
// is gone, this thread runs only the window library, the X library and the
// GL driver, and touches nothing the save reads.
GLFWwindow* makeWindow(const char* name, int& width, int& height, bool fullScreen)
{
    // From the first request the window library sends: the X library's own
    // handler of a broken connection would end the process, nothing saved.
    X11WindowLoss::onUnsafeLoss(saveBeforeEnding);
    X11WindowLoss::watch();
    const CreationWatchdog watchdog(saveBeforeEnding);
    glfwInitHint(GLFW_JOYSTICK_HAT_BUTTONS, GLFW_FALSE);
    if (glfwInit() != GLFW_TRUE) {
        printOpenFailure("no window system", width, height);
        closeWindowSystem();
        return nullptr;
    }
    fitToScreen(width, height);
    glfwWindowHint(GLFW_DEPTH_BITS, 24);
    glfwWindowHint(GLFW_STENCIL_BITS, 0);
    GLFWmonitor* monitor = fullScreen ? glfwGetPrimaryMonitor() : nullptr;
    // Another program may destroy the window as soon as it exists, even
    // while the window library is still making it.
    X11WindowLoss::watchCreation();
    GLFWwindow* window = glfwCreateWindow(width, height, name, monitor, nullptr);
    if (window == nullptr) {
        printOpenFailure("the window system refused it", width, height);
        closeWindowSystem();
        return nullptr;
    }
    X11WindowLoss::own(window);
    X11WindowLoss::watch();
    glfwMakeContextCurrent(window);
    const GLenum glew = glewInit();
    if (glew != GLEW_OK) {
        Util::Report::fault(unopened(width, height), "no GL entry points",
                            reinterpret_cast<const char*>(glewGetErrorString(glew)));
        glfwDestroyWindow(window);
        closeWindowSystem();
        return nullptr;
    }
    return window;
}

// Window library callbacks.

void WindowCloseFunc(GLFWwindow*)
{
    EVT::Event event(EVT::EVENT_QUIT);
    raise(event);
}

void ReshapeFunc(GLFWwindow*, int width, int height) { raiseScreen(width, height); }

void KeyFunc(GLFWwindow*, int key, int, int action, int mods)
{
    unsigned char code = 0;
    bool pressed = false;
    if (!GLFWInput::keyEvent(key, action, code, pressed)) {
        return;
    }
    EVT::Event_Key event(EVT::EVENT_KEY, code, pressed, GLFWInput::modifierMask(mods));
    raise(event);
}

void MouseMotionFunc(GLFWwindow*, double x, double y)
{
    const bool warpsEcho =
        g_window.warpPending && toPixel(x) == g_window.pointerX && toPixel(y) == g_window.pointerY;
    g_window.warpPending = false;
    rememberPointer(x, y);
    raiseMouse(0, false, warpsEcho);
}

void MouseButtonFunc(GLFWwindow*, int button, int action, int)
{
    raiseMouse(GLFWInput::buttonMask(button), action != GLFW_RELEASE);
}

// Only notes the focus: the frame loop raises the change at its next frame,
// so the event comes before that frame's update as it always has.
void FocusFunc(GLFWwindow*, int focused) { g_window.focused = focused == GLFW_TRUE; }

void detachInput(GLFWwindow* window)
{
    glfwSetWindowFocusCallback(window, nullptr);
    glfwSetKeyCallback(window, nullptr);
    glfwSetCursorPosCallback(window, nullptr);
    glfwSetMouseButtonCallback(window, nullptr);
}

// Frame loop steps.

// Asking the window library for the focus is a round trip to the X server;
// the focus callback keeps it up to date instead, at no cost per frame.
void checkFocus(bool& active)
{
    const bool now = g_window.focused;
    if (now == active) {
        return;
    }
    active = now;
    g_window.mouseActive = now;
    EVT::Event_EnterLeave event(EVT::EVENT_ENTERLEAVE, now);
    raise(event);
}

void checkJoysticks()
{
    if (!g_window.lookedForJoysticks) {
        for (int number = GLFW_JOYSTICK_1; number <= GLFW_JOYSTICK_LAST; ++number) {
            if (glfwJoystickPresent(number) == GLFW_TRUE) {
                g_window.joysticks.push_back(number);
            }
        }
        g_window.lookedForJoysticks = true;
    }
    for (int number : g_window.joysticks) {
        int axisCount = 0;
        int buttonCount = 0;
        const float* axes = glfwGetJoystickAxes(number, &axisCount);
        const unsigned char* buttons = glfwGetJoystickButtons(number, &buttonCount);
        const GLFWInput::Joypad pad = GLFWInput::joypad(axes, axisCount, buttons, buttonCount);
        EVT::Event_Joypad event(EVT::EVENT_JOYPAD, number, pad.x, pad.y, pad.buttons[0], pad.buttons[1],
                                pad.buttons[2], pad.buttons[3]);
        raise(event);
    }
}

// The frame's update. On the wall clock a long frame moves play on by a capped
// step while the person's timers count all of it. With a fixed frame time
// (Util::TestHooks), every frame moves both on by that many milliseconds
// whatever the wall clock did, and each frame announces the game's clock
// before its update: a scripted run then times its input by the game's own
// clock, which a busy machine slows down but cannot make skip a moment.
EVT::Event_Update frameUpdate(double seconds)
{
    const int fixed = Util::TestHooks::fixedFrameMs();
    if (fixed == 0) {
        return EVT::Event_Update::ofRealFrame(g_window.clock.step(seconds));
    }
    static long long l_clockMs = 0;
    l_clockMs += fixed;
    Util::TestHooks::announce("clock " + std::to_string(l_clockMs) + " ms");
    return EVT::Event_Update(EVT::EVENT_UPDATE, fixed);
}

// One refresh of the display (its current video mode), or a sixtieth of a
// second where the rate is unknown: the shortest time a frame should take.
double refreshPeriod()
{
    GLFWmonitor* monitor = glfwGetPrimaryMonitor();
    const GLFWvidmode* mode = monitor != nullptr ? glfwGetVideoMode(monitor) : nullptr;
    const int rate = mode != nullptr && mode->refreshRate > 0 ? mode->refreshRate : 60;
    return 1.0 / rate;
}

// Where the buffer swap waits for the display, a frame has taken its refresh
// period by now; where it returns at once (no vertical sync, a software
// renderer, a remote display) the rest of the period is slept, so a still
// picture is not drawn faster than the display can show it. The fixed-step
// clock runs frames as fast as they come.
void restOfFrame(double frameStart, double period)
{
    if (Util::TestHooks::fixedFrameMs() != 0) {
        return;
    }
    const double rest = period - (glfwGetTime() - frameStart);
    // Less than a millisecond is not worth a sleep the system may overshoot.
    if (rest >= 0.001) {
        std::this_thread::sleep_for(std::chrono::duration<double>(rest));
    }
}

// A quit signal (Util::QuitSignals) ends the run as the player's quit does,
// from the loop, where the quit event may be raised.
void quitIfAsked()
{
    if (!Util::QuitSignals::tell()) {
        return;
    }
    EVT::Event event(EVT::EVENT_QUIT);
    raise(event);
}

void update(double seconds)
{
    EVT::Event_Update event = frameUpdate(seconds);
    raise(event);
}

void showFrameRate(double seconds)
{
    if (!boolOption(OPTION_SHOW_FRAME_RATE, false) || g_window.title.empty()) {
        return;
    }
    std::string text;
    if (g_window.frameRate.frame(seconds, g_window.title, text)) {
        glfwSetWindowTitle(g_window.window, text.c_str());
    }
}

} // namespace

GLFWApp::GLFWApp(const char* title, int width, int height, bool fullScreen, int*, char**)
{
    if (g_window.window != nullptr) {
        Util::Report::fault(unopened(width, height), "a window is already open");
        return;
    }
    // The window library aborts on a negative size instead of failing.
    if (width <= 0 || height <= 0) {
        Util::Report::fault(unopened(width, height), "both sides must be at least one pixel");
        return;
    }
    g_window = WindowState();
    // A loss noted of an earlier window is none of this one's.
    X11WindowLoss::forget();
    const char* name = title != nullptr ? title : "";
    GLFWwindow* window = makeWindow(name, width, height, fullScreen);
    if (window == nullptr) {
        return;
    }
    g_window.window = window;
    g_window.owner = this;
    g_window.title = name;
    glfwSetWindowCloseCallback(window, WindowCloseFunc);
    raiseScreen(width, height);
}

GLFWApp::~GLFWApp()
{
    if (!isOpen()) {
        return;
    }
    // Nothing may reach the bus while the window goes.
    detachInput(g_window.window);
    glfwSetWindowSizeCallback(g_window.window, nullptr);
    glfwSetWindowCloseCallback(g_window.window, nullptr);
    // A window lost to another client gives X errors on its way out too.
    X11WindowLoss::watch();
    glfwDestroyWindow(g_window.window);
    closeWindowSystem();
    g_window = WindowState();
}

bool GLFWApp::isOpen() const { return g_window.window != nullptr && g_window.owner == this; }

bool GLFWApp::fixedStep() const { return Util::TestHooks::fixedFrameMs() != 0; }

void GLFWApp::initWindowApp(int*, char**)
{
    if (!isOpen()) {
        return;
    }
    GLFWwindow* window = g_window.window;
    glfwSwapInterval(boolOption(OPTION_VSYNC, true) ? 1 : 0);
    // The size and pointer handlers announce the window's real size and the
    // pointer's position as soon as they are installed, as the devices expect.
    glfwSetWindowSizeCallback(window, ReshapeFunc);
    int width = 0;
    int height = 0;
    glfwGetWindowSize(window, &width, &height);
    // The library fills the size in from the X server's answer; a lost
    // window gives none, and what it hands back then is no size at all.
    if (!X11WindowLoss::lost()) {
        ReshapeFunc(window, width, height);
    }
    glfwSetInputMode(window, GLFW_STICKY_KEYS, GLFW_TRUE);
    glfwSetKeyCallback(window, KeyFunc);
    glfwSetCursorPosCallback(window, MouseMotionFunc);
    double x = 0.0;
    double y = 0.0;
    glfwGetCursorPos(window, &x, &y);
    rememberPointer(x, y);
    raiseMouse(0, false, true);
    glfwSetMouseButtonCallback(window, MouseButtonFunc);
    g_window.mouseActive = true;
    EVT::EventBus* bus = EVT::EventBus::instance();
    bus->addConsumer(EVT::EVENT_PLAY, this);
    bus->addConsumer(EVT::EVENT_QUIT, this);
    bus->addConsumer(EVT::EVENT_SETMOUSE, this);
}

void GLFWApp::startWindowApp()
{
    if (!isOpen()) {
        return;
    }
    // One round trip for the focus at the start; then the callback follows it.
    glfwSetWindowFocusCallback(g_window.window, FocusFunc);
    g_window.focused = glfwGetWindowAttrib(g_window.window, GLFW_FOCUSED) == GLFW_TRUE;
    bool active = g_window.focused;
    const double period = refreshPeriod();
    while (!g_window.exitApp) {
        quitIfAsked();
        if (g_window.exitApp) {
            break;
        }
        checkFocus(active);
        checkJoysticks();
        const double seconds = glfwGetTime();
        update(seconds);
        showFrameRate(seconds);
        if (windowGone()) {
            break;
        }

        glPushMatrix();
        clearWindow(colourOption(OPTION_CLEAR_COLOUR));
        EVT::Event render(EVT::EVENT_RENDER);
        raise(render);
        swapAndPoll();
        glPopMatrix();
        traceFirstFrame();
        restOfFrame(seconds, period);
    }
    detachInput(g_window.window);
}

void GLFWApp::clearWindow(unsigned long colour)
{
    if (!isOpen()) {
        return;
    }
    if (!g_window.clearColourSet || colour != g_window.clearColour) {
        glClearColor(((colour >> 24) & 0xff) / 255.0f, ((colour >> 16) & 0xff) / 255.0f,
                     ((colour >> 8) & 0xff) / 255.0f, (colour & 0xff) / 255.0f);
        g_window.clearColourSet = true;
        g_window.clearColour = colour;
    }
    glClear(GL_COLOR_BUFFER_BIT | GL_DEPTH_BUFFER_BIT);
}

void GLFWApp::showWindow()
{
    if (isOpen() && !windowGone()) {
        swapAndPoll();
    }
}

void GLFWApp::getAllowedSizes(std::vector<std::pair<int, int>>& sizes)
{
    sizes.clear();
    GLFWmonitor* monitor = isOpen() ? glfwGetPrimaryMonitor() : nullptr;
    if (monitor == nullptr) {
        return;
    }
    int count = 0;
    const GLFWvidmode* modes = glfwGetVideoModes(monitor, &count);
    // Ordered by width, then height; modes differing only in depth or rate collapse.
    std::set<std::pair<int, int>> distinct;
    for (int i = 0; modes != nullptr && i < count; ++i) {
        if (modes[i].width != 0) {
            distinct.insert(std::make_pair(modes[i].width, modes[i].height));
        }
    }
    sizes.assign(distinct.begin(), distinct.end());
}

void GLFWApp::setSize(const std::pair<int, int>& size)
{
    if (!isOpen()) {
        return;
    }
    // A window side is at least one pixel.
    const int width = std::max(1, size.first);
    const int height = std::max(1, size.second);
    glfwSetWindowSize(g_window.window, width, height);
    raiseScreen(width, height);
}

void GLFWApp::handleEvent(EVT::I_Event* event)
{
    if (event == nullptr || !isOpen()) {
        return;
    }
    switch (event->getEventID()) {
    case EVT::EVENT_QUIT:
        g_window.exitApp = true;
        break;
    case EVT::EVENT_PLAY: {
        const I_Game* game = I_Game::instance();
        const Devices::Screen* screen = game != nullptr ? game->getScreen() : nullptr;
        if (screen != nullptr) {
            // Told at once, as after a set-mouse event, so that the devices
            // know where the game put the pointer; the event is the window's
            // own, so the pages measure the player's moves from the device's
            // next report, wherever an absolute pointer puts it.
            warpPointer(screen->getWidth() / 2, screen->getHeight() / 2);
            raiseMouse(0, false, true);
        }
        break;
    }
    case EVT::EVENT_SETMOUSE: {
        const EVT::Event_SetMouse* setMouse = EVT::eventCast<EVT::Event_SetMouse>(event);
        if (setMouse == nullptr) {
            break;
        }
        const int x = setMouse->getWarpX();
        const int y = setMouse->getWarpY();
        const int mode = setMouse->getCursorMode();
        const bool keepPointer = x == -1 || y == -1;
        if (mode == EVT::Event_SetMouse::CURSOR_SHOW) {
            showCursor();
            if (!keepPointer) {
                warpPointer(x, y);
            }
        } else if (mode == EVT::Event_SetMouse::CURSOR_HIDE) {
            if (!keepPointer) {
                warpPointer(x, y);
            }
            glfwSetInputMode(g_window.window, GLFW_CURSOR, GLFW_CURSOR_DISABLED);
        } else {
            warpPointer(x, y);
        }
        // The devices expect the pointer's position right after every set-mouse event.
        raiseMouse(0, false, true);
        break;
    }
    default:
        break;
    }
}

} // namespace Game

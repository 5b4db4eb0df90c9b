/*
 * Drives a game through a hidden GLFW window one frame at a time, so tests can script input and
 * watch what is drawn. The constructor opens the window and GL context. initWindowApp announces
 * the screen size, centres the pointer and subscribes to play, quit and set-mouse events.
 * startWindowApp then loops: it releases held keys, lets the script act, raises an update and, on
 * frames that are multiples of drawEvery, clears and raises a render. Input helpers raise key and
 * mouse events on the bus, and the loop ends on a quit event or when reachedLimit reports true.
 */
#include "ScriptedWindowApp.h"

#include <GL/glew.h>
#include <GLFW/glfw3.h>

#include "core/Event.h"
#include "core/EventBus.h"
#include "core/EventIds.h"
#include "core/Event_Key.h"
#include "core/Event_Mouse.h"
#include "core/Event_Screen.h"
#include "core/Event_SetMouse.h"
#include "core/Event_Update.h"
#include "input/Screen.h"
#include "shell/I_Config.h"
#include "shell/I_Game.h"
#include "shell/OptionKey.h"

namespace {

void raise(EVT::I_Event& event) { EVT::EventBus::instance()->raiseEvent(&event, false); }

} // namespace

ScriptedWindowApp::ScriptedWindowApp(int width, int height, Script script, int frameLimit)
    : m_window(nullptr), m_width(width), m_height(height), m_script(std::move(script)), m_frameLimit(frameLimit)
{
    // On any failure here m_window stays null, so isOpen reports false.
    if (!glfwInit())
        return;
    glfwWindowHint(GLFW_VISIBLE, GLFW_FALSE);
    glfwWindowHint(GLFW_DEPTH_BITS, 24);
    m_window = glfwCreateWindow(width, height, "Frelmory", nullptr, nullptr);
    if (!m_window)
        return;
    glfwMakeContextCurrent(m_window);
    // GLEW can only initialise once a context is current. If it fails, the window is destroyed so
    // that isOpen turns false.
    if (glewInit() != GLEW_OK) {
        glfwDestroyWindow(m_window);
        m_window = nullptr;
        return;
    }
    // The size is announced at once, so consumers know the screen before initWindowApp announces
    // it again.
    EVT::Event_Screen screen(EVT::EVENT_SCREEN, width, height);
    raise(screen);
}

ScriptedWindowApp::~ScriptedWindowApp()
{
    if (m_window)
        glfwDestroyWindow(m_window);
}

bool ScriptedWindowApp::isOpen() const { return m_window != nullptr; }

void ScriptedWindowApp::initWindowApp(int*, char**)
{
    EVT::Event_Screen screen(EVT::EVENT_SCREEN, m_width, m_height);
    raise(screen);
    placePointer(m_width / 2, m_height / 2);
    EVT::EventBus* bus = EVT::EventBus::instance();
    bus->addConsumer(EVT::EVENT_PLAY, this);
    bus->addConsumer(EVT::EVENT_QUIT, this);
    bus->addConsumer(EVT::EVENT_SETMOUSE, this);
}

void ScriptedWindowApp::startWindowApp()
{
    while (!m_quit && !reachedLimit()) {
        // A key is held for one frame, as a quick press would be.
        releaseKeys();
        if (m_script)
            m_script(*this, m_frames);
        // A positive realFrameMs sends a real-frame update of that length; otherwise each frame is
        // a fixed step of frameMs.
        EVT::Event_Update update = realFrameMs > 0 ? EVT::Event_Update::ofRealFrame(realFrameMs)
                                                   : EVT::Event_Update(EVT::EVENT_UPDATE, frameMs);
        raise(update);
        // Frames off a multiple of drawEvery only update. With drawEvery 3, frames 0, 3 and 6 are
        // drawn, and the counter still advances on the rest.
        if (m_frames % drawEvery != 0) {
            ++m_frames;
            continue;
        }
        const Game::I_Game* game = Game::I_Game::instance();
        // The clear colour comes from the running game's configuration when there is one, and is 0
        // otherwise.
        const unsigned long* colour =
            game && game->getConfig() ? game->getConfig()->getULongPtr(Game::OPTION_CLEAR_COLOUR) : nullptr;
        // The push and pop around the render keep one frame's matrix changes from carrying into
        // the next.
        glPushMatrix();
        clearWindow(colour ? *colour : 0);
        EVT::Event render(EVT::EVENT_RENDER);
        raise(render);
        if (afterDraw)
            afterDraw(m_frames);
        glfwSwapBuffers(m_window);
        glPopMatrix();
        ++m_frames;
    }
}

void ScriptedWindowApp::clearWindow(unsigned long colour)
{
    // The colour is packed as red, green, blue, alpha from the high byte down. For example,
    // 0xff000080 gives red 1.0 and alpha 128/255, about 0.5.
    glClearColor(((colour >> 24) & 0xff) / 255.0f, ((colour >> 16) & 0xff) / 255.0f,
                 ((colour >> 8) & 0xff) / 255.0f, (colour & 0xff) / 255.0f);
    glClear(GL_COLOR_BUFFER_BIT | GL_DEPTH_BUFFER_BIT);
}

void ScriptedWindowApp::showWindow()
{
    if (onShow)
        onShow();
    glfwSwapBuffers(m_window);
}

void ScriptedWindowApp::getAllowedSizes(std::vector<std::pair<int, int>>& sizes)
{
    sizes = {{640, 480}, {800, 600}};
}

void ScriptedWindowApp::setSize(const std::pair<int, int>& size)
{
    m_width = size.first;
    m_height = size.second;
    glfwSetWindowSize(m_window, m_width, m_height);
    EVT::Event_Screen screen(EVT::EVENT_SCREEN, m_width, m_height);
    raise(screen);
}

void ScriptedWindowApp::handleEvent(EVT::I_Event* event)
{
    switch (event->getEventID()) {
    case EVT::EVENT_QUIT:
        m_quit = true;
        break;
    case EVT::EVENT_PLAY:
        placePointer(m_width / 2, m_height / 2);
        break;
    case EVT::EVENT_SETMOUSE: {
        // The real window warps unless a coordinate is -1 with a cursor change,
        // and answers every set-mouse event with the pointer's position.
        const EVT::Event_SetMouse* setMouse = EVT::eventCast<EVT::Event_SetMouse>(event);
        if (!setMouse)
            break;
        // With warp (-1, 50) and CURSOR_KEEP, the pointer is still placed at (-1, 50). With a
        // cursor change instead, it stays where it is, but a mouse event is raised either way.
        const bool keep = setMouse->getWarpX() == -1 || setMouse->getWarpY() == -1;
        if (!keep || setMouse->getCursorMode() == EVT::Event_SetMouse::CURSOR_KEEP)
            placePointer(setMouse->getWarpX(), setMouse->getWarpY());
        else
            placePointer(m_pointerX, m_pointerY);
        break;
    }
    default:
        break;
    }
}

void ScriptedWindowApp::pressKey(unsigned char key)
{
    // Releasing first ends any key still held, so only one scripted key is down at a time.
    releaseKeys();
    EVT::Event_Key event(EVT::EVENT_KEY, key, true, 0);
    raise(event);
    m_held.push_back(key);
}

void ScriptedWindowApp::releaseKeys()
{
    for (unsigned char key : m_held) {
        EVT::Event_Key event(EVT::EVENT_KEY, key, false, 0);
        raise(event);
    }
    m_held.clear();
}

void ScriptedWindowApp::movePointer(int x, int y) { tellPointer(x, y, false); }

void ScriptedWindowApp::placePointer(int x, int y) { tellPointer(x, y, true); }

// placePointer marks the event as coming from the window and movePointer does not. Both record the
// position that raiseButton reuses.
void ScriptedWindowApp::tellPointer(int x, int y, bool fromWindow)
{
    m_pointerX = x;
    m_pointerY = y;
    EVT::Event_Mouse event(EVT::EVENT_MOUSE, x, y, 0, false, fromWindow);
    raise(event);
}

void ScriptedWindowApp::raiseButton(int mask, bool pressed)
{
    // A button event carries the last position told, not a fresh one.
    EVT::Event_Mouse event(EVT::EVENT_MOUSE, m_pointerX, m_pointerY, mask, pressed);
    raise(event);
}

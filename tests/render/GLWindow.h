#ifndef TESTS_RENDER_GLWINDOW_H
#define TESTS_RENDER_GLWINDOW_H

// A small hidden-border window with its GL context current and GLEW set up, as
// the window application leaves it, plus pixel read-back helpers.

#include "core/ViewData.h"

#include <GL/glew.h>
#include <GLFW/glfw3.h>
#include <gtest/gtest.h>

#include <vector>

namespace RenderTest {

const int WIDTH = 160;
const int HEIGHT = 120;

struct Rgba {
    int r, g, b, a;
};

inline bool operator==(const Rgba& a, const Rgba& b)
{
    return a.r == b.r && a.g == b.g && a.b == b.b;
}

inline std::ostream& operator<<(std::ostream& out, const Rgba& c)
{
    return out << "(" << c.r << ", " << c.g << ", " << c.b << ", " << c.a << ")";
}

// The view data of the whole window: perspective 45 degrees from 1 to 100,
// no zoom, vsync off.
inline Render::ViewData windowView()
{
    Render::ViewData view;
    view.near = 1.0f;
    view.far = 100.0f;
    view.fov = 45.0f;
    view.x = 0;
    view.y = 0;
    view.w = WIDTH;
    view.h = HEIGHT;
    view.zoomX = 1.0f;
    view.zoomY = 1.0f;
    view.vsync = 0;
    return view;
}

// The process opens one window, on first use, and every test that follows draws
// into it: a GL context costs a second or more to make and as much to destroy
// under the sanitizers. Each GLWindow hands the context over as a new one would
// be: every piece of state that glPushAttrib saves is popped back to what it
// was when the context was new, the matrices are identities again, nothing is
// bound or in use, no error is pending and the window is cleared, so that a
// test neither sees nor depends on what an earlier one left. No test of these
// programs moves the pointer or reads a pixel it did not draw.
//
// A fatal fault is checked in GoogleTest's default death-test style: a child
// forked at the statement, which inherits this context and whatever the test
// built in it (a loaded texture, a compiled shader). A child that ran the
// program again would make a context of its own for every statement. The
// child's statement makes no request of the X server, so the connection the
// parent goes on using is left as it was.
class GLWindow {
public:
    GLWindow()
    {
        GLFWwindow* window = shared();
        m_ok = window != nullptr;
        if (m_ok) {
            glfwMakeContextCurrent(window);
            restoreNewContext();
        }
    }
    GLWindow(const GLWindow&) = delete;
    GLWindow& operator=(const GLWindow&) = delete;

    bool ok() const { return m_ok; }

    static void clear(float r, float g, float b)
    {
        glClearColor(r, g, b, 1.0f);
        glClear(GL_COLOR_BUFFER_BIT | GL_DEPTH_BUFFER_BIT);
    }

    static Rgba pixel(int x, int y)
    {
        unsigned char p[4] = {};
        glReadPixels(x, y, 1, 1, GL_RGBA, GL_UNSIGNED_BYTE, p);
        return Rgba{p[0], p[1], p[2], p[3]};
    }

    // The whole window, rows bottom-up.
    static std::vector<unsigned char> readAll()
    {
        std::vector<unsigned char> pixels(WIDTH * HEIGHT * 4);
        glReadPixels(0, 0, WIDTH, HEIGHT, GL_RGBA, GL_UNSIGNED_BYTE, pixels.data());
        return pixels;
    }

    // Pixel projection with the identity camera, depth test off.
    static void pixelView()
    {
        glViewport(0, 0, WIDTH, HEIGHT);
        glMatrixMode(GL_PROJECTION);
        glLoadIdentity();
        glOrtho(0, WIDTH, 0, HEIGHT, -1, 1);
        glMatrixMode(GL_MODELVIEW);
        glLoadIdentity();
        glDisable(GL_DEPTH_TEST);
    }

private:
    // The window with its context current and GLEW set up, or null. GLFW stays
    // initialised and the window open until the process ends: terminating GLFW
    // unloads Mesa's driver, whose own leftovers would then count as leaks.
    static GLFWwindow* shared()
    {
        static GLFWwindow* const l_window = open();
        return l_window;
    }

    static GLFWwindow* open()
    {
        if (!glfwInit())
            return nullptr;
        glfwWindowHint(GLFW_RESIZABLE, GLFW_FALSE);
        glfwWindowHint(GLFW_DEPTH_BITS, 24);
        GLFWwindow* window = glfwCreateWindow(WIDTH, HEIGHT, "render", nullptr, nullptr);
        if (window == nullptr)
            return nullptr;
        glfwMakeContextCurrent(window);
        if (glewInit() != GLEW_OK)
            return nullptr;
        // The new context's state, saved once and popped back before each test.
        glPushAttrib(GL_ALL_ATTRIB_BITS);
        glPushClientAttrib(GL_CLIENT_ALL_ATTRIB_BITS);
        return window;
    }

    static void restoreNewContext()
    {
        popTo(GL_ATTRIB_STACK_DEPTH, [] { glPopAttrib(); });
        popTo(GL_CLIENT_ATTRIB_STACK_DEPTH, [] { glPopClientAttrib(); });
        glPopAttrib();
        glPopClientAttrib();
        glPushAttrib(GL_ALL_ATTRIB_BITS);
        glPushClientAttrib(GL_CLIENT_ALL_ATTRIB_BITS);

        // Neither attribute group holds these.
        glUseProgram(0);
        glBindFramebuffer(GL_FRAMEBUFFER, 0);
        glBindRenderbuffer(GL_RENDERBUFFER, 0);
        glBindBuffer(GL_ARRAY_BUFFER, 0);
        glBindBuffer(GL_ELEMENT_ARRAY_BUFFER, 0);
        glBindBuffer(GL_PIXEL_PACK_BUFFER, 0);
        glBindBuffer(GL_PIXEL_UNPACK_BUFFER, 0);
        resetMatrices();

        glClear(GL_COLOR_BUFFER_BIT | GL_DEPTH_BUFFER_BIT | GL_STENCIL_BUFFER_BIT);
        while (glGetError() != GL_NO_ERROR) {
        }
    }

    // Pops what a test pushed and left, down to the one saved state.
    template <typename Pop>
    static void popTo(GLenum depthName, Pop pop)
    {
        GLint depth = 1;
        glGetIntegerv(depthName, &depth);
        for (; depth > 1; --depth)
            pop();
    }

    // Every matrix stack back to one identity, the model-view stack current.
    static void resetMatrices()
    {
        GLint units = 1;
        glGetIntegerv(GL_MAX_TEXTURE_COORDS, &units);
        GLint active = GL_TEXTURE0;
        glGetIntegerv(GL_ACTIVE_TEXTURE, &active);
        for (GLint unit = 0; unit < units; ++unit) {
            glActiveTexture(GL_TEXTURE0 + unit);
            resetStack(GL_TEXTURE, GL_TEXTURE_STACK_DEPTH);
        }
        glActiveTexture(active);
        resetStack(GL_PROJECTION, GL_PROJECTION_STACK_DEPTH);
        resetStack(GL_MODELVIEW, GL_MODELVIEW_STACK_DEPTH);
    }

    static void resetStack(GLenum mode, GLenum depthName)
    {
        glMatrixMode(mode);
        popTo(depthName, [] { glPopMatrix(); });
        glLoadIdentity();
    }

    bool m_ok = false;
};

} // namespace RenderTest

#endif

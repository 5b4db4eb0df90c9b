#ifndef TESTS_SUPPORT_SHAREDGLWINDOW_H
#define TESTS_SUPPORT_SHAREDGLWINDOW_H

// The one window of a GL test process, with its context current and GLEW set
// up, handed to each test as a new context would be.

#include <GL/glew.h>
#include <GLFW/glfw3.h>

#include <utility>

namespace TestSupport {

// The process opens one window, on first use, and every test that follows draws
// into it: a GL context costs a second or more to make and as much to destroy
// under the sanitizers (Mesa's software driver gives each context 768 texture
// caches of 256 KiB, each a mapping of its own there). Each SharedGLWindow hands
// the context over as a new one would be: every piece of state that glPushAttrib
// saves is popped back to what it was when the context was new, the matrices are
// identities again, nothing is bound or in use, no error is pending and the
// window is cleared, so that a test neither sees nor depends on what an earlier
// one left. The tests that share it move no pointer and read no pixel they did
// not draw. Every use in a process asks for the same size; a use that asks for
// another is not ok.
class SharedGLWindow {
public:
    SharedGLWindow(int width, int height)
    {
        GLFWwindow* window = shared(width, height);
        m_ok = window != nullptr && sizeOf(window) == std::make_pair(width, height);
        if (m_ok) {
            glfwMakeContextCurrent(window);
            restoreNewContext();
        }
    }
    SharedGLWindow(const SharedGLWindow&) = delete;
    SharedGLWindow& operator=(const SharedGLWindow&) = delete;

    bool ok() const { return m_ok; }

private:
    // The window with its context current and GLEW set up, or null. GLFW stays
    // initialised and the window open until the process ends: terminating GLFW
    // unloads Mesa's driver, whose own leftovers would then count as leaks.
    static GLFWwindow* shared(int width, int height)
    {
        static GLFWwindow* const l_window = open(width, height);
        return l_window;
    }

    static std::pair<int, int> sizeOf(GLFWwindow* window)
    {
        int width = 0;
        int height = 0;
        glfwGetFramebufferSize(window, &width, &height);
        return std::make_pair(width, height);
    }

    static GLFWwindow* open(int width, int height)
    {
        if (!glfwInit())
            return nullptr;
        glfwWindowHint(GLFW_RESIZABLE, GLFW_FALSE);
        glfwWindowHint(GLFW_DEPTH_BITS, 24);
        GLFWwindow* window = glfwCreateWindow(width, height, "GL test", nullptr, nullptr);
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
        if (glBindVertexArray != nullptr) // vertex arrays draw from objects of their own where there are any
            glBindVertexArray(0);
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

} // namespace TestSupport

#endif

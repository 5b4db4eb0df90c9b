// The GL back end's fatal faults in a real GL context (under Xvfb): vertex arrays,
// textures and shaders misused or fed bad files end the process with one line.
//
// GoogleTest checks each in a child forked at the statement. A process that holds
// a GL context holds Mesa's driver threads too, and a child forked from it has
// only the forking thread: it may crash on a lock or a thread it lost instead of
// ending as the statement says. So no test of this program makes a context in its
// own process (each checks that it holds one thread): a child whose statement
// draws on GL opens the window first and builds what the statement needs there.
// The faults found before any GL call (a bad data type, a release of what is
// not in use, a texture or shader file that cannot be read) need no window,
// which spares a context (a CPU-second or more under the sanitizers).

#include "GLFixtures.h"
#include "GLWindow.h"

#include "render/rglShader.h"
#include "render/rglShaderProgram.h"
#include "render/rglTexture.h"
#include "render/rglVertexArray.h"

#include <cstdio>
#include <cstdlib>
#include <fstream>
#include <iterator>
#include <string>

namespace {
using Array = Render::I_VertexArray;

// The threads of this process, from the kernel's account of it.
int threadCount()
{
    std::ifstream status("/proc/self/status");
    std::string word;
    while (status >> word)
        if (word == "Threads:" && status >> word)
            return std::atoi(word.c_str());
    return -1;
}

class GLFaultTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        ASSERT_EQ(threadCount(), 1) << "a process that forks these checks must not hold a GL context";
        ASSERT_TRUE(folder.ok());
    }

    // In the child: the window with its context current; a child without
    // one ends with a line saying so, which no check expects.
    static void openWindow()
    {
        static const RenderTest::GLWindow l_window;
        if (!l_window.ok()) {
            std::fputs("no GL window in the child\n", stderr);
            std::exit(3);
        }
    }

    RenderTest::DataFolder folder;
};

TEST_F(GLFaultTest, VertexArrayMisuseEndsTheProcessWithOneLine)
{
    EXPECT_EXIT(
        {
            RGL::rglVertexArray array(36);
            array.defineVertexInfo(3, static_cast<Array::DataType>(99));
        },
        ::testing::ExitedWithCode(1), "Render error: .*unknown data type");
    EXPECT_EXIT(
        {
            RGL::rglVertexArray array(36);
            array.endUsing();
        },
        ::testing::ExitedWithCode(1), "Render error: .*released without being in use");
    EXPECT_EXIT(
        {
            openWindow();
            RGL::rglVertexArray array(36);
            array.beginUsing();
            array.beginUsing();
        },
        ::testing::ExitedWithCode(1), "Render error: .*taken into use twice");
}

TEST_F(GLFaultTest, ATextureTakenTwiceOnOneUnitOrLetGoUnusedEndsTheProcess)
{
    ASSERT_TRUE(RenderTest::writeImage("data/Textures/twice.tga", 2, 2, 24, {0, 0, 255}));
    EXPECT_EXIT(
        {
            openWindow();
            RGL::rglTexture texture("data/Textures/twice.tga");
            texture.loadObject();
            texture.beginUsing(2, nullptr);
            texture.beginUsing(2, nullptr);
        },
        ::testing::ExitedWithCode(1), "twice.tga.*twice on one texture unit");
    EXPECT_EXIT(
        {
            openWindow();
            RGL::rglTexture texture("data/Textures/twice.tga");
            texture.loadObject();
            texture.endUsing(3);
        },
        ::testing::ExitedWithCode(1), "twice.tga.*not in use");
}

TEST_F(GLFaultTest, FilesThatDoNotMakeATextureEndTheProcessNamingTheFile)
{
    ASSERT_TRUE(RenderTest::writeImage("data/Textures/flat_3D.tga", 16, 128, 24, {1, 2, 3}));
    ASSERT_TRUE(RenderTest::writeImage("data/Textures/cut.tga", 8, 8, 24, {1, 2, 3}));
    std::string bytes;
    {
        std::ifstream in("data/Textures/cut.tga", std::ios::binary);
        bytes.assign(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
    }
    RenderTest::writeText("data/Textures/cut.tga", bytes.substr(0, bytes.size() / 2));
    // A header that claims a 0-wide image.
    std::string header(18, '\0');
    header[2] = 2;
    header[14] = 4;
    header[16] = 24;
    RenderTest::writeText("data/Textures/empty.tga", header);

    struct Case {
        const char* file;
        const char* message;
    };
    const Case cases[] = {
        {"data/Textures/missing.tga", "missing.tga\" cannot be read"},
        {"data/Textures/cut.tga", "cut.tga\" cannot be read"},
        {"data/Textures/empty.tga", "empty.tga\" has no pixels"},
        {"data/Textures/flat_3D.tga", "flat_3D.tga\" is a volume"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.file);
        EXPECT_EXIT(
            {
                RGL::rglTexture texture(c.file);
                texture.loadObject();
            },
            ::testing::ExitedWithCode(1), c.message);
    }
}

TEST_F(GLFaultTest, ShaderFaultsEndTheProcessWithTheFilesAndTheLog)
{
    RenderTest::writeText("data/Config/broken.frag", "void main() { gl_FragColor = ; }\n");
    RenderTest::writeText("data/Config/nomain.frag", "uniform float x;\n");
    EXPECT_EXIT(
        {
            openWindow();
            RGL::rglShader broken("broken", GL_FRAGMENT_SHADER, {"data/Config/broken.frag"});
            broken.loadObject();
        },
        ::testing::ExitedWithCode(1), "shader \"broken\" \\(data/Config/broken.frag\\) does not compile: .+");
    EXPECT_EXIT(
        {
            RGL::rglShader missing("missing", GL_FRAGMENT_SHADER,
                                   {"data/Config/broken.frag", "data/Config/gone.frag"});
            missing.loadObject();
        },
        ::testing::ExitedWithCode(1), "shader file \"data/Config/gone.frag\" of \"missing\" cannot be read");
    EXPECT_EXIT(
        {
            openWindow();
            RGL::rglShader noMain("nomain", GL_FRAGMENT_SHADER, {"data/Config/nomain.frag"});
            if (!noMain.loadObject())
                std::exit(4); // the shader alone must compile for its link to be what fails
            RGL::rglShaderProgram({&noMain});
        },
        ::testing::ExitedWithCode(1), "shaders data/Config/nomain.frag do not link: .+");
}
} // namespace

// Textures and shaders in a real GL context (under Xvfb): TGA files uploaded as
// 2-D and 3-D textures and drawn, reloads, shader sources joined and linked. Their
// fatal faults are checked in GLFaultTest.cpp.

#include "GLFixtures.h"
#include "GLWindow.h"

#include "render/rglShader.h"
#include "render/rglShaderProgram.h"
#include "render/rglTexture.h"

#include <string>
#include <vector>

namespace {
using RenderTest::GLWindow;
using RenderTest::Rgba;

// The colours a draw is expected to give back. The Rgba equality in GLWindow.h compares only red,
// green and blue, so the alpha of 255 is never checked.
const Rgba MAGENTA{255, 0, 255, 255};
const Rgba YELLOW{255, 255, 0, 255};

// Each test gets a fresh GLWindow context and a DataFolder. SetUp stops the test before any GL
// call if either of them failed to open.
class GLTextureTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        ASSERT_TRUE(window.ok());
        ASSERT_TRUE(folder.ok());
    }

    // A window-filling quad textured from texture unit 1 (the unit of layer 0).
    static Rgba drawWith(const RGL::rglTexture& texture)
    {
        GLWindow::clear(0, 0, 0);
        GLWindow::pixelView();
        glColor3ub(255, 255, 255);
        texture.beginUsing(0, nullptr);
        glBegin(GL_QUADS);
        const float corners[4][2] = {{0, 0}, {1, 0}, {1, 1}, {0, 1}};
        for (const auto& c : corners) {
            // The third coordinate, 0.5, picks the middle depth of a 3-D texture; a 2-D texture
            // ignores it. The x and y corners run from 0 to 1, so the whole texture covers the
            // window.
            glMultiTexCoord3f(GL_TEXTURE1, c[0], c[1], 0.5f);
            glVertex2f(c[0] * RenderTest::WIDTH, c[1] * RenderTest::HEIGHT);
        }
        glEnd();
        texture.endUsing(0);
        // Makes unit 0 active again, so a later glBindTexture in a test lands on unit 0 whatever
        // unit endUsing leaves active.
        glActiveTexture(GL_TEXTURE0);
        return GLWindow::pixel(RenderTest::WIDTH / 2, RenderTest::HEIGHT / 2);
    }

    // Reads a level-0 parameter of the texture bound to target on the active unit. The value stays
    // -1 if GL reports an error and writes nothing.
    static int level0(GLenum target, GLenum what)
    {
        GLint value = -1;
        glGetTexLevelParameteriv(target, 0, what, &value);
        return value;
    }

    GLWindow window;
    RenderTest::DataFolder folder;
};

TEST_F(GLTextureTest, ImagesWithRowsOfAnyWidthDrawTheirColour)
{
    // 5 x 3 bytes of 24 bits: rows of 15 bytes, not whole words.
    ASSERT_TRUE(RenderTest::writeImage("data/Textures/odd.tga", 5, 3, 24, {255, 0, 255}));
    RGL::rglTexture texture("data/Textures/odd.tga");
    // Constructing from a file uploads nothing: the ID stays 0 until loadObject.
    EXPECT_EQ(texture.getID(), 0u);
    ASSERT_TRUE(texture.loadObject());
    EXPECT_NE(texture.getID(), 0u);
    EXPECT_EQ(texture.getType(), static_cast<unsigned>(GL_TEXTURE_2D));
    EXPECT_EQ(drawWith(texture), MAGENTA);
    // Rows of 15 bytes are not a multiple of 4. The load must still leave GL_UNPACK_ALIGNMENT at
    // the GL default of 4, so any change it makes for such rows has to be undone.
    GLint alignment = 0;
    glGetIntegerv(GL_UNPACK_ALIGNMENT, &alignment);
    EXPECT_EQ(alignment, 4);
}

TEST_F(GLTextureTest, A32BitImageKeepsItsColoursAndLosesItsAlpha)
{
    ASSERT_TRUE(RenderTest::writeImage("data/Textures/clear.tga", 4, 4, 32, {255, 255, 0, 0}));
    RGL::rglTexture texture("data/Textures/clear.tga");
    ASSERT_TRUE(texture.loadObject());
    // Blending makes the texel's alpha count, so the drawn colour shows whether the 32-bit alpha
    // reached the texture.
    glEnable(GL_BLEND);
    glBlendFunc(GL_SRC_ALPHA, GL_ONE_MINUS_SRC_ALPHA);
    EXPECT_EQ(drawWith(texture), YELLOW); // alpha 0 would have left the black
    glDisable(GL_BLEND);
}

// A 16 x 256 image becomes a 16 x 16 x 16 volume: its 256 rows are cut into 256 / 16 = 16 slices
// of 16 rows each.
TEST_F(GLTextureTest, A3DImageIsAVolumeOfWidthSlices)
{
    struct Case {
        const char* file;
        unsigned bits;
        std::vector<unsigned char> pixel;
        Rgba drawn;
    };
    const Case cases[] = {
        {"data/Textures/cloud_3D.tga", 24, {255, 0, 255}, MAGENTA},
        {"data/Textures/grey_3D.tga", 8, {255}, Rgba{255, 255, 255, 255}},
    };
    for (const Case& c : cases) {
        // Puts the file name into any failure message raised inside this loop.
        SCOPED_TRACE(c.file);
        ASSERT_TRUE(RenderTest::writeImage(c.file, 16, 256, c.bits, c.pixel));
        RGL::rglTexture texture(c.file);
        ASSERT_TRUE(texture.loadObject());
        EXPECT_EQ(texture.getType(), static_cast<unsigned>(GL_TEXTURE_3D));
        // Binds on the active unit, so the level0 queries read this texture.
        glBindTexture(GL_TEXTURE_3D, texture.getID());
        EXPECT_EQ(level0(GL_TEXTURE_3D, GL_TEXTURE_WIDTH), 16);
        EXPECT_EQ(level0(GL_TEXTURE_3D, GL_TEXTURE_HEIGHT), 16);
        EXPECT_EQ(level0(GL_TEXTURE_3D, GL_TEXTURE_DEPTH), 16);
        EXPECT_EQ(drawWith(texture), c.drawn);
    }
}

TEST_F(GLTextureTest, AReloadedTextureReadsItsFileAgain)
{
    ASSERT_TRUE(RenderTest::writeImage("data/Textures/swap.tga", 4, 4, 24, {255, 0, 255}));
    RGL::rglTexture texture("data/Textures/swap.tga");
    ASSERT_TRUE(texture.loadObject());
    EXPECT_EQ(drawWith(texture), MAGENTA);
    // The first ID is kept to show that unloadObject deleted the GL object and did not only clear
    // the ID.
    const unsigned first = texture.getID();
    ASSERT_TRUE(texture.unloadObject());
    EXPECT_EQ(texture.getID(), 0u);
    EXPECT_FALSE(glIsTexture(first));
    // The file is rewritten with yellow. The second draw is yellow only if loadObject reads the
    // file again.
    ASSERT_TRUE(RenderTest::writeImage("data/Textures/swap.tga", 4, 4, 24, {255, 255, 0}));
    ASSERT_TRUE(texture.loadObject());
    EXPECT_EQ(drawWith(texture), YELLOW);
}

TEST_F(GLTextureTest, AMemoryTextureIsMadeAtOnceAndTakesNewPixelsOfItsSize)
{
    // Two 2 x 2 images at 24 bits: 2 * 2 * 3 = 12 bytes each.
    const std::vector<unsigned char> magenta = {255, 0, 255, 255, 0, 255, 255, 0, 255, 255, 0, 255};
    const std::vector<unsigned char> yellow = {255, 255, 0, 255, 255, 0, 255, 255, 0, 255, 255, 0};
    RGL::rglTexture texture(magenta.data(), 24, 2, 2, 1);
    EXPECT_EQ(texture.getName(), "MEMTEX");
    // Unlike a file texture, this one has a GL object as soon as it is constructed, before any
    // loadObject.
    ASSERT_NE(texture.getID(), 0u);
    EXPECT_EQ(drawWith(texture), MAGENTA);
    // The yellow buffer has the same 12 bytes as the first image.
    texture.update(yellow.data());
    EXPECT_EQ(drawWith(texture), YELLOW);
    // Its pixels were never its own: once unloaded it cannot load again.
    texture.unloadObject();
    EXPECT_FALSE(texture.loadObject());
}

TEST_F(GLTextureTest, TheSameTextureMayServeTwoUnits)
{
    ASSERT_TRUE(RenderTest::writeImage("data/Textures/twice.tga", 2, 2, 24, {0, 0, 255}));
    RGL::rglTexture texture("data/Textures/twice.tga");
    ASSERT_TRUE(texture.loadObject());
    // The begin and end calls are nested, layer 1 inside layer 0. The test only requires GL to
    // report no error.
    texture.beginUsing(0, nullptr);
    texture.beginUsing(1, nullptr);
    texture.endUsing(1);
    texture.endUsing(0);
    EXPECT_EQ(glGetError(), static_cast<GLenum>(GL_NO_ERROR));
}

// ---- shaders ----

const char* const VERTEX = "void main() { gl_Position = ftransform(); }\n";

// Returns a heap object that the caller owns; the test holds it in a unique_ptr.
RGL::rglShader* fragment(const char* name, const std::vector<std::string>& files)
{
    return new RGL::rglShader(name, GL_FRAGMENT_SHADER, files);
}

TEST_F(GLTextureTest, ShaderFilesCompileAsOneTextAndTheProgramOutlivesThem)
{
    // Only body.frag uses green, and only head.frag declares it. The fragment shader compiles only
    // if the two files are joined in list order.
    RenderTest::writeText("data/Config/head.frag", "uniform float green;\nuniform float unused;\n");
    RenderTest::writeText("data/Config/body.frag", "void main() { gl_FragColor = vec4(0.0, green, 0.0, 1.0); }\n");
    RenderTest::writeText("data/Config/plain.vert", VERTEX);
    RGL::rglShader vertex("plain", GL_VERTEX_SHADER, {"data/Config/plain.vert"});
    std::unique_ptr<RGL::rglShader> joined(fragment("joined", {"data/Config/head.frag", "data/Config/body.frag"}));
    ASSERT_TRUE(vertex.loadObject());
    ASSERT_TRUE(joined->loadObject());
    EXPECT_NE(joined->getID(), 0u);
    // The program is linked while both shaders are still loaded.
    RGL::rglShaderProgram program({&vertex, joined.get()});

    // Both shaders are unloaded before anything is drawn. The draw below checks that the linked
    // program still works without them.
    ASSERT_TRUE(vertex.unloadObject());
    ASSERT_TRUE(joined->unloadObject());
    EXPECT_EQ(joined->getID(), 0u);

    GLWindow::clear(0, 0, 0);
    GLWindow::pixelView();
    program.beginUsing();
    EXPECT_TRUE(program.setUniform("green", 1.0f));
    EXPECT_FALSE(program.setUniform("unused", 1.0f)); // removed by the linker
    // A name the program lacks makes the int overload return false as well.
    EXPECT_FALSE(program.setUniform("nothing", 2));
    glRectf(0, 0, RenderTest::WIDTH, RenderTest::HEIGHT);
    program.endUsing();
    // green = 1.0 gives the fragment colour (0, 1, 0, 1), which reads back as (0, 255, 0).
    EXPECT_EQ(GLWindow::pixel(3, 3), (Rgba{0, 255, 0, 255}));
    GLint current = -1;
    glGetIntegerv(GL_CURRENT_PROGRAM, &current);
    // After endUsing no program is current.
    EXPECT_EQ(current, 0);
}
} // namespace

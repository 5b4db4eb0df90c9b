// Vertex arrays, buffer objects, render buffers and the render queue in a real GL
// context (under Xvfb): layouts, drawing read back as pixels and bad sizes. The
// fatal misuses are checked in GLFaultTest.cpp.

#include "GLWindow.h"

#include "render/MatSysMaterial.h"
#include "render/ModelSysMesh.h"
#include "render/rglController.h"
#include "render/rglRenderBuffer.h"
#include "render/rglVertexArray.h"
#include "render/rglVertexBufferObject.h"
#include "shell/I_RenderQueue.h"

#include <memory>
#include <string>
#include <vector>

namespace {
using RenderTest::GLWindow;
using RenderTest::HEIGHT;
using RenderTest::Rgba;
using RenderTest::WIDTH;
using Array = Render::I_VertexArray;

// The attribute indices that getAttributeOffset takes, in the order of each case's offsets below.
enum { TEXTURE = 0, COLOUR = 1, POSITION = 2 };

// One triangle in window pixels, covering the pixel (20, 20).
const float TRIANGLE[9] = {10, 10, 0, 60, 10, 0, 10, 60, 0};

// Members are built in declaration order, so the window and its GL context exist before the
// controller is made.
class VertexArrayTest : public ::testing::Test {
protected:
    void SetUp() override { ASSERT_TRUE(window.ok()); }

    // Draws the triangle from the array in red over black; answers the pixels.
    std::vector<unsigned char> drawTriangle(const Array& array)
    {
        // Black background and a pixel-unit view, so TRIANGLE's coordinates are window pixels. The
        // red set here is the colour the triangle is drawn in.
        GLWindow::clear(0, 0, 0);
        GLWindow::pixelView();
        glColor3ub(255, 0, 0);
        array.beginUsing();
        glDrawArrays(GL_TRIANGLES, 0, 3);
        array.endUsing();
        // The whole frame is returned, so two arrays can be compared pixel for pixel.
        return GLWindow::readAll();
    }

    GLWindow window;
    RGL::rglController controller{Render::ViewData()};
};

TEST_F(VertexArrayTest, AttributesFollowEachOtherInDefinitionOrder)
{
    // Each define is (attribute, (component count, data type)), applied in list order.
    struct Case {
        const char* name;
        std::vector<std::pair<int, std::pair<int, Array::DataType>>> defines;
        int offsets[3]; // texture, colour, position; -1 absent
        int stride;
    };
    // Worked offsets: two float texture components take 8 bytes, so position starts at 8 and the
    // stride is 8 + 12 = 20. A four-byte colour puts position at 4, giving a stride of 16. Two
    // shorts make a stride of 4.
    const Case cases[] = {
        {"position alone", {{POSITION, {3, Array::FLOAT}}}, {-1, -1, 0}, 12},
        {"texture then position", {{TEXTURE, {2, Array::FLOAT}}, {POSITION, {3, Array::FLOAT}}}, {0, -1, 8}, 20},
        {"byte colour then position", {{COLOUR, {4, Array::BYTE}}, {POSITION, {3, Array::FLOAT}}}, {-1, 0, 4}, 16},
        {"short texture", {{TEXTURE, {2, Array::SHORT}}}, {0, -1, -1}, 4},
        {"position redefined goes last",
         {{POSITION, {3, Array::FLOAT}}, {TEXTURE, {2, Array::FLOAT}}, {POSITION, {3, Array::FLOAT}}},
         {12, -1, 20},
         20},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // 64 bytes: room for every layout below.
        RGL::rglVertexArray array(64);
        for (const auto& d : c.defines) {
            if (d.first == TEXTURE)
                array.defineTextureInfo(d.second.first, d.second.second);
            else if (d.first == COLOUR)
                array.defineColorInfo(d.second.first, d.second.second);
            else
                array.defineVertexInfo(d.second.first, d.second.second);
        }
        // An attribute never defined is expected to answer -1.
        for (int a = 0; a < 3; ++a)
            EXPECT_EQ(array.getAttributeOffset(a), c.offsets[a]) << "attribute " << a;
        EXPECT_EQ(array.getStride(), c.stride);
    }
}

TEST_F(VertexArrayTest, ClientArrayAndBufferObjectDrawTheSamePixels)
{
    ASSERT_TRUE(RGL::rglVertexBufferObject::VBOsSupported());
    RGL::rglVertexArray client(sizeof TRIANGLE);
    // Read-write access, so getVertices can read the data back out of the buffer object.
    RGL::rglVertexBufferObject buffer(sizeof TRIANGLE, GL_READ_WRITE);
    ASSERT_EQ(buffer.getBufferSize(), static_cast<int>(sizeof TRIANGLE));
    // Both arrays go through the same calls on the base interface, so any difference comes from
    // the array kind.
    for (Array* array : {static_cast<Array*>(&client), static_cast<Array*>(&buffer)}) {
        array->defineVertexInfo(3, Array::FLOAT);
        array->beginUsing();
        array->putVertices(TRIANGLE, 3, 0);
        float back[9] = {};
        array->getVertices(back, 3, 0);
        array->endUsing();
        // back[3] is the first coordinate of the second vertex, 60.
        EXPECT_EQ(back[3], 60.0f);
    }
    const std::vector<unsigned char> fromClient = drawTriangle(client);
    // The triangle's long side runs along x + y = 70. (20, 20) gives 40 and is inside, so it is
    // red. (50, 50) gives 100 and is outside, so it stays black.
    EXPECT_EQ(GLWindow::pixel(20, 20), (Rgba{255, 0, 0, 255}));
    EXPECT_EQ(GLWindow::pixel(50, 50), (Rgba{0, 0, 0, 255}));
    EXPECT_EQ(drawTriangle(buffer), fromClient);
    GLint bound = -1;
    // After endUsing, no buffer is bound and the vertex array is disabled; the client array drawn
    // first leaves no state behind either.
    glGetIntegerv(GL_ARRAY_BUFFER_BINDING, &bound);
    EXPECT_EQ(bound, 0);
    EXPECT_FALSE(glIsEnabled(GL_VERTEX_ARRAY));
}

TEST_F(VertexArrayTest, CopiesOutsideTheBlockCopyNothing)
{
    // 24 bytes: six floats, two vertices of three floats each.
    RGL::rglVertexArray client(24);
    RGL::rglVertexBufferObject buffer(24, GL_READ_WRITE);
    for (Array* array : {static_cast<Array*>(&client), static_cast<Array*>(&buffer)}) {
        array->beginUsing();
        const float ones[6] = {1, 1, 1, 1, 1, 1};
        // Fills the whole block with ones, so any later stray write would show as a 9.
        array->putVertices(ones, 2, 0);
        const float nines[6] = {9, 9, 9, 9, 9, 9};
        array->putVertices(nines, 2, 4);      // one byte past the end
        array->putData(nines, 4, -4);         // before the start
        array->putData(nines, 0x7fffffff, 8); // end beyond int
        array->putVertices(nines, -1, 0);
        float back[6] = {};
        array->getVertices(back, 2, 0);
        // Every out-of-range or negative write above changed nothing.
        EXPECT_EQ(std::vector<float>(back, back + 6), std::vector<float>(6, 1.0f));
        float untouched[6] = {5, 5, 5, 5, 5, 5};
        array->getVertices(untouched, 2, 12);
        array->getData(untouched, 8, 20);
        // Reads outside the block leave the destination unchanged as well.
        EXPECT_EQ(untouched[0], 5.0f);
        array->endUsing();
    }
}

TEST_F(VertexArrayTest, EmptyAndNegativeSizes)
{
    RGL::rglVertexArray empty(0);
    EXPECT_EQ(empty.getBufferSize(), 0);
    float out = 3;
    // A read from an array of zero bytes writes nothing.
    empty.getData(&out, 4, 0);
    EXPECT_EQ(out, 3.0f);

    std::unique_ptr<Array> zero(controller.createVertexArray(0, true));
    ASSERT_NE(zero, nullptr);
    EXPECT_EQ(zero->getBufferSize(), 0);
    // A negative size gives no array at all, while zero gives an empty one.
    EXPECT_EQ(controller.createVertexArray(-8, true), nullptr);

    RGL::rglVertexBufferObject negative(-8, GL_WRITE_ONLY);
    EXPECT_EQ(negative.getBufferSize(), 0);
    // A negative size leaves the buffer object empty without raising a GL error.
    EXPECT_EQ(glGetError(), static_cast<GLenum>(GL_NO_ERROR));

    std::unique_ptr<Array> made(controller.createVertexArray(36, false));
    ASSERT_NE(made, nullptr);
    EXPECT_EQ(made->getBufferSize(), 36);
    // With false, the controller makes a buffer object.
    EXPECT_NE(dynamic_cast<RGL::rglVertexBufferObject*>(made.get()), nullptr);
}

TEST_F(VertexArrayTest, BeginUsingWithNothingDefinedBindsAndEnablesNothing)
{
    RGL::rglVertexBufferObject buffer(36, GL_WRITE_ONLY);
    // With no attribute defined, beginUsing binds the buffer but enables none of the three client
    // arrays; endUsing unbinds it again.
    buffer.beginUsing();
    GLint bound = 0;
    glGetIntegerv(GL_ARRAY_BUFFER_BINDING, &bound);
    EXPECT_NE(bound, 0);
    EXPECT_FALSE(glIsEnabled(GL_VERTEX_ARRAY));
    EXPECT_FALSE(glIsEnabled(GL_TEXTURE_COORD_ARRAY));
    EXPECT_FALSE(glIsEnabled(GL_COLOR_ARRAY));
    buffer.endUsing();
    glGetIntegerv(GL_ARRAY_BUFFER_BINDING, &bound);
    EXPECT_EQ(bound, 0);
}

// ---- render buffers ----

TEST_F(VertexArrayTest, ARenderBufferTakesDrawingAwayFromTheWindow)
{
    // The window is cleared blue first, so the test can tell where the later red clear went.
    GLWindow::clear(0, 0, 1);
    std::unique_ptr<Render::I_RenderBuffer> buffer(
        controller.createRenderBuffer(32, 16, Render::I_RenderBuffer::RGBA));
    ASSERT_NE(buffer, nullptr);
    EXPECT_EQ(buffer->getType(), Render::I_RenderBuffer::RGBA);
    buffer->beginUsing();
    // The viewport is set to the buffer's size, so the red clear covers the buffer's pixel (31,
    // 15).
    glViewport(0, 0, 32, 16);
    GLWindow::clear(1, 0, 0);
    EXPECT_EQ(GLWindow::pixel(31, 15), (Rgba{255, 0, 0, 255}));
    buffer->endUsing();
    // The window is still blue after endUsing: the red went into the render buffer.
    EXPECT_EQ(GLWindow::pixel(5, 5), (Rgba{0, 0, 255, 255}));
}

TEST_F(VertexArrayTest, RenderBuffersThatCannotBeMadeAreNull)
{
    const int max = RGL::rglRenderBuffer::getMaxSize();
    ASSERT_GT(max, 0);
    // Refused sizes and types answer nullptr: a width over getMaxSize, a zero height, and 3, which
    // is not a named RBType.
    EXPECT_EQ(controller.createRenderBuffer(max + 1, 4, Render::I_RenderBuffer::RGB), nullptr);
    EXPECT_EQ(controller.createRenderBuffer(4, 0, Render::I_RenderBuffer::RGB), nullptr);
    EXPECT_EQ(controller.createRenderBuffer(4, 4, static_cast<Render::I_RenderBuffer::RBType>(3)), nullptr);
    std::unique_ptr<Render::I_RenderBuffer> rgb(controller.createRenderBuffer(4, 4, Render::I_RenderBuffer::RGB));
    EXPECT_NE(rgb, nullptr);
}

// ---- render queue ----

// Logs the calls that the queue makes of the material and the array.
class LoggedMaterial : public MatSys::Material {
public:
    // Holds a reference to the log, so the log must outlive the material.
    explicit LoggedMaterial(std::vector<std::string>& log) : m_log(log) {}
    void begin() override
    {
        m_log.push_back("material begin");
        // Green marks the pixels drawn while the material was active.
        glColor3ub(0, 255, 0);
    }
    void end() override { m_log.push_back("material end"); }

private:
    std::vector<std::string>& m_log;
};

class LoggedArray : public RGL::rglVertexArray {
public:
    // Sized to hold TRIANGLE exactly.
    LoggedArray(std::vector<std::string>& log) : RGL::rglVertexArray(sizeof TRIANGLE), m_log(log) {}
    void beginUsing() const override
    {
        // Logged before the base call on begin and after it on end, so the log shows the queue's
        // nesting.
        m_log.push_back("array begin");
        rglVertexArray::beginUsing();
    }
    void endUsing() const override
    {
        rglVertexArray::endUsing();
        m_log.push_back("array end");
    }

private:
    std::vector<std::string>& m_log;
};

TEST_F(VertexArrayTest, RenderQueueDrawsOneMeshInsideItsMaterialAtOrientationAndOffset)
{
    std::vector<std::string> log;
    LoggedArray array(log);
    array.defineVertexInfo(3, Array::FLOAT);
    // A client array takes data without beginUsing, so the log stays empty until the queue runs.
    array.putVertices(TRIANGLE, 3, 0);
    ModelSys::Mesh mesh;
    mesh.vertexArray = &array;
    mesh.vertexCount = 3;
    LoggedMaterial material(log);
    MathStuff::Orientation<float> at;
    // The test expects the mesh to be moved by the position plus the offset, 30 across and 40 up.
    // That puts the triangle at (40, 50), (90, 50), (40, 100): (50, 60) falls inside it and is
    // green, while (20, 20), inside the unmoved triangle, stays black.
    at.position = MathStuff::Vector3<float>(30, 0, 0);
    at.direction = MathStuff::Vector3<float>(0, 0, 1);

    GLWindow::clear(0, 0, 0);
    GLWindow::pixelView();
    controller.getRenderQueue()->add(at, MathStuff::Vector3<float>(0, 40, 0), &mesh, &material);
    // add draws at once, with the array used inside the material's begin and end.
    EXPECT_EQ(log, (std::vector<std::string>{"material begin", "array begin", "array end", "material end"}));
    EXPECT_EQ(GLWindow::pixel(50, 60), (Rgba{0, 255, 0, 255}));
    EXPECT_EQ(GLWindow::pixel(20, 20), (Rgba{0, 0, 0, 255}));

    // A null mesh and a null material draw nothing and call nothing, so the log keeps its four
    // entries.
    controller.getRenderQueue()->add(at, nullptr, nullptr);
    EXPECT_EQ(log.size(), 4u);
}
} // namespace

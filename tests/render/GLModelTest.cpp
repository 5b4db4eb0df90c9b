// Displayable models and the model maker in a real GL context (under Xvfb), with
// the real render controller held by a test game root: parts per material, the
// vertex layout, shared GL materials, multi-texture coordinates, and the shipped
// font's letters drawn and read back.

#include "GLFixtures.h"
#include "GLWindow.h"
#include "TestGame.h"

#include "core/EventBus.h"
#include "core/EventIds.h"
#include "core/Event_Camera.h"
#include "core/Event_View.h"
#include "render/LoaderDMF.h"
#include "render/Material.h"
#include "render/MaterialStore.h"
#include "render/Model.h"
#include "render/rglController.h"
#include "render/rglModel.h"
#include "render/rglModelMaker.h"
#include "render/rglVertexArray.h"
#include "shell/Font.h"
#include "shell/I_VertexArray.h"
#include "shell/KeptDrawState.h"

#include <algorithm>
#include <memory>
#include <string>
#include <sys/stat.h>
#include <vector>

namespace {
using RenderTest::GLWindow;
using RenderTest::HEIGHT;
using RenderTest::Rgba;
using RenderTest::WIDTH;
using Layer = Model::Material::Layer_s;
using RenderTest::layer;
using Vec = MathStuff::Vector3<float>;
using Face = Model::Model::Face_s;

// What GLWindow::pixel reads back where nothing was drawn on a window cleared to 0, 0, 0.
const Rgba BLACK{0, 0, 0, 255};

// A material of the store (which owns it), made of the layers.
Model::Material* material(const std::string& name, const std::vector<Layer>& layers)
{
    // Returns what the store's add gives back, so callers hold the store's pointer and never
    // delete it themselves.
    return Model::MaterialStore::instance().add(new Model::Material(name, layers));
}

// A one-layer COLOR material whose layer has the material's own name. The lowest byte of the word
// is red: 0xFF0000FF draws red, 0xFF00FF00 green and 0xFFFF0000 blue, as the pixel checks below
// expect.
Model::Material* colour(const std::string& name, std::uint32_t abgr)
{
    return material(name, {layer(Model::Material::COLOR, name, 0, abgr)});
}

// The unit square in the x-y plane: points 0 to 3, counter-clockwise from (0, 0).
Model::Model* square(const std::string& name)
{
    return new Model::Model(name, {Vec(0, 0, 0), Vec(1, 0, 0), Vec(1, 1, 0), Vec(0, 1, 0)});
}

// Two triangles, 0-1-2 below the diagonal and 0-2-3 above it, cover the square. Both faces get the
// same coordinates, read as six floats per texture layer (three corners of two floats). An empty
// list passes a null pointer and a count of 0.
void addSquareFaces(Model::Model& model, Model::Material* m, const std::vector<float>& coords = {})
{
    const int count = static_cast<int>(coords.size());
    model.addFace(Face(0, 1, 2, m, coords.empty() ? nullptr : coords.data(), count));
    model.addFace(Face(0, 2, 3, m, coords.empty() ? nullptr : coords.data(), count));
}

// Facing the viewer, size x size pixels, lower-left corner at (x, y).
MathStuff::Orientation<float> at(float x, float y, float size)
{
    // With pixelView's orthographic view the unit square lands on pixels x to x + size and y to y
    // + size. The z of -5 places it in front of the identity camera, which looks down -z.
    return MathStuff::Orientation<float>(Vec(x, y, -5), Vec(0, 0, 1), Vec(0, 1, 0), Vec(size, size, 1));
}

class GLModelTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        ASSERT_TRUE(window.ok());
        ASSERT_TRUE(folder.ok());
        // Without a window application the root runs startGame after the
        // controller's init; it keeps the controller afterwards.
        game.runGame(nullptr, nullptr, nullptr, &controller, nullptr);
        ASSERT_EQ(game.getRenderController(), &controller);
    }

    // The controller's orthographic view in window pixels and an identity camera.
    void pixelView()
    {
        // Every test that reads pixels calls this first. The view and camera events set the
        // controller's projection, and the clear after them leaves only what the test draws.
        EVT::EventBus* bus = EVT::EventBus::instance();
        EVT::Event_View view(EVT::EVENT_VIEW, EVT::Event_View::ORTHOGRAPHIC, Render::ViewData());
        bus->raiseEvent(&view, false);
        EVT::Event_Camera camera(EVT::EVENT_CAMERA, Vec(0, 0, 0), Vec(0, 0, -1), Vec(0, 1, 0), Vec(1, 1, 1));
        bus->raiseEvent(&camera, false);
        GLWindow::clear(0, 0, 0);
    }

    // Members are built in this order and destroyed in reverse. The window's context is made first
    // and goes last, so the controller and the root release their GL objects while it is current.
    GLWindow window;
    RenderTest::DataFolder folder;
    RGL::rglController controller{RenderTest::windowView()};
    TestSupport::TestGame game;
};

TEST_F(GLModelTest, FacesAreGroupedByMaterialInOrderOfFirstAppearance)
{
    Model::Material* a = colour("group A", 0xFF0000FFu);
    Model::Material* b = colour("group B", 0xFF00FF00u);
    Model::Model* model =
        new Model::Model("groups", {Vec(0, 0, 0), Vec(1, 0, 0), Vec(0, 1, 0), Vec(2, 2, 2), Vec(3, 3, 3)});
    model->addFace(Face(0, 1, 2, a, nullptr, 0));
    model->addFace(Face(2, 1, 0, b, nullptr, 0));
    model->addFace(Face(3, 4, 0, a, nullptr, 0));
    // A face with no material is dropped from every part.
    model->addFace(Face(0, 1, 2, nullptr, nullptr, 0));
    RGL::rglModel drawable(model);
    // Part 0 is A because A's face comes first. It holds faces one and three (faceCount 2); B
    // holds the second face.
    ASSERT_EQ(drawable.getPartCount(), 2);
    const RGL::rglModel::Part& first = drawable.getPart(0);
    EXPECT_EQ(first.materialName, "group A");
    EXPECT_EQ(first.faceCount, 2);
    EXPECT_EQ(drawable.getPart(1).faceCount, 1);
    // Both materials are plain colour: the parts share one array, each
    // corner its position and its part's colour.
    EXPECT_EQ(first.vertexArray, nullptr);
    const Render::I_VertexArray* combined = drawable.getCombinedArray();
    ASSERT_NE(combined, nullptr);
    // 9 corners (A's 2 faces and B's 1, three corners each) of 16 bytes: 12 bytes for the three
    // position floats and 4 colour bytes, which is the Corner layout below.
    ASSERT_EQ(combined->getBufferSize(), 9 * 16);
    struct Corner {
        float xyz[3];
        unsigned char rgba[4];
    };
    Corner corners[9] = {};
    // The array is read only between beginUsing and endUsing, which bracket every use of an array
    // in these tests.
    combined->beginUsing();
    combined->getData(corners, sizeof corners, 0);
    combined->endUsing();
    const float expected[9][3] = {{0, 0, 0}, {1, 0, 0}, {0, 1, 0}, {2, 2, 2}, {3, 3, 3},
                                  {0, 0, 0}, {0, 1, 0}, {1, 0, 0}, {0, 0, 0}};
    for (int i = 0; i < 9; ++i) {
        SCOPED_TRACE(i);
        EXPECT_EQ(std::vector<float>(corners[i].xyz, corners[i].xyz + 3),
                  std::vector<float>(expected[i], expected[i] + 3));
        const std::vector<unsigned char> rgba(corners[i].rgba, corners[i].rgba + 4);
        // Corners 0 to 5 belong to red A and corners 6 to 8 to green B.
        const unsigned char red = i < 6 ? 255 : 0;
        EXPECT_EQ(rgba, (std::vector<unsigned char>{red, static_cast<unsigned char>(255 - red), 0, 255}));
    }
}

TEST_F(GLModelTest, APlainColourModelDrawsEachPartInItsColour)
{
    Model::Model* model = square("two colours");
    model->addFace(Face(0, 1, 2, colour("lower red", 0xFF0000FFu), nullptr, 0));
    model->addFace(Face(0, 2, 3, colour("upper green", 0xFF00FF00u), nullptr, 0));
    RGL::rglModel drawable(model);
    ASSERT_NE(drawable.getCombinedArray(), nullptr);
    pixelView();
    // The current colour is blue before the draw, so red and green can only come from the
    // per-corner colours.
    glColor3ub(0, 0, 255);
    const MathStuff::Orientation<float> place = at(10, 10, 60);
    drawable.display(&place);
    // The square covers pixels 10 to 70. Pixel (55, 15) lies 45 right and 5 up from its corner,
    // below the diagonal and so inside triangle 0-1-2.
    EXPECT_EQ(GLWindow::pixel(55, 15), (Rgba{255, 0, 0, 255})); // below the diagonal
    EXPECT_EQ(GLWindow::pixel(15, 55), (Rgba{0, 255, 0, 255}));
    // After display the colour array is switched off and no array buffer is bound.
    EXPECT_FALSE(glIsEnabled(GL_COLOR_ARRAY));
    GLint buffer = -1;
    glGetIntegerv(GL_ARRAY_BUFFER_BINDING, &buffer);
    EXPECT_EQ(buffer, 0);
}

TEST_F(GLModelTest, ArraysHoldPositionsThenTwoFloatsPerTextureLayer)
{
    ASSERT_TRUE(RenderTest::writeImage("data/Textures/one.tga", 2, 2, 24, {255, 0, 0}));
    ASSERT_TRUE(RenderTest::writeImage("data/Textures/two.tga", 2, 2, 24, {0, 255, 0}));
    Model::Material* textured =
        material("two layers", {layer(Model::Material::TEXTURE, "data/Textures/one.tga", 0),
                                layer(Model::Material::TEXTURE, "data/Textures/two.tga", 4)});
    Model::Material* plain = colour("no layers", 0xFFFFFFFFu);
    struct Case {
        Model::Material* material;
        int bytes;
        int textureOffset;
    };
    // Textured: 10 faces of 3 corners are 30 corners, each 12 position bytes plus 2 layers × 8
    // coordinate bytes (28 bytes), so 840. Its coordinates start at offset 12. Plain: 30 × 12 =
    // 360 bytes, with no coordinate attribute (-1). Attribute 2 starts at 0 in both.
    for (const Case& c : {Case{textured, 840, 12}, Case{plain, 360, -1}}) {
        SCOPED_TRACE(c.material->getName());
        Model::Model* model = square("ten");
        // Six floats per texture layer give 12 for the textured case. The colour material has no
        // texture layers, so the vector is empty and the count is 0.
        const std::vector<float> coords(6 * c.material->getNumTexLayers(), 0.5f);
        for (int i = 0; i < 10; ++i)
            model->addFace(Face(0, 1, 2, c.material, coords.data(), static_cast<int>(coords.size())));
        RGL::rglModel drawable(model);
        ASSERT_EQ(drawable.getPartCount(), 1);
        const auto* array = dynamic_cast<const RGL::rglVertexArray*>(drawable.getPart(0).vertexArray);
        ASSERT_NE(array, nullptr);
        EXPECT_EQ(array->getBufferSize(), c.bytes);
        EXPECT_EQ(array->getAttributeOffset(0), c.textureOffset);
        EXPECT_EQ(array->getAttributeOffset(2), 0);
    }
}

TEST_F(GLModelTest, FacesWithoutMaterialAreNotDrawn)
{
    Model::Model* model = square("bare");
    addSquareFaces(*model, nullptr);
    RGL::rglModel drawable(model);
    // All the faces had no material, so there are no parts and display draws nothing.
    EXPECT_EQ(drawable.getPartCount(), 0);
    pixelView();
    const MathStuff::Orientation<float> place = at(0, 0, 100);
    drawable.display(&place);
    EXPECT_EQ(GLWindow::pixel(50, 50), BLACK);
}

TEST_F(GLModelTest, TwoModelsShareOneGLMaterialAndEitherMayGoFirst)
{
    Model::Material* red = colour("shared red", 0xFF0000FFu);
    Model::Model* one = square("one");
    Model::Model* two = square("two");
    addSquareFaces(*one, red);
    addSquareFaces(*two, red);
    // The first model is on the heap so it can be destroyed before the second draws. The check
    // below shows that the shared GL material outlives the first of its users.
    std::unique_ptr<RGL::rglModel> first(new RGL::rglModel(one));
    RGL::rglModel second(two);
    EXPECT_EQ(first->getPart(0).material, second.getPart(0).material);
    first.reset();
    pixelView();
    const MathStuff::Orientation<float> place = at(10, 10, 40);
    second.display(&place);
    EXPECT_EQ(GLWindow::pixel(30, 30), (Rgba{255, 0, 0, 255}));
    // The square covers pixels 10 to 50, so (60, 60) lies outside it.
    EXPECT_EQ(GLWindow::pixel(60, 60), BLACK);
}

TEST_F(GLModelTest, AVectorOfOrientationsDrawsOnceAtTheFirst)
{
    Model::Model* model = square("once");
    addSquareFaces(*model, colour("once white", 0xFFFFFFFFu));
    RGL::rglModel drawable(model);
    pixelView();
    // An empty vector draws nothing. Among the three squares at x = 10, 50 and 90, only the first
    // is drawn.
    drawable.display(std::vector<MathStuff::Orientation<float>>());
    EXPECT_EQ(GLWindow::pixel(15, 15), BLACK);
    drawable.display({at(10, 10, 20), at(50, 10, 20), at(90, 10, 20)});
    EXPECT_EQ(GLWindow::pixel(15, 15), (Rgba{255, 255, 255, 255}));
    EXPECT_EQ(GLWindow::pixel(55, 15), BLACK);
    EXPECT_EQ(GLWindow::pixel(95, 15), BLACK);
}

TEST_F(GLModelTest, EachTextureLayerReadsItsOwnCoordinates)
{
    // Layer 0: red left of black; layer 1: green above black. Only each layer's
    // own coordinates hit the coloured texel's centre.
    ASSERT_TRUE(Media::TGA::saveToFile("data/Textures/left.tga", 2, 1, 24,
                                       std::vector<unsigned char>{255, 0, 0, 0, 0, 0}.data()));
    ASSERT_TRUE(Media::TGA::saveToFile("data/Textures/top.tga", 1, 2, 24,
                                       std::vector<unsigned char>{0, 0, 0, 0, 255, 0}.data()));
    Model::Material* both =
        material("red plus green", {layer(Model::Material::TEXTURE, "data/Textures/left.tga", 0),
                                    layer(Model::Material::TEXTURE, "data/Textures/top.tga", 4)});
    std::vector<float> coords;
    // Coordinates are grouped by layer: all three corners for layer 0 at (0.25, 0.5), the centre
    // of the red texel, then all three for layer 1 at (0.5, 0.75), the centre of the green texel.
    for (int j = 0; j < 3; ++j)
        coords.insert(coords.end(), {0.25f, 0.5f});
    for (int j = 0; j < 3; ++j)
        coords.insert(coords.end(), {0.5f, 0.75f});
    Model::Model* model = square("layers");
    addSquareFaces(*model, both, coords);
    RGL::rglModel drawable(model);

    pixelView();
    glColor3ub(255, 255, 255);
    const MathStuff::Orientation<float> place = at(0, 0, 60);
    drawable.display(&place);
    // Yellow appears only if each layer reads its own coordinates and the second layer's blend of
    // 4 adds green to the first layer's red.
    EXPECT_EQ(GLWindow::pixel(30, 30), (Rgba{255, 255, 0, 255}));
    GLint unit = 0;
    // Display leaves texture unit 0 active, both for the server and for the client.
    glGetIntegerv(GL_ACTIVE_TEXTURE, &unit);
    EXPECT_EQ(unit, GL_TEXTURE0);
    glGetIntegerv(GL_CLIENT_ACTIVE_TEXTURE, &unit);
    EXPECT_EQ(unit, GL_TEXTURE0);
}

// A walk's worth of draws with the draw state kept: the same material twice
// (its own arrays of one layout), a colour material, another material on
// the same texture, then a bare array as the line models draw it. Each
// must look as drawn alone, and GL must be plain once the keeping stops.
TEST_F(GLModelTest, KeptDrawStateDrawsEachAsAloneAndEndsPlain)
{
    ASSERT_TRUE(RenderTest::writeImage("data/Textures/red.tga", 1, 1, 24, {255, 0, 0}));
    const Layer texture = layer(Model::Material::TEXTURE, "data/Textures/red.tga");
    Model::Material* red = material("kept red", {texture});
    Model::Material* again = material("kept red again", {texture});
    const std::vector<float> coords(6, 0.5f);
    std::vector<std::unique_ptr<RGL::rglModel>> models;
    // Four squares drawn in a row at x = 10, 40, 70 and 100, and a fifth above at (40, 50). "kept
    // red again" uses the same texture as "kept red" but is a different material.
    for (Model::Material* m : {red, red, colour("kept blue", 0xFFFF0000u), again, red}) {
        Model::Model* model = square("kept " + std::to_string(models.size()));
        addSquareFaces(*model, m, coords);
        models.emplace_back(new RGL::rglModel(model));
    }
    // Room for six corners of three position floats, 12 bytes each.
    std::unique_ptr<Render::I_VertexArray> bare(controller.createVertexArray(6 * 12, true));
    ASSERT_NE(bare, nullptr);
    bare->defineVertexInfo(3, Render::I_VertexArray::FLOAT);

    pixelView();
    {
        const Render::KeptDrawState kept(&controller);
        for (std::size_t i = 0; i < 4; ++i) {
            const MathStuff::Orientation<float> place = at(10.0f + 30.0f * i, 10, 20);
            models[i]->display(&place);
        }
        // This bare array is drawn straight with glDrawArrays between kept draws. It has no
        // coordinates, so any texture left enabled by the held red material would tint it.
        bare->beginUsing();
        const float corners[6][3] = {{10, 50, -5}, {30, 50, -5}, {30, 70, -5},
                                     {10, 50, -5}, {30, 70, -5}, {10, 70, -5}};
        bare->putVertices(&corners[0][0], 6, 0);
        glColor3ub(0, 255, 0);
        glDrawArrays(GL_TRIANGLES, 0, 6);
        bare->endUsing();
        const MathStuff::Orientation<float> last = at(40, 50, 20);
        models[4]->display(&last);
    } // the keeping ends with the scope

    const Rgba redPixel{255, 0, 0, 255};
    // Pixels 20, 50 and 110 lie in squares 0, 1 and 3, all red-textured. Pixel 80 lies in the blue
    // colour square.
    for (int x : {20, 50, 110})
        EXPECT_EQ(GLWindow::pixel(x, 20), redPixel) << "at " << x;
    EXPECT_EQ(GLWindow::pixel(80, 20), (Rgba{0, 0, 255, 255}));
    EXPECT_EQ(GLWindow::pixel(20, 60), (Rgba{0, 255, 0, 255})); // not textured by the held red
    // This is the fifth model, drawn after the bare array, so it must take its texture back up.
    EXPECT_EQ(GLWindow::pixel(50, 60), redPixel);
    GLint value = -1;
    glGetIntegerv(GL_ARRAY_BUFFER_BINDING, &value);
    EXPECT_EQ(value, 0);
    glGetIntegerv(GL_ACTIVE_TEXTURE, &value);
    EXPECT_EQ(value, GL_TEXTURE0);
    glGetIntegerv(GL_CLIENT_ACTIVE_TEXTURE, &value);
    EXPECT_EQ(value, GL_TEXTURE0);
    EXPECT_FALSE(glIsEnabled(GL_VERTEX_ARRAY));
    // Texture layer 0 is bound on unit 1, so unit 0 and unit 1 are both checked.
    for (GLenum unit : {GL_TEXTURE0, GL_TEXTURE1}) {
        glActiveTexture(unit);
        glClientActiveTexture(unit);
        EXPECT_FALSE(glIsEnabled(GL_TEXTURE_2D));
        EXPECT_FALSE(glIsEnabled(GL_TEXTURE_COORD_ARRAY));
    }
    // Unit 0 is made active again so that later tests in this process start from it.
    glActiveTexture(GL_TEXTURE0);
    glClientActiveTexture(GL_TEXTURE0);
}

// A textured material's end switches off the coordinate arrays on its
// units, so when it is let go the held array must end with it: the next
// array of the same layout then switches its coordinates on again instead
// of drawing without them (at coordinate 0, 0: the blue texel).
TEST_F(GLModelTest, KeptTexturedMaterialEndsTheHeldArrayWithIt)
{
    ASSERT_TRUE(RenderTest::writeImage("data/Textures/red.tga", 1, 1, 24, {255, 0, 0}));
    // Texel 0 is blue and texel 1 is green. The coordinate 0.75 below falls on the green one;
    // coordinates switched off read (0, 0), the blue one.
    ASSERT_TRUE(Media::TGA::saveToFile("data/Textures/bluegreen.tga", 2, 1, 24,
                                       std::vector<unsigned char>{0, 0, 255, 0, 255, 0}.data()));
    Model::Material* red = material("held red", {layer(Model::Material::TEXTURE, "data/Textures/red.tga")});
    Model::Material* green =
        material("right texel", {layer(Model::Material::TEXTURE, "data/Textures/bluegreen.tga")});
    Model::Model* first = square("held first");
    addSquareFaces(*first, red, std::vector<float>(6, 0.5f));
    Model::Model* second = square("held second");
    addSquareFaces(*second, green, {0.75f, 0.5f, 0.75f, 0.5f, 0.75f, 0.5f});
    RGL::rglModel redSquare(first);
    RGL::rglModel greenSquare(second);

    pixelView();
    {
        const Render::KeptDrawState kept(&controller);
        const MathStuff::Orientation<float> left = at(10, 10, 20);
        redSquare.display(&left);
        const MathStuff::Orientation<float> right = at(40, 10, 20);
        greenSquare.display(&right);
    }
    EXPECT_EQ(GLWindow::pixel(20, 20), (Rgba{255, 0, 0, 255}));
    EXPECT_EQ(GLWindow::pixel(50, 20), (Rgba{0, 255, 0, 255}));
}

TEST_F(GLModelTest, WithoutARenderControllerAModelHasNoParts)
{
    Model::Model* model = square("no controller");
    addSquareFaces(*model, colour("unseen", 0xFFFFFFFFu));
    TestSupport::TestGame bare(false); // now the game root, without back ends
    // The drawable is built while the controller-less root is current, so it gets no parts and
    // keeps only its name.
    RGL::rglModel drawable(model);
    EXPECT_EQ(drawable.getPartCount(), 0);
    EXPECT_EQ(drawable.getName(), "no controller");
}

// ---- the model maker and the shipped font ----

RGL::rglModelMaker* shippedMaker()
{
    // FRELMORY_SOURCE_DIR points the maker at the model files in the source tree, not in the
    // temporary folder.
    return new RGL::rglModelMaker(FRELMORY_SOURCE_DIR "/data/Models", ".dmf", new Model::LoaderDMF);
}

TEST_F(GLModelTest, AFileThatDoesNotReadAppendsNothing)
{
    std::unique_ptr<RGL::rglModelMaker> maker(shippedMaker());
    std::vector<Model::I_DisplayableModel*> out;
    // A file that cannot be read returns false and leaves the vector as it was.
    EXPECT_FALSE(maker->load("Font_Missing", &out));
    EXPECT_TRUE(out.empty());
    // With a null output vector, load also returns false.
    EXPECT_FALSE(maker->load("Font_Block", nullptr));
}

TEST_F(GLModelTest, FacesOfAMissingMaterialDefinitionAreNotDrawnButTheModelLoads)
{
    ::mkdir("data/Models", 0700);
    // The map names two MATDEF materials, "lit" and "gone", and only lit.matdef is written. The
    // face that uses "gone" is dropped, leaving a single part.
    RenderTest::writeText("data/Models/square.dmf",
                          "DeleD Map File;\nVersion 1.1;\nsquare;00000000;0;\n2;\n"
                          "0;lit;MATDEF;0;1;1,FFFFFF,1;\n1;gone;MATDEF;0;1;1,FFFFFF,1;\n"
                          "1;\nsquare;0;0;0;0;0;0;;\n4;\n0;0;0;\n1;0;0;\n1;1;0;\n0;1;0;\n2;\n"
                          "3;0;0;3;2;0;0;0;0;0;0;\n3;1;0;2;1;0;0;0;0;0;0;\n0;\n");
    RenderTest::writeText("data/Config/lit.matdef", "COLOR: lit: FFFFFFFF\n");
    RGL::rglModelMaker maker("data/Models", ".dmf", new Model::LoaderDMF);
    std::vector<Model::I_DisplayableModel*> out;
    ASSERT_TRUE(maker.load("square", &out));
    ASSERT_EQ(out.size(), 1u);
    std::unique_ptr<Model::I_DisplayableModel> square(out[0]);
    EXPECT_EQ(dynamic_cast<RGL::rglModel&>(*square).getPartCount(), 1);

    pixelView();
    const float cx = WIDTH / 2, cy = HEIGHT / 2;
    const MathStuff::Orientation<float> place(Vec(cx, cy, -5), Vec(0, 0, 1), Vec(0, 1, 0), Vec(60, 60, 1));
    square->display(&place);
    // The lit half is the upper-left one; the lower-right half, whose material had no definition,
    // stays black.
    EXPECT_EQ(GLWindow::pixel(cx - 15, cy + 15), (Rgba{255, 255, 255, 255}));
    EXPECT_EQ(GLWindow::pixel(cx + 15, cy - 15), BLACK);
}

TEST_F(GLModelTest, TheShippedFontDrawsTheLetterL)
{
    // The font takes its letter models from the game's model maker, so the maker must be set
    // before the Font is constructed.
    game.setModelMaker(shippedMaker());
    Text3D::Font font("Block");
    Model::I_DisplayableModel* letter = font.getLetterModel('L');
    ASSERT_NE(letter, nullptr);
    // The 'L' model differs from what '\0' gives, so a fallback model cannot pass the checks
    // below.
    ASSERT_NE(letter, font.getLetterModel('\0'));

    pixelView();
    const float cell = 10.0f; // pixels per font unit
    const MathStuff::Orientation<float> place(Vec(WIDTH / 2, HEIGHT / 2, -20), Vec(0, 0, 1), Vec(0, 1, 0),
                                              Vec(cell, cell, 1));
    letter->display(&place);
    // Find the letter's box on the screen.
    const std::vector<unsigned char> pixels = GLWindow::readAll();
    // Bounding box of every pixel that is not black, with readAll indexed as (y × WIDTH + x) × 4
    // bytes.
    int left = WIDTH, right = -1, bottom = HEIGHT, top = -1;
    for (int y = 0; y < HEIGHT; ++y)
        for (int x = 0; x < WIDTH; ++x) {
            const unsigned char* p = &pixels[(y * WIDTH + x) * 4];
            if (p[0] + p[1] + p[2] == 0)
                continue;
            left = std::min(left, x);
            right = std::max(right, x);
            bottom = std::min(bottom, y);
            top = std::max(top, y);
        }
    // The letter must be wider than 2 font units and taller than 4 font units; a smaller box could
    // not hold the probes below.
    ASSERT_GT(right - left, 2 * cell);
    ASSERT_GT(top - bottom, 4 * cell);
    auto lit = [](Rgba c) { return c.r + c.g + c.b > 0; };
    const int middleY = (bottom + top) / 2, middleX = (left + right) / 2;
    // Probes sit 3 pixels inside the box edges. The left side must be lit at mid height and at the
    // top, the foot along the bottom, and the upper right must stay open.
    EXPECT_TRUE(lit(GLWindow::pixel(left + 3, middleY))); // the bar
    EXPECT_TRUE(lit(GLWindow::pixel(left + 3, top - 3)));
    EXPECT_TRUE(lit(GLWindow::pixel(right - 3, bottom + 3))); // the foot
    EXPECT_TRUE(lit(GLWindow::pixel(middleX, bottom + 3)));
    EXPECT_EQ(GLWindow::pixel(right - 3, top - 3), BLACK); // open upper right
    EXPECT_EQ(GLWindow::pixel(right - 3, middleY), BLACK);

    Model::I_DisplayableModel* blank = font.getLetterModel(' ');
    ASSERT_NE(blank, nullptr);
    // Cleared again so that the blank letter is judged alone.
    GLWindow::clear(0, 0, 0);
    blank->display(&place);
    const std::vector<unsigned char> after = GLWindow::readAll();
    bool any = false;
    // Pixels are 4 bytes each; any non-zero red, green or blue counts as drawn.
    for (std::size_t i = 0; i < after.size(); i += 4)
        any = any || after[i] + after[i + 1] + after[i + 2] > 0;
    EXPECT_FALSE(any);
}
} // namespace

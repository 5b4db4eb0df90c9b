// The render controller against a real GL context (under Xvfb): view data merges,
// projections, camera, viewport, scissor, effects, pick rays and screen copies,
// checked through GL's own state and pixels.

#include "GLWindow.h"

#include "core/EventBus.h"
#include "core/EventIds.h"
#include "core/EventWithString.h"
#include "core/Event_Camera.h"
#include "core/Event_Effect.h"
#include "core/Event_Scissor.h"
#include "core/Event_Screen.h"
#include "core/Event_View.h"
#include "core/Event_Viewport.h"
#include "render/rglController.h"

#include <GL/glu.h>

#include <array>
#include <cmath>
#include <functional>
#include <string>
#include <utility>

namespace {
using RenderTest::GLWindow;
using RenderTest::HEIGHT;
using RenderTest::WIDTH;
using Matrix = std::array<double, 16>;
using Vec = MathStuff::Vector3<float>;

// Reads one of GL's matrices as 16 doubles in GL's column-major order, so entries 12, 13 and 14
// hold the translation.
Matrix matrix(GLenum which)
{
    Matrix m{};
    glGetDoublev(which, m.data());
    return m;
}

// Builds, in the same column-major layout, the matrix glOrtho multiplies onto identity; with l = 0
// and r = WIDTH, m[0] is 2 / WIDTH and m[12] is -1.
Matrix orthoMatrix(double l, double r, double b, double t, double n, double f)
{
    Matrix m{};
    m[0] = 2 / (r - l);
    m[5] = 2 / (t - b);
    m[10] = -2 / (f - n);
    m[12] = -(r + l) / (r - l);
    m[13] = -(t + b) / (t - b);
    m[14] = -(f + n) / (f - n);
    m[15] = 1;
    return m;
}

// Matches gluPerspective: c is the cotangent of half of fovy, because fovy * pi / 360 is half the
// angle in radians, so fovy 90 gives c = 1; m[11] = -1 with m[15] left 0 makes w carry -z.
Matrix perspectiveMatrix(double fovy, double aspect, double n, double f)
{
    const double c = 1.0 / std::tan(fovy * M_PI / 360.0);
    Matrix m{};
    m[0] = c / aspect;
    m[5] = c;
    m[10] = (f + n) / (n - f);
    m[11] = -1;
    m[14] = 2 * f * n / (n - f);
    return m;
}

// The tolerance grows with the expected entry: 1e-4 * (1 + |e|) allows 0.0001 around 0 and about
// 0.0101 around 100, which absorbs float rounding in GL's own matrices.
void expectMatrix(const Matrix& actual, const Matrix& expected)
{
    for (int i = 0; i < 16; ++i)
        EXPECT_NEAR(actual[i], expected[i], 1e-4 * (1 + std::fabs(expected[i]))) << "entry " << i;
}

// Exact equality, because a merge is expected to copy each field as given, with no arithmetic on
// it.
void expectView(const Render::ViewData& a, const Render::ViewData& b)
{
    EXPECT_EQ(a.near, b.near);
    EXPECT_EQ(a.far, b.far);
    EXPECT_EQ(a.fov, b.fov);
    EXPECT_EQ(a.x, b.x);
    EXPECT_EQ(a.y, b.y);
    EXPECT_EQ(a.w, b.w);
    EXPECT_EQ(a.h, b.h);
    EXPECT_EQ(a.zoomX, b.zoomX);
    EXPECT_EQ(a.zoomY, b.zoomY);
    EXPECT_EQ(a.vsync, b.vsync);
}

// Gives four ints in GL's order, x, y, w, h for viewport and scissor box; for GL_FOG_MODE only
// entry 0 means anything.
std::array<int, 4> intsOf(GLenum which)
{
    std::array<int, 4> v{};
    glGetIntegerv(which, v.data());
    return v;
}

float floatOf(GLenum which)
{
    GLfloat v = 0;
    glGetFloatv(which, &v);
    return v;
}

// Marks the viewport and projection so that a test sees whether they were set.
void markState()
{
    // The box 7, 7, 7, 7 is none the tests ask the controller for, so a viewport still equal to
    // MARK proves glViewport was not called; the identity projection does the same for projection
    // loads, and the matrix mode is left on GL_PROJECTION.
    glViewport(7, 7, 7, 7);
    glMatrixMode(GL_PROJECTION);
    glLoadIdentity();
}

// Must stay equal to the box markState sets.
const std::array<int, 4> MARK = {7, 7, 7, 7};
// Identity, column-major.
const Matrix IDENTITY = {1, 0, 0, 0, 0, 1, 0, 0, 0, 0, 1, 0, 0, 0, 0, 1};

// Each test gets its own window and controller, and SetUp marks GL state only after the window has
// made its context current.
class ControllerTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        // Stops the test at once when no GL context exists, since every check below reads GL
        // state.
        ASSERT_TRUE(window.ok());
        markState();
    }

    // Hands the event straight to handleEvent, so these tests do not depend on the event bus; only
    // the init test goes through it.
    void view(int mode, const Render::ViewData& data)
    {
        EVT::Event_View event(EVT::EVENT_VIEW, mode, data);
        controller.handleEvent(&event);
    }

    void camera(const Vec& position, const Vec& direction, const Vec& up)
    {
        EVT::Event_Camera event(EVT::EVENT_CAMERA, position, direction, up, Vec(1, 1, 1));
        controller.handleEvent(&event);
    }

    // handleEvent takes a non-const pointer, so a local copy of the const event is passed.
    void effect(const EVT::Event_Effect& event)
    {
        EVT::Event_Effect copy(event);
        controller.handleEvent(&copy);
    }

    // Declared before controller: members are built in declaration order, so the context exists
    // before the controller and is still there when the controller is destroyed.
    GLWindow window;
    RGL::rglController controller{RenderTest::windowView()};
};

// ---- view data ----

struct MergeCase {
    const char* field;
    std::function<void(Render::ViewData&)> change;
    // Whether merging this change must call glViewport, seen as a viewport other than MARK.
    bool setsViewport;
};

TEST_F(ControllerTest, SetViewDataMergesEachGivenFieldAndSetsTheViewportOnlyForItsFields)
{
    // "x as current" gives x = 0, the window view's own x, and still expects the viewport set: a
    // given viewport field counts even when it changes nothing.
    const MergeCase cases[] = {
        {"nothing", [](Render::ViewData&) {}, false},
        {"near", [](Render::ViewData& v) { v.near = 2.5f; }, false},
        {"far", [](Render::ViewData& v) { v.far = 50.0f; }, false},
        {"fov", [](Render::ViewData& v) { v.fov = 60.0f; }, false},
        {"x", [](Render::ViewData& v) { v.x = 3; }, true},
        {"x as current", [](Render::ViewData& v) { v.x = 0; }, true},
        {"y", [](Render::ViewData& v) { v.y = 4; }, true},
        {"w", [](Render::ViewData& v) { v.w = 80; }, true},
        {"h", [](Render::ViewData& v) { v.h = 60; }, true},
        {"zoomX", [](Render::ViewData& v) { v.zoomX = 2.0f; }, false},
        {"zoomY", [](Render::ViewData& v) { v.zoomY = 3.0f; }, false},
        {"vsync", [](Render::ViewData& v) { v.vsync = 1; }, false},
        {"the whole viewport at once",
         [](Render::ViewData& v) {
             v.x = 3;
             v.y = 4;
             v.w = 80;
             v.h = 60;
         },
         true},
        {"y and h",
         [](Render::ViewData& v) {
             v.y = 4;
             v.h = 60;
         },
         true},
        {"near, far, fov and both zooms at once",
         [](Render::ViewData& v) {
             v.near = 2.5f;
             v.far = 50.0f;
             v.fov = 60.0f;
             v.zoomX = 2.0f;
             v.zoomY = 3.0f;
         },
         false},
        {"every field",
         [](Render::ViewData& v) {
             v.x = 3;
             v.y = 4;
             v.w = 80;
             v.h = 60;
             v.near = 2.5f;
             v.far = 50.0f;
             v.fov = 60.0f;
             v.zoomX = 2.0f;
             v.zoomY = 3.0f;
             v.vsync = 1;
         },
         true},
    };
    // Each case gets a fresh controller, so earlier merges never leak into the next case.
    for (const MergeCase& c : cases) {
        SCOPED_TRACE(c.field);
        RGL::rglController fresh(RenderTest::windowView());
        // A default ViewData, whose fields the tests treat as keep values; only the fields the
        // case changes are given.
        Render::ViewData given;
        c.change(given);
        // The expected result is the window view with the same change applied, which is what a
        // merge of given onto it must yield.
        Render::ViewData expected = RenderTest::windowView();
        c.change(expected);
        // Marked after the fresh controller exists; its constructor makes no GL call anyway, as
        // the next test checks.
        markState();
        fresh.setViewData(given);
        expectView(fresh.getViewData(), expected);
        const std::array<int, 4> viewport = intsOf(GL_VIEWPORT);
        // For x, y, w or h the box must be exactly the merged one; for other fields glViewport
        // must not have run.
        if (c.setsViewport)
            EXPECT_EQ(viewport, (std::array<int, 4>{expected.x, expected.y, expected.w, expected.h}));
        else
            EXPECT_EQ(viewport, MARK);
    }
}

TEST_F(ControllerTest, ConstructorCopiesKeepValuesVerbatimAndMakesNoGLCall)
{
    // Built from keep values alone, the controller stores them unchanged instead of filling them
    // from anything.
    RGL::rglController keepAll{Render::ViewData()};
    expectView(keepAll.getViewData(), Render::ViewData());
    EXPECT_EQ(intsOf(GL_VIEWPORT), MARK);
}

TEST_F(ControllerTest, PopRestoresThePushedViewAndSetsTheViewportAgain)
{
    // Saves the window view before the change below overwrites x, w, fov and far.
    controller.pushViewData();
    Render::ViewData change;
    change.x = 10;
    change.w = 20;
    change.fov = 90.0f;
    change.far = 5.0f;
    controller.setViewData(change);
    // Marked after the change, so the viewport seen next can only come from the pop.
    markState();
    controller.popViewData();
    // The pop brings back the whole pushed view and the window box, yet the projection stays
    // identity: a pop resets the viewport but loads no projection.
    expectView(controller.getViewData(), RenderTest::windowView());
    EXPECT_EQ(intsOf(GL_VIEWPORT), (std::array<int, 4>{0, 0, WIDTH, HEIGHT}));
    expectMatrix(matrix(GL_PROJECTION_MATRIX), IDENTITY);

    markState();
    // The only push is already popped; an empty stack leaves both the view data and the viewport
    // as they are.
    controller.popViewData(); // empty stack
    expectView(controller.getViewData(), RenderTest::windowView());
    EXPECT_EQ(intsOf(GL_VIEWPORT), MARK);
}

// ---- view events ----

TEST_F(ControllerTest, OrthographicViewMapsWindowPixelsAndZoomsAboutTheFarCorner)
{
    // Switched on first so the check below proves the orthographic view turns depth testing off.
    glEnable(GL_DEPTH_TEST);
    // With keep values the projection spans the window's pixels, 0..WIDTH by 0..HEIGHT, with depth
    // -1..100.
    view(EVT::Event_View::ORTHOGRAPHIC, Render::ViewData());
    expectMatrix(matrix(GL_PROJECTION_MATRIX), orthoMatrix(0, WIDTH, 0, HEIGHT, -1, 100));
    EXPECT_FALSE(glIsEnabled(GL_DEPTH_TEST));
    EXPECT_EQ(controller.getViewData().near, 1.0f); // the event's near 0 gave -1 alone
    // No viewport field was given, so the viewport stays marked.
    EXPECT_EQ(intsOf(GL_VIEWPORT), MARK);

    // With zoom 2 on both axes the expected span is -WIDTH..2 * WIDTH and -HEIGHT..2 * HEIGHT, and
    // the given near 0.5 is used as it is.
    Render::ViewData zoom;
    zoom.zoomX = 2.0f;
    zoom.zoomY = 2.0f;
    zoom.near = 0.5f;
    view(EVT::Event_View::ORTHOGRAPHIC, zoom);
    expectMatrix(matrix(GL_PROJECTION_MATRIX), orthoMatrix(-WIDTH, 2 * WIDTH, -HEIGHT, 2 * HEIGHT, 0.5, 100));
    EXPECT_EQ(controller.getViewData().near, 0.5f);

    // The controller leaves GL in projection mode after loading the projection.
    GLint mode = 0;
    glGetIntegerv(GL_MATRIX_MODE, &mode);
    EXPECT_EQ(mode, GL_PROJECTION);
}

TEST_F(ControllerTest, PerspectiveViewUsesZoomedFovAndTheAspectAfterTheMerge)
{
    Render::ViewData data;
    data.zoomX = 0.5f;
    data.h = 80;
    view(EVT::Event_View::PERSPECTIVE, data);
    // Field of view 45 times zoomX 0.5 gives 22.5; the aspect is WIDTH / 80, from the merged h and
    // not the window's HEIGHT.
    expectMatrix(matrix(GL_PROJECTION_MATRIX), perspectiveMatrix(22.5, WIDTH / 80.0, 1, 100));
    EXPECT_TRUE(glIsEnabled(GL_DEPTH_TEST));
    // h was given, so the viewport follows the merged box.
    EXPECT_EQ(intsOf(GL_VIEWPORT), (std::array<int, 4>{0, 0, WIDTH, 80}));
}

TEST_F(ControllerTest, AnotherModeOnlyMerges)
{
    Render::ViewData data;
    data.fov = 70.0f;
    // Mode 7 is neither orthographic nor perspective, so the event is only merged and no
    // projection is loaded.
    view(7, data);
    EXPECT_EQ(controller.getViewData().fov, 70.0f);
    expectMatrix(matrix(GL_PROJECTION_MATRIX), IDENTITY);
}

TEST_F(ControllerTest, ADegenerateViewMergesButKeepsThePreviousProjection)
{
    struct Case {
        const char* name;
        int mode;
        std::function<void(Render::ViewData&)> change;
    };
    // Every case also merges fov 30, so zoomX 6 makes 30 * 6 = 180 and zoomX -1 makes -30; far 1.0
    // equals the window view's near of 1.
    const Case cases[] = {
        {"zero height, orthographic", 0, [](Render::ViewData& v) { v.h = 0; }},
        {"zero height, perspective", 1, [](Render::ViewData& v) { v.h = 0; }},
        {"negative width", 1, [](Render::ViewData& v) { v.w = -4; }},
        {"near 0", 1, [](Render::ViewData& v) { v.near = 0.0f; }},
        {"negative near", 1, [](Render::ViewData& v) { v.near = -1.0f; }},
        {"far at near", 1, [](Render::ViewData& v) { v.far = 1.0f; }},
        {"zoomed field of view 180", 1, [](Render::ViewData& v) { v.zoomX = 6.0f; }},
        {"negative field of view", 1, [](Render::ViewData& v) { v.zoomX = -1.0f; }},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // The degenerate value is put into the constructor's view, so the merge of fov 30 alone
        // cannot repair it.
        Render::ViewData start = RenderTest::windowView();
        c.change(start);
        RGL::rglController fresh(start);
        markState();
        Render::ViewData data;
        data.fov = 30.0f;
        EVT::Event_View event(EVT::EVENT_VIEW, c.mode, data);
        fresh.handleEvent(&event);
        EXPECT_EQ(fresh.getViewData().fov, 30.0f);
        // Identity means the controller loaded no projection for the degenerate view, while the
        // fov merge above still happened.
        expectMatrix(matrix(GL_PROJECTION_MATRIX), IDENTITY);
    }
}

// ---- camera ----

TEST_F(ControllerTest, CameraLoadsTheViewOfItsPositionDirectionAndUpAsGiven)
{
    struct Case {
        const char* name;
        Vec position, direction, up;
    };
    const Case cases[] = {
        {"axis-aligned", Vec(1, 2, 3), Vec(0, 0, -1), Vec(0, 1, 0)},
        {"turned", Vec(4, -1, 2), Vec(1, 0, 0), Vec(0, 1, 0)},
        {"up not orthogonal", Vec(0, 0, 5), Vec(0, 0, -1), Vec(0, 1, 1)},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // Set to projection first so the mode check below proves the camera switches GL to
        // modelview.
        glMatrixMode(GL_PROJECTION);
        camera(c.position, c.direction, c.up);
        const Vec f = c.direction, u = c.up, p = c.position;
        // The side vector is u × (−f), that is f × u, with neither u nor f normalised or made
        // orthogonal; for up (0, 1, 1) and direction (0, 0, -1) it comes out (1, 0, 0).
        const Vec s = crossProduct(u, Vec(-f.x, -f.y, -f.z));
        // Column-major rows s, u and -f, then the translation -(s·p), -(u·p) and f·p: the look-at
        // matrix built from the vectors exactly as given.
        const Matrix expected = {s.x,
                                 u.x,
                                 -f.x,
                                 0,
                                 s.y,
                                 u.y,
                                 -f.y,
                                 0,
                                 s.z,
                                 u.z,
                                 -f.z,
                                 0,
                                 -(s.x * p.x + s.y * p.y + s.z * p.z),
                                 -(u.x * p.x + u.y * p.y + u.z * p.z),
                                 f.x * p.x + f.y * p.y + f.z * p.z,
                                 1};
        expectMatrix(matrix(GL_MODELVIEW_MATRIX), expected);
        GLint mode = 0;
        glGetIntegerv(GL_MATRIX_MODE, &mode);
        EXPECT_EQ(mode, GL_MODELVIEW);
    }
    // The axis-aligned camera is a plain translation.
    camera(Vec(1, 2, 3), Vec(0, 0, -1), Vec(0, 1, 0));
    // With s = (1, 0, 0), u = (0, 1, 0) and f = (0, 0, -1) the translation is -1, -2 and f·p = -3,
    // all exact.
    const Matrix m = matrix(GL_MODELVIEW_MATRIX);
    EXPECT_EQ(m[12], -1);
    EXPECT_EQ(m[13], -2);
    EXPECT_EQ(m[14], -3);
}

// ---- screen, viewport, scissor ----

TEST_F(ControllerTest, ScreenAndViewportEventsSetTheViewport)
{
    // A viewport event reaches GL and is also written into the view data.
    EVT::Event_Viewport viewport(EVT::EVENT_VIEWPORT, 10, 20, 30, 40);
    controller.handleEvent(&viewport);
    EXPECT_EQ(intsOf(GL_VIEWPORT), (std::array<int, 4>{10, 20, 30, 40}));
    EXPECT_EQ(controller.getViewData().y, 20);
    EXPECT_EQ(controller.getViewData().h, 40);

    // A screen event of 100 by 90 sets the box 0, 0, 100, 90, so x returns to 0.
    EVT::Event_Screen screen(EVT::EVENT_SCREEN, 100, 90);
    controller.handleEvent(&screen);
    EXPECT_EQ(intsOf(GL_VIEWPORT), (std::array<int, 4>{0, 0, 100, 90}));
    EXPECT_EQ(controller.getViewData().x, 0);
    EXPECT_EQ(controller.getViewData().w, 100);
}

TEST_F(ControllerTest, ScissorEventSetsTheBoxOrSwitchesTheTestOff)
{
    EVT::Event_Scissor on(EVT::EVENT_SCISSOR, true, 5, 6, 7, 8);
    controller.handleEvent(&on);
    EXPECT_TRUE(glIsEnabled(GL_SCISSOR_TEST));
    EXPECT_EQ(intsOf(GL_SCISSOR_BOX), (std::array<int, 4>{5, 6, 7, 8}));
    // Switching off ignores the box it carries: GL keeps 5, 6, 7, 8.
    EVT::Event_Scissor off(EVT::EVENT_SCISSOR, false, 1, 1, 1, 1);
    controller.handleEvent(&off);
    EXPECT_FALSE(glIsEnabled(GL_SCISSOR_TEST));
    EXPECT_EQ(intsOf(GL_SCISSOR_BOX), (std::array<int, 4>{5, 6, 7, 8}));
}

// The controller leaves out a box GL already holds: every way of setting one
// must still reach GL whenever the box differs from the last it set, also
// when coming back to an earlier box.
TEST_F(ControllerTest, ViewportAndScissorFollowEachBoxAskedAlsoBackAndForth)
{
    typedef std::array<int, 4> Box;
    const Box a{10, 20, 30, 40};
    const Box b{0, 0, 100, 90};
    EVT::Event_Viewport toA(EVT::EVENT_VIEWPORT, a[0], a[1], a[2], a[3]);
    EVT::Event_Screen toB(EVT::EVENT_SCREEN, b[2], b[3]);
    controller.handleEvent(&toA);
    EXPECT_EQ(intsOf(GL_VIEWPORT), a);
    // Same box again; GL must still hold it.
    controller.handleEvent(&toA);
    EXPECT_EQ(intsOf(GL_VIEWPORT), a);
    controller.pushViewData();
    controller.handleEvent(&toB);
    EXPECT_EQ(intsOf(GL_VIEWPORT), b);
    // The pop returns to box a while GL last got b, so the controller must set a again.
    controller.popViewData();
    EXPECT_EQ(intsOf(GL_VIEWPORT), a);
    Render::ViewData backToB;
    backToB.x = b[0];
    backToB.y = b[1];
    backToB.w = b[2];
    backToB.h = b[3];
    // Back to b through a view event, the third way of setting a viewport.
    view(EVT::Event_View::ORTHOGRAPHIC, backToB);
    EXPECT_EQ(intsOf(GL_VIEWPORT), b);

    // Sequence: a on, a again, off carrying b, on with b, on with a; the off step's b must not
    // count as set, and the final on must move GL from b back to a.
    const std::pair<bool, Box> scissors[] = {{true, a}, {true, a}, {false, b}, {true, b}, {true, a}};
    for (const auto& step : scissors) {
        EVT::Event_Scissor scissor(EVT::EVENT_SCISSOR, step.first, step.second[0], step.second[1], step.second[2],
                                   step.second[3]);
        controller.handleEvent(&scissor);
        EXPECT_EQ(glIsEnabled(GL_SCISSOR_TEST) == GL_TRUE, step.first);
    }
    EXPECT_EQ(intsOf(GL_SCISSOR_BOX), a);
    // Switched off so no scissor test stays on after this test.
    glDisable(GL_SCISSOR_TEST);
}

// What a controller knows GL holds is its own: a new one, as in a new
// context, sets its first boxes whatever the last one set.
TEST_F(ControllerTest, ANewControllerSetsItsFirstBoxesWhateverTheLastOneSet)
{
    const std::array<int, 4> box{1, 2, 3, 4};
    EVT::Event_Viewport viewport(EVT::EVENT_VIEWPORT, box[0], box[1], box[2], box[3]);
    EVT::Event_Scissor scissor(EVT::EVENT_SCISSOR, true, box[0], box[1], box[2], box[3]);
    controller.handleEvent(&viewport);
    controller.handleEvent(&scissor);
    // Both boxes are changed behind the first controller's back, as another context would hold
    // them.
    glScissor(7, 7, 7, 7);
    markState(); // as a new context would hold other boxes
    // The new controller starts with no record of boxes, so both calls below must reach GL even
    // though the first controller last set the same box.
    RGL::rglController next(RenderTest::windowView());
    next.handleEvent(&viewport);
    next.handleEvent(&scissor);
    EXPECT_EQ(intsOf(GL_VIEWPORT), box);
    EXPECT_EQ(intsOf(GL_SCISSOR_BOX), box);
    glDisable(GL_SCISSOR_TEST);
}

TEST_F(ControllerTest, AnEventOfAnotherClassUnderARenderIdIsIgnored)
{
    // An EventWithString under the viewport id must not be read as a viewport event; the viewport
    // stays marked.
    EVT::EventWithString action(EVT::EVENT_VIEWPORT, "ANYWHERE");
    controller.handleEvent(&action);
    EXPECT_EQ(intsOf(GL_VIEWPORT), MARK);
    // A null event is passed as well; the test only needs the call to return.
    controller.handleEvent(nullptr);
}

// ---- effects ----

struct EffectCase {
    const char* name;
    // Puts GL into the opposite of the state the case expects, so the check tells a change from a
    // leftover.
    std::function<void()> before;
    // Handled in order by the same controller, so a case can build up a maximum or a smoothing
    // state.
    std::vector<EVT::Event_Effect> events;
    std::function<void(const RGL::rglController&)> check;
};

EVT::Event_Effect fog(int start, int end, unsigned char r, unsigned char g, unsigned char b)
{
    // The last argument, 255, comes out as fog alpha 1.0 in the fog-on check.
    return EVT::Event_Effect(EVT::EVENT_EFFECT, start, end, r, g, b, 255);
}

EVT::Event_Effect lines(int depth, float maxWidth, float width, int smooth)
{
    // The nine zeros fill the fog start, end, colour and scale arguments in the order the scale
    // case below uses them.
    return EVT::Event_Effect(EVT::EVENT_EFFECT, 0, 0, 0, 0, 0, 0, 0, 0, 0, depth, maxWidth, width, smooth);
}

TEST_F(ControllerTest, EffectFieldsEachSetTheirStateOrLeaveIt)
{
    const EffectCase cases[] = {
        {"fog start 100 switches fog off and ignores the rest",
         [] {
             glEnable(GL_FOG);
             glFogf(GL_FOG_START, 3.0f);
         },
         {fog(100, 50, 255, 0, 0)},
         [](const RGL::rglController&) {
             EXPECT_FALSE(glIsEnabled(GL_FOG));
             // Start 100 switches fog off and sets no fog parameters: the start stays 3.
             EXPECT_EQ(floatOf(GL_FOG_START), 3.0f);
         }},
        {"fog on from the far plane",
         [] { glDisable(GL_FOG); },
         {fog(10, 50, 255, 0, 51)},
         [](const RGL::rglController&) {
             EXPECT_TRUE(glIsEnabled(GL_FOG));
             EXPECT_FLOAT_EQ(floatOf(GL_FOG_START), 10.0f);
             EXPECT_FLOAT_EQ(floatOf(GL_FOG_END), 50.0f);
             GLfloat colour[4] = {};
             glGetFloatv(GL_FOG_COLOR, colour);
             EXPECT_FLOAT_EQ(colour[0], 1.0f);
             EXPECT_FLOAT_EQ(colour[1], 0.0f);
             // Blue 51 becomes 51 / 255 = 0.2.
             EXPECT_FLOAT_EQ(colour[2], 0.2f);
             EXPECT_FLOAT_EQ(colour[3], 1.0f);
             EXPECT_EQ(intsOf(GL_FOG_MODE)[0], GL_LINEAR);
         }},
        {"fog start 0 leaves fog untouched",
         [] {
             glEnable(GL_FOG);
             glFogf(GL_FOG_START, 3.0f);
         },
         {fog(0, 50, 255, 0, 0)},
         [](const RGL::rglController&) {
             EXPECT_TRUE(glIsEnabled(GL_FOG));
             // Start 0 means no change: fog stays on and its start stays 3.
             EXPECT_EQ(floatOf(GL_FOG_START), 3.0f);
         }},
        {"scale multiplies the current matrix",
         [] {
             glMatrixMode(GL_MODELVIEW);
             glLoadIdentity();
         },
         {EVT::Event_Effect(EVT::EVENT_EFFECT, 0, 0, 0, 0, 0, 0, 2, 3, 4)},
         [](const RGL::rglController&) {
             const Matrix m = matrix(GL_MODELVIEW_MATRIX);
             // Scales 2, 3 and 4 multiply the identity modelview onto its diagonal.
             EXPECT_EQ(m[0], 2);
             EXPECT_EQ(m[5], 3);
             EXPECT_EQ(m[10], 4);
         }},
        {"depth test on",
         [] { glDisable(GL_DEPTH_TEST); },
         {lines(1, 0, 0, 0)},
         [](const RGL::rglController&) { EXPECT_TRUE(glIsEnabled(GL_DEPTH_TEST)); }},
        {"depth test off",
         [] { glEnable(GL_DEPTH_TEST); },
         {lines(2, 0, 0, 0)},
         [](const RGL::rglController&) { EXPECT_FALSE(glIsEnabled(GL_DEPTH_TEST)); }},
        {"depth test 0 leaves it",
         [] { glEnable(GL_DEPTH_TEST); },
         {lines(0, 0, 0, 0)},
         [](const RGL::rglController&) { EXPECT_TRUE(glIsEnabled(GL_DEPTH_TEST)); }},
        {"a maximum caps the width",
         [] { glLineWidth(1.0f); },
         {lines(0, 4, 10, 0)},
         [](const RGL::rglController& c) {
             // Width 10 against a maximum of 4 gives 4, and the controller reports 4 as its
             // maximum.
             EXPECT_EQ(floatOf(GL_LINE_WIDTH), 4.0f);
             EXPECT_EQ(c.getMaxLineWidth(), 4.0f);
         }},
        {"a negative maximum resets it to 1000",
         [] { glLineWidth(1.0f); },
         {lines(0, 4, 0, 0), lines(0, -5, 0, 0), lines(0, 0, 1500, 0)},
         [](const RGL::rglController& c) {
             // Maximum 4, then -5 puts the maximum back to 1000, so width 1500 is cut to 1000.
             EXPECT_EQ(floatOf(GL_LINE_WIDTH), 1000.0f);
             EXPECT_EQ(c.getMaxLineWidth(), 1000.0f);
         }},
        {"width 0 leaves the width",
         [] { glLineWidth(3.0f); },
         {lines(0, 0, 0, 0)},
         [](const RGL::rglController&) { EXPECT_EQ(floatOf(GL_LINE_WIDTH), 3.0f); }},
        {"smoothing on, as the line models are told",
         [] { glDisable(GL_LINE_SMOOTH); },
         {lines(0, 0, 0, 1)},
         [](const RGL::rglController& c) {
             // Depth and smoothing codes share one scheme in these cases: 1 turns on, 2 turns off,
             // 0 leaves the state.
             EXPECT_TRUE(glIsEnabled(GL_LINE_SMOOTH));
             EXPECT_TRUE(c.lineSmoothing());
         }},
        {"smoothing off, as the line models are told",
         [] { glEnable(GL_LINE_SMOOTH); },
         {lines(0, 0, 0, 1), lines(0, 0, 0, 2)},
         [](const RGL::rglController& c) {
             EXPECT_FALSE(glIsEnabled(GL_LINE_SMOOTH));
             EXPECT_FALSE(c.lineSmoothing());
         }},
        {"smoothing 0 leaves it, also with depth test 2",
         [] { glEnable(GL_LINE_SMOOTH); },
         {lines(2, 0, 0, 0)},
         [](const RGL::rglController&) {
             EXPECT_TRUE(glIsEnabled(GL_LINE_SMOOTH));
             EXPECT_FALSE(glIsEnabled(GL_DEPTH_TEST));
         }},
    };
    for (const EffectCase& c : cases) {
        SCOPED_TRACE(c.name);
        // A fresh controller per case, so its maximum width and smoothing flag start from their
        // initial values.
        RGL::rglController fresh(RenderTest::windowView());
        c.before();
        for (const EVT::Event_Effect& e : c.events) {
            EVT::Event_Effect copy(e);
            fresh.handleEvent(&copy);
        }
        c.check(fresh);
    }
}

// The line models' widths keep to the maximum the effects set.
TEST_F(ControllerTest, LineWidthsOfTheLineModelsKeepTheEffectsMaximum)
{
    RGL::rglController fresh(RenderTest::windowView());
    EVT::Event_Effect cap = lines(0, 4, 0, 0);
    fresh.handleEvent(&cap);
    // Pairs of width told and width expected: 2 stays 2, 10 is cut to 4, and 0 leaves the 4 set
    // just before.
    const std::pair<float, float> cases[] = {{2.0f, 2.0f}, {10.0f, 4.0f}, {0.0f, 4.0f}};
    for (const std::pair<float, float>& c : cases) {
        fresh.setLineWidth(c.first);
        EXPECT_EQ(floatOf(GL_LINE_WIDTH), c.second) << "told " << c.first;
    }
}

// ---- pick ray ----

// The ray of a pointer pixel meets the far plane where that pixel's middle
// is drawn, in the whole window and in a viewport of its upper half: y = 0
// is the top row of the viewport, whose height (not the window's) counts.
TEST_F(ControllerTest, PickRayRunsFromTheNearToTheFarPlaneThroughTheMiddleOfThePixel)
{
    EVT::Event_Screen screen(EVT::EVENT_SCREEN, WIDTH, HEIGHT);
    controller.handleEvent(&screen);
    // Keep values give field of view 45 and depth 1..100; the camera at z = 10 looks down -z.
    view(EVT::Event_View::PERSPECTIVE, Render::ViewData());
    camera(Vec(0, 0, 10), Vec(0, 0, -1), Vec(0, 1, 0));
    // Half of 45 degrees, in radians.
    const double tanHalf = std::tan(22.5 * M_PI / 180.0);
    const struct {
        int viewportHeight;
        // Height of the viewport, then the pointer pixel within it.
        int x, y;
    } cases[] = {{HEIGHT, WIDTH / 2, HEIGHT / 2},
                 {HEIGHT, 0, 0},
                 {HEIGHT, WIDTH - 1, HEIGHT - 1},
                 {HEIGHT / 2, WIDTH / 2, 0},
                 {HEIGHT / 2, 3, HEIGHT / 2 - 1}};
    for (const auto& c : cases) {
        SCOPED_TRACE(std::to_string(c.x) + "," + std::to_string(c.y) + " in height "
                     + std::to_string(c.viewportHeight));
        EVT::Event_Viewport port(EVT::EVENT_VIEWPORT, 0, 0, WIDTH, c.viewportHeight);
        controller.handleEvent(&port);
        const Vec ray = controller.getPickRay(c.x, c.y);
        // The ray is the far point minus the near point: the near plane is at z = 9 and the far at
        // z = 10 - 100 = -90, so z is -99.
        EXPECT_NEAR(ray.z, -99.0f, 1e-2);
        // Where the ray meets the far plane, in pixels from the viewport's
        // top-left corner; the projection keeps the window's aspect.
        const double aspect = static_cast<double>(WIDTH) / HEIGHT;
        // Dividing by -z gives the far point's offset per unit depth; over tan(half) * aspect that
        // is the normalised x in -1..1, mapped to pixels 0..WIDTH.
        const double px = (ray.x / -ray.z / (tanHalf * aspect) + 1.0) * WIDTH / 2.0;
        // The same for y, flipped so 0 is the top row, and scaled by the viewport's height; the
        // centre pixel WIDTH / 2 must land at WIDTH / 2 + 0.5.
        const double py = (1.0 - ray.y / -ray.z / tanHalf) * c.viewportHeight / 2.0;
        EXPECT_NEAR(px, c.x + 0.5, 0.01);
        EXPECT_NEAR(py, c.y + 0.5, 0.01);
    }
}

// The view kept for picking stays the pick's whatever is drawn after it: a
// view turned aside, an orthographic one in pixels, another viewport.
TEST_F(ControllerTest, PickRayGoesThroughTheKeptViewWhateverCameAfterIt)
{
    EVT::Event_Screen screen(EVT::EVENT_SCREEN, WIDTH, HEIGHT);
    controller.handleEvent(&screen);
    view(EVT::Event_View::PERSPECTIVE, Render::ViewData());
    camera(Vec(0, 0, 10), Vec(0, 0, -1), Vec(0, 1, 0));
    const Vec corner = controller.getPickRay(3, 5);
    const Vec middle = controller.getPickRay(WIDTH / 2, HEIGHT / 2);
    // Under the orthographic view below every pixel's ray runs the same way.
    ASSERT_GT(std::fabs(corner.x - middle.x), 1.0f);
    // From here the pick uses the perspective view and camera set above, not whatever follows.
    controller.keepPickView();
    // A different camera, an orthographic view and a quarter viewport follow; none may change the
    // rays.
    camera(Vec(5, 5, 5), Vec(1, 0, 0), Vec(0, 0, 1));
    view(EVT::Event_View::ORTHOGRAPHIC, Render::ViewData());
    EVT::Event_Viewport port(EVT::EVENT_VIEWPORT, 0, 0, WIDTH / 2, HEIGHT / 2);
    controller.handleEvent(&port);
    for (const std::pair<Vec, Vec>& c : {std::make_pair(corner, controller.getPickRay(3, 5)),
                                         std::make_pair(middle, controller.getPickRay(WIDTH / 2, HEIGHT / 2))}) {
        EXPECT_FLOAT_EQ(c.second.x, c.first.x);
        EXPECT_FLOAT_EQ(c.second.y, c.first.y);
        EXPECT_FLOAT_EQ(c.second.z, c.first.z);
    }
}

TEST_F(ControllerTest, PickRayUnderASingularCameraIsZero)
{
    view(EVT::Event_View::PERSPECTIVE, Render::ViewData());
    // A zero direction and zero up make the side vector u × (−f) zero, so the view matrix is
    // singular.
    camera(Vec(0, 0, 10), Vec(0, 0, 0), Vec(0, 0, 0));
    const Vec ray = controller.getPickRay(10, 10);
    EXPECT_EQ(ray.x, 0.0f);
    EXPECT_EQ(ray.y, 0.0f);
    EXPECT_EQ(ray.z, 0.0f);
}

// ---- screen copies ----

TEST_F(ControllerTest, ShowScreenDrawsFromItsLowerLeftPixelAlsoAtTheWindowEdge)
{
    // Black background, so any pixel left untouched reads as off.
    GLWindow::clear(0, 0, 0);
    view(EVT::Event_View::PERSPECTIVE, Render::ViewData());
    view(EVT::Event_View::ORTHOGRAPHIC, Render::ViewData()); // depth test off
    // Four RGBA pixels, all opaque red.
    unsigned char red[2 * 2 * 4];
    for (int i = 0; i < 4; ++i) {
        red[i * 4] = 255;
        red[i * 4 + 1] = 0;
        red[i * 4 + 2] = 0;
        red[i * 4 + 3] = 255;
    }
    controller.showScreen(red, 0, 0, 2, 2);
    // The top-right copy starts at WIDTH - 2, HEIGHT - 2 so its last pixel is the window's last.
    controller.showScreen(red, WIDTH - 2, HEIGHT - 2, 2, 2);
    const RenderTest::Rgba on{255, 0, 0, 255}, off{0, 0, 0, 255};
    EXPECT_EQ(GLWindow::pixel(0, 0), on);
    EXPECT_EQ(GLWindow::pixel(1, 1), on);
    EXPECT_EQ(GLWindow::pixel(2, 2), off);
    EXPECT_EQ(GLWindow::pixel(WIDTH - 1, HEIGHT - 1), on);
    EXPECT_EQ(GLWindow::pixel(WIDTH - 2, HEIGHT - 2), on);
    EXPECT_EQ(GLWindow::pixel(WIDTH - 3, HEIGHT - 3), off);
    // The viewport and the matrices are as they were.
    EXPECT_EQ(intsOf(GL_VIEWPORT), MARK);
    expectMatrix(matrix(GL_PROJECTION_MATRIX), orthoMatrix(0, WIDTH, 0, HEIGHT, -1, 100));
}

TEST_F(ControllerTest, CopyScreenReadsWhatWasDrawn)
{
    // All blue, then green only in the two-pixel box at (4, 4) and (5, 4) that the scissor lets
    // through.
    GLWindow::clear(0, 0, 1);
    glEnable(GL_SCISSOR_TEST);
    glScissor(4, 4, 2, 1);
    GLWindow::clear(0, 1, 0);
    glDisable(GL_SCISSOR_TEST);
    unsigned char rgba[3 * 1 * 4] = {};
    // Reads 3 by 1 from (3, 4); each pixel takes 4 bytes, so offsets 0, 4 and 8 are pixels 3, 4
    // and 5.
    controller.copyScreen(rgba, 3, 4, 3, 1);
    EXPECT_EQ(rgba[2], 255);     // (3, 4) blue
    EXPECT_EQ(rgba[4 + 1], 255); // (4, 4) green
    EXPECT_EQ(rgba[8 + 1], 255); // (5, 4) green
    EXPECT_EQ(rgba[8 + 2], 0);
    // The read must leave no GL error behind.
    EXPECT_EQ(glGetError(), static_cast<GLenum>(GL_NO_ERROR));
}

// Rows of an odd width under a caller's 8-byte row alignment: the rows stay
// packed one after the other, and the caller's alignment comes back.
TEST_F(ControllerTest, ScreenCopiesKeepOddRowsPackedAndTheCallersAlignment)
{
    GLWindow::clear(0, 0, 0);
    view(EVT::Event_View::PERSPECTIVE, Render::ViewData());
    view(EVT::Event_View::ORTHOGRAPHIC, Render::ViewData());
    // A row of 3 RGBA pixels is 12 bytes, which an alignment of 8 would pad to 16, so 24 packed
    // bytes would be misread unless the controller uses its own alignment.
    glPixelStorei(GL_PACK_ALIGNMENT, 8);
    glPixelStorei(GL_UNPACK_ALIGNMENT, 8);
    // Row 0 red, red, red; row 1 green, blue, blue.
    unsigned char shown[3 * 2 * 4] = {255, 0,   0, 255, 255, 0, 0,   255, 255, 0, 0,   255,
                                      0,   255, 0, 255, 0,   0, 255, 255, 0,   0, 255, 255};
    controller.showScreen(shown, 10, 10, 3, 2);
    unsigned char read[3 * 2 * 4] = {};
    controller.copyScreen(read, 10, 10, 3, 2);
    for (int i = 0; i < 3 * 2 * 4; ++i)
        EXPECT_EQ(read[i], shown[i]) << "byte " << i;
    // Both alignments must come back as the caller set them, 8.
    GLint pack = 0, unpack = 0;
    glGetIntegerv(GL_PACK_ALIGNMENT, &pack);
    glGetIntegerv(GL_UNPACK_ALIGNMENT, &unpack);
    EXPECT_EQ(pack, 8);
    EXPECT_EQ(unpack, 8);
}

// ---- init ----

TEST_F(ControllerTest, InitCullsSubscribesAndSetsTheInitialPerspective)
{
    // Switched off first so the checks prove init enables them.
    glDisable(GL_CULL_FACE);
    glDisable(GL_DEPTH_TEST);
    controller.init();
    EXPECT_TRUE(glIsEnabled(GL_CULL_FACE));
    EXPECT_TRUE(glIsEnabled(GL_DEPTH_TEST));
    // The initial projection is perspective with field of view 45, the window's aspect and depth
    // 1..100.
    expectMatrix(matrix(GL_PROJECTION_MATRIX), perspectiveMatrix(45, double(WIDTH) / HEIGHT, 1, 100));
    EXPECT_EQ(intsOf(GL_VIEWPORT), MARK); // all keep values: viewport untouched

    // Each event below goes through the bus, so each check proves init subscribed the controller
    // to that event id.
    EVT::EventBus* bus = EVT::EventBus::instance();
    EVT::Event_Screen screen(EVT::EVENT_SCREEN, 100, 90);
    bus->raiseEvent(&screen, false);
    EXPECT_EQ(controller.getViewData().w, 100);
    EVT::Event_Viewport viewport(EVT::EVENT_VIEWPORT, 1, 2, 3, 4);
    bus->raiseEvent(&viewport, false);
    EXPECT_EQ(intsOf(GL_VIEWPORT), (std::array<int, 4>{1, 2, 3, 4}));
    EVT::Event_Scissor scissor(EVT::EVENT_SCISSOR, true, 1, 1, 2, 2);
    bus->raiseEvent(&scissor, false);
    EXPECT_TRUE(glIsEnabled(GL_SCISSOR_TEST));
    EVT::Event_Camera cam(EVT::EVENT_CAMERA, Vec(0, 0, 3), Vec(0, 0, -1), Vec(0, 1, 0), Vec(1, 1, 1));
    bus->raiseEvent(&cam, false);
    EXPECT_EQ(matrix(GL_MODELVIEW_MATRIX)[14], -3);
    Render::ViewData fov;
    fov.fov = 30.0f;
    // Mode 5 only merges, so fov reads back as 30.
    EVT::Event_View v(EVT::EVENT_VIEW, 5, fov);
    bus->raiseEvent(&v, false);
    EXPECT_EQ(controller.getViewData().fov, 30.0f);
    // No maximum was set, so width 5 reaches GL as it is.
    EVT::Event_Effect e = lines(0, 0, 5, 0);
    bus->raiseEvent(&e, false);
    EXPECT_EQ(floatOf(GL_LINE_WIDTH), 5.0f);
}
} // namespace

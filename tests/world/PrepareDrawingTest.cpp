/*
 * Checks that one prepareDrawing call on the play fixture's world raises a fixed sequence of
 * effect and view events and issues four identical groups of draw calls, once with the render's
 * smoothing flag set and once cleared. Asked logs each effect and view event it receives while it
 * exists, and RecordingGL is reset first, so both hold only the current run. The test also checks
 * that the matrix depth, the render's saved list and the view data end where they began.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "PlayFixture.h"
#include "RecordingGL.h"
#include "core/EventBus.h"
#include "core/EventIds.h"
#include "core/Event_Effect.h"
#include "core/Event_View.h"

namespace {

typedef std::vector<std::string> Log;

// The smoothing and depth test each effect asks for, and each view's mode, in
// the order they are raised.
class Asked : public EVT::I_EventConsumer {
public:
    // Subscribes to both event ids on construction and unsubscribes in the destructor, so each
    // loop iteration's instance sees only that iteration's events.
    Asked()
    {
        for (int id : {EVT::EVENT_EFFECT, EVT::EVENT_VIEW})
            EVT::EventBus::instance()->addConsumer(id, this);
    }
    ~Asked() override { EVT::EventBus::instance()->removeConsumer(this); }
    void handleEvent(EVT::I_Event* event) override
    {
        // A zero field means the effect leaves that setting alone, so nothing is logged for it; an
        // effect that sets both logs its smooth line before its depth line.
        if (auto* effect = EVT::eventCast<EVT::Event_Effect>(event)) {
            if (effect->lineSmooth != 0)
                log.push_back("smooth " + std::to_string(effect->lineSmooth));
            if (effect->depthTest != 0)
                log.push_back("depth " + std::to_string(effect->depthTest));
        } else if (auto* view = EVT::eventCast<EVT::Event_View>(event)) {
            // The mode is logged as a number, so it matches the PLAY and MAP strings the test
            // builds from the same enum values.
            log.push_back("view " + std::to_string(view->mode));
        }
    }
    Log log;
};

typedef PlayTests::PlayFixture PrepareDrawing;

// Only the primitive, first vertex and count are compared; the colour, matrix, depth and smoothing
// recorded with each draw may differ between passes.
bool sameDraw(const RecordingGL::Draw& a, const RecordingGL::Draw& b)
{
    return a.mode == b.mode && a.first == b.first && a.count == b.count;
}

} // namespace

// The models are drawn alike in four passes (play view and map view, the
// smoothing on and off), and the smoothing, the depth test, the view data and
// the matrices are left as they were found.
TEST_F(PrepareDrawing, DrawsEveryPassAlikeAndPutsTheStateBack)
{
    const std::string PLAY = "view " + std::to_string(EVT::Event_View::PERSPECTIVE);
    const std::string MAP = "view " + std::to_string(EVT::Event_View::ORTHOGRAPHIC);
    for (const bool smooth : {true, false}) {
        SCOPED_TRACE(smooth ? "smoothing on" : "smoothing off");
        RecordingGL::reset();
        game.render.smoothing = smooth;
        // Copied before the call so that it can be compared with the view data afterwards.
        const Render::ViewData before = game.render.getViewData();
        // Made after the reset and before prepareDrawing, so its log starts empty and holds only
        // this run's events.
        Asked asked;
        world->prepareDrawing();

        // Four passes, each asking for a view and a depth test. The last smoothing request follows
        // the flag: 1 when smoothing is on, otherwise 2.
        const Log passes{"smooth 1",
                         PLAY,
                         "depth 1",
                         MAP,
                         "depth 2",
                         "smooth 2",
                         PLAY,
                         "depth 1",
                         MAP,
                         "depth 2",
                         smooth ? "smooth 1" : "smooth 2",
                         "depth 2",
                         PLAY};
        EXPECT_EQ(asked.log, passes);
        const std::vector<RecordingGL::Draw>& draws = RecordingGL::draws();
        ASSERT_FALSE(draws.empty());
        // Four passes of the same models give a count divisible by four; with 12 draws, pass is 3
        // and draw 7 is compared with draw 7 % 3 = 1.
        ASSERT_EQ(draws.size() % 4, 0u);
        const size_t pass = draws.size() / 4;
        for (size_t i = pass; i < draws.size(); ++i)
            EXPECT_TRUE(sameDraw(draws[i], draws[i % pass])) << "draw " << i;
        // Zero means every glPushMatrix was matched by a glPopMatrix.
        EXPECT_EQ(RecordingGL::depth(), 0);
        EXPECT_TRUE(game.render.saved.empty());
        const Render::ViewData& after = game.render.getViewData();
        EXPECT_EQ(after.w, before.w);
        EXPECT_EQ(after.h, before.h);
        EXPECT_EQ(after.near, before.near);
        EXPECT_EQ(after.far, before.far);
        EXPECT_EQ(after.fov, before.fov);
    }
}

#ifndef INPUT_RGLSCREENAREARENDERER_H
#define INPUT_RGLSCREENAREARENDERER_H

#include "input/I_ScreenAreaRenderer.h"

namespace KWEP {
class ScreenAreaShape;

// Draws the on-screen areas with OpenGL 1.1 immediate mode: switches the
// render back end to its orthographic pixel projection, blends additively and
// draws each area as a translucent shape picked by its icon id.
class rglScreenAreaRenderer : public Input::I_ScreenAreaRenderer {
public:
    // The screen is not owned and must outlive the renderer.
    explicit rglScreenAreaRenderer(const Devices::Screen* screen);
    ~rglScreenAreaRenderer() override = default;

    rglScreenAreaRenderer(const rglScreenAreaRenderer&) = delete;
    rglScreenAreaRenderer& operator=(const rglScreenAreaRenderer&) = delete;

    const Devices::Screen* getScreen() const override;
    // Raises the view event for the orthographic projection (every view value
    // kept), sets the modelview to a half-pixel offset and turns on additive
    // blending (its blend function set once, at the first pass). Leaves them
    // so until the next render pass sets its own.
    void startRender() override;
    // Turns blending off.
    void stopRender() override;
    void drawBox(float left, float top, float width, float height, unsigned long colour, int iconId) override;
    // While hidden nothing is drawn: a page of text is not for the play's
    // areas to cover. Shown at first.
    void setHidden(bool hidden);
    // Draws each shape an area can take, with the line smoothing on and off,
    // so that Mesa's software driver compiles what it needs for them while the
    // game loads, not in a frame. Needs a current context; draws into the back
    // buffer, puts the smoothing back and leaves the view and the modelview as
    // startRender does. Drawn even while hidden.
    void prepareDrawing();

private:
    void drawShape(const ScreenAreaShape& shape, unsigned long colour);

    const Devices::Screen* m_screen;
    bool m_hidden;
    // Whether the blend function is set: nothing else in the game sets one,
    // and GL keeps it from frame to frame while blending is off.
    bool m_blendFunctionSet = false;
};
} // namespace KWEP

#endif

#include "input/rglScreenAreaRenderer.h"

#include "core/EventBus.h"
#include "core/EventIds.h"
#include "core/Event_View.h"
#include "input/Screen.h"
#include "input/ScreenAreaIcon.h"
#include "input/ScreenAreaShape.h"

#include <GL/gl.h>

#include <cstddef>
#include <vector>

namespace KWEP {
rglScreenAreaRenderer::rglScreenAreaRenderer(const Devices::Screen* screen) : m_screen(screen), m_hidden(false) {}

void rglScreenAreaRenderer::setHidden(bool hidden) { m_hidden = hidden; }

const Devices::Screen* rglScreenAreaRenderer::getScreen() const { return m_screen; }

void rglScreenAreaRenderer::startRender()
{
    // A default view record keeps every value: the render back end only switches
    // to its orthographic projection over the current view, in window pixels.
    EVT::Event_View view(EVT::EVENT_VIEW, EVT::Event_View::ORTHOGRAPHIC, Render::ViewData());
    EVT::EventBus::instance()->raiseEvent(&view, false);

    // Half a pixel in, so that shape edges on whole pixels cover whole pixels;
    // loaded whole, in one call.
    static const GLfloat l_halfPixelIn[16] = {1, 0, 0, 0, 0, 1, 0, 0, 0, 0, 1, 0, 0.5f, 0.5f, 0, 1};
    glMatrixMode(GL_MODELVIEW);
    glLoadMatrixf(l_halfPixelIn);

    glEnable(GL_BLEND);
    if (!m_blendFunctionSet) {
        glBlendFunc(GL_SRC_ALPHA, GL_ONE);
        m_blendFunctionSet = true;
    }
}

void rglScreenAreaRenderer::stopRender() { glDisable(GL_BLEND); }

void rglScreenAreaRenderer::drawBox(float left, float top, float width, float height, unsigned long colour,
                                    int iconId)
{
    if (!m_screen || m_hidden)
        return;
    const ScreenAreaShape shape =
        ScreenAreaShape::build(left, top, width, height, static_cast<float>(m_screen->getWidth()),
                               static_cast<float>(m_screen->getHeight()), iconId);

    drawShape(shape, colour);
}

void rglScreenAreaRenderer::drawShape(const ScreenAreaShape& shape, unsigned long colour)
{
    const GLubyte rgba[4] = {static_cast<GLubyte>((colour >> 24) & 255),
                             static_cast<GLubyte>((colour >> 16) & 255), static_cast<GLubyte>((colour >> 8) & 255),
                             static_cast<GLubyte>(colour & 255)};

    // The vertices go with the calls, not as a client array: Mesa's no-op
    // driver, which the frame benchmark runs on, reads and writes past the
    // end of client array memory and so corrupts the heap. Each vertex
    // carries the colour: given once for a whole draw, Mesa folds it into
    // shaders of its own, which its software driver compiles besides those
    // for coloured vertices. (A buffer object rewritten for every area
    // would share the models' shaders too, but the no-op driver crashed
    // drawing from it.)
    const std::vector<float>& xy = shape.vertices();
    glBegin(shape.primitive() == ScreenAreaShape::LINE_LOOP ? GL_LINE_LOOP : GL_TRIANGLES);
    for (std::size_t i = 0; i + 1 < xy.size(); i += 2) {
        glColor4ubv(rgba);
        glVertex2f(xy[i], xy[i + 1]);
    }
    glEnd();
}

// Mesa's software driver compiles shaders for each combination of draw state
// and vertex layout at its first draw. The areas come after the world, which
// leaves the line smoothing as the player chose it, so each shape an area can
// take (filled or outlined) is drawn here with the smoothing on and off while
// the game loads. Mesa hands immediate-mode vertices over interleaved while
// they lie in the first 2 KB of its vertex store and as one buffer per
// attribute beyond, two layouts the areas meet in turn as the store fills:
// the shapes are drawn again until both have gone by. Transparent and small
// in the middle of the window, where no clipping takes them away; the next
// frame's clear wipes them.
void rglScreenAreaRenderer::prepareDrawing()
{
    const float sw = m_screen && m_screen->getWidth() > 0 ? static_cast<float>(m_screen->getWidth()) : 1.0f;
    const float sh = m_screen && m_screen->getHeight() > 0 ? static_cast<float>(m_screen->getHeight()) : 1.0f;
    const ScreenAreaShape shapes[] = {ScreenAreaShape::build(50.0f, 50.0f, 1.0f, 1.0f, sw, sh, ICON_RECTANGLE),
                                      ScreenAreaShape::build(50.0f, 50.0f, 1.0f, 1.0f, sw, sh, ICON_OUTLINE)};
    // The first 2 KB four times over, at the 24 bytes Mesa keeps a vertex in
    // (a position and a colour, of floats).
    const int storeVertices = 4 * 2048 / 24;
    const GLboolean smooth = glIsEnabled(GL_LINE_SMOOTH);
    startRender();
    for (int drawn = 0; drawn < storeVertices;)
        for (const bool smoothing : {true, false}) {
            if (smoothing)
                glEnable(GL_LINE_SMOOTH);
            else
                glDisable(GL_LINE_SMOOTH);
            for (const ScreenAreaShape& shape : shapes) {
                drawShape(shape, 0);
                drawn += shape.vertexCount();
            }
        }
    if (smooth)
        glEnable(GL_LINE_SMOOTH);
    stopRender();
}
} // namespace KWEP

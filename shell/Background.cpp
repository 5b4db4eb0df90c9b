/*
 * Loads a TGA picture, turns it into RGBA pixels, centres it in the render controller's current
 * view, and hands it to the controller each render. load always calls unload first, so any failed
 * load leaves no picture held and isLoaded false. The position is worked out once, at load, from
 * the view size at that moment. render does nothing until a load has succeeded and the game still
 * gives a render controller.
 */
#include "shell/Background.h"

#include <memory>
#include <utility>

#include "core/EventBus.h"
#include "core/EventIds.h"
#include "core/Event_View.h"
#include "core/FormatUtils.h"
#include "core/Report.h"
#include "core/TGA.h"
#include "shell/I_Game.h"
#include "shell/I_RenderController.h"

namespace Game {

namespace {

// (a - b) / 2 rounded down, in signed arithmetic wide enough for any 32-bit sizes.
long long floorHalfDifference(long long a, long long b)
{
    // Rounds toward minus infinity: a=7, b=4 gives d=3 and 1; a=5, b=8 gives d=-3 and -((3+1)/2) =
    // -2, the floor of -1.5.
    const long long d = a - b;
    return d >= 0 ? d / 2 : -((-d + 1) / 2);
}

} // namespace

Background::Background(I_Game* game) : m_game(game), m_width(0), m_height(0), m_x(0), m_y(0) {}

Background::~Background() { unload(); }

bool Background::load(const std::string& file)
{
    unload();
    Render::I_RenderController* renderer = m_game ? m_game->getRenderController() : nullptr;
    if (!renderer)
        return false;
    unsigned int width = 0, height = 0, bits = 0;
    unsigned char* loaded = nullptr;
    const bool read = Media::TGA::loadFromFile(file.c_str(), &width, &height, &bits, &loaded);
    // The buffer now has one owner, so every early return below frees it.
    std::unique_ptr<unsigned char[]> data(loaded);
    if (!read || !data) {
        Util::Report::warning("The background picture \"" + Format::printable(file) + "\"",
                              "cannot be read as a TGA image; none is drawn");
        return false;
    }
    if (bits == 24) {
        // The 24-bit buffer is freed once its RGBA copy replaces it; a null copy is caught by the
        // check below.
        data.reset(Media::TGA::RGBtoRGBA(data.get(), width, height));
    } else if (bits != 32) {
        Util::Report::warning("The background picture \"" + Format::printable(file) + "\"",
                              "has " + std::to_string(bits) + " bits a pixel, not 24 or 32; none is drawn");
        return false;
    }
    if (!data)
        return false;

    const Render::I_RenderController::ViewData& view = renderer->getViewData();
    // A view 800 wide and a picture 640 wide give x = 80.
    const long long x = floorHalfDifference(view.w, width);
    const long long y = floorHalfDifference(view.h, height);
    // Only the width is checked: a picture taller than the view is kept, with a negative y.
    if (x < 0)
        return false; // wider than the view
    m_pixels = std::move(data);
    m_width = width;
    m_height = height;
    m_x = static_cast<int>(x);
    m_y = static_cast<int>(y);
    return true;
}

void Background::unload()
{
    m_pixels.reset();
    m_width = 0;
    m_height = 0;
    m_x = 0;
    m_y = 0;
}

void Background::render()
{
    Render::I_RenderController* renderer = m_game ? m_game->getRenderController() : nullptr;
    if (!m_pixels || !renderer)
        return;
    // Changes no view value, but makes the controller set its orthographic
    // projection without depth testing.
    EVT::Event_View view(EVT::EVENT_VIEW, EVT::Event_View::ORTHOGRAPHIC, renderer->getViewData());
    // Raised before showScreen so the projection is in place when the pixels are drawn.
    EVT::EventBus::instance()->raiseEvent(&view, false);
    renderer->showScreen(m_pixels.get(), m_x, m_y, static_cast<int>(m_width), static_cast<int>(m_height));
}

} // namespace Game

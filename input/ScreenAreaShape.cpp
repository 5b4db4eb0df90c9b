/*
 * Turns one area's percent rectangle and icon id into a vertex list in window pixels. build
 * converts the rectangle into a Frame and picks a drawer by icon id from a table of member
 * pointers; the drawer then appends x, y pairs. Most drawers emit triangles through addTriangle,
 * addFacing, addQuad and addBar, while outline switches the primitive to a line loop. Frame y
 * grows upward: T is the top edge and T - H is the bottom.
 */
#include "input/ScreenAreaShape.h"

#include <cmath>
#include <utility>

namespace KWEP {
void ScreenAreaShape::add(float x, float y)
{
    m_vertices.push_back(x);
    m_vertices.push_back(y);
}

void ScreenAreaShape::addTriangle(float ax, float ay, float bx, float by, float cx, float cy)
{
    add(ax, ay);
    add(bx, by);
    add(cx, cy);
}

void ScreenAreaShape::addFacing(Point a, Point b, Point c)
{
    // This is the z of the cross product of ab and ac, positive when a, b, c turn
    // counter-clockwise with y up. For a(0,0), b(0,1), c(1,0) it is -1, so b and c swap. Collinear
    // corners (0) are kept as they come.
    const float cross = (b.x - a.x) * (c.y - a.y) - (b.y - a.y) * (c.x - a.x);
    if (cross < 0.0f)
        std::swap(b, c);
    addTriangle(a.x, a.y, b.x, b.y, c.x, c.y);
}

void ScreenAreaShape::addQuad(Point a, Point b, Point c, Point d)
{
    // Splits the quad along the diagonal from a to c, which covers the quad when its corners are
    // convex.
    addFacing(a, b, c);
    addFacing(a, c, d);
}

void ScreenAreaShape::addBar(Point a, Point b, float half)
{
    const float length = std::sqrt((b.x - a.x) * (b.x - a.x) + (b.y - a.y) * (b.y - a.y));
    // A zero length, or a NaN one that fails every comparison, adds nothing and avoids dividing by
    // zero.
    if (!(length > 0.0f))
        return;
    // (nx, ny) is the unit normal of ab scaled by half. For a(0,0), b(10,0) and half 2 it is
    // (0,2), giving corners (0,2), (0,-2), (10,-2) and (10,2).
    const float nx = -(b.y - a.y) / length * half;
    const float ny = (b.x - a.x) / length * half;
    addQuad({a.x + nx, a.y + ny}, {a.x - nx, a.y - ny}, {b.x - nx, b.y - ny}, {b.x + nx, b.y + ny});
}

// Two upright bars in the middle of the area, h being the area's height.
void ScreenAreaShape::addPause(float cx, float cy, float h)
{
    for (float side : {-1.0f, 1.0f}) {
        // Both bar widths scale with the height h, not the width. With cx 50 and h 100 the bars
        // span x 27.5 to 42.5 and 57.5 to 72.5, each from cy - 30 to cy + 30.
        const float inner = cx + side * 0.075f * h;
        const float outer = cx + side * 0.225f * h;
        addQuad({inner, cy - 0.3f * h}, {outer, cy - 0.3f * h}, {outer, cy + 0.3f * h}, {inner, cy + 0.3f * h});
    }
}

// A hand that opens: two jaws spread apart above an arrow pointing down,
// the way the carrot goes once let go.
void ScreenAreaShape::addLetGo(float cx, float cy, float h)
{
    // Each jaw runs from 0.32h above the middle, near the centre line, out and down to 0.04h above
    // it, 0.08h thick. Below them, the arrowhead spans 0.06h to 0.32h below the middle.
    for (float side : {-1.0f, 1.0f})
        addBar({cx + side * 0.08f * h, cy + 0.32f * h}, {cx + side * 0.26f * h, cy + 0.04f * h}, 0.04f * h);
    addFacing({cx - 0.12f * h, cy - 0.06f * h}, {cx + 0.12f * h, cy - 0.06f * h}, {cx, cy - 0.32f * h});
}

// Fans a six-point arrow outline from its apex. Without `reversed` each triangle is
// (apex, next, this), otherwise (apex, this, next): both wind counter-clockwise.
void ScreenAreaShape::addArrow(Point a, const Point p[6], bool reversed)
{
    // Five triangles cover the six outline points p[0] to p[5]; the last point is never joined
    // back to the first.
    for (int i = 0; i < 5; ++i) {
        const Point& b = reversed ? p[i] : p[i + 1];
        const Point& c = reversed ? p[i + 1] : p[i];
        addTriangle(a.x, a.y, b.x, b.y, c.x, c.y);
    }
}

void ScreenAreaShape::rectangle(const Frame& f)
{
    // Top-left, bottom-left, top-right, then top-right, bottom-left, bottom-right: both turn
    // counter-clockwise with y up.
    addTriangle(f.X, f.T, f.X, f.T - f.H, f.X + f.W, f.T);
    addTriangle(f.X + f.W, f.T, f.X, f.T - f.H, f.X + f.W, f.T - f.H);
}

void ScreenAreaShape::arrowDown(const Frame& f)
{
    // The shaft takes the middle third of the width from the top edge down to the middle, the head
    // spans the full width at M, and the apex is at the bottom centre.
    const float X = f.X, T = f.T, W = f.W, M = f.M;
    const Point p[6] = {{X, M},    {X + W / 3, M}, {X + W / 3, T}, {X + 2 * W / 3, T}, {X + 2 * W / 3, M},
                        {X + W, M}};
    addArrow({X + W / 2, T - f.H}, p, false);
}

void ScreenAreaShape::arrowRight(const Frame& f)
{
    const float X = f.X, T = f.T, W = f.W, H = f.H;
    const Point p[6] = {{X + W / 2, T - H}, {X + W / 2, T - 2 * H / 3}, {X, T - 2 * H / 3},
                        {X, T - H / 3},     {X + W / 2, T - H / 3},     {X + W / 2, T}};
    // The mirror of arrowDown on its side: the shaft is the middle third of the height on the left
    // half, and the apex sits at the right edge at mid-height.
    addArrow({X + W, f.M}, p, false);
}

void ScreenAreaShape::arrowUp(const Frame& f)
{
    const float X = f.X, T = f.T, W = f.W, H = f.H, M = f.M;
    const Point p[6] = {{X, M},    {X + W / 3, M}, {X + W / 3, T - H}, {X + 2 * W / 3, T - H}, {X + 2 * W / 3, M},
                        {X + W, M}};
    // The apex is at the top centre and the shaft runs from M down to the bottom; reversed keeps
    // the winding counter-clockwise once the shape is flipped.
    addArrow({X + W / 2, T}, p, true);
}

void ScreenAreaShape::arrowLeft(const Frame& f)
{
    const float X = f.X, T = f.T, W = f.W, H = f.H;
    const Point p[6] = {{X + W / 2, T - H}, {X + W / 2, T - 2 * H / 3}, {X + W, T - 2 * H / 3},
                        {X + W, T - H / 3}, {X + W / 2, T - H / 3},     {X + W / 2, T}};
    addArrow({X, f.M}, p, true);
}

void ScreenAreaShape::outline(const Frame& f)
{
    // A line loop draws only the four edges, so the order of the corners round the edge matters
    // and their winding does not.
    m_primitive = LINE_LOOP;
    add(f.X, f.T);
    add(f.X, f.T - f.H);
    add(f.X + f.W, f.T - f.H);
    add(f.X + f.W, f.T);
}

// A frame t wide inside the rectangle.
void ScreenAreaShape::frame(const Frame& f)
{
    const float X = f.X, T = f.T, W = f.W, H = f.H, t = f.t;
    // Two triangles per side. t is a fraction of the screen width, so the top and bottom strips
    // are as many pixels thick as the sides.
    addTriangle(X, T, X + t, T - t, X + W - t, T - t);
    addTriangle(X, T, X + W - t, T - t, X + W, T);
    addTriangle(X, T, X, T - H, X + t, T - H + t);
    addTriangle(X, T, X + t, T - H + t, X + t, T - t);
    addTriangle(X, T - H, X + W, T - H, X + W - t, T - H + t);
    addTriangle(X, T - H, X + W - t, T - H + t, X + t, T - H + t);
    addTriangle(X + W, T - H, X + W - t, T - t, X + W - t, T - H + t);
    addTriangle(X + W, T - H, X + W, T, X + W - t, T - t);
}

// A flag standing on the top edge: a pole u wide, then the pennant.
void ScreenAreaShape::flag(const Frame& f)
{
    const float X = f.X, T = f.T, W = f.W, H = f.H, u = f.u;
    // Every y lies from T to T + H, so the whole flag sits above the area's top edge and is as
    // tall as the area.
    addTriangle(X, T, X + u, T, X + u, T + H / 3);
    addTriangle(X, T, X + u, T + H / 3, X + u, T + H);
    addTriangle(X, T, X + u, T + H, X, T + H);
    addTriangle(X + u, T + H / 3, X + W, T + 2 * H / 3 - u / 3, X + W, T + 2 * H / 3 + u / 3);
    addTriangle(X + u, T + H / 3, X + W, T + 2 * H / 3 + u / 2, X + u, T + H);
}

// Centred on the area's middle x and its middle y M.
void ScreenAreaShape::pause(const Frame& f) { addPause(f.X + f.W / 2, f.M, f.H); }

void ScreenAreaShape::letGo(const Frame& f) { addLetGo(f.X + f.W / 2, f.M, f.H); }

ScreenAreaShape ScreenAreaShape::build(float left, float top, float width, float height, float sw, float sh,
                                       int iconId)
{
    // The order must match the enum values in ScreenAreaIcon; the static_assert checks only the
    // count.
    static const Drawer l_drawers[] = {&ScreenAreaShape::rectangle,  &ScreenAreaShape::arrowDown,
                                       &ScreenAreaShape::arrowRight, &ScreenAreaShape::arrowUp,
                                       &ScreenAreaShape::arrowLeft,  &ScreenAreaShape::outline,
                                       &ScreenAreaShape::frame,      &ScreenAreaShape::flag,
                                       &ScreenAreaShape::pause,      &ScreenAreaShape::letGo};
    static_assert(sizeof(l_drawers) / sizeof(l_drawers[0]) == ICON_COUNT, "one drawer per icon");
    Frame f;
    // For sw 800, sh 600, left 10, top 20, width 30 and height 40: X = 80, T = 600 - 120 = 480, W
    // = 240, H = 240, M = 360, t = 4 and u = 8.
    f.X = sw * left / 100.0f;
    f.T = sh - sh * top / 100.0f;
    f.W = sw * width / 100.0f;
    f.H = sh * height / 100.0f;
    f.M = f.T - f.H / 2.0f;
    f.t = sw * 0.5f / 100.0f;
    f.u = sw / 100.0f;
    ScreenAreaShape s;
    // Out-of-range ids such as -1 or ICON_COUNT draw the rectangle rather than indexing past the
    // table.
    const int icon = iconId >= 0 && iconId < ICON_COUNT ? iconId : ICON_RECTANGLE;
    (s.*l_drawers[icon])(f);
    return s;
}
} // namespace KWEP

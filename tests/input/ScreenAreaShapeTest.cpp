/*
 * Checks the window-pixel shapes that ScreenAreaShape::build makes from an area given in percent
 * of the window plus an icon number, drawn either as triangles or as a line loop. Vertices come
 * back as a flat list of x, y pairs with y counted up from the bottom of the window. A local
 * helper folds that list into its extremes, and the tests use it to check triangle winding, vertex
 * counts per icon, and where the rectangle, arrows, frame, flag and middle icons fall.
 */
#include "input/ScreenAreaShape.h"

#include <gtest/gtest.h>

#include <algorithm>

using KWEP::ScreenAreaShape;

namespace {
// Smallest and largest x and y over all of a shape's vertices.
struct Bounds {
    float minX, maxX, minY, maxY;
};

// Starts from the first vertex rather than from sentinel values, so the shape must have at least
// one x, y pair.
Bounds boundsOf(const ScreenAreaShape& s)
{
    const std::vector<float>& v = s.vertices();
    Bounds b{v[0], v[0], v[1], v[1]};
    for (size_t i = 0; i < v.size(); i += 2) {
        b.minX = std::min(b.minX, v[i]);
        b.maxX = std::max(b.maxX, v[i]);
        b.minY = std::min(b.minY, v[i + 1]);
        b.maxY = std::max(b.maxY, v[i + 1]);
    }
    return b;
}
} // namespace

// Icons -1 and 10 are included so that numbers outside the known range are checked too.
TEST(ScreenAreaShape, EveryTriangleWindsCounterClockwise)
{
    for (int icon = -1; icon <= 10; ++icon) {
        ScreenAreaShape s = ScreenAreaShape::build(25, 50, 50, 20, 800, 600, icon);
        // A line loop has no triangles to wind, so such shapes are skipped.
        if (s.primitive() != ScreenAreaShape::TRIANGLES)
            continue;
        const std::vector<float>& v = s.vertices();
        // Each triangle takes six floats, three x, y pairs.
        ASSERT_EQ(v.size() % 6, 0u) << "icon " << icon;
        for (size_t i = 0; i < v.size(); i += 6) {
            // The cross product of edges p0 to p1 and p0 to p2 is positive only when the corners
            // run counter-clockwise with y pointing up.
            const float cross =
                (v[i + 2] - v[i]) * (v[i + 5] - v[i + 1]) - (v[i + 3] - v[i + 1]) * (v[i + 4] - v[i]);
            EXPECT_GT(cross, 0.0f) << "icon " << icon << " triangle " << i / 6;
        }
    }
}

TEST(ScreenAreaShape, VertexCountsAndPrimitivesByIcon)
{
    struct Row {
        int icon;
        ScreenAreaShape::Primitive primitive;
        int vertices;
    };
    // Icons 100 and -1 get the same six vertices as icon 0, that is, two triangles filling the
    // rectangle; icon 5 is the only outline, four corners joined as a loop.
    const Row rows[] = {
        {0, ScreenAreaShape::TRIANGLES, 6},  {1, ScreenAreaShape::TRIANGLES, 15},
        {2, ScreenAreaShape::TRIANGLES, 15}, {3, ScreenAreaShape::TRIANGLES, 15},
        {4, ScreenAreaShape::TRIANGLES, 15}, {5, ScreenAreaShape::LINE_LOOP, 4},
        {6, ScreenAreaShape::TRIANGLES, 24}, {7, ScreenAreaShape::TRIANGLES, 15},
        {8, ScreenAreaShape::TRIANGLES, 12}, {9, ScreenAreaShape::TRIANGLES, 15},
        {10, ScreenAreaShape::TRIANGLES, 6}, {100, ScreenAreaShape::TRIANGLES, 6},
        {-1, ScreenAreaShape::TRIANGLES, 6},
    };
    for (const Row& r : rows) {
        ScreenAreaShape s = ScreenAreaShape::build(10, 10, 30, 30, 640, 480, r.icon);
        EXPECT_EQ(s.primitive(), r.primitive) << "icon " << r.icon;
        EXPECT_EQ(s.vertexCount(), r.vertices) << "icon " << r.icon;
    }
}

TEST(ScreenAreaShape, RectangleAndArrowsFillTheAreaInWindowPixels)
{
    // 800 x 600 window, area 25, 50, 50, 20: x 200 to 600, y 180 to 300 from the bottom.
    for (int icon : {0, 1, 2, 3, 4, 5}) {
        // Top 50% of 600 is 300 pixels down, which is y 300 from the bottom; a height of 20% is
        // 120 pixels, so the bottom edge is at y 180.
        Bounds b = boundsOf(ScreenAreaShape::build(25, 50, 50, 20, 800, 600, icon));
        EXPECT_FLOAT_EQ(b.minX, 200.0f) << "icon " << icon;
        EXPECT_FLOAT_EQ(b.maxX, 600.0f) << "icon " << icon;
        EXPECT_FLOAT_EQ(b.minY, 180.0f) << "icon " << icon;
        EXPECT_FLOAT_EQ(b.maxY, 300.0f) << "icon " << icon;
    }
}

TEST(ScreenAreaShape, FrameIsHalfAPercentOfTheWidthInside)
{
    // In an 800-pixel-wide window the frame is 4 pixels wide: every vertex lies on the
    // outer rectangle or on the inner one 4 pixels in.
    ScreenAreaShape s = ScreenAreaShape::build(25, 50, 50, 20, 800, 600, 6);
    const std::vector<float>& v = s.vertices();
    for (size_t i = 0; i < v.size(); i += 2) {
        const float x = v[i], y = v[i + 1];
        const bool onOuter = x == 200 || x == 600 || y == 180 || y == 300;
        // An inner vertex must sit on both an inner x and an inner y, so only the four inner
        // corners pass here.
        const bool onInner = (x == 204 || x == 596) && (y == 184 || y == 296);
        EXPECT_TRUE(onOuter || onInner) << x << "," << y;
    }
}

TEST(ScreenAreaShape, FlagStandsAboveTheTopEdgeWithinTheAreaWidth)
{
    Bounds b = boundsOf(ScreenAreaShape::build(25, 50, 50, 20, 800, 600, 7));
    // The flag starts at the area's top edge, y 300, and rises 120 pixels, which is the area's own
    // height.
    EXPECT_FLOAT_EQ(b.minY, 300.0f);
    EXPECT_FLOAT_EQ(b.maxY, 420.0f);
    EXPECT_GE(b.minX, 200.0f);
    EXPECT_LE(b.maxX, 600.0f);
}

TEST(ScreenAreaShape, PauseAndLetGoStandInTheMiddleOfTheirArea)
{
    // 800 x 600 window, area 25, 50, 50, 20: x 200 to 600, y 180 to 300 from the bottom.
    for (int icon : {8, 9}) {
        Bounds b = boundsOf(ScreenAreaShape::build(25, 50, 50, 20, 800, 600, icon));
        EXPECT_NEAR((b.minX + b.maxX) / 2.0f, 400.0f, 0.01f) << "icon " << icon;
        EXPECT_GT(b.minX, 200.0f) << "icon " << icon;
        EXPECT_LT(b.maxX, 600.0f) << "icon " << icon;
        EXPECT_GT(b.minY, 180.0f) << "icon " << icon;
        EXPECT_LT(b.maxY, 300.0f) << "icon " << icon;
        // 60 pixels is half of the area's 120-pixel height.
        EXPECT_GT(b.maxY - b.minY, 60.0f) << "icon " << icon << " is half the area's height or more";
    }
}

// Reshaping DMF geometry: winding, triangles, scale, move, rotation, normals.

#include "render/dmf.h"
#include "render/DmfAlloc.h"
#include "core/Pi.h"

#include <cfloat>
#include <cmath>
#include <cstdlib>
#include <cstring>

namespace dmf {

namespace {

// ReverseDMF returns DMF_POLYGON_TOO_BIG at the first polygon with more corners than this, and the
// polygons reversed before it stay reversed.
const unsigned MAX_REVERSE_VERTICES = 500;

template <typename T>
void swapItems(T& a, T& b)
{
    const T held = a;
    a = b;
    b = held;
}

// The corner order is reversed in place by swapping corner i with corner n - 1 - i; in a 5-corner
// polygon, 0 swaps with 4, 1 swaps with 3, and 2 stays. Each layer's (u, v) pairs get the same
// swap, then every v becomes 1 - v, so 0.25 becomes 0.75.
void reversePolygon(dmf_polygon_t& polygon)
{
    const unsigned n = polygon.vertexCount;
    for (unsigned i = 0; i < n / 2; ++i)
        swapItems(polygon.indices[i], polygon.indices[n - 1 - i]);
    for (float* pairs : polygon.coordinates) {
        if (!pairs)
            continue;
        for (unsigned i = 0; i < n / 2; ++i) {
            swapItems(pairs[2 * i], pairs[2 * (n - 1 - i)]);
            swapItems(pairs[2 * i + 1], pairs[2 * (n - 1 - i) + 1]);
        }
        for (unsigned i = 0; i < n; ++i)
            pairs[2 * i + 1] = 1.0f - pairs[2 * i + 1];
    }
}

// A fan split yields n - 2 triangles per polygon of more than two corners, so a quad gives 2 and a
// pentagon 3. Polygons with two or fewer corners give none.
unsigned triangleCount(const dmf_object_t& object)
{
    unsigned count = 0;
    for (unsigned i = 0; i < object.polygonCount; ++i)
        if (object.polygons[i].vertexCount > 2)
            count += object.polygons[i].vertexCount - 2;
    return count;
}

// Triangle (0, k + 1, k + 2) of the polygon's fan, with its coordinate pairs.
bool makeTriangle(const dmf_polygon_t& polygon, unsigned k, dmf_polygon_t& triangle)
{
    // Every triangle of the fan shares corner 0; for k = 1 on a pentagon the corners are 0, 2 and
    // 3.
    const unsigned corners[3] = {0, k + 1, k + 2};
    triangle.vertexCount = 3;
    triangle.material = polygon.material;
    triangle.indices = allocate<int>(3);
    if (!triangle.indices)
        return false;
    for (unsigned j = 0; j < 3; ++j)
        triangle.indices[j] = polygon.indices[corners[j]];
    // Each layer that has pairs gets its own six floats, copied from the polygon's array at offset
    // 2 × corner. Layers without pairs are left as they are in the triangle.
    for (unsigned layer = 0; layer < DMF_MAX_LAYERS; ++layer) {
        const float* pairs = polygon.coordinates[layer];
        if (!pairs)
            continue;
        float* copy = allocate<float>(6);
        if (!copy)
            return false;
        for (unsigned j = 0; j < 3; ++j) {
            copy[2 * j] = pairs[2 * corners[j]];
            copy[2 * j + 1] = pairs[2 * corners[j] + 1];
        }
        triangle.coordinates[layer] = copy;
    }
    return true;
}

// Every polygon is replaced by its fan triangles in one new array sized by triangleCount, so
// polygons of 4, 4 and 3 corners give 2 + 2 + 1 = 5 triangles. Each source polygon is freed once
// its triangles are made, because the triangles hold their own copies of indices and pairs. If the
// array cannot be allocated, the object keeps its polygons.
void triangulateObject(dmf_object_t& object)
{
    const unsigned count = triangleCount(object);
    dmf_polygon_t* triangles = allocate<dmf_polygon_t>(count);
    if (!triangles)
        return;
    unsigned made = 0;
    for (unsigned i = 0; i < object.polygonCount; ++i) {
        const dmf_polygon_t& polygon = object.polygons[i];
        // The vertexCount > 2 test comes first because vertexCount - 2 on an unsigned count below
        // 2 would wrap to a huge bound.
        for (unsigned k = 0; polygon.vertexCount > 2 && k < polygon.vertexCount - 2; ++k)
            makeTriangle(polygon, k, triangles[made++]);
        freePolygon(object.polygons[i]);
    }
    // The polygons in the old array were already freed one by one, so only the array itself is
    // released here.
    std::free(object.polygons);
    object.polygons = triangles;
    object.polygonCount = count;
}

// The box covers the vertices of all objects but not the lights. With no vertices at all, low
// stays at FLT_MAX and high at -FLT_MAX.
void boundingBox(const dmf_t* map, float low[3], float high[3])
{
    for (int axis = 0; axis < 3; ++axis) {
        low[axis] = FLT_MAX;
        high[axis] = -FLT_MAX;
    }
    for (std::uint32_t o = 0; o < map->objectCount; ++o) {
        const dmf_object_t& object = map->objects[o];
        for (unsigned i = 0; i < object.vertexCount; ++i) {
            const float p[3] = {object.vertices[i].x, object.vertices[i].y, object.vertices[i].z};
            for (int axis = 0; axis < 3; ++axis) {
                low[axis] = p[axis] < low[axis] ? p[axis] : low[axis];
                high[axis] = p[axis] > high[axis] ? p[axis] : high[axis];
            }
        }
    }
}

// Applies the function to every vertex of every object and, with lights set,
// to every light position.
template <typename F>
void eachPoint(dmf_t* map, bool lights, F f)
{
    // The callbacks index p[0] to p[2] from the pointer to x, treating x, y and z as three
    // consecutive floats.
    for (std::uint32_t o = 0; o < map->objectCount; ++o) {
        dmf_object_t& object = map->objects[o];
        for (unsigned i = 0; i < object.vertexCount; ++i)
            f(&object.vertices[i].x);
    }
    // With lights false this loop runs zero times.
    for (std::uint32_t i = 0; lights && i < map->lightCount; ++i)
        f(map->lights[i].position);
}

void pointOf(const dmf_object_t& object, int index, float out[3])
{
    const dmf_vertex_t& v = object.vertices[index];
    out[0] = v.x;
    out[1] = v.y;
    out[2] = v.z;
}

// The normal is a × b with a = p2 - p1 and b = p0 - p1, taken from the first three corners only,
// then normalized. Fewer than three corners give a zero normal. So do three collinear corners,
// since Normalize leaves a zero cross product at zero.
void faceNormal(const dmf_object_t& object, dmf_polygon_t& polygon)
{
    std::memset(polygon.faceNormal, 0, sizeof(polygon.faceNormal));
    if (polygon.vertexCount < 3)
        return;
    float p[3][3];
    for (int j = 0; j < 3; ++j)
        pointOf(object, polygon.indices[j], p[j]);
    float a[3], b[3];
    for (int axis = 0; axis < 3; ++axis) {
        a[axis] = p[2][axis] - p[1][axis];
        b[axis] = p[0][axis] - p[1][axis];
    }
    CrossProduct(polygon.faceNormal, a, b);
    Normalize(polygon.faceNormal);
}

} // namespace

// A null map returns DMF_OK with nothing done.
int ReverseDMF(dmf_t* map)
{
    for (std::uint32_t o = 0; map && o < map->objectCount; ++o) {
        dmf_object_t& object = map->objects[o];
        for (unsigned i = 0; i < object.polygonCount; ++i) {
            if (object.polygons[i].vertexCount > MAX_REVERSE_VERTICES)
                return DMF_POLYGON_TOO_BIG;
            reversePolygon(object.polygons[i]);
        }
    }
    return DMF_OK;
}

// DMF_OK is returned even when an object's triangle array could not be allocated and the object
// kept its polygons.
int TriangulateDMF(dmf_t* map)
{
    for (std::uint32_t o = 0; map && o < map->objectCount; ++o)
        triangulateObject(map->objects[o]);
    return DMF_OK;
}

// Scaling is about the origin, not the map's centre, and light positions are scaled too; (2, 4, 6)
// scaled by (0.5, 1, 2) becomes (1, 4, 12).
int ScaleDMF(dmf_t* map, float sx, float sy, float sz)
{
    if (!map)
        return DMF_OK;
    eachPoint(map, true, [=](float* p) {
        p[0] *= sx;
        p[1] *= sy;
        p[2] *= sz;
    });
    return DMF_OK;
}

// The whole map, lights included, is moved so that the centre of the vertex bounding box lands on
// (x, y, z). For a box from (0,0,0) to (10,4,2) and target (0,0,0), the shift is (5,2,1), so
// (10,4,2) becomes (5,2,1).
int TranslateDMF(dmf_t* map, float x, float y, float z)
{
    if (!map)
        return DMF_OK;
    float low[3], high[3];
    boundingBox(map, low, high);
    const float shift[3] = {(low[0] + high[0]) * 0.5f - x, (low[1] + high[1]) * 0.5f - y,
                            (low[2] + high[2]) * 0.5f - z};
    eachPoint(map, true, [&](float* p) {
        for (int axis = 0; axis < 3; ++axis)
            p[axis] -= shift[axis];
    });
    return DMF_OK;
}

// Every vertex is turned about an axis through the origin by the axis-angle rotation matrix;
// lights are not turned.
int RotateDMF(dmf_t* map, float degrees, float ax, float ay, float az)
{
    if (!map)
        return DMF_OK;
    float axis[3] = {ax, ay, az};
    Normalize(axis);
    // Normalize leaves a zero vector at zero, so this test after it catches an all-zero axis.
    if (axis[0] == 0.0f && axis[1] == 0.0f && axis[2] == 0.0f)
        return DMF_OK; // no axis, no turn
    // For 90 degrees about (0,0,5), the axis becomes (0,0,1), c is about 0 and s is 1, so the
    // point (1,0,0) goes to about (0,1,0).
    const float angle = degrees * (MathStuff::PI_F / 180.0f);
    const float c = std::cos(angle), s = std::sin(angle), t = 1.0f - c;
    const float x = axis[0], y = axis[1], z = axis[2];
    const float m[3][3] = {{t * x * x + c, t * x * y - s * z, t * x * z + s * y},
                           {t * x * y + s * z, t * y * y + c, t * y * z - s * x},
                           {t * x * z - s * y, t * y * z + s * x, t * z * z + c}};
    eachPoint(map, false, [&](float* p) {
        // The input is copied first because p is rewritten row by row, and later rows still need
        // the original values.
        const float in[3] = {p[0], p[1], p[2]};
        for (int row = 0; row < 3; ++row)
            p[row] = m[row][0] * in[0] + m[row][1] * in[1] + m[row][2] * in[2];
    });
    return DMF_OK;
}

// This fills the faceNormal that CalcVertexNormalsDMF sums, so it must run first.
int CalcFaceNormalsDMF(dmf_t* map)
{
    for (std::uint32_t o = 0; map && o < map->objectCount; ++o) {
        dmf_object_t& object = map->objects[o];
        for (unsigned i = 0; i < object.polygonCount; ++i)
            faceNormal(object, object.polygons[i]);
    }
    return DMF_OK;
}

// Each vertex normal is the sum of the face normals of every polygon that uses the vertex, added
// to what the table already holds, then normalized. A sum of zero stays zero.
int CalcVertexNormalsDMF(dmf_t* map)
{
    for (std::uint32_t o = 0; map && o < map->objectCount; ++o) {
        dmf_object_t& object = map->objects[o];
        // A map put together in code rather than read has no table yet.
        if (!object.vertexNormals)
            object.vertexNormals = allocate<dmf_vertex_t>(object.vertexCount);
        if (!object.vertexNormals)
            return DMF_NO_MEMORY;
        for (unsigned i = 0; i < object.polygonCount; ++i) {
            const dmf_polygon_t& polygon = object.polygons[i];
            for (unsigned j = 0; j < polygon.vertexCount; ++j) {
                // Polygon indices address the normal table exactly as they address the vertices.
                dmf_vertex_t& normal = object.vertexNormals[polygon.indices[j]];
                normal.x += polygon.faceNormal[0];
                normal.y += polygon.faceNormal[1];
                normal.z += polygon.faceNormal[2];
            }
        }
        for (unsigned i = 0; i < object.vertexCount; ++i)
            Normalize(&object.vertexNormals[i].x);
    }
    return DMF_OK;
}

// The result is the mean of the vertices, not the centre of their box: x values 0, 2 and 10 give
// 4, where the box centre would be 5. A null or empty object gives (0,0,0).
void GetObjectCenterDMF(const dmf_object_t* object, float out[3])
{
    out[0] = out[1] = out[2] = 0.0f;
    if (!object || object->vertexCount == 0)
        return;
    for (unsigned i = 0; i < object->vertexCount; ++i) {
        out[0] += object->vertices[i].x;
        out[1] += object->vertices[i].y;
        out[2] += object->vertices[i].z;
    }
    for (int axis = 0; axis < 3; ++axis)
        out[axis] /= static_cast<float>(object->vertexCount);
}

// The counts of all objects are summed; a null map gives 0.
int GetDMFVertexCount(const dmf_t* map)
{
    int count = 0;
    for (std::uint32_t o = 0; map && o < map->objectCount; ++o)
        count += static_cast<int>(map->objects[o].vertexCount);
    return count;
}

float DotProduct(const float a[3], const float b[3]) { return a[0] * b[0] + a[1] * b[1] + a[2] * b[2]; }

// Results go to temporaries before out is written, so out may be the same array as a or b.
void CrossProduct(float out[3], const float a[3], const float b[3])
{
    const float x = a[1] * b[2] - a[2] * b[1];
    const float y = a[2] * b[0] - a[0] * b[2];
    const float z = a[0] * b[1] - a[1] * b[0];
    out[0] = x;
    out[1] = y;
    out[2] = z;
}

// Each axis is divided by the Euclidean length, so (3,4,0) becomes (0.6,0.8,0).
void Normalize(float v[3])
{
    const float length = std::sqrt(DotProduct(v, v));
    if (length == 0.0f)
        return; // a zero vector stays zero
    for (int axis = 0; axis < 3; ++axis)
        v[axis] /= length;
}

// The first eight characters are read as four hex pairs, the first pair stored in out[3] and the
// last in out[0], so "11223344" gives {0x44,0x33,0x22,0x11}. Null or shorter text leaves all four
// zero, and characters after the eighth are ignored.
void HexToRGBA(const char* text, std::uint8_t out[4])
{
    out[0] = out[1] = out[2] = out[3] = 0;
    if (!text || std::strlen(text) < 8)
        return;
    for (int pair = 0; pair < 4; ++pair) {
        // Each pair is null-terminated so that strtoul reads exactly two digits.
        const char digits[3] = {text[2 * pair], text[2 * pair + 1], '\0'};
        out[3 - pair] = static_cast<std::uint8_t>(std::strtoul(digits, nullptr, 16));
    }
}

} // namespace dmf

/*
 * Helpers shared by the DMF tests: paths into the test data directory, whole-file reads and
 * writes, a substitution that makes variants of the sample map, a Map wrapper that frees its
 * record, and field-by-field comparisons of two maps. The comparisons nest: expectSameMap checks
 * the header, then expectSameContents walks materials, objects and lights, and each object
 * compares its polygons. Every count is checked with ASSERT before its table is walked, so a count
 * mismatch ends that helper instead of indexing past the shorter table.
 */
#ifndef TESTS_RENDER_DMFFIXTURES_H
#define TESTS_RENDER_DMFFIXTURES_H

// Shared helpers of the model-data tests: fixture paths, whole-file reads and
// a map read that frees itself.

#include <fstream>
#include <iterator>
#include <string>

#include <gtest/gtest.h>

#include "render/dmf.h"

namespace DmfFixtures {

// The directory comes from a macro set by the build, and the name is joined to it with a forward
// slash.
inline std::string dataPath(const std::string& name) { return std::string(FRELMORY_TEST_DATA_DIR) + "/" + name; }

inline std::string readBytes(const std::string& path)
{
    std::ifstream in(path, std::ios::binary);
    // A missing or unreadable file yields an empty string, because the stream produces no
    // characters; no error is raised.
    return std::string(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
}

inline void writeBytes(const std::string& path, const std::string& bytes)
{
    std::ofstream out(path, std::ios::binary);
    // The file is created or truncated, and a failure to open it goes unreported.
    out << bytes;
}

// The hand-written sample map's text.
inline std::string sampleText() { return readBytes(dataPath("dmf_sample.dmf")); }

// The text with its one occurrence of from replaced by to (unchanged when absent).
inline std::string replaced(std::string text, const std::string& from, const std::string& to)
{
    const std::size_t at = text.find(from);
    // Only the first match is replaced, so from must be long enough to pick out the intended place
    // in the sample text.
    if (at != std::string::npos)
        text.replace(at, from.size(), to);
    return text;
}

// A map record released when the test ends.
struct Map {
    // Value-initialised, so a failed read still leaves a zeroed record for the destructor and for
    // the zero-byte checks.
    dmf::dmf_t map;
    int result;

    Map() : map(), result(0) {}
    ~Map() { dmf::FreeDMF(&map); }
    // Copying is deleted so that two wrappers never free the same tables.
    Map(const Map&) = delete;
    Map& operator=(const Map&) = delete;

    int readText(const std::string& text)
    {
        // Stores and returns the read's code, which is 0 on success.
        result = dmf::ReadDMF(&map, text.c_str(), dmf::DMF_SOURCE_MEMORY, nullptr, nullptr);
        return result;
    }
    int readFile(const std::string& path)
    {
        result = dmf::ReadDMF(&map, path.c_str(), dmf::DMF_SOURCE_FILE, nullptr, nullptr);
        return result;
    }
};

// A null string compares as the text "(null)", so two nulls match and a failure prints readable
// text.
inline std::string textOf(const char* text) { return text ? text : "(null)"; }

inline void expectSameMaterial(const dmf::dmf_material_t& a, const dmf::dmf_material_t& b)
{
    EXPECT_EQ(textOf(a.name), textOf(b.name));
    EXPECT_EQ(textOf(a.category), textOf(b.category));
    EXPECT_EQ(a.id, b.id);
    EXPECT_EQ(a.extraValue, b.extraValue);
    ASSERT_EQ(a.layerCount, b.layerCount);
    // Layers are walked only after the counts are asserted equal, so b's table is never indexed
    // past its end.
    for (unsigned l = 0; l < a.layerCount; ++l) {
        EXPECT_EQ(a.layers[l].kind, b.layers[l].kind);
        EXPECT_EQ(a.layers[l].blend, b.layers[l].blend);
        EXPECT_EQ(textOf(a.layers[l].text), textOf(b.layers[l].text));
    }
}

inline void expectSamePolygon(const dmf::dmf_polygon_t& a, const dmf::dmf_polygon_t& b)
{
    EXPECT_EQ(a.material, b.material);
    ASSERT_EQ(a.vertexCount, b.vertexCount);
    for (unsigned j = 0; j < a.vertexCount; ++j)
        EXPECT_EQ(a.indices[j], b.indices[j]);
    for (unsigned l = 0; l < dmf::DMF_MAX_LAYERS; ++l) {
        // Each layer's coordinate table must exist in both polygons or in neither; when it exists
        // it holds two floats per vertex.
        ASSERT_EQ(a.coordinates[l] == nullptr, b.coordinates[l] == nullptr);
        for (unsigned j = 0; a.coordinates[l] && j < 2 * a.vertexCount; ++j)
            EXPECT_NEAR(a.coordinates[l][j], b.coordinates[l][j], 1e-4);
    }
}

// vertexTolerance covers numbers written with four decimals.
inline void expectSameObject(const dmf::dmf_object_t& a, const dmf::dmf_object_t& b, float vertexTolerance)
{
    EXPECT_EQ(textOf(a.name), textOf(b.name));
    EXPECT_EQ(textOf(a.text), textOf(b.text));
    EXPECT_EQ(a.id, b.id);
    EXPECT_EQ(a.value2, b.value2);
    EXPECT_EQ(a.value3, b.value3);
    EXPECT_EQ(a.value4, b.value4);
    EXPECT_EQ(a.value5, b.value5);
    EXPECT_EQ(a.value6, b.value6);
    ASSERT_EQ(a.vertexCount, b.vertexCount);
    for (unsigned i = 0; i < a.vertexCount; ++i) {
        // Vertices use the caller's tolerance, while texture coordinates use a fixed 1e-4.
        EXPECT_NEAR(a.vertices[i].x, b.vertices[i].x, vertexTolerance);
        EXPECT_NEAR(a.vertices[i].y, b.vertices[i].y, vertexTolerance);
        EXPECT_NEAR(a.vertices[i].z, b.vertices[i].z, vertexTolerance);
    }
    ASSERT_EQ(a.polygonCount, b.polygonCount);
    for (unsigned p = 0; p < a.polygonCount; ++p)
        expectSamePolygon(a.polygons[p], b.polygons[p]);
}

inline void expectSameLight(const dmf::dmf_light_t& a, const dmf::dmf_light_t& b)
{
    EXPECT_EQ(textOf(a.name), textOf(b.name));
    EXPECT_EQ(a.type, b.type);
    EXPECT_EQ(a.id, b.id);
    EXPECT_EQ(a.byteValue, b.byteValue);
    for (int i = 0; i < 3; ++i) {
        EXPECT_EQ(a.tripleA[i], b.tripleA[i]);
        EXPECT_EQ(a.tripleB[i], b.tripleB[i]);
        // Float light fields use EXPECT_FLOAT_EQ, which allows a few units in the last place
        // rather than a fixed tolerance.
        EXPECT_FLOAT_EQ(a.position[i], b.position[i]);
        EXPECT_FLOAT_EQ(a.d[i], b.d[i]);
        EXPECT_FLOAT_EQ(a.e[i], b.e[i]);
    }
    EXPECT_EQ(a.s1, b.s1);
    EXPECT_EQ(a.s2, b.s2);
    EXPECT_EQ(a.s3, b.s3);
    EXPECT_EQ(a.valueA, b.valueA);
    EXPECT_EQ(a.valueB, b.valueB);
    EXPECT_EQ(a.valueC, b.valueC);
}

// Materials, objects and lights.
inline void expectSameContents(const dmf::dmf_t& a, const dmf::dmf_t& b, float vertexTolerance = 1e-4f)
{
    ASSERT_EQ(a.materialCount, b.materialCount);
    for (std::uint32_t i = 0; i < a.materialCount; ++i)
        expectSameMaterial(a.materials[i], b.materials[i]);
    ASSERT_EQ(a.objectCount, b.objectCount);
    for (std::uint32_t i = 0; i < a.objectCount; ++i)
        expectSameObject(a.objects[i], b.objects[i], vertexTolerance);
    ASSERT_EQ(a.lightCount, b.lightCount);
    for (std::uint32_t i = 0; i < a.lightCount; ++i)
        expectSameLight(a.lights[i], b.lights[i]);
}

inline void expectSameMap(const dmf::dmf_t& a, const dmf::dmf_t& b)
{
    EXPECT_EQ(textOf(a.name), textOf(b.name));
    EXPECT_EQ(a.headerValue, b.headerValue);
    for (int i = 0; i < 4; ++i)
        EXPECT_EQ(a.colour[i], b.colour[i]);
    expectSameContents(a, b);
}

} // namespace DmfFixtures

#endif

// Reading DMF maps: tokens, the hand-written sample map, headers and the
// codes of bad input.

#include "render/dmf.h"

#include <gtest/gtest.h>

#include <cstring>
#include <string>
#include <vector>

#include "DmfFixtures.h"
#include "TempPath.h"

using DmfFixtures::Map;
using DmfFixtures::replaced;
using DmfFixtures::sampleText;

namespace {

// Tests reading DMF text: the GetToken splitter, the fields of the hand-written sample map, the
// progress and layer callbacks, the header's marker and version, and the codes for bad input.
// tokensOf drains a source through GetToken with ',' and ';' as delimiters, and its cap of ten
// tokens bounds the loop. memoryTokens wraps a string in a memory source for it. Bad inputs are
// made by editing the sample with replaced or cutting it with substr, and each must yield its code
// and leave the record all zero bytes.
std::vector<std::string> tokensOf(dmf::dmf_source_t& source)
{
    std::vector<std::string> tokens;
    // One byte past DMF_TOKEN_MAX leaves room for the terminator.
    char buffer[dmf::DMF_TOKEN_MAX + 1];
    while (tokens.size() < 10 && dmf::GetToken(&source, buffer, ",;", 2))
        tokens.push_back(buffer);
    return tokens;
}

std::vector<std::string> memoryTokens(const std::string& text)
{
    // A memory source over the string; the fifth field is its length, just as the file case below
    // passes the file's 5 bytes there.
    dmf::dmf_source_t source = {nullptr, text.c_str(), dmf::DMF_SOURCE_MEMORY, 0, static_cast<long>(text.size())};
    return tokensOf(source);
}

struct TokenCase {
    const char* name;
    std::string text;
    std::vector<std::string> tokens;
};

} // namespace

TEST(DmfToken, SplitsAsTheFormatSays)
{
    const std::string x2048(2048, 'x');
    // Past the limit, one character is dropped and the rest starts a new token: 2048 x's followed
    // by "zyx" give the x's and then "yx". Line breaks and tabs are skipped instead of ending a
    // token, and a trailing line break alone yields no token.
    const TokenCase cases[] = {
        {"both delimiters", "ab,cd;ef", {"ab", "cd", "ef"}},
        {"line breaks and tabs vanish inside a token", "a\r\nb\tc;d", {"abc", "d"}},
        {"two delimiters give an empty token", "a;;b", {"a", "", "b"}},
        {"delimiters alone", ";,", {"", ""}},
        {"2048 characters fit", x2048 + ";y", {x2048, "y"}},
        {"the 2049th character is lost", x2048 + "zyx;w", {x2048, "yx", "w"}},
        {"end without a delimiter", "ab;cd", {"ab", "cd"}},
        {"only line breaks is no token", "a;\r\n", {"a"}},
        {"empty input has no token", "", {}},
    };
    for (const TokenCase& c : cases)
        EXPECT_EQ(memoryTokens(c.text), c.tokens) << c.name;
}

TEST(DmfToken, FileEndsTheLastTokenWithoutAnExtraCharacter)
{
    const std::string path = TestSupport::tempPath("token.dmf");
    DmfFixtures::writeBytes(path, "ab;cd");
    // The last field is the file's length in bytes; reaching it must end "cd" without a stray
    // character appended.
    dmf::dmf_source_t source = {std::fopen(path.c_str(), "r"), nullptr, dmf::DMF_SOURCE_FILE, 0, 5};
    ASSERT_NE(source.file, nullptr);
    EXPECT_EQ(tokensOf(source), (std::vector<std::string>{"ab", "cd"}));
    std::fclose(source.file);
    std::remove(path.c_str());
}

TEST(DmfRead, SampleMapGivesItsRecords)
{
    Map m;
    ASSERT_EQ(m.readFile(DmfFixtures::dataPath("dmf_sample.dmf")), 0);
    const dmf::dmf_t& map = m.map;
    EXPECT_STREQ(map.name, "sample");
    EXPECT_EQ(map.version, 3);
    EXPECT_EQ(map.headerValue, 7);
    // FF102030: the pairs go to c3, c0, c1, c2.
    EXPECT_EQ(map.colour[3], 0xFF);
    EXPECT_EQ(map.colour[0], 0x10);
    EXPECT_EQ(map.colour[1], 0x20);
    EXPECT_EQ(map.colour[2], 0x30);

    ASSERT_EQ(map.materialCount, 3u);
    // Listed as ids 1, 0, 2: each lands in its own slot.
    EXPECT_STREQ(map.materials[0].name, "sky");
    EXPECT_STREQ(map.materials[1].name, "wall1");
    EXPECT_EQ(map.materials[1].id, 1);
    EXPECT_EQ(map.materials[1].extraValue, 0);
    ASSERT_EQ(map.materials[1].layerCount, 2u);
    EXPECT_EQ(map.materials[1].layers[0].kind, 1);
    EXPECT_STREQ(map.materials[1].layers[0].text, "FF8040");
    EXPECT_EQ(map.materials[1].layers[1].blend, 2);
    EXPECT_STREQ(map.materials[1].layers[1].text, "maps\\brick.bmp");
    ASSERT_EQ(map.materials[0].layerCount, 1u);
    // A layer with no text reads as DMF_LAYER_EMPTY with a null text.
    EXPECT_EQ(map.materials[0].layers[0].kind, dmf::DMF_LAYER_EMPTY);
    EXPECT_EQ(map.materials[0].layers[0].text, nullptr);
    ASSERT_EQ(map.materials[2].layerCount, 3u);
    EXPECT_EQ(map.materials[2].layers[2].kind, dmf::DMF_LAYER_EMPTY);

    ASSERT_EQ(map.objectCount, 2u);
    const dmf::dmf_object_t& box = map.objects[0];
    EXPECT_STREQ(box.name, "box");
    EXPECT_STREQ(box.text, "boxtext"); // split by a line break
    EXPECT_EQ(box.id, 4);
    EXPECT_EQ(box.value2, 1);
    EXPECT_EQ(box.value6, 5);
    ASSERT_EQ(box.vertexCount, 4u);
    EXPECT_FLOAT_EQ(box.vertices[2].y, 4.0f);
    ASSERT_EQ(box.polygonCount, 2u);
    const dmf::dmf_polygon_t& quad = box.polygons[0];
    ASSERT_EQ(quad.vertexCount, 4u);
    EXPECT_EQ(quad.indices[3], 3);
    // Coordinates hold two floats per corner, so [0][1] is the first corner's second value and
    // [1][7] the fourth corner's second value.
    ASSERT_NE(quad.coordinates[0], nullptr);
    ASSERT_NE(quad.coordinates[1], nullptr);
    EXPECT_FLOAT_EQ(quad.coordinates[0][1], 0.25f);
    EXPECT_FLOAT_EQ(quad.coordinates[1][7], 0.5f);
    EXPECT_EQ(box.polygons[1].coordinates[0], nullptr); // material with an empty layer
    const dmf::dmf_polygon_t& tri = map.objects[1].polygons[0];
    EXPECT_EQ(tri.coordinates[0], nullptr);
    ASSERT_NE(tri.coordinates[1], nullptr);
    EXPECT_FLOAT_EQ(tri.coordinates[1][5], 0.6f);

    ASSERT_EQ(map.lightCount, 3u);
    const dmf::dmf_light_t& l1 = map.lights[0];
    EXPECT_EQ(l1.type, 1);
    EXPECT_FLOAT_EQ(l1.d[2], 3.0f);
    EXPECT_FLOAT_EQ(l1.d[0], 1.5f);
    EXPECT_EQ(l1.valueC, 10);
    EXPECT_FLOAT_EQ(l1.position[2], 3.0f);
    EXPECT_EQ(l1.valueB, 20);
    EXPECT_EQ(l1.valueA, 30);
    EXPECT_EQ(l1.tripleA[0], 40);
    EXPECT_EQ(l1.tripleB[2], 90);
    EXPECT_EQ(l1.byteValue, 100);
    EXPECT_FLOAT_EQ(map.lights[1].e[2], 6.0f);
    const dmf::dmf_light_t& l3 = map.lights[2];
    EXPECT_EQ(l3.s3, 3);
    EXPECT_FLOAT_EQ(l3.e[0], 10.0f);
    EXPECT_EQ(l3.id, 2);
    // The file ends right after this name, without a delimiter.
    EXPECT_STREQ(l3.name, "light3");
}

namespace {

// Stages passed to the progress callback, in call order; its second argument is ignored.
std::vector<int> g_stages;
int g_layersSeen = 0;

void recordProgress(int stage, int) { g_stages.push_back(stage); }
// Counts each layer it is shown and returns the count as the texture handle, plus 100 when the
// layer's kind is 0; the read stores that return in textureHandle.
int countLayer(const dmf::dmf_layer_t* layer) { return ++g_layersSeen + (layer->kind == 0 ? 100 : 0); }

} // namespace

TEST(DmfRead, CallbacksSeeEachRecordAndEachFilledLayer)
{
    g_stages.clear();
    g_layersSeen = 0;
    dmf::dmf_t map;
    const std::string text = sampleText();
    ASSERT_EQ(dmf::ReadDMF(&map, text.c_str(), dmf::DMF_SOURCE_MEMORY, recordProgress, countLayer), 0);
    // Stage 1 once, then 3 for each of the three materials, 2 for each of the two objects, and 4
    // for each of the three lights.
    EXPECT_EQ(g_stages, (std::vector<int>{1, 3, 3, 3, 2, 2, 4, 4, 4}));
    // Only filled layers reach the callback: 3 calls out of the 6 layers the materials list.
    EXPECT_EQ(g_layersSeen, 3);
    // wall1's second layer was the second call and has kind 0, giving 2 + 100; sky's empty layer
    // was never passed, so its handle stays 0.
    EXPECT_EQ(map.materials[1].layers[1].textureHandle, 102);
    EXPECT_EQ(map.materials[0].layers[0].textureHandle, 0);
    dmf::FreeDMF(&map);
}

TEST(DmfRead, HeaderMarkerVersionAndKind)
{
    const std::string text = sampleText();
    Map inside;
    // The marker may sit anywhere inside its token. A version of 1.01 reads as 2, 0.91 reads as 1
    // and the sample's 1.1 as 3; an unknown version gives 4 and a missing marker gives 5.
    EXPECT_EQ(inside.readText(replaced(text, "DeleD Map File", "my DeleD Map File here")), 0);
    Map oneZeroOne;
    EXPECT_EQ(oneZeroOne.readText(replaced(text, "Version 1.1", "Version 1.01")), 0);
    EXPECT_EQ(oneZeroOne.map.version, 2);
    Map old;
    EXPECT_EQ(old.readText(replaced(text, "Version 1.1", "Version 0.91")), 0);
    EXPECT_EQ(old.map.version, 1);
    Map unknown;
    EXPECT_EQ(unknown.readText(replaced(text, "Version 1.1", "Version 2")), 4);
    Map notAMap;
    EXPECT_EQ(notAMap.readText(replaced(text, "DeleD Map File", "Some Other File")), 5);
    // A short colour token reads its missing pairs as 0.
    Map shortColour;
    EXPECT_EQ(shortColour.readText(replaced(text, "FF102030", "AB")), 0);
    EXPECT_EQ(shortColour.map.colour[3], 0xAB);
    EXPECT_EQ(shortColour.map.colour[2], 0);
}

namespace {

struct BadCase {
    const char* name;
    std::string text;
    int code;
};

bool isZeroed(const dmf::dmf_t& map)
{
    // The value-initialised record is compared byte by byte, so any pointer or count left set
    // after a failure is caught.
    const dmf::dmf_t zero = dmf::dmf_t();
    return std::memcmp(&map, &zero, sizeof(map)) == 0;
}

} // namespace

TEST(DmfRead, BadInputGivesItsCodeAndAZeroedRecord)
{
    const std::string text = sampleText();
    // Offsets used to cut or edit the sample at its object-count line and its light-count line.
    const std::size_t objects = text.find("2;\nbox");
    const std::size_t lights = text.find("3;\n1;3;2");
    // Cut inputs give 3, and so do counts larger than the data that follows. Negative counts, ids
    // or indices, ids and indices outside their tables, repeated ids, too many layers and non-text
    // input give 5.
    const BadCase cases[] = {
        {"empty", "", 3},
        {"header cut", "DeleD Map File;Version 1.1;name", 3},
        {"materials cut", text.substr(0, text.find("0;sky")), 3},
        {"objects cut", text.substr(0, objects + 30), 3},
        {"no light count", text.substr(0, lights), 3},
        {"a light cut", text.substr(0, text.size() - 12), 3},
        {"negative material count", replaced(text, "3;\n1;wall1", "-3;\n1;wall1"), 5},
        {"negative object count", replaced(text, "2;\nbox", "-2;\nbox"), 5},
        {"negative light count", replaced(text, "3;\n1;3;2", "-1;\n1;3;2"), 5},
        {"negative vertex count", replaced(text, "4;\n0.0", "-4;\n0.0"), 5},
        {"huge material count", replaced(text, "3;\n1;wall1", "3000000000;\n1;wall1"), 3},
        {"huge vertex count", replaced(text, "4;\n0.0", "99999;\n0.0"), 3},
        {"huge polygon vertex count", replaced(text, "3;0;0;1;2;", "99999;0;0;1;2;"), 3},
        {"material id outside the table", replaced(text, "2;glow", "3;glow"), 5},
        {"material id given twice", replaced(text, "2;glow", "1;glow"), 5},
        {"negative material id", replaced(text, "2;glow", "-1;glow"), 5},
        {"vertex index outside the object", replaced(text, "3;0;0;1;2;", "3;0;0;1;4;"), 5},
        {"negative vertex index", replaced(text, "3;0;0;1;2;", "3;0;0;-1;2;"), 5},
        {"material index outside the table", replaced(text, "3;0;0;1;2;", "3;3;0;1;2;"), 5},
        {"five layers on a used material", replaced(text, "0;sky;Stone;0;1;;", "0;sky;Stone;0;5;;;;;;"), 5},
        {"binary",
         std::string("\x7f"
                     "ELF\x01\x02\x03;\xff\xfe;",
                     11),
         5},
    };
    // A fresh Map for each case, so each zero-byte check sees only that case's read.
    for (const BadCase& c : cases) {
        Map m;
        EXPECT_EQ(m.readText(c.text), c.code) << c.name;
        EXPECT_TRUE(isZeroed(m.map)) << c.name;
    }
}

TEST(DmfRead, MissingFileGivesTwo)
{
    Map m;
    // A file that cannot be opened gives 2.
    EXPECT_EQ(m.readFile(DmfFixtures::dataPath("dmf_no_such_file.dmf")), 2);
    EXPECT_TRUE(isZeroed(m.map));
}

TEST(DmfRead, NoLightsEndsTheReading)
{
    const std::string text = sampleText();
    Map m;
    // A light count of 0 ends the read, so the trailing text is ignored and lights stays null.
    EXPECT_EQ(m.readText(text.substr(0, text.find("3;\n1;3;2")) + "0;anything after"), 0);
    EXPECT_EQ(m.map.lightCount, 0u);
    EXPECT_EQ(m.map.lights, nullptr);
}

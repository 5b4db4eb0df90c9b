// Materials, the material store and material definition files.

#include "render/Material.h"
#include "render/MaterialStore.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cstdio>
#include <string>
#include <vector>

#include "DmfFixtures.h"
#include "NotRegularFiles.h"
#include "TempPath.h"
#include "core/NameHash.h"

using Model::Material;
using Model::MaterialStore;

namespace {

// Builds a layer with only the type and the name set; every other field keeps the value Layer_s
// gives it by default.
Material::Layer_s layerOf(int type, const std::string& name = "")
{
    Material::Layer_s layer;
    layer.type = type;
    layer.name = name;
    return layer;
}

// Finds a stored material by name alone. A probe with that name and no layers is handed to find,
// so a layer list is never part of the lookup. Answers nullptr when nothing of that name is
// stored.
const Material* stored(const std::string& name)
{
    const Material probe(name, std::vector<Material::Layer_s>());
    return MaterialStore::instance().find(&probe);
}

// One definition-file case: the bytes written to the file, whether load is expected to succeed,
// and the layers the stored material must then hold, in order.
struct DefinitionCase {
    const char* name;
    std::string text;
    bool loads;
    std::vector<Material::Layer_s> layers; // type, blend, colour, name, files
};

// Builds an expected layer. Blend is left as it is because the loop checks that every loaded layer
// has a blend of 0.
Material::Layer_s expected(int type, const std::string& name, std::uint32_t colour = 0,
                           std::vector<std::string> files = {})
{
    Material::Layer_s layer = layerOf(type, name);
    layer.colour = colour;
    layer.files = files;
    return layer;
}

} // namespace

// a and b share a name but have different layers, and they are equal and hash alike, so the name
// alone makes the identity. compatible holds between a and c, which have three layers each and two
// texture layers each in another order. It fails against b, which has no layers.
TEST(Material, NameMakesTheMaterial)
{
    const Material a("Stone.wall",
                     {layerOf(Material::TEXTURE), layerOf(Material::COLOR), layerOf(Material::TEXTURE)});
    const Material b("Stone.wall", {});
    const Material c("Stone.floor",
                     {layerOf(Material::COLOR), layerOf(Material::TEXTURE), layerOf(Material::TEXTURE)});
    EXPECT_EQ(a.hash(), Util::nameHash("Stone.wall"));
    EXPECT_TRUE(a.isEqual(&b));
    EXPECT_FALSE(a.isEqual(&c));
    EXPECT_EQ(a.getNumLayers(), 3);
    EXPECT_EQ(a.getNumTexLayers(), 2);
    EXPECT_TRUE(a.compatible(&c));
    EXPECT_FALSE(a.compatible(&b));
}

TEST(MaterialStore, KeepsTheFirstMaterialOfAName)
{
    MaterialStore& store = MaterialStore::instance();
    store.clearTable(true); // an earlier run of this test stored the name
    Material* first = new Material("Store.first", {layerOf(Material::COLOR)});
    // The first material of a name is taken, and add answers that same pointer.
    EXPECT_EQ(store.add(first), first);
    Material* second = new Material("Store.first", {layerOf(Material::TEXTURE)});
    // A second material of the same name is not stored: add answers the one already kept, so the
    // caller still owns second.
    EXPECT_EQ(store.add(second), first);
    delete second; // not kept: still the caller's
    EXPECT_EQ(stored("Store.first"), first);
    EXPECT_EQ(stored("Store.other"), nullptr);
}

TEST(MaterialStore, DefinitionFileLines)
{
    // 1100 characters, more than the 1023 that the long-line case below expects one line to yield.
    const std::string longName(1100, 'a');
    // The long-line case keeps 1023 - 9 = 1014 characters of the name, because "TEXTURE: " takes 9
    // of the 1023. The rest of that line is dropped rather than read as a line of its own, so
    // "next" is the second layer. Blank file entries between commas are skipped. A colour that is
    // not hexadecimal still loads, with the value 0. A line whose value stops at a colon keeps
    // only the text before it.
    const DefinitionCase cases[] = {
        {"texture", "TEXTURE: wood.tga\n", true, {expected(Material::TEXTURE, "wood.tga")}},
        {"colour", "COLOR: sky: FF804020\n", true, {expected(Material::COLOR, "sky", 0xFF804020u)}},
        {"colour with 0x and blanks", "COLOR:sky:   0x10\n", true, {expected(Material::COLOR, "sky", 0x10u)}},
        {"colour without data", "COLOR: sky\n", true, {expected(Material::COLOR, "sky", 0)}},
        {"colour not hexadecimal", "COLOR: sky: zz\n", true, {expected(Material::COLOR, "sky", 0)}},
        {"vertex shader files",
         "VERT_SHADER: glow: a.vert, , b.vert\n",
         true,
         {expected(Material::VERT_SHADER, "glow", 0, {"a.vert", "b.vert"})}},
        {"fragment shader without files", "FRAG_SHADER: glow\n", false, {}},
        {"comment", "  # TEXTURE: x.tga\n", false, {}},
        {"blank line", "   \n", false, {}},
        {"lower-case key", "texture: x.tga\n", false, {}},
        {"empty value", "TEXTURE:  \n", false, {}},
        {"a colon ends the value", "TEXTURE: C:\\tex.tga\n", true, {expected(Material::TEXTURE, "C")}},
        {"last line without a line feed",
         "TEXTURE: a\r\nTEXTURE: b",
         true,
         {expected(Material::TEXTURE, "a"), expected(Material::TEXTURE, "b")}},
        {"a long line stays one line",
         "TEXTURE: " + longName + "\nTEXTURE: next\n",
         true,
         {expected(Material::TEXTURE, longName.substr(0, 1023 - 9)), expected(Material::TEXTURE, "next")}},
    };
    // Each case gets its own file name. The store loads each path only once and keys the material
    // by its path, so reusing a name would answer with an earlier case's material.
    int index = 0;
    for (const DefinitionCase& c : cases) {
        const std::string path = TestSupport::tempPath("matdef_" + std::to_string(index++) + ".matdef");
        DmfFixtures::writeBytes(path, c.text);
        // The material is stored under the file's path, which is why stored(path) finds it on the
        // next line.
        EXPECT_EQ(MaterialStore::instance().load(path), c.loads) << c.name;
        const Material* material = stored(path);
        // ASSERT ends the whole test at the first case whose presence is wrong, so the layer
        // checks never read a missing material.
        ASSERT_EQ(material != nullptr, c.loads) << c.name;
        if (material) {
            const std::vector<Material::Layer_s>& layers = material->getLayers();
            ASSERT_EQ(layers.size(), c.layers.size()) << c.name;
            for (std::size_t i = 0; i < layers.size(); ++i) {
                EXPECT_EQ(layers[i].type, c.layers[i].type) << c.name;
                EXPECT_EQ(layers[i].blend, 0) << c.name;
                EXPECT_EQ(layers[i].colour, c.layers[i].colour) << c.name;
                EXPECT_EQ(layers[i].name, c.layers[i].name) << c.name;
                EXPECT_EQ(layers[i].files, c.layers[i].files) << c.name;
            }
        }
        // Only the file goes; the material stays in the store under that path.
        std::remove(path.c_str());
    }
}

TEST(MaterialStore, LoadsEachPathOnce)
{
    MaterialStore& store = MaterialStore::instance();
    const std::string path = TestSupport::tempPath("matdef_once.matdef");
    DmfFixtures::writeBytes(path, "TEXTURE: wood.tga\n");
    ASSERT_TRUE(store.load(path));
    // The file is removed before the second load, so that load can succeed only from the store.
    std::remove(path.c_str());
    EXPECT_TRUE(store.load(path)); // known by name: the file is not opened again
    EXPECT_EQ(stored(path)->getNumLayers(), 1);
    // An empty path and a file that does not exist both fail.
    EXPECT_FALSE(store.load(""));
    EXPECT_FALSE(store.load(TestSupport::tempPath("matdef_missing.matdef")));
}

// A device, a pipe or a folder is turned away by the file gate with its
// message, for a definition file and a map alike, before either is opened.
TEST(MaterialStore, TheGateRefusesWhatIsNoRegularFile)
{
    // Provides the paths that are not regular files, and captures the messages written while a
    // callable runs.
    TestSupport::NotRegularFiles others;
    for (const std::string& path : others.paths()) {
        bool loaded = true;
        int mapResult = dmf::DMF_OK;
        // The store's load and the map's readFile run inside the same capture, so their messages
        // are collected together.
        const std::string errors = others.errorsOf([&] {
            loaded = MaterialStore::instance().load(path);
            DmfFixtures::Map map;
            mapResult = map.readFile(path);
        });
        EXPECT_FALSE(loaded) << path;
        EXPECT_NE(mapResult, dmf::DMF_OK) << path;
        // Exactly two lines are expected, one refusal each from the store and from the map, with
        // nothing more from either.
        EXPECT_EQ(std::count_if(errors.begin(), errors.end(), [](char c) { return c == '\n'; }), 2) << errors;
        EXPECT_NE(errors.find(TestSupport::NotRegularFiles::refusal(path)), std::string::npos) << errors;
    }
}

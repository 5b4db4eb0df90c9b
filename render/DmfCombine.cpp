// Merging two maps into a third, with one copy of each distinct material.

#include "render/dmf.h"
#include "render/DmfAlloc.h"

#include <cstring>
#include <vector>

namespace dmf {

namespace {

// Null texts compare as empty, so a null and an empty name are equal.
bool sameText(const char* a, const char* b) { return std::strcmp(a ? a : "", b ? b : "") == 0; }

bool sameLayer(const dmf_layer_t& a, const dmf_layer_t& b)
{
    if (a.kind != b.kind || a.blend != b.blend)
        return false;
    // Empty layers match on kind and blend alone; their text is not compared.
    return a.kind == DMF_LAYER_EMPTY || sameText(a.text, b.text);
}

int copyLight(dmf_light_t& target, const dmf_light_t& source, int id)
{
    // Copies every field first, then gives the copy its own name text so it shares no string with
    // the source.
    target = source;
    target.id = id;
    target.name = copyText(source.name);
    return target.name ? DMF_OK : DMF_NO_MEMORY;
}

template <typename T>
bool copyArray(T*& target, const T* source, std::size_t count)
{
    target = allocate<T>(count);
    if (target && source && count)
        std::memcpy(target, source, count * sizeof(T));
    return target != nullptr;
}

int copyPolygon(dmf_polygon_t& target, const dmf_polygon_t& source, int materialShift)
{
    // Starts from an empty polygon so layers without coordinates keep null pointers instead of the
    // source's.
    target = dmf_polygon_t();
    target.vertexCount = source.vertexCount;
    // The shift moves b's material indices past a's materials in the combined table.
    target.material = source.material + materialShift;
    std::memcpy(target.faceNormal, source.faceNormal, sizeof(target.faceNormal));
    if (!copyArray(target.indices, source.indices, source.vertexCount))
        return DMF_NO_MEMORY;
    // Texture coordinates take two entries per vertex.
    for (unsigned layer = 0; layer < DMF_MAX_LAYERS; ++layer)
        if (source.coordinates[layer]
            && !copyArray(target.coordinates[layer], source.coordinates[layer], 2 * source.vertexCount))
            return DMF_NO_MEMORY;
    return DMF_OK;
}

int copyObject(dmf_object_t& target, const dmf_object_t& source, int id, int materialShift)
{
    // Shallow copy first; the pointers are then replaced one by one, and polygons are cleared
    // until their own table exists.
    target = source;
    target.id = id;
    target.name = copyText(source.name);
    target.text = copyText(source.text);
    target.polygons = nullptr;
    target.polygonCount = 0;
    // Vertex normals are not carried over: a fresh zeroed table.
    target.vertexNormals = allocate<dmf_vertex_t>(source.vertexCount);
    if (!copyArray(target.vertices, source.vertices, source.vertexCount) || !target.name || !target.text
        || !target.vertexNormals)
        return DMF_NO_MEMORY;
    target.polygons = allocate<dmf_polygon_t>(source.polygonCount);
    if (!target.polygons)
        return DMF_NO_MEMORY;
    // polygonCount is raised only after the table is allocated, so it never counts polygons that
    // have no storage.
    target.polygonCount = source.polygonCount;
    for (unsigned i = 0; i < source.polygonCount; ++i) {
        const int result = copyPolygon(target.polygons[i], source.polygons[i], materialShift);
        if (result != DMF_OK)
            return result;
    }
    return DMF_OK;
}

// Copies a's table, then b's, into a new table; copy(target, source, index in
// the new table, whether the source is b's).
template <typename T, typename Copy>
int combineTables(T*& table, std::uint32_t& count, const T* a, std::uint32_t countA, const T* b,
                  std::uint32_t countB, Copy copy)
{
    table = allocate<T>(static_cast<std::size_t>(countA) + countB);
    if (!table)
        return DMF_NO_MEMORY;
    const T* sources[2] = {a, b};
    const std::uint32_t counts[2] = {countA, countB};
    for (int side = 0; side < 2; ++side)
        for (std::uint32_t i = 0; i < counts[side]; ++i) {
            // Indices come from count, which must be 0 on entry, as CombineDMF's memset leaves it;
            // count includes an entry even when its copy fails.
            const int index = static_cast<int>(count++);
            const int result = copy(table[index], sources[side][i], index, side == 1);
            if (result != DMF_OK)
                return result;
        }
    return DMF_OK;
}

// The kept materials' slot for each old material, first equal one wins.
std::vector<int> keptSlots(const dmf_t* map, std::vector<const dmf_material_t*>& kept)
{
    // Linear search over the kept copies: materials A, B, A' with A' equal to A give kept A, B and
    // slots 0, 1, 0.
    std::vector<int> slots(map->materialCount, 0);
    for (std::uint32_t i = 0; i < map->materialCount; ++i) {
        std::size_t k = 0;
        while (k < kept.size() && !CompareMaterial(kept[k], &map->materials[i]))
            ++k;
        if (k == kept.size())
            kept.push_back(&map->materials[i]);
        slots[i] = static_cast<int>(k);
    }
    return slots;
}

} // namespace

// Deep copy: name, category, layer table and each non-null layer text get their own storage, so
// target shares no text or layers with source.
int CopyMaterial(dmf_material_t* target, const dmf_material_t* source)
{
    *target = *source;
    target->name = copyText(source->name);
    target->category = copyText(source->category);
    target->layers = allocate<dmf_layer_t>(source->layerCount);
    // A failed layer allocation leaves layerCount at 0 so the count never exceeds the table.
    target->layerCount = target->layers ? source->layerCount : 0;
    if (!target->name || !target->category || !target->layers)
        return DMF_NO_MEMORY;
    for (unsigned i = 0; i < source->layerCount; ++i) {
        target->layers[i] = source->layers[i];
        if (source->layers[i].text && !(target->layers[i].text = copyText(source->layers[i].text)))
            return DMF_NO_MEMORY;
    }
    return DMF_OK;
}

// Returns -1 when category, name, extra value and every layer match, 0 otherwise; callers such as
// keptSlots treat nonzero as equal.
int CompareMaterial(const dmf_material_t* a, const dmf_material_t* b)
{
    if (!sameText(a->category, b->category) || !sameText(a->name, b->name) || a->extraValue != b->extraValue
        || a->layerCount != b->layerCount)
        return 0;
    for (unsigned i = 0; i < a->layerCount; ++i)
        if (!sameLayer(a->layers[i], b->layers[i]))
            return 0;
    return -1;
}

// Every polygon of every object that uses material from is set to to.
void ReindexObjects(dmf_t* map, int from, int to)
{
    for (std::uint32_t o = 0; o < map->objectCount; ++o)
        for (unsigned p = 0; p < map->objects[o].polygonCount; ++p)
            if (map->objects[o].polygons[p].material == from)
                map->objects[o].polygons[p].material = to;
}

int CombineHeader(dmf_t* out, const dmf_t* a, const dmf_t* b)
{
    out->name = copyText("no-name-yet");
    out->version = 3;
    for (int i = 0; i < 4; ++i)
        out->colour[i] = static_cast<std::uint8_t>((unsigned(a->colour[i]) + b->colour[i]) >> 1);
    out->headerValue =
        static_cast<int>((static_cast<unsigned>(a->headerValue) + static_cast<unsigned>(b->headerValue)) >> 1);
    return out->name ? DMF_OK : DMF_NO_MEMORY;
}

int CombineLights(dmf_t* out, const dmf_t* a, const dmf_t* b)
{
    return combineTables(
        out->lights, out->lightCount, a->lights, a->lightCount, b->lights, b->lightCount,
        [](dmf_light_t& copy, const dmf_light_t& light, int id, bool) { return copyLight(copy, light, id); });
}

int CombineMaterials(dmf_t* out, const dmf_t* a, const dmf_t* b)
{
    const int shift = static_cast<int>(a->materialCount);
    return combineTables(out->materials, out->materialCount, a->materials, a->materialCount, b->materials,
                         b->materialCount,
                         [shift](dmf_material_t& copy, const dmf_material_t& material, int, bool fromB) {
                             const int result = CopyMaterial(&copy, &material);
                             // b's material ids are raised by a's material count to match the
                             // shifted polygon indices from CombineObjects.
                             copy.id += fromB ? shift : 0;
                             return result;
                         });
}

int CombineObjects(dmf_t* out, const dmf_t* a, const dmf_t* b)
{
    const int shift = static_cast<int>(a->materialCount);
    return combineTables(out->objects, out->objectCount, a->objects, a->objectCount, b->objects, b->objectCount,
                         [shift](dmf_object_t& copy, const dmf_object_t& object, int id, bool fromB) {
                             // Only b's objects get the shift, since a's materials keep their
                             // slots at the front.
                             return copyObject(copy, object, id, fromB ? shift : 0);
                         });
}

// Every polygon is moved to its material's kept copy in one pass, so an index
// already moved is never moved again.
int ReindexDMF(dmf_t* map)
{
    std::vector<const dmf_material_t*> kept;
    // kept points into map->materials, so the copies must be made before the old table is freed
    // below.
    const std::vector<int> slots = keptSlots(map, kept);
    dmf_material_t* table = allocate<dmf_material_t>(kept.size());
    if (!table)
        return DMF_NO_MEMORY;
    int result = DMF_OK;
    for (std::size_t k = 0; k < kept.size(); ++k) {
        // After the first failure no more copies are made, but every slot still gets its id and
        // the table still replaces the old one; the first error is returned.
        if (result == DMF_OK)
            result = CopyMaterial(&table[k], kept[k]);
        table[k].id = static_cast<int>(k);
    }
    for (std::uint32_t o = 0; o < map->objectCount; ++o)
        for (unsigned p = 0; p < map->objects[o].polygonCount; ++p) {
            int& material = map->objects[o].polygons[p].material;
            // Polygons refer to materials by id; a polygon whose id no old material has keeps its
            // value.
            for (std::uint32_t i = 0; i < map->materialCount; ++i)
                if (map->materials[i].id == material) {
                    material = slots[i];
                    break;
                }
        }
    for (std::uint32_t i = 0; i < map->materialCount; ++i)
        freeMaterial(map->materials[i]);
    std::free(map->materials);
    map->materials = table;
    map->materialCount = static_cast<std::uint32_t>(kept.size());
    return result;
}

int CombineDMF(dmf_t* out, const dmf_t* a, const dmf_t* b)
{
    // Zeroing first gives every table count 0, which combineTables counts up from, and zeroed
    // pointers for tables not reached after a failure.
    std::memset(out, 0, sizeof(*out));
    int result = DMF_OK;
    // Steps run in order and stop at the first error, leaving out partly filled; the material
    // merge runs only after all four succeed.
    if ((result = CombineHeader(out, a, b)) != DMF_OK || (result = CombineLights(out, a, b)) != DMF_OK
        || (result = CombineMaterials(out, a, b)) != DMF_OK || (result = CombineObjects(out, a, b)) != DMF_OK)
        return result;
    // Duplicates among the merged materials collapse into one copy each, and polygons are moved to
    // it.
    return ReindexDMF(out);
}

} // namespace dmf

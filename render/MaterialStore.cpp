/*
 * MaterialStore keeps one shared hash table of materials keyed by name. The table is filled either
 * with Material objects passed to add or from definition files read by load. load turns each
 * usable "KEY: value : data" line into a layer and stores the result under the file path, so
 * loading the same path again finds it without reading. m_loaded lists the materials load created,
 * and clearTable empties it together with the table.
 */
#include "render/MaterialStore.h"

#include <cstdio>

#include "core/Conversions.h"
#include "core/FileLimit.h"
#include "core/TextFile.h"

namespace Model {

namespace {

const long BUCKETS = 1009;
const long LINK_BLOCK = 200;
// A definition line holds at most this many characters; the rest of a longer
// line is skipped, so it still counts as one line.
const std::size_t LINE_MAX = 1023;

// A line ends at '\n', which is not kept, and characters beyond LINE_MAX are dropped. False comes
// back only at end of file with nothing read, so a last line without a line feed still counts.
bool readLine(FILE* file, std::string& line)
{
    line.clear();
    bool any = false;
    for (int c = std::fgetc(file); c != EOF; c = std::fgetc(file)) {
        any = true;
        if (c == '\n')
            break;
        if (line.size() < LINE_MAX)
            line += static_cast<char>(c);
    }
    return any;
}

// Cuts the line into key, value and data at its first two ':'.
void splitLine(const std::string& line, std::string& key, std::string& value, std::string& data)
{
    // "COLOR: red : FF0000FF" gives key "COLOR", value "red" and untrimmed data " FF0000FF". A
    // line without ':' becomes a trimmed key with empty value and data.
    const std::size_t first = line.find(':');
    key = Util::trim(line.substr(0, first), Util::BLANKS);
    value.clear();
    data.clear();
    if (first == std::string::npos)
        return;
    const std::size_t second = line.find(':', first + 1);
    value =
        Util::trim(line.substr(first + 1, second == std::string::npos ? std::string::npos : second - first - 1),
                   Util::BLANKS);
    if (second != std::string::npos)
        data = line.substr(second + 1);
}

std::vector<std::string> shaderFiles(const std::string& data)
{
    std::vector<std::string> pieces, files;
    Util::splitString(data, ",", pieces, true);
    // Pieces are trimmed, and those left empty are dropped, so "a, ,b" yields two files.
    for (const std::string& piece : pieces) {
        const std::string file = Util::trim(piece, Util::BLANKS);
        if (!file.empty())
            files.push_back(file);
    }
    return files;
}

int layerType(const std::string& key)
{
    // The position in this list is the type number that parseLine compares with Material::COLOR
    // and the shader types.
    static const char* const l_keys[] = {"COLOR", "TEXTURE", "VERT_SHADER", "FRAG_SHADER"};
    for (int type = 0; type < 4; ++type)
        if (key == l_keys[type])
            return type;
    return -1;
}

// Adds the layer one definition line describes, if it describes one.
void parseLine(const std::string& line, std::vector<Material::Layer_s>& layers)
{
    std::string key, value, data;
    splitLine(line, key, value, data);
    const int type = layerType(key);
    // A line with an unknown key or an empty value adds nothing.
    if (type < 0 || value.empty())
        return;
    Material::Layer_s layer;
    layer.type = type;
    layer.name = value;
    if (type == Material::COLOR)
        layer.colour = static_cast<std::uint32_t>(Util::strToNum<unsigned long>(data, 16, 0));
    // A shader layer that names no files is dropped.
    if (type == Material::VERT_SHADER || type == Material::FRAG_SHADER) {
        layer.files = shaderFiles(data);
        if (layer.files.empty())
            return;
    }
    layers.push_back(layer);
}

} // namespace

MaterialStore& MaterialStore::instance()
{
    static MaterialStore l_instance;
    return l_instance;
}

MaterialStore::MaterialStore() : Util::BasicHashTable<Material>(BUCKETS)
{
    Util::BasicHashLink<Material>::instance().setBlockSize(LINK_BLOCK, true);
}

// Materials live until the program ends; the store is the last owner.
MaterialStore::~MaterialStore() { clearTable(true); }

void MaterialStore::clearTable(bool destroy)
{
    m_loaded.clear();
    Util::BasicHashTable<Material>::clearTable(destroy);
}

Material* MaterialStore::add(Material* material)
{
    if (!material)
        return nullptr;
    // When a material of the same name is already stored, that one is returned and the argument is
    // not inserted; the caller then still owns its own object.
    Material* stored = find(material);
    return stored ? stored : insert(material);
}

bool MaterialStore::load(const std::string& path)
{
    const Material probe(path, std::vector<Material::Layer_s>());
    // A path that is already stored returns true without reading the file again.
    if (find(&probe))
        return true;
    // A path that FileLimit::admit rejects is handled like a file that cannot be opened.
    FILE* file = Files::FileLimit::admit(path) ? std::fopen(path.c_str(), "r") : nullptr;
    if (!file)
        return false;
    std::vector<Material::Layer_s> layers;
    std::string line;
    for (bool first = true; readLine(file, line); first = false) {
        // Only the first line can carry a byte order mark, so only it is cleaned.
        if (first)
            Files::TextFile::skipByteOrderMark(line);
        parseLine(line, layers);
    }
    std::fclose(file);
    // A file with no usable layers stores nothing and gives false.
    if (layers.empty())
        return false;
    Material* material = new Material(path, layers);
    // find saw no material of this name above, so add inserts this new one.
    add(material);
    m_loaded.push_back(material);
    return true;
}

} // namespace Model

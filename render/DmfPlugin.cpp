// Exchanging maps with a host editor through one callback. The plug-in text is
// a header (its own length, the entry count and "091", then one entry per
// section: kind, count, offset, length) followed by the sections, written as in
// a file but without their counts, without line feeds after materials and
// objects, and with whole-number vertices.

#include "render/dmf.h"
#include "render/DmfSections.h"

#include <climits>
#include <cstdlib>
#include <cstring>
#include <string>
#include <vector>

namespace dmf {

namespace {

// Builds and parses the plug-in text that moves maps between this library and a host editor. Every
// exchange goes through the single host callback stored by SetPluginCallback. Export renders
// materials, objects and lights with the section writers, puts in front a header of entries giving
// each section's kind, count, offset and length, and hands the joined text over. Import first asks
// the host how large the answer to a query is, then fetches and parses it. The parser takes the
// section counts from the header entries, because the sections themselves carry none.
// SetPluginCallback must run before any exchange, or each request reports a host failure.
const int REQUEST_DIRECTORY = 0;
const int REQUEST_SIZE = 1;
const int REQUEST_DATA = 2;
const int REQUEST_HAND_OVER = 3;
const int DIRECTORY_SIZE = 2048;
// Both queries follow the header form: the leading number is the string's own length (35 and 33
// characters), then three entries whose count, offset and length are zero.
const char ALL_REQUEST[] = "35;3;091;3,0,0,0;10,0,0,0;11,0,0,0;";
const char SELECTION_REQUEST[] = "33;3;091;3,0,0,0;1,0,0,0;2,0,0,0;";

dmf_host_t s_host = nullptr;

int ask(dmf_request_t& request)
{
    // A missing callback and any nonzero reply from the host both come back as DMF_HOST_FAILED, so
    // the host's own code is lost.
    if (!s_host || s_host(&request) != 0)
        return DMF_HOST_FAILED;
    return DMF_OK;
}

// A section of the map in plug-in form, written by the given writer.
std::string sectionText(void (*write)(Sink&, const dmf_t*), const dmf_t* map)
{
    std::string text;
    // The sink sends the writer's output into text, which is returned with no terminator; the
    // CalcReq functions add one byte for it.
    Sink sink = {nullptr, &text, true};
    write(sink, map);
    return text;
}

std::string materialsText(const dmf_t* map) { return sectionText(writeMaterialRecords, map); }

std::string lightsText(const dmf_t* map) { return sectionText(writeLightRecords, map); }

std::string objectsText(const dmf_t* map, const dmf_object_t* only, dmf_progress_t progress)
{
    std::string text;
    Sink sink = {nullptr, &text, true};
    if (only)
        writeObjectRecord(sink, map, *only, progress);
    // With a single object the !only test stops this loop at once. Otherwise every object is
    // written in table order, each with the progress callback.
    for (std::uint32_t i = 0; !only && i < map->objectCount; ++i)
        writeObjectRecord(sink, map, map->objects[i], progress);
    return text;
}

// The header with its own length in front; that length counts its own digits.
std::string headerWith(int entryCount, const std::string& entries)
{
    const std::string tail = ";" + std::to_string(entryCount) + ";091;" + entries;
    int length = static_cast<int>(tail.size());
    // The length is found by repeating one step: add the digit count of the guess to the tail size
    // until the sum agrees with the guess. For a 98-character tail, 98 gives 2+98=100, 100 gives
    // 3+98=101, and 101 gives 101, which stands.
    while (intStringLength(length) + static_cast<int>(tail.size()) != length)
        length = intStringLength(length) + static_cast<int>(tail.size());
    return std::to_string(length) + tail;
}

std::string entry(int kind, std::uint32_t count, int offset, int length)
{
    return std::to_string(kind) + "," + std::to_string(count) + "," + std::to_string(offset) + ","
         + std::to_string(length) + ";";
}

int handOver(std::string text)
{
    // The size told to the host counts the added terminator.
    std::vector<char> buffer(text.begin(), text.end());
    buffer.push_back('\0');
    dmf_request_t request = {REQUEST_HAND_OVER, buffer.data(), static_cast<int>(buffer.size())};
    return ask(request);
}

// Three header tokens, then kind, count, offset and length per section.
int readEntries(dmf_source_t& source, dmf_t* map)
{
    char token[DMF_TOKEN_MAX + 1];
    // The first three tokens are the header's own length, its entry count and its version text;
    // they are passed over without checks.
    for (int i = 0; i < 3; ++i)
        if (!GetToken(&source, token, ",;", 2))
            return DMF_TRUNCATED;
    // Entries are taken in the order materials, objects, lights, whatever kind each names. Only
    // field 1, the count, is kept; offsets and lengths are read and dropped.
    std::uint32_t* counts[3] = {&map->materialCount, &map->objectCount, &map->lightCount};
    for (std::uint32_t* count : counts)
        for (int field = 0; field < 4; ++field) {
            if (!GetToken(&source, token, ",;", 2))
                return DMF_TRUNCATED;
            const long value = std::strtol(token, nullptr, 10);
            if (field == 1 && value < 0)
                return DMF_NOT_A_MAP;
            // A count beyond int range is refused by the section reader.
            if (field == 1)
                *count = value > INT_MAX ? 0x80000000u : static_cast<std::uint32_t>(value);
        }
    return DMF_OK;
}

} // namespace

void SetPluginCallback(dmf_host_t host) { s_host = host; }

int GetDeledDirectory(char* out)
{
    std::vector<char> buffer(DIRECTORY_SIZE + 1, '\0');
    // The buffer starts zeroed and has one byte more than the host is told about, so its text
    // always ends within DIRECTORY_SIZE characters. out needs room for that many plus the
    // terminator.
    dmf_request_t request = {REQUEST_DIRECTORY, buffer.data(), DIRECTORY_SIZE};
    const int result = ask(request);
    if (result == DMF_OK && out)
        std::strcpy(out, buffer.data());
    return result;
}

// A host size below 1 is an empty text: nothing to fetch.
int ImportDMF(dmf_t* map, int selection)
{
    const std::string wanted = selection == -1 ? ALL_REQUEST : SELECTION_REQUEST;
    std::vector<char> query(wanted.begin(), wanted.end());
    query.push_back('\0');
    // This request sends the query, and the host puts into request.size how many bytes its answer
    // needs.
    dmf_request_t request = {REQUEST_SIZE, query.data(), 0};
    int result = ask(request);
    if (result != DMF_OK)
        return result;
    if (request.size < 1)
        return DMF_NOT_A_MAP;
    std::vector<char> data(static_cast<std::size_t>(request.size) + 1, '\0');
    // The query is copied into the fetch buffer, cut to the size the host gave. The extra last
    // byte lies outside what the host is told it may fill.
    std::strncpy(data.data(), wanted.c_str(), static_cast<std::size_t>(request.size));
    dmf_request_t fetch = {REQUEST_DATA, data.data(), request.size};
    if ((result = ask(fetch)) != DMF_OK)
        return result;
    data.back() = '\0';
    return ParsePluginData(map, data.data());
}

int ParsePluginData(dmf_t* map, const char* text)
{
    // Zeroing first means the counts that readEntries stores are the only presets readSections
    // sees. On failure, FreeDMF then finds null pointers for whatever was never made.
    std::memset(map, 0, sizeof(*map));
    dmf_source_t source = {nullptr, text, DMF_SOURCE_MEMORY, 0, text ? static_cast<long>(std::strlen(text)) : 0};
    int result = readEntries(source, map);
    if (result == DMF_OK)
        result = readSections(&source, map, true);
    if (result != DMF_OK)
        FreeDMF(map);
    return result;
}

int ExportDMF(const dmf_t* map, dmf_progress_t progress)
{
    const std::string materials = materialsText(map);
    const std::string objects = objectsText(map, nullptr, progress);
    const std::string lights = lightsText(map);
    // Each length comes from rendering its section again and includes one terminator byte. The
    // offsets run materials, objects, lights, each starting where the one before ends.
    const int materialLength = CalcReqMaterialBuffer(map);
    const int objectLength = CalcReqObjectBuffer(map);
    const std::string entries = entry(3, map->materialCount, 0, materialLength)
                              + entry(1, map->objectCount, materialLength, objectLength)
                              + entry(2, map->lightCount, materialLength + objectLength, CalcReqLightBuffer(map));
    return handOver(headerWith(3, entries) + materials + objects + lights);
}

int ExportObjectDMF(const dmf_t* map, const dmf_object_t* object, dmf_progress_t progress)
{
    const std::string text = objectsText(map, object, progress);
    // The single entry has kind 1, count 1 and offset 0. Its length is the object text plus one
    // byte, the same sum that CalcReqSingleObjectBuffer gives.
    const std::string header = headerWith(1, entry(1, 1, 0, static_cast<int>(text.size()) + 1));
    return handOver(header + text);
}

int CalcReqMaterialBuffer(const dmf_t* map) { return static_cast<int>(materialsText(map).size()) + 1; }

int CalcReqSingleObjectBuffer(const dmf_t* map, const dmf_object_t* object)
{
    return static_cast<int>(objectsText(map, object, nullptr).size()) + 1;
}

int CalcReqObjectBuffer(const dmf_t* map)
{
    return static_cast<int>(objectsText(map, nullptr, nullptr).size()) + 1;
}

int CalcReqLightBuffer(const dmf_t* map) { return static_cast<int>(lightsText(map).size()) + 1; }

// snprintf with no buffer returns the number of characters it would write, so a minus sign counts:
// -42 gives 3.
int intStringLength(int n) { return std::snprintf(nullptr, 0, "%i", n); }

} // namespace dmf

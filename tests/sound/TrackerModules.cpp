#include "TrackerModules.h"

#include <algorithm>
#include <cstdint>

namespace SoundTest {

namespace {

// Little-endian numbers and padded text, byte by byte.
void put8(std::string& out, unsigned value) { out += static_cast<char>(value & 0xFF); }
void put16(std::string& out, unsigned value)
{
    put8(out, value);
    put8(out, value >> 8);
}
void put32(std::string& out, std::uint32_t value)
{
    put16(out, value & 0xFFFF);
    put16(out, value >> 16);
}
void putText(std::string& out, const std::string& text, std::size_t size)
{
    out += text.substr(0, size);
    out.append(size - std::min(size, text.size()), '\0');
}

const int CHANNELS = 2;
const int ROWS = 64;

// One packed IT pattern of silent rows: each row is its end byte alone.
void putItPattern(std::string& out, int rows)
{
    put16(out, static_cast<unsigned>(rows)); // packed bytes
    put16(out, static_cast<unsigned>(rows));
    put32(out, 0);
    out.append(static_cast<std::size_t>(rows), '\0');
}

// One XM pattern whose every cell is packed as "nothing follows".
void putXmPattern(std::string& out, int rows)
{
    put32(out, 9); // the head's length
    put8(out, 0);  // packing
    put16(out, static_cast<unsigned>(rows));
    put16(out, static_cast<unsigned>(rows * CHANNELS));
    out.append(static_cast<std::size_t>(rows * CHANNELS), '\x80');
}

} // namespace

std::string itModule(const TrackerSong& song)
{
    std::string out = "IMPM";
    putText(out, "silence", 26);
    put16(out, 0x0410); // pattern highlight
    put16(out, 3);      // orders, the end mark included
    put16(out, 0);      // instruments
    put16(out, 0);      // samples
    put16(out, 2);      // patterns
    put16(out, 0x0214); // made with
    put16(out, 0x0214); // compatible with
    put16(out, 1 | 8);  // stereo, linear slides
    put16(out, 0);      // special
    put8(out, 128);     // global volume
    put8(out, 48);      // mixing volume
    put8(out, static_cast<unsigned>(song.speed));
    put8(out, static_cast<unsigned>(song.tempo));
    put8(out, 128);         // separation
    put8(out, 0);           // pitch wheel depth
    put16(out, 0);          // message length
    put32(out, 0);          // message offset
    put32(out, 0);          // reserved
    out.append(64, '\x20'); // channel pans, centred
    out.append(64, '\x40'); // channel volumes, full
    put8(out, 0);           // orders: patterns 0 and 1, then the end
    put8(out, 1);
    put8(out, 255);
    const std::size_t first = out.size() + 8;
    put32(out, static_cast<std::uint32_t>(first));
    put32(out, static_cast<std::uint32_t>(first + 8 + ROWS));
    putItPattern(out, ROWS);
    putItPattern(out, song.secondPatternRows);
    return out;
}

std::string xmModule(const TrackerSong& song)
{
    std::string out = "Extended Module: ";
    putText(out, "silence", 20);
    put8(out, 0x1A);
    putText(out, "frelmory", 20);
    put16(out, 0x0104); // version
    put32(out, 276);    // the header's length from here
    put16(out, 2);      // song length in orders
    put16(out, 0);      // restart order
    put16(out, CHANNELS);
    put16(out, 2); // patterns
    put16(out, 0); // instruments
    put16(out, 1); // linear frequencies
    put16(out, static_cast<unsigned>(song.speed));
    put16(out, static_cast<unsigned>(song.tempo));
    put8(out, 0); // orders: patterns 0 and 1
    put8(out, 1);
    out.append(254, '\0');
    putXmPattern(out, ROWS);
    putXmPattern(out, song.secondPatternRows);
    return out;
}

std::string s3mModule(const TrackerSong& song)
{
    std::string out;
    putText(out, "silence", 28);
    put8(out, 0x1A);
    put8(out, 16); // type: module
    put16(out, 0);
    put16(out, 2);      // orders, the end mark included
    put16(out, 0);      // instruments
    put16(out, 1);      // patterns
    put16(out, 0);      // flags
    put16(out, 0x1320); // made with
    put16(out, 2);      // unsigned samples
    out += "SCRM";
    put8(out, 64); // global volume
    put8(out, static_cast<unsigned>(song.speed));
    put8(out, static_cast<unsigned>(song.tempo));
    put8(out, 0xB0); // master volume, stereo
    put8(out, 0);    // click removal
    put8(out, 0);    // no pan table
    out.append(8, '\0');
    put16(out, 0); // special
    put8(out, 0);  // channels: left 1, right 1, the rest off
    put8(out, 8);
    out.append(30, '\xFF');
    put8(out, 0); // orders: pattern 0, then the end
    put8(out, 255);
    const std::size_t pattern = (out.size() + 2 + 15) / 16 * 16;
    put16(out, static_cast<unsigned>(pattern / 16));
    out.resize(pattern, '\0');
    put16(out, ROWS + 2);   // packed bytes, this count included
    out.append(ROWS, '\0'); // each row its end byte alone
    return out;
}

const DamagedModule DAMAGED_MODULES[] = {
    {"tempo_zero.it", itModule, {6, 0, 64}},   {"tempo_zero.xm", xmModule, {6, 0, 64}},
    {"tempo_zero.s3m", s3mModule, {6, 0, 64}}, {"no_rows.it", itModule, {6, 125, 0}},
    {"no_rows.xm", xmModule, {6, 125, 0}},
};
const int DAMAGED_MODULE_COUNT = sizeof DAMAGED_MODULES / sizeof DAMAGED_MODULES[0];

} // namespace SoundTest

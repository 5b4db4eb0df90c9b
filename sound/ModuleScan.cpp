#include "sound/ModuleScan.h"

#include <algorithm>
#include <cstring>
#include <fstream>
#include <string>
#include <vector>

namespace Media {

namespace {

// The 31-sample MOD layout: the order table at 952 (128 entries), the
// channel signature at 1080 and the patterns from 1084, 64 rows of one
// 4-byte cell per channel.
const std::size_t ORDERS_AT = 952;
const std::size_t ORDER_COUNT = 128;
const std::size_t SIGNATURE_AT = 1080;
const std::size_t PATTERNS_AT = 1084;
const std::size_t ROWS = 64;
const std::size_t CELL_BYTES = 4;

// The periods of the tracker's note table, lowest and highest (finetune included).
const int LOWEST_PERIOD = 107;
const int HIGHEST_PERIOD = 907;

// Effects that move a note's pitch without bound: 1 and 2 slide up and down,
// 3 and 5 slide towards a note, E1 and E2 slide finely.
bool slides(int effect, int param)
{
    if (effect == 0x1 || effect == 0x2 || effect == 0x3 || effect == 0x5)
        return true;
    return effect == 0xE && ((param >> 4) == 0x1 || (param >> 4) == 0x2);
}

// The channel count the signature names; 0 for one DUMB would read another way.
std::size_t channelsOf(const unsigned char* sig)
{
    const auto is = [sig](const char* text) { return std::memcmp(sig, text, 4) == 0; };
    if (is("M.K.") || is("M!K!") || is("FLT4") || is("4CHN"))
        return 4;
    if (sig[0] >= '1' && sig[0] <= '9' && std::memcmp(sig + 1, "CHN", 3) == 0)
        return static_cast<std::size_t>(sig[0] - '0');
    if (sig[0] >= '1' && sig[0] <= '3' && sig[1] >= '0' && sig[1] <= '9' && sig[2] == 'C' && sig[3] == 'H')
        return static_cast<std::size_t>((sig[0] - '0') * 10 + (sig[1] - '0'));
    return 0;
}

bool readAt(std::ifstream& in, std::size_t at, std::vector<unsigned char>& out)
{
    in.clear();
    in.seekg(static_cast<std::streamoff>(at));
    in.read(reinterpret_cast<char*>(out.data()), static_cast<std::streamsize>(out.size()));
    return static_cast<std::size_t>(in.gcount()) == out.size();
}

bool cellKeepsPitch(const unsigned char* cell)
{
    const int period = ((cell[0] & 0x0F) << 8) | cell[1];
    if (period != 0 && (period < LOWEST_PERIOD || period > HIGHEST_PERIOD))
        return false;
    return !slides(cell[2] & 0x0F, cell[3]);
}

// Little-endian numbers in the bytes read.
unsigned word(const std::vector<unsigned char>& bytes, std::size_t at) { return bytes[at] | bytes[at + 1] << 8; }
unsigned long dword(const std::vector<unsigned char>& bytes, std::size_t at)
{
    return word(bytes, at) | static_cast<unsigned long>(word(bytes, at + 2)) << 16;
}

// The heads of the formats DUMB tries before MOD, in that order.
const std::size_t IT_HEAD = 0xC0;
const std::size_t XM_HEAD = 80;
const std::size_t S3M_HEAD = 96;

std::string noTempo() { return "its tempo is 0 beats a minute"; }
std::string noRows(std::size_t pattern) { return "its pattern " + std::to_string(pattern) + " has no rows"; }

// The initial tempo, and the rows of every pattern stored: a pattern at
// offset 0 is an empty one of 64 rows.
std::string untrustedIt(std::ifstream& in, const std::vector<unsigned char>& head)
{
    if (head[0x33] == 0)
        return noTempo();
    const std::size_t offsetsAt = IT_HEAD + word(head, 0x20) + 4u * (word(head, 0x22) + word(head, 0x24));
    std::vector<unsigned char> offsets(4u * word(head, 0x26));
    if (!readAt(in, offsetsAt, offsets))
        return std::string();
    std::vector<unsigned char> pattern(4);
    for (std::size_t i = 0; i < offsets.size() / 4; ++i)
        if (dword(offsets, 4 * i) != 0 && readAt(in, dword(offsets, 4 * i), pattern) && word(pattern, 2) == 0)
            return noRows(i);
    return std::string();
}

// The default tempo (the BPM), and the rows of each pattern in turn: each
// head gives its own length and that of its packed notes.
std::string untrustedXm(std::ifstream& in, const std::vector<unsigned char>& head)
{
    if (word(head, 78) == 0)
        return noTempo();
    std::size_t at = 60 + dword(head, 60);
    std::vector<unsigned char> pattern(9);
    for (std::size_t i = 0; i < word(head, 70) && readAt(in, at, pattern); ++i) {
        if (word(pattern, 5) == 0)
            return noRows(i);
        at += dword(pattern, 0) + word(pattern, 7);
    }
    return std::string();
}

} // namespace

std::string untrustedValue(const std::string& path)
{
    std::ifstream in(path, std::ios::binary);
    // Each format's head, as far as the file holds it: a short one is
    // judged by its loader.
    std::vector<unsigned char> head(IT_HEAD);
    in.read(reinterpret_cast<char*>(head.data()), static_cast<std::streamsize>(head.size()));
    const std::size_t size = static_cast<std::size_t>(in.gcount());
    const auto is = [&head, size](std::size_t length, std::size_t at, const char* text) {
        return size >= length && std::memcmp(head.data() + at, text, std::strlen(text)) == 0;
    };
    if (is(IT_HEAD, 0, "IMPM"))
        return untrustedIt(in, head);
    if (is(XM_HEAD, 0, "Extended Module: "))
        return untrustedXm(in, head);
    // An S3M's patterns always hold 64 rows.
    if (is(S3M_HEAD, 44, "SCRM") && head[50] == 0)
        return noTempo();
    return std::string();
}

bool pitchStaysInRange(const std::string& path)
{
    std::ifstream in(path, std::ios::binary);
    std::vector<unsigned char> head(PATTERNS_AT);
    if (!in || !readAt(in, 0, head))
        return false;
    const std::size_t channels = channelsOf(head.data() + SIGNATURE_AT);
    if (channels == 0)
        return false;
    // Every pattern the order table names, also past the song's length.
    const unsigned char* orders = head.data() + ORDERS_AT;
    const std::size_t patterns = *std::max_element(orders, orders + ORDER_COUNT) + 1u;
    std::vector<unsigned char> cells(patterns * ROWS * channels * CELL_BYTES);
    if (!readAt(in, PATTERNS_AT, cells))
        return false;
    for (std::size_t at = 0; at < cells.size(); at += CELL_BYTES)
        if (!cellKeepsPitch(cells.data() + at))
            return false;
    return true;
}

} // namespace Media

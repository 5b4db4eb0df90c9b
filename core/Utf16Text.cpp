#include "core/Utf16Text.h"

namespace Files {

namespace {

bool plain(char c) { return c == '\t' || c == '\n' || c == '\r' || (c >= ' ' && c <= '~'); }

// Which byte of each code unit carries the character (0 for little-endian,
// 1 for big-endian) and where the text starts; false when neither a mark
// nor the first unit tells the order.
bool byteOrder(const std::string& bytes, std::size_t& characterByte, std::size_t& start)
{
    const bool marked = bytes.compare(0, 2, "\xFF\xFE") == 0 || bytes.compare(0, 2, "\xFE\xFF") == 0;
    start = marked ? 2 : 0;
    if (marked)
        characterByte = bytes[0] == '\xFF' ? 0 : 1;
    else if (bytes[0] == '\0' || bytes[1] == '\0')
        characterByte = bytes[1] == '\0' ? 0 : 1;
    else
        return false;
    return true;
}

} // namespace

bool Utf16Text::decode(const std::string& bytes, std::string& text)
{
    std::size_t characterByte = 0;
    std::size_t start = 0;
    if (bytes.empty() || bytes.size() % 2 != 0 || !byteOrder(bytes, characterByte, start))
        return false;
    std::string decoded;
    decoded.reserve((bytes.size() - start) / 2);
    for (std::size_t unit = start; unit < bytes.size(); unit += 2) {
        const char c = bytes[unit + characterByte];
        if (bytes[unit + 1 - characterByte] != '\0' || !plain(c))
            return false;
        decoded += c;
    }
    text.swap(decoded);
    return true;
}

} // namespace Files

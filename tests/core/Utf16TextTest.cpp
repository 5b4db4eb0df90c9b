#include <gtest/gtest.h>

#include <string>

#include "core/Utf16Text.h"

namespace {

using namespace std::string_literals;

// The text in UTF-16, little- or big-endian, with the mark or without.
std::string utf16(const std::string& text, bool bigEndian, bool marked)
{
    std::string bytes = marked ? (bigEndian ? "\xFE\xFF" : "\xFF\xFE") : "";
    for (const char c : text)
        bytes += bigEndian ? "\0"s + c : std::string(1, c) + '\0';
    return bytes;
}

// Plain text in either order, marked or not, reads as itself; anything that
// could be read more than one way is no such text and is left as it is.
TEST(Utf16TextTest, OnlyPlainTextInEitherOrderIsDecoded)
{
    const std::string text = "HIGH_SCORE = 5\r\n\t--smooth off\n";
    for (const bool bigEndian : {false, true})
        for (const bool marked : {false, true}) {
            SCOPED_TRACE(std::to_string(bigEndian) + std::to_string(marked));
            std::string decoded = "before";
            EXPECT_TRUE(Files::Utf16Text::decode(utf16(text, bigEndian, marked), decoded));
            EXPECT_EQ(decoded, text);
        }
    std::string empty = "before";
    EXPECT_TRUE(Files::Utf16Text::decode("\xFF\xFE", empty));
    EXPECT_EQ(empty, "");

    const struct {
        const char* name;
        std::string bytes;
    } others[] = {
        {"nothing", ""},
        {"UTF-8 text", "--fov 30\n"},
        {"an odd size", utf16("--fov 30", false, true) + "\n"},
        {"a character beyond ASCII", utf16("caf\xE9", false, true)},
        {"a control character", utf16("a\x01", true, false)},
        {"NUL bytes alone", std::string(40, '\0')},
        {"orders mixed", "a\0\0b"s},
        {"a mark inside", utf16("ab", false, true) + "\xFF\xFE"},
    };
    for (const auto& other : others) {
        SCOPED_TRACE(other.name);
        std::string decoded = "before";
        EXPECT_FALSE(Files::Utf16Text::decode(other.bytes, decoded));
        EXPECT_EQ(decoded, "before");
    }
}

} // namespace

#ifndef FRELMORY_CORE_UTF16TEXT_H
#define FRELMORY_CORE_UTF16TEXT_H

#include <string>

namespace Files {

// Text an editor re-saved as UTF-16, little- or big-endian, with or without
// its byte-order mark, as the plain text it holds. Only text whose every code
// unit is a plain character (a printable ASCII one, a tab, a line end) counts
// as that form: anything else could be read more than one way, and is left
// to its reader as the bytes it is.
class Utf16Text {
public:
    Utf16Text() = delete;

    // The plain text the bytes hold as UTF-16; false, with text untouched,
    // when they are no such text (an odd size, a code unit that is no plain
    // character, no NUL byte beside each character where no mark says the
    // order). A mark alone is an empty text.
    static bool decode(const std::string& bytes, std::string& text);
};

} // namespace Files

#endif

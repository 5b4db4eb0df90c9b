#ifndef FRELMORY_CLIENT_SCORELINE_H
#define FRELMORY_CLIENT_SCORELINE_H

#include <string>

namespace KWEP {

// The high-score line as a player or an editor may write it besides the
// game's own "HIGH_SCORE == N": the key in any case, and between it and the
// number "==" or "=" with or without blanks around, or blanks alone.
class ScoreLine {
public:
    ScoreLine() = delete;

    // The first line of the text in such a form, trimmed, and its number's
    // text (an optional '-' and digits); false when no line is one. The
    // number may be too large for the game to keep.
    static bool find(const std::string& text, std::string& line, std::string& number);
};

} // namespace KWEP

#endif

/*
 * Finds the high-score line in a text that a player or editor may have edited, accepting looser
 * spellings than the game writes. find splits the text at newlines and hands each line to
 * readLine. readLine checks the key case-blind, then the separator, then that the rest is a whole
 * number. The first line that passes is returned trimmed, along with its number's text.
 */
#include "client/ScoreLine.h"

#include <algorithm>
#include <cctype>
#include <cstring>

namespace KWEP {

namespace {

const char KEY[] = "high_score";
const char BLANKS[] = " \t\r";

std::size_t skipBlanks(const std::string& line, std::size_t at)
{
    const std::size_t found = line.find_first_not_of(BLANKS, at);
    return found == std::string::npos ? line.size() : found;
}

// KEY is lower case, so lowering each line character makes the match case-blind; at is at most
// line.size(), so the subtraction cannot wrap.
bool keyAt(const std::string& line, std::size_t at)
{
    const std::size_t size = std::strlen(KEY);
    if (line.size() - at < size)
        return false;
    for (std::size_t i = 0; i < size; ++i)
        if (std::tolower(static_cast<unsigned char>(line[at + i])) != KEY[i])
            return false;
    return true;
}

// Where the number starts after the separator that begins at at; npos when
// no separator is there.
std::size_t afterSeparator(const std::string& line, std::size_t at)
{
    // Up to two '=' are taken: "high_score == 7" and "high_score=7" pass, while in
    // "high_score===7" the third '=' stays in the number and fails it.
    std::size_t next = skipBlanks(line, at);
    for (int equals = 0; equals < 2 && next < line.size() && line[next] == '='; ++equals)
        ++next;
    next = skipBlanks(line, next);
    // Nothing skipped means the key runs straight into the number, as in "high_score7", which is
    // refused.
    return next == at ? std::string::npos : next;
}

bool wholeNumber(const std::string& text)
{
    // A lone "-" fails, since at least one digit must follow the optional sign.
    const std::size_t digits = text.compare(0, 1, "-") == 0 ? 1 : 0;
    return text.size() > digits && text.find_first_not_of("0123456789", digits) == std::string::npos;
}

bool readLine(const std::string& line, std::string& number)
{
    const std::size_t key = skipBlanks(line, 0);
    if (!keyAt(line, key))
        return false;
    const std::size_t start = afterSeparator(line, key + std::strlen(KEY));
    if (start == std::string::npos)
        return false;
    const std::size_t end = line.find_last_not_of(BLANKS) + 1;
    number = line.substr(start, end - start);
    return wholeNumber(number);
}

} // namespace

bool ScoreLine::find(const std::string& text, std::string& line, std::string& number)
{
    for (std::size_t start = 0; start < text.size();) {
        // A text with no final newline still yields its last line, and '\r' is among the blanks,
        // so lines ending in "\r\n" trim cleanly.
        const std::size_t end = std::min(text.find('\n', start), text.size());
        const std::string candidate = text.substr(start, end - start);
        if (readLine(candidate, number)) {
            const std::size_t first = skipBlanks(candidate, 0);
            line = candidate.substr(first, candidate.find_last_not_of(BLANKS) + 1 - first);
            return true;
        }
        start = end + 1;
    }
    return false;
}

} // namespace KWEP

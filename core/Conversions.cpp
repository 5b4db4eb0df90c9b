/*
 * Implements the text-to-number readers and number-to-text writers that strToNum and numToStr
 * call, plus splitting, tokenizing and trimming. readInteger skips white space and a sign, picks
 * the base from the prefix when the caller leaves it open, then adds up digits under a cap so the
 * value cannot wrap. readReal copies the longest decimal prefix into a string and gives only that
 * to std::from_chars. writeUnsigned and padLeft produce the pieces that numToStr joins.
 */
#include "core/Conversions.h"

#include <charconv>
#include <cstring>

namespace Util {

namespace {

const char* const WHITE_SPACE = " \t\n\r\v\f";

// Letters count only in base 16; in base 8 the digits '8' and '9' fail the comparison with the
// base.
bool isDigitIn(char ch, int base)
{
    if (ch >= '0' && ch <= '9')
        return ch - '0' < base;
    if (base != 16)
        return false;
    return (ch >= 'a' && ch <= 'f') || (ch >= 'A' && ch <= 'F');
}

// Expects a character that isDigitIn has already accepted, so anything that is not a digit or a
// lower-case letter is an upper-case hex letter.
int digitValue(char ch)
{
    if (ch >= '0' && ch <= '9')
        return ch - '0';
    if (ch >= 'a' && ch <= 'f')
        return ch - 'a' + 10;
    return ch - 'A' + 10;
}

bool isDecimal(char ch) { return ch >= '0' && ch <= '9'; }

// A prefix counts only when a hex digit follows the x: "0x1f" is true, but "0x" and "0xg" are
// false.
bool hasHexPrefix(const std::string& text, std::size_t pos)
{
    return pos + 2 < text.size() && text[pos] == '0' && (text[pos + 1] == 'x' || text[pos + 1] == 'X')
        && isDigitIn(text[pos + 2], 16);
}

// "0x" followed by nothing or by a non-hex character, such as "0x" or "0xz".
bool hasBareHexPrefix(const std::string& text, std::size_t pos)
{
    return pos + 1 < text.size() && text[pos] == '0' && (text[pos + 1] == 'x' || text[pos + 1] == 'X')
        && !hasHexPrefix(text, pos);
}

} // namespace

namespace Detail {

bool readInteger(const std::string& text, int base, bool allowMinus, long long low, long long high,
                 long long& value)
{
    std::size_t pos = text.find_first_not_of(WHITE_SPACE);
    if (pos == std::string::npos)
        return false;

    bool negative = false;
    if (text[pos] == '+' || text[pos] == '-') {
        negative = text[pos] == '-';
        if (negative && !allowMinus)
            return false;
        ++pos;
    }

    // "0x" with no hex digit after it holds no digits: the caller's default applies.
    if ((base != 8 && base != 10) && hasBareHexPrefix(text, pos))
        return false;
    if (base == 16) {
        if (hasHexPrefix(text, pos))
            pos += 2;
    } else if (base != 8 && base != 10) {
        if (hasHexPrefix(text, pos)) {
            base = 16;
            pos += 2;
        } else if (pos < text.size() && text[pos] == '0') {
            // A leading '0' selects octal, so "017" reads 15 and a lone "0" still reads 0.
            base = 8;
        } else {
            base = 10;
        }
    }

    // Accumulate the magnitude; anything beyond 33 bits is out of every range.
    const unsigned long long LIMIT = 1ull << 33;
    unsigned long long magnitude = 0;
    std::size_t digits = 0;
    for (; pos < text.size() && isDigitIn(text[pos], base); ++pos, ++digits) {
        // After the cap is reached, digits are still consumed and counted but not added. A
        // magnitude below 2^33 times 16 plus 15 fits easily in 64 bits.
        if (magnitude < LIMIT)
            magnitude = magnitude * static_cast<unsigned>(base) + digitValue(text[pos]);
    }
    // No digits covers inputs such as "-" and "abc".
    if (digits == 0 || magnitude >= LIMIT)
        return false;

    const long long result = negative ? -static_cast<long long>(magnitude) : static_cast<long long>(magnitude);
    if (result < low || result > high)
        return false;
    value = result;
    return true;
}

bool readReal(const std::string& text, double& value)
{
    std::size_t pos = text.find_first_not_of(WHITE_SPACE);
    if (pos == std::string::npos)
        return false;

    // Find the longest prefix that forms a decimal number.
    std::string number;
    if (text[pos] == '+' || text[pos] == '-') {
        // A '+' is dropped rather than copied because from_chars does not accept a leading plus
        // sign.
        if (text[pos] == '-')
            number += '-';
        ++pos;
    }
    std::size_t mantissaDigits = 0;
    for (; pos < text.size() && isDecimal(text[pos]); ++pos, ++mantissaDigits)
        number += text[pos];
    if (pos < text.size() && text[pos] == '.') {
        number += '.';
        for (++pos; pos < text.size() && isDecimal(text[pos]); ++pos, ++mantissaDigits)
            number += text[pos];
    }
    // Digits on either side of the point count: ".5" and "5." pass, but "." fails.
    if (mantissaDigits == 0)
        return false;
    if (pos < text.size() && (text[pos] == 'e' || text[pos] == 'E')) {
        std::size_t exp = pos + 1;
        std::string exponent = "e";
        if (exp < text.size() && (text[exp] == '+' || text[exp] == '-'))
            exponent += text[exp++];
        // The exponent is kept only if a digit follows it. "1e" and "1e+" both read 1.
        if (exp < text.size() && isDecimal(text[exp])) {
            while (exp < text.size() && isDecimal(text[exp]))
                exponent += text[exp++];
            number += exponent;
        }
    }

    double result = 0.0;
    const char* first = number.data();
    const char* last = first + number.size();
    const std::from_chars_result read = std::from_chars(first, last, result);
    // A value too large for a double, such as "1e400", gives result_out_of_range, so the read
    // fails.
    if (read.ec != std::errc() || read.ptr != last)
        return false;
    value = result;
    return true;
}

std::string writeUnsigned(std::uint64_t value, int base)
{
    if (value == 0)
        return "0";
    const int radix = (base == 8 || base == 16) ? base : 10;
    const char* const DIGITS = "0123456789abcdef";
    std::string reversed;
    for (; value != 0; value /= radix)
        reversed += DIGITS[value % radix];
    // The prefix goes in front of the reversed digits: 8 in base 8 is written "010", and 255 in
    // base 16 is "0xff".
    std::string text = radix == 8 ? "0" : radix == 16 ? "0x" : "";
    text.append(reversed.rbegin(), reversed.rend());
    return text;
}

std::string padLeft(const std::string& text, int width)
{
    if (width <= 0 || static_cast<std::size_t>(width) <= text.size())
        return text;
    return std::string(static_cast<std::size_t>(width) - text.size(), '0') + text;
}

} // namespace Detail

int splitString(const std::string& text, const std::string& separator, std::vector<std::string>& pieces,
                bool keepEmpty)
{
    if (separator.empty()) {
        // An empty separator would match everywhere without moving on.
        if (!text.empty() || keepEmpty)
            pieces.push_back(text);
        return static_cast<int>(pieces.size());
    }
    std::size_t start = 0;
    bool found = false;
    // For "a,,b" with separator ",", the pieces are "a","b" without keepEmpty and "a","","b" with
    // it.
    do {
        const std::size_t at = text.find(separator, start);
        found = at != std::string::npos;
        if (found) {
            if (at != start || keepEmpty)
                pieces.push_back(text.substr(start, at - start));
            start = at + separator.size();
        } else if (!text.empty() || keepEmpty) {
            pieces.push_back(text.substr(start));
        }
    } while (found && start < text.size());
    // The loop stops once a separator ends the text. With keepEmpty, "a," therefore yields "a" and
    // then "".
    if (keepEmpty && found)
        pieces.push_back(std::string());
    return static_cast<int>(pieces.size());
}

void tokenizeStr(const std::string& text, std::vector<std::string>& tokens, const std::string& delimiters)
{
    // Runs of delimiters are skipped as a whole, so "a,,b" gives "a","b". At the end,
    // find_first_not_of from npos returns npos, which ends the loop.
    std::size_t start = text.find_first_not_of(delimiters);
    while (start != std::string::npos) {
        const std::size_t end = text.find_first_of(delimiters, start);
        tokens.push_back(
            trim(text.substr(start, end == std::string::npos ? std::string::npos : end - start), BLANKS));
        start = text.find_first_not_of(delimiters, end);
    }
}

std::string trim(const std::string& text, const char* chars)
{
    const std::size_t first = text.find_first_not_of(chars);
    // Text made only of the given characters trims to empty.
    if (first == std::string::npos)
        return std::string();
    const std::size_t last = text.find_last_not_of(chars);
    return text.substr(first, last - first + 1);
}

} // namespace Util

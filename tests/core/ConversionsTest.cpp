/*
 * Tests the Util conversion and string helpers. It covers strToNum reading integers and reals with
 * a fallback default, and numToStr writing bases, prefixes and zero padding. It also covers
 * splitString, tokenizeStr and trim, the MIN, MAX and CLAMP templates, and the DeleteIt functor.
 * Most tests pair each input with its expected result in a table, and the default value stands for
 * every input that is refused. Integers are held to the 32-bit range whatever the width of the
 * host's long, and negative numbers written in hex or octal show their 32-bit pattern.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <limits>
#include <vector>

#include "core/Conversions.h"
#include "core/DeleteIt.h"
#include "core/NamedObject.h"

namespace {

// A default that none of the cases parses to, so getting it back shows the text was refused.
const long D = 777;

struct IntCase {
    const char* text;
    int base;
    long expected;
};

TEST(StrToNum, ReadsSignedIntegersAndFallsBackToTheDefault)
{
    // Parsing skips leading blanks and stops at the first character the base can't use, so "42abc"
    // gives 42 and "0x1F" in base 10 gives 0. Base 0 picks hex after 0x and octal after a leading
    // 0. Overflow, a lone sign and a 0x with no hex digit after it (in base 16 or 0) give the
    // default rather than 0.
    const IntCase cases[] = {
        {"  \t42", 10, 42},
        {"42abc", 10, 42},
        {"", 10, D},
        {"   ", 10, D},
        {"abc", 10, D},
        {"+7", 10, 7},
        {"-7", 10, -7},
        {"99999999999", 10, D},
        {"0x1F", 16, 31},
        {"0x1F", 0, 31},
        {"0x1F", 10, 0},
        {"1F", 16, 31},
        {"1F", 10, 1},
        {"017", 8, 15},
        {"017", 0, 15},
        {"017", 10, 17},
        {"2147483647", 10, 2147483647L},
        {"-2147483648", 10, -2147483647L - 1},
        {"2147483648", 10, D},
        {"0x", 16, D},
        {"-", 10, D},
        {"0x", 0, D},
        {"0XG", 16, D},
        {"0x", 10, 0},
    };
    for (const IntCase& c : cases) {
        EXPECT_EQ(Util::strToNum<int>(c.text, c.base, static_cast<int>(D)), c.expected)
            << c.text << " base " << c.base;
        // long keeps the 32-bit range even where the host's long is wider.
        EXPECT_EQ(Util::strToNum<long>(c.text, c.base, D), c.expected) << c.text << " base " << c.base;
    }
}

TEST(StrToNum, LongRefusesValuesBeyondThirtyTwoBits)
{
    // 80000000 in hex fits a 64-bit long but not 32 bits, so the default comes back; 7FFFFFFF is
    // the largest value accepted.
    EXPECT_EQ(Util::strToNum<long>("80000000", 16, D), D);
    EXPECT_EQ(Util::strToNum<long>("7FFFFFFF", 16, D), 0x7FFFFFFFL);
    EXPECT_EQ(Util::strToNum<long>("-2147483649", 10, D), D);
    EXPECT_EQ(Util::strToNum<long>("4294967296", 10, D), D);
}

TEST(StrToNum, UnsignedTypesRefuseMinusAndThirtyThreeBits)
{
    struct Case {
        const char* text;
        int base;
        unsigned long expected;
    };
    const unsigned long UD = 5;
    // Any minus sign is refused, even on zero. 4294967295 (0xFFFFFFFF) is the largest value kept,
    // and one more gives the default.
    const Case cases[] = {
        {"-1", 10, UD},
        {"-0", 10, UD},
        {"+12", 10, 12},
        {"4294967295", 10, 4294967295UL},
        {"4294967296", 10, UD},
        {"FFFFFFFF", 16, 4294967295UL},
        {"0xFFFFFFFF", 16, 4294967295UL},
        {"100000000", 16, UD},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(Util::strToNum<unsigned long>(c.text, c.base, UD), c.expected) << c.text;
        EXPECT_EQ(Util::strToNum<unsigned int>(c.text, c.base, static_cast<unsigned int>(UD)), c.expected)
            << c.text;
    }
    // The "no value given" default of unsigned options survives a bad text.
    EXPECT_EQ(Util::strToNum<unsigned int>("x", 10, static_cast<unsigned int>(-1)), 4294967295U);
}

TEST(StrToNum, ReadsDecimalRealsOnly)
{
    struct Case {
        const char* text;
        double expected;
    };
    const double RD = 9.25;
    // The base is ignored for reals: the float calls pass 16 yet expect the decimal results. A
    // comma ends the number, and a dangling exponent such as "2e" or "2e+" is dropped. inf, nan
    // and any value beyond double's range, large or tiny, give the default.
    const Case cases[] = {
        {"3.5", 3.5}, {"1e3", 1000}, {".5", 0.5}, {"-2.5x", -2.5}, {"1,5", 1},     {" +4", 4},
        {"2e", 2},    {"2e+", 2},    {"1.", 1},   {"inf", RD},     {"nan", RD},    {"", RD},
        {".", RD},    {"-", RD},     {"e5", RD},  {"1e400", RD},   {"1e-400", RD},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(Util::strToNum<double>(c.text, 10, RD), c.expected) << c.text;
        EXPECT_EQ(Util::strToNum<float>(c.text, 16, static_cast<float>(RD)), static_cast<float>(c.expected))
            << c.text;
    }
    // Within the double range but beyond the single range: infinity.
    EXPECT_EQ(Util::strToNum<float>("1e39", 10, 0.0f), std::numeric_limits<float>::infinity());
    EXPECT_EQ(Util::strToNum<float>("-1e39", 10, 0.0f), -std::numeric_limits<float>::infinity());
}

TEST(NumToStr, WritesBasesPrefixesPaddingAndThirtyTwoBitPatterns)
{
    // Hex gets a 0x prefix and octal a leading 0, but zero prints as a bare 0. Base 2 is not
    // supported and falls back to decimal.
    EXPECT_EQ(Util::numToStr<int>(255, 16, 0), "0xff");
    EXPECT_EQ(Util::numToStr<int>(0, 16, 0), "0");
    EXPECT_EQ(Util::numToStr<int>(0, 8, 0), "0");
    EXPECT_EQ(Util::numToStr<int>(8, 8, 0), "010");
    EXPECT_EQ(Util::numToStr<long>(42, 10, 5), "00042");
    EXPECT_EQ(Util::numToStr<int>(42, 2, 0), "42");
    // -1 written in hex is the 32-bit pattern 0xffffffff, for long as well as int; in octal it is
    // 037777777777.
    EXPECT_EQ(Util::numToStr<int>(-1, 16, 0), "0xffffffff");
    EXPECT_EQ(Util::numToStr<long>(-1, 16, 0), "0xffffffff");
    EXPECT_EQ(Util::numToStr<long>(-1, 8, 0), "037777777777");
    // Padding puts zeros before the whole text, sign and prefix included: -5 to width 4 gives
    // "00-5" and 255 in hex to width 6 gives "000xff". A width below the length cuts nothing.
    EXPECT_EQ(Util::numToStr<int>(-5, 10, 4), "00-5");
    EXPECT_EQ(Util::numToStr<int>(255, 16, 6), "000xff");
    EXPECT_EQ(Util::numToStr<int>(123, 10, 2), "123");
    EXPECT_EQ(Util::numToStr<int>(std::numeric_limits<int>::min(), 10, 0), "-2147483648");
    EXPECT_EQ(Util::numToStr<unsigned long>(4294967295UL, 10, 0), "4294967295");
    EXPECT_EQ(Util::numToStr<unsigned int>(4294967295U, 16, 0), "0xffffffff");
}

TEST(SplitString, CutsAtTheSeparatorWithAndWithoutEmptyPieces)
{
    struct Case {
        const char* text;
        const char* separator;
        bool keepEmpty;
        std::vector<std::string> pieces;
    };
    // With keepEmpty every separator makes a cut, so "a," gives "a" and "", and an empty text
    // gives one empty piece. Without it, empty pieces are dropped. An empty separator leaves the
    // text whole.
    const Case cases[] = {
        {"a,,b", ",", false, {"a", "b"}},
        {"a,,b", ",", true, {"a", "", "b"}},
        {"a,", ",", false, {"a"}},
        {"a,", ",", true, {"a", ""}},
        {",a", ",", true, {"", "a"}},
        {"", ",", false, {}},
        {"", ",", true, {""}},
        {"x::y", "::", false, {"x", "y"}},
        {"abc", ",", false, {"abc"}},
        {"a,b", "", false, {"a,b"}},
    };
    for (const Case& c : cases) {
        std::vector<std::string> pieces;
        EXPECT_EQ(Util::splitString(c.text, c.separator, pieces, c.keepEmpty), static_cast<int>(c.pieces.size()))
            << c.text;
        EXPECT_EQ(pieces, c.pieces) << c.text << " keep " << c.keepEmpty;
    }
    std::vector<std::string> pieces{"old"};
    // Pieces are appended, and the return is the vector's new size: one old entry plus p and q
    // gives 3.
    EXPECT_EQ(Util::splitString("p,q", ",", pieces, false), 3);
    EXPECT_EQ(pieces.front(), "old");
}

TEST(TokenizeStr, AppendsTrimmedTokensBetweenDelimiterRuns)
{
    struct Case {
        const char* text;
        std::vector<std::string> tokens;
    };
    // Runs of delimiters at the ends or between tokens produce nothing. A token of blanks between
    // two single delimiters is trimmed to an empty string, as in "a, ,b".
    const Case cases[] = {
        {"a, b ,c", {"a", "b", "c"}}, {",,a,,", {"a"}}, {"a, ,b", {"a", "", "b"}}, {",,,", {}}, {"", {}},
    };
    for (const Case& c : cases) {
        std::vector<std::string> tokens;
        Util::tokenizeStr(c.text, tokens, ",");
        EXPECT_EQ(tokens, c.tokens) << c.text;
    }
    std::vector<std::string> tokens{"kept"};
    Util::tokenizeStr("x y", tokens, " ");
    EXPECT_EQ(tokens, (std::vector<std::string>{"kept", "x", "y"}));
}

TEST(Trim, StripsTheSetAtBothEnds)
{
    EXPECT_EQ(Util::trim("  a b  ", " \t"), "a b");
    EXPECT_EQ(Util::trim("\t a\t", " \t"), "a");
    // Text made only of characters in the set trims to empty.
    EXPECT_EQ(Util::trim("   ", " \t"), "");
    EXPECT_EQ(Util::trim("", " \t"), "");
}

TEST(MinMaxClamp, PreferTheSecondOnTiesAndTestLowFirst)
{
    // MIN returns the first argument only when it is less than the second, and MAX only when it is
    // greater. A tie or a NaN comparison therefore yields the second argument.
    EXPECT_EQ(Util::MIN(3, 2), 2);
    EXPECT_EQ(Util::MAX(3, 2), 3);
    EXPECT_EQ(Util::CLAMP(5, 0, 3), 3);
    EXPECT_EQ(Util::CLAMP(-1, 0, 3), 0);
    // CLAMP tests the low bound first, so with low 3 above high 0 the value 2 comes out as 3. A
    // NaN value fails both tests and passes through unchanged.
    EXPECT_EQ(Util::CLAMP(2, 3, 0), 3);
    const float nan = std::numeric_limits<float>::quiet_NaN();
    EXPECT_TRUE(std::isnan(Util::MIN(1.0f, nan)));
    EXPECT_TRUE(std::isnan(Util::CLAMP(nan, 0.0f, 1.0f)));
    // Ties return the second argument itself.
    const float negZero = -0.0f;
    EXPECT_TRUE(std::signbit(Util::MIN(0.0f, negZero)));
    EXPECT_TRUE(std::signbit(Util::MAX(0.0f, negZero)));
}

// Counts its destructor runs through a reference, so the test sees the deletes done through
// NamedObject pointers; override here requires the base destructor to be virtual.
struct CountedName : Util::NamedObject {
    explicit CountedName(const std::string& name, int& deaths) : Util::NamedObject(name), deaths(deaths) {}
    ~CountedName() override { ++deaths; }
    int& deaths;
};

TEST(DeleteIt, DeletesEveryOwnedPointerThroughTheBaseAndSkipsNull)
{
    int deaths = 0;
    // The nullptr in the middle checks that DeleteIt passes over a null entry; only the two
    // objects add to deaths.
    std::vector<Util::NamedObject*> owned{new CountedName("a", deaths), nullptr, new CountedName("b", deaths)};
    EXPECT_EQ(owned[2]->getName(), "b");
    std::for_each(owned.begin(), owned.end(), Util::DeleteIt<Util::NamedObject*>());
    owned.clear();
    EXPECT_EQ(deaths, 2);
}

} // namespace

#include "core/Report.h"

#include <cstdio>

namespace Util {

namespace {

void append(std::string& line, const std::string& part)
{
    if (part.empty())
        return;
    if (!line.empty())
        line += ": ";
    line += part;
}

} // namespace

void Report::warning(const std::string& where, const std::string& what, const std::string& why)
{
    write(WARNING, where, what, why);
}

void Report::fault(const std::string& where, const std::string& what, const std::string& why)
{
    write(FAULT, where, what, why);
}

void Report::write(Kind, const std::string& where, const std::string& what, const std::string& why)
{
    const std::string text = line(where, what, why) + "\n";
    // One write for the whole line, so that lines from the sound thread and
    // the game thread never interleave, flushed before the game goes on.
    std::fwrite(text.data(), 1, text.size(), stderr);
    std::fflush(stderr);
}

std::string Report::line(const std::string& where, const std::string& what, const std::string& why)
{
    std::string text;
    append(text, where);
    append(text, what);
    append(text, why);
    return text;
}

} // namespace Util

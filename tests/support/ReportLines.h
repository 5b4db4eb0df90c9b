#ifndef TESTSUPPORT_REPORTLINES_H
#define TESTSUPPORT_REPORTLINES_H

#include <string>

namespace TestSupport {

// Whether a line of what was written on the error stream begins with the
// text: a report whose WHERE is a file or a place begins with it.
inline bool hasLineStarting(const std::string& errors, const std::string& start)
{
    return errors.compare(0, start.size(), start) == 0 || errors.find("\n" + start) != std::string::npos;
}

} // namespace TestSupport

#endif

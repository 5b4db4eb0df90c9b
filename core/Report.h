#ifndef FRELMORY_CORE_REPORT_H
#define FRELMORY_CORE_REPORT_H

#include <string>

namespace Util {

// The one way the program tells the player of a warning or a fault: one line
// on the error stream, written whole and flushed at once.
//
// The line is "WHERE: WHAT: WHY", leaving out an empty part with its colon.
// WHERE names what the message is about, first, when there is such a thing:
// the program ("frelmory"), a file ("Options file \"KWEP_OPTIONS.cfg\"") or a
// part of the game ("Sound", "Configuration"); WHAT says what happened and
// what the game does about it; WHY is the reason a library or the system gave.
//
// A warning is something the game goes on past (a damaged file, a value out
// of range); a fault ends what was asked for (the program cannot start, a
// file is not saved). The line reads the same for both: the player acts on
// the words, and scripts and tests look for them.
//
// Library code that finds a fault returns its text or a verdict; the caller,
// who knows what the game does next, reports it here. The lines a scripted run
// follows (FRELMORY_TRACE_START) are no faults: Util::TestHooks writes them.
//
// A closed error stream, or a pipe whose reader has gone, loses the line;
// nothing is thrown and no signal ends the program.
class Report {
public:
    enum Kind { WARNING, FAULT };

    static void warning(const std::string& where, const std::string& what, const std::string& why = std::string());
    static void fault(const std::string& where, const std::string& what, const std::string& why = std::string());

    // While one lives, the reports of its thread are dropped: for reading a
    // file again whose damage was reported at the first read.
    class Hush {
    public:
        Hush();
        ~Hush();
        Hush(const Hush&) = delete;
        Hush& operator=(const Hush&) = delete;
    };

    // The line write gives, without its line end.
    static std::string line(const std::string& where, const std::string& what, const std::string& why);

private:
    static void write(Kind kind, const std::string& where, const std::string& what, const std::string& why);

    Report() = delete;
};

} // namespace Util

#endif

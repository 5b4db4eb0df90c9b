#ifndef FRELMORY_CORE_FATALFAULTS_H
#define FRELMORY_CORE_FATALFAULTS_H

namespace Util {

// Faults the game cannot go on from: memory it asked for and could not get
// (an address-space limit, ulimit -v), and a memory fault of its own or of
// a library it uses (a GL driver that does not check its own allocations).
// Either ends the game with one line on the error stream instead of an
// uncaught exception's abort or a bare "Segmentation fault". Nothing is
// saved then: a save needs memory, and the state it would save may be half
// made. The files on disk stay as they were last saved, since every save
// writes a new file and renames it over the old one.
class FatalFaults {
public:
    FatalFaults() = delete;

    // Installs the handlers; the real program calls it once, first thing.
    // Memory the game could not get ends it with outOfMemoryStatus. A memory
    // fault ends it by its signal, as it would have, core dump and all; a
    // handler already in place for it (a sanitizer's) is left alone. The
    // handler runs on a stack of its own, so that a fault of the calling
    // thread's overflowed stack still gets its line; other threads have
    // none, and an overflow of theirs ends the game without the line.
    static void install(int outOfMemoryStatus);
};

} // namespace Util

#endif

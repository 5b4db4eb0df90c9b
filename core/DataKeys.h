#ifndef FRELMORY_CORE_DATAKEYS_H
#define FRELMORY_CORE_DATAKEYS_H

#include <string>
#include <vector>

#include "core/Info.h"

namespace CFG {

// The keys each kind of data file may hold, with what reads them, and the
// check that names the keys a file holds that nothing reads and the keys it
// lacks where the value used instead would make no sense (a size of 0, an
// empty label). The same table is the reference in data/KEYS.md, which a
// test keeps equal to it.
//
// A declared name may hold placeholders in angle brackets, each standing for
// one of a set of words the file itself gives: <BODY> for a word of
// BODY_LIST, <SHAPE> of SHAPE_LIST, <PART> of a model part list, <SPRING>
// for the spring named by a DAMPED joint, <PAGE> for a menu page; <N> stands
// for a whole number and <ITEM> for any name.
class DataKeys {
public:
    enum Kind { MAIN, ITEM, LEVEL, PHYSICS, MENUS, SOUNDS, INPUT_PROFILE, KIND_COUNT };

    enum Need {
        READ,   // read when present; the value used without it is sound
        NEEDED, // without it (or empty) the value used is not sound
        KEPT    // accepted for the files that hold it; nothing reads it
    };

    struct Key {
        const char* name;
        const char* reader; // the code that reads it
        const char* unit;
        const char* range;
        Need need;
        // Only needed when this key=value holds, with the same placeholders
        // ("<SHAPE>_TYPE=CIRCLE"); "" for always.
        const char* neededWhen;
    };

    // The declared keys of a kind, in the reference's order.
    static const std::vector<Key>& declared(Kind kind);
    // The kind's title in the reference ("Item files").
    static const char* title(Kind kind);

    // What is wrong with one key: the WHAT and WHY of a warning whose WHERE
    // is where().
    struct Problem {
        std::string what;
        std::string why;
    };

    // The problems of the file as read into the configuration: one for each
    // key it holds that no declaration matches, in byte order, then one for
    // each needed key that is missing or empty, in the table's order, unless
    // the file only adds to another (a further main configuration).
    static std::vector<Problem> problems(Kind kind, const Info& file, bool whole = true);
    // The same for the settings-override file, whose keys may belong to any
    // kind of file: only keys that match no declaration of any kind.
    static std::vector<Problem> unknownAnywhere(const Info& file);

    // "The item file \"data/x.cfg\"": the WHERE of a message about the file.
    static std::string where(Kind kind, const std::string& fileName);

    // Reports problems() through Util::Report, once per file name and kind
    // in a run: the menus file, for one, is read each time the menus show.
    // True when it checked, the first time.
    static bool check(Kind kind, const Info& file, const std::string& fileName, bool whole = true);
    // Reports unknownAnywhere(), once per file name in a run.
    static void checkOverrides(const Info& file, const std::string& fileName);

private:
    class Impl;
};

} // namespace CFG

#endif

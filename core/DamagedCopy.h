#ifndef FRELMORY_CORE_DAMAGEDCOPY_H
#define FRELMORY_CORE_DAMAGEDCOPY_H

#include <string>

namespace Files {

// A copy, beside it, of a file of the game's own that is damaged (nothing but
// NUL bytes, as a power cut while it was saved leaves; a line of it broken by
// them; text an editor re-saved in UTF-16), kept before the game saves over
// it, so that nothing the player had is lost to the save.
//
// The copy is "NAME.damaged"; when that name holds other bytes, the next of
// "NAME.damaged-2" to "NAME.damaged-9" that is free. A copy that already
// holds the same bytes is kept as it is and taken for this one, so a file
// damaged the same way again adds nothing. An earlier copy is never written
// over. A name that is a symbolic link, or another name of the file itself
// (a hard link), is never taken for the copy: its bytes would go with the
// save. The copy gets no permission the file lacks.
class DamagedCopy {
public:
    DamagedCopy() = delete;

    // The most copies kept of one file.
    static const int MAX_COPIES = 9;

    // The name of the copy number (1 to MAX_COPIES) of fileName.
    static std::string nameOf(const std::string& fileName, int number);

    // Keeps the file's bytes under a copy's name and answers that name; ""
    // when no copy could be kept, why then saying why: the file does not
    // read, no copy can be written beside it (with the system's reason), or
    // every name is taken by other bytes or a link (saying that the old
    // copies may be removed).
    static std::string keep(const std::string& fileName, std::string& why);
};

} // namespace Files

#endif

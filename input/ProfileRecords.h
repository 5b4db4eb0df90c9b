#ifndef INPUT_PROFILERECORDS_H
#define INPUT_PROFILERECORDS_H

#include "core/DeleteIt.h"
#include "core/I_Serializer.h"
#include "input/ProfileTags.h"

#include <algorithm>
#include <vector>

// The list of records an input profile holds twice, its screen areas and its
// switches: owned pointers, written as a count followed by each record.
namespace Input {
namespace ProfileRecords {
// Writes the count under its tag, then every record under the header tag.
template <class Record>
bool put(Util::I_Serializer* s, const std::vector<Record*>& records, const char* countTag, const char* headerTag)
{
    if (!s->putInt(static_cast<int>(records.size()), countTag))
        return false;
    for (const Record* record : records) {
        if (!record->serializeWithHeader(s, headerTag))
            return false;
    }
    return true;
}

// Reads the count under its tag; false when it is missing or larger than a
// profile may hold.
inline bool getCount(Util::I_Serializer* s, const char* countTag, int& count)
{
    count = 0;
    return s->getInt(count, countTag) && count <= MAX_PROFILE_RECORDS;
}

// Deletes every record and empties the list.
template <class Record>
void clear(std::vector<Record*>& records)
{
    std::for_each(records.begin(), records.end(), Util::DeleteIt<Record*>());
    records.clear();
}
} // namespace ProfileRecords
} // namespace Input

#endif

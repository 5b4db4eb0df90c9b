/*
 * Loads a level from one configuration file read over the default override layer. After a key
 * check it keeps the PHYSICS_FILE value, then reads the ITEMS list and after it the DECORATIONS
 * list. parseRecords cuts each list into chunks and hands every chunk to parseRecord, which
 * appends one ItemInfo to the target vector. A bad record ends the load, so a malformed item
 * leaves the decorations unread, while a missing physics file only warns.
 */
#include "physics/LevelFile.h"

#include <cmath>

#include "core/CFG.h"
#include "core/DataKeys.h"
#include "core/Conversions.h"
#include "core/FormatUtils.h"
#include "core/Info.h"
#include "core/PointsString.h"
#include "core/Report.h"

namespace Physics {

namespace {

// One record of name, position and angle; false when it has not exactly three
// tokens. Out-of-range numbers take their defaults with a message.
bool parseRecord(const std::string& chunk, const std::string& where, std::vector<LevelFile::ItemInfo>& out)
{
    std::vector<std::string> tokens;
    Util::tokenizeStr(chunk, tokens, Util::BLANKS);
    if (tokens.size() != 3) {
        Util::Report::warning(Format::printable(where), "record \""
                                                            + Format::printable(Util::trim(chunk, Util::BLANKS))
                                                            + "\" needs a name, a position and an angle");
        return false;
    }
    // Coordinates beyond the float range come back non-finite and are caught below; the whole
    // point is then replaced, not just the bad axis.
    MathStuff::Vector3<float> position = MathStuff::PointsString(0.0f, false).stringToPoint(tokens[1]);
    if (!MathStuff::isFinite(position)) {
        Util::Report::warning(Format::printable(where),
                              "position of " + Format::printable(tokens[0]) + " out of range, 0,0 used");
        position = MathStuff::Vector3<float>();
    }
    // Unreadable text gives 0, while a number beyond the float range reads as infinity, which the
    // check below replaces.
    float angle = Util::strToNum<float>(tokens[2], 10, 0.0f);
    if (!std::isfinite(angle)) {
        Util::Report::warning(Format::printable(where),
                              "angle of " + Format::printable(tokens[0]) + " out of range, 0 used");
        angle = 0.0f;
    }
    out.push_back(LevelFile::ItemInfo(tokens[0], position, angle));
    return true;
}

bool parseRecords(const std::string& value, const std::string& where, std::vector<LevelFile::ItemInfo>& out)
{
    std::vector<std::string> chunks;
    // A list such as "ITEM: crate 1,2 90 ITEM: lamp 0,5 45" gives one chunk per record; blank
    // chunks, such as an empty lead-in before the first marker, are passed over below.
    Util::splitString(value, "ITEM:", chunks, false);
    for (const std::string& chunk : chunks) {
        if (Util::trim(chunk, Util::BLANKS).empty())
            continue;
        // The first malformed record stops this list; records already appended stay in out.
        if (!parseRecord(chunk, where, out))
            return false;
    }
    return true;
}

} // namespace

LevelFile::LevelFile() {}

LevelFile::~LevelFile() {}

bool LevelFile::load(const std::string& fileName)
{
    CFG::Info config(CFG::getDefaultOverrides());
    const std::string where = "The level file \"" + Format::printable(fileName) + "\"";
    if (!config.addConfig(fileName)) {
        Util::Report::warning(where, "cannot be read");
        return false;
    }
    CFG::DataKeys::check(CFG::DataKeys::LEVEL, config, fileName);
    m_physicsFile = config.get("PHYSICS_FILE");
    // A missing physics file is reported but does not fail the load; callers see it as an empty
    // getPhysicsFile().
    if (m_physicsFile.empty()) {
        const std::string why = config.whyEmpty("PHYSICS_FILE");
        Util::Report::warning(where, (why.empty() ? std::string("PHYSICS_FILE is missing or empty") : why)
                                         + "; the level has no physics file and cannot be built");
    }
    if (!parseRecords(config.get("ITEMS"), fileName + " ITEMS", m_items))
        return false;
    return parseRecords(config.get("DECORATIONS"), fileName + " DECORATIONS", m_decorations);
}

const std::vector<LevelFile::ItemInfo>& LevelFile::getItemInfos() const { return m_items; }

const std::vector<LevelFile::ItemInfo>& LevelFile::getDecorations() const { return m_decorations; }

const std::string& LevelFile::getPhysicsFile() const { return m_physicsFile; }

} // namespace Physics

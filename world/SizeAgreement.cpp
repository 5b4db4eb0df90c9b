/*
 * Checks an item file for bodies whose collision circle and drawn circle have different radii.
 * circleShapes and circleParts each map a body name to the radius keys of its CIRCLE shapes or
 * LINE_CIRCLE parts, and problems pairs the two maps by body name. A pair is compared only when
 * the body has exactly one key on each side. Each radius is read as a float, and a pair that
 * disagrees beyond the tolerance gives one Problem naming both keys and their texts.
 */
#include "world/SizeAgreement.h"

#include <algorithm>
#include <cmath>
#include <map>

#include "core/Conversions.h"

namespace KWEP {

namespace {

// The names of one kind of circle on each body.
using Circles = std::map<std::string, std::vector<std::string>>;

std::vector<std::string> words(const std::string& text)
{
    std::vector<std::string> found;
    Util::tokenizeStr(text, found, Util::BLANKS);
    return found;
}

Circles circleShapes(const CFG::Info& file)
{
    Circles bodies;
    for (const std::string& shape : words(file.get("SHAPE_LIST"))) {
        if (file.get(shape + "_TYPE") == "CIRCLE")
            bodies[file.get(shape + "_BODY_REF")].push_back(shape + "_RADIUS");
    }
    return bodies;
}

Circles circleParts(const CFG::Info& file)
{
    Circles bodies;
    for (const std::string& pair : words(file.get("PART_BODY_LIST"))) {
        std::vector<std::string> pieces;
        // Each entry is read as part:body; an entry that does not split into exactly two pieces is
        // skipped.
        Util::splitString(pair, ":", pieces, true);
        if (pieces.size() == 2 && file.get(pieces[0] + "_PART_TYPE") == "LINE_CIRCLE")
            bodies[pieces[1]].push_back(pieces[0] + "_PART_RADIUS");
    }
    return bodies;
}

float radius(const CFG::Info& file, const std::string& key)
{
    // A missing or unparsable value comes back as NaN, which problems uses to skip the pair.
    return Util::strToNum<float>(file.get(key), 10, NAN);
}

bool agree(float a, float b)
{
    // For 20 and 21 the allowance is max(0.5, 0.05 × 21) = 1.05, so a gap of 1 agrees; for 2 and
    // 2.6 it is max(0.5, 0.13) = 0.5, so a gap of 0.6 does not.
    const float allowed = std::max(SizeAgreement::MIN_TOLERANCE, SizeAgreement::TOLERANCE * std::max(a, b));
    return std::fabs(a - b) <= allowed;
}

} // namespace

std::vector<CFG::DataKeys::Problem> SizeAgreement::problems(const CFG::Info& file)
{
    std::vector<CFG::DataKeys::Problem> found;
    const Circles parts = circleParts(file);
    for (const auto& body : circleShapes(file)) {
        const auto drawn = parts.find(body.first);
        // With two circles on either side there is no single pair to compare, so the body is left
        // alone.
        if (body.second.size() != 1 || drawn == parts.end() || drawn->second.size() != 1)
            continue;
        const std::string& shapeKey = body.second[0];
        const std::string& partKey = drawn->second[0];
        const float shape = radius(file, shapeKey);
        const float part = radius(file, partKey);
        // A missing or unreadable radius is named as such.
        if (std::isnan(shape) || std::isnan(part) || agree(shape, part))
            continue;
        found.push_back({"the keys " + shapeKey + " (" + file.get(shapeKey) + ") and " + partKey + " ("
                             + file.get(partKey) + ") disagree",
                         "the body " + body.first + " collides at one size and is drawn at the other"});
    }
    return found;
}

} // namespace KWEP

#ifndef KWEP_SIZEAGREEMENT_H
#define KWEP_SIZEAGREEMENT_H

#include <vector>

#include "core/DataKeys.h"
#include "core/Info.h"

namespace KWEP {

// An item file gives a body's physical shapes and its drawn parts in
// separate keys. Where a body has one CIRCLE shape and one LINE_CIRCLE part
// (through PART_BODY_LIST), the two radii must agree within TOLERANCE of the
// larger one (and at least MIN_TOLERANCE units): otherwise the body collides
// at one size and is drawn at another. Outlines of other shapes are not
// compared: a polygon and its drawn loop may differ on purpose (a nose, a
// bevel) and no one measure says by how much.
class SizeAgreement {
public:
    static constexpr float TOLERANCE = 0.05f;
    static constexpr float MIN_TOLERANCE = 0.5f;

    // One problem for each body whose two radii disagree.
    static std::vector<CFG::DataKeys::Problem> problems(const CFG::Info& file);
};

} // namespace KWEP

#endif
